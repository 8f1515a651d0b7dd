// The submission command frame around a command's body: what it remembers
// of the Log Page Display and how it puts the display back on every way
// out; and the display's child recordsets, which leave the display alone.
#include "awards/ProgressLog.h"

#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/dao/Database.h"
#include "reports/submission/DisplayChild.h"
#include "reports/submission/SubmissionCommandFrame.h"
#include "SubmissionDisplayLink.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using CorvelModule::LogDisplayRecordset;
using CorvelModule::SubmissionCommandFrame;
using CorvelModule::SubmissionCommandKind;
using CorvelModule::SubmissionCommandOf;

using frameDisplayLink = testsupport::SubmissionDisplayLink;

// Gives each test a new log of four QSOs in a temporary folder, with a display link standing for
// the main window. The link counts the restores and keeps the filter and caption last shown, which
// is how the tests tell a display put back from one left alone.
class SubmissionFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
        Options::resetNeutralStore();
        db = testsupport::makeProgressLog(dir.file(QStringLiteral("frame.mdb")), {{"291", "K"}});
        // Only K3CC has a '3' as its second character, so it alone is on 40 m and the other three
        // are on 20 m. The apostrophe in O'NEIL would break a search criterion that put the
        // callsign between quotes unescaped.
        for (const char* call : {"K1AA", "O'NEIL", "K3CC", "K4DD"})
            testsupport::addQSO(db, {{"Call", call}, {"Band", call[1] == '3' ? "40M" : "20M"},
                                     {"QSO_Begin", "2026-12-01 10:00:00"}});
    }
    void TearDown() override {
        // The engine is one shared instance, so a write failure still armed by a test that stopped
        // early would reach the next test.
        dao::Engine::instance().failWritesAfter(-1);
        // The display reads from the log's database and is therefore closed before the log is.
        if (LogDisplayRecordset().isOpen())
            LogDisplayRecordset().close();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // The display under the filter with its current row on the callsign.
    void showOn(const QString& filter, const QString& caption, const QString& call) {
        link.show(filter, caption);
        // An empty callsign is for a filter that matches no QSO, where moveTo would report a
        // failure.
        if (!call.isEmpty()) // else an empty display
            moveTo(call);
    }
    // Leaves the display standing on the row found. FAIL returns from this helper only, so the
    // calling test runs on after a missing callsign.
    void moveTo(const QString& call) {
        dao::Recordset& display = LogDisplayRecordset();
        for (display.moveFirst(); !display.eof(); display.moveNext())
            if (display.value(QStringLiteral("Call")).toString() == call)
                return;
        FAIL() << "no " << call.toStdString();
    }
    QString currentCall() { return LogDisplayRecordset().value(QStringLiteral("Call")).toString(); }
    QString errorLog() {
        QFile f(dir.file(QStringLiteral("ErrorLog.txt")));
        // A log that cannot be opened reads as empty text, so a search for a trace in it fails as
        // it should.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TempDir dir;
    dao::Database db;
    // Bound to db before SetUp fills it. That works because SetUp assigns to the same object, and
    // it needs db to be declared first.
    frameDisplayLink link{db};
    // Declared after the link, so it is uninstalled before the link is destroyed.
    ScopedLink<LogDisplayFilterLink> installed{link};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
};

TEST_F(SubmissionFrameTest, CommandTextsCarryTheirArticlesAndTraces) {
    // The texts are compared letter for letter, article and spelling included. The save text names
    // the button and what is saved ("modified record" or "modified current QSO"), while the trace
    // name ends in "_Click".
    const auto reset = SubmissionCommandOf(SubmissionCommandKind::ResetSubmission);
    EXPECT_EQ(reset.operation, QStringLiteral("an Reset Submission"));
    EXPECT_EQ(reset.saveText, QStringLiteral("DXCCSubmission.ResetSubmissionCmd: saving modified record"));
    EXPECT_EQ(reset.traceName, QStringLiteral("DXCCSubmission.ResetSubmissionCmd_Click"));
    EXPECT_EQ(SubmissionCommandOf(SubmissionCommandKind::AssembleSubmission).saveText,
              QStringLiteral("DXCCSubmission.AssembleSubmisionCmd: saving modified current QSO"));
    EXPECT_EQ(SubmissionCommandOf(SubmissionCommandKind::CreatePlanningReport).saveText,
              QStringLiteral("DXCCSubmission.CreatePlannindReportCmd: saving modified current QSO"));
    EXPECT_EQ(SubmissionCommandOf(SubmissionCommandKind::CreateLotWRecordSheet).operation,
              QStringLiteral("a Create LotW Record Sheet"));
}

// Every way out of a command: whether the display is put back on its
// filter, caption and row (found by rowid, whatever the callsign holds); a
// failure leaves it as the failure found it.
TEST_F(SubmissionFrameTest, RestoresTheDisplayOnEveryWayOutThatChangedIt) {
    // Early calls endEarly with no row reported as changed, EarlyAfterRows calls it after
    // rowsChanged, and WriteFails leaves the body by an exception before either call. Success
    // calls only rowsChanged and lets the frame go out of scope.
    enum class End { Success, Early, EarlyAfterRows, WriteFails };
    struct Case {
        const char* name;
        End end;
        bool restored;
    };
    for (const Case& c : {Case{"success", End::Success, true}, Case{"early", End::Early, false},
                          Case{"early after rows", End::EarlyAfterRows, true},
                          Case{"write fails", End::WriteFails, false}}) {
        SCOPED_TRACE(c.name);
        // Set up anew for each case, since the cases without a restore leave the display on the
        // body's 40 m filter.
        showOn(QStringLiteral("Band = '20M'"), QStringLiteral("Filter: twenty"), QStringLiteral("O'NEIL"));
        // The link's counter runs on through the cases, so each one is measured by the difference.
        const int restoresBefore = link.restores;
        {
            // The block around the frame matters: the display is put back when the frame is
            // destroyed, so the results are checked after the block.
            SubmissionCommandFrame frame(SubmissionCommandOf(SubmissionCommandKind::MakeVerified));
            ASSERT_TRUE(frame.proceed());
            EXPECT_TRUE(logSession().lock().commandInProgress());
            EXPECT_EQ(frame.rememberedFilter(), QStringLiteral("Band = '20M'"));
            EXPECT_NE(frame.currentRowid(), 0);
            // The body narrows and walks the display on a clone, as bodies do.
            link.show(QStringLiteral("Band = '40M'"), QStringLiteral("Filter: body"));
            try {
                // Zero lets no further write through, so the change below throws and rowsChanged
                // is never reached.
                if (c.end == End::WriteFails)
                    dao::Engine::instance().failWritesAfter(0);
                if (c.end != End::Early) {
                    dao::Recordset rows = db.openRecordset(QStringLiteral("QSOs"));
                    rows.edit();
                    rows.setValue(QStringLiteral("WAZVerified"), QStringLiteral("V"));
                    rows.update();
                    // This report makes the difference between the two early ends: with it
                    // endEarly still leads to a restore, without it the display stays as the body
                    // left it.
                    frame.rowsChanged();
                }
                if (c.end != End::Success)
                    frame.endEarly();
            } catch (const std::exception& e) {
                // Writes are let through again first, so that the failure strikes the body alone
                // and not the frame's own handling of it.
                dao::Engine::instance().failWritesAfter(-1);
                frame.fail(e);
                // The failure ends the command at once: proceed turns false and the command lock
                // is released while the frame still exists.
                EXPECT_FALSE(frame.proceed());
                EXPECT_FALSE(logSession().lock().commandInProgress());
            }
        }
        EXPECT_FALSE(logSession().lock().commandInProgress());
        EXPECT_EQ(link.restores - restoresBefore, c.restored ? 1 : 0);
        if (c.restored) {
            EXPECT_EQ(link.displayFilter, QStringLiteral("Band = '20M'"));
            EXPECT_EQ(link.displayFilterCaption, QStringLiteral("Filter: twenty"));
            EXPECT_EQ(currentCall(), QStringLiteral("O'NEIL"));
        } else {
            // Still the body's filter, which shows that the frame did not touch the display.
            EXPECT_EQ(link.displayFilter, QStringLiteral("Band = '40M'"));
        }
    }
    // The failure is logged under the command's trace name.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("DXCCSubmission.MakeVerifiedCmd_Click")));
}

TEST_F(SubmissionFrameTest, UnfilteredOrShortCaptionedDisplaysComeBackAsTheyWere) {
    showOn(QString(), QStringLiteral("Filter: None"), QStringLiteral("K4DD"));
    {
        // The body's 40 m filter hides K4DD, so the row can only be found again once the display
        // is unfiltered.
        SubmissionCommandFrame frame(SubmissionCommandOf(SubmissionCommandKind::CreateLotWRecordSheet));
        ASSERT_TRUE(frame.proceed());
        link.show(QStringLiteral("Band = '40M'"), QStringLiteral("Filter: body"));
    }
    EXPECT_EQ(link.displayFilter, QString());
    EXPECT_EQ(link.displayFilterCaption, QStringLiteral("Filter: None"));
    EXPECT_EQ(currentCall(), QStringLiteral("K4DD"));

    showOn(QStringLiteral("Band = '20M'"), QStringLiteral("Filter"), QStringLiteral("K1AA"));
    { SubmissionCommandFrame frame(SubmissionCommandOf(SubmissionCommandKind::CreateCardRecordSheet)); }
    // The frame hands over the caption without its leading "Filter: " and the link puts that back:
    // "Filter: twenty" travels as "twenty". The caption "Filter" is shorter than those eight
    // characters, so nothing is left of it and the prefix comes back alone.
    EXPECT_EQ(link.displayFilterCaption, QStringLiteral("Filter: "));
}

// Also without a save, the row last written through the display becomes
// current, in an edit, and the command ends on it.
TEST_F(SubmissionFrameTest, WithoutASaveTheLastModifiedRowBecomesCurrentInAnEdit) {
    showOn(QString(), QStringLiteral("Filter: None"), QStringLiteral("K4DD"));
    dao::Recordset& display = LogDisplayRecordset();
    // Writing through the display itself is what sets its last modified row, here K4DD. Moving to
    // K3CC afterwards makes the two rows differ, so the checks can tell which one the frame picks.
    display.edit();
    display.setValue(QStringLiteral("Band"), QStringLiteral("15M"));
    display.update();
    moveTo(QStringLiteral("K3CC"));
    ASSERT_TRUE(display.lastModified().isValid());
    {
        SubmissionCommandFrame frame(SubmissionCommandOf(SubmissionCommandKind::CreateLotWRecordSheet));
        ASSERT_TRUE(frame.proceed());
        EXPECT_EQ(currentCall(), QStringLiteral("K4DD"));
        // The edit is open when the body starts, so a body meets the display's current row already
        // in edit mode.
        EXPECT_NE(display.editMode(), dao::EditMode::None);
    }
    // The remembered row is the modified one and not K3CC, where the display stood when the
    // command began.
    EXPECT_EQ(currentCall(), QStringLiteral("K4DD"));
}

TEST_F(SubmissionFrameTest, EndsBeforeTheBodyWhenBusyOrEmpty) {
    testsupport::DialogScript dialogs; // any dialog not answered fails
    showOn(QString(), QStringLiteral("Filter: None"), QStringLiteral("K1AA"));
    {
        // Plays another command under way. The refused frame must leave that command's lock set,
        // which is checked while both are alive.
        const CommandInProgressScope busy;
        SubmissionCommandFrame frame(SubmissionCommandOf(SubmissionCommandKind::MakeVerified));
        EXPECT_FALSE(frame.proceed());
        EXPECT_TRUE(logSession().lock().commandInProgress());
    }
    EXPECT_EQ(link.restores, 0);

    // No QSO is on 6 m, so the display is open but has no rows.
    showOn(QStringLiteral("Band = '6M'"), QStringLiteral("Filter: six"), QString());
    dialogs.answerMsgBox(platform::vbOK);
    {
        SubmissionCommandFrame frame(SubmissionCommandOf(SubmissionCommandKind::ExportCardADIFFile));
        EXPECT_FALSE(frame.proceed());
        // Tells this refusal from the busy one, as proceed is false in both.
        EXPECT_TRUE(frame.displayEmpty());
        EXPECT_FALSE(logSession().lock().commandInProgress());
    }
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("The Log Page Display is empty"));
    // A frame that never reached its body leaves the display as it was, the empty 6 m filter
    // included.
    EXPECT_EQ(link.restores, 0);
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

TEST_F(SubmissionFrameTest, AssembleMayDropTheFilterForGood) {
    testsupport::DialogScript dialogs;
    showOn(QStringLiteral("Band = '20M'"), QStringLiteral("Filter: twenty"), QStringLiteral("K1AA"));
    // Yes to the question about the filter: the frame then remembers an empty filter, and the end
    // of the command restores the whole log instead of the 20 m QSOs.
    dialogs.answerMsgBox(platform::vbYes);
    {
        SubmissionCommandFrame frame(SubmissionCommandOf(SubmissionCommandKind::AssembleSubmission));
        ASSERT_TRUE(frame.proceed());
        EXPECT_EQ(frame.rememberedFilter(), QString());
        // All four QSOs are in view, K3CC on 40 m among them, where the filter had shown three.
        EXPECT_EQ(LogDisplayRecordset().recordCount(), 4);
    }
    EXPECT_EQ(link.displayFilterCaption, QStringLiteral("Filter: None"));
    // The current row survives the change of filter.
    EXPECT_EQ(currentCall(), QStringLiteral("K1AA"));
}

TEST_F(SubmissionFrameTest, DisplayChildNarrowsAndSortsWithoutTouchingTheDisplay) {
    showOn(QStringLiteral("Band = '20M'"), QStringLiteral("Filter: twenty"), QStringLiteral("O'NEIL"));
    dao::Recordset& display = LogDisplayRecordset();
    // Set only to have a sort order on the display that the child could overwrite.
    display.setSort(QStringLiteral("QSO_Begin"));
    // The criterion doubles the apostrophe within its quotes. The child starts from the display's
    // rows, so K3CC on 40 m is missing although the criterion would admit it, and K4DD and K1AA
    // remain in descending order.
    dao::Recordset child = CorvelModule::OpenDisplayChild(QStringLiteral("Call <> 'O''NEIL'"), QStringLiteral("Call DESC"));
    QStringList calls;
    for (child.moveFirst(); !child.eof(); child.moveNext())
        calls << child.value(QStringLiteral("Call")).toString();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("K4DD"), QStringLiteral("K1AA")}));
    // Empty from the start, because the link filters the table and opens the display from the
    // result. A value here would be the child's criterion left behind.
    EXPECT_EQ(display.filter(), QString());
    EXPECT_EQ(display.sort(), QStringLiteral("QSO_Begin"));
    // The child was walked to its end, yet the display has not moved from its row.
    EXPECT_EQ(currentCall(), QStringLiteral("O'NEIL"));
    EXPECT_EQ(display.recordCount(), 3);
}

} // namespace
