// The QSL configuration window's page "Printer": the printers of QSL cards,
// of QSL and address labels, and of envelopes, with each one's paper sizes,
// bins and print quality from the printer catalog. Every choice is kept in
// section "Printer" as it is made; the system's printer settings are never
// changed (the choices go with each job).
#include "config/qslsetup/printer/QSLPrinterPage.h"

#include "config/qslsetup/QSLSetup.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "common/ProcedureScope.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Layouts.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterCatalog.h"
#include "platform/ui/Dialogs.h"
#include "qsl/print/PrinterQuality.h"

#include <array>

namespace {

using platform::forms::ComboBox;
using platform::forms::ControlArray;
using platform::forms::Frame;
using platform::forms::Label;
using platform::forms::OptionButton;
using DXQSLModule::PrinterKind;

// These numbers index kKinds, the page's per-kind arrays and the frames, and they are cast to
// PrinterKind, so all of them must keep the same order.
constexpr int kCards = 0, kLabels = 1, kEnvelopes = 2;

// What differs between the three kinds.
struct KindTexts {
    // The first four fields are keys in section "Printer". The name and size are written by
    // SavePrinterChoices and the bin by paperSourceClick, while the quality key is read in
    // initializePrinterKind.
    const char* nameKey;
    const char* qualityKey;
    const char* sizeKey;
    const char* sourceKey;
    // The keys of section "QSL" an earlier version kept the printer under.
    const char* oldNameKeys[2];
    // From here to sizeSelector, and again for the three click fields, the texts are procedure
    // names that go into the log and into error reports. They have no effect on the controls.
    const char* fill;
    const char* paper;
    const char* bins;
    const char* sizeTable;
    const char* sizeSelector;
    const char* printerClick;
    const char* sourceClick;
    const char* qualityClick;
    const char* binsNoPrinter;
    // Used as a prefix: the log line is this text followed by the saved bin name in lower case.
    const char* savedBin;
    const char* binApplied;
    // Title of the refusal message box; the name of the chosen bin is appended to it.
    const char* binRefused;
    const char* sizeNoPrinter;
    const char* sizeSelecting;
    const char* noPrinter;
    const char* noPrinterTitle;
    const char* printerTip;
    const char* sizeTip;
    const char* sourceTip;
};

// The rows stand in the order of kCards, kLabels and kEnvelopes, and the fields are filled by
// position, so a field added to KindTexts needs its text at the same place in all three rows. The
// key texts must stay exactly as they are spelled, since a changed key would no longer find the
// choices users have already stored.
constexpr std::array<KindTexts, 3> kKinds{{
    {"PrinterName", "PrinterQuality", "PrinterPaperSize", "PrinterPaperSource", {"QSLCardPrinter", nullptr},
     "QSLSetup.InitializePrinter", "QSLSetup.InitializePrinterPaper", "QSLSetup.UpdatePaperSources",
     "QSLSetup.InitializePaperSizeArray", "QSLSetup.InitializeSizeSelector", "QSLSetup.PrinterName_Click",
     "QSLSetup.PaperSourceCombo_Click", "QSLSetup.PrintQualityButton_Click", "   printer not selected",
     "   paper source selection from registry = ", "   paper bin selection succeeded",
     "unable to set printer paper source to ", "   printer not selected",
     "   selecting printer", "No printer selected", "Varnoke Printer Quality Selection",
     "Select printer on which QSL cards are to be printed", "select the paper size on which QSL cards will be printed",
     "select the media bin from which QSL cards will be printed"},
    {"PrinterLabelName", "PrinterLabelQuality", "PrinterLabelSize", "PrinterLabelSource",
     {"QSLLabelPrinter", "LabelPrinter"}, "QSLSetup.InitializeLabelPrinter", "QSLSetup.InitializeLabelPrinterPaper",
     "QSLSetup.UpdateLabelPaperSources", "QSLSetup.InitializeLabelPaperSizeArray", "QSLSetup.InitializeLabelSizeSelector",
     "QSLSetup.LabelPrinterName_Click", "QSLSetup.LabelSourceCombo_Click", "QSLSetup.LabelPrintQualityButton_Click",
     "   label printer not selected", "   Label source selection from registry = ", "   Label bin selection succeeded",
     "unable to set printer label source to ", "   label printer not selected", "   selecting label printer",
     "No label printer selected",
     "Varnoke Label Printer Quality Selection", "Select printer on which QSL labels and address labels are to be printed",
     "select the paper size on which QSL labels and address labelswill be printed",
     "select the media bin from which QSL labels and address labels will be printed"},
    {"PrinterEnvelopeName", "PrinterPrinterEnvelopeQuality", "PrinterEnvelopeSize", "PrinterEnvelopeSource",
     {"EnvelopePrinter", nullptr}, "QSLSetup.InitializeEnvelopePrinter", "QSLSetup.InitializeEnvelopePrinterPaper",
     "QSLSetup.UpdateEnvelopePaperSources", "QSLSetup.InitializeEnvelopePaperSizeArray",
     "QSLSetup.InitializeEnvelopeSizeSelector", "QSLSetup.EnvelopePrinterName_Click", "QSLSetup.EnvelopeSourceCombo_Click",
     "QSLSetup.EnvelopePrintQualityButton_Click", "   enveoope printer not selected",
     "   envelope source selection from registry = ", "   envelope bin selection succeeded",
     "unable to set printer envelope source to ",
     "   Envelope printer not selected", "   selecting Envelope printer", "No envelope printer selected",
     "Varnoke Envelope Printer Quality Selection", "Select printer on which envelopes are to be printed",
     "select the paper size on which envelopes will be printed",
     "select the media bin from which envelopes will be printed"},
}};

// Entry 0 is blank because the quality buttons are numbered from 1: button 3 takes the caption
// "Medium".
const char* const kQualityCaptions[] = {"", "Draft", "Low", "Medium", "High"};

QString latin(const char* text) { return QString::fromLatin1(text); }
const QString kPrinterProgram = QStringLiteral("Varnoke");
const QString kPrinterSection = QStringLiteral("Printer");

QString printerSetting(const char* key, const QString& fallback) {
    return Common::GetStringSetting(kPrinterProgram, kPrinterSection, latin(key), fallback);
}
void savePrinterSetting(const char* key, const QString& value) {
    Common::SaveSetting(kPrinterProgram, kPrinterSection, latin(key), value);
}

// A kind's controls.
struct Kind {
    // The members are references into the page, so a Kind is a cheap view that must not outlive
    // the page it was made from.
    ComboBox& printer;
    ComboBox& size;
    ComboBox& source;
    Label& code;
    Frame& qualityFrame;
    ControlArray<OptionButton>& quality;
    const KindTexts& texts;
};

// Maps a kind's number to its controls and texts, which lets one shared method serve all three
// printers. Any number other than 0 or 1 gives the envelope controls; there is no check for a
// wrong value.
Kind kind(QSLPrinterPage& w, int k) {
    switch (k) {
    case kCards:
        return {w.PrinterName, w.PaperSizeCombo, w.PaperSourceCombo, w.SourceCode, w.PrintQualityFrame,
                w.PrintQualityButton, kKinds[kCards]};
    case kLabels:
        return {w.LabelPrinterName, w.LabelSizeCombo, w.LabelSourceCombo, w.LabelSourceCode, w.LabelPrintQualityFrame,
                w.LabelPrintQualityButton, kKinds[kLabels]};
    default:
        return {w.EnvelopePrinterName, w.EnvelopeSizeCombo, w.EnvelopeSourceCombo, w.EnvelopeSourceCode,
                w.EnvelopePrintQualityFrame, w.EnvelopePrintQualityButton, kKinds[kEnvelopes]};
    }
}

// The quality routines take no argument for the printer. They reach the page through the
// QualityControls object registered for the kind, so that object must exist and the printer must
// be selected before this is called.
void probeQuality(int k) {
    if (k == kCards)
        DXQSLModule::UpdatePrinterQuality();
    else if (k == kLabels)
        DXQSLModule::UpdateLabelPrinterQuality();
    else
        DXQSLModule::UpdateEnvelopePrinterQuality();
}

// Expects the negated button number, as printQualityClick passes it.
void selectQuality(int k, qint16 quality) {
    if (k == kCards)
        DXQSLModule::SelectPrinterQuality(quality);
    else if (k == kLabels)
        DXQSLModule::SelectLabelPrinterQuality(quality);
    else
        DXQSLModule::SelectEnvelopePrinterQuality(quality);
}

} // namespace

