// The rebuild of one entity's progress after an edit or a delete: whether the
// QSO's former values call for it, the row it rebuilds (the same as replaying
// the entity's QSOs one by one), and what it leaves as it found it.
#include "ProgressLog.h"

#include "awards/AwardModules.h"
#include "awards/window/CallsignProgressLink.h"
#include "awards/window/CallsignProgressUI.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/forms/DefaultInstance.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using RebuildItems = std::vector<std::pair<const char*, const char*>>;

// Exercises RecomputeDXCCEntityProgress on a small database log with two entities, 291 and 230. A
// test writes QSOs, plants letters in the row of 230 and hands the former values of an edited QSO
// to the rebuild. It then looks at the stored row, and where it matters at the sibling's notices,
// the debug log, the callsign window and the command lock. Two stubs stand in for the receivers of
// the module's calls and turn what they are given into plain text. Options and the rebuild-running
// flag outlive a test, so SetUp and TearDown reset them.
struct RebuildSiblings : SiblingProgressLink {
    void QuindleUpdateStatus(const QString& code, const QString& status) override {
        // One text per call, such as "230=" followed by the letters, so that comparing the list
        // checks the entity, the letters and the number of notices at once.
        quindle << code + QLatin1Char('=') + status;
    }
    QStringList quindle;
};

// Counts what the callsign window's cells are raised from: each QSO given
// puts its band, mode and card letter after the string.
struct RebuildCallsignCells : CallsignProgressLink {
    // The unnamed arguments play no part in the result, so the tests here see just the band, the
    // mode and the card letter of a QSO.
    QString UpdateCallsignProgress(const QString& band, const QString& mode, const QString& qslRcvd, const QString&,
                                   const QString&, const QString&, const QString& status) override {
        // Appends to what the former call returned. From "" a 20 m CW QSO with card Y gives "
        // 20M/CW/Y", and a second one gives "20M/CW/Y 40M/SSB/N". The trim drops the leading blank
        // of the first step, and the order of the parts shows the order in which the QSOs were
        // read.
        return status.trimmed() + QLatin1Char(' ') + band + QLatin1Char('/') + mode + QLatin1Char('/') + qslRcvd;
    }
};

// Field numbers in the progress row, which are also the positions in the list that progressRow
// returns. The first two double as the band and mode arguments of StatusString::SetProgress, so
// they must stay in step with the table's columns.
constexpr int kCell20M = 7, kCellCW = 15, kCellBandModes = 18;

