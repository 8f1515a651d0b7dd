// The QSL configuration's printers: the selectors filled from the catalog,
// every choice kept as it is made and restored at the next start, the old
// QSL keys taken over once, and the jobs' printers read through Options::.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/printer/QSLPrinterPage.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/print/PrintJob.h"
#include "platform/settings/SettingsStore.h"
#include "qsl/print/PrinterQuality.h"
#include "qsl/print/QSLPrinting.h"
#include "qsl/print/QSLPrintJob.h"
#include "qsl/print/QSLPrintState.h"
#include "support/DialogScript.h"
#include "support/FakePrinterCatalog.h"
#include "support/PrivateCups.h"
#include "support/TempDir.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

QString printerKey(const char* key) {
    return Common::GetStringSetting(t("Varnoke"), t("Printer"), QString::fromLatin1(key), t("absent"));
}

QStringList entries(const platform::forms::ComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.listCount(); ++i)
        out << box.list(i);
    return out;
}

class QSLSetupPrintersTest : public ::testing::Test {
protected:
    void SetUp() override {
        removeSettings();
        Options::resetNeutralStore();
        DXQSLModule::ResetPrinterQualityState();
        Common::Initialize(dir.file(t("ErrorLog.txt")));
    }
    void TearDown() override {
        platform::forms::destroyDefaultInstances();
        Options::resetNeutralStore();
        removeSettings();
    }
    static void removeSettings() { QFile::remove(platform::SettingsStore().applicationFile(t("Varnoke"))); }
    // The program's next start.
    QSLSetup& restart() {
        platform::forms::destroyDefaultInstances();
        return qslSetup();
    }
    // The program's end, which stores the printers and sizes, and the next start.
    QSLSetup& restartAfterUnload() {
        int cancel = 0;
        qslSetup().Form_Unload(cancel);
        return restart();
    }
    testsupport::TempDir dir;
    testsupport::FakePrinterCatalog catalog;
    testsupport::DialogScript dialogs;
};

} // namespace

TEST_F(QSLSetupPrintersTest, WithNothingSavedEachSelectorListsThePrintersAndNoneIsChosen) {
    QSLSetup& w = qslSetup();
    const QStringList expected{QString(), platform::print::kPdfPrinter, t("Laser A"), t("Inkjet B"), t("Label C")};
    for (platform::forms::ComboBox* selector : {&w.printerPage().PrinterName, &w.printerPage().LabelPrinterName, &w.printerPage().EnvelopePrinterName}) {
        EXPECT_EQ(entries(*selector), expected);
        EXPECT_EQ(selector->listIndex(), 0);
    }
    EXPECT_EQ(w.printerPage().PaperSizeCombo.listCount(), 0);
    EXPECT_EQ(w.printerPage().PaperSourceCombo.listCount(), 0);
    EXPECT_FALSE(w.printerPage().PaperSourceCombo.enabled());
    EXPECT_EQ(catalog.probes, 0) << "no printer is read before it is chosen";
    EXPECT_EQ(DXQSLModule::QSLCardPrinter(), QString());
    // Landscape is the single label's orientation by default.
    EXPECT_TRUE(w.printerPage().SingleLabelPrinterOrientationButton[0].value());
    // A quality with no printer chosen.
    dialogs.answerMsgBox(platform::vbOK);
    w.printerPage().PrintQualityButton[2].setValue(true);
    EXPECT_EQ(dialogs.calls().back().text, t("No printer selected"));
    EXPECT_EQ(dialogs.calls().back().title, t("Varnoke Printer Quality Selection"));
}

