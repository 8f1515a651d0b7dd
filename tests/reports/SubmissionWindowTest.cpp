// The award submission window's Verify and Reset: the QSOs each award's
// submission holds, the marks they carry, and the WPX elements.
#include "WAZReportLog.h"

#include "awards/AwardModules.h"
#include "awards/SubmissionMark.h"
#include "awards/wpx/WPXSubmission.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "logdb/logfile/LogSession.h"
#include "reports/submission/DXCCSubmission.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <gtest/gtest.h>

namespace {

// The log helpers used below, such as add, showLog and itemOf, come from the base fixture. The
// tests call showLog after each batch of added QSOs, before the window works on them.
class SubmissionWindowTest : public wazreports::WAZReportLogTest {
protected:
    void SetUp() override {
        // The base set-up runs first, as the option below is this fixture's addition to it.
        WAZReportLogTest::SetUp();
        Options::SetWAZProgressDisplayCheck(true);
    }
    UrlCatcher desktop;
};

TEST_F(SubmissionWindowTest, WAZVerifiesTheSubmittedQSOsOfTheCheckedSources) {
    // A card received as E, B or M counts as a card; an eQSL only with its box.
    add({{"Call", "W1E"}, {"CQZ", "5"}, {"Band", "20M"}, {"Mode", "SSB"}, {"WAZVerified", "S"}, {"QSL_Rcvd", "E"}});
    add({{"Call", "W1M"}, {"CQZ", "5"}, {"Band", "20M"}, {"Mode", "CW"}, {"WAZVerified", "S"}, {"QSL_Rcvd", "M"}});
    // This QSO has an eQSL confirmation and no card, so whether it is taken depends on the eQSL
    // box alone.
    add({{"Call", "W1EQ"}, {"CQZ", "6"}, {"Band", "20M"}, {"Mode", "SSB"}, {"WAZVerified", "S"},
         {"APP_Varnoke_EQSL_QSL_RCVD", "Y"}});
    showLog();
    DXCCSubmission window;
    window.LoadSources();
    // With LotW and eQSL off, Cards is the one source left on for WAZ.
    window.SubmitLotWCheck[DXCCSubmission::kWAZ].setValue(0);
    window.SubmiteQSLCheck[DXCCSubmission::kWAZ].setValue(0);
    window.AwardSelector.setText(QStringLiteral("WAZ"));
    {
        // The dialog script lives just for this block, so its Yes answers the confirmation of this
        // one click and is not left over for the next.
        testsupport::DialogScript asked;
        asked.answerMsgBox(platform::vbYes);
        window.MakeVerifiedCmd.onClick();
    }
    // Verify turns S into V where a checked source confirms the QSO. The cards marked E and M
    // qualify; the eQSL one keeps its S while its box is off.
    EXPECT_EQ(itemOf("W1E", "WAZVerified"), QStringLiteral("V"));
    EXPECT_EQ(itemOf("W1M", "WAZVerified"), QStringLiteral("V"));
    EXPECT_EQ(itemOf("W1EQ", "WAZVerified"), QStringLiteral("S"));
    window.SubmiteQSLCheck[DXCCSubmission::kWAZ].setValue(1);
    {
        testsupport::DialogScript asked;
        asked.answerMsgBox(platform::vbYes);
        window.ResetSubmissionCmd.onClick();
    }
    // Reset empties the mark of a QSO still at S. W1E is confirmed by a checked source too, but it
    // is already V and so no longer part of the submission.
    EXPECT_EQ(itemOf("W1EQ", "WAZVerified"), QString());
    EXPECT_EQ(itemOf("W1E", "WAZVerified"), QStringLiteral("V"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(SubmissionWindowTest, WPXShowsItsElementsVerifiesAndResets) {
    // The three QSOs cover the cases checked to the end of this test: K2AA is submitted with a
    // card, K3AA is submitted without any confirmation, and K4AA is already verified.
    add({{"Call", "K2AA"}, {"PFX", "K2"}, {"Band", "20M"}, {"Mode", "SSB"}, {"WPXVerified", "S"}, {"QSL_Rcvd", "Y"}});
    add({{"Call", "K3AA"}, {"PFX", "K3"}, {"Band", "20M"}, {"Mode", "SSB"}, {"WPXVerified", "S"}});
    add({{"Call", "K4AA"}, {"PFX", "K4"}, {"Band", "20M"}, {"Mode", "SSB"}, {"WPXVerified", "V"}});
    showLog();
    DXCCSubmission window;
    window.LoadSources();
    window.SubmitLotWCheck[DXCCSubmission::kWPX].setValue(0);
    window.SubmiteQSLCheck[DXCCSubmission::kWPX].setValue(0);
    window.AwardSelector.setText(QStringLiteral("WAZ"));
    // Checked while WAZ is selected, so that the visibility seen after the switch to WPX is a real
    // change.
    EXPECT_FALSE(window.WPXAwardSelector.visible());
    window.AwardSelector.setText(QStringLiteral("WPX"));
    window.AwardSelector_Click();
    EXPECT_EQ(window.SelectedAward(), DXCCSubmission::kWPX);
    EXPECT_TRUE(window.WPXAwardSelector.visible());
    EXPECT_TRUE(window.SubmitCardsCheck[DXCCSubmission::kWPX].visible());
    EXPECT_FALSE(window.SubmitCardsCheck[DXCCSubmission::kWAZ].visible());
    EXPECT_EQ(window.WPXAwardSelector.text(), QStringLiteral("Mixed"));

    // The submission report of the award chosen, under the report folder,
    // with its submission file when asked; a refused file clears the box.
    EXPECT_EQ(window.CreateCardRecordSheetCmd.caption(), QStringLiteral("Create Submission Report"));
    EXPECT_TRUE(window.GenerateWPXSubmissionFile.visible());
    Options::SetMyCallsign(QStringLiteral("K9XYZ"));
    // Despite its name this is a path prefix, not a folder: it ends in the middle of a file name,
    // and each report adds its own ending, such as "Mixed Submission" and the day.
    const QString folder = CorvelModule::ReportFolderName() + QStringLiteral("/K9XYZ Worked All Prefixes ");
    window.GenerateWPXSubmissionFile.setValue(1);
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        window.CreateCardRecordSheetCmd.onClick();
        // Without an e-mail address the submission file is refused with one message, and the box
        // is then cleared. That is why it is ticked again below, once the address is set.
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("Email Address")));
    }
    EXPECT_EQ(window.GenerateWPXSubmissionFile.value(), 0);
    Options::SetEmailAddress(QStringLiteral("k9xyz@example.org"));
    window.GenerateWPXSubmissionFile.setValue(1);
    window.CreateCardRecordSheetCmd.onClick();
    EXPECT_EQ(window.GenerateWPXSubmissionFile.value(), 1);
    const QByteArray sheet = wazreports::readAll(folder + QStringLiteral("Mixed Submission 2026-12-28.txt"));
    EXPECT_TRUE(sheet.contains("QSOs in submission")) << sheet.constData();
    EXPECT_TRUE(sheet.contains("K2AA"));
    EXPECT_FALSE(sheet.contains("K3AA")); // no confirmation
    // The first line is the e-mail address, the second the column names. K2AA was added without a
    // start time or a continent, so those two fields stay empty between their commas. The card
    // gives Y, and LoTW and eQSL give N each. Lines end in CR LF.
    EXPECT_EQ(wazreports::readAll(folder + QStringLiteral("Mixed Submission File 2026-12-28.csv")),
              QByteArray("k9xyz@example.org\r\ncall,WPX,date,band,mode,cont,card,LoTW,eQSL AG\r\n"
                         "K2AA,K2,,20M,SSB,,Y,N,N\r\n"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // A run that ends before the file's turn (no source checked) leaves the box on.
    window.SubmitCardsCheck[DXCCSubmission::kWPX].setValue(0);
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbOK);
        window.CreateCardRecordSheetCmd.onClick();
        // Cards was the last source still on, so the run stops at this message before it reaches
        // the submission file.
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("are all disabled")));
    }
    EXPECT_EQ(window.GenerateWPXSubmissionFile.value(), 1);
    // Cards is ticked again because the assembly, Verify and Reset below take their QSOs through
    // it.
    window.SubmitCardsCheck[DXCCSubmission::kWPX].setValue(1);

    // The assembly of the sought columns marks and lists K6's QSO.
    Options::SetWPXCheck(true);
    // K6AA has a card but no WPX mark yet, which makes it a candidate for the assembly; the
    // assembly then sets its mark to S.
    add({{"Call", "K6AA"}, {"PFX", "K6"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2022-02-02 02:02"},
         {"QSL_Rcvd", "Y"}});
    showLog();
    window.AssembleSubmissionCmd.onClick();
    const QByteArray assembly =
        wazreports::readAll(folder + QStringLiteral("Submission Assembly 2026-12-28.txt"));
    EXPECT_TRUE(assembly.contains("QSOs added to submission"))
        << assembly.constData() << wazreports::readAll(dir.file(QStringLiteral("ErrorLog.txt"))).constData();
    EXPECT_TRUE(assembly.contains("K6AA"));
    EXPECT_EQ(itemOf("K6AA", "WPXVerified"), QStringLiteral("S"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // A mark that cannot be saved: nothing listed, the command flag given back.
    add({{"Call", "K8AA"}, {"PFX", "K8"}, {"Band", "20M"}, {"Mode", "SSB"}, {"QSO_Begin", "2022-02-02 02:02"},
         {"QSL_Rcvd", "Y"}});
    showLog();
    // A count of 0 lets no write succeed, so the very first mark fails as a locked record. The -1
    // after the click switches the failure off again; without it the later Verify and Reset could
    // not save their marks.
    dao::Engine::instance().failWritesAfter(0, dao::err::RecordLocked);
    window.AssembleSubmissionCmd.onClick();
    dao::Engine::instance().failWritesAfter(-1);
    // A QSO may be listed only if its mark was saved. Otherwise the report would name K8AA as
    // submitted while the log still held an empty mark.
    EXPECT_FALSE(wazreports::readAll(folder + QStringLiteral("Submission Assembly 2026-12-28.txt")).contains("K8AA"));
    EXPECT_EQ(itemOf("K8AA", "WPXVerified"), QString());
    EXPECT_FALSE(logSession().lock().commandInProgress());

    // View shows the submission's QSOs in the display, under its filter.
    EXPECT_TRUE(window.ViewSubmissionCmd.visible());
    window.ViewSubmissionCmd.onClick();
    // The arguments follow the source boxes: Cards is on, LotW and eQSL are off.
    EXPECT_EQ(filterLink.displayFilter, WPXModule::WPXSubmissionFilter(true, false, false));
    EXPECT_EQ(filterLink.displayFilterCaption, QStringLiteral("Filter: ") + filterLink.displayFilter);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // Emptied by hand so that the view's filter does not stay in force for the steps below.
    filterLink.displayFilter.clear();

    {
        testsupport::DialogScript asked;
        asked.answerMsgBox(platform::vbYes);
        window.MakeVerifiedCmd.onClick();
    }
    EXPECT_EQ(itemOf("K2AA", "WPXVerified"), QStringLiteral("V"));
    // K3AA carries the S but no source confirms it, so Verify passes it by.
    EXPECT_EQ(itemOf("K3AA", "WPXVerified"), QStringLiteral("S"));
    add({{"Call", "K5AA"}, {"PFX", "K5"}, {"Band", "20M"}, {"Mode", "SSB"}, {"WPXVerified", "S"}, {"QSL_Rcvd", "E"}});
    showLog();
    {
        testsupport::DialogScript asked;
        asked.answerMsgBox(platform::vbYes);
        window.ResetSubmissionCmd.onClick();
    }
    // Reset selects by confirmation just as Verify does: K5AA, with its card at E, is emptied,
    // K3AA keeps its unconfirmed S, and K4AA stays V.
    EXPECT_EQ(itemOf("K5AA", "WPXVerified"), QString());
    EXPECT_EQ(itemOf("K3AA", "WPXVerified"), QStringLiteral("S"));
    EXPECT_EQ(itemOf("K4AA", "WPXVerified"), QStringLiteral("V"));
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(SubmissionWindowTest, TheMarkOfEachAward) {
    add({{"Call", "W1AA"}, {"QSL_Rcvd", "B"}, {"APP_Varnoke_LotW_QSL_RCVD", "V"}});
    showLog();
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    rs.moveFirst();
    // DXCC keeps its mark in the confirmation columns themselves, so S overwrites what was
    // received there. Reset writes a received value back: B for the card, and Y for LotW although
    // that column began as V. The other awards have a column of their own, which goes back to
    // empty.
    const struct {
        int award;
        bool lotw;
        const char *item, *tip, *afterReset;
    } cases[] = {{SubmissionMark::DXCC, false, "QSL_Rcvd", "QSL_Rcvd", "B"},
                 {SubmissionMark::DXCC, true, "APP_Varnoke_LotW_QSL_RCVD", "LotW_Rcvd", "Y"},
                 {SubmissionMark::WAZ, false, "WAZVerified", "WAZ_VFY", ""},
                 {SubmissionMark::WPX, false, "WPXVerified", "WPX_VFY", ""},
                 {SubmissionMark::WAS, false, "WASVerified", "WAS_VFY", ""},
                 {SubmissionMark::IOTA, false, "IOTAVerified", "IOTA_VFY", ""},
                 {SubmissionMark::VUCC, false, "VUCCVerified", "VUCC_VFY", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(SubmissionMark::MarkTipName(c.award, c.lotw), QString::fromLatin1(c.tip));
        // The mark functions change fields of the current record, so each call stands between edit
        // and update. IsSubmitted is asked after the update and thus reads the saved value.
        rs.edit();
        SubmissionMark::MarkSubmitted(rs, c.award, c.lotw);
        rs.update();
        EXPECT_TRUE(SubmissionMark::IsSubmitted(rs, c.award, c.lotw));
        EXPECT_EQ(rs.value(QString::fromLatin1(c.item)).toString(), QStringLiteral("S"));
        rs.edit();
        SubmissionMark::MarkReset(rs, c.award, c.lotw);
        rs.update();
        EXPECT_EQ(rs.value(QString::fromLatin1(c.item)).toString(), QString::fromLatin1(c.afterReset));
    }
    // An award number without a mark gives -1 in place of an item, so callers must check before
    // using the result as an index.
    EXPECT_EQ(SubmissionMark::MarkItem(9), -1);
}

TEST_F(SubmissionWindowTest, VUCCAssemblesVerifiesAndResetsThroughItsPreference) {
    VUCCProgressTableDefinitions::Initialize();
    Options::SetVUCCBandCheck(2, true);
    Options::SetMyCallsign(QStringLiteral("K9XYZ"));
    // A card QSO, a LoTW QSO whose square LoTW confirmed, one confirmed both ways.
    add({{"Call", "W1CARD"}, {"Band", "6M"}, {"GRIDSQUARE", "FN42"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"QSL_Rcvd", "Y"}});
    // LoTW's own receipt and the confirmation of the square are two separate items, and this QSO
    // has both set.
    add({{"Call", "W1LOTW"}, {"Band", "6M"}, {"GRIDSQUARE", "FN43"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "G"}});
    add({{"Call", "W1BOTH"}, {"Band", "6M"}, {"GRIDSQUARE", "FN44"}, {"QSO_Begin", "2020-01-01 10:00"},
         {"QSL_Rcvd", "Y"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "G"}});
    showLog();
    DXCCSubmission window;
    window.LoadSources();
    window.AwardSelector.setText(QStringLiteral("VUCC"));
    window.AwardSelector_Click();
    ASSERT_EQ(window.SelectedAward(), DXCCSubmission::kVUCC);
    EXPECT_TRUE(window.Preference.visible());
    // LoTW boxes and the LoTW preference: the card-only QSO stays out.
    window.SubmitCardsCheck[DXCCSubmission::kVUCC].setValue(0);
    window.SubmitLotWCheck[DXCCSubmission::kVUCC].setValue(1);
    // Index 1 prefers LoTW and index 0 prefers Cards. The preference decides which source a QSO
    // confirmed both ways counts under, and that source's box then decides whether it is taken.
    window.Preference.setListIndex(1);
    window.AssembleSubmissionCmd.onClick();
    EXPECT_EQ(itemOf("W1LOTW", "VUCCVerified"), QStringLiteral("S"));
    EXPECT_EQ(itemOf("W1BOTH", "VUCCVerified"), QStringLiteral("S"));
    EXPECT_EQ(itemOf("W1CARD", "VUCCVerified"), QString());
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // With the Cards preference W1BOTH counts as a card QSO, which the
    // unticked Cards box leaves out: Verify takes W1LOTW alone.
    window.Preference.setListIndex(0);
    {
        testsupport::DialogScript asked;
        asked.answerMsgBox(platform::vbYes);
        window.MakeVerifiedCmd.onClick();
    }
    // The Cards box is off during the whole test, so the changed preference alone makes the
    // difference: W1BOTH now counts as a card and keeps its S.
    EXPECT_EQ(itemOf("W1LOTW", "VUCCVerified"), QStringLiteral("V"));
    EXPECT_EQ(itemOf("W1BOTH", "VUCCVerified"), QStringLiteral("S"));
    window.Preference.setListIndex(1);
    {
        testsupport::DialogScript asked;
        asked.answerMsgBox(platform::vbYes);
        window.ResetSubmissionCmd.onClick();
    }
    // Back under the LoTW preference W1BOTH is reachable again and is emptied, while W1LOTW,
    // verified in the step before, is no longer at S and is left alone.
    EXPECT_EQ(itemOf("W1BOTH", "VUCCVerified"), QString());
    EXPECT_EQ(itemOf("W1LOTW", "VUCCVerified"), QStringLiteral("V"));
}

} // namespace
