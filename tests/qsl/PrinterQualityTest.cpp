// The print quality probe and selection over the printer catalog, and what a
// kind's job asks of its printer.
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "platform/settings/SettingsStore.h"
#include "qsl/print/PrinterModule.h"
#include "qsl/print/PrinterQuality.h"
#include "qsl/print/QSLPrintJob.h"
#include "support/DialogScript.h"
#include "support/FakePrinterCatalog.h"
#include "support/TempDir.h"
#include "QueueFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using DXQSLModule::PrinterKind;

using qsltest::s;

namespace {

// A kind's controls as the window has them: a selected button's click runs
// the kind's selection.
class FakeControls : public DXQSLModule::PrinterQualityControls {
public:
    explicit FakeControls(PrinterKind kind) : kind_(kind) { DXQSLModule::SetPrinterQualityControls(kind, this); }
    ~FakeControls() override { DXQSLModule::SetPrinterQualityControls(kind_, nullptr); }
    int index = 0;
    QString printer, bin, frame = s("Print Quality");
    int selected = 0;
    bool enabled[5] = {false, true, true, true, true};
    QString captions[5];
    int printerIndex() const override { return index; }
    QString printerText() const override { return printer; }
    QString binText() const override { return bin; }
    bool qualitySelected(int i) const override { return selected == i; }
    bool qualityEnabled(int i) const override { return enabled[i]; }
    void setQualityButton(int i, const QString& caption, bool on) override {
        captions[i] = caption;
        enabled[i] = on;
    }
    void selectQuality(int i) override {
        if (selected == i)
            return;
        selected = i;
        if (kind_ == PrinterKind::Card)
            DXQSLModule::SelectPrinterQuality(qint16(-i));
        else if (kind_ == PrinterKind::Label)
            DXQSLModule::SelectLabelPrinterQuality(qint16(-i));
        else
            DXQSLModule::SelectEnvelopePrinterQuality(qint16(-i));
    }
    void setQualityFrameCaption(const QString& caption) override { frame = caption; }
    QString enabledButtons() const {
        QString out;
        for (int i = 1; i <= 4; ++i)
            out += enabled[i] ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    }

private:
    PrinterKind kind_;
};

QString printerKey(const char* key) {
    return Common::GetStringSetting(s("Varnoke"), s("Printer"), QString::fromLatin1(key), s("absent"));
}

class PrinterQualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(platform::SettingsStore().applicationFile(s("Varnoke")));
        DXQSLModule::ResetPrinterQualityState();
        Options::resetNeutralStore();
    }
    void TearDown() override {
        Options::resetNeutralStore();
        QFile::remove(platform::SettingsStore().applicationFile(s("Varnoke")));
    }
    testsupport::FakePrinterCatalog catalog;
    testsupport::DialogScript dialogs;
};

} // namespace

TEST_F(PrinterQualityTest, WithoutAPrinterNothingIsProbedOrStored) {
    FakeControls card(PrinterKind::Card);
    DXQSLModule::UpdatePrinterQuality();
    EXPECT_FALSE(DXQSLModule::PrinterQualityConnected(PrinterKind::Card));
    EXPECT_EQ(card.frame, s("Print Quality"));
    DXQSLModule::SelectPrinterQuality(-2);
    EXPECT_EQ(printerKey("PrinterQuality"), s("absent"));
    EXPECT_EQ(catalog.probes, 0);
}