// The page's own types, outside the file's anonymous namespace since the
// window's state holds them.
namespace QSLSetupPrinters {

// The size table of a kind: a name and whether the printer offers it, by code.
struct PaperSizeTable {
    // Indexed by paper code. A name can be present for a size the printer does not offer, because
    // the standard names are filled in first; available decides what is listed.
    std::array<QString, platform::print::kPaperCodeLimit> name;
    std::array<bool, platform::print::kPaperCodeLimit> available{};
};

// The quality routines' view of a kind's controls.
class QualityControls : public DXQSLModule::PrinterQualityControls {
public:
    // Registers itself with the quality module under its kind. The module is handed the bare
    // pointer, so the object has to stay at its address until the destructor withdraws it.
    QualityControls(QSLPrinterPage& window, int k) : window_(window), kind_(k) {
        DXQSLModule::SetPrinterQualityControls(PrinterKind(k), this);
    }
    // Withdraws the pointer, so that the quality routines are not left with one to a destroyed
    // object.
    ~QualityControls() override { DXQSLModule::SetPrinterQualityControls(PrinterKind(kind_), nullptr); }
    // Index 0 is the blank entry and real printers start at 1, so a caller has to treat anything
    // below 1 as no printer.
    int printerIndex() const override { return get().printer.listIndex(); }
    QString printerText() const override { return get().printer.text(); }
    QString binText() const override { return get().source.text(); }
    // The index is a button number from 1 to 4, as buildPrinters adds them, not a position counted
    // from 0.
    bool qualitySelected(int index) const override { return get().quality[index].value(); }
    bool qualityEnabled(int index) const override { return get().quality[index].enabled(); }
    void setQualityButton(int index, const QString& caption, bool enabled) override {
        get().quality[index].setCaption(caption);
        get().quality[index].setEnabled(enabled);
    }
    void selectQuality(int index) override { get().quality[index].setValue(true); }
    void setQualityFrameCaption(const QString& caption) override { get().qualityFrame.setCaption(caption); }

private:
    // Built anew for each call; a Kind holds nothing but references, so there is no state here
    // that could go stale.
    Kind get() const { return kind(window_, kind_); }
    QSLPrinterPage& window_;
    int kind_;
};

} // namespace QSLSetupPrinters