class EntityProgressRebuildTest : public ::testing::Test {
protected:
    // The options are reset before the automatic recompute is switched on, because the reset would
    // otherwise undo it. Without that option the rebuild returns early, as the test of the no-op
    // cases shows.
    void SetUp() override {
        Options::resetNeutralStore();
        Options::SetAutoProgressRecomputeCheck(true);
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/rebuild%1.mdb").arg(++logs),
                                          {{"291", "K"}, {"230", "DL"}});
    }
    // The running flag is cleared here as well as in the test that sets it, since a test that
    // stops at a failed ASSERT would leave it set and later rebuilds would do nothing.
    void TearDown() override {
        CorvelModule::SetEntityRecomputeRunning(false);
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // An empty value is written as Null and not as an empty text, so {"QSO_Begin", ""} makes a QSO
    // without a date. Fields that are not listed are left as addNew made them.
    void add(const RebuildItems& items) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        for (const auto& [name, value] : items)
            rs.setValue(QString::fromLatin1(name), *value ? dao::Value(QString::fromUtf8(value)) : dao::Value());
        rs.update();
        rs.close();
    }
    // Sets the entity's 20 m cell, CW cell and 20 m CW letter.
    void setCells(const QString& code, const QString& letter) {
        // The entity must have a row already, because the edit goes to the record that findFirst
        // lands on. The three values are written together to keep the band cell, the mode cell and
        // the combined string in agreement. Other cells keep what they held.
        dao::Recordset progress = CorvelModule::GetProgressRecordset();
        progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), code));
        progress.edit();
        progress.setValue(kCell20M, letter);
        progress.setValue(kCellCW, letter);
        progress.setValue(kCellBandModes, StatusString::SetProgress(StatusString::Initialize(), kCell20M, kCellCW, letter));
        progress.update();
    }
    // The row the per-QSO update builds from the entity's QSOs, one by one.
    QStringList replayed(const QString& code) {
        dao::Recordset progress = CorvelModule::GetProgressRecordset();
        progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), code));
        progress.edit();
        // The loop also blanks field 18, which lies between 3 and 19, so the combined string has
        // to be initialized after it. In the other order the update would start from an empty
        // string instead of a string of blank positions.
        for (int field = 3; field <= 19; ++field)
            progress.setValue(field, QString());
        progress.setValue(kCellBandModes, StatusString::Initialize());
        progress.update();
        // The QSOs are replayed under the options in force at the time of the call, so the caller
        // must set them first. The result stays in the table as well as being returned.
        dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"), CorvelModule::CriteriaEquals(QStringLiteral("DXCCID"), code));
        for (; !qsos.eof(); qsos.moveNext())
            CorvelModule::UpdateProgress(qsos, false, false, true);
        qsos.close();
        return testsupport::progressRow(code);
    }
    // The defaults describe a QSO with a verified card on 20 m CW, which calls for a rebuild even
    // when the planted cells hold "V". Tests that study the decision itself pass their own
    // letters.
    void rebuild(const QString& prefix, const QString& card = QStringLiteral("V"), const QString& lotw = {},
                 const QString& eqsl = {}, const QString& band = QStringLiteral("20M"),
                 const QString& mode = QStringLiteral("CW"), const QString& call = QStringLiteral("DL1ABC")) {
        CorvelModule::RecomputeDXCCEntityProgress(prefix, card, lotw, eqsl, band, mode, call, false);
    }

    // Shared by the tests of this class and raised before use, so the log files are called
    // rebuild1.mdb, rebuild2.mdb and so on, and no two tests in one run use the same file name.
    static inline int logs = 0;
    // Declared before db, so it is destroyed after it: the folder outlasts the database handle
    // that was opened inside it.
    testsupport::TempDir dir;
    dao::Database db;
};

