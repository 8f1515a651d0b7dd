// Verify and Reset of a submission: which displayed QSOs each award's pass
// changes, the questions and refusals it shows, the notices the spot
// collector hears for each stored QSO, and what a row that cannot be stored
// leaves behind.
#include "awards/ProgressLog.h"

#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "reports/submission/DXCCSubmission.h"
#include "reports/submission/SubmissionPasses.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/PelvatchProgress.h"
#include "support/DialogScript.h"
#include "support/SiblingPeers.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using CorvelModule::LogDisplayRecordset;
using CorvelModule::SubmissionCommandFrame;
using CorvelModule::SubmissionCommandKind;
using CorvelModule::SubmissionCommandOf;
using CorvelModule::SubmissionPassResult;

// The display's filter link of a main window, reading the display anew
// from the log as a restore does.
class passesDisplayLink final : public LogDisplayFilterLink {
public:
    // Keeps a reference, so the database must outlive the link; the fixture declares it first.
    explicit passesDisplayLink(dao::Database& db) : db_(db) {}
    void show(const QString& filter) {
        displayFilter = filter;
        displayFilterCaption = filter.isEmpty() ? QStringLiteral("Filter: None") : QStringLiteral("Filter: shown");
        // The filter is set on the table and takes effect in the recordset opened from it, which
        // becomes the shared display the passes walk. Rows added to the log later need another
        // call of show, so the tests add their QSOs first.
        dao::Recordset table = db_.openRecordset(QStringLiteral("QSOs"));
        table.setFilter(filter);
        LogDisplayRecordset() = table.openRecordset();
        // An empty display has no first row to move to, and the tests do show one, with a filter
        // that matches nothing.
        if (!LogDisplayRecordset().isEmpty())
            LogDisplayRecordset().moveFirst();
    }
    // Called by the code under test, whereas the tests call show directly. The counter therefore
    // holds just the restores a pass has asked for. The caption handed over is dropped, because
    // show makes its own.
    void RestoreDisplay(const QString& filter, const QString& caption, bool) override {
        ++restores;
        (void)caption;
        show(filter);
    }
    int restores = 0;

private:
    dao::Database& db_;
};

// The spot collector's side: each notification opened and closed, and the
// calls the award updates put into them.
class passesSibling final : public SiblingProgressLink {
public:
    void StartPelvatchProgressUpdate() override { ++started; }
    void CompletePelvatchProgressUpdate() override { ++completed; }
    // The award is not recorded, so a call shows up once for each update made for it, whichever
    // award that was.
    void PelvatchUpdateProgress(AwardDisplays::Award, const ProgressNotice& notice) override {
        calls << notice.call;
    }
    int started = 0;
    int completed = 0;
    QStringList calls;
};

using passesItems = std::initializer_list<std::pair<const char*, const char*>>;

// Runs the real passes against a log in a temporary folder, with recording links in place of the
// main window and the spot collector. A test ticks the sources, adds QSOs, shows a display, then
// runs a command with scripted answers and reads the log back. Options, the submission window, the
// display recordset and the database engine are shared by the whole process, so SetUp and TearDown
// bring them back to a neutral state.
class PassesSubmissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The error log goes into the test's own folder, where the VUCC test reads it back to
        // count recomputes.
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("passes.mdb")), {{"291", "K"}});
        clearBoxes();
    }
    void TearDown() override {
        // The engine is one for the process, so a write failure left armed would hit the closing
        // steps below and the next test. It is therefore switched off before anything else.
        dao::Engine::instance().failWritesAfter(-1);
        clearBoxes();
        // The display is a recordset on the log and has to be closed before the log itself.
        if (LogDisplayRecordset().isOpen())
            LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    static void clearBoxes() {
        DXCCSubmission& window = dxccSubmission();
        // Not every award has a box for each source, so an index is looked up before it is used.
        for (int i = 0; i < 6; ++i)
            for (auto* boxes : {&window.SubmitCardsCheck, &window.SubmitLotWCheck, &window.SubmiteQSLCheck})
                if (boxes->exists(i))
                    (*boxes)[i].setValue(0);
    }
    void add(passesItems items) { testsupport::addQSO(db, items); }
    // A case of a table on an empty log, its boxes clear and nothing heard yet.
    void startCase() {
        dao::Recordset rows = db.openRecordset(QStringLiteral("QSOs"));
        // A deleted row stays in an open recordset until it is read again, so the requery is what
        // makes the next row the first one and finally ends the loop.
        while (!rows.isEmpty()) {
            rows.moveFirst();
            rows.deleteRow();
            rows.requery();
        }
        clearBoxes();
        Options::SetDXCCSubmitCardsCheck(false);
        Options::SetDXCCSubmitLotWCheck(false);
        // Assigning a fresh object clears the counters and calls but keeps the address, so the
        // link installed by the fixture still points to it.
        sibling = passesSibling();
        // The restore count is not cleared here, so tests compare it with a value taken before the
        // command.
        link.logPositionRefreshes = 0;
    }
    QString itemOf(const char* call, const char* item) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("Call"), QString::fromLatin1(call)));
        return rs.noMatch() ? QStringLiteral("<none>") : rs.value(QString::fromLatin1(item)).toString();
    }
    // A QSO of the log's fixture, its mark in the item, then the further items.
    void addMarked(const char* call, const char* item, const char* mark, passesItems items) {
        add({{"Call", call}, {"Band", "6M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-01 10:00:00"},
             {"APP_Varnoke_ClubLog", "Y"}, {item, mark}});
        // The further items are written in a second step and so may overwrite the mark. The DXCC
        // miss uses this: it is added with QSL_Rcvd "S" and ends up with "B".
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("Call"), QString::fromLatin1(call)));
        // A DAO row must be put into edit mode before its fields are set, and the values reach the
        // log with update.
        rs.edit();
        for (const auto& [name, value] : items)
            rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
        rs.update();
    }
    // The command answered Yes to its one question, which is checked.
    SubmissionPassResult runAnswered(bool verify, const char* award, const char* question, const char* title) {
        // The script must exist before the command starts, since it answers the message boxes the
        // command opens; without it the pass would wait for a user.
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes);
        const SubmissionPassResult result = run(verify, QString::fromLatin1(award));
        // A count other than one is reported but does not end the helper, which still has to
        // return a result. Hence the check before the first call is read.
        EXPECT_EQ(dialogs.calls().size(), 1u);
        if (!dialogs.calls().empty()) {
            EXPECT_EQ(dialogs.calls()[0].text, QString::fromLatin1(question));
            EXPECT_EQ(dialogs.calls()[0].title, QString::fromLatin1(title));
        }
        return result;
    }
    // The frame lives exactly as long as this call. Once run has returned, the command is over,
    // and the tests can expect that the log session no longer reports one in progress.
    SubmissionPassResult run(bool verify, const QString& award) {
        SubmissionCommandFrame frame(
            SubmissionCommandOf(verify ? SubmissionCommandKind::MakeVerified : SubmissionCommandKind::ResetSubmission));
        if (!frame.proceed()) {
            // The ASSERT macros return without a value and so cannot be used in a function with a
            // result; the failure is added by hand and an empty result handed back.
            ADD_FAILURE() << "the frame refused the command";
            return {};
        }
        return verify ? CorvelModule::VerifySubmission(frame, award) : CorvelModule::ResetSubmission(frame, award);
    }

    // Members are destroyed in reverse order, so this order matters: the links are uninstalled
    // before the objects they point to go away, the display link goes before the database it
    // refers to, and the folder goes last.
    testsupport::TempDir dir;
    dao::Database db;
    passesDisplayLink link{db};
    ScopedLink<LogDisplayFilterLink> linkInstalled{link};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
    passesSibling sibling;
    ScopedLink<SiblingProgressLink> siblingInstalled{sibling};
};

