// The log grid's pop-up QSL commands in the started window: the QSL text on
// the clipboard, the SWL window, one QSO's address printed beside a queue
// that holds other entries, Quick QSL refused by the destination, and the
// QSL tab's address report and self-addressed counts.
#include "QSORecordFixture.h"

#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/forms/Menu.h"
#include "platform/print/PrintJob.h"
#include "platform/sys/Clipboard.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/address/QSLAddressPrinting.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "qsl/QSLTab.h"
#include "qsl/SWLWindow.h"
#include "support/UrlCatcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QTableView>
#include <QTest>

namespace {

class QSLPopupCommandsTest : public QSORecordTest {
protected:
    // The window on a log of two QSOs (AA1A, then W1AW current), each with
    // the items given for it.
    CorvelMain& startOnQSOs(const std::map<QString, QString>& first, const std::map<QString, QString>& second) {
        CorvelMain& main = startOnNewLog();
        CorvelModule::CloseLog();
        addValidQSOs(defaultLog(), {QStringLiteral("AA1A"), QStringLiteral("W1AW")});
        {
            dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
            dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
            for (const auto* items : {&first, &second}) {
                rs.edit();
                for (const auto& [name, value] : *items)
                    rs.setValue(name, dao::Value(value));
                rs.update();
                rs.moveNext();
            }
            rs.close();
            db.close();
        }
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        corvelSetup().RequireEditCheck.setValue(0);
        qsoItemPanels().SetEditVisible(false);
        return main;
    }
    static int queued() { return DXQSLModule::QSLQueueCount(); }
};

// Road 4: the QSL text of the current QSO on the clipboard.
TEST_F(QSLPopupCommandsTest, TheQSLTextOnTheClipboard) {
    startOnQSOs({{QStringLiteral("Mode"), QStringLiteral("CW")}},
                {{QStringLiteral("Mode"), QStringLiteral("FT8")},
                 {QStringLiteral("Freq"), QStringLiteral("14.074")},
                 {QStringLiteral("RST_Sent"), QStringLiteral("-10")},
                 {QStringLiteral("QSLMSG"), QStringLiteral(" TNX QSO ")}});
    Options::SetFreqDecimals(QStringLiteral("9"));
    platform::sys::setClipboardText(QStringLiteral("earlier"));
    logPageDisplay().popQSLClipboard.onClick();
    EXPECT_EQ(platform::sys::clipboardText(), QStringLiteral("Callsign:  W1AW\r\n"
                                                             "Frequency: 14.074000\r\n"
                                                             "Mode:      FT8\r\n"
                                                             "Date:      2023-06-02\r\n"
                                                             "Time:      12:00:00Z\r\n"
                                                             "SNR:       -10\r\n"
                                                             "Notes:     TNX QSO\r\n"
                                                             "\r\n"
                                                             "   73 de K1ABC\r\n"));
    // A CW QSO without a report, a message or a station callsign; a
    // frequency that is no number, with the decimals held to 3.
    logPageDisplay().LogPrevCmd_Click();
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("AA1A"));
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    rs.edit();
    rs.setValue(QStringLiteral("STATION_CALLSIGN"), dao::Value());
    rs.setValue(QStringLiteral("RST_Sent"), dao::Value(QStringLiteral("599")));
    rs.update();
    Options::SetFreqDecimals(QStringLiteral("x"));
    logPageDisplay().popQSLClipboard.onClick();
    EXPECT_EQ(platform::sys::clipboardText(), QStringLiteral("Callsign:  AA1A\r\n"
                                                             "Frequency: 0.000\r\n"
                                                             "Mode:      CW\r\n"
                                                             "Date:      2023-06-01\r\n"
                                                             "Time:      12:00:00Z\r\n"
                                                             "RST:       599\r\n"));
}

