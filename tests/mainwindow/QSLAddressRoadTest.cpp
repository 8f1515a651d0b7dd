// The road of the QSL addresses in the main window: eight QSOs queued from
// the log grid (two stations at one address, one station with two QSOs, one
// via a manager), the QSL Address Report opened, envelopes to the "PDF file"
// printer, the address editor opened from the queue grid and saved for the
// station's entries, and Clear Selected Requests.
#include "MainWindowFixture.h"
#include "QSORecordFixture.h"

#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/clublog/QSLClubLogPage.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/print/PrintJob.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/address/QSLAddressPrinting.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/QSLTab.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

// Takes QSOs from the log through the QSL queue to printed addresses, the address editor and the
// clearing of requests. The tests write their rows straight into the log file while the log is
// closed, open it again and queue QSOs from the grid. The queue's current entry then links the
// steps, because the editor loads from it and saves back to it. Answers to message boxes are
// queued before the action that raises them, and the results are read from the queue, the log rows
// and the last print.
QString ra(const char* text) { return QString::fromUtf8(text); }

class QSLAddressRoadTest : public QSORecordTest {};

TEST_F(QSLAddressRoadTest, ReportEnvelopesEditorAndRequestClearing) {
    startOnNewLog();
    // The log is closed while its file is edited through a separate database object; OpenLog below
    // then reads the finished rows.
    CorvelModule::CloseLog();
    const QStringList calls{ra("AA1A"), ra("AA1A"), ra("BB2B"), ra("CC3C"), ra("DD4D"), ra("EE5E"), ra("FF6F"), ra("GG7G")};
    addValidQSOs(defaultLog(), calls);
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset rs = db.openRecordset(ra("QSOs"));
        int i = 0;
        // Rows 0 and 1 are AA1A, row 2 is BB2B, and rows 3 to 7 get "3 Lane" to "7 Lane". That
        // makes 7 callsigns at 6 addresses, the figures expected from the report and the
        // envelopes. It relies on the rows coming back in the order of the calls list.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
            rs.edit();
            // AA1A and BB2B live at one address; CC3C goes via a manager.
            const QString address = i <= 2 ? ra("1 Road\r\nTown") : ra("%1 Lane\r\nCity").arg(i);
            rs.setValue(ra("ADDRESS"), dao::Value(address));
            if (i == 3)
                rs.setValue(ra("QSL_Via"), dao::Value(ra("W9MGR")));
            // Marks a card as requested; the last step checks that clearing takes this mark away
            // again.
            rs.setValue(ra("QSL_Sent"), dao::Value(ra("R")));
            rs.update();
        }
        rs.close();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    corvelSetup().RequireEditCheck.setValue(0);
    // A visible edit control makes the editor ask to unlock the QSO, as the last test shows.
    // Hidden here, it leaves the question about the other AA1A entry as the one the save has to
    // answer.
    qsoItemPanels().SetEditVisible(false);
    qslTab().QSLMode[0].setValue(true);
    LogPageDisplay& display = logPageDisplay();
    // Queues the current QSO and then steps back one, so the log must have opened on its last QSO.
    // The eighth step has no earlier QSO left to reach.
    for (int i = 0; i < calls.size(); ++i) {
        display.popAddToQueue.onClick();
        display.LogPrevCmd_Click();
    }
    ASSERT_EQ(DXQSLModule::QSLQueueCount(), 8);

    // 1. The report, opened.
    UrlCatcher opened;
    Options::SetMyCallsign(ra("K1ABC"));
    qslTab().DisplayAddressCmd.onClick();
    // Must hold before first() is called below, which is not allowed on an empty list.
    ASSERT_EQ(opened.paths().size(), 1);
    QFile report(opened.paths().first());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    // AA1A's two QSOs share one card: several QSOs per QSL is the default.
    EXPECT_TRUE(text.startsWith(ra("QSL Address Report: addresses for 7 callsigns\r\n"))) << text.toStdString();
    // CC3C is row 3, hence "3 Lane". The manager appears in the heading line, and the address
    // lines are indented below it.
    EXPECT_TRUE(text.contains(ra("CC3C via W9MGR\r\n\r\n     3 Lane\r\n     City\r\n")));
    // This note belongs to the shared address, where AA1A and BB2B both live at 1 Road.
    EXPECT_TRUE(text.contains(ra("[a single envelope or envelope label will be printed with this address]")));

    // 2. Envelopes: one page per address.
    Options::SetEnvelopePrinterName(platform::print::kPdfPrinter);
    Options::SetEnvelopeSizeCombo(ra("Envelope #10, 4 1/8 x 9 1/2 in"));
    qslTab().AddressMode[0].setValue(true);
    qslTab().AddressCmd.onClick();
    // Eight entries give six pages: three of them share 1 Road, and the other five have a lane
    // each, 1 + 5 = 6.
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 6);
    EXPECT_TRUE(QFileInfo::exists(DXQSLModule::LastAddressPrintFile()));

    // 3. The editor on AA1A's entry: a new address for the station's entries.
    dao::Recordset queue = DXQSLModule::GetQSLRecordset();
    // Moves the queue's own recordset and not a clone, because UpdateAddressEditor takes no
    // argument and works from the entry this one stands on.
    for (queue.moveFirst(); !queue.eof(); queue.moveNext())
        if (DXQSLModule::GetQueueField(queue, DXQSLModule::QueueField::CALL) == u"AA1A")
            break;
    ASSERT_FALSE(queue.eof());
    qslTab().UpdateAddressEditor();
    AddressEditor& editor = addressEditor();
    // Destination 1 is a queue entry, so the save goes to the queue as well as to the log.
    EXPECT_EQ(editor.GetDestination(), 1);
    // The text has a bare line feed, as an edit box may give it. The save must store a carriage
    // return and line feed, which both the log rows and the queue are checked for.
    editor.Address.setText(ra("Main St 1\nTown"));
    dialogs->answerMsgBox(platform::vbYes);
    editor.SaveCmd_Click();
    EXPECT_EQ(dialogs->calls().back().text,
              ra("There is one other QSO with AA1A in the QSL queue; update its QSO information?"));
    int aa1a = 0;
    for (const auto& row : rows())
        if (row.at(ra("Call")) == u"AA1A") {
            EXPECT_EQ(row.at(ra("ADDRESS")), ra("Main St 1\r\nTown"));
            ++aa1a;
        }
    EXPECT_EQ(aa1a, 2);
    QMap<QString, int> marks;
    dao::Recordset entries = DXQSLModule::GetQSLRecordset().clone();
    for (entries.moveFirst(); !entries.eof(); entries.moveNext()) {
        const QString address = DXQSLModule::GetQueueField(entries, DXQSLModule::QueueField::ADDRESS);
        if (DXQSLModule::GetQueueField(entries, DXQSLModule::QueueField::CALL) == u"AA1A")
            EXPECT_EQ(address, ra("Main St 1\r\nTown"));
        // The comparison adds 0 or 1. Indexing the map also creates an address whose entries carry
        // no mark, so it stays at 0 and fails the check below instead of going unnoticed.
        marks[address] += DXQSLModule::GetQueueField(entries, DXQSLModule::QueueField::UNIQUE_ADDRESS) == u"Y";
    }
    // One marked entry per address is the rule to keep after an edit. AA1A's two entries now share
    // Main St with one mark between them.
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_EQ(marks.value(ra("1 Road\r\nTown")), 1) << "BB2B keeps the old address, now its own";

    // 5. Clear Selected Requests with the QSL Sent option.
    QSLSetup& setup = qslSetup();
    setup.clubLogPage().OQRSSetQSLSentCheck.setValue(1);
    dialogs->answerMsgBox(platform::vbYes);
    setup.clubLogPage().OQRSClearRequestsCmd.onClick();
    for (const auto& row : rows()) {
        EXPECT_EQ(row.at(ra("QSL_Sent")), ra("<null>")) << row.at(ra("Call")).toStdString();
        // Unlike QSL_Sent, the sent date is not set to null by the clearing but to 4000-01-01.
        EXPECT_TRUE(row.at(ra("QSLSDATE")).startsWith(ra("4000-01-01"))) << row.at(ra("QSLSDATE")).toStdString();
    }
    // Put back so that the option does not stay on after this test.
    setup.clubLogPage().OQRSSetQSLSentCheck.setValue(0);
}

