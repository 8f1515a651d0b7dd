// The VUCC reports: which QSO holds each grid square of a band, the
// progress, TRGA and Grid Chase reports against their golden copies, the
// assembly's marks and the record sheet, the add-unconfirmed queueing and
// the VUCC tab's table report.
#include "WASReportLog.h"

#include "awards/unconfirmed/AddUnconfirmed.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/vucc/VUCCContiguousGrids.h"
#include "common/LocaleInfo.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "reports/LogReportLink.h"
#include "support/BlockedFolder.h"
#include "support/ReportFrameSpy.h"
#include "reports/awardreports/GridChaseReport.h"
#include "reports/awardreports/ReportSteps.h"
#include "reports/awardreports/VUCCReports.h"
#include "reference/ModeTable.h"
#include "reports/awardreports/AwardReportRunner.h"
#include "support/DialogScript.h"

#include <QRegularExpression>
#include <QTextStream>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace vuccreports {

using namespace VUCCModule;
using wazreports::readAll;

// --- the claims of one band ------------------------------------------------------

// Card, QSL_Sent, LoTW standing, eQSL standing, VUCCVerified, LoTW letters.
VUCCClaimQSO claimQSO(const char* card, const char* sent = "", const char* lotw = "", const char* verified = "",
                 const char* letters = "G", const char* eqsl = "") {
    // The struct has the eQSL standing in fourth place while this helper takes it last, so that
    // most cases can leave it out. The order of the values here must follow the struct.
    return {QString::fromLatin1(card), QString::fromLatin1(sent), QString::fromLatin1(lotw), QString::fromLatin1(eqsl),
            QString::fromLatin1(verified), QString::fromLatin1(letters)};
}

// Makes a bookmark that belongs to no recordset. The claims are expected to hand it back as it is,
// and the test reads its rowid to see which claim holds the square.
dao::Bookmark heldAt(int n) {
    dao::Bookmark b;
    b.lineage = 1;
    b.rowid = n;
    return b;
}

TEST(VUCCGridClaims, TheBestQSOHoldsTheSquareAndTheCountsFollow) {
    struct Claim {
        VUCCClaimQSO q;
        char letter = 'G';
        bool eqsl = false;
    };
    // Each case feeds its claims in order to one square and gives the status, the holder and the
    // counts worked, confirmed and verified. The counts follow the square's status and not the
    // number of QSOs: a "Y" card and then VUCCVerified "V" end at 1, 1, 1 with the second QSO as
    // holder.
    const struct {
        const char* what;
        std::vector<Claim> claims;
        qint16 status;
        int holder; // the claim that holds the square, from 1; 0 none
        VUCCGridCounts counts;
    } cases[] = {
        {"worked", {{claimQSO("")}}, kGridWorked, 1, {1, 0, 0}},
        {"requested beats worked", {{claimQSO("")}, {claimQSO("R")}}, kGridRequested, 2, {1, 0, 0}},
        {"confirmed by card", {{claimQSO("")}, {claimQSO("Y")}}, kGridConfirmed, 2, {1, 1, 0}},
        {"the first confirmed keeps it", {{claimQSO("Y")}, {claimQSO("V")}}, kGridConfirmed, 1, {1, 1, 0}},
        {"verified takes a confirmed square, counted once", {{claimQSO("Y")}, {claimQSO("", "", "", "V")}}, kGridVerified, 2,
         {1, 1, 1}},
        {"a card after a verified QSO changes nothing", {{claimQSO("", "", "", "V")}, {claimQSO("Y")}}, kGridVerified, 1,
         {1, 1, 1}},
        {"submitted whatever its standing", {{claimQSO("Y")}, {claimQSO("", "", "", "S")}}, kGridSubmitted, 2, {1, 1, 0}},
        {"VUCCVerified I claims nothing", {{claimQSO("Y", "", "", "I")}}, kGridNone, 0, {0, 0, 0}},
        {"LoTW with the square's letter", {{claimQSO("", "", "Y", "", "G")}}, kGridConfirmed, 1, {1, 1, 0}},
        {"LoTW without it: missing, worked", {{claimQSO("", "", "Y", "", "2")}}, kGridWorked, 1, {1, 0, 0}},
        {"LoTW for Grid2's letter", {{claimQSO("", "", "S", "", "2"), '2'}}, kGridConfirmed, 1, {1, 1, 0}},
        {"eQSL confirms only when counted", {{claimQSO("", "", "", "", "G", "Y"), 'G', true}}, kGridConfirmed, 1,
         {1, 1, 0}},
        {"eQSL not counted", {{claimQSO("", "", "", "", "G", "Y")}}, kGridWorked, 1, {1, 0, 0}},
        {"a rejected card never makes a square worked", {{claimQSO("I")}}, kGridNone, 0, {0, 0, 0}},
        {"card and LoTW both X", {{claimQSO("X", "", "X")}}, kGridNone, 0, {0, 0, 0}},
        {"an X card with the square by LoTW", {{claimQSO("X", "", "Y", "", "G")}}, kGridConfirmed, 1, {1, 1, 0}},
        {"a counted eQSL rejection", {{claimQSO("", "", "", "", "G", "X"), 'G', true}}, kGridNone, 0, {0, 0, 0}},
        {"a card that may be sent takes a worked square once", {{claimQSO("", "N")}, {claimQSO("", "Y")}, {claimQSO("", "Y")}},
         kGridWorked, 2, {1, 0, 0}},
        {"an empty QSL_Sent may be sent too", {{claimQSO("", "N")}, {claimQSO("", "")}}, kGridWorked, 2, {1, 0, 0}},
    };
    // One object serves all the cases, so clear() has to wipe the holder and the counts as well as
    // the status, or a case would start from the one before it.
    VUCCGridClaims claims;
    const int fn42 = VUCCGridClaims::CellIndex(QStringLiteral("FN42"));
    for (const auto& c : cases) {
        claims.clear();
        int n = 0;
        // A claim with another letter than G uses the six-character lower-case form. Both forms
        // must reach the same cell, the one looked up as FN42. The rowids run from 1, to match the
        // holder numbers in the table.
        for (const Claim& k : c.claims)
            claims.Claim(k.letter == 'G' ? QStringLiteral("FN42") : QStringLiteral("fn42ab"), k.letter, k.q, k.eqsl,
                         heldAt(++n));
        const VUCCReportGrid& cell = claims.cell(fn42);
        EXPECT_EQ(cell.status, c.status) << c.what;
        // Where no claim holds the square, holder is 0 and the bookmark is left unchecked, since
        // it has no meaning then.
        if (c.holder > 0)
            EXPECT_EQ(cell.qso.rowid, c.holder) << c.what;
        EXPECT_EQ(claims.counts().worked, c.counts.worked) << c.what;
        EXPECT_EQ(claims.counts().confirmed, c.counts.confirmed) << c.what;
        EXPECT_EQ(claims.counts().verified, c.counts.verified) << c.what;
    }
}