struct QSLPrinterPage::PrinterPage {
    // Set for a kind while its printer list is being filled. printerNameClick then returns after
    // its log line, so a selection made by code does not start a second read of the printer.
    std::array<bool, 3> initializing{};
    // The card quality restored at load: the default of the other kinds.
    QString printerQualitySetting;
    // Rebuilt by initializePaperSizeArrayKind and read by initializeSizeSelectorKind, which must
    // therefore run second.
    std::array<QSLSetupPrinters::PaperSizeTable, 3> tables;
    std::array<std::unique_ptr<QSLSetupPrinters::QualityControls>, 3> controls;
};

// Only keeps the references. The page's state does not exist until buildPrinters has run, and the
// methods that use printerPage_ depend on that.
QSLPrinterPage::QSLPrinterPage(QSLSetup& window, QWidget* client) : window_(window), client_(client) {}

QSLPrinterPage::~QSLPrinterPage() = default;

// Creates the state and the buttons that the rest of the page works on. It has to come before
// layoutPrinterPage, which looks up the buttons added here by their numbers.
void QSLPrinterPage::buildPrinters() {
    printerPage_ = std::make_shared<PrinterPage>();
    for (int k = 0; k < 3; ++k) {
        Kind c = kind(*this, k);
        // The numbers 1 to 4 are also the values kept as the quality setting, so renumbering the
        // buttons would change the meaning of stored choices.
        for (int index = 1; index <= 4; ++index)
            c.quality.add(index, c.qualityFrame.widget(), latin(kQualityCaptions[index]));
        c.printer.setToolTipText(latin(c.texts.printerTip));
        c.size.setToolTipText(latin(c.texts.sizeTip));
        c.source.setToolTipText(latin(c.texts.sourceTip));
        // Construction also registers the kind with the quality module, so from here on its
        // routines can reach these controls.
        printerPage_->controls[k] = std::make_unique<QSLSetupPrinters::QualityControls>(*this, k);
    }
    // The button's number is the stored value of "SingleLabelPrinterOrientation": 0 for landscape,
    // 1 for portrait.
    SingleLabelPrinterOrientationButton.add(0, SingleLabelOrientationFrame.widget(), QStringLiteral("Landscape"));
    SingleLabelPrinterOrientationButton.add(1, SingleLabelOrientationFrame.widget(), QStringLiteral("Portrait"));
}

// The paper size selectors get no handler here: a size is read from its selector when
// SavePrinterChoices runs, while a bin or an orientation is stored by its click.
void QSLPrinterPage::wirePrinters() {
    PrinterName.onClick = [this] { PrinterName_Click(); };
    LabelPrinterName.onClick = [this] { LabelPrinterName_Click(); };
    EnvelopePrinterName.onClick = [this] { EnvelopePrinterName_Click(); };
    PaperSourceCombo.onClick = [this] { PaperSourceCombo_Click(); };
    LabelSourceCombo.onClick = [this] { LabelSourceCombo_Click(); };
    EnvelopeSourceCombo.onClick = [this] { EnvelopeSourceCombo_Click(); };
    // The control array hands the handler the number of the clicked button, so one handler serves
    // all four qualities.
    PrintQualityButton.bind(&OptionButton::onClick, [this](int index) { PrintQualityButton_Click(index); });
    LabelPrintQualityButton.bind(&OptionButton::onClick, [this](int index) { LabelPrintQualityButton_Click(index); });
    EnvelopePrintQualityButton.bind(&OptionButton::onClick,
                                    [this](int index) { EnvelopePrintQualityButton_Click(index); });
    SingleLabelPrinterOrientationButton.bind(&OptionButton::onClick,
                                             [this](int index) { SingleLabelPrinterOrientationButton_Click(index); });
}

