/*
 * Runs the whole DXCC selection, GenerateARRLSubmission, on a small log in a temporary folder and
 * checks which QSOs end up marked. The fixture writes the progress rows and four QSOs, hands both
 * to the module's global recordsets and sets options that a test changes before its run. The run
 * stores its marks in the QSOs table, and lettersOf reads them back as one string. Other tests
 * look at the debug log, the message box and the options read from the configuration. The
 * recordsets and settings are global and outlive a fixture, so teardown has to release them.
 */
#include "awards/ProgressLog.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/forms/EventLoop.h"
#include "reports/submission/DXCCSubmissionSelection.h"
#include "support/DialogScript.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A log of two entities, 291 and the deleted 150, shown whole in the display.
class DXCCSubmissionAssemblyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("dxcc.mdb")), {{"291", "K"}, {"150", "VK"}});
        dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"));
        // Only the row of 150 loses its Valid flag, which keeps VK1A unmarked until a test sets
        // submitDeleted.
        progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), QStringLiteral("150")));
        progress.edit();
        progress.setValue(QStringLiteral("Valid"), false);
        progress.update();
        CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
        add("K1A", "291", "20M", "2012-01-01 10:00:00", "Y", "");
        add("K1B", "291", "20M", "2011-01-01 10:00:00", "Y", "");
        add("K1C", "291", "160M", "2010-01-01 10:00:00", "Y", "Y");
        add("VK1A", "150", "20M", "2010-01-01 10:00:00", "Y", "");
        // Opened after the four adds, so the display holds all of them.
        CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
        options.cards = true;
        options.lotw = true;
        options.submitDeleted = false;
        for (int slot = 3; slot <= 16; ++slot)
            options.tracked[static_cast<size_t>(slot)] = true;
    }
    void TearDown() override {
        // EmptyDisplayDoesNothingSilently closes the display itself, hence the check.
        if (CorvelModule::LogDisplayRecordset().isOpen())
            CorvelModule::LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
        platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    }
    void add(const char* call, const char* entity, const char* band, const char* begin, const char* card,
             const char* lotw) {
        // The mode is CW throughout, so the QSOs of one entity compete for the same mode slot and
        // differ only in band, date and letters.
        testsupport::addQSO(db, {{"Call", call},
                                 {"DXCCID", entity},
                                 {"Band", band},
                                 {"Mode", "CW"},
                                 {"QSO_Begin", begin},
                                 {"QSL_Rcvd", card},
                                 {"APP_Varnoke_LotW_QSL_RCVD", lotw}});
    }
    // Card, saved card and LoTW letters of the QSO with the callsign.
    QString lettersOf(const char* call) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("Call"), QString::fromLatin1(call)));
        // A callsign that is not in the table gives a text that equals none of the expected
        // letters, so a lost row fails those comparisons.
        if (rs.noMatch())
            return QStringLiteral("<none>");
        return rs.value(QStringLiteral("QSL_Rcvd")).toString() + QLatin1Char('/') +
               rs.value(QStringLiteral("APP_Varnoke_QSL_Rcvd_Save")).toString() + QLatin1Char('/') +
               rs.value(QStringLiteral("APP_Varnoke_LotW_QSL_RCVD")).toString();
    }

    // Members are destroyed in reverse order, so db goes before the folder that holds its file.
    // Keep dir first.
    testsupport::TempDir dir;
    dao::Database db;
    CorvelModule::DXCCSelectionOptions options;
};

TEST_F(DXCCSubmissionAssemblyTest, MarksTheChosenQSOsOfValidEntities) {
    CorvelModule::GenerateARRLSubmission(options);
    // For 291 the candidates number three for CW, two for 20M and one for 160M, so only K1C offers
    // a slot that no other QSO does. Taking it uses up 160M and CW. That leaves 20M, which goes to
    // K1A because it is newer than K1B.
    EXPECT_EQ(lettersOf("K1C"), QStringLiteral("S/Y/Y")); // ideal doubleton, by card
    EXPECT_EQ(lettersOf("K1A"), QStringLiteral("S/Y/"));  // newest 20 m QSO for the band
    EXPECT_EQ(lettersOf("K1B"), QStringLiteral("Y//"));
    EXPECT_EQ(lettersOf("VK1A"), QStringLiteral("Y//")); // deleted entity

    // A second run finds everything assigned; deleted entities now join.
    options.submitDeleted = true;
    CorvelModule::GenerateARRLSubmission(options);
    // The S letters of the first run still hold 160M, CW and 20M, so K1B has nothing to add. VK1A
    // is the only QSO of 150 and takes both its band and its mode.
    EXPECT_EQ(lettersOf("K1B"), QStringLiteral("Y//"));
    EXPECT_EQ(lettersOf("VK1A"), QStringLiteral("S/Y/"));
}