// Cells run from AA00 to RR99, and the letters end at R in both places. The bad names try a letter
// past R, a letter where a digit belongs, a name that is too short and an empty one; each gives
// -1.
TEST(VUCCGridClaims, OnlyMaidenheadSquaresHaveCells) {
    EXPECT_EQ(VUCCGridClaims::CellIndex(QStringLiteral("AA00")), 0);
    EXPECT_EQ(VUCCGridClaims::CellIndex(QStringLiteral("rr99")), VUCCGridClaims::kCells - 1);
    EXPECT_EQ(VUCCGridClaims::CellName(VUCCGridClaims::CellIndex(QStringLiteral("fn42"))), QStringLiteral("FN42"));
    for (const char* bad : {"SA00", "FNA2", "F", ""})
        EXPECT_EQ(VUCCGridClaims::CellIndex(QString::fromLatin1(bad)), -1) << bad;
    VUCCGridClaims claims;
    claims.Claim(QStringLiteral("FN4"), 'G', claimQSO("Y"), false, heldAt(1));
    // "FN42 x" begins with a real square and is still refused, while "fn42ab" was accepted above:
    // what follows the four characters must be valid too.
    claims.Claim(QStringLiteral("FN42 x"), 'G', claimQSO("Y"), false, heldAt(1));
    EXPECT_EQ(claims.counts().worked, 0);
}

TEST(ReportNumbers, ANumberWiderThanItsColumnWidensIt) {
    QString line;
    QTextStream out(&line);
    reportsteps::PrintNumber(out, QStringLiteral("42"), 6, 2);
    // The width of 6 includes the gap of 2, so 42 is right-aligned in 4 columns and followed by 2
    // blanks. 123456 does not fit in 4 columns: it is printed whole and keeps its gap, which moves
    // the rest of the line to the right.
    reportsteps::PrintNumber(out, QStringLiteral("123456"), 6, 2);
    out.flush();
    EXPECT_EQ(line, QStringLiteral("  42  123456  "));
}

// --- the reports on a small log --------------------------------------------------

class VUCCQueueRecorder final : public AddUnconfirmedQueueLink {
public:
    // Takes the callsign from the recordset's current row, so the report has to be standing on the
    // holder's QSO when it queues it.
    bool QueueNeededQSO(dao::Recordset& qsos) override {
        calls << CorvelModule::GetQSOField(qsos, Item::Call);
        return true;
    }
    QStringList calls;
};

