// The queue's completion commands between the operator's click and the
// operation: the command lock, the invalid current QSO, the empty queue, the
// dispatch's destinations and the print button's key state.
#include "FillFixture.h"

#include "common/MessageWindows.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/queue/QSLQueueFiles.h"

using namespace qsltest;

namespace {

class RefusingCurrentQSO final : public CurrentQSOLink {
public:
    bool ValidFields(bool) override { return false; }
};

class QueueCommandProtocol : public FillTest {
protected:
    void SetUp() override {
        FillTest::SetUp();
        tab.build(frames, keys, online);
        Link<QSLTabLink>::current().qslMode = -1;
        tab.QSLMode[0].setValue(true);
    }
    void oneEntry() {
        addQSO(s("2023-01-01 10:00:00"));
        showLog();
        addRows(db, {{{s("CALL"), s("DL1ABC")}, {s("QSO_BEGIN"), s("2023-01-01 10:00:00")}, {s("BAND"), s("20M")},
                      {s("MODE"), s("CW")}, {s("ENABLED"), s("Y")}, {s("QSL_DATE"), s("2024-03-01")}}});
        DXQSLModule::SortQSL(s("CALL"));
    }
    platform::forms::ControlArray<platform::forms::Frame> frames;
    platform::forms::ControlArray<platform::forms::Label> keys;
    platform::forms::ControlArray<platform::forms::Frame> online;
};

} // namespace

TEST_F(QueueCommandProtocol, TheCommandsWaitForTheLockAndACorrectCurrentQSO) {
    oneEntry();
    logSession().lock().SetCommandInProgress(true);
    tab.ProcessPrintedCmd_Click();
    tab.ClearQSLDatabaseCmd_Click();
    tab.PrintQSLQueueCmd_Click();
    EXPECT_EQ(queueCount(), 1);
    EXPECT_TRUE(dialogs.calls().empty());
    logSession().lock().SetCommandInProgress(false);
    {
        RefusingCurrentQSO refusing;
        ScopedLink<CurrentQSOLink> installed(refusing);
        shellNotices().showTab(1);
        for (void (QSLTab::*command)() :
             {&QSLTab::ProcessPrintedCmd_Click, &QSLTab::ClearQSLDatabaseCmd_Click, &QSLTab::PrintQSLQueueCmd_Click}) {
            dialogs.answerMsgBox(platform::vbOK);
            (tab.*command)();
            EXPECT_EQ(dialogs.calls().back().text, s("The current QSO's invalid or missing essential items must be "
                                                     "corrected before another operation can be initiated"));
            EXPECT_EQ(shellNotices().shownTab(), 0);
            EXPECT_FALSE(logSession().lock().commandInProgress());
        }
    }
    // Update Log under the lock, released at its end.
    tab.ProcessPrintedCmd_Click();
    EXPECT_EQ(queueCount(), 0);
    EXPECT_FALSE(logSession().lock().commandInProgress());
    // An empty queue has nothing to print.
    dialogs.answerMsgBox(platform::vbOK);
    tab.PrintQSLQueueCmd_Click();
    EXPECT_EQ(dialogs.calls().back().text, s("The QSL Queue is empty"));
}

TEST_F(QueueCommandProtocol, TheDispatchFollowsTheSelectedOptionAndReleasesTheLock) {
    // Club Log uploads the log, not the queue: allowed empty; its upload
    // releases the lock itself.
    tab.QSLMode[9].setValue(true);
    tab.PrintQSLQueueCmd_MouseDown(1, 2, 0, 0);
    dialogs.answerMsgBox(platform::vbOK);
    tab.PrintQSLQueueCmd_Click();
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_TRUE(tab.QSLModeFrame.enabled());
    EXPECT_EQ(DXQSLModule::GetQSLJobMode(), 9);
    EXPECT_EQ(dialogs.calls().back().text,
              s("On the QSL Configuration window's ClubLog tab, specify your Club Log email address"));
    // The key state stays that of the latest mouse-down, for every upload
    // that reads it, until the next mouse-down.
    EXPECT_EQ(tab.GetPrintQSLQueueShift(), 2);
    EXPECT_EQ(tab.GetPrintQSLQueueShift(), 2);
    tab.PrintQSLQueueCmd_MouseDown(1, 4, 0, 0);
    EXPECT_EQ(tab.GetPrintQSLQueueShift(), 4);
    EXPECT_EQ(tab.GetPrintQSLQueueShift(), 4);
    // No option selected: nothing sent, the lock released.
    tab.QSLMode[9].setValue(false);
    DXQSLModule::SetQSLMode(3);
    logSession().lock().SetCommandInProgress(true);
    DXQSLModule::PrintQSLQueue();
    EXPECT_FALSE(logSession().lock().commandInProgress());
    EXPECT_EQ(DXQSLModule::GetQSLJobMode(), 3);
    // Setting the job mode alone.
    DXQSLModule::SetQSLMode(10);
    EXPECT_EQ(DXQSLModule::GetQSLJobMode(), 10);
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 9);
}