// With the debug log on, each walk over an entity's QSOs says that it
// starts: the kind passes once per ticked kind.
TEST_F(DXCCSubmissionAssemblyTest, TheDebugLogNamesEachWalkOfAnEntity) {
    // The prefix and the ": start" ending tie the count to one exact pass name.
    const auto starts = [](const QString& log, const char* pass) {
        return log.count(QStringLiteral("CorvelModule.") + QLatin1String(pass) + QStringLiteral(": start"));
    };
    for (const bool lotw : {true, false}) {
        SCOPED_TRACE(lotw ? "cards and LoTW" : "cards alone");
        // The log file is removed so that the counts of the two rounds do not add up. The marks of
        // the first round stay in the QSOs, which does not matter here: walks begun are counted,
        // not QSOs taken.
        QFile::remove(Common::ErrorLogPathname());
        options.lotw = lotw;
        Common::SetDebug(true);
        CorvelModule::GenerateARRLSubmission(options); // one valid entity walked
        Common::SetDebug(false);
        QFile file(Common::ErrorLogPathname());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(file.readAll());
        // The ideal walk looks at card and LoTW letters together, so it starts once whatever is
        // ticked. The other passes start anew for each kind.
        EXPECT_EQ(starts(log, "SubmitIdealDoubletons"), 1);
        for (const char* pass : {"SubmitDoubletons", "SubmitSingletons", "SubmitEntities"})
            EXPECT_EQ(starts(log, pass), lotw ? 2 : 1) << pass;
    }
}

TEST_F(DXCCSubmissionAssemblyTest, LoTWPreferenceMarksTheLoTWItem) {
    options.priority = 1;
    CorvelModule::GenerateARRLSubmission(options);
    // K1C has both a card and a LoTW confirmation. Only the LoTW letter is replaced, so the card
    // stays Y and no saved card appears.
    EXPECT_EQ(lettersOf("K1C"), QStringLiteral("Y//S"));
}

TEST_F(DXCCSubmissionAssemblyTest, NoSourcesShowsTheMessageAndMarksNothing) {
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    options.cards = false;
    options.lotw = false;
    CorvelModule::GenerateARRLSubmission(options);
    // This has to stop the test on failure, since calls()[0] below needs an entry.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls()[0].text.startsWith(QStringLiteral("On the Config window's Awards tab, neither cards")));
    for (const char* call : {"K1A", "K1B", "K1C", "VK1A"})
        EXPECT_FALSE(lettersOf(call).startsWith(QLatin1Char('S'))) << call;
}

// The configuration's DXCC Submission options are the selection's; a stored
// preference other than 0 or 1 counts as "QSL cards".
TEST_F(DXCCSubmissionAssemblyTest, TheOptionsComeFromTheConfiguration) {
    // The first two rows tick opposite sources, so mixing up cards and LoTW would fail.
    const struct {
        bool cards, lotw;
        int stored;
        bool deleted;
        int priority;
    } cases[] = {{true, false, 1, true, 1}, {false, true, 0, false, 0}, {true, true, 7, false, 0},
                 {true, true, -1, true, 0}};
    for (const auto& c : cases) {
        Options::SetDXCCSubmitCardsCheck(c.cards);
        Options::SetDXCCSubmitLotWCheck(c.lotw);
        Options::SetSubmissionPriority(c.stored);
        Options::SetDXCCSubmitDeletedCheck(c.deleted);
        const CorvelModule::DXCCSelectionOptions read = CorvelModule::CurrentDXCCSelectionOptions();
        EXPECT_EQ(read.cards, c.cards) << c.stored;
        EXPECT_EQ(read.lotw, c.lotw) << c.stored;
        EXPECT_EQ(read.priority, c.priority) << c.stored;
        EXPECT_EQ(read.submitDeleted, c.deleted) << c.stored;
    }
    // The whole run on those options: LoTW preferred, deleted entities left out.
    Options::SetSubmissionPriority(1);
    // Cards and LoTW are both still ticked from the last row of the table.
    Options::SetDXCCSubmitDeletedCheck(false);
    // The call without arguments does not see the fixture's options member, so the slots have to
    // be ticked in the configuration too.
    for (int slot = 3; slot <= 16; ++slot)
        Options::SetAwardCheck(slot, true);
    CorvelModule::GenerateARRLSubmission();
    EXPECT_EQ(lettersOf("K1C"), QStringLiteral("Y//S"));
    EXPECT_EQ(lettersOf("VK1A"), QStringLiteral("Y//"));
}

TEST_F(DXCCSubmissionAssemblyTest, EmptyDisplayDoesNothingSilently) {
    CorvelModule::LogDisplayRecordset().close();
    options.cards = false; // no message either: the display is looked at first
    CorvelModule::GenerateARRLSubmission(options);
    EXPECT_EQ(lettersOf("K1C"), QStringLiteral("Y//Y"));
}

} // namespace