// Sets one column per kind, with the kind's number as the column number. The quality buttons go
// into rows of their own frame, which is itself one line of the column.
void QSLPrinterPage::layoutPrinterPage(QWidget* page) {
    using platform::forms::Columns;
    using platform::forms::Rows;
    Columns columns(page, 3);
    for (int k = 0; k < 3; ++k) {
        Kind c = kind(*this, k);
        Frame& frame = k == kCards ? CardPrinterFrame : k == kLabels ? LabelPrinterFrame : EnvelopePrinterFrame;
        columns.add(k, frame);
        Rows rows(frame);
        rows.field(Rows::caption(QStringLiteral("Printer")), {&c.printer})
            .field(Rows::caption(QStringLiteral("Paper size")), {&c.size})
            .field(Rows::caption(QStringLiteral("Paper bin")), {&c.source, &c.code})
            .line(c.qualityFrame.widget());
        Rows quality(c.qualityFrame);
        for (int index = 1; index <= 4; ++index)
            quality.line({&c.quality[index]});
        // Only the label column carries the orientation choice, placed below its print quality.
        if (k == kLabels) {
            rows.line(SingleLabelOrientationFrame.widget());
            Rows(SingleLabelOrientationFrame)
                .line({&SingleLabelPrinterOrientationButton[0]})
                .line({&SingleLabelPrinterOrientationButton[1]});
        }
        // Printer and size names can be long, so both selectors get a minimum width. 3600 twips
        // are 2.5 inches at 1440 twips to the inch; the bin selector shares its row with the
        // number label and gets no minimum.
        for (platform::forms::Control* selector : {&c.printer, &c.size})
            selector->widget()->setMinimumWidth(platform::forms::twipsToPixelsX(3600));
    }
    // The margins box goes under column 0, the cards, after that column's other rows.
    columns.rows(0).line({&OverridePrinterMarginsCheck});
    columns.stretch();
}

// The named methods from here to the quality clicks do nothing but pass their kind's number on, so
// a change in behavior belongs in the shared methods below and then applies to all three printers.
void QSLPrinterPage::InitializePrinter() { initializePrinterKind(kCards); }
void QSLPrinterPage::InitializeLabelPrinter() { initializePrinterKind(kLabels); }
void QSLPrinterPage::InitializeEnvelopePrinter() { initializePrinterKind(kEnvelopes); }
void QSLPrinterPage::InitializePrinterPaper(const QString& name) { initializePrinterPaperKind(kCards, name); }
void QSLPrinterPage::InitializeLabelPrinterPaper(const QString& name) { initializePrinterPaperKind(kLabels, name); }
void QSLPrinterPage::InitializeEnvelopePrinterPaper(const QString& name) { initializePrinterPaperKind(kEnvelopes, name); }
void QSLPrinterPage::UpdatePaperSources() { updatePaperSourcesKind(kCards); }
void QSLPrinterPage::UpdateLabelPaperSources() { updatePaperSourcesKind(kLabels); }
void QSLPrinterPage::UpdateEnvelopePaperSources() { updatePaperSourcesKind(kEnvelopes); }
void QSLPrinterPage::InitializePaperSizeArray() { initializePaperSizeArrayKind(kCards); }
void QSLPrinterPage::InitializeLabelPaperSizeArray() { initializePaperSizeArrayKind(kLabels); }
void QSLPrinterPage::InitializeEnvelopePaperSizeArray() { initializePaperSizeArrayKind(kEnvelopes); }
void QSLPrinterPage::InitializeSizeSelector(ComboBox& list) { initializeSizeSelectorKind(kCards, list); }
void QSLPrinterPage::InitializeLabelSizeSelector(ComboBox& list) { initializeSizeSelectorKind(kLabels, list); }
void QSLPrinterPage::InitializeEnvelopeSizeSelector(ComboBox& list) { initializeSizeSelectorKind(kEnvelopes, list); }
void QSLPrinterPage::PrinterName_Click() { printerNameClick(kCards); }
void QSLPrinterPage::LabelPrinterName_Click() { printerNameClick(kLabels); }
void QSLPrinterPage::EnvelopePrinterName_Click() { printerNameClick(kEnvelopes); }
void QSLPrinterPage::PaperSourceCombo_Click() { paperSourceClick(kCards); }
void QSLPrinterPage::LabelSourceCombo_Click() { paperSourceClick(kLabels); }
void QSLPrinterPage::EnvelopeSourceCombo_Click() { paperSourceClick(kEnvelopes); }
void QSLPrinterPage::PrintQualityButton_Click(int index) { printQualityClick(kCards, index); }
void QSLPrinterPage::LabelPrintQualityButton_Click(int index) { printQualityClick(kLabels, index); }
void QSLPrinterPage::EnvelopePrintQualityButton_Click(int index) { printQualityClick(kEnvelopes, index); }

// Lists the standard sizes whatever printer is selected, unlike initializeSizeSelectorKind, which
// lists what the kind's printer offers. In both, the item data holds the paper code.
void QSLPrinterPage::InitializeSizeSelectorGeneric(ComboBox& list) {
    Common::ProcedureScope("QSLSetup").guard([&] {
        list.clear();
        for (const platform::print::StandardPaperSize& size : platform::print::standardPaperSizes()) {
            list.addItem(latin(size.name));
            list.setItemData(list.newIndex(), size.code);
        }
    });
}

// The kind's printer as saved; a printer kept under the old keys of section
// "QSL" is taken over once, while the kind's own key is absent.
static QString savedPrinterName(int k, const QString& fallback) {
    const KindTexts& t = kKinds[k];
    // A marker no printer name would equal. It tells a key that is absent from one stored as
    // empty: an empty name is returned as it is, and the old keys are not consulted again.
    const QString absent = QStringLiteral("\x01");
    const QString saved = printerSetting(t.nameKey, absent);
    if (saved != absent)
        return saved;
    // Tried in order, and the first value that is not blank wins. For labels "QSLLabelPrinter"
    // comes before "LabelPrinter"; the other two kinds have one old key and a null in the second
    // place.
    for (const char* old : t.oldNameKeys) {
        if (!old)
            continue;
        const QString value = Common::GetStringSetting(kPrinterProgram, QStringLiteral("QSL"), latin(old), QString()).trimmed();
        if (!value.isEmpty()) {
            // Writing the kind's own key is what makes the takeover happen once: the next call
            // finds it and returns above. The old key is left in place.
            savePrinterSetting(t.nameKey, value);
            return value;
        }
    }
    return fallback;
}

