/*
 * Finds out which quality levels a printer takes, applies the operator's choice, measures printer
 * margins and builds the options of a print job, for three kinds of printer. A probe writes each
 * level through PrinterModule, reads it back and sets the registered controls accordingly. It
 * leaves its findings in the kind's KindState, which a later selection needs: without registered
 * controls and a connected probe, selecting does nothing. Margins and job options do not use that
 * state; they come from Options and the printer catalog.
 */
#include "qsl/print/PrinterQuality.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/ui/Dialogs.h"
#include "logdb/qso/QSOEditState.h"
#include "qsl/print/PrinterModule.h"
#include "qsl/queue/DXQSLModule.h"

#include <array>
#include <stdexcept>

namespace DXQSLModule {

namespace {

struct KindTexts {
    const char* probe;
    const char* select;
    const char* noPrinter;
    const char* qualityKey;
};

// Rows are picked by the integer value of PrinterKind, so their order must follow the enum;
// states() is indexed in the same way.
constexpr std::array<KindTexts, 3> kKinds{{
    {"DXQSLModule.UpdatePrinterQuality", "DXQSLModule.SelectPrinterQuality", "   no printer selected or selectable A",
     "PrinterQuality"},
    {"DXQSLModule.UpdateLabelPrinterQuality", "DXQSLModule.SelectLabelPrinterQuality", "   no label printer selected",
     "PrinterLabelQuality"},
    {"DXQSLModule.UpdateEnvelopePrinterQuality", "DXQSLModule.SelectEnvelopePrinterQuality",
     "   no Envelope printer selected", "PrinterPrinterEnvelopeQuality"},
}};

// Button numbers 1 to 4 index this table, and a level's quality code is its button number negated:
// button 3 is Medium, code -3. Entry 0 only keeps the numbers aligned.
const char* const kLevelNames[] = {"", "Draft", "Low", "Medium", "High"};

// One per kind. controls is null while none are registered and is not deleted here. best is the
// lowest code the probe enabled, so -4 wins over -2, and 0 means none.
struct KindState {
    PrinterQualityControls* controls = nullptr;
    bool connected = false;
    qint16 best = 0;
};

std::array<KindState, 3>& states() {
    static std::array<KindState, 3> s;
    return s;
}

KindState& state(PrinterKind kind) { return states()[int(kind)]; }
const KindTexts& texts(PrinterKind kind) { return kKinds[int(kind)]; }
QString latin(const char* text) { return QString::fromLatin1(text); }

void printerError(PrinterKind kind, PrinterQualityControls& c, const QString& description) {
    Common::DebugLog(latin(texts(kind).probe) + QStringLiteral(": printer error: ") + description);
    c.setQualityFrameCaption(QStringLiteral("Print Quality: unknown"));
    for (int index = 1; index <= 4; ++index)
        c.setQualityButton(index, latin(kLevelNames[index]), false);
    platform::Dialogs::current().msgBox(QStringLiteral("Unable to select specified printer [") + description +
                                            QStringLiteral("]"),
                                        platform::vbOKOnly, CorvelModule::GetProgramName());
}

// Finds the usable levels by writing each and reading back what the printer then holds. For a
// queue that takes Low and High, with nothing held at first: Draft reads 0 and is disabled, Low
// reads -2 and is enabled, Medium still reads -2 and is disabled, High reads -4 and is enabled, so
// best ends at -4. The held quality is left at the last level accepted, not at the selected one.
void probe(PrinterKind kind) {
    KindState& st = state(kind);
    const QString trace = latin(texts(kind).probe);
    // The step a failure reports: the card probe numbers its steps 0-19, the
    // label and envelope probes 0-13.
    const bool card = kind == PrinterKind::Card;
    // Declared outside the try block so that the handler can log how far the probe came and with
    // which level.
    int step = 0, level = 0;
    qint16 actual = 0;
    QString device;
    try {
        Common::DebugLog(trace + QStringLiteral(": start"));
        // Cleared before the early returns below, so a probe that finds no printer leaves select()
        // without effect.
        st.connected = false;
        if (!st.controls)
            return;
        PrinterQualityControls& c = *st.controls;
        if (c.printerIndex() < 1) {
            Common::DebugLog(latin(texts(kind).noPrinter));
            return;
        }
        if (card)
            step = 1;
        const QString name = c.printerText();
        // An entry without a device name is a printer error; one that is not
        // installed cannot be made the current printer.
        if (name.isEmpty()) {
            if (card)
                step = 2;
            printerError(kind, c, QString());
            return;
        }
        // A card printer that is not installed changes just the caption and the log; the other
        // kinds also get their four buttons disabled and a message box.
        if (!platform::print::PrinterCatalog::current().capabilities(name).found) {
            if (card) {
                c.setQualityFrameCaption(QStringLiteral("Print Quality: unknown"));
                Common::DebugLog(QStringLiteral("   no printer selected or selectable B"));
            } else {
                printerError(kind, c, QStringLiteral("the printer ") + name + QStringLiteral(" is not installed"));
            }
            return;
        }
        if (card)
            step = 2;
        device = name;
        Common::DebugLog(QStringLiteral("   printer selected"));
        if (card) {
            step = 3;
            Common::DebugLog(QStringLiteral("   printer connected"));
        }
        st.connected = true;
        st.best = 0;
        step = card ? 5 : 1;
        qint16 selected = 0;
        for (int index = 1; index <= 4; ++index) {
            level = -index;
            step = card ? 7 : 2;
            if (c.qualitySelected(index))
                selected = qint16(level);
            // Each probe starts from the plain level names.
            QString caption = latin(kLevelNames[index]);
            c.setQualityButton(index, caption, c.qualityEnabled(index));
            Common::DebugLog(QStringLiteral("   testing ") + caption + QStringLiteral(" printer quality"));
            step = card ? 7 : 3;
            bool enabled = false;
            if (!PrinterModule::SetPrinterQuality(device, qint16(level))) {
                step = card ? 16 : 10;
            } else {
                step = card ? 8 : 4;
                Common::DebugLog(QStringLiteral("   setting quality to ") + caption + QStringLiteral(" succeeded"));
                actual = PrinterModule::GetPrinterQuality(device);
                Common::DebugLog(QStringLiteral("   ActualQuality = ") + QString::number(actual));
                if (actual == 0) {
                    step = card ? 9 : 5;
                } else if (actual > 0) {
                    step = card ? 10 : 6;
                    step = 7;
                    caption += QStringLiteral(" (") + QString::number(actual) + QStringLiteral(" dpi)");
                    enabled = true;
                    if (selected == level)
                        c.setQualityFrameCaption(QStringLiteral("Print Quality: ") + QString::number(actual));
                } else {
                    step = card ? 15 : 9;
                    // A level the queue refused leaves the earlier code in place, so a negative
                    // answer counts only when it equals the level just written.
                    enabled = actual == level;
                    if (selected == level)
                        c.setQualityFrameCaption(QStringLiteral("Print Quality: ") + caption);
                }
            }
            c.setQualityButton(index, caption, enabled);
            if (enabled && level < st.best)
                st.best = qint16(level);
        }
        step = card ? 17 : 11;
        // If the probe disabled the selected level, the best enabled one is selected: with Medium
        // chosen but refused and best at -4, button 4. With no level enabled best is 0 and the
        // selection stays.
        if (selected < 0 && !c.qualityEnabled(-selected) && st.best < 0)
            c.selectQuality(-st.best);
        // The bin goes with each job; the printer's own setting stays.
        if (!c.binText().isEmpty()) {
            step = card ? 18 : 12;
            Common::DebugLog(trace + QStringLiteral(": selecting paper bin"));
            Common::DebugLog(QStringLiteral("   selecting paper bin succeeded"));
        }
        step = card ? 19 : 13;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace + QStringLiteral(", State = ") + QString::number(step));
        Common::WriteErrorLog(QStringLiteral("   Printer = ") + device);
        Common::WriteErrorLog(QStringLiteral("   I = ") + QString::number(level));
        Common::WriteErrorLog(QStringLiteral("   Actual Quality = ") + QString::number(actual));
    }
}

// The frame's caption for a quality the printer reports after a selection.
QString selectedQualityText(qint16 quality) {
    switch (quality) {
    case 0: return QStringLiteral("unknown");
    case -1: return QStringLiteral("draft");
    case -2: return QStringLiteral("low");
    case -3: return QStringLiteral("medium");
    case -4: return QStringLiteral("high");
    default: return QString::number(quality) + QStringLiteral(" dpi");
    }
}

// Does nothing until a probe has connected this kind's printer. The level is saved as a positive
// number (-3 as 3) before the printer is asked, whether or not it takes it. The caption shows what
// the printer holds afterwards, so a refused level shows the earlier one.
void select(PrinterKind kind, qint16 quality) {
    KindState& st = state(kind);
    const QString trace = latin(texts(kind).select);
    try {
        Common::DebugLog(trace + QStringLiteral(": ") + QString::number(quality));
        if (!st.connected || !st.controls)
            return;
        PrinterQualityControls& c = *st.controls;
        const int level = -quality;
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Printer"), latin(texts(kind).qualityKey),
                            QString::number(level));
        if (PrinterModule::SetPrinterQuality(c.printerText(), quality))
            c.setQualityFrameCaption(QStringLiteral("Print Quality: ") +
                                     selectedQualityText(PrinterModule::GetPrinterQuality(c.printerText())));
        // A disabled level is exchanged for the best one the probe found; the last test keeps this
        // from selecting again the level it was called with.
        if (level >= 1 && level <= 4 && !c.qualityEnabled(level) && st.best < 0 && st.best != quality)
            c.selectQuality(-st.best);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

} // namespace

void SetPrinterQualityControls(PrinterKind kind, PrinterQualityControls* controls) { state(kind).controls = controls; }

void UpdatePrinterQuality() { probe(PrinterKind::Card); }
void UpdateLabelPrinterQuality() { probe(PrinterKind::Label); }
void UpdateEnvelopePrinterQuality() { probe(PrinterKind::Envelope); }
void SelectPrinterQuality(qint16 quality) { select(PrinterKind::Card, quality); }
void SelectLabelPrinterQuality(qint16 quality) { select(PrinterKind::Label, quality); }
void SelectEnvelopePrinterQuality(qint16 quality) { select(PrinterKind::Envelope, quality); }

bool PrinterQualityConnected(PrinterKind kind) { return state(kind).connected; }
qint16 BestPrintQuality(PrinterKind kind) { return state(kind).best; }

// The registered controls stay, so the next probe can run at once; until then select() returns
// early.
void ResetPrinterQualityState() {
    PrinterModule::ResetPrinterQualities();
    for (KindState& st : states()) {
        st.connected = false;
        st.best = 0;
    }
}

QString QSLEnvelopePrinter() { return Options::EnvelopePrinterName(); }

namespace {

// One set of values serves all three kinds, so each measurement overwrites the last; measure the
// kind you need just before reading.
PrinterCapabilityValues& capabilityValues() {
    static PrinterCapabilityValues values;
    return values;
}

QString kindPrinter(PrinterKind kind) {
    switch (kind) {
    case PrinterKind::Card: return Options::PrinterName();
    case PrinterKind::Label: return Options::LabelPrinterName();
    case PrinterKind::Envelope: return Options::EnvelopePrinterName();
    }
    return {};
}

} // namespace

const PrinterCapabilityValues& MeasuredPrinterCapabilities() { return capabilityValues(); }

// A failure is reported here and does not reach the caller. The check comes before the first
// write, so after it fails the values of the previous measurement remain, possibly those of
// another kind.
void GetPrinterCapabilities(PrinterKind kind, qint16 scaleMode) {
    PrinterCapabilityValues& v = capabilityValues();
    try {
        const platform::print::PrinterCapabilities& caps =
            platform::print::PrinterCatalog::current().capabilities(kindPrinter(kind));
        if (!caps.found || caps.dotsPerInch <= 0)
            throw std::runtime_error("no usable printer");
        v.PrinterPixelsPerInchX = caps.dotsPerInch;
        v.PrinterPixelsPerInchY = caps.dotsPerInch;
        if (Options::OverridePrinterMarginsCheck()) {
            v.PrinterLeftMargin = 0;
            v.PrinterTopMargin = 0;
        } else {
            // The catalog's margins are in points.
            const double perInch = scaleMode == 5 ? 1.0 : 25.4;
            // Points are 72 to the inch: 18 points give .25 in scale mode 5 and 6.35, in
            // millimetres, in the other modes.
            v.PrinterLeftMargin = float(caps.minimumMargins.left() / 72.0 * perInch);
            v.PrinterTopMargin = float(caps.minimumMargins.top() / 72.0 * perInch);
        }
        v.PrintOffsetX = v.PrinterLeftMargin;
        v.PrintOffsetY = v.PrinterTopMargin;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.GetPrinterCapabilities"));
    }
}

// Turns the settings for one kind into job options; a size, bin or quality that finds no match
// leaves its option at the default of JobOptions.
platform::print::JobOptions PrinterJobOptions(PrinterKind kind, bool singleLabel) {
    QString printer, size, bin;
    int quality = -1;
    switch (kind) {
    case PrinterKind::Card:
        printer = Options::PrinterName();
        size = Options::PaperSizeCombo();
        bin = Options::PaperSourceCombo();
        quality = Options::PrintQualityButton();
        break;
    case PrinterKind::Label:
        printer = Options::LabelPrinterName();
        size = Options::LabelSizeCombo();
        bin = Options::LabelSourceCombo();
        quality = Options::LabelPrintQualityButton();
        break;
    case PrinterKind::Envelope:
        printer = Options::EnvelopePrinterName();
        size = Options::EnvelopeSizeCombo();
        bin = Options::EnvelopeSourceCombo();
        quality = Options::EnvelopePrintQualityButton();
        break;
    }
    platform::print::JobOptions options;
    const platform::print::PrinterCapabilities& caps = platform::print::PrinterCatalog::current().capabilities(printer);
    // The size by its name: a standard one, else the one the driver named so.
    for (const platform::print::StandardPaperSize& standard : platform::print::standardPaperSizes())
        if (size.compare(QLatin1String(standard.name), Qt::CaseInsensitive) == 0)
            options.paperCode = standard.code;
    // Code 0 means no standard size matched, so the names the driver reported are searched, again
    // without regard to case. An empty name is not compared, as it would match a paper without a
    // name.
    if (options.paperCode == 0)
        for (const platform::print::ReportedPaper& paper : caps.papers)
            if (!size.isEmpty() && size.compare(paper.name, Qt::CaseInsensitive) == 0)
                options.paperCode = paper.code;
    if (caps.bin(bin))
        options.bin = caps.bin(bin)->name;
    // A queue that lists no such quality is left at its own: a CUPS queue is
    // not set up ahead of the job, so there is no refusal to tell at set-up.
    if (caps.acceptsQuality(quality))
        options.quality = quality;
    // Only a single label can be turned; other jobs keep landscape off whatever the orientation
    // button says.
    options.landscape = singleLabel && Options::SingleLabelPrinterOrientationButton() != 1;
    return options;
}

} // namespace DXQSLModule