// Road 4 as the operator goes it: a right-click on a row of the log grid
// makes that QSO current, and the pop-up's "QSL to Windows Clipboard" puts
// its QSL text on the clipboard.
TEST_F(QSLPopupCommandsTest, ARightClickedRowsQSLTextGoesToTheClipboard) {
    CorvelMain& main = startOnQSOs({{QStringLiteral("Freq"), QStringLiteral("14.0255")},
                                    {QStringLiteral("RST_Sent"), QStringLiteral("579")}},
                                   {});
    showActive(main);
    Options::SetFreqDecimals(QStringLiteral("4"));
    QTableView* view = logPageDisplay().LogGrid.tableView();
    // AA1A's row of the grid.
    int row = -1;
    for (int r = 0; r < logPageDisplay().LogGrid.rowCount() && row < 0; ++r) {
        view->setCurrentIndex(view->model()->index(r, 0));
        if (qsoItemPanels().Fieldbox[Item::Call].text() == QStringLiteral("AA1A"))
            row = r;
    }
    ASSERT_GE(row, 0);
    // W1AW current again; the right-click goes to AA1A's row.
    logPageDisplay().LogLastCmd_Click();
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QStringList offered;
    platform::forms::Menu::setPopupHook([&offered](const platform::forms::Menu& menu) {
        for (const platform::forms::Menu* item : menu.items())
            offered << item->caption();
        return QStringLiteral("QSL to Windows Clipboard");
    });
    platform::sys::setClipboardText(QStringLiteral("earlier"));
    QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
    for (int i = 0; i < 20 && offered.isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    platform::forms::Menu::setPopupHook({});
    ASSERT_TRUE(offered.contains(QStringLiteral("QSL to Windows Clipboard")));
    EXPECT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("AA1A"));
    EXPECT_EQ(platform::sys::clipboardText(), QStringLiteral("Callsign:  AA1A\r\n"
                                                             "Frequency: 14.0255\r\n"
                                                             "Mode:      CW\r\n"
                                                             "Date:      2023-06-01\r\n"
                                                             "Time:      12:00:00Z\r\n"
                                                             "RST:       579\r\n"
                                                             "\r\n"
                                                             "   73 de K1ABC\r\n"));
}

TEST_F(QSLPopupCommandsTest, TheSWLWindowHoldsTheMainWindowUntilItIsLeft) {
    CorvelMain& main = startOnQSOs({}, {});
    LogPageDisplay& display = logPageDisplay();
    SWL& window = swlWindow();
    display.popSWLAddToQueue.onClick();
    ASSERT_TRUE(window.visible());
    EXPECT_FALSE(main.enabled());
    EXPECT_TRUE(main.MainCommandInProgress());
    EXPECT_EQ(window.Callsign.text(), QString());

    // 33 characters are one too many: the window stays.
    window.Callsign.setText(QString(33, u'X'));
    dialogs->answerMsgBox(platform::vbOK);
    window.OKCmd.onClick();
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("SWL callsign is too long; the maximum length is 32"));
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Varnoke SWL confirmation"));
    EXPECT_TRUE(window.visible());
    EXPECT_FALSE(main.enabled());
    EXPECT_EQ(queued(), 0);

    // 32 characters, trimmed, with the message trimmed too.
    window.Callsign.setText(QStringLiteral("  ") + QString(32, u'S') + QStringLiteral(" "));
    window.Message.setText(QStringLiteral(" Thanks for the report "));
    window.OKCmd.onClick();
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(main.enabled());
    EXPECT_FALSE(main.MainCommandInProgress());
    ASSERT_EQ(queued(), 1);
    dao::Recordset queue = DXQSLModule::GetQSLRecordset();
    EXPECT_EQ(DXQSLModule::GetQueueField(queue, DXQSLModule::QueueField::SWL_CALLSIGN), QString(32, u'S'));
    EXPECT_EQ(DXQSLModule::GetQueueField(queue, DXQSLModule::QueueField::NOTES), QStringLiteral("Thanks for the report"));
    EXPECT_TRUE(DXQSLModule::GetCurrentQSLModeFrozen());

    // Opened again: empty boxes; the close box leaves as Cancel does.
    display.popSWLAddToQueue.onClick();
    EXPECT_EQ(window.Callsign.text(), QString());
    window.Callsign.setText(QStringLiteral("ONL1234"));
    EXPECT_FALSE(window.unload(0));
    EXPECT_FALSE(window.visible());
    EXPECT_TRUE(main.enabled());
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_EQ(queued(), 1);
}