// With no printer chosen (none stored, or the blank entry an unload kept),
// the card printer stands on the system's default queue, and the label and
// envelope printers on the card printer; a printer chosen is kept over it,
// and a default the selectors do not list chooses none.
TEST_F(QSLSetupPrintersTest, WithNoPrinterChosenTheSystemsDefaultQueueIsPreset) {
    catalog.defaultName = t("inkjet b");
    for (const char* storedCard : {"<none>", ""}) {
        if (*storedCard != '<')
            Common::SaveSetting(t("Varnoke"), t("Printer"), t("PrinterName"), t(storedCard));
        QSLSetup& w = restart();
        for (platform::forms::ComboBox* selector :
             {&w.printerPage().PrinterName, &w.printerPage().LabelPrinterName, &w.printerPage().EnvelopePrinterName})
            EXPECT_EQ(selector->text(), t("Inkjet B")) << storedCard;
        EXPECT_EQ(DXQSLModule::QSLCardPrinter(), t("Inkjet B"));
        EXPECT_TRUE(w.printerPage().PrintQualityButton[4].value()) << "the card quality's default";
    }
    Common::SaveSetting(t("Varnoke"), t("Printer"), t("PrinterName"), t("Laser A"));
    Common::SaveSetting(t("Varnoke"), t("Printer"), t("PrinterLabelName"), t("Label C"));
    QSLSetup& chosen = restart();
    EXPECT_EQ(chosen.printerPage().PrinterName.text(), t("Laser A"));
    EXPECT_EQ(chosen.printerPage().LabelPrinterName.text(), t("Label C"));
    EXPECT_EQ(chosen.printerPage().EnvelopePrinterName.text(), t("Laser A"));
    Common::SaveSetting(t("Varnoke"), t("Printer"), t("PrinterName"), QString());
    Common::SaveSetting(t("Varnoke"), t("Printer"), t("PrinterLabelName"), QString());
    catalog.defaultName = t("Gone D");
    EXPECT_EQ(restart().printerPage().PrinterName.listIndex(), 0);
}

// The bins and qualities are stored as they are chosen, the printers and
// sizes when the window unloads at the program's end.
TEST_F(QSLSetupPrintersTest, EveryChoiceIsRestoredAtTheNextStart) {
    QSLSetup& w = qslSetup();
    w.ConfigSetupTab.setTab(0);
    w.printerPage().PrinterName.setText(platform::print::kPdfPrinter);
    EXPECT_EQ(printerKey("PrinterName"), t("absent"));
    EXPECT_EQ(w.ConfigSetupTab.tab(), 5) << "a printer chosen leaves the Printer page shown";
    // The PDF printer's sizes, in the selector's alphabetical order, with their codes.
    EXPECT_EQ(w.printerPage().PaperSizeCombo.listCount(), 42);
    EXPECT_EQ(w.printerPage().PaperSizeCombo.list(0), t("10 x 14 in"));
    EXPECT_EQ(w.printerPage().PaperSizeCombo.list(1), t("11 x 17 in"));
    EXPECT_EQ(w.printerPage().PaperSizeCombo.list(2), t("A3, 297 x 420 mm"));
    EXPECT_EQ(entries(w.printerPage().PaperSourceCombo), (QStringList{t("Upper"), t("Manual")}));
    w.printerPage().PaperSizeCombo.setText(t("Letter, 8 1/2 x 11 in"));
    EXPECT_EQ(w.printerPage().PaperSizeCombo.itemData(w.printerPage().PaperSizeCombo.listIndex()), 1);
    EXPECT_EQ(printerKey("PrinterPaperSize"), t("absent"));
    w.printerPage().PaperSourceCombo.setText(t("Manual"));
    EXPECT_EQ(printerKey("PrinterPaperSource"), t("Manual"));
    EXPECT_EQ(w.printerPage().SourceCode.caption(), t("(2)"));
    w.printerPage().PrintQualityButton[3].setValue(true);
    EXPECT_EQ(printerKey("PrinterQuality"), t("3"));
    EXPECT_EQ(w.printerPage().PrintQualityFrame.caption(), t("Print Quality: medium"));
    w.printerPage().SingleLabelPrinterOrientationButton[1].setValue(true);
    EXPECT_EQ(printerKey("SingleLabelPrinterOrientation"), t("1"));

    Common::SetDebug(true);
    QSLSetup& again = restartAfterUnload();
    Common::SetDebug(false);
    // The restored bin's refresh, in the debug log.
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    for (const char* line : {"   2 paper sources", "   requesting bins", "   requesting bin names",
                             "   bin and bin name requests succeeded", "      2 Manual 2", "   seleting paper bin 2"})
        EXPECT_TRUE(lines.contains(t(line))) << line;
    EXPECT_EQ(printerKey("PrinterName"), platform::print::kPdfPrinter);
    EXPECT_EQ(printerKey("PrinterPaperSize"), t("Letter, 8 1/2 x 11 in"));
    EXPECT_EQ(again.printerPage().PrinterName.text(), platform::print::kPdfPrinter);
    EXPECT_EQ(again.printerPage().PaperSizeCombo.text(), t("Letter, 8 1/2 x 11 in"));
    EXPECT_EQ(again.printerPage().PaperSourceCombo.text(), t("Manual"));
    EXPECT_EQ(again.printerPage().SourceCode.caption(), t("(2)"));
    EXPECT_TRUE(again.printerPage().PrintQualityButton[3].value());
    EXPECT_TRUE(again.printerPage().SingleLabelPrinterOrientationButton[1].value());
    // The labels and envelopes take the card printer and quality while they have none of their own.
    EXPECT_EQ(again.printerPage().LabelPrinterName.text(), platform::print::kPdfPrinter);
    EXPECT_TRUE(again.printerPage().LabelPrintQualityButton[3].value());
    EXPECT_EQ(again.printerPage().EnvelopePrinterName.text(), platform::print::kPdfPrinter);
    // What the card jobs ask for.
    EXPECT_EQ(DXQSLModule::QSLCardPrinter(), platform::print::kPdfPrinter);
    const platform::print::JobOptions job = DXQSLModule::PrinterJobOptions(DXQSLModule::PrinterKind::Card);
    EXPECT_EQ(job.paperCode, 1);
    EXPECT_EQ(job.bin, t("Manual"));
    EXPECT_EQ(job.quality, 3);
}