TEST_F(PrinterQualityTest, TheProbeEnablesTheAcceptedLevelsAndFallsBackToTheBest) {
    FakeControls card(PrinterKind::Card);
    card.index = 1;
    card.printer = s("Laser A");
    card.selected = 1;
    card.captions[1] = s("Draft (600 dpi)");
    DXQSLModule::UpdatePrinterQuality();
    EXPECT_TRUE(DXQSLModule::PrinterQualityConnected(PrinterKind::Card));
    EXPECT_EQ(card.enabledButtons(), s("1111"));
    EXPECT_EQ(card.captions[1], s("Draft"));
    EXPECT_EQ(card.frame, s("Print Quality: Draft"));
    EXPECT_EQ(DXQSLModule::BestPrintQuality(PrinterKind::Card), -4);
    EXPECT_EQ(printerKey("PrinterQuality"), s("absent")) << "the probe stores nothing";

    // A printer that takes the high level only: High is selected and stored.
    FakeControls label(PrinterKind::Label);
    label.index = 2;
    label.printer = s("Inkjet B");
    label.selected = 1;
    DXQSLModule::UpdateLabelPrinterQuality();
    EXPECT_EQ(label.enabledButtons(), s("0001"));
    EXPECT_EQ(label.selected, 4);
    EXPECT_EQ(printerKey("PrinterLabelQuality"), s("4"));
    EXPECT_EQ(label.frame, s("Print Quality: high"));

    // One that takes none: all disabled, the selection stays, nothing stored.
    FakeControls envelope(PrinterKind::Envelope);
    envelope.index = 3;
    envelope.printer = s("Label C");
    envelope.selected = 2;
    DXQSLModule::UpdateEnvelopePrinterQuality();
    EXPECT_EQ(envelope.enabledButtons(), s("0000"));
    EXPECT_EQ(envelope.selected, 2);
    EXPECT_EQ(DXQSLModule::BestPrintQuality(PrinterKind::Envelope), 0);
    EXPECT_EQ(printerKey("PrinterPrinterEnvelopeQuality"), s("absent"));
    // Each kind keeps its own.
    EXPECT_EQ(DXQSLModule::BestPrintQuality(PrinterKind::Card), -4);
    // Each printer was read once, however often it is probed.
    DXQSLModule::UpdatePrinterQuality();
    EXPECT_EQ(catalog.probes, 3);
}

TEST_F(PrinterQualityTest, ASelectionIsStoredPerKindAndAGonePrinterIsSaid) {
    FakeControls card(PrinterKind::Card);
    card.index = 1;
    card.printer = s("Laser A");
    DXQSLModule::UpdatePrinterQuality();
    card.selectQuality(3);
    EXPECT_EQ(printerKey("PrinterQuality"), s("3"));
    EXPECT_EQ(card.frame, s("Print Quality: medium"));

    // A card printer that is not installed cannot be made current: the
    // quality is unknown and the buttons stay; a label printer's is a
    // printer error, told.
    card.printer = s("Gone Printer");
    DXQSLModule::UpdatePrinterQuality();
    EXPECT_EQ(dialogs.calls().size(), 0u);
    EXPECT_EQ(card.enabledButtons(), s("1111"));
    EXPECT_EQ(card.frame, s("Print Quality: unknown"));
    EXPECT_FALSE(DXQSLModule::PrinterQualityConnected(PrinterKind::Card));
    FakeControls label(PrinterKind::Label);
    label.index = 1;
    label.printer = s("Gone Printer");
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::UpdateLabelPrinterQuality();
    EXPECT_EQ(dialogs.calls().back().text, s("Unable to select specified printer [the printer Gone Printer is not installed]"));
    EXPECT_EQ(label.enabledButtons(), s("0000"));
    EXPECT_EQ(label.frame, s("Print Quality: unknown"));
    card.printer.clear();
    dialogs.answerMsgBox(platform::vbOK);
    DXQSLModule::UpdatePrinterQuality();
    EXPECT_EQ(dialogs.calls().back().text, s("Unable to select specified printer []"));
}

// The probe writes each level to the printer and reads back what it then
// holds, in the debug log; the printer keeps the last level it took, and a
// selection's caption is what the printer then reports.
TEST_F(PrinterQualityTest, TheProbeWritesEachLevelAndReadsItBack) {
    testsupport::TempDir logs;
    Common::Initialize(logs.file(s("ErrorLog.txt")));
    Common::SetDebug(true);
    FakeControls label(PrinterKind::Label);
    label.index = 2;
    label.printer = s("Inkjet B");
    DXQSLModule::UpdateLabelPrinterQuality();
    const QString log = QString::fromUtf8(testsupport::readFile(logs.file(s("ErrorLog.txt"))));
    for (const char* line : {"DXQSLModule.UpdateLabelPrinterQuality: start", "   printer selected",
                             "   testing Draft printer quality", "   setting quality to Draft succeeded",
                             "   ActualQuality = 0", "   setting quality to High succeeded", "   ActualQuality = -4"})
        EXPECT_TRUE(log.contains(s(line))) << line;
    EXPECT_FALSE(log.contains(s("   printer connected"))) << "the card probe's line only";
    EXPECT_EQ(PrinterModule::GetPrinterQuality(s("Inkjet B")), -4);
    EXPECT_EQ(PrinterModule::GetPrinterQuality(s("Gone Printer")), 0);
    EXPECT_FALSE(PrinterModule::SetPrinterQuality(s("Gone Printer"), -1));
    // A second probe starts again from the plain names, and finds the same.
    label.captions[4] = s("High (300 dpi)");
    DXQSLModule::UpdateLabelPrinterQuality();
    EXPECT_EQ(label.captions[4], s("High"));
    EXPECT_EQ(label.enabledButtons(), s("0001"));
    Common::SetDebug(false);
}