// Fills the printer list, selects the saved printer, restores its quality and then reads its sizes
// and bins. The cards must be done first, because the other two kinds fall back on the text of
// PrinterName and on the card quality kept here.
void QSLPrinterPage::initializePrinterKind(int k) {
    Kind c = kind(*this, k);
    PrinterPage& page = *printerPage_;
    // Declared outside the try block so that the error report can still give the number of
    // printers found.
    QStringList printers;
    try {
        page.initializing[k] = true;
        c.printer.clear();
        printers = platform::print::PrinterCatalog::current().printers();
        Common::DebugLog(latin(c.texts.fill) + QStringLiteral(": ") + QString::number(printers.size()) +
                         QStringLiteral(" available printers"));
        if (printers.isEmpty())
            return;
        // The blank first entry stands for no printer. It is the reason why the other methods test
        // for a list index below 1 and not below 0.
        c.printer.addItem(QString());
        for (const QString& name : printers) {
            Common::DebugLog(QStringLiteral("  ") + name);
            c.printer.addItem(name);
        }
        // A kind with no printer chosen yet stands on the system's default
        // queue, as the labels and envelopes stand on the cards' printer, so
        // that a first job has a printer.
        QString saved = savedPrinterName(k, QString());
        // This also applies when an empty name was stored, so a blank choice is replaced by the
        // fallback at the next load. For labels and envelopes the fallback is blank too if the
        // cards have no printer.
        if (saved.isEmpty())
            saved = k == kCards ? platform::print::PrinterCatalog::current().defaultPrinter() : PrinterName.text();
        // Names are compared in lower case, so a difference in case between the stored name and
        // the system's does not lose the printer.
        saved = saved.toLower();
        if (saved.isEmpty()) {
            c.printer.setListIndex(0);
        } else {
            // If the saved printer is no longer installed, the loop ends without selecting one.
            // The paper step below then finds no printer and leaves the size and bin lists empty
            // and disabled.
            for (int i = 0; i < c.printer.listCount(); ++i) {
                if (c.printer.list(i).toLower() != saved)
                    continue;
                c.printer.setListIndex(i);
                // The printer has to be selected before this call, since the quality routines see
                // it through QualityControls. The saved quality is set afterwards, on buttons
                // already brought up to date for this printer.
                probeQuality(k);
                // Cards start at 4, "High". Labels and envelopes without a quality of their own
                // follow the cards: with card quality 3 stored and no label quality, the label
                // button "Medium" is selected.
                const QString fallback = k == kCards ? QStringLiteral("4") : page.printerQualitySetting;
                const int quality = Common::GetIntegerSetting(kPrinterProgram, kPrinterSection, latin(c.texts.qualityKey),
                                                              fallback.isEmpty() ? QStringLiteral("0") : fallback);
                // A value with no button, such as the 0 used when no card quality was recorded,
                // leaves the buttons as the probe set them.
                if (c.quality.exists(quality))
                    c.quality[quality].setValue(true);
                if (k == kCards)
                    page.printerQualitySetting = QString::number(quality);
                break;
            }
        }
        // The lower-case name is good enough here, because the paper step only checks whether it
        // is empty and takes the real name from the selector.
        initializePrinterPaperKind(k, saved);
        page.initializing[k] = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, latin(c.texts.fill) + QStringLiteral(", Printers.Count = ") + QString::number(printers.size()));
        page.initializing[k] = false;
    }
}

// The code of the paper the selected printer takes by default, 0 for none
// (no printer selected, or one that names no default).
static int defaultPaperOf(const ComboBox& printer) {
    // Index 0 is the blank entry, so it counts as no printer just like a negative index.
    if (printer.listIndex() < 1 || printer.text().isEmpty())
        return 0;
    const platform::print::PrinterCapabilities& caps = platform::print::PrinterCatalog::current().capabilities(printer.text());
    return caps.found ? caps.defaultPaperCode : 0;
}