TEST_F(QSLSetupPrintersTest, APrintersOwnSizesBinsAndQualitiesReplaceTheLastOnes) {
    QSLSetup& w = qslSetup();
    w.printerPage().PaperSourceCombo.clear();
    w.printerPage().PrinterName.setText(t("Laser A"));
    // Its sizes: the standard names for standard codes, the driver's own for others.
    EXPECT_EQ(entries(w.printerPage().PaperSizeCombo), (QStringList{t("A4, 210 x 297 mm"), t("Envelope #10, 4 1/8 x 9 1/2 in"),
                                                     t("Letter, 8 1/2 x 11 in"), t("Postcard 4 x 6 in")}));
    EXPECT_EQ(entries(w.printerPage().PaperSourceCombo), (QStringList{t("Tray 1"), t("Manual"), t("Envelope Feeder")}));
    EXPECT_EQ(w.printerPage().PaperSourceCombo.itemData(2), 3);
    w.printerPage().PaperSourceCombo.setText(t("Envelope Feeder"));
    // A printer without bins: the selector empty and disabled; the saved bin stays.
    w.printerPage().PrinterName.setText(t("Inkjet B"));
    EXPECT_EQ(w.printerPage().PaperSourceCombo.listCount(), 0);
    EXPECT_FALSE(w.printerPage().PaperSourceCombo.enabled());
    EXPECT_EQ(w.printerPage().SourceCode.caption(), QString());
    EXPECT_EQ(printerKey("PrinterPaperSource"), t("Envelope Feeder"));
    EXPECT_EQ(entries(w.printerPage().PaperSizeCombo), (QStringList{t("A4, 210 x 297 mm"), t("Letter, 8 1/2 x 11 in"), t("User-defined")}));
    EXPECT_FALSE(w.printerPage().PrintQualityButton[1].enabled());
    EXPECT_TRUE(w.printerPage().PrintQualityButton[4].enabled());
    // The blank entry: no sizes, no bins, and the empty name kept.
    w.printerPage().PrinterName.setListIndex(0);
    EXPECT_EQ(w.printerPage().PaperSizeCombo.listCount(), 0);
    int cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_EQ(printerKey("PrinterName"), QString());
    // A saved printer that is gone selects nothing and keeps its name.
    Common::SaveSetting(t("Varnoke"), t("Printer"), t("PrinterName"), t("Gone Printer"));
    QSLSetup& again = restart();
    EXPECT_EQ(again.printerPage().PrinterName.listIndex(), -1);
    EXPECT_EQ(printerKey("PrinterName"), t("Gone Printer"));
    EXPECT_EQ(DXQSLModule::QSLCardPrinter(), QString());
}