// Bits that are combined with "|": passesCards | passesEqsl is 5, and passesTick tests each bit on
// its own.
enum passesBox { passesCards = 1, passesLotw = 2, passesEqsl = 4 };

void passesTick(int award, int boxes) {
    DXCCSubmission& window = dxccSubmission();
    // DXCC keeps its two sources in the options and not in the window's boxes, and the eQSL bit
    // has no effect for it. Because this branch leaves the boxes alone, DXCC and another award can
    // be ticked one after the other.
    if (award == DXCCSubmission::kDXCC) {
        Options::SetDXCCSubmitCardsCheck((boxes & passesCards) != 0);
        Options::SetDXCCSubmitLotWCheck((boxes & passesLotw) != 0);
        return;
    }
    // A source without a box for this award is passed over silently, so a case may hand in any
    // combination of bits.
    const auto set = [award](auto& array, bool on) {
        if (array.exists(award))
            array[award].setValue(on ? 1 : 0);
    };
    set(window.SubmitCardsCheck, (boxes & passesCards) != 0);
    set(window.SubmitLotWCheck, (boxes & passesLotw) != 0);
    set(window.SubmiteQSLCheck, (boxes & passesEqsl) != 0);
}

TEST(PassesSourcesPhraseTest, NamesTheSourcesInEachAwardsOrder) {
    using CorvelModule::SubmissionSourcesPhrase;
    struct Case {
        bool cards, lotw, eqsl, eqslFirst;
        const char* phrase;
    };
    // With eqslFirst, eQSL comes before LoTW, otherwise after it. The comparison is exact, down to
    // letter case: LoTW alone is written "LoTW" in the one order and "LotW" in the other, while in
    // a list it is "LoTW" in both.
    for (const Case& c : {Case{true, true, true, false, "QSL card and LoTW and eQSL"},
                          Case{true, false, true, false, "QSL card and eQSL"},
                          Case{false, true, false, false, "LoTW"},
                          Case{false, false, true, false, "eQSL"},
                          Case{true, true, true, true, "QSL card and eQSL and LoTW"},
                          Case{false, true, false, true, "LotW"},
                          Case{false, true, true, true, "eQSL and LoTW"},
                          Case{true, false, false, true, "QSL card"}}) {
        SCOPED_TRACE(c.phrase);
        EXPECT_EQ(SubmissionSourcesPhrase(c.cards, c.lotw, c.eqsl, c.eqslFirst), QString::fromLatin1(c.phrase));
    }
}