class VUCCReportsTest : public wasreports::WASReportLogTest {
protected:
    void SetUp() override {
        WASReportLogTest::SetUp();
        VUCCProgressTableDefinitions::Initialize();
        // Ticks four band boxes, for which the frame test further down expects sections named 6M,
        // 2M, Satellite and 13CM.
        for (int band : {2, 3, 8, 0})
            Options::SetVUCCBandCheck(band, true);
        Options::SetDistanceUnit(1);
        // The locale is fixed to US English so that the golden copies do not depend on the
        // settings of the machine. TearDown calls Initialize without arguments to take it back.
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    }
    void TearDown() override {
        LocaleInfo::Initialize();
        // progressTable may have left a recordset on the log in the display state, so that state
        // is reset before the base class takes the log down.
        AwardDisplays::ResetAwardDisplayState();
        WASReportLogTest::TearDown();
    }
    void vucc(const char* call, const char* band, const char* grid, const char* begin, wazreports::Items more = {}) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QString::fromLatin1(call));
        rs.setValue(QStringLiteral("Band"), QString::fromLatin1(band));
        rs.setValue(QStringLiteral("Mode"), QStringLiteral("SSB"));
        // An empty grid leaves the field without a value instead of storing an empty text, and
        // empty extra items are skipped in the same way below.
        if (*grid)
            rs.setValue(QStringLiteral("GRIDSQUARE"), QString::fromLatin1(grid));
        rs.setValue(QStringLiteral("QSO_Begin"), QString::fromLatin1(begin));
        for (const auto& [name, value] : more)
            if (*value)
                rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        rs.update();
    }
    // The QSOs are chosen so that nearly every one meets a different rule of the reports. The
    // golden copies and the lists of callsigns in the tests depend on the whole set, so a changed
    // line here changes several expectations.
    void smallLog() {
        // FN42 on 6m: worked (no card to be sent), worked, then confirmed.
        vucc("W1AA", "6M", "FN42", "2020-01-01 10:00", {{"QSL_Sent", "N"}});
        // With no QSL_Sent this QSO may still get a card, so it takes FN42 from W1AA, whose "N"
        // rules a card out. W1AC's received card then takes the square from it.
        vucc("W1AB", "6m", "fn42ab", "2020-01-02 10:00");
        vucc("W1AC", "6M", "FN42", "2020-01-03 10:00",
             {{"QSL_Rcvd", "Y"}, {"DISTANCE", "1234.5"}, {"QSL_SENT_VIA", "B"}, {"APP_Varnoke_QSL_NUMBER", "42"}});
        // FN31 verified, with a second square in Grid2 confirmed by LoTW for "2" only.
        vucc("W1BB", "6M", "FN31", "2020-02-01 10:00", {{"VUCCVerified", "V"}, {"QSL_Rcvd", "V"}});
        // The LoTW confirmation names Grid2 alone, so FN33 is confirmed while FN32, the QSO's main
        // square, is no more than worked.
        vucc("W1BC", "6M", "FN32", "2020-02-02 10:00",
             {{"APP_Varnoke_Grid2", "FN33"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "2"}});
        // Dropped: before 1983, an ignored call, VUCCVerified "I".
        vucc("W1OLD", "6M", "EN61", "1982-12-31 23:59", {{"QSL_Rcvd", "Y"}});
        // The leading exclamation mark is what makes this an ignored call.
        vucc("!W1IGN", "6M", "EN62", "2020-01-01 10:00");
        vucc("W1INV", "6M", "EN63", "2020-01-01 10:00", {{"VUCCVerified", "I"}, {"QSL_Rcvd", "Y"}});
        // A requested card on 2m; a satellite QSO on 2m; a 13 cm QSO; a 6m satellite QSO.
        vucc("K2AA", "2M", "FN20", "2021-03-01 12:00", {{"QSL_Rcvd", "R"}, {"APP_Varnoke_QSL_NUMBER", "17"}});
        vucc("K2SAT", "2M", "FN21", "2021-03-02 12:00",
             {{"PROP_MODE", "SAT"}, {"SAT_NAME", "AO-91"}, {"SAT_MODE", "U/V"}, {"QSL_Rcvd", "Y"}});
        vucc("K2MW", "13CM", "FN22", "2021-03-03 12:00");
        // Although its band is 6M, this QSO counts for the satellite section, as the assembly test
        // shows.
        vucc("K2SIX", "6M", "EM10", "2021-03-04 12:00", {{"PROP_MODE", "SAT"}, {"QSL_Rcvd", "Y"}});
        // Grid items that are no squares are passed over.
        vucc("W1BAD", "6M", "F142", "2020-01-04 10:00", {{"APP_Varnoke_Grid2", "FN42 x"}});
        // Outside the contiguous US, on 6m.
        vucc("VE1AA", "6M", "FN74", "2021-04-01 12:00", {{"APP_Varnoke_Grid2", "FN64"}});
        // Comes last because the reports read the display. Tests that add QSOs of their own call
        // it again afterwards.
        showLog();
    }
    // Every run gets a file of its own, so a report that wrote nothing cannot pass on the text of
    // the one before. In these tests kind 0 is the progress report, 1 the record sheet and 2 the
    // assembly, which also writes marks to the log.
    QString report(int kind, bool trga, VUCCSubmissionSources sources = {}) {
        QString path = dir.file(QStringLiteral("vucc%1.txt").arg(++runs));
        GenerateVUCCReportTo(kind, trga, path, sources);
        return QString::fromUtf8(readAll(path));
    }
    // VUCCProgress with a few rows, VUCC tracked.
    void progressTable(std::initializer_list<std::pair<const char*, const char*>> m6) {
        // Tracking is switched on together with the table. The TRGA report refuses its lists
        // without it, so a test that wants that refusal must not call this method.
        Options::SetRealtimeProgressDisplayCheck(1, true);
        VUCCModule::CreateVUCCProgressTable(db);
        dao::Recordset progress = db.openRecordset(QStringLiteral("VUCCProgress"));
        for (const auto& [grid, letter] : m6) {
            progress.addNew();
            progress.setValue(0, QString::fromLatin1(grid));
            for (int c = 1; c < 9; ++c)
                progress.setValue(c, QStringLiteral(" "));
            // The letter goes into field 2, the one for 6M. The other status fields keep the
            // blanks just written.
            progress.setValue(2, QString::fromLatin1(letter));
            progress.update();
        }
        progress.setSort(QStringLiteral("GRID"));
        AwardDisplays::SetProgressRecordset(AwardDisplays::VUCC, progress.openRecordset());
    }
    // Compares the text exactly, case included, and gives the callsigns in the order the QSOs were
    // added.
    QStringList callsWhere(const char* item, const char* value) {
        QStringList calls;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.value(QString::fromLatin1(item)).toString() == QLatin1String(value))
                calls << rs.value(QStringLiteral("Call")).toString();
        return calls;
    }

    int runs = 0;
    LogSession session;
    // Declared after the session, so the link is undone before the session it refers to is
    // destroyed.
    ScopedLogSession sessionLink{session};
};