// QSOs that count and QSOs that do not, mixed so that groups of equal band,
// mode and letters hold both: the rebuild gives the row that replaying them does.
TEST_F(EntityProgressRebuildTest, RebuiltRowIsTheRowTheQSOsGiveOneByOne) {
    // An entry names just what differs from an ordinary 2020 QSO with entity 230. The loop below
    // fills in the rest, so an entry without QSO_Begin is dated 2020-05-01 and one with an empty
    // QSO_Begin has no date.
    const RebuildItems qsos[] = {
        {{"Call", "DL1AA"}, {"Band", "20M"}, {"Mode", "CW"}},
        {{"Call", "!DL1AB"}, {"Band", "40M"}, {"Mode", "CW"}, {"QSL_Rcvd", "Y"}},
        // One group whose first and last callsigns do not count, the middle one does.
        {{"Call", "!AAA"}, {"Band", "80M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "V"}},
        {{"Call", "DL2BB"}, {"Band", "80M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "V"}},
        {{"Call", "ZZ9ZZ/MM"}, {"Band", "80M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "V"}},
        {{"Call", "DL3CC/AM"}, {"Band", "30M"}, {"Mode", "CW"}, {"QSL_Rcvd", "V"}},
        {{"Call", "DL4DD"}, {"Band", "15M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "Y"}, {"SAT_NAME", "AO-7"}},
        {{"Call", "DL4DD"}, {"Band", "10M"}, {"Mode", "CW"}, {"QSL_Rcvd", "Y"}, {"PROP_MODE", "sat"}},
        {{"Call", "DL5EE"}, {"Band", "17M"}, {"Mode", "CW"}, {"QSL_Rcvd", "Y"}, {"QSO_Begin", "1940-03-01 10:00"}},
        {{"Call", "DL5EE"}, {"Band", "12M"}, {"Mode", "CW"}, {"QSL_Rcvd", "Y"}, {"QSO_Begin", "1960-03-01 10:00"}},
        {{"Call", "DL5EE"}, {"Band", "12M"}, {"Mode", "CW"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "y"}},
        // One group whose last entry in power order is dated before CW
        // DXCC: another of its QSOs gives the CW credit.
        {{"Call", "DL1OLD"}, {"Band", "160M"}, {"Mode", "CW"}, {"QSL_Rcvd", "V"}, {"TX_Power", "1000"},
         {"QSO_Begin", "1970-01-01 10:00"}},
        {{"Call", "DL1NEW"}, {"Band", "160M"}, {"Mode", "CW"}, {"QSL_Rcvd", "V"}, {"TX_Power", "10"}},
        {{"Call", "DL6FF"}, {"Band", "6M"}, {"Mode", "CW"}, {"QSL_Rcvd", "Y"}, {"QSO_Begin", ""}},
        {{"Call", "DL7GG"}, {"Band", "30M"}, {"Mode", "FT8"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}},
        {{"Call", "DL7GG"}, {"Band", "160M"}, {"Mode", "CW"}, {"QSL_Rcvd", "E"}},
        {{"Call", "DL7GG"}, {"Band", "2M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "B"}},
        {{"Call", "DL7GG"}, {"Band", "6M"}, {"Mode", "RTTY"}, {"QSL_Rcvd", "m"}},
        {{"Call", "DL8HH"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "Y"}, {"TX_Power", "5"}},
        {{"Call", "DL8HH"}, {"Band", "40M"}, {"Mode", "RTTY"}, {"QSL_Rcvd", "Y"}, {"TX_Power", "100"}},
        {{"Call", "DL8HH"}, {"Band", "17M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "V"}},
        {{"Call", "DL9II"}, {"Band", "15M"}, {"Mode", "RTTY"}, {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}},
        {{"Call", "DL9II"}, {"Band", "15M"}, {"Mode", "CW"}, {"APP_Varnoke_LotW_QSL_RCVD", "I"}, {"QSL_Rcvd", "V"}},
        {{"Call", "DL@1"}, {"Band", "10M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "V"}},
        {{"Call", "DL0JJ"}, {"Band", "60M"}, {"Mode", "CW"}, {"QSL_Rcvd", "V"}},
        {{"Call", "DL0JJ"}, {"Band", "20M"}, {"Mode", "XYZ"}, {"QSL_Rcvd", "V"}},
        {{"Call", "dl0kk"}, {"Band", "20m"}, {"Mode", "cw"}, {"QSL_Rcvd", "y"}},
    };
    for (const RebuildItems& q : qsos) {
        RebuildItems all = {{"DXCCID", "230"}, {"QSO_Begin", "2020-05-01 14:32"}};
        for (const auto& item : q) {
            bool replaced = false;
            // The assignment inside the condition is deliberate: it runs when the names match and
            // records that a default was replaced. For QSO_Begin "1940-03-01 10:00" the default
            // date is overwritten in place, whereas Band matches no default and is appended, so no
            // field is written twice.
            for (auto& a : all)
                if (qstrcmp(a.first, item.first) == 0 && (replaced = true))
                    a.second = item.second;
            if (!replaced)
                all.push_back(item);
        }
        add(all);
    }
    add({{"Call", "K1ABC"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSL_Rcvd", "V"},
         {"QSO_Begin", "2020-05-01 14:32"}});
    dao::Recordset usaQSO = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("DXCCID = '291'"));
    CorvelModule::UpdateProgress(usaQSO, false, false, true);
    usaQSO.close();
    // Taken once, before the options change. The loop below rebuilds entity 230 alone, so this row
    // must stay equal to the snapshot even under options that would give other letters if it were
    // replayed.
    const QStringList usa = testsupport::progressRow(QStringLiteral("291"));

    const struct {
        bool qrp, eqsl, callCheck;
        const char* digital;
    } options[] = {{false, false, false, ""}, {true, true, true, "FT8"}, {false, true, true, "FT8"}, {true, false, false, ""}};
    for (const auto& o : options) {
        SCOPED_TRACE(testing::Message() << "QRP " << o.qrp << ", eQSL " << o.eqsl << ", callsign check " << o.callCheck);
        Options::SetDXCCQRPCheck(o.qrp);
        Options::SetCounteQSLCheck(o.eqsl);
        Options::SetFlagCallsignCheck(o.callCheck);
        Options::SetUserMode1Combo(QString::fromLatin1(o.digital));
        // Replayed after the options are set and before the cells are overwritten, so both ways of
        // building the row work under the same rules.
        const QStringList expected = replayed(QStringLiteral("230"));
        // Two empty rows would also be equal, so the comparison below proves something only if the
        // replay gave at least one letter.
        ASSERT_NE(expected.value(kCellBandModes).trimmed(), QString()); // the QSOs give something
        // Makes the row differ from the expected one before the rebuild. If the rebuild did
        // nothing, or kept the old 20 m and CW letters, the comparison would fail.
        setCells(QStringLiteral("230"), QStringLiteral("V"));
        rebuild(QStringLiteral("DL"));
        EXPECT_EQ(testsupport::progressRow(QStringLiteral("230")), expected);
        EXPECT_EQ(testsupport::progressRow(QStringLiteral("291")), usa); // no other entity
    }
}

// The former letters against the cells the row holds: a rebuild only when
// the QSO may have given the entity's 20 m, CW or 20 m CW level.
TEST_F(EntityProgressRebuildTest, TheFormerValuesDecideWhetherTheRowIsRebuilt) {
    // The cells column is planted in the 20 m, CW and 20 m CW places, and the rest are the QSO's
    // former values. A card "Y" rebuilds under "F" but not under "V", which it cannot have given.
    // An eQSL "Y" under "F" rebuilds only with countEQSL on. A band or mode such as 60M or XYZ
    // rebuilds even under "V" with no letters at all.
    const struct {
        const char* cells;
        const char *card, *lotw, *eqsl, *band, *mode, *call;
        bool countEQSL, rebuilt;
    } cases[] = {
        {"F", "R", "", "", "20M", "CW", "DL1ABC", false, false},
        {"F", "Y", "", "", "20M", "CW", "DL1ABC", false, true},
        {"V", "Y", "", "", "20M", "CW", "DL1ABC", false, false},
        {"W", "", "", "", "20M", "CW", "DL1ABC", false, true},
        {"F", "N", "N", "N", "20M", "CW", "DL1ABC", true, false},
        {"F", "y", "", "", "20M", "CW", "DL1ABC", false, false}, // letters compare exactly
        {"F", "", "S", "", "20M", "CW", "DL1ABC", false, true},
        {"F", "", "", "S", "20M", "CW", "DL1ABC", true, false},
        {"F", "", "", "Y", "20M", "CW", "DL1ABC", false, false},
        {"F", "", "", "Y", "20M", "CW", "DL1ABC", true, true},
        {"V", "V", "", "", "20M", "CW", "DL1ABC", false, true},
        {"V", "E", "", "", "20M", "CW", "DL1ABC", false, true},
        {"V", "", "X", "", "20M", "CW", "DL1ABC", false, true},
        {"V", "", "", "I", "20M", "CW", "DL1ABC", true, true},
        {"V", "", "E", "", "20M", "CW", "DL1ABC", false, false},
        {"V", "", "", "", "60M", "CW", "DL1ABC", false, true},
        {"V", "", "", "", "20M", "XYZ", "DL1ABC", false, true},
        // The callsign decides nothing: no band, or a verified card, rebuilds
        // the row also for an empty, a "!" or a maritime mobile call.
        {"W", "V", "", "", "", "", "", false, true},
        {"W", "V", "", "", "20M", "CW", "!DL1ABC", false, true},
        {"W", "V", "", "", "20M", "CW", "DL1ABC/MM", false, true},
        {"F", "R", "", "", "20M", "CW", "DL1ABC/AM", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells << " card " << c.card << " LoTW " << c.lotw << " eQSL " << c.eqsl
                                        << " " << c.band << " " << c.mode << " " << c.call);
        Options::SetCounteQSLCheck(c.countEQSL);
        // Planted anew for each case, since a case that rebuilds leaves the row empty and the next
        // one would have nothing to lose.
        setCells(QStringLiteral("230"), QString::fromLatin1(c.cells));
        const QStringList before = testsupport::progressRow(QStringLiteral("230"));
        rebuild(QStringLiteral("DL"), QString::fromLatin1(c.card), QString::fromLatin1(c.lotw),
                QString::fromLatin1(c.eqsl), QString::fromLatin1(c.band), QString::fromLatin1(c.mode),
                QString::fromLatin1(c.call));
        // No QSOs: a rebuild empties the row.
        EXPECT_EQ(testsupport::progressRow(QStringLiteral("230")) != before, c.rebuilt);
    }
}

// The calls up to the first row check are stopped by four different conditions: the option off, an
// empty prefix, a rebuild already running and a prefix without a row. They share one planted row,
// so a single comparison afterwards covers them all. The default card "V" would call for a
// rebuild, which leaves these conditions as the reason for the standstill.
TEST_F(EntityProgressRebuildTest, NothingHappensWithoutTheOptionARowOrWhileARebuildRuns) {
    RebuildSiblings siblings;
    // The link is declared after the object it points to and so is released first, when the test
    // ends.
    ScopedLink<SiblingProgressLink> siblingLink(siblings);
    ShellLink shell;
    ScopedLink<ShellLink> shellLink(shell);
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    setCells(QStringLiteral("230"), QStringLiteral("V"));
    const QStringList before = testsupport::progressRow(QStringLiteral("230"));

    Options::SetAutoProgressRecomputeCheck(false);
    rebuild(QStringLiteral("DL"));
    Options::SetAutoProgressRecomputeCheck(true);
    rebuild(QString());
    CorvelModule::SetEntityRecomputeRunning(true);
    rebuild(QStringLiteral("DL"));
    CorvelModule::SetEntityRecomputeRunning(false);
    {
        testsupport::DialogScript dialogs;
        // The unknown prefix brings up a message box, so an answer is queued before the call. The
        // box is expected exactly once, and the three silent cases before it run outside this
        // script.
        dialogs.answerMsgBox(platform::vbOK);
        rebuild(QStringLiteral("XX"));
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text,
                  QStringLiteral("The DXCC progress table contains no entry for DXCC prefix XX"));
    }
    EXPECT_EQ(testsupport::progressRow(QStringLiteral("230")), before);
    EXPECT_TRUE(siblings.quindle.isEmpty());

    // A rebuild with no QSOs left: the row ends empty and the sibling is told;
    // the caller's command lock is given back as it was held.
    logSession().lock().SetCommandInProgress(true);
    rebuild(QStringLiteral("DL"));
    // Skips the first three fields and joins the rest. The result equals the initialized string
    // only if the cells around it are empty, so one comparison checks the whole progress part of
    // the row.
    EXPECT_EQ(testsupport::progressRow(QStringLiteral("230")).mid(3).join(QString()), StatusString::Initialize());
    // A list with one element also shows that the four declined calls sent nothing and that the
    // rebuild sent its notice once.
    EXPECT_EQ(siblings.quindle, QStringList{QStringLiteral("230=") + StatusString::Initialize()});
    EXPECT_TRUE(logSession().lock().commandInProgress());
    // Both running flags must be down again, or the next rebuild would be declined as if one were
    // still under way.
    EXPECT_FALSE(CorvelModule::GetEntityRecomputeRunning());
    EXPECT_FALSE(CorvelModule::RecomputeInProgress());
    EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
}

// The debug log tells how many QSOs a rebuild replays, or that there are
// none; the entity-lookup sibling hears of the rebuilt row whatever the last
// argument says.
TEST_F(EntityProgressRebuildTest, TheRebuildTellsWhatItReplaysAndTheSibling) {
    RebuildSiblings siblings;
    ScopedLink<SiblingProgressLink> siblingLink(siblings);
    ShellLink shell;
    ScopedLink<ShellLink> shellLink(shell);
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    testsupport::TempDir log;
    Common::Initialize(log.file(QStringLiteral("ErrorLog.txt")));
    Common::SetDebug(true);
    // Reads the whole file at each call, so later calls also see earlier lines. The checks look
    // for different wording, "no QSOs to update" and "2 QSOs to update", and cannot be met by each
    // other's line. A file that cannot be opened reads as empty and fails them.
    const auto logText = [] {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    setCells(QStringLiteral("230"), QStringLiteral("V"));
    // Called directly because the helper passes false as the last argument. The sibling is told
    // here with true and further down with false.
    CorvelModule::RecomputeDXCCEntityProgress(QStringLiteral("DL"), QStringLiteral("V"), {}, {}, QStringLiteral("20M"),
                                              QStringLiteral("CW"), QStringLiteral("DL1ABC"), true);
    EXPECT_TRUE(logText().contains(
        QStringLiteral("RecomputeDXCCEntityProgress Recomputing award progress for DL but no QSOs to update")));
    EXPECT_EQ(siblings.quindle, QStringList{QStringLiteral("230=") + StatusString::Initialize()});

    add({{"Call", "DL1ABC"}, {"DXCCID", "230"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-01 14:32"}});
    add({{"Call", "DL2XYZ"}, {"DXCCID", "230"}, {"Band", "15M"}, {"Mode", "SSB"}, {"QSO_Begin", "2021-06-01 10:00"}});
    setCells(QStringLiteral("230"), QStringLiteral("V"));
    rebuild(QStringLiteral("DL"));
    // Switched off before the ASSERT that follows, which would leave the test early and keep debug
    // logging on for later tests.
    Common::SetDebug(false);
    EXPECT_TRUE(logText().contains(QStringLiteral("RecomputeDXCCEntityProgress Recomputing award progress for DL; 2 QSOs to update")));
    ASSERT_EQ(siblings.quindle.size(), 2);
    EXPECT_EQ(siblings.quindle[1], QStringLiteral("230=") + testsupport::progressRow(QStringLiteral("230")).value(kCellBandModes));
    // The planted "V" is gone: the one 20 m QSO has no card, so it gives "W".
    EXPECT_EQ(testsupport::progressRow(QStringLiteral("230")).value(kCell20M), QStringLiteral("W"));
}

// The Callsign Progress window showing the QSO's callsign is counted again
// from every QSO of that callsign, whatever its entity, whether the entity
// was rebuilt or not; a window on another callsign, or with the option off,
// is left as it is.
TEST_F(EntityProgressRebuildTest, TheCallsignWindowShowingTheCallIsCountedAgain) {
    RebuildCallsignCells cells;
    ScopedLink<CallsignProgressLink> cellsLink(cells);
    ShellLink shell;
    ScopedLink<ShellLink> shellLink(shell);
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    LogSession freshSession;
    ScopedLogSession freshSessionLink{freshSession};
    add({{"Call", "DL1ABC"}, {"DXCCID", "230"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSL_Rcvd", "y"},
         {"QSO_Begin", "2020-05-01 14:32"}});
    add({{"Call", "DL1ABC"}, {"DXCCID", "291"}, {"Band", "40M"}, {"Mode", "SSB"}, {"QSL_Rcvd", "N"},
         {"QSO_Begin", "2021-05-01 14:32"}});
    add({{"Call", "DL2XYZ"}, {"DXCCID", "230"}, {"Band", "15M"}, {"Mode", "CW"}, {"QSO_Begin", "2021-06-01 10:00"}});
    CallsignProgressUI& window = callsignProgressUI();
    // The two QSOs of DL1ABC in the order they were added, one for entity 230 and one for 291. The
    // stored card "y" arrives at the stub as "Y", and the 15 m QSO of DL2XYZ must not appear.
    const QString counted = QStringLiteral("20M/CW/Y 40M/SSB/N");
    const struct {
        bool option;
        const char *shown, *card;
        bool counted;
    } cases[] = {
        {true, "DL1ABC", "R", true},   // no rebuild
        {true, "DL1ABC", "V", true},   // rebuilt
        {false, "DL1ABC", "V", false}, // the option off
        {true, "DL1AB", "R", false},   // another callsign
        {true, "dl1abc", "R", false},  // compared exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " card " << c.card << " option " << c.option);
        Options::SetDisplayCallsignProgressCheck(c.option);
        // With "V" in the cells, card "R" leaves the row alone and card "V" rebuilds it, so the
        // first two cases reach the window by both routes.
        setCells(QStringLiteral("230"), QStringLiteral("V"));
        window.Callsign.setText(QString::fromLatin1(c.shown));
        // A marker that no count can produce. If it is still there afterwards, the window was not
        // counted again, and if it turns up inside the new text, the count did not start from
        // nothing.
        window.StatusString.setText(QStringLiteral("stale"));
        rebuild(QStringLiteral("DL"), QString::fromLatin1(c.card));
        EXPECT_EQ(window.StatusString.text().trimmed(), c.counted ? counted : QStringLiteral("stale"));
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_EQ(logSession().lock().mousePointer(), CommandLock::kDefaultPointer);
    }
    // Closes the window that callsignProgressUI() returned, so a later test does not find this
    // one's callsign in it. The reference named window must not be used after this.
    platform::forms::destroyDefaultInstances();
}

} // namespace