// Per award: the marked and confirmed QSO "HIT" changes, a marked QSO the
// sources do not take ("MISS") and one the display hides ("HIDDEN") keep
// their marks; one notice per stored QSO; Club Log "Y" becomes "M" in the
// DXCC, WAZ and VUCC passes only.
TEST_F(PassesSubmissionTest, VerifyMarksTheDisplayedSubmissionOfEachAward) {
    struct Case {
        const char* award; // as the window shows it, in any case
        int index;
        // Sum of passesBox bits. IOTA has 0 here, since its pass asks its question without a
        // source being ticked.
        int boxes;
        const char* item;
        passesItems hit;  // beside the mark and the Club Log item
        passesItems miss;
        bool clubLog;
        const char* question;
        const char* title;
    };
    // HIT and MISS differ in what the pass should look at. For WAS both have a LoTW "Y", but only
    // HIT also has "S" in APP_Varnoke_LotWConfirmation, so a LoTW confirmation alone is not enough
    // there. For WPX the miss is confirmed by card while LoTW is the ticked source, and for WAZ it
    // has no confirmation at all.
    const Case cases[] = {
        {"IOTA", DXCCSubmission::kIOTA, 0, "IOTAVerified", {{"IOTA", "EU-005"}}, {{"IOTA", "EU-006"}, {"IOTAVerified", "V"}},
         false,
         "Mark all QSOs submitted with QSL cards as verified by changing IOTA_VFY from 'S' to 'V' in all QSOs in the "
         "Log Page Display?",
         "Varnoke IOTA Submission"},
        {"wpx", DXCCSubmission::kWPX, passesLotw, "WPXVerified", {{"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, {{"QSL_Rcvd", "Y"}},
         false,
         "Mark all QSOs submitted as verified by changing WPX_VFY from 'S' to 'V' in all QSOs confirmed by LotW in the "
         "Log Page Display?",
         "Varnoke WPX Submission"},
        {"WAZ", DXCCSubmission::kWAZ, passesCards | passesLotw | passesEqsl, "WAZVerified", {{"QSL_Rcvd", "E"}}, {},
         true,
         "Mark all QSOs submitted as verified by changing WAZ_VFY from 'S' to 'V' in all QSOs confirmed by QSL card "
         "and LoTW and eQSL in the Log Page Display?",
         "Varnoke WAZ Submission"},
        {"WAS", DXCCSubmission::kWAS, passesLotw, "WASVerified",
         {{"State", "CT"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "S"}},
         {{"State", "CT"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}}, false,
         "Mark all QSOs submitted as verified by changing WAS_VFY from 'S' to 'V' in all QSOs confirmed by LoTW in the "
         "Log Page Display?",
         "Varnoke WAS Submission"},
        {"VUCC", DXCCSubmission::kVUCC, passesCards, "VUCCVerified", {{"QSL_Rcvd", "Y"}, {"GRIDSQUARE", "FN31"}},
         {{"GRIDSQUARE", "FN32"}}, true,
         "Mark all QSOs submitted as verified by changing VUCC_VFY from 'S' to 'V' in all QSOs confirmed by QSL card "
         "in the Log Page Display?",
         "Varnoke VUCC Submission"},
        {"DXCC", DXCCSubmission::kDXCC, passesCards, "QSL_Rcvd", {}, {{"QSL_Rcvd", "B"}}, true,
         "Mark all QSOs submitted with QSL cards as verified by changing QSL_Rcvd from 'S' to 'V' in all QSOs in the "
         "Log Page Display?",
         "Varnoke DXCC Submission"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.award);
        startCase();
        passesTick(c.index, c.boxes);
        addMarked("HIT", c.item, "S", c.hit);
        // A miss keeps "S" with a confirmation the sources do not take, or holds another value.
        QString missMark = QStringLiteral("S");
        // Works out what MISS should still hold afterwards. For IOTA the miss carries IOTAVerified
        // "V" and for DXCC QSL_Rcvd "B", which replace the "S"; in the other rows no item names
        // the mark, so "S" is expected. The wrapped strings compare by content, not by pointer.
        for (const auto& [name, value] : c.miss)
            if (QLatin1String(name) == QLatin1String(c.item))
                missMark = QString::fromLatin1(value);
        addMarked("MISS", c.item, "S", c.miss);
        // HIDDEN gets the same items as HIT, so the display's filter is the one thing that can
        // keep it from being changed.
        addMarked("HIDDEN", c.item, "S", c.hit);
        link.show(QStringLiteral("Call <> 'HIDDEN'"));
        // Taken after show and before the command, so the differences below belong to the pass
        // alone.
        const int restores = link.restores, refreshes = link.logPositionRefreshes;
        const SubmissionPassResult result = runAnswered(true, c.award, c.question, c.title);
        EXPECT_EQ(result.changed, 1);
        EXPECT_TRUE(result.unsaved.isEmpty());
        EXPECT_EQ(itemOf("HIT", c.item), QStringLiteral("V"));
        EXPECT_EQ(itemOf("MISS", c.item), missMark);
        EXPECT_EQ(itemOf("HIDDEN", c.item), QStringLiteral("S"));
        // addMarked gives every QSO a Club Log "Y", so "M" here can come from the pass alone, and
        // "Y" proves that it left the item untouched.
        EXPECT_EQ(itemOf("HIT", "APP_Varnoke_ClubLog"), c.clubLog ? QStringLiteral("M") : QStringLiteral("Y"));
        EXPECT_EQ(itemOf("MISS", "APP_Varnoke_ClubLog"), QStringLiteral("Y"));
        // Started and completed are checked separately, as a notice that is opened but not closed
        // would show up in just one of the two.
        EXPECT_EQ(sibling.started, 1);
        EXPECT_EQ(sibling.completed, 1);
        EXPECT_EQ(link.logPositionRefreshes - refreshes, 1);
        EXPECT_EQ(link.restores - restores, 1);
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
}

// Per award: the marked QSO goes back to its earlier value (DXCC's card to
// the saved letter, LoTW to "Y", the others' item emptied) and a "V" stays;
// every award but DXCC recomputes inside one notice per QSO.
TEST_F(PassesSubmissionTest, ResetTakesBackTheDisplayedSubmissionOfEachAward) {
    struct Case {
        const char* award;
        int index;
        int boxes;
        const char* item;
        passesItems hit; // beside the mark
        // Value of the item in HIT after the reset; an empty text means that it was cleared.
        const char* after;
        int notices;
        const char* question;
        const char* title;
    };
    // Questions and titles are compared letter for letter, including the spacing in the titles and
    // the spelling of LoTW, which differ between awards. The three DXCC rows cover a card with a
    // saved letter, which returns to "B", a card without one, which becomes empty, and a LoTW
    // mark, which becomes "Y" even though "N" is saved for the card.
    const Case cases[] = {
        {"IOTA", DXCCSubmission::kIOTA, 0, "IOTAVerified", {{"IOTA", "EU-005"}}, "", 1,
         "Reset the current IOTA submission by clearing IOTA_VFY in all submitted QSOs in the Log Page Display?",
         "Varnoke IOTA Submission"},
        {"WPX", DXCCSubmission::kWPX, passesCards | passesEqsl | passesLotw, "WPXVerified",
         {{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, "", 1,
         "Reset the current WPX submission by clearing WPX_VFY in all submitted QSOs confirmed by QSL card and eQSL "
         "and LoTW in the Log Page Display?",
         "VarnokeWPX Submission"},
        {"WAZ", DXCCSubmission::kWAZ, passesCards | passesEqsl, "WAZVerified", {{"QSL_Rcvd", "M"}}, "", 1,
         "Reset the current WAZ submission by clearing WAZ_VFY in all submitted QSOs confirmed by QSL card and eQSL in "
         "the Log Page Display?",
         "VarnokeWAZ Submission"},
        {"was", DXCCSubmission::kWAS, passesCards | passesLotw, "WASVerified", {{"State", "CT"}, {"QSL_Rcvd", "Y"}}, "",
         1,
         "Reset the current WAS submission by clearing WAS_VFY in all submitted QSOs confirmed by QSL card and LoTW in "
         "the Log Page Display?",
         "VarnokeWAS Submission"},
        {"VUCC", DXCCSubmission::kVUCC, passesLotw, "VUCCVerified",
         {{"GRIDSQUARE", "FN31"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "G"}}, "", 1,
         "Reset the current VUCC submission by clearing VUCC_VFY in all submitted QSOs confirmed by LotW in the Log "
         "Page Display?",
         "VarnokeVUCC Submission"},
        {"DXCC", DXCCSubmission::kDXCC, passesCards, "QSL_Rcvd", {{"APP_Varnoke_QSL_Rcvd_Save", "B"}}, "B", 0,
         "Reset the current QSL card submission by changing QSL_Rcvd from 'S' to its previous value?",
         "Varnoke DXCC Submission"},
        {"DXCC", DXCCSubmission::kDXCC, passesCards, "QSL_Rcvd", {}, "", 0,
         "Reset the current QSL card submission by changing QSL_Rcvd from 'S' to its previous value?",
         "Varnoke DXCC Submission"},
        {"DXCC", DXCCSubmission::kDXCC, passesLotw, "APP_Varnoke_LotW_QSL_RCVD", {{"APP_Varnoke_QSL_Rcvd_Save", "N"}},
         "Y", 0,
         "Reset the current LotW confirmation submission by changing LotW_Rcvd from 'S' to 'Y' in all QSOs in the Log "
         "Page Display?",
         "Varnoke DXCC Submission"},
    };
    for (const Case& c : cases) {
        // The item is part of the trace because DXCC appears three times and the award alone would
        // not tell its card rows from the LoTW row.
        SCOPED_TRACE(std::string(c.award) + " " + c.item);
        startCase();
        passesTick(c.index, c.boxes);
        addMarked("HIT", c.item, "S", c.hit);
        // GRANTED matches HIT in all but its mark, so it shows that a reset goes by "S" and leaves
        // a credit already granted alone.
        addMarked("GRANTED", c.item, "V", c.hit);
        addMarked("HIDDEN", c.item, "S", c.hit);
        link.show(QStringLiteral("Call <> 'HIDDEN'"));
        EXPECT_EQ(runAnswered(false, c.award, c.question, c.title).changed, 1);
        EXPECT_EQ(itemOf("HIT", c.item), QString::fromLatin1(c.after));
        EXPECT_EQ(itemOf("GRANTED", c.item), QStringLiteral("V"));
        EXPECT_EQ(itemOf("HIDDEN", c.item), QStringLiteral("S"));
        EXPECT_EQ(itemOf("HIT", "APP_Varnoke_ClubLog"), QStringLiteral("Y"));
        // GRANTED was given the same saved letter and is not touched by the pass. Equal values
        // therefore mean that the reset reads the saved letter but does not clear it.
        if (c.index == DXCCSubmission::kDXCC)
            EXPECT_EQ(itemOf("HIT", "APP_Varnoke_QSL_Rcvd_Save"), itemOf("GRANTED", "APP_Varnoke_QSL_Rcvd_Save"));
        EXPECT_EQ(sibling.started, c.notices);
        EXPECT_EQ(sibling.completed, c.notices);
        // startCase has set this counter to 0 and show does not raise it, so the plain value can
        // be checked without a difference.
        EXPECT_EQ(link.logPositionRefreshes, 1);
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
}

// No source ticked, or a No to the question: nothing asked further, nothing
// changed, the display neither refreshed nor restored.
TEST_F(PassesSubmissionTest, RefusalsAndNoChangeNothing) {
    struct Case {
        bool verify;
        const char* award;
        int index;
        int boxes;
        // The value 0 also picks the reply in the loop: a refusal is a message to be closed with
        // OK.
        int answer; // 0: a refusal, else the answer to the question
        const char* message;
    };
    // The WAS row ticks eQSL and is still refused, because that award does not take eQSL as a
    // source. Verify and reset of WAZ word the same refusal differently, so both are listed. A
    // null message marks the rows in which the question itself is answered No and its text is not
    // checked.
    const Case cases[] = {
        {true, "DXCC", DXCCSubmission::kDXCC, 0, 0, "Both 'QSL cards' and 'LotW confirmations' are disabled"},
        {false, "DXCC", DXCCSubmission::kDXCC, 0, 0, "Both 'QSL cards' and 'LotW confirmations' are disabled"},
        {true, "WAZ", DXCCSubmission::kWAZ, 0, 0,
         "'QSL cards', 'eQSL confirmations', and 'LotW confirmations' are all disabled"},
        {false, "WAZ", DXCCSubmission::kWAZ, 0, 0,
         "'QSL cards' and 'LoTW confirmations' and 'eQSL confirmations' are all disabled"},
        {false, "WPX", DXCCSubmission::kWPX, 0, 0,
         "'QSL cards', 'eQSL confirmations', and 'LotW confirmations' are all disabled"},
        {true, "WAS", DXCCSubmission::kWAS, passesEqsl, 0, "Both 'QSL cards' and 'LotW confirmations' are disabled"},
        {false, "VUCC", DXCCSubmission::kVUCC, 0, 0, "Both 'QSL cards' and 'LotW confirmations' are disabled"},
        {true, "IOTA", DXCCSubmission::kIOTA, 0, platform::vbNo, nullptr},
        {false, "WAZ", DXCCSubmission::kWAZ, passesCards, platform::vbNo, nullptr},
        {true, "DXCC", DXCCSubmission::kDXCC, passesCards | passesLotw, platform::vbNo, nullptr},
    };
    // One QSO carries the mark of every award, so a pass that ran in spite of the refusal or the
    // No would have something to change.
    add({{"Call", "K1AA"}, {"QSL_Rcvd", "S"}, {"APP_Varnoke_LotW_QSL_RCVD", "S"}, {"WAZVerified", "S"},
         {"IOTAVerified", "S"}, {"WPXVerified", "S"}, {"WASVerified", "S"}, {"VUCCVerified", "S"}});
    link.show(QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verify ? "verify " : "reset ") + c.award);
        // The QSO stays for all the cases, so startCase, which empties the log, is not used; the
        // sources are cleared here instead, or the ticks of one case would let the next one
        // through.
        clearBoxes();
        Options::SetDXCCSubmitCardsCheck(false);
        Options::SetDXCCSubmitLotWCheck(false);
        passesTick(c.index, c.boxes);
        const int restores = link.restores, refreshes = link.logPositionRefreshes;
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(c.answer == 0 ? platform::vbOK : c.answer);
        const SubmissionPassResult result = run(c.verify, QString::fromLatin1(c.award));
        // Exactly one box proves that no question follows a refusal and that a No to the first
        // DXCC question also drops the second pass. The test stops here on another count because
        // the first call is read below.
        ASSERT_EQ(dialogs.calls().size(), 1u);
        if (c.message) {
            EXPECT_EQ(dialogs.calls()[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(dialogs.calls()[0].title, CorvelModule::GetProgramName());
        }
        EXPECT_EQ(result.changed, 0);
        EXPECT_EQ(link.restores, restores);
        EXPECT_EQ(link.logPositionRefreshes, refreshes);
        for (const char* item : {"QSL_Rcvd", "APP_Varnoke_LotW_QSL_RCVD", "WAZVerified", "IOTAVerified"})
            EXPECT_EQ(itemOf("K1AA", item), QStringLiteral("S")) << item;
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
    // The counter is not reset between the cases, so one check at the end covers them together.
    EXPECT_EQ(sibling.started, 0);
}

// Both DXCC sources: two questions, the card pass first; a No to the second
// keeps what the first stored, and the display is still put back.
TEST_F(PassesSubmissionTest, DXCCAsksTwiceAndANoAfterTheCardPassKeepsItsChanges) {
    passesTick(DXCCSubmission::kDXCC, passesCards | passesLotw);
    add({{"Call", "K1AA"}, {"DXCCID", "291"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-01 10:00:00"},
         {"QSL_Rcvd", "S"}, {"APP_Varnoke_QSL_Rcvd_Save", "B"}, {"APP_Varnoke_LotW_QSL_RCVD", "S"}});
    add({{"Call", "K2BB"}, {"DXCCID", "291"}, {"Band", "40M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-02 10:00:00"},
         {"QSL_Rcvd", "Y"}, {"APP_Varnoke_LotW_QSL_RCVD", "S"}});
    link.show(QString());
    // The steps work on the same two QSOs, and each starts from what the one before has left, so
    // they cannot be reordered.
    struct Step {
        bool verify;
        int second; // the answer to the LoTW question
        const char* k1Card;
        const char* k1Lotw;
        const char* k2Lotw;
        int changed;
    };
    // Step one takes K1AA's card back from "S" to the saved "B" (1 change) and the No keeps both
    // LoTW marks. Step two finds no card "S", since K2BB has "Y", and ends with 0 changes at the
    // second No. Step three again has no card to reset, but its Yes turns both LoTW marks into
    // "Y", which makes 2.
    for (const Step& s : {Step{false, platform::vbNo, "B", "S", "S", 1}, Step{true, platform::vbNo, "B", "S", "S", 0},
                          Step{false, platform::vbYes, "B", "Y", "Y", 2}}) {
        // Reset's first pass takes the card back; Verify then finds no card "S".
        SCOPED_TRACE(s.verify ? "verify" : "reset");
        const int restores = link.restores;
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes).answerMsgBox(s.second);
        const SubmissionPassResult result = run(s.verify, QStringLiteral("DXCC"));
        // The second question comes even when the card pass has found nothing, as in the last two
        // steps.
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_TRUE(dialogs.calls()[0].text.contains(QStringLiteral("QSL")));
        EXPECT_TRUE(dialogs.calls()[1].text.contains(QStringLiteral("LotW")));
        EXPECT_EQ(result.changed, s.changed);
        EXPECT_EQ(itemOf("K1AA", "QSL_Rcvd"), QString::fromLatin1(s.k1Card));
        EXPECT_EQ(itemOf("K1AA", "APP_Varnoke_LotW_QSL_RCVD"), QString::fromLatin1(s.k1Lotw));
        EXPECT_EQ(itemOf("K2BB", "APP_Varnoke_LotW_QSL_RCVD"), QString::fromLatin1(s.k2Lotw));
        // In these steps the display is put back when a row was stored, also if the command then
        // ended with a No; step two stored nothing and asks for no restore.
        EXPECT_EQ(link.restores - restores, s.changed > 0 ? 1 : 0);
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
    EXPECT_EQ(sibling.started, 0) << "DXCC's reset tells the spot collector nothing";

    // Verify with Yes to both: card pass, then LoTW pass, each QSO notified.
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    // Gives both QSOs both marks again, as the steps above have taken them back. Two passes over
    // two rows then make the 4 changes and 4 notices expected below.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.edit();
        rs.setValue(QStringLiteral("QSL_Rcvd"), QStringLiteral("S"));
        rs.setValue(QStringLiteral("APP_Varnoke_LotW_QSL_RCVD"), QStringLiteral("S"));
        rs.update();
    }
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbYes);
    EXPECT_EQ(run(true, QStringLiteral("dxcc")).changed, 4);
    for (const char* call : {"K1AA", "K2BB"}) {
        EXPECT_EQ(itemOf(call, "QSL_Rcvd"), QStringLiteral("V"));
        EXPECT_EQ(itemOf(call, "APP_Varnoke_LotW_QSL_RCVD"), QStringLiteral("V"));
    }
    EXPECT_EQ(sibling.started, 4);
    EXPECT_EQ(sibling.completed, 4);
    // The entity's progress update put each QSO into its notice, once per pass.
    EXPECT_EQ(sibling.calls.count(QStringLiteral("K1AA")), 2) << sibling.calls.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(sibling.calls.count(QStringLiteral("K2BB")), 2);
}

// A row whose save fails keeps its mark; Verify gives it no notice, Reset
// still recomputes its progress and tells the spot collector. The pass goes
// on and the rows left unsaved are listed in one message at its end.
TEST_F(PassesSubmissionTest, AnUnsavedRowKeepsItsMarkAndIsListedOnce) {
    passesTick(DXCCSubmission::kWAZ, passesCards);
    // Three QSOs that differ in their call alone, so the order of storing decides which of them
    // fails.
    for (const char* call : {"K1AA", "K2BB", "K3CC"})
        add({{"Call", call}, {"CQZ", "5"}, {"Band", "20M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-01 10:00:00"},
             {"QSL_Rcvd", "Y"}, {"WAZVerified", "S"}});
    link.show(QString());
    // The second step builds on the first. Verify stores K1AA and fails on the other two, giving
    // "VSS". Reset then passes over K1AA, which is no longer "S", clears K2BB with its one good
    // write and fails on K3CC, giving "V-S".
    struct Step {
        bool verify;
        QStringList unsaved;
        const char* marks; // of K1AA, K2BB, K3CC afterwards, "-" for empty
    };
    // Each time the first row of the pass is stored and the writes after it fail.
    for (const Step& s : {Step{true, {QStringLiteral("K2BB"), QStringLiteral("K3CC")}, "VSS"},
                          Step{false, {QStringLiteral("K3CC")}, "V-S"}}) {
        SCOPED_TRACE(s.verify ? "verify" : "reset");
        sibling = passesSibling();
        testsupport::DialogScript dialogs;
        // The first reply is for the question, the second for the closing message that lists the
        // unsaved rows.
        dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
        SubmissionPassResult result;
        {
            // The frame is built here and not through run, so that the failure can be armed once
            // the command is under way and switched off again before the frame ends. Writes made
            // by the frame itself then neither use up the one good write nor fail.
            SubmissionCommandFrame frame(SubmissionCommandOf(s.verify ? SubmissionCommandKind::MakeVerified
                                                                      : SubmissionCommandKind::ResetSubmission));
            ASSERT_TRUE(frame.proceed());
            // The number is how many writes still succeed; -1 turns the failure off.
            dao::Engine::instance().failWritesAfter(1);
            result = s.verify ? CorvelModule::VerifySubmission(frame, QStringLiteral("WAZ"))
                              : CorvelModule::ResetSubmission(frame, QStringLiteral("WAZ"));
            dao::Engine::instance().failWritesAfter(-1);
        }
        EXPECT_EQ(result.changed, 1);
        // The loop below reads both lists by the same index, so a difference in length has to end
        // the test first.
        ASSERT_EQ(result.unsaved.size(), s.unsaved.size());
        for (int i = 0; i < s.unsaved.size(); ++i)
            EXPECT_TRUE(result.unsaved[i].startsWith(s.unsaved[i] + QStringLiteral(" 2020-05-01")))
                << result.unsaved[i].toStdString();
        ASSERT_EQ(dialogs.calls().size(), 2u);
        const QString& summary = dialogs.calls()[1].text;
        for (const QString& call : s.unsaved)
            EXPECT_TRUE(summary.contains(call)) << summary.toStdString();
        // The stored row must not be listed: K1AA in the verify step, K2BB in the reset step.
        EXPECT_FALSE(summary.contains(s.verify ? QStringLiteral("K1AA") : QStringLiteral("K2BB")));
        // Verify opens a notice for K1AA alone. Reset opens one for K2BB, which was stored, and
        // one for K3CC, which was not.
        const int notices = s.verify ? 1 : 2;
        EXPECT_EQ(sibling.started, notices);
        EXPECT_EQ(sibling.completed, notices);
        int i = 0;
        for (const char* call : {"K1AA", "K2BB", "K3CC"}) {
            // The marks stand in the order of the calls, so the index moves along with the loop;
            // '-' is turned into an empty string, the value of a cleared item.
            const QChar mark = QLatin1Char(s.marks[i++]);
            EXPECT_EQ(itemOf(call, "WAZVerified"), mark == QLatin1Char('-') ? QString() : QString(mark)) << call;
        }
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
}

// On an empty display only DXCC's reset refuses; the others ask, find
// nothing and refresh.
TEST_F(PassesSubmissionTest, AnEmptyDisplayStopsOnlyTheDXCCReset) {
    // Both calls hold side by side, since DXCC writes options and WAZ writes its boxes. No case is
    // refused for lack of a source.
    passesTick(DXCCSubmission::kDXCC, passesCards);
    passesTick(DXCCSubmission::kWAZ, passesCards);
    add({{"Call", "K1AA"}, {"QSL_Rcvd", "S"}, {"WAZVerified", "S"}});
    link.show(QStringLiteral("Call = 'NONE'"));
    CorvelModule::SubmissionCommand command = SubmissionCommandOf(SubmissionCommandKind::ResetSubmission);
    // With this switched off the frame lets the command go on although no QSO is displayed, and
    // the awards' own handling of an empty display is reached.
    command.emptyDisplayEnds = false;
    for (const char* award : {"DXCC", "WAZ"}) {
        SCOPED_TRACE(award);
        const bool dxcc = QLatin1String(award) == QLatin1String("DXCC");
        const int refreshes = link.logPositionRefreshes;
        testsupport::DialogScript dialogs;
        // For DXCC the one box is a message to be closed, for WAZ it is the question, and a Yes is
        // needed to get into the pass.
        dialogs.answerMsgBox(dxcc ? platform::vbOK : platform::vbYes);
        {
            SubmissionCommandFrame frame(command);
            ASSERT_TRUE(frame.proceed());
            EXPECT_EQ(CorvelModule::ResetSubmission(frame, QString::fromLatin1(award)).changed, 0);
        }
        ASSERT_EQ(dialogs.calls().size(), 1u);
        // Compares two truth values, so it checks both awards at once: DXCC must show this text
        // and WAZ must show another one.
        EXPECT_EQ(dialogs.calls()[0].text == QStringLiteral("The Log Page Display is empty"), dxcc);
        EXPECT_EQ(link.logPositionRefreshes - refreshes, dxcc ? 0 : 1);
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
    // The filter hides the QSO, so it still has to carry both marks although WAZ was answered Yes.
    EXPECT_EQ(itemOf("K1AA", "QSL_Rcvd"), QStringLiteral("S"));
    EXPECT_EQ(itemOf("K1AA", "WAZVerified"), QStringLiteral("S"));
}

// A VUCC QSO reset recomputes each of its grid items that holds a grid
// square, once, and skips the empty and the malformed ones.
TEST_F(PassesSubmissionTest, VUCCResetRecomputesEachValidGridOnce) {
    // Recomputing and the real-time display of VUCC are switched on for this test, because the
    // reset should go through the grid recompute whose log lines are counted below.
    Options::SetAutoProgressRecomputeCheck(true);
    Options::SetRealtimeProgressDisplayCheck(DXCCSubmission::kVUCC, true);
    passesTick(DXCCSubmission::kVUCC, passesCards);
    // Of the three grid items filled here, FN31 and the six-character FN42ab are valid, while "FN"
    // is too short to be a grid square. The remaining grid items stay empty.
    add({{"Call", "K1AA"}, {"Band", "6M"}, {"Mode", "CW"}, {"QSO_Begin", "2020-05-01 10:00:00"}, {"QSL_Rcvd", "Y"},
         {"VUCCVerified", "S"}, {"GRIDSQUARE", "FN31"}, {"APP_Varnoke_Grid3", "FN"}, {"APP_Varnoke_Grid4", "FN42ab"}});
    link.show(QString());
    // The recomputes are seen through the debug lines in the error log. Debugging is on for the
    // reset alone, so lines from the setup cannot spoil the counts.
    Common::SetDebug(true);
    {
        testsupport::DialogScript dialogs;
        dialogs.answerMsgBox(platform::vbYes);
        EXPECT_EQ(run(false, QStringLiteral("VUCC")).changed, 1);
    }
    Common::SetDebug(false);
    QFile f(dir.file(QStringLiteral("ErrorLog.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    EXPECT_EQ(log.count(QStringLiteral("DXCCSubmission.ResetSubmissionCmd: updating VUCC_VFY")), 1) << log.toStdString();
    // The total of 2 together with one line each for FN31 and FN42ab rules out a recompute for
    // "FN", for an empty item or for the same grid twice.
    EXPECT_EQ(log.count(QStringLiteral("RecomputeVUCCProgress, grid = ")), 2) << log.toStdString();
    EXPECT_EQ(log.count(QStringLiteral("RecomputeVUCCProgress, grid = FN31")), 1);
    EXPECT_EQ(log.count(QStringLiteral("RecomputeVUCCProgress, grid = FN42ab")), 1);
    EXPECT_EQ(itemOf("K1AA", "VUCCVerified"), QString());
    // Two grids are recomputed, yet the QSO gets a single notice around both.
    EXPECT_EQ(sibling.started, 1);
}

// The spot collector as a running sibling: the DXCC verification of two
// QSOs, one of which cannot be stored, reaches it as one notice, of the
// stored QSO.
TEST_F(PassesSubmissionTest, TheRunningSpotCollectorHearsOfTheStoredQSOsOnly) {
    // The award updates' notices as the sibling links send them.
    class ddeNotices final : public SiblingProgressLink {
    public:
        // Forwards to the real DDE module instead of counting, so this test follows a notice up to
        // the text that the other program receives.
        void StartPelvatchProgressUpdate() override { DDEClientModule::StartPelvatchProgressUpdate(); }
        void CompletePelvatchProgressUpdate() override { DDEClientModule::CompletePelvatchProgressUpdate(); }
        // Updates of other awards are dropped. The first key is sent as the entity; the message
        // checked at the end shows the prefix "K" there.
        void PelvatchUpdateProgress(AwardDisplays::Award award, const ProgressNotice& n) override {
            if (award == AwardDisplays::DXCC)
                DDEClientModule::PelvatchUpdateDXCCProgress(n.call, n.band, n.mode, n.keys.value(0), n.progress,
                                                            n.bandModeProgress);
        }
    } notices;
    // Takes the place of the fixture's recording link until the test ends, so the sibling object's
    // counters are of no use here.
    ScopedLink<SiblingProgressLink> dde{notices};
    // The peer has to run before Initialize is called, since that links the siblings it finds
    // running.
    std::unique_ptr<FakeDdePeer> pelvatch = SiblingPeers::start(SiblingPeers::Sibling::Pelvatch);
    DDEClientModule::Initialize(); // links every sibling that runs
    // Ends the links in a destructor, so it also happens when an ASSERT leaves the test early.
    // Being declared after the peer, it is destroyed first, while the peer still exists.
    struct passesLinksDown {
        ~passesLinksDown() { DDEClientModule::Terminate(); }
    } linksDown;
    // The link comes up through the event loop, so the test waits for it, for at most five
    // seconds; without a connection there would be nobody to send the notice to.
    ASSERT_TRUE(QTest::qWaitFor([] { return DDEClientModule::ServerConnected(DDEClientModule::kPelvatch); }, 5000));
    passesTick(DXCCSubmission::kDXCC, passesCards);
    for (const char* call : {"K1AA", "K2BB"})
        add({{"Call", call}, {"DXCCID", "291"}, {"DXCCPrefix", "K"}, {"Band", "20M"}, {"Mode", "CW"},
             {"QSO_Begin", "2020-05-01 10:00:00"}, {"QSL_Rcvd", "S"}});
    link.show(QString());
    testsupport::DialogScript dialogs;
    // The second reply closes the message about the QSO that could not be stored.
    dialogs.answerMsgBox(platform::vbYes).answerMsgBox(platform::vbOK);
    {
        SubmissionCommandFrame frame(SubmissionCommandOf(SubmissionCommandKind::MakeVerified));
        ASSERT_TRUE(frame.proceed());
        // The first QSO and its entity's progress row are stored, the second QSO is not.
        dao::Engine::instance().failWritesAfter(2);
        EXPECT_EQ(CorvelModule::VerifySubmission(frame, QStringLiteral("DXCC")).unsaved.size(), 1);
        dao::Engine::instance().failWritesAfter(-1);
    }
    // Asks the peer afresh at every call, because messages keep arriving while events are
    // processed. Other commands the peer receives are filtered out.
    const auto sent = [&pelvatch] { return pelvatch->executes().filter(QStringLiteral("updateprogress")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sent().isEmpty(); }, 5000));
    // The first notice has arrived by now. Twenty rounds of at least 5 ms each, about a tenth of a
    // second, give a second, unwanted one the time to come in before the count is checked.
    for (int i = 0; i < 20; ++i) {
        platform::forms::doEvents();
        QTest::qWait(5);
    }
    ASSERT_EQ(sent().size(), 1) << sent().join(QLatin1Char('\n')).toStdString();
    // The number in a tag is the length of its value: 4 for K1AA and 1 for K. The call also shows
    // that the notice belongs to the stored QSO and not to K2BB.
    EXPECT_TRUE(sent().front().contains(QStringLiteral("<UpdatedCallsign:4>K1AA"))) << sent().front().toStdString();
    EXPECT_TRUE(sent().front().contains(QStringLiteral("<UpdatedDXCC:1>K")));
}

} // namespace