TEST_F(VUCCReportsTest, TheProgressReportListsEachSquareOfEachTrackedBand) {
    smallLog();
    wazreports::expectGolden(report(0, false).toUtf8(), QStringLiteral("vucc-progress.txt"));
}

// With no band ticked (the default) the report says where to tick them
// instead of ending at its header; one band ticked and the line is gone.
TEST_F(VUCCReportsTest, WithNoBandCheckedTheReportSaysWhereToCheckThem) {
    smallLog();
    // Goes through every band box used here, including those SetUp ticked. One box left on would
    // give a section and suppress the line looked for.
    for (int band : {2, 3, 4, 5, 6, 7, 8, 0})
        Options::SetVUCCBandCheck(band, false);
    const QString line = QStringLiteral("No VUCC band is checked on the Configuration window's Bands & Modes tab, so no "
                                        "band is reported; check the VUCC bands you pursue there");
    // The progress report and the record sheet must both carry the line. Cards are switched on as
    // a source, so that a missing source is not the reason for an empty sheet.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        const QString text = report(kind, false, {true, false});
        EXPECT_TRUE(text.contains(line + QStringLiteral("\r\n"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Grids worked"))) << "nothing else to report";
    }
    // Box 2 belongs to 6M, as the heading checked below shows. Ticking it alone is enough to
    // remove the advice.
    Options::SetVUCCBandCheck(2, true);
    const QString text = report(0, false);
    EXPECT_FALSE(text.contains(line));
    EXPECT_TRUE(text.contains(QStringLiteral("6M Grids worked:    ")));
}

TEST_F(VUCCReportsTest, TheTRGAReportCountsSixMetresInTheContiguousUSAndListsTheRest) {
    smallLog();
    // The table and the log differ on purpose. FN74 lies outside the contiguous US, so the table
    // also holds a square that the TRGA does not count.
    progressTable({{"FN42", "C"}, {"FN31", "W"}, {"EM10", "R"}, {"FN74", "W"}});
    wazreports::expectGolden(report(0, true).toUtf8(), QStringLiteral("vucc-trga.txt"));
}

TEST_F(VUCCReportsTest, TheTRGAListsNeedVUCCTracking) {
    smallLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    const QString expected = QStringLiteral("Unworked TRGA grid squares cannot be listed");
    // No progress table has been made, so the lists cannot be drawn up. The report must still be
    // written with its counts, and the operator is told once.
    const QString text = report(0, true);
    EXPECT_TRUE(text.contains(QStringLiteral(" Grids worked:    ")));
    EXPECT_FALSE(text.contains(QStringLiteral("Unworked TRGA")));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(expected)) << dialogs.calls()[0].text.toStdString();
}

// The configuration's "TRGA no unworked&&unconfirmed" box leaves both lists
// out, and with them the word on VUCC tracking.
TEST_F(VUCCReportsTest, TheHideUnworkedBoxLeavesTheTRGAListsOut) {
    smallLog();
    // No answer is queued because no box is expected. The script records any call that comes all
    // the same, and the check below would show it.
    testsupport::DialogScript dialogs;
    Options::SetHideUnworkedTRGAGridsCheck(true);
    const QString text = report(0, true);
    EXPECT_TRUE(text.contains(QStringLiteral(" Grids worked:    ")));
    EXPECT_FALSE(text.contains(QStringLiteral("TRGA Grid Squares"))) << text.toStdString();
    EXPECT_TRUE(dialogs.calls().empty());
    // With the table in place the lists could be made, so their absence now comes from the option
    // alone. Clearing the option at the end brings the unworked list back.
    progressTable({{"FN42", "C"}});
    EXPECT_FALSE(report(0, true).contains(QStringLiteral("Unworked TRGA Grid Squares (on 6M)")));
    Options::SetHideUnworkedTRGAGridsCheck(false);
    EXPECT_TRUE(report(0, true).contains(QStringLiteral("Unworked TRGA Grid Squares (on 6M)")));
}

// The report frame names the band being collected and the count of its
// QSOs; the TRGA band has no caption, so two blanks stand before the count.
class VUCCFrameRecorder final : public ReportFrameSpy {
public:
    void ShowReportProgress(const QString& caption, const QString& toolTip) override {
        captions << caption;
        toolTips << toolTip;
        // The base class must still see the call, as it keeps reportProgressShown, which the test
        // reads at the end.
        ReportFrameSpy::ShowReportProgress(caption, toolTip);
    }
    QStringList captions, toolTips;
};

TEST_F(VUCCReportsTest, TheFrameNamesTheBandCollectedAndItsQSOs) {
    smallLog();
    VUCCFrameRecorder frame;
    ScopedLink<LogReportLink> installed(frame);
    report(0, true);
    ASSERT_EQ(frame.captions.size(), 1) << frame.captions.join(QLatin1Char('|')).toStdString();
    // With an empty band name the blank before it and the blank before the bracket stand side by
    // side, hence the two blanks in the pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Collecting VUCC data for  \\(\\d+ QSOs\\)$"))
                    .match(frame.captions[0])
                    .hasMatch())
        << frame.captions[0].toStdString();
    // The captions are cleared between the runs but the tool tips are not, so the check at the end
    // covers both reports.
    frame.captions.clear();
    report(0, false);
    // The words before the name and the bracket after it pin the whole band name, and a size of 1
    // means that each section announces itself once.
    for (const char* band : {"6M", "2M", "Satellite", "13CM"})
        EXPECT_EQ(frame.captions.filter(QStringLiteral("Collecting VUCC data for ") + QLatin1String(band) +
                                        QStringLiteral(" ("))
                      .size(),
                  1)
            << band << " " << frame.captions.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frame.toolTips.filter(QStringLiteral("Progress of VUCC Report generation")).size(), frame.toolTips.size());
    // Once the report is done the frame must have been put away again.
    EXPECT_FALSE(frame.reportProgressShown);
}