// Works in a fixed order: the size table is read from the printer, the selector is filled from the
// table, the saved size is selected in it, and then the bins are read. With an empty name the last
// two steps are skipped, and the table step has already emptied the bin list.
void QSLPrinterPage::initializePrinterPaperKind(int k, const QString& printerName) {
    Kind c = kind(*this, k);
    try {
        initializePaperSizeArrayKind(k);
        initializeSizeSelectorKind(k, c.size);
        if (!printerName.isEmpty()) {
            const QString saved = printerSetting(c.texts.sizeKey, QString()).toLower();
            // With no size stored the printer's own default paper stands
            // selected, so a first job has a size; the unload stores it.
            const int preset = saved.isEmpty() ? defaultPaperOf(c.printer) : 0;
            for (int i = 0; i < c.size.listCount(); ++i) {
                // A stored size is matched by name, so "a4" finds the entry "A4". Without one, the
                // default code is matched against the item data: default 9 selects the entry
                // holding 9. A preset of 0 selects nothing, and neither does a stored size this
                // printer does not offer.
                if (saved.isEmpty() ? preset && c.size.itemData(i) == preset : c.size.list(i).toLower() == saved) {
                    printerPage_->initializing[k] = true;
                    c.size.setListIndex(i);
                    printerPage_->initializing[k] = false;
                    break;
                }
            }
            updatePaperSourcesKind(k);
        }
        if (k == kLabels) {
            int orientation = Common::GetIntegerSetting(kPrinterProgram, kPrinterSection, QStringLiteral("SingleLabelPrinterOrientation"),
                                                        QStringLiteral("0"));
            // The array has only buttons 0 and 1, so any other stored number is turned into 0,
            // landscape, before it is used as an index.
            if (orientation < 0 || orientation > 1)
                orientation = 0;
            SingleLabelPrinterOrientationButton[orientation].setValue(true);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, latin(c.texts.paper));
    }
}

// Fills the bin selector from the catalog and restores the saved bin, showing its number beside
// it. Both a new printer choice and the first load come through here, by way of
// initializePrinterPaperKind.
void QSLPrinterPage::updatePaperSourcesKind(int k) {
    Kind c = kind(*this, k);
    // These three exist for the error report at the end, which tells how far the method had come.
    QString device;
    qsizetype sources = 0;
    QStringList sourceNames;
    try {
        Common::DebugLog(latin(c.texts.bins));
        if (c.printer.listIndex() < 1) {
            Common::DebugLog(latin(c.texts.binsNoPrinter));
            c.source.clear();
            c.source.setEnabled(false);
            return;
        }
        const QString name = c.printer.text();
        if (name.isEmpty())
            return;
        Common::DebugLog(QStringLiteral("   selecting printer"));
        const platform::print::PrinterCapabilities& caps = platform::print::PrinterCatalog::current().capabilities(name);
        // A printer the catalog does not know returns before the list is cleared, so the selector
        // keeps its contents.
        if (!caps.found) {
            Common::DebugLog(QStringLiteral("   Printer.DeviceName is null"));
            return;
        }
        device = name;
        sources = caps.bins.size();
        c.source.clear();
        Common::DebugLog(QStringLiteral("   determining # of paper sources"));
        Common::DebugLog(QStringLiteral("   ") + QString::number(caps.bins.size()) + QStringLiteral(" paper sources"));
        // A printer without bins leaves the selector empty and disabled.
        c.source.setEnabled(!caps.bins.empty());
        if (caps.bins.empty()) {
            c.code.setCaption(QString());
            return;
        }
        // The catalog gives the bins and their names in one read.
        Common::DebugLog(QStringLiteral("   requesting bins"));
        Common::DebugLog(QStringLiteral("   requesting bin names"));
        Common::DebugLog(QStringLiteral("   bin and bin name requests succeeded"));
        int i = 0;
        for (const platform::print::PaperBin& bin : caps.bins) {
            sourceNames << bin.name;
            c.source.addItem(bin.name);
            // The bin's number travels as item data. The saved setting holds the name, and the
            // number is looked up again from the list each time.
            c.source.setItemData(c.source.newIndex(), bin.number);
            Common::DebugLog(QStringLiteral("      %1 %2 %3").arg(++i).arg(bin.name).arg(bin.number));
        }
        const QString saved = printerSetting(c.texts.sourceKey, QString()).toLower();
        Common::DebugLog(latin(c.texts.savedBin) + saved);
        // Cleared before the restore, so that the label stays blank if no bin is saved or the
        // saved one does not exist on this printer.
        c.code.setCaption(QString());
        if (saved.isEmpty())
            return;
        // The bin selector's click shows and keeps the bin.
        if (!Common::SetCombo(c.source, saved))
            return;
        Common::DebugLog(QStringLiteral("   selected item source index = ") + QString::number(c.source.listIndex()));
        if (c.source.listIndex() < 0)
            return;
        // Narrowed to 16 bits, as paperSourceClick does, so both show the same number for a bin.
        // Bin number 7 appears as "(7)".
        const int number = qint16(c.source.itemData(c.source.listIndex()));
        Common::DebugLog(QStringLiteral("   seleting paper bin ") + QString::number(number));
        // The kind's jobs take the bin; the number shown is the one they send.
        c.code.setCaption(QStringLiteral("(") + QString::number(number) + QStringLiteral(")"));
        Common::DebugLog(latin(c.texts.binApplied));
    } catch (const std::exception& e) {
        Common::ReportError(e, latin(c.texts.bins));
        // Stands in the order of the kind numbers, as k is the index.
        const char* const selectors[] = {"PrinterName", "LabelPrinterName", "EnvelopePrinterName"};
        Common::DebugLog(QStringLiteral("   QSLSetup.") + latin(selectors[k]) + QStringLiteral(".ListIndex = ") +
                         QString::number(c.printer.listIndex()));
        Common::DebugLog(QStringLiteral("   Printer.DeviceName = ") + device);
        Common::DebugLog(QStringLiteral("   PaperSources = ") + QString::number(sources));
        Common::DebugLog(QStringLiteral("   PaperSourceNameList = ") + sourceNames.join(QLatin1Char(' ')));
    }
}