TEST_F(QSLSetupPrintersTest, ThePrintersOfTheOldKeysAreTakenOverOnce) {
    Common::SaveSetting(t("Varnoke"), t("QSL"), t("QSLCardPrinter"), t("laser a"));
    Common::SaveSetting(t("Varnoke"), t("QSL"), t("LabelPrinter"), t("Label C"));
    Common::SaveSetting(t("Varnoke"), t("QSL"), t("EnvelopePrinter"), platform::print::kPdfPrinter);
    QSLSetup& w = qslSetup();
    EXPECT_EQ(w.printerPage().PrinterName.text(), t("Laser A"));
    EXPECT_EQ(w.printerPage().LabelPrinterName.text(), t("Label C"));
    EXPECT_EQ(DXQSLModule::QSLLabelPrinter(), t("Label C"));
    EXPECT_EQ(DXQSLModule::QSLEnvelopePrinter(), platform::print::kPdfPrinter);
    EXPECT_EQ(printerKey("PrinterName"), t("laser a"));
    // Once the new key holds a choice, the old one no longer counts.
    w.printerPage().PrinterName.setText(t("Inkjet B"));
    Common::SaveSetting(t("Varnoke"), t("QSL"), t("QSLCardPrinter"), t("Label C"));
    EXPECT_EQ(restartAfterUnload().printerPage().PrinterName.text(), t("Inkjet B"));
}

// Through a real queue of a private cupsd: its bins listed, the choices kept,
// and a card job arriving with them.
TEST(QSLSetupPrintersCupsTest, ThePrivateQueueIsChosenAndItsJobsCarryTheChoices) {
    testsupport::PrivateCups cups;
    SKIP_WITHOUT_PRIVATE_CUPS(cups);
    QFile::remove(platform::SettingsStore().applicationFile(t("Varnoke")));
    Options::resetNeutralStore();
    testsupport::TempDir dir;
    Common::Initialize(dir.file(t("ErrorLog.txt")));
    QSLSetup& w = qslSetup();
    const QString queue = testsupport::PrivateCups::kQueue;
    ASSERT_TRUE(entries(w.printerPage().PrinterName).contains(queue)) << entries(w.printerPage().PrinterName).join(u',').toStdString();
    w.printerPage().PrinterName.setText(queue);
    EXPECT_EQ(entries(w.printerPage().PaperSourceCombo), (QStringList{t("Upper"), t("Manual")}));
    w.printerPage().PaperSourceCombo.setText(t("Upper"));
    w.printerPage().PaperSizeCombo.setText(t("Letter, 8 1/2 x 11 in"));
    w.printerPage().PrintQualityButton[1].setValue(true);
    EXPECT_EQ(printerKey("PrinterPaperSource"), t("Upper"));
    EXPECT_EQ(printerKey("PrinterQuality"), t("1"));

    platform::print::PrintJob job(DXQSLModule::QSLCardPrinter(), t("QSL cards"), dir.path());
    job.setOptions(DXQSLModule::PrinterJobOptions(DXQSLModule::PrinterKind::Card));
    QString error;
    ASSERT_TRUE(job.begin(error)) << error.toStdString();
    job.painter().drawText(QPointF(72, 72), t("W1AW"));
    ASSERT_TRUE(job.end(error)) << error.toStdString();
    const auto jobs = cups.completedJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].options.value(t("InputSlot")), t("Upper"));
    EXPECT_EQ(jobs[0].options.value(t("print-quality")), t("draft"));
    int cancel = 0;
    w.Form_Unload(cancel);
    EXPECT_EQ(printerKey("PrinterName"), queue) << "stored as the window unloads";
    platform::forms::destroyDefaultInstances();
    Options::resetNeutralStore();
    QFile::remove(platform::SettingsStore().applicationFile(t("Varnoke")));
}