TEST_F(VUCCReportsTest, TheTRGAFilterSelectsExactlyTheContiguousUSSquares) {
    {
        dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
        db.beginTrans();
        // Puts one 6m QSO in every cell there is, so the filter is tried against the whole map.
        // The added "aa" checks that it looks at the square and not at the whole text. The single
        // transaction covers all the inserts.
        for (int i = 0; i < VUCCGridClaims::kCells; ++i) {
            qsos.addNew();
            qsos.setValue(QStringLiteral("Band"), QStringLiteral("6m"));
            qsos.setValue(QStringLiteral("GRIDSQUARE"), VUCCGridClaims::CellName(i) + QStringLiteral("aa"));
            qsos.update();
        }
        db.commitTrans();
    }
    showLog();
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), TRGAFilter());
    QStringList selected;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        selected << rs.value(QStringLiteral("GRIDSQUARE")).toString().left(4);
    selected.sort();
    QStringList list;
    for (const char* g : ContiguousUSGrids())
        list << QString::fromLatin1(g);
    // The selected squares were sorted but this list was not, so ContiguousUSGrids has to give its
    // squares in ascending order. A square listed twice would also fail, since each cell has one
    // QSO.
    EXPECT_EQ(selected, list);
    EXPECT_TRUE(ContiguousUSGrid(QStringLiteral("em55xx")));
    // These squares are the near misses: they try the edges of the list, where a range drawn too
    // wide would take them in.
    for (const char* outside : {"DM01", "DN09", "EN68", "FN52"})
        EXPECT_FALSE(ContiguousUSGrid(QString::fromLatin1(outside))) << outside;
}

TEST_F(VUCCReportsTest, TheAssemblyMarksTheConfirmedHoldersAndTheRecordSheetListsThem) {
    smallLog();
    const VUCCSubmissionSources cards{true, false, 0};
    // The assembly changes the log as well as printing: it sets VUCCVerified to "S". The checks
    // below therefore depend on the order of the three reports.
    const QString assembly = report(2, false, cards);
    EXPECT_TRUE(assembly.contains(QStringLiteral("Limited to QSOs confirmed via QSL card")));
    // The card QSOs that hold a confirmed square (K2SIX's on satellite);
    // the verified FN31 stays as it is, and LoTW QSOs are not taken with
    // cards alone.
    const QStringList marked{QStringLiteral("W1AC"), QStringLiteral("K2SAT"), QStringLiteral("K2SIX")};
    // All three QSOs have a received card and hold their square. K2AA's card is merely requested
    // and W1BC has LoTW alone, so neither is marked.
    EXPECT_EQ(callsWhere("VUCCVerified", "S"), marked);
    EXPECT_TRUE(assembly.contains(QStringLiteral("6M QSOs added to submission")));
    // A second assembly finds nothing left to add.
    const QString again = report(2, false, cards);
    // The marks from the first run stay. A QSO with "S" is not taken a second time, so the list is
    // the same and W1AC is not printed again.
    EXPECT_EQ(callsWhere("VUCCVerified", "S"), marked);
    EXPECT_FALSE(again.contains(QStringLiteral("W1AC")));
    // The record sheet lists the submitted holders, with a card's QSL number.
    const QString sheet = report(1, false, cards);
    for (const QString& call : marked)
        EXPECT_TRUE(sheet.contains(call)) << call.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("W1BB")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("    QSL #")));
    // 42 is the QSL number stored with W1AC, and S is the submitted mark on the same line.
    EXPECT_TRUE(sheet.contains(QStringLiteral("           S       42\r\n")));
}