// Rebuilds the kind's size table in two passes: the standard list supplies names by code, then the
// printer's report marks which codes it offers and names those the list does not know. An early
// return leaves names but nothing available, and the size selector then ends up empty and
// disabled.
void QSLPrinterPage::initializePaperSizeArrayKind(int k) {
    Kind c = kind(*this, k);
    QSLSetupPrinters::PaperSizeTable& table = printerPage_->tables[k];
    const QString trace = latin(c.texts.sizeTable);
    // state marks the last step reached and appears in the error report together with the
    // counters, so keep each assignment ahead of the step it marks.
    int state = 0, cleared = 0, counter = 0, paperCode = 0;
    qsizetype paperCount = 0;
    try {
        Common::DebugLog(trace);
        // A fresh table drops the sizes of the printer selected before; without this they would
        // still be offered for the new one.
        table = QSLSetupPrinters::PaperSizeTable();
        cleared = platform::print::kPaperCodeLimit;
        state = 1;
        // The code is used as an index without a check, so every standard code must be at least 0
        // and below kPaperCodeLimit.
        for (const platform::print::StandardPaperSize& size : platform::print::standardPaperSizes())
            table.name[size.code] = latin(size.name);
        state = 2;
        // The bins are emptied here as well because initializePrinterPaperKind skips the bin step
        // when the blank printer is chosen.
        if (c.printer.listIndex() < 1) {
            Common::DebugLog(latin(c.texts.sizeNoPrinter));
            c.source.clear();
            c.source.setEnabled(false);
            return;
        }
        state = 3;
        const QString name = c.printer.text();
        if (name.isEmpty())
            return;
        state = 4;
        Common::DebugLog(latin(c.texts.sizeSelecting));
        const platform::print::PrinterCapabilities& caps = platform::print::PrinterCatalog::current().capabilities(name);
        if (!caps.found) {
            Common::DebugLog(QStringLiteral("   Printer.DeviceName is null"));
            return;
        }
        state = 6;
        if (caps.papers.empty()) {
            Common::DebugLog(QStringLiteral("   lngPaperCount = 0"));
            return;
        }
        paperCount = caps.papers.size();
        state = 11;
        for (const platform::print::ReportedPaper& paper : caps.papers) {
            ++counter;
            state = 12;
            paperCode = paper.code;
            state = 13;
            // Codes reported by a printer can lie outside the table, so they are checked before
            // they serve as an index. Such a size is logged and left out of the selector.
            if (paper.code < 0 || paper.code >= platform::print::kPaperCodeLimit) {
                state = 14;
                Common::DebugLog(trace + QStringLiteral(" ignoring size code ") + QString::number(paper.code) +
                                 QStringLiteral(" for ") + paper.name);
                state = 19;
                continue;
            }
            state = 16;
            table.available[paper.code] = true;
            state = 18;
            // A name already present wins, so standard sizes read the same on every printer and a
            // stored size name can still match after a change of printer. If a printer reports a
            // code twice, the first name stays.
            if (!table.name[paper.code].isEmpty()) {
                Common::DebugLog(QStringLiteral("   validating code ") + QString::number(paper.code) + QStringLiteral(" for ") +
                                 paper.name);
            } else {
                table.name[paper.code] = paper.name;
                Common::DebugLog(QStringLiteral("   adding code ") + QString::number(paper.code) + QStringLiteral(" for ") +
                                 paper.name);
            }
        }
        state = 20;
    } catch (const std::exception& e) {
        Common::ReportError(e, trace + QStringLiteral(", State = ") + QString::number(state) + QStringLiteral(", I = ") +
                                   QString::number(cleared) + QStringLiteral(", lngPaperCount = ") +
                                   QString::number(paperCount) + QStringLiteral(", lngCounter = ") +
                                   QString::number(counter) + QStringLiteral(", PaperCode = ") + QString::number(paperCode));
    }
}

// Lists the available codes in rising order, so the order does not depend on how the printer
// reported them. The table must be current for this kind.
void QSLPrinterPage::initializeSizeSelectorKind(int k, ComboBox& list) {
    const QSLSetupPrinters::PaperSizeTable& table = printerPage_->tables[k];
    try {
        list.clear();
        for (int code = 0; code < platform::print::kPaperCodeLimit; ++code) {
            if (!table.available[code])
                continue;
            list.addItem(table.name[code]);
            list.setItemData(list.newIndex(), code);
        }
        // With nothing to choose from, the selector is disabled.
        list.setEnabled(list.listCount() > 0);
    } catch (const std::exception& e) {
        Common::ReportError(e, latin(kKinds[k].sizeSelector));
    }
}