// Address Envelopes that has nothing to print says so: on an empty queue,
// and on a queue whose entries have no address; no page is printed.
TEST_F(QSLAddressRoadTest, EnvelopesWithNoAddressToPrintSaySo) {
    startOnNewLog();
    CorvelModule::CloseLog();
    const QStringList calls{ra("AA1A"), ra("BB2B")};
    addValidQSOs(defaultLog(), calls);
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset rs = db.openRecordset(ra("QSOs"));
        // No address is written here, so that the entries queued later have nothing to print.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.edit();
            rs.setValue(ra("QSL_Sent"), dao::Value(ra("R")));
            rs.update();
        }
        rs.close();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    corvelSetup().RequireEditCheck.setValue(0);
    qsoItemPanels().SetEditVisible(false);
    qslTab().QSLMode[0].setValue(true);
    Options::SetEnvelopePrinterName(platform::print::kPdfPrinter);
    Options::SetEnvelopeSizeCombo(ra("Envelope #10, 4 1/8 x 9 1/2 in"));
    qslTab().AddressMode[0].setValue(true);

    ASSERT_EQ(DXQSLModule::QSLQueueCount(), 0);
    dialogs->answerMsgBox(platform::vbOK);
    qslTab().AddressCmd.onClick();
    EXPECT_EQ(dialogs->calls().back().text, ra("The QSL Queue is empty"));

    LogPageDisplay& display = logPageDisplay();
    for (int i = 0; i < calls.size(); ++i) {
        display.popAddToQueue.onClick();
        display.LogPrevCmd_Click();
    }
    ASSERT_EQ(DXQSLModule::QSLQueueCount(), 2);
    // Without this, the zero pages checked at the end could not be told from the result of an
    // earlier print.
    DXQSLModule::ForgetLastAddressPrint();
    // Remembering the count shows that the second print raises exactly one message and not a box
    // per entry.
    const size_t shown = dialogs->calls().size();
    dialogs->answerMsgBox(platform::vbOK);
    qslTab().AddressCmd.onClick();
    ASSERT_EQ(dialogs->calls().size(), shown + 1);
    EXPECT_TRUE(dialogs->calls().back().text.startsWith(
        ra("Nothing was printed: no entry of the QSL Queue has an address to print")))
        << dialogs->calls().back().text.toStdString();
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 0);
    // Leaving early with nothing printed must still release the command.
    EXPECT_FALSE(logSession().lock().commandInProgress());
}