TEST_F(VUCCReportsTest, TheSubmissionBoxesSetWhichQSOOfASquareIsListed) {
    // Three card confirmations of FN42, oldest first; the newest has the
    // earliest LoTW confirmation date.
    vucc("W1OLD", "6M", "FN42", "2020-01-01 10:00", {{"QSL_Rcvd", "Y"}, {"APP_Varnoke_LotW_QSLRDATE", "2021-05-01"}});
    vucc("W1MID", "6M", "FN42", "2020-06-01 10:00", {{"QSL_Rcvd", "Y"}, {"APP_Varnoke_LotW_QSLRDATE", "2021-03-01"}});
    vucc("W1NEW", "6M", "FN42", "2021-01-01 10:00", {{"QSL_Rcvd", "Y"}, {"APP_Varnoke_LotW_QSLRDATE", "2021-01-01"}});
    showLog();
    // Finds which of the three callsigns the report names. It returns the first match in its own
    // order and an empty text if none is there, so it relies on a square being listed with one
    // QSO.
    const auto holder = [this](VUCCSubmissionSources sources) {
        const QString text = report(0, false, sources);
        for (const char* call : {"W1OLD", "W1MID", "W1NEW"})
            if (text.contains(QLatin1String(call)))
                return QString::fromLatin1(call);
        return QString();
    };
    EXPECT_EQ(holder({}), QStringLiteral("W1OLD"));           // the display's order
    EXPECT_EQ(holder({true, false, 0}), QStringLiteral("W1NEW")); // newest first
    // Up to here W1NEW is both the newest QSO and the one with the earliest LoTW date, so the two
    // orders could not be told apart. W1LATE is newer but was confirmed in 2023: newest first
    // would now pick it, while the confirmation date still picks W1NEW.
    vucc("W1LATE", "6M", "FN42", "2022-01-01 10:00", {{"QSL_Rcvd", "Y"}, {"APP_Varnoke_LotW_QSLRDATE", "2023-01-01"}});
    showLog();
    EXPECT_EQ(holder({true, true, 0}), QStringLiteral("W1NEW"));  // by LoTW confirmation date
}

TEST_F(VUCCReportsTest, AnAssemblyWithNoSourceWritesNothing) {
    smallLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    const QString expected = QStringLiteral("Neither cards nor LotW confirmations are enabled");
    QString path = dir.file(QStringLiteral("none.txt"));
    // The sources are left empty. The assembly has to stop before it opens the file or marks a
    // QSO, so both the file and the marks are checked.
    GenerateVUCCReportTo(2, false, path, {});
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(expected)) << dialogs.calls()[0].text.toStdString();
    EXPECT_TRUE(callsWhere("VUCCVerified", "S").isEmpty());
}

TEST_F(VUCCReportsTest, AddUnconfirmedQueuesTheHoldersOfUnconfirmedSquares) {
    smallLog();
    CorvelModule::SetAddUnconfirmedFilename(dir.file(QStringLiteral("AddUnconfirmed.txt")));
    // The recorder stands in for the QSL queue. Its list is in the order of the sections, so VE1AA
    // on 6M comes before K2AA on 2M although it was logged later.
    VUCCQueueRecorder queue;
    ScopedLink<AddUnconfirmedQueueLink> installed(queue);
    CorvelModule::SetAddUnconfirmedToQSLQueue(true);
    QString path;
    GenerateVUCCReportTo(0, false, path, {});
    // The pathname went in empty, and in this mode the generator takes the name set for the
    // add-unconfirmed file instead of making one up.
    EXPECT_EQ(path, dir.file(QStringLiteral("AddUnconfirmed.txt")));
    // VE1AA once for its two squares, K2AA's requested card not yet sent,
    // K2MW's 13 cm square; W1BC has its LoTW answer, FN42 its card.
    EXPECT_EQ(queue.calls, (QStringList{QStringLiteral("VE1AA"), QStringLiteral("K2AA"), QStringLiteral("K2MW")}));
    EXPECT_TRUE(readAll(path).startsWith("K9/W1AW VUCC Progress Report "));
    // The text is a by-product of the queueing here, so it is written but not opened for the
    // operator.
    EXPECT_TRUE(desktop.paths().isEmpty());
}

TEST_F(VUCCReportsTest, AnEmptyDisplayIsToldOnlyWithoutAPathname) {
    showLog();
    QString path = dir.file(QStringLiteral("empty.txt"));
    GenerateVUCCReportTo(0, false, path, {});
    EXPECT_FALSE(QFile::exists(path));
    // The script is set up after the run with a pathname, so the one call it records belongs to
    // the run without one.
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    const QString expected = QStringLiteral("The log contains no QSOs");
    QString none;
    GenerateVUCCReportTo(0, false, none, {});
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(expected)) << dialogs.calls()[0].text.toStdString();
}

// --- Grid Chase ------------------------------------------------------------------

TEST(GridChaseStatus, BandsModesAndPlaces) {
    // The indexes go from 0 to 14. 60m and 13cm have none, and the name for 15, one past the end,
    // is empty. Case does not matter.
    EXPECT_EQ(GridChaseModule::GCBandIndex(QStringLiteral("160M")), 0);
    EXPECT_EQ(GridChaseModule::GCBandIndex(QStringLiteral("23cm")), 14);
    EXPECT_EQ(GridChaseModule::GCBandIndex(QStringLiteral("60m")), -1);
    EXPECT_EQ(GridChaseModule::GCBandIndex(QStringLiteral("13cm")), -1);
    EXPECT_EQ(GridChaseModule::GCBandName(11), QStringLiteral("1.25m"));
    EXPECT_EQ(GridChaseModule::GCBandName(15), QString());
    // The progress text has 45 places, three modes of fifteen bands. The result fits mode * 15 +
    // band + 1: 2 * 15 + 10 + 1 = 41, counted from 1.
    EXPECT_EQ(GridChaseModule::GetIndex(10, 2), 41);
    const QString blank(45, QLatin1Char(' '));
    const QString set = GridChaseModule::SetProgress(blank, 10, 2, QStringLiteral("c"));
    // indexOf counts from 0, so place 41 is found at 40. The small "c" has been stored as a
    // capital.
    EXPECT_EQ(set.indexOf(QLatin1Char('C')), 40);
    EXPECT_EQ(GridChaseModule::GetProgress(set, 10, 2), QStringLiteral("C"));
    EXPECT_EQ(GridChaseModule::GetProgress(QStringLiteral("short"), 0, 0), QString());
    EXPECT_EQ(GridChaseModule::SetProgress(blank, 0, 0, QString()), blank);
    // A text that is too short is returned as it is, just as an empty letter changes nothing, so a
    // bad row is neither padded nor cut.
    EXPECT_EQ(GridChaseModule::SetProgress(QStringLiteral("short"), 0, 0, QStringLiteral("W")), QStringLiteral("short"));
}