// A printer chosen is kept at once (not only when the program ends), then its
// qualities, sizes and bins are read.
void QSLPrinterPage::printerNameClick(int k) {
    Kind c = kind(*this, k);
    try {
        Common::DebugLog(latin(c.texts.printerClick) + QStringLiteral(": ") + c.printer.text());
        // Selections made while the list is being filled stop here; initializePrinterKind does the
        // reading itself.
        if (printerPage_->initializing[k])
            return;
        // The printer is stored when the window unloads.
        probeQuality(k);
        // The size and bin are restored from the settings, not from what the selectors showed
        // before. A size picked since the window opened is not stored until SavePrinterChoices, so
        // it gives way to the stored one or to the printer's default.
        initializePrinterPaperKind(k, c.printer.text());
        // The Printer page drawn afresh: away to "Club Log" and back.
        window_.ConfigSetupTab.setTab(8);
        // Lets the change of tab take effect before the page is switched back; otherwise the two
        // changes could cancel out without a redraw. Other events can be handled during this call
        // too.
        platform::forms::doEvents();
        window_.ConfigSetupTab.setTab(5);
        platform::forms::doEvents();
    } catch (const std::exception& e) {
        Common::ReportError(e, latin(c.texts.printerClick));
    }
}

// Why the kind's own printer refuses the bin (not whichever printer was
// asked about last: each kind's jobs carry their own bin); "" when it takes it.
static QString binRefusal(const QString& printer, int number, const QString& name) {
    if (printer.isEmpty())
        return QStringLiteral("no printer is selected");
    const platform::print::PrinterCapabilities& caps = platform::print::PrinterCatalog::current().capabilities(printer);
    if (!caps.found)
        return QStringLiteral("the printer ") + printer + QStringLiteral(" is not installed");
    // The bin is found by name and its number must agree as well. If the selector holds 7 for a
    // bin and the printer now gives that name another number, the bin is refused.
    const platform::print::PaperBin* bin = caps.bin(name);
    if (!bin || bin->number != number)
        return QStringLiteral("the printer ") + printer + QStringLiteral(" has no paper bin ") + name;
    return QString();
}

// The bin is tried on the kind's printer; a refusal is shown, and the bin's
// number is still shown and its name kept.
void QSLPrinterPage::paperSourceClick(int k) {
    Kind c = kind(*this, k);
    try {
        const QString chosen = c.source.text();
        // If the text matches no entry there is no bin number to show, so the label is cleared and
        // nothing is stored.
        if (!Common::SetCombo(c.source, chosen)) {
            c.code.setCaption(QString());
            return;
        }
        const int number = qint16(c.source.itemData(c.source.listIndex()));
        // The blank entry is passed on as an empty name, which gives the message that no printer
        // is selected.
        const QString refusal = binRefusal(c.printer.listIndex() >= 1 ? c.printer.text() : QString(), number, chosen);
        if (!refusal.isEmpty())
            platform::Dialogs::current().msgBox(refusal, platform::vbOKOnly, latin(c.texts.binRefused) + chosen);
        c.code.setCaption(QStringLiteral("(") + QString::number(number) + QStringLiteral(")"));
        savePrinterSetting(c.texts.sourceKey, chosen);
    } catch (const std::exception& e) {
        Common::ReportError(e, latin(c.texts.sourceClick));
    }
}

void QSLPrinterPage::printQualityClick(int k, int index) {
    Kind c = kind(*this, k);
    try {
        if (c.printer.listIndex() >= 1) {
            // The quality is passed as the negated button number: "Medium", button 3, goes out as
            // -3. The negation belongs here, since the buttons and the stored setting use positive
            // numbers.
            selectQuality(k, qint16(-index));
            return;
        }
        platform::Dialogs::current().msgBox(latin(c.texts.noPrinter), platform::vbOKOnly, latin(c.texts.noPrinterTitle));
    } catch (const std::exception& e) {
        Common::ReportError(e, latin(c.texts.qualityClick));
    }
}

void QSLPrinterPage::SingleLabelPrinterOrientationButton_Click(int index) {
    try {
        // Any index other than 0 is stored as "1", so the stored value stays within what
        // initializePrinterPaperKind accepts.
        savePrinterSetting("SingleLabelPrinterOrientation", index == 0 ? QStringLiteral("0") : QStringLiteral("1"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.SingleLabelPrinterOrientationButton_Click"));
    }
}

// At unload: the printer and the paper size each kind has selected, all
// printers first, then all sizes.
void QSLPrinterPage::SavePrinterChoices() {
    // Tells in the error report which loop failed: 2 for the printers, 3 for the sizes.
    int state = 2;
    try {
        for (int k = 0; k < 3; ++k) {
            Kind c = kind(*this, k);
            // With nothing selected the stored name is left alone, so a printer that is missing
            // for the moment is not forgotten. The blank entry at index 0 does count and is stored
            // as an empty name.
            if (c.printer.listIndex() >= 0)
                savePrinterSetting(c.texts.nameKey, c.printer.text());
        }
        state = 3;
        for (int k = 0; k < 3; ++k) {
            Kind c = kind(*this, k);
            // The same rule protects a stored size that the current printer does not offer: no
            // entry is selected, so the setting keeps its value.
            if (c.size.listIndex() >= 0)
                savePrinterSetting(c.texts.sizeKey, c.size.text());
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.Form_Unload, State = ") + QString::number(state) +
                                   QStringLiteral(", I = 0"));
    }
}