// Save asks to unlock a locked current QSO whatever the editor points at:
// a queue entry and the Capture window's QSO as well as a log QSO.
TEST_F(QSLAddressRoadTest, SaveAsksToUnlockALockedQSOForAQueueEntryAndTheCaptureQSO) {
    startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {ra("AA1A")});
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset rs = db.openRecordset(ra("QSOs"));
        rs.moveFirst();
        rs.edit();
        rs.setValue(ra("ADDRESS"), dao::Value(ra("1 Road\r\nTown")));
        rs.setValue(ra("QSL_Sent"), dao::Value(ra("R")));
        rs.update();
        rs.close();
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    qsoItemPanels().SetEditVisible(false);
    qslTab().QSLMode[0].setValue(true);
    logPageDisplay().popAddToQueue.onClick();
    ASSERT_EQ(DXQSLModule::QSLQueueCount(), 1);
    dao::Recordset queue = DXQSLModule::GetQSLRecordset();
    queue.moveFirst();
    qslTab().UpdateAddressEditor();
    AddressEditor& editor = addressEditor();
    ASSERT_EQ(editor.GetDestination(), 1);
    const QString question =
        ra("This QSO has not been unlocked for modification; update its Address, Routing, and QSL Message?");
    // Reads the stored entry through a fresh clone, so the answer is what was saved and not what
    // the editor shows. Taking the first entry is enough, as the queue holds just one.
    auto queueAddress = [] {
        dao::Recordset entries = DXQSLModule::GetQSLRecordset().clone();
        entries.moveFirst();
        return DXQSLModule::GetQueueField(entries, DXQSLModule::QueueField::ADDRESS);
    };

    // Showing the edit control is what makes the current QSO count as locked. It was hidden before
    // so that queueing was not affected.
    qsoItemPanels().SetEditVisible(true);
    editor.Address.setText(ra("2 Lane\nCity"));
    const size_t before = dialogs->calls().size();
    dialogs->answerMsgBox(platform::vbNo);
    editor.SaveCmd_Click();
    ASSERT_EQ(dialogs->calls().size(), before + 1);
    EXPECT_EQ(dialogs->calls().back().text, question);
    // After No the queue keeps the old address, but Save stays enabled and the typed text remains,
    // so the next click can store it without typing it again.
    EXPECT_TRUE(editor.SaveCmd.enabled());
    EXPECT_EQ(queueAddress(), ra("1 Road\r\nTown"));
    dialogs->answerMsgBox(platform::vbYes);
    editor.SaveCmd_Click();
    EXPECT_EQ(dialogs->calls().back().text, question);
    EXPECT_EQ(queueAddress(), ra("2 Lane\r\nCity"));

    // The Capture window's QSO.
    int written = 0;
    // For this destination the result goes to a callback and not to the queue. Counting its calls
    // is enough to tell a refused save from an accepted one.
    editor.SetDestinationCapture(ra("BB2B"), QString(), ra("?"),
                                 [&written](const QString&, const QString&, const QString&) { ++written; });
    // Set again because the accepted save above may have unlocked the QSO, and the question must
    // come up a second time.
    qsoItemPanels().SetEditVisible(true);
    editor.Address.setText(ra("3 Way"));
    dialogs->answerMsgBox(platform::vbNo);
    editor.SaveCmd_Click();
    EXPECT_EQ(dialogs->calls().back().text, question);
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(editor.SaveCmd.enabled());
    dialogs->answerMsgBox(platform::vbYes);
    editor.SaveCmd_Click();
    EXPECT_EQ(written, 1);
    // The callback refers to the local variable written. Replacing it with null before the test
    // returns keeps the editor from holding a reference to a variable that is gone.
    editor.SetDestinationCapture(ra("BB2B"), QString(), ra("?"), nullptr);
    editor.CancelCmd_Click();
}

} // namespace