TEST_F(PrinterQualityTest, AJobCarriesTheKindsSizeBinAndAcceptedQuality) {
    Options::SetPrinterName(s("Laser A"));
    Options::SetPaperSizeCombo(s("letter, 8 1/2 x 11 in"));
    Options::SetPaperSourceCombo(s("manual"));
    Options::SetPrintQualityButton(3);
    platform::print::JobOptions card = DXQSLModule::PrinterJobOptions(PrinterKind::Card);
    EXPECT_EQ(card.paperCode, 1);
    EXPECT_EQ(card.bin, s("Manual"));
    EXPECT_EQ(card.quality, 3);
    EXPECT_FALSE(card.landscape);
    // The driver's own size by its name; a quality the printer refuses is left to it.
    Options::SetLabelPrinterName(s("Inkjet B"));
    Options::SetLabelSizeCombo(s("User-defined"));
    Options::SetLabelSourceCombo(s("Manual"));
    Options::SetLabelPrintQualityButton(3);
    Options::SetSingleLabelPrinterOrientationButton(0);
    platform::print::JobOptions label = DXQSLModule::PrinterJobOptions(PrinterKind::Label, true);
    EXPECT_EQ(label.paperCode, 256);
    EXPECT_EQ(label.bin, QString());
    EXPECT_EQ(label.quality, 0);
    EXPECT_TRUE(label.landscape);
    Options::SetSingleLabelPrinterOrientationButton(1);
    EXPECT_FALSE(DXQSLModule::PrinterJobOptions(PrinterKind::Label, true).landscape);
    EXPECT_FALSE(DXQSLModule::PrinterJobOptions(PrinterKind::Label, false).landscape);
}

TEST_F(PrinterQualityTest, ThePrintersMarginsAreMeasuredInTheCallersUnit) {
    Options::SetPrinterName(s("Laser A"));
    DXQSLModule::GetPrinterCapabilities(PrinterKind::Card, 5);
    const DXQSLModule::PrinterCapabilityValues& v = DXQSLModule::MeasuredPrinterCapabilities();
    EXPECT_EQ(v.PrinterPixelsPerInchX, 600);
    EXPECT_FLOAT_EQ(v.PrinterLeftMargin, 0.25f);
    EXPECT_FLOAT_EQ(v.PrintOffsetY, 0.25f);
    for (qint16 millimetres : {6, 7}) {
        DXQSLModule::GetPrinterCapabilities(PrinterKind::Card, millimetres);
        EXPECT_FLOAT_EQ(v.PrinterTopMargin, 6.35f) << millimetres;
    }
    Options::SetOverridePrinterMarginsCheck(true);
    DXQSLModule::GetPrinterCapabilities(PrinterKind::Card, 5);
    EXPECT_EQ(v.PrinterLeftMargin, 0);
    EXPECT_EQ(v.PrintOffsetX, 0);
    EXPECT_EQ(v.PrinterPixelsPerInchY, 600);
    // A printer that is gone keeps the last values.
    Options::SetOverridePrinterMarginsCheck(false);
    Options::SetPrinterName(s("Gone Printer"));
    DXQSLModule::GetPrinterCapabilities(PrinterKind::Card, 5);
    EXPECT_EQ(v.PrinterPixelsPerInchX, 600);
    EXPECT_EQ(v.PrinterLeftMargin, 0);
}

