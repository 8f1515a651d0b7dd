// The printing road in the main window, with a private cupsd's queue: the
// queue chosen as the card printer in the QSL configuration with its bin,
// three entries queued, the preview shown and copied, and Print sending the
// cards to the queue with the bin chosen.
#include "QSORecordFixture.h"

#include "common/Options.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/printer/QSLPrinterPage.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/print/PrinterCatalog.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/QSLTab.h"
#include "support/PrivateCups.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QStandardPaths>

namespace {

class PrintingRoadTest : public QSORecordTest {};

QString r(const char* text) { return QString::fromUtf8(text); }

} // namespace

TEST_F(PrintingRoadTest, CardsArePreviewedThenPrintedOnTheChosenQueueWithItsBin) {
    testsupport::PrivateCups cups;
    SKIP_WITHOUT_PRIVATE_CUPS(cups);
    platform::print::PrinterCatalog::current().forget();
    startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {r("AA1A"), r("K1XYZ"), r("W1AW")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    corvelSetup().RequireEditCheck.setValue(0);
    qsoItemPanels().SetEditVisible(false);

    // The queue as the card printer: its bins appear; "Upper" is chosen.
    QSLSetup& setup = qslSetup();
    setup.printerPage().PrinterName.setText(testsupport::PrivateCups::kQueue);
    ASSERT_EQ(setup.printerPage().PaperSourceCombo.listCount(), 2);
    EXPECT_EQ(setup.printerPage().PaperSourceCombo.list(0), r("Upper"));
    EXPECT_EQ(setup.printerPage().PaperSourceCombo.list(1), r("Manual"));
    setup.printerPage().PaperSourceCombo.setText(r("Upper"));
    setup.printerPage().PaperSizeCombo.setText(r("Letter, 8 1/2 x 11 in"));
    // The queue's half-inch margins want card borders as wide.
    Options::SetQSLCardSideBorders(r("0.5"));
    Options::SetQSLCardTopBorder(r("0.5"));

    // Three entries queued from the Log Page Display.
    LogPageDisplay& display = logPageDisplay();
    display.popAddToQueue.onClick();
    display.LogPrevCmd_Click();
    display.popAddToQueue.onClick();
    display.LogPrevCmd_Click();
    display.popAddToQueue.onClick();
    ASSERT_EQ(DXQSLModule::QSLQueueCount(), 3);

    // The preview of the cards, its first sheet copied.
    QSLTab& tab = qslTab();
    tab.QSLMode[0].setValue(true);
    tab.QSLPrintPreviewCheck.setValue(1);
    tab.PrintQSLQueueCmd.onClick();
    PrintPreview& preview = printPreview();
    ASSERT_TRUE(preview.visible());
    EXPECT_EQ(preview.CurrentPage.caption(), r("1"));
    // Three cards, four to a sheet.
    EXPECT_EQ(preview.PageCount.caption(), r("1"));
    preview.ClipCmd.click();
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              preview.Canvas().convertToFormat(QImage::Format_RGB32));

    // Print: the cards arrive at the queue from the bin chosen.
    preview.PrintCmd.click();
    EXPECT_FALSE(preview.visible());
    EXPECT_EQ(tab.QSLPrintPreviewCheck.value(), 1);
    const auto jobs = cups.completedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].options.value(r("InputSlot")), r("Upper"));
    EXPECT_EQ(jobs[0].options.value(r("media")), r("Letter"));
    const QString pdftotext = QStandardPaths::findExecutable(r("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is missing (scripts/setup.sh installs it)";
    QProcess text;
    text.start(pdftotext, {jobs[0].document, r("-")});
    text.waitForFinished(15000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* call : {"AA1A", "K1XYZ", "W1AW"})
        EXPECT_TRUE(printed.contains(r("Confirming a 2X QSO with ") + r(call))) << printed.toStdString();
    tab.QSLPrintPreviewCheck.setValue(0);
    Options::SetQSLCardSideBorders(r("0.25"));
    Options::SetQSLCardTopBorder(r("0.25"));

    // The queue as the label printer: one sheet of 3-column labels, inside its margins.
    setup.printerPage().LabelPrinterName.setText(testsupport::PrivateCups::kQueue);
    setup.printerPage().LabelSizeCombo.setText(r("Letter, 8 1/2 x 11 in"));
    const char* const offsets[] = {"0.5", "3.25", "6"};
    for (int i = 0; i < 3; ++i)
        Options::SetNarrowColumnOffset(i, r(offsets[i]));
    Options::SetNarrowTopOffset(r("0.5"));
    Options::SetNarrowLabelWidth(r("2.5"));
    Options::SetNarrowRowHeight(r("1"));
    Options::SetNarrowLabelsPerColumn(r("10"));
    tab.QSLMode[1].setValue(true);
    tab.MissingLabels.setText(r("0"));
    dialogs->answerMsgBox(platform::vbOK);
    tab.PrintQSLQueueCmd.onClick();
    EXPECT_EQ(dialogs->calls().back().text, r("Skip 0 used labels on the first page?"));
    const auto labelJobs = cups.completedJobs(2);
    ASSERT_EQ(labelJobs.size(), 2u);
    EXPECT_EQ(labelJobs[1].options.value(r("orientation-requested")), r("portrait"));
    QProcess labelText;
    labelText.start(pdftotext, {labelJobs[1].document, r("-")});
    labelText.waitForFinished(15000);
    const QString labelsPrinted = QString::fromUtf8(labelText.readAllStandardOutput());
    for (const char* call : {"AA1A", "K1XYZ", "W1AW"})
        EXPECT_TRUE(labelsPrinted.contains(r(call))) << labelsPrinted.toStdString();
    EXPECT_TRUE(labelsPrinted.contains(r("cfms a 2X QSO with"))) << labelsPrinted.toStdString();
    tab.QSLMode[0].setValue(true);
}

// A new operator's first print of QSL cards, nothing set up and the private
// queue the system's default: the card and label printers stand on that
// queue with its default paper, the default card layout (four cards) fits
// the queue's half-inch margins, and the cards arrive without a refusal.
TEST_F(PrintingRoadTest, WithNothingSetUpTheCardsPrintOnTheDefaultQueue) {
    testsupport::PrivateCups cups;
    SKIP_WITHOUT_PRIVATE_CUPS(cups);
    ASSERT_TRUE(cups.setDefault(testsupport::PrivateCups::kQueue)) << cups.whyNot().toStdString();
    platform::print::PrinterCatalog::current().forget();
    EXPECT_EQ(platform::print::PrinterCatalog::current().defaultPrinter(), testsupport::PrivateCups::kQueue);
    startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {r("AA1A"), r("K1XYZ"), r("W1AW"), r("VE3ABC"), r("G3XYZ")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    corvelSetup().RequireEditCheck.setValue(0);
    qsoItemPanels().SetEditVisible(false);

    QSLSetup& setup = qslSetup();
    EXPECT_EQ(setup.printerPage().PrinterName.text(), testsupport::PrivateCups::kQueue);
    EXPECT_EQ(setup.printerPage().LabelPrinterName.text(), testsupport::PrivateCups::kQueue);
    EXPECT_EQ(setup.printerPage().PaperSizeCombo.text(), r("Letter, 8 1/2 x 11 in"));
    EXPECT_EQ(DXQSLModule::GetCardsPerSheet(), 4);

    LogPageDisplay& display = logPageDisplay();
    for (int i = 0; i < 5; ++i) {
        display.popAddToQueue.onClick();
        display.LogPrevCmd_Click();
    }
    ASSERT_EQ(DXQSLModule::QSLQueueCount(), 5);
    QSLTab& tab = qslTab();
    tab.QSLMode[0].setValue(true);
    tab.QSLPrintPreviewCheck.setValue(0);
    const size_t before = dialogs->calls().size();
    tab.PrintQSLQueueCmd.onClick();
    for (size_t i = before; i < dialogs->calls().size(); ++i)
        ADD_FAILURE() << "told: " << dialogs->calls()[i].text.toStdString();
    const auto jobs = cups.completedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].options.value(r("media")), r("Letter"));
    EXPECT_EQ(jobs[0].options.value(r("orientation-requested")), r("landscape"));
    QProcess text;
    text.start(QStandardPaths::findExecutable(r("pdftotext")), {jobs[0].document, r("-")});
    text.waitForFinished(15000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* call : {"AA1A", "K1XYZ", "W1AW", "VE3ABC", "G3XYZ"})
        EXPECT_TRUE(printed.contains(r("Confirming a 2X QSO with ") + r(call))) << printed.toStdString();
}