class GridChaseTest : public VUCCReportsTest {
protected:
    void SetUp() override {
        VUCCReportsTest::SetUp();
        // The mode table has to be filled before a QSO's mode can be sorted into CW, phone or
        // digital. The two modes below are added after the loaded ones, in the order the program
        // uses.
        testsupport::loadGeneratedModes();
        // The modes the program adds after its mode file.
        CorvelModule::InitializeMode(QStringLiteral("CW"), true, QStringLiteral("DXCC_CW, WPX_CW"));
        CorvelModule::InitializeMode(QStringLiteral("SSB"), true, QStringLiteral("DXCC_Phone, WPX_Phone"));
    }
    void TearDown() override {
        // The mode table belongs to the module and not to the fixture, so it is reset before the
        // next test can see it.
        CorvelModule::ResetModeTableState();
        VUCCReportsTest::TearDown();
    }
    // Like vucc, but with the mode as an argument, because here the mode decides which place of
    // the square's row a QSO fills.
    void gc(const char* call, const char* band, const char* mode, const char* grid, const char* begin,
            wazreports::Items more = {}) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QString::fromLatin1(call));
        rs.setValue(QStringLiteral("Band"), QString::fromLatin1(band));
        rs.setValue(QStringLiteral("Mode"), QString::fromLatin1(mode));
        rs.setValue(QStringLiteral("GRIDSQUARE"), QString::fromLatin1(grid));
        rs.setValue(QStringLiteral("QSO_Begin"), QString::fromLatin1(begin));
        for (const auto& [name, value] : more)
            if (*value)
                rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        rs.update();
    }
};

TEST_F(GridChaseTest, TheReportCountsEachSquareBandAndModeOncePerMonth) {
    const char* lotwC[] = {"APP_Varnoke_LotW_QSL_RCVD", "Y"};
    // January: FN42 20m CW confirmed with the square, then only worked: C.
    gc("W1AA", "20M", "CW", "FN42", "2026-01-01 00:00",
       {{lotwC[0], lotwC[1]}, {"APP_Varnoke_LotWConfirmation", "G"}});
    // The later QSO is no more than worked, and it must not lower the C that the first one earned
    // in the same month, band and mode.
    gc("W1AB", "20m", "CW", "fn42", "2026-01-05 00:00");
    // February: FN42 again (counts again), U then W ends W; W then U ends U.
    gc("W1AC", "20M", "CW", "FN42", "2026-02-01 00:00", {{lotwC[0], lotwC[1]}, {"APP_Varnoke_LotWConfirmation", "G"}});
    // LoTW has confirmed this QSO but gives no letter for its square, which makes it U and not C.
    gc("W1AD", "40M", "FT8", "FN43", "2026-02-02 00:00", {{lotwC[0], lotwC[1]}});
    // The plain QSO a day later turns that U into W. Between U and W the later QSO counts, whereas
    // a C is kept.
    gc("W1AE", "40M", "FT8", "FN43", "2026-02-03 00:00");
    gc("W1AF", "15M", "SSB", "FN44", "2026-02-04 00:00");
    // The same two kinds in the other order: W first and then U, so FN44 ends as U.
    gc("W1AG", "15M", "SSB", "FN44", "2026-02-05 00:00", {{lotwC[0], lotwC[1]}});
    // Nothing from 60m, 13cm, an unknown mode, an ignored call, a year ago.
    gc("W1AH", "60M", "CW", "FN45", "2026-02-06 00:00");
    gc("W1AI", "13CM", "CW", "FN45", "2026-02-06 00:00");
    gc("W1AJ", "20M", "NOMODE", "FN45", "2026-02-06 00:00");
    gc("!W1AK", "20M", "CW", "FN45", "2026-02-06 00:00");
    // One minute before the year begins, while the first QSO of this log falls on its first
    // minute. The two together fix the lower edge of the period.
    gc("W1AL", "20M", "CW", "FN45", "2025-12-31 23:59");
    // A text that is no grid square is passed over and named.
    gc("W1AO", "20M", "CW", "XX1", "2026-02-07 00:00");
    // December, the current month: four squares on 2m phone; LoTW confirmed
    // two of them; a rejected QSO leaves a blank row.
    gc("W1AM", "2M", "SSB", "EN10", "2026-12-01 00:00",
       {{"APP_Varnoke_Grid2", "EN11"}, {"APP_Varnoke_Grid3", "EN12"}, {"APP_Varnoke_Grid4", "EN13"},
        {lotwC[0], lotwC[1]}, {"APP_Varnoke_LotWConfirmation", "G3"}});
    // The "I" replaces the "Y" used above, so LoTW has rejected the QSO and no letter may be set
    // for it.
    gc("W1AN", "6M", "CW", "DM79", "2026-12-02 00:00", {{lotwC[0], "I"}});
    showLog();
    QString path = dir.file(QStringLiteral("gc.txt"));
    GridChaseModule::GenerateGridChaseReport(path);
    wazreports::expectGolden(readAll(path), QStringLiteral("grid-chase.txt"));
    EXPECT_EQ(desktop.paths(), QStringList{path});
}