// Setting up the card and label printers before a job: each refused setting
// named in the message (its stage, the reason in brackets), or the options
// the job goes out with.
TEST_F(PrinterQualityTest, TheCardAndLabelPrintersAreSetUpOrTheRefusedSettingIsNamed) {
    const QString onPrinter = s("; see the \"Printer\" tab of the QSL Configuration window");
    const struct {
        const char* what;
        const char* printer;
        const char* bin;
        const char* size;
        const char* message; // "" when the set-up succeeds
    } refusals[] = {
        {"no printer", "", "", "letter, 8 1/2 x 11 in", "Unable to configure printer: no printer selected []"},
        {"a printer not installed", "No Such Printer 9", "", "letter, 8 1/2 x 11 in",
         "Unable to configure printer: unable to select specified printer [the printer is not installed]"},
        {"a bin the printer lacks", "Laser A", "Cassette 9", "letter, 8 1/2 x 11 in",
         "Unable to configure printer: unable to select paper bin: Cassette 9 [the printer has no such bin]"},
        {"no paper size", "Laser A", "", "", "Unable to configure printer: paper size not selected"},
        {"a paper size of nobody's", "Laser A", "Manual", "Postcard 9 x 12",
         "Unable to configure printer: unable to set specified paper size [unknown paper size Postcard 9 x 12]"},
        {"everything set", "Laser A", "manual", "letter, 8 1/2 x 11 in", ""},
    };
    for (const bool cards : {true, false}) {
        for (const auto& r : refusals) {
            SCOPED_TRACE(std::string(r.what) + (cards ? " (cards)" : " (labels)"));
            if (cards) {
                Options::SetPrinterName(s(r.printer));
                Options::SetPaperSourceCombo(s(r.bin));
                Options::SetPaperSizeCombo(s(r.size));
            } else {
                Options::SetLabelPrinterName(s(r.printer));
                Options::SetLabelSourceCombo(s(r.bin));
                Options::SetLabelSizeCombo(s(r.size));
            }
            DXQSLModule::QslJobSettings job;
            job.printer = s(r.printer);
            job.mode = cards ? 0 : 1;
            platform::print::JobOptions options;
            const size_t told = dialogs.calls().size();
            const bool message = *r.message != '\0';
            if (message)
                dialogs.answerMsgBox(platform::vbOK);
            const bool ok =
                cards ? DXQSLModule::ConfigureCardPrinter(job, options) : DXQSLModule::ConfigureLabelPrinter(job, options);
            EXPECT_EQ(ok, !message);
            ASSERT_EQ(dialogs.calls().size(), told + (message ? 1 : 0));
            if (!message)
                continue;
            EXPECT_EQ(dialogs.calls().back().text, s(r.message) + onPrinter);
            EXPECT_EQ(dialogs.calls().back().title, s("Varnoke"));
        }
    }

    // What the jobs go out with: the bin by the printer's name of it, colour,
    // the paper's code and the quality level of the selected button.
    Options::SetPrintQualityButton(3);
    Options::SetLabelPrintQualityButton(1);
    DXQSLModule::QslJobSettings job;
    job.printer = s("Laser A");
    platform::print::JobOptions card;
    ASSERT_TRUE(DXQSLModule::ConfigureCardPrinter(job, card));
    EXPECT_EQ(card.bin, s("Manual"));
    EXPECT_EQ(card.paperCode, 1);
    EXPECT_EQ(card.quality, 3);
    EXPECT_TRUE(card.color);
    EXPECT_TRUE(card.landscape) << "cards lie across the page";

    // The label's orientation by the destination: single labels as chosen,
    // sheets of labels upright whatever the single-label choice, a card
    // destination as the queue has it (upright).
    const struct {
        int mode;
        int singleOrientation; // 0 Landscape, 1 Portrait
        bool landscape;
    } orientations[] = {{7, 0, true}, {7, 1, false}, {1, 0, false}, {2, 0, false}, {0, 0, false}, {8, 0, false}};
    for (const auto& o : orientations) {
        Options::SetSingleLabelPrinterOrientationButton(o.singleOrientation);
        job.mode = static_cast<qint16>(o.mode);
        platform::print::JobOptions label;
        ASSERT_TRUE(DXQSLModule::ConfigureLabelPrinter(job, label)) << o.mode;
        EXPECT_EQ(label.landscape, o.landscape) << "destination " << o.mode << ", option " << o.singleOrientation;
        EXPECT_EQ(label.quality, 1);
        EXPECT_TRUE(label.color);
    }
    // No quality button: the printer's own.
    Options::SetPrintQualityButton(0);
    platform::print::JobOptions own;
    ASSERT_TRUE(DXQSLModule::ConfigureCardPrinter(job, own));
    EXPECT_EQ(own.quality, 0);
}