TEST_F(QSLPopupCommandsTest, AnAddressPrintedFromThePopupLeavesTheQueuedEntriesAlone) {
    CorvelMain& main = startOnQSOs({}, {{QStringLiteral("ADDRESS"), QStringLiteral("Hiram Maxim\r\n225 Main St\r\nNewington CT")}});
    LogPageDisplay& display = logPageDisplay();
    qslTab().AddressMode[0].setValue(true);
    qslTab().AddressMode_Click(0);
    EXPECT_TRUE(display.popPrintMedia.enabled());
    EXPECT_EQ(display.popPrintMedia.caption(), QStringLiteral("Print Address on Envelope"));
    // AA1A queued from the pop-up, then W1AW's address printed: the entry
    // queued before is neither printed nor changed.
    display.LogPrevCmd_Click();
    display.popAddToQueue.onClick();
    display.LogNextCmd_Click();
    ASSERT_EQ(queued(), 1);
    ASSERT_EQ(qsoItemPanels().Fieldbox[Item::Call].text(), QStringLiteral("W1AW"));
    auto fields = [] {
        dao::Recordset q = DXQSLModule::GetQSLRecordset();
        q.moveFirst();
        QStringList out;
        for (int f : {DXQSLModule::QueueField::CALL, DXQSLModule::QueueField::INCIDENCE,
                      DXQSLModule::QueueField::UNIQUE, DXQSLModule::QueueField::UNIQUE_ADDRESS})
            out << DXQSLModule::GetQueueField(q, f);
        return out;
    };
    const QStringList before = fields();
    // The envelope goes to the envelope printer chosen in the QSL configuration.
    Options::SetEnvelopePrinterName(platform::print::kPdfPrinter);
    Options::SetEnvelopeSizeCombo(QStringLiteral("Envelope #10, 4 1/8 x 9 1/2 in"));
    display.popPrintMedia.onClick();
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_EQ(queued(), 1);
    EXPECT_EQ(fields(), before);
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 1);
    EXPECT_TRUE(DXQSLModule::LastAddressPrintTexts().contains(QStringLiteral("225 Main St")));
    EXPECT_TRUE(QFile::exists(DXQSLModule::LastAddressPrintFile()));
    EXPECT_FALSE(DXQSLModule::LastAddressPrintTexts().contains(QStringLiteral("AA1A")));

    // The column labels disable the command; a QSO without an address says so.
    qslTab().AddressMode[2].setValue(true);
    EXPECT_FALSE(display.popPrintMedia.enabled());
    qslTab().AddressMode[3].setValue(true);
    EXPECT_EQ(display.popPrintMedia.caption(), QStringLiteral("Print Address on Single Label"));
    display.LogPrevCmd_Click();
    dialogs->answerMsgBox(platform::vbOK);
    display.popPrintMedia.onClick();
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("The selected QSO does not include an address"));
    EXPECT_EQ(queued(), 1);
}

TEST_F(QSLPopupCommandsTest, QuickQSLStopsWhenTheDestinationCannotBeChosen) {
    CorvelMain& main = startOnQSOs({}, {});
    qslTab().QSLMode[0].setValue(true);
    logPageDisplay().popAddToQueue.onClick();
    ASSERT_EQ(queued(), 1);
    // Cards are queued: eQSL cannot be chosen, and nothing is queued or sent.
    logPageDisplay().LogPrevCmd_Click();
    dialogs->answerMsgBox(platform::vbOK);
    const size_t boxes = dialogs->calls().size();
    logPageDisplay().popeQSLUpload.onClick();
    EXPECT_EQ(dialogs->calls().size(), boxes + 1) << "the destination choice's refusal alone";
    EXPECT_EQ(DXQSLModule::GetCurrentQSLMode(), 0);
    EXPECT_EQ(queued(), 1);
    EXPECT_FALSE(main.MainCommandInProgress());
}