// With no paper size stored, a queue chosen stands on its own default paper
// (the private queue's is Letter), so the first job has a size and goes out;
// the unload stores it. A size stored is kept over the default.
TEST(QSLSetupPrintersCupsTest, AQueueWithNoSizeStoredStandsOnItsDefaultPaper) {
    testsupport::PrivateCups cups;
    SKIP_WITHOUT_PRIVATE_CUPS(cups);
    QFile::remove(platform::SettingsStore().applicationFile(t("Varnoke")));
    Options::resetNeutralStore();
    testsupport::TempDir dir;
    Common::Initialize(dir.file(t("ErrorLog.txt")));
    const QString queue = testsupport::PrivateCups::kQueue;
    EXPECT_EQ(platform::print::PrinterCatalog::current().capabilities(queue).defaultPaperCode, 1);
    QSLSetup& w = qslSetup();
    w.printerPage().PrinterName.setText(queue);
    w.printerPage().LabelPrinterName.setText(queue);
    EXPECT_EQ(w.printerPage().PaperSizeCombo.text(), t("Letter, 8 1/2 x 11 in"));
    EXPECT_EQ(w.printerPage().LabelSizeCombo.text(), t("Letter, 8 1/2 x 11 in"));
    EXPECT_EQ(Options::PaperSizeCombo(), t("Letter, 8 1/2 x 11 in"));
    // What a card print checks before its job: no "paper size not selected".
    testsupport::DialogScript dialogs;
    DXQSLModule::QslJobSettings settings;
    settings.printer = DXQSLModule::QSLCardPrinter();
    platform::print::JobOptions options;
    EXPECT_TRUE(DXQSLModule::ConfigureCardPrinter(settings, options));
    EXPECT_TRUE(dialogs.calls().empty()) << dialogs.calls().back().text.toStdString();
    EXPECT_EQ(options.paperCode, 1);
    platform::print::PrintJob job(settings.printer, t("QSL cards"), dir.path());
    job.setOptions(options);
    QString error;
    ASSERT_TRUE(job.begin(error)) << error.toStdString();
    job.painter().drawText(QPointF(72, 72), t("W1AW"));
    ASSERT_TRUE(job.end(error)) << error.toStdString();
    EXPECT_EQ(cups.completedJobs(1).size(), 1u);

    w.printerPage().SavePrinterChoices();
    EXPECT_EQ(printerKey("PrinterPaperSize"), t("Letter, 8 1/2 x 11 in"));
    Common::SaveSetting(t("Varnoke"), t("Printer"), t("PrinterPaperSize"), t("A4, 210 x 297 mm"));
    platform::forms::destroyDefaultInstances();
    EXPECT_EQ(qslSetup().printerPage().PaperSizeCombo.text(), t("A4, 210 x 297 mm")) << "the stored size, not the default";
    platform::forms::destroyDefaultInstances();
    Options::resetNeutralStore();
    QFile::remove(platform::SettingsStore().applicationFile(t("Varnoke")));
}

// The unload writes each kind's selected printer and paper size, even when
// the stored ones were changed meanwhile; a kind with no size listed writes none.
TEST_F(QSLSetupPrintersTest, TheUnloadWritesTheSelectedPrintersAndSizes) {
    QSLSetup& w = qslSetup();
    w.printerPage().PrinterName.setText(platform::print::kPdfPrinter);
    w.printerPage().PaperSizeCombo.setText(t("Letter, 8 1/2 x 11 in"));
    w.printerPage().LabelPrinterName.setText(t("Laser A"));
    platform::SettingsStore store;
    for (const char* key : {"PrinterName", "PrinterPaperSize", "PrinterLabelName", "PrinterEnvelopeName",
                            "PrinterEnvelopeSize"})
        store.deleteSetting(t("Varnoke"), t("Printer"), QString::fromLatin1(key));
    w.printerPage().SavePrinterChoices();
    EXPECT_EQ(printerKey("PrinterName"), platform::print::kPdfPrinter);
    EXPECT_EQ(printerKey("PrinterPaperSize"), t("Letter, 8 1/2 x 11 in"));
    EXPECT_EQ(printerKey("PrinterLabelName"), t("Laser A"));
    EXPECT_EQ(printerKey("PrinterEnvelopeName"), QString()) << "the empty entry is selected";
    EXPECT_EQ(printerKey("PrinterEnvelopeSize"), t("absent")) << "no size listed, none selected";
}