TEST_F(GridChaseTest, AFilteredDisplayIsOfferedToBeClearedAndAnAbortWritesNoFigures) {
    gc("W1AA", "20M", "CW", "FN42", "2026-12-01 00:00");
    showLog();
    filterLink.displayFilter = QStringLiteral("(Call = 'W1AA')");
    testsupport::DialogScript dialogs;
    // No keeps the filter, so the report goes on over the filtered display and names the filter in
    // its header.
    dialogs.answerMsgBox(platform::vbNo);
    const QString expected = QStringLiteral("The Log Page Display is currently filtered: ");
    wasreports::AbortingWASFrame frame;
    // Aborts at the first progress report, before any monthly figures can be written.
    frame.abortAt = 0;
    ScopedLink<LogReportLink> frameLink(frame);
    QString path = dir.file(QStringLiteral("gc.txt"));
    GridChaseModule::GenerateGridChaseReport(path);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(expected)) << dialogs.calls()[0].text.toStdString();
    const QString text = QString::fromUtf8(readAll(path));
    EXPECT_TRUE(text.contains(QStringLiteral("Filter: (Call = 'W1AA')")));
    EXPECT_FALSE(text.contains(QStringLiteral("Monthly")));
    EXPECT_TRUE(desktop.paths().isEmpty());
    EXPECT_FALSE(QFile::exists(awardreports::WorkStorePathname(QStringLiteral("GridChaseReport.mdb"))))
        << "the work database is deleted after an abort too";
    // The abort flag outlives this test, so it is cleared here for the reports that follow.
    CorvelModule::ClearAbortLogReport();
}

// The month's squares go through the work database, which is gone once the
// report is written; one that cannot be made is told with the engine's
// reason, the report keeping its header, unopened.
TEST_F(GridChaseTest, TheWorkDatabaseGoesAtTheEndAndOneThatCannotBeMadeIsTold) {
    gc("W1AA", "20M", "CW", "FN42", "2026-12-01 00:00");
    showLog();
    const QString store = awardreports::WorkStorePathname(QStringLiteral("GridChaseReport.mdb"));
    QString path = dir.file(QStringLiteral("gc.txt"));
    // The first run succeeds and shows both that the squares pass through the store and that the
    // store is deleted. Its path is also the one entry expected in the desktop's list at the end.
    GridChaseModule::GenerateGridChaseReport(path);
    EXPECT_TRUE(QString::fromUtf8(readAll(path)).contains(QStringLiteral("FN42")));
    EXPECT_FALSE(QFile::exists(store));

    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    QString unmade = dir.file(QStringLiteral("unmade.txt"));
    {
        // The block lasts for this scope alone and is lifted before the checks. blocked() is
        // asserted first, since without the block the report would simply succeed.
        const testsupport::BlockedFolder blocked(QFileInfo(store).absolutePath());
        ASSERT_TRUE(blocked.blocked()) << "a file where the databases folder goes";
        GridChaseModule::GenerateGridChaseReport(unmade);
    }
    ASSERT_EQ(dialogs.calls().size(), 1u);
    // The rest of the message is the engine's own reason, which may vary, so the text is compared
    // up to "because".
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("Unable to create a Grid Chase Report database in ") +
                                                   store + QStringLiteral(" because ")))
        << dialogs.calls()[0].text.toStdString();
    EXPECT_EQ(dialogs.calls()[0].title, CorvelModule::GetProgramName());
    // Two line ends are the two header lines: the report had been started when the store failed,
    // and nothing was added after them.
    EXPECT_EQ(readAll(unmade).count("\r\n"), 2);
    EXPECT_EQ(desktop.paths(), QStringList{path});
}

// A work database left behind that cannot be deleted (a folder in its
// place) is told; the report keeps its header, unopened.
TEST_F(GridChaseTest, AStoreLeftBehindThatCannotBeDeletedIsTold) {
    gc("W1AA", "20M", "CW", "FN42", "2026-12-01 00:00");
    showLog();
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    const QString store = awardreports::WorkStorePathname(QStringLiteral("GridChaseReport.mdb"));
    // A folder that is not empty cannot be removed as a file or as an empty folder, so the delete
    // before the run must fail.
    ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/inside")));
    QString path = dir.file(QStringLiteral("gc.txt"));
    GridChaseModule::GenerateGridChaseReport(path);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Unable to delete existing Grid Chase Report database"));
    // This failure is shown under the command's title, unlike the failure to create the store,
    // which goes under the program's name.
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("Generate Grid Chase Report"));
    EXPECT_EQ(readAll(path).count("\r\n"), 2);
    EXPECT_TRUE(desktop.paths().isEmpty());
    QDir(store).removeRecursively();
}

} // namespace vuccreports