TEST_F(QSLPopupCommandsTest, TheAddressReportAndTheSelfAddressedCounts) {
    UrlCatcher opened; // the desktop that shows the reports
    startOnQSOs({{QStringLiteral("ADDRESS"), QStringLiteral("Box 1\r\nTown")}},
                {{QStringLiteral("ADDRESS"), QStringLiteral("225 Main St")}});
    // The opened log's queue put the counts and the medium in their boxes
    // and wrote them back, the missing ones as their defaults.
    for (const auto& [key, value] : {std::pair{"SelfAddressedBatch", "10"}, std::pair{"SelfAddressedSkip", "0"},
                                     std::pair{"SlefAddressedKind", "0"}})
        EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"), QString::fromLatin1(key),
                                           QStringLiteral("?")),
                  QString::fromLatin1(value))
            << key;
    qslTab().QSLMode[0].setValue(true);
    // An empty queue has no report.
    dialogs->answerMsgBox(platform::vbOK);
    qslTab().DisplayAddressCmd.onClick();
    EXPECT_EQ(dialogs->calls().back().text, QStringLiteral("The QSL Queue is empty"));
    logPageDisplay().popAddToQueue.onClick();
    logPageDisplay().LogPrevCmd_Click();
    logPageDisplay().popAddToQueue.onClick();
    ASSERT_EQ(queued(), 2);
    qslTab().DisplayAddressCmd.onClick();
    QFile report(DXQSLModule::AddressReportPathname());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "QSL Address Report: addresses for 2 callsigns\r\n\r\nAddress changes should be made using the QSL Editor, as "
        "modifications to this file will have no impact on logged QSOs or printed envelopes\r\n\r\n\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("AA1A\r\n\r\n     Box 1\r\n     Town\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("W1AW\r\n\r\n     225 Main St\r\n")));

    // The counts take digits alone, are kept in the registry and name the
    // batch in the Print button's tip; 40000 counts as none.
    QSLTab& tab = qslTab();
    int key = 'a';
    tab.SelfAddressedBatch_KeyPress(0, key);
    EXPECT_EQ(key, 0);
    key = 8;
    tab.SelfAddressedBatch_KeyPress(0, key);
    EXPECT_EQ(key, 8);
    tab.SelfAddressedMediaCheck[1].setValue(true);
    EXPECT_TRUE(tab.SelfAddressedBatch[1].visible());
    tab.SelfAddressedBatch[0].setText(QStringLiteral("40000"));
    EXPECT_EQ(tab.PrintSelfAddressedMediaCmd.toolTipText(), QStringLiteral("click to print 0 self-addressed 3-column labels"));
    tab.SelfAddressedBatch[0].setText(QString());
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"), QStringLiteral("SelfAddressedBatch"),
                                       QStringLiteral("?")),
              QString());
    tab.SelfAddressedMediaCheck[3].setValue(true);
    EXPECT_FALSE(tab.SelfAddressedBatch[1].visible());
    EXPECT_EQ(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"), QStringLiteral("SlefAddressedKind"),
                                       QString()),
              QStringLiteral("3"));
    // An empty batch prints nothing and says nothing; the pop-up prints one.
    DXQSLModule::ForgetLastAddressPrint();
    tab.PrintSelfAddressedMediaCmd.onClick();
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 0);
    tab.SelfAddressedBatch[0].setText(QStringLiteral("10"));
    // The labels go to the label printer chosen in the QSL configuration.
    Options::SetLabelPrinterName(platform::print::kPdfPrinter);
    Options::SetLabelSizeCombo(QStringLiteral("Letter, 8 1/2 x 11 in"));
    logPageDisplay().popPrintSelfAddressedMedia.onClick();
    EXPECT_EQ(DXQSLModule::LastAddressPrintPages(), 1);
}

} // namespace