// Each kind's bins are its own printer's, and a bin is tried on that printer,
// whichever printer was read last. A printer that refuses the bin is told in
// a box titled with the bin; the bin's number is still shown and its name
// kept. A saved bin the printer lacks selects nothing and stays saved.
TEST_F(QSLSetupPrintersTest, ABinIsTriedOnItsOwnKindsPrinter) {
    Common::SaveSetting(t("Varnoke"), t("Printer"), t("PrinterLabelSource"), t("manual"));
    QSLSetup& w = qslSetup();
    w.printerPage().PrinterName.setText(t("Laser A"));
    w.printerPage().LabelPrinterName.setText(t("Laser A"));
    EXPECT_EQ(w.printerPage().LabelSourceCombo.text(), t("Manual")) << "the saved bin, its case aside";
    EXPECT_EQ(w.printerPage().LabelSourceCode.caption(), t("(2)"));
    w.printerPage().EnvelopePrinterName.setText(t("Label C"));
    EXPECT_EQ(entries(w.printerPage().PaperSourceCombo), (QStringList{t("Tray 1"), t("Manual"), t("Envelope Feeder")}));
    EXPECT_EQ(entries(w.printerPage().EnvelopeSourceCombo), (QStringList{t("Roll")}));
    w.printerPage().PaperSourceCombo.setText(t("Envelope Feeder"));
    w.printerPage().EnvelopeSourceCombo.setText(t("Roll"));
    EXPECT_TRUE(dialogs.calls().empty()) << "each bin is its own printer's";
    EXPECT_EQ(printerKey("PrinterPaperSource"), t("Envelope Feeder"));
    EXPECT_EQ(printerKey("PrinterEnvelopeSource"), t("Roll"));

    // The card printer is gone since its bins were listed.
    catalog.names[0] = t("Laser D");
    catalog.forget();
    dialogs.answerMsgBox(platform::vbOK);
    w.printerPage().PaperSourceCombo.setText(t("Manual"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls().back().text, t("The printer Laser A is not installed"));
    EXPECT_EQ(dialogs.calls().back().title, t("unable to set printer paper source to Manual"));
    EXPECT_EQ(w.printerPage().SourceCode.caption(), t("(2)"));
    EXPECT_EQ(printerKey("PrinterPaperSource"), t("Manual"));
    // The label kind's box names its bin as "Label source".
    dialogs.answerMsgBox(platform::vbOK);
    w.printerPage().LabelSourceCombo.setText(t("Tray 1"));
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls().back().title, t("unable to set printer label source to Tray 1"));

    // At the next start the envelope printer lacks the saved bin.
    Common::SaveSetting(t("Varnoke"), t("Printer"), t("PrinterEnvelopeSource"), t("Tray 1"));
    QSLSetup& again = restartAfterUnload();
    EXPECT_EQ(entries(again.printerPage().EnvelopeSourceCombo), (QStringList{t("Roll")}));
    EXPECT_EQ(again.printerPage().EnvelopeSourceCombo.listIndex(), -1);
    EXPECT_EQ(again.printerPage().EnvelopeSourceCode.caption(), QString());
    EXPECT_EQ(printerKey("PrinterEnvelopeSource"), t("Tray 1"));
    EXPECT_EQ(dialogs.calls().size(), 2u) << "the load shows nothing";
}
