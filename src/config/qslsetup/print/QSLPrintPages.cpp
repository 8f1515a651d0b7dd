// The QSL configuration window's print settings: the controls of the card,
// QSL label, envelope and address label pages, their loading from section
// "QSL" and the save of each group when one of its controls changes.
#include "config/qslsetup/print/QSLPrintPages.h"

#include "config/options/NumberBoxes.h"

#include "config/qslsetup/QSLSetupControls.h"
#include "config/qslsetup/adif/QSLADIFPage.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/LocaleInfo.h"
#include "common/Settings.h"
#include "config/options/OptionControls.h"
#include "config/qslsetup/QSLPrintSettings.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Layouts.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"


namespace {

using SettingForm = QSLPrintSettings::Form;
using PrintGroup = QSLPrintSettings::Group;
using PrintSetting = QSLPrintSettings::Setting;
using platform::forms::CheckBox;
using platform::forms::ControlArray;
using platform::forms::OptionButton;
using platform::forms::TextBox;

const QString kPrintProgram = QStringLiteral("Varnoke");
const QString kPrintSection = QStringLiteral("QSL");
// The index of "4 cards" in the CardsPerPage buttons; it must follow the order of the captions in
// buildPrintSettings.
constexpr int kCardsPerPageFourCards = 1;

using PrintBound = OptionControls::Bound;

// The result holds pointers to the possible kinds of control, and the callers test which one is
// set before using it.
PrintBound printControlOf(QSLSetup& w, const PrintSetting& s) { return OptionControls::ControlOf(nullptr, &w, s); }

// Gives the index of the first chosen button, or -1 when none is chosen. The save of the cards per
// page counts -1 as four cards.
int selectedPrintOption(const ControlArray<OptionButton>& buttons) {
    for (int i : buttons.indexes())
        if (buttons[i].value())
            return i;
    return -1;
}

// The save routines' names, for the error log.
QString printGroupTrace(PrintGroup group) {
    // The two grid line groups share one name. Count is the number of groups, not a group, and
    // gives an empty trace.
    switch (group) {
    case PrintGroup::CardsPerPage: return QStringLiteral("DXQSLModule.SaveCardsPerPageCheck");
    case PrintGroup::CardFreqBand: return QStringLiteral("DXQSLModule.SaveCardFreqBand");
    case PrintGroup::LabelFreqBand: return QStringLiteral("DXQSLModule.SaveLabelFreqBand");
    case PrintGroup::Cutlines: return QStringLiteral("DXQSLModule.SaveCutlinesCheck");
    case PrintGroup::CardGridLines:
    case PrintGroup::LabelGridLines: return QStringLiteral("DXQSLModule.SavePrintGridLinesCheck");
    case PrintGroup::CardInfo: return QStringLiteral("DXQSLModule.SaveQSLCardInfo");
    case PrintGroup::UpperLeftInfo: return QStringLiteral("DXQSLModule.SaveUpperLeftInfo");
    case PrintGroup::UpperRightInfo: return QStringLiteral("DXQSLModule.SaveUpperRightInfo");
    case PrintGroup::LowerLeftInfo: return QStringLiteral("DXQSLModule.SaveLowerLeftInfo");
    case PrintGroup::LowerRightInfo: return QStringLiteral("DXQSLModule.SaveLowerRightInfo");
    case PrintGroup::BackgroundImageEnable: return QStringLiteral("DXQSLModule.SaveBackgroundImageEnable");
    case PrintGroup::BackgroundImagePathname: return QStringLiteral("DXQSLModule.SaveBackgroundImagePathname");
    case PrintGroup::BackgroundImageFolder: return QStringLiteral("QSLSetup.SelectBackgroundImage");
    case PrintGroup::CardUnits: return QStringLiteral("DXQSLModule.SaveQSLCardUnits");
    case PrintGroup::LabelUnits: return QStringLiteral("DXQSLModule.SaveQSLLabelUnits");
    case PrintGroup::LabelInfo: return QStringLiteral("DXQSLModule.SaveQSLLabelInfo");
    case PrintGroup::EnvelopeUnits: return QStringLiteral("DXQSLModule.EnvelopeUnits");
    case PrintGroup::EnvelopeInfo: return QStringLiteral("DXQSLModule.SaveAddressEnvelopeInfo");
    case PrintGroup::AddressUnits: return QStringLiteral("DXQSLModule.SaveAddressUnits");
    case PrintGroup::AddressLabel: return QStringLiteral("DXQSLModule.SaveAddressLabel");
    case PrintGroup::AddressReportUnique: return QStringLiteral("QSLSetup.AddressReportUnique_Click");
    case PrintGroup::Fonts: return QStringLiteral("QSLSetup.Form_Unload");
    case PrintGroup::Count: break;
    }
    return {};
}

// The groups whose buttons choose a unit: a click on one also rewrites the tool tips of the
// lengths it governs.
bool isPrintUnits(PrintGroup g) {
    return g == PrintGroup::CardUnits || g == PrintGroup::LabelUnits || g == PrintGroup::EnvelopeUnits || g == PrintGroup::AddressUnits;
}

// An emptied box of a length or a count shows "0"; the envelope's margins
// may stay empty.
bool printZeroWhenEmpty(const PrintSetting& s) {
    // Clearing the card width, for instance, puts "0" in its box, while a cleared text stays
    // empty.
    return (s.form == SettingForm::Measurement || s.form == SettingForm::Count) && s.key != u"EnvelopeTopMargin" &&
           s.key != u"EnvelopeLeftMargin";
}

// Index 0 is inches and 1 millimeters, the same numbers that the tool tip functions take as their
// unit.
const char* const kPrintUnitCaptions[] = {"Inches", "Millimeters"};

const QString kQSLConfiguration = QStringLiteral("QSL Configuration");

// A font's size box, as a refusal names it: the font's row and "size".
QString fontSizeCaption(const PrintSetting& s) {
    // These rows repeat the captions that layoutPrintSettings puts beside the fonts. Change both
    // together, or a refusal will name a row that the operator cannot find.
    static const char* const card[] = {"Upper Left Text", "Upper Right Text", "Lower Left Text", "Lower Right Text",
                                       "Station Callsign", "Confirmation"};
    static const char* const label[] = {"Confirmation Font", "Heading Font", "QSO Information Font", "Bottom Line Font"};
    static const char* const envelope[] = {"DX Address", "Return Address", "Self-addressed Envelope"};
    const int i = s.index;
    // The family comes from the start of the key and the row from its index: a card font with
    // index 4 gives "Station Callsign size". An index outside its table gives plain "size" instead
    // of reading past the end.
    const char* row = s.key.startsWith(u"Card")       ? (i >= 0 && i < 6 ? card[i] : nullptr)
                      : s.key.startsWith(u"QSLLabel") ? (i >= 0 && i < 4 ? label[i] : nullptr)
                                                       : (i >= 0 && i < 3 ? envelope[i] : nullptr);
    return row ? QString::fromLatin1(row) + QStringLiteral(" size") : QStringLiteral("size");
}

} // namespace

QSLPrintPages::QSLPrintPages(QSLSetup& window, QWidget* client) : window_(window), client_(client) {}

QSLPrintPages::~QSLPrintPages() = default;

// Must run before the wiring, the loading and the layout, which all reach the controls by index.
// The indexes also tie the controls to their settings, so they cannot be renumbered here alone.
void QSLPrintPages::buildPrintSettings() {
    // The button order matters: position 1 has to stay the four-card layout, which
    // kCardsPerPageFourCards names.
    const char* const layouts[] = {"1 card (right feed)", "4 cards", "1 card (left feed)", "1 card (center feed)"};
    for (int i = 0; i < 4; ++i)
        CardsPerPage.add(i, CardsPerPageFrame.widget(), QString::fromLatin1(layouts[i]));
    // Everything that comes in pairs. For units, 0 is inches and 1 millimeters; for envelopes, 0
    // is the DX envelope and 1 the self-addressed one; wide label sheets have two columns.
    for (int i = 0; i < 2; ++i) {
        QSLCardUnits.add(i, QSLCardUnitsFrame.widget(), QString::fromLatin1(kPrintUnitCaptions[i]));
        QSLLabelUnits.add(i, QSLLabelUnitsFrame.widget(), QString::fromLatin1(kPrintUnitCaptions[i]));
        const QString unit = i == 0 ? QStringLiteral("inches") : QStringLiteral("millimeters");
        EnvelopeUnits.add(i, EnvelopeUnitsFrame.widget(), QString::fromLatin1(kPrintUnitCaptions[i]))
            .setToolTipText(QStringLiteral("specify envelope parameters in ") + unit);
        AddressLabelUnits.add(i, AddressLabelUnitsFrame.widget(), QString::fromLatin1(kPrintUnitCaptions[i]))
            .setToolTipText(QStringLiteral("specify address label parameters in ") + unit);
        CardFreqBandButton.add(i, CardQSOInformationFrame.widget(), i == 0 ? QStringLiteral("Freq") : QStringLiteral("Band"));
        LabelFreqBandButton.add(i, LabelQSOInformationFrame.widget(),
                                i == 0 ? QStringLiteral("Freq") : QStringLiteral("Band"));
        EnvelopeOrientation.add(i, EnvelopeOrientationFrame.widget(),
                                i == 0 ? QStringLiteral("Portrait") : QStringLiteral("Landscape"));
        QWidget* envelope = (i == 0 ? DXEnvelopeFrame : SelfEnvelopeFrame).widget();
        EnvelopeTopOffset.add(i, envelope);
        EnvelopeLeftOffset.add(i, envelope);
        AirmailCheck.add(i, envelope, QStringLiteral("airmail indicator "));
        WideColumnOffset.add(i, WideLabelFrame.widget());
        EnvelopeWideColumnOffset.add(i, EnvelopeWideLabelFrame.widget());
    }
    // Index 0 belongs to the cards and 1 to the QSL labels, which are saved as separate groups.
    PrintGridLinesCheck.add(0, CardQSOInformationFrame.widget(), QStringLiteral("print grid lines"));
    PrintGridLinesCheck.add(1, LabelQSOInformationFrame.widget(), QStringLiteral("print grid lines"));
    for (int i = 0; i < 4; ++i) {
        QSLInfoUpperLeft.add(i, UpperLeftTextFrame.widget());
        QSLInfoUpperRight.add(i, UpperRightTextFrame.widget());
    }
    for (int i = 0; i < 3; ++i) {
        NarrowColumnOffset.add(i, NarrowLabelFrame.widget());
        EnvelopeNarrowColumnOffset.add(i, EnvelopeNarrowLabelFrame.widget());
    }
    // The sample address takes indexes 57 to 61, which the layout and UpdateDXAddressFont use as
    // fixed numbers.
    for (int i = 0; i < 5; ++i)
        QSLConfigLabel.add(57 + i, DXEnvelopeFrame.widget(), QStringLiteral("DX address line %1").arg(i + 1));
    for (int i = 0; i < 5; ++i) {
        ReturnAddress.add(i, ReturnAddressFrame.widget());
        LabelReturnAddress.add(i, LabelReturnAddressFrame.widget());
    }
    // The fonts: a name, a size, bold and italic, and the colours.
    auto fonts = [](QWidget* frame, int count, ControlArray<TextBox>& names, ControlArray<TextBox>& sizes,
                    ControlArray<CheckBox>& bold, ControlArray<CheckBox>& italic) {
        // The four controls of a font get the same index, on which the click handlers and the font
        // dialogs rely.
        for (int i = 0; i < count; ++i) {
            names.add(i, frame);
            sizes.add(i, frame);
            bold.add(i, frame, QStringLiteral("Bold"));
            italic.add(i, frame, QStringLiteral("Italic"));
        }
    };
    fonts(CardFontsFrame.widget(), 6, CardFontName, CardFontSize, CardFontBold, CardFontItalic);
    fonts(QSLLabelFontsFrame.widget(), 4, QSLLabelFontName, QSLLabelFontSize, QSLLabelFontBold, QSLLabelFontItalic);
    fonts(EnvelopeFontsFrame.widget(), 3, EnvelopeFontName, EnvelopeFontSize, EnvelopeFontBold, EnvelopeFontItalic);
    // Colours 0 to 5 belong to the six card fonts; 6, 7 and 8 are the heading, info and grid
    // colours and have no font of their own.
    for (int i = 0; i < 9; ++i)
        CardFontColor.add(i, CardFontsFrame.widget());
    for (int i = 0; i < 4; ++i) {
        QSLLabelFontForeColor.add(i, QSLLabelFontsFrame.widget());
        // The first label font has no background colour, so index 0 is missing from this array and
        // its users must test with exists().
        if (i > 0)
            QSLLabelFontBackColor.add(i, QSLLabelFontsFrame.widget());
    }
    for (int i = 0; i < 3; ++i)
        EnvelopeFontForeColor.add(i, EnvelopeFontsFrame.widget());
    // Cut lines apply to the four-card layout only, so the box stays disabled until that layout is
    // loaded or chosen.
    PrintCutlinesCheck.setEnabled(false);
    // No group counts as loaded yet. Outside a load, savePrintGroup writes nothing for such a
    // group, so controls that have not been filled cannot overwrite stored settings.
    printGroupLoaded_.assign(static_cast<size_t>(PrintGroup::Count), false);
}

// Gives each print control its handlers, driven by the settings table, so a new row there is wired
// by its form and group. It needs the built controls and has to come before the load, which relies
// on these handlers to refresh the tips and font previews.
void QSLPrintPages::wirePrintSettings() {
    for (const PrintSetting& s : QSLPrintSettings::Settings()) {
        const PrintBound b = printControlOf(window_, s);
        const int group = s.group;
        // Font controls only change how their name box looks. They get no save here, since
        // savePrintFonts writes them when the window unloads, and the continue below keeps them
        // from the saving handlers.
        if (QSLPrintSettings::GroupOf(s) == PrintGroup::Fonts) {
            // The name box shows its font.
            if (b.text && (s.key.contains(u"FontName") || s.key.contains(u"FontSize"))) {
                TextBox* box = b.text;
                const bool isName = s.key.contains(u"FontName");
                box->onChange = [box, isName] {
                    if (isName)
                        box->setFontName(box->text());
                };
                // Only the size takes numbers, and its caption lets a refusal say which font is
                // meant.
                if (!isName)
                    NumberBoxes::Guard(*box, NumberBoxes::Form::Decimal, kQSLConfiguration, fontSizeCaption(s));
            } else if (b.check) {
                // The start of the key tells which family's name box a bold or italic box belongs
                // to. The handler keeps a pointer to that array and looks the box up at the click.
                ControlArray<TextBox>* names = s.key.startsWith(u"Card")        ? &CardFontName
                                               : s.key.startsWith(u"QSLLabel") ? &QSLLabelFontName
                                                                                 : &EnvelopeFontName;
                CheckBox* box = b.check;
                const bool bold = s.key.contains(u"Bold");
                const int index = s.index;
                box->onClick = [names, box, bold, index] {
                    if (bold)
                        (*names)[index].setFontBold(box->value() == 1);
                    else
                        (*names)[index].setFontItalic(box->value() == 1);
                };
            }
            continue;
        }
        // Some handlers write their name as a debug line first.
        const QString trace = QSLPrintSettings::ChangeTrace(s);
        if (b.check) {
            b.check->onClick = [this, group, trace] {
                if (!trace.isEmpty())
                    Common::DebugLog(trace);
                savePrintGroup(group);
            };
        } else if (b.text) {
            TextBox* box = b.text;
            // Decided per setting at wiring time, so the change handler only has to look at the
            // text.
            const bool zero = printZeroWhenEmpty(s);
            box->onChange = [this, box, zero, group, trace] {
                if (!trace.isEmpty())
                    Common::DebugLog(trace);
                // The "0" put in raises a change of its own, which saves the
                // group first; this one then saves it again.
                if (zero && box->text().isEmpty())
                    box->setText(QStringLiteral("0"));
                savePrintGroup(group);
            };
            // Counts are guarded as whole numbers and lengths as decimals. The guard also covers
            // the QSL label widths, for which no key filter is installed below.
            if (s.form == SettingForm::Measurement || s.form == SettingForm::Count)
                NumberBoxes::Guard(*box, s.form == SettingForm::Count ? NumberBoxes::Form::Whole : NumberBoxes::Form::Decimal,
                                   kQSLConfiguration);
            // Works key by key, in addition to the guard on the box.
            const QSLPrintSettings::KeyFilter filter = QSLPrintSettings::KeyFilterOf(s);
            if (filter != QSLPrintSettings::KeyFilter::None)
                box->onKeyPress = [filter, keyTrace = QStringLiteral("QSLSetup.") + QSLPrintSettings::ControlName(s) +
                                                      QStringLiteral("_KeyPress")](int& keyAscii) {
                    QSLPrintSettings::FilterKey(filter, keyAscii, keyTrace);
                };
        } else if (b.options) {
            const bool units = isPrintUnits(QSLPrintSettings::GroupOf(s));
            // Each button gets its own handler with its index, which for the unit groups is also
            // the unit: 0 inches, 1 millimeters.
            for (int i : b.options->indexes()) {
                (*b.options)[i].onClick = [this, group, units, i] {
                    // The boxes tell in which unit their lengths are.
                    if (units && group == static_cast<int>(PrintGroup::EnvelopeUnits))
                        EnvelopeUnitsTips(i);
                    else if (units && group == static_cast<int>(PrintGroup::AddressUnits))
                        AddressLabelUnitsTips(i);
                    else if (units && group == static_cast<int>(PrintGroup::CardUnits))
                        QSLCardUnitsTips(i);
                    else if (units)
                        QSLLabelUnitsTips(i);
                    // Button groups without units come straight here. The unit groups have updated
                    // their tips by now, so these follow the click even when the save writes
                    // nothing.
                    savePrintGroup(group);
                };
            }
        }
    }
    BackgroundImageSelect.onClick = [this] { SelectBackgroundImage(); };
    // These two calls also set all unit tips to inches. Made after a load, they would hide the
    // unit that was loaded.
    wireFontOptions();
    wireCardLayout();
}

namespace {

// Puts the stored values of the rows the filter takes into their controls,
// each key by itself. Returns, per group, whether every key of it was put in.
std::vector<bool> loadPrintRows(QSLSetup& w, OptionTable::LoadState& state, QString& backgroundFolder,
                                const OptionTable::RowFilter& take) {
    // The load state is indexed by row of this same table, so state.read[i], values[i] and
    // failed[i] all belong to rows[i].
    const std::vector<PrintSetting>& rows = QSLPrintSettings::Settings();
    OptionControls::WindowControls controls(nullptr, &w);
    OptionTable::Load(rows, controls, state, take, QStringLiteral("DXQSLModule.InitializeQSLInfo"));
    // Starts at true, so a group the filter leaves out is reported as loaded too. The callers
    // therefore copy only the groups they asked for.
    std::vector<bool> loaded(static_cast<size_t>(PrintGroup::Count), true);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows that were not read, or that belong to the other load, have no say in the result.
        if (!state.read[i] || !take(rows[i]))
            continue;
        // An option of Count marks the row without a control: its value goes into the caller's
        // string instead. A failure of that row is not held against its group.
        if (rows[i].option == Options::Key::Count)
            backgroundFolder = state.values[i];
        // A refused value took its default; only a failure keeps the group from its saves.
        else if (state.failed[i])
            loaded[static_cast<size_t>(rows[i].group)] = false;
    }
    return loaded;
}

} // namespace

// Loads all print settings except the fonts, which loadPrintFonts handles. The controls must be
// built and wired first.
void QSLPrintPages::InitializeQSLInfo() {
    Common::DebugLog(QStringLiteral("DXQSLModule.InitializeQSLInfo: begin"));
    // While this is set, savePrintGroup applies its loading rules, so filling one box of a group
    // does not write back the others before they are filled.
    loadingPrintSettings_ = true;
    const std::vector<bool> loaded = loadPrintRows(window_, printLoad_, backgroundImageFolder_,
                                                   [](const PrintSetting& s) { return QSLPrintSettings::GroupOf(s) != PrintGroup::Fonts; });
    // The fonts were not part of this load and would show up as loaded, so their entry is left to
    // loadPrintFonts.
    for (size_t g = 0; g < loaded.size(); ++g)
        if (static_cast<PrintGroup>(g) != PrintGroup::Fonts)
            printGroupLoaded_[g] = loaded[g];
    // Set directly from the buttons, so the sheet size and the cut lines box are right even if the
    // load raised no click.
    const bool four = selectedPrintOption(CardsPerPage) == kCardsPerPageFourCards;
    DXQSLModule::SetCardsPerSheet(four ? 4 : 1);
    PrintCutlinesCheck.setEnabled(four);
    // A page layout that names none of the four is shown, and stored, as four cards.
    const qint16 perPage = Common::GetIntegerSetting(kPrintProgram, kPrintSection, QStringLiteral("QSLCardsPerPage"), QStringLiteral("4"));
    if (perPage != 1 && perPage != -1 && perPage != 3 && perPage != 4) {
        try {
            Common::SaveSetting(kPrintProgram, kPrintSection, QStringLiteral("QSLCardsPerPage"), QStringLiteral("4"));
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("DXQSLModule.InitializeQSLInfo"));
        }
    }
    // The QSL files' frequency precision comes with the layouts.
    window_.adifPage().loadADIFOptions();
    // From here on the saves depend on whether their group was loaded.
    loadingPrintSettings_ = false;
    Common::DebugLog(QStringLiteral("DXQSLModule.InitializeQSLInfo: complete"));
}

// Runs the same load with the opposite filter, so the two loads share printLoad_ but fill
// different rows.
void QSLPrintPages::loadPrintFonts() {
    loadingPrintSettings_ = true;
    // The font rows do not set the background image folder, so this only satisfies the signature;
    // passing the member would suggest otherwise.
    QString unused;
    const std::vector<bool> loaded =
        loadPrintRows(window_, printLoad_, unused, [](const PrintSetting& s) { return QSLPrintSettings::GroupOf(s) == PrintGroup::Fonts; });
    printGroupLoaded_[static_cast<size_t>(PrintGroup::Fonts)] = loaded[static_cast<size_t>(PrintGroup::Fonts)];
    loadingPrintSettings_ = false;
    // The previews read the font boxes and so can be drawn only after these are filled.
    UpdateDXAddressFont();
    UpdateReturnAddressFont();
}

// The fonts are written as the window unloads: only those that loaded or
// that the operator changed.
// Block by block: the card's texts 0-3 (state 4) and 4-5 (state 5, the
// counter left at 4), the QSL labels' (6), the envelopes' (7), then the card's
// table colours 6-8 (8); a failure names the state and the block.
void QSLPrintPages::savePrintFonts() {
    OptionControls::WindowControls controls(nullptr, &window_);
    // Saves one block of a font family. State and counter go only into the error trace, while
    // family, block and colourOnly select the rows.
    const auto sweep = [&](const char* family, int block, int state, int counter, bool colourOnly) {
        const QString prefix = QLatin1String(family);
        OptionTable::Sweep(
            QSLPrintSettings::Settings(), controls, printLoad_,
            [&](const OptionTable::Row& row) {
                // A row must be due at unload, have the block's index and start with the family's
                // name. With colourOnly, "CardFont" narrows to keys that start with
                // "CardFontColor".
                return OptionTable::AtUnload(row) && row.index == block && row.key.startsWith(prefix) &&
                       (!colourOnly || row.key.startsWith(prefix + QStringLiteral("Color")));
            },
            QStringLiteral("QSLSetup.Form_Unload, State = ") + QString::number(state) + QStringLiteral(", I = ") +
                QString::number(counter),
            false);
    };
    for (int block = 0; block <= 3; ++block)
        sweep("CardFont", block, 4, block, false);
    // The counter is fixed, so a failure in block 4 or 5 reads "State = 5, I = 4" in both cases.
    for (int block = 4; block <= 5; ++block)
        sweep("CardFont", block, 5, 4, false);
    for (int block = 0; block <= 3; ++block)
        sweep("QSLLabelFont", block, 6, block, false);
    for (int block = 0; block <= 2; ++block)
        sweep("EnvelopeFont", block, 7, block, false);
    // Indexes 6 to 8 exist for the card's colours only, hence the colour filter. They are written
    // last, after the envelope fonts.
    for (int block = 6; block <= 8; ++block)
        sweep("CardFont", block, 8, block, true);
}

// Writes all keys of one group from what the controls show, whichever of them changed. The change
// and click handlers call it, and so do the clear buttons, so a group must have loaded completely
// before a single edit may rewrite it.
void QSLPrintPages::savePrintGroup(int group) {
    const PrintGroup g = static_cast<PrintGroup>(group);
    // These three groups log each call with the loading flag, even when the test below then ends
    // the call without writing.
    if (g == PrintGroup::LabelInfo || g == PrintGroup::EnvelopeInfo || g == PrintGroup::AddressLabel) {
        const QString name = g == PrintGroup::LabelInfo      ? QStringLiteral("DXQSLModule.SaveQSLLabelInfo")
                             : g == PrintGroup::EnvelopeInfo ? QStringLiteral("DXQSLModule.SaveAddressEnvelopeInfo")
                                                        : QStringLiteral("DXQSLModule.SaveAddressLabelInfo");
        Common::DebugLog(name + QStringLiteral(", SuppressQSLInfoSave = ") +
                         (loadingPrintSettings_ ? QStringLiteral("True") : QStringLiteral("False")));
    }
    // While the settings load, the card, corner, label, envelope and address
    // label texts write nothing; every other control writes back what the
    // load puts into it (a refused stored text stays).
    const bool writesWhileLoading = g != PrintGroup::CardInfo && g != PrintGroup::UpperLeftInfo &&
                                    g != PrintGroup::UpperRightInfo && g != PrintGroup::LowerLeftInfo &&
                                    g != PrintGroup::LowerRightInfo && g != PrintGroup::LabelInfo &&
                                    g != PrintGroup::EnvelopeInfo && g != PrintGroup::AddressLabel &&
                                    g != PrintGroup::Fonts && g != PrintGroup::BackgroundImageFolder;
    // Two rules in one test. During a load, only groups allowed to write do so, and not while a
    // refused value is being shown: a card unit is written back, a card width is not. Afterwards,
    // a group with a key that failed to load is not written at all, or its boxes would replace
    // stored values they never showed.
    if (loadingPrintSettings_ ? !writesWhileLoading || OptionTable::ShowingRefused()
                              : !printGroupLoaded_[static_cast<size_t>(group)])
        return;
    try {
        // This group has effects beyond its key: the number of cards per sheet and whether cut
        // lines can be chosen follow the button at once, before anything is written.
        if (g == PrintGroup::CardsPerPage) {
            const bool four = selectedPrintOption(CardsPerPage) == kCardsPerPageFourCards || selectedPrintOption(CardsPerPage) < 0;
            DXQSLModule::SetCardsPerSheet(four ? 4 : 1);
            PrintCutlinesCheck.setEnabled(four);
        }
        // All values are collected before the first write, so an error while reading a control
        // leaves the whole group as it was stored.
        std::vector<std::pair<QString, QString>> entries;
        OptionControls::WindowControls controls(nullptr, &window_);
        for (const PrintSetting* s : QSLPrintSettings::GroupSettings(g)) {
            // The row without a control has nothing to show; SelectBackgroundImage writes its key.
            if (s->option == Options::Key::Count)
                continue;
            QString shown;
            // A control that yields no value leaves its stored key alone. The others are converted
            // from the shown text to the stored form.
            if (controls.shown(*s, shown))
                entries.emplace_back(s->key, QSLPrintSettings::StoredValue(*s, shown));
        }
        // Key by key, in the group's order: a failed write leaves the keys
        // before it written and the rest not.
        for (const auto& [key, value] : entries)
            Common::SaveSetting(kPrintProgram, kPrintSection, key, value);
        // Reached only when every key was written, so its absence from the log points to a failed
        // or skipped save.
        if (g == PrintGroup::LabelInfo)
            Common::DebugLog(QStringLiteral("DXQSLModule.SaveQSLLabelInfo complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, printGroupTrace(g));
    }
}

void QSLPrintPages::SelectBackgroundImage() {
    try {
        platform::FileRequest request;
        // Makes a cancelled dialog raise an error, which the first handler below recognises by its
        // number.
        request.cancelError = true;
        request.initDir = backgroundImageFolder_;
        request.fileName = BackgroundImagePathname.text();
        request.defaultExt = QStringLiteral(".bmp");
        request.filter = QStringLiteral("Pictures (*.bmp)|*.bmp");
        const QString chosen = platform::Dialogs::current().openFile(request);
        // An empty choice ends here too, before the box or the stored folder is changed.
        if (chosen.isEmpty())
            return;
        // The box's change saves the pathname.
        BackgroundImagePathname.setText(chosen);
        // Written separately, because the save raised by the box skips the folder's row.
        Common::SaveSetting(kPrintProgram, kPrintSection, QStringLiteral("QSLCardBackgroundImageFolder"),
                            Common::ContainingDirectory(chosen));
    } catch (const platform::Error& e) {
        // 32755 is the common dialog's number for "cancelled", which is no failure and is not
        // reported. This handler stands before the general one because only platform::Error
        // carries a number.
        if (e.number() == 32755)
            return;
        Common::ReportError(e, QStringLiteral("QSLSetup.SelectBackgroundImage"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.SelectBackgroundImage"));
    }
}

// Arranges the built controls on the pages 1 to 4 of the given array; entry 0 is not used here. It
// depends on the control arrays being filled, as their indexes decide how many rows appear.
void QSLPrintPages::layoutPrintSettings(QWidget* const pages[]) {
    using platform::forms::Columns;
    using platform::forms::Control;
    using platform::forms::Rows;
    auto caption = [](const char* text) { return Rows::caption(QString::fromLatin1(text)); };
    auto options = [](platform::forms::Frame& frame, ControlArray<OptionButton>& buttons) {
        // The rows are returned so that the caller can add further lines to the same frame, as the
        // card layout does with the cut lines box.
        Rows rows(frame);
        for (int i : buttons.indexes())
            rows.line({&buttons[i]});
        return rows;
    };
    auto lines = [](platform::forms::Frame& frame, ControlArray<TextBox>& boxes) {
        // Returned for the same reason: the envelope page adds its two margins below the return
        // address.
        Rows rows(frame);
        for (int i : boxes.indexes())
            rows.line({&boxes[i]});
        return rows;
    };
    // A sheet of labels: the stock, the offsets of its rows and columns, the
    // labels per column, the row height and the label width.
    auto sheetRows = [&](platform::forms::Frame& frame, TextBox& model, TextBox& top, ControlArray<TextBox>& columns,
                         TextBox& perColumn, TextBox& rowHeight, TextBox& width) {
        Rows rows(frame);
        rows.field(caption("Label model #"), {&model}).field(caption("Row 1 offset"), {&top});
        // One row per column that exists, so the same helper gives three offsets for narrow sheets
        // and two for wide ones.
        for (int i : columns.indexes())
            rows.field(Rows::caption(QStringLiteral("Column %1 offset").arg(i + 1)), {&columns[i]});
        rows.field(caption("Labels per column"), {&perColumn})
            .field(caption("Row height"), {&rowHeight})
            .field(caption("Label width"), {&width});
        return rows;
    };
    auto fontRows = [&](platform::forms::Frame& frame, const char* const* captions, int count,
                        ControlArray<TextBox>& names, ControlArray<TextBox>& sizes, ControlArray<CheckBox>& bold,
                        ControlArray<CheckBox>& italic, ControlArray<ColorBox>& colours, ControlArray<ColorBox>* backs) {
        Rows rows(frame);
        for (int i = 0; i < count; ++i) {
            // The background colours are optional twice over: a family may pass none, and the
            // label fonts lack the first one.
            if (backs && backs->exists(i))
                rows.field(caption(captions[i]), {&names[i], &sizes[i], &bold[i], &italic[i], &colours[i], &(*backs)[i]});
            else
                rows.field(caption(captions[i]), {&names[i], &sizes[i], &bold[i], &italic[i], &colours[i]});
        }
        return rows;
    };

    // Cards.
    Columns cards(pages[1], 3);
    cards.add(0, CardsPerPageFrame);
    // Adds the cut lines box below the layouts on which it depends.
    options(CardsPerPageFrame, CardsPerPage).line({&PrintCutlinesCheck});
    cards.add(0, CardDimensionsFrame);
    // The unit frame is nested in the dimensions frame as its last line, and is then filled with
    // its own buttons.
    Rows(CardDimensionsFrame)
        .field(caption("Width"), {&QSLCardWidth})
        .field(caption("Height"), {&QSLCardHeight})
        .field(caption("Side borders"), {&QSLCardSideBorders})
        .field(caption("Top border"), {&QSLCardTopBorder})
        .field(caption("2nd row offset"), {&QSLCardSecondRowOffset})
        .line(QSLCardUnitsFrame.widget());
    Rows(QSLCardUnitsFrame).line({&QSLCardUnits[0], &QSLCardUnits[1]});
    cards.add(0, CardConfirmationFrame);
    Rows(CardConfirmationFrame).line({&QSLCardIncludeViaCheck}).line({&QSLCardIncludeBuroCheck});
    cards.add(0, CardQSOInformationFrame);
    Rows(CardQSOInformationFrame)
        .line({&CardFreqBandButton[0], &CardFreqBandButton[1]})
        .line({&PrintGridLinesCheck[0]});
    cards.add(0, StationCallsignFrame);
    Rows(StationCallsignFrame).line({&QSLPrintOpCallsignCheck, &DropCallCheck});
    // Each corner text with its clear button beside its first line.
    auto corner = [&](platform::forms::Frame& frame, ControlArray<TextBox>& boxes, CommandButton& clear) {
        cards.add(1, frame);
        Rows rows(frame);
        for (int i : boxes.indexes()) {
            // Only the first line shares its row with the clear button, which empties all lines of
            // the corner.
            if (i == 0)
                rows.line({&boxes[i], &clear});
            else
                rows.line({&boxes[i]});
        }
    };
    corner(UpperLeftTextFrame, QSLInfoUpperLeft, ClearUpperLeftCmd);
    corner(UpperRightTextFrame, QSLInfoUpperRight, ClearUpperRightCmd);
    cards.add(1, LowerLeftTextFrame);
    Rows(LowerLeftTextFrame).line({&QSLInfoLowerLeft, &ClearLowerLeftCmd});
    cards.add(1, LowerRightTextFrame);
    Rows(LowerRightTextFrame).line({&QSLInfoLowerRight, &ClearLowerRightCmd});
    for (CommandButton* clear : {&ClearUpperLeftCmd, &ClearUpperRightCmd, &ClearLowerLeftCmd, &ClearLowerRightCmd})
        clear->widget()->setFixedWidth(platform::forms::twipsToPixelsX(315));
    cards.add(1, BackgroundImageFrame);
    Rows(BackgroundImageFrame)
        .line({&BackgroundImageEnabledCheck})
        .line({&BackgroundImagePathname, &BackgroundImageSelect});
    cards.add(2, CardFontsFrame);
    // The order must be that of the font indexes and the wording that of fontSizeCaption, which
    // names these rows in messages.
    const char* const cardFonts[] = {"Upper Left Text", "Upper Right Text", "Lower Left Text", "Lower Right Text",
                                     "Station Callsign", "Confirmation"};
    // Kept in a variable so that the three colours without a font can follow in the same frame.
    Rows cardFontRows = fontRows(CardFontsFrame, cardFonts, 6, CardFontName, CardFontSize, CardFontBold,
                                 CardFontItalic, CardFontColor, nullptr);
    cardFontRows.field(caption("heading color"), {&CardFontColor[6]})
        .field(caption("info color"), {&CardFontColor[7]})
        .field(caption("grid color"), {&CardFontColor[8]});
    cards.stretch();

    // QSL labels.
    Columns labels(pages[2], 3);
    labels.add(0, LabelQSOInformationFrame);
    Rows(LabelQSOInformationFrame)
        .line({&LabelFreqBandButton[0], &LabelFreqBandButton[1]})
        .line({&PrintGridLinesCheck[1]});
    labels.add(0, QSLLabelUnitsFrame);
    Rows(QSLLabelUnitsFrame).line({&QSLLabelUnits[0], &QSLLabelUnits[1]});
    labels.add(0, NarrowLabelFrame);
    // The narrow sheet's own check boxes are appended to the rows shared by all label sheets.
    sheetRows(NarrowLabelFrame, NarrowLabelModel, NarrowTopOffset, NarrowColumnOffset, NarrowLabelsPerColumn,
              NarrowRowHeight, NarrowLabelWidth)
        .line({&NarrowLabelIncludeBuroCheck})
        .line({&NarrowBottomLineCheck});
    labels.add(1, WideLabelFrame);
    sheetRows(WideLabelFrame, WideLabelModel, WideTopOffset, WideColumnOffset, WideLabelsPerColumn, WideRowHeight,
              WideLabelWidth)
        .line({&LabelIncludeViaCheck})
        .line({&WideLabelIncludeBuroCheck});
    labels.add(1, SingleLabelFrame);
    Rows(SingleLabelFrame)
        .field(caption("Label height"), {&SingleLabelHeight})
        .field(caption("Label width"), {&SingleLabelWidth})
        .line({&SingleLabelIncludeViaCheck})
        .line({&SingleLabelIncludeBuroCheck});
    labels.add(2, QSLLabelFontsFrame);
    const char* const labelFonts[] = {"Confirmation Font", "Heading Font", "QSO Information Font", "Bottom Line Font"};
    // The only family with background colours; the helper leaves the box out of the first row.
    fontRows(QSLLabelFontsFrame, labelFonts, 4, QSLLabelFontName, QSLLabelFontSize, QSLLabelFontBold,
             QSLLabelFontItalic, QSLLabelFontForeColor, &QSLLabelFontBackColor);
    labels.stretch();

    // Envelopes.
    Columns envelopes(pages[3], 3);
    envelopes.add(0, EnvelopeUnitsFrame);
    Rows(EnvelopeUnitsFrame).line({&EnvelopeUnits[0], &EnvelopeUnits[1]});
    envelopes.add(0, ReturnAddressFrame);
    lines(ReturnAddressFrame, ReturnAddress)
        .field(caption("top margin"), {&EnvelopeTopMargin})
        .field(caption("left margin"), {&EnvelopeLeftMargin});
    // Both envelopes have the same offsets and airmail box, index 0 for the DX address and 1 for
    // the self-addressed envelope.
    for (int i = 0; i < 2; ++i) {
        platform::forms::Frame& frame = i == 0 ? DXEnvelopeFrame : SelfEnvelopeFrame;
        envelopes.add(1, frame);
        Rows rows(frame);
        rows.field(caption("address top offset"), {&EnvelopeTopOffset[i]})
            .field(caption("address left offset"), {&EnvelopeLeftOffset[i]});
        // Only the DX envelope shows the sample address, the labels 57 to 61 that
        // UpdateDXAddressFont draws.
        if (i == 0)
            for (int line = 57; line <= 61; ++line)
                rows.line({&QSLConfigLabel[line]});
        rows.line({&AirmailCheck[i]});
    }
    envelopes.add(1, EnvelopeOrientationFrame);
    options(EnvelopeOrientationFrame, EnvelopeOrientation);
    // These boxes stand directly in the middle column, below its frames, instead of in a frame of
    // their own.
    envelopes.rows(1).line({&EnvelopeUpperCaseAddressCheck}).line({&EnvelopeAppendCallsign});
    envelopes.add(2, EnvelopeFontsFrame);
    const char* const envelopeFonts[] = {"DX Address", "Return Address", "Self-addressed Envelope"};
    fontRows(EnvelopeFontsFrame, envelopeFonts, 3, EnvelopeFontName, EnvelopeFontSize, EnvelopeFontBold,
             EnvelopeFontItalic, EnvelopeFontForeColor, nullptr);
    envelopes.stretch();

    // Address labels.
    Columns addresses(pages[4], 3);
    addresses.add(0, AddressLabelUnitsFrame);
    Rows(AddressLabelUnitsFrame).line({&AddressLabelUnits[0], &AddressLabelUnits[1]});
    addresses.add(0, LabelReturnAddressFrame);
    lines(LabelReturnAddressFrame, LabelReturnAddress);
    addresses.rows(0).line({&LabelUpperCaseAddressCheck}).line({&LabelAppendCallsign});
    addresses.add(0, AddressFileFrame);
    Rows(AddressFileFrame).line({&AddressReportUnique});
    addresses.add(1, EnvelopeNarrowLabelFrame);
    // Uses the same helper as the QSL label sheets, so a change to its rows shows on both pages.
    sheetRows(EnvelopeNarrowLabelFrame, EnvelopeNarrowLabelModel, EnvelopeNarrowTopOffset, EnvelopeNarrowColumnOffset,
              EnvelopeNarrowLabelsPerColumn, EnvelopeNarrowRowHeight, EnvelopeNarrowLabelWidth);
    addresses.add(2, EnvelopeWideLabelFrame);
    sheetRows(EnvelopeWideLabelFrame, EnvelopeWideLabelModel, EnvelopeWideTopOffset, EnvelopeWideColumnOffset,
              EnvelopeWideLabelsPerColumn, EnvelopeWideRowHeight, EnvelopeWideLabelWidth);
    addresses.add(2, EnvelopeSingleLabelFrame);
    Rows(EnvelopeSingleLabelFrame)
        .field(caption("Label height"), {&EnvelopeSingleLabelHeight})
        .field(caption("Label width"), {&EnvelopeSingleLabelWidth});
    addresses.stretch();

    // Lengths and counts take a short box, texts a long one.
    for (const PrintSetting& s : QSLPrintSettings::Settings()) {
        // This row has no control whose width could be set.
        if (s.option == Options::Key::Count)
            continue;
        const PrintBound b = printControlOf(window_, s);
        // Font sizes count as short too. A short box is 840 twips wide and a long one 2400; colour
        // boxes get 480 below.
        const bool shortBox = s.form == SettingForm::Measurement || s.form == SettingForm::Count || s.form == SettingForm::FontSize;
        if (b.text)
            b.text->widget()->setFixedWidth(platform::forms::twipsToPixelsX(shortBox ? 840 : 2400));
        else if (b.colour)
            b.colour->widget()->setFixedWidth(platform::forms::twipsToPixelsX(480));
    }
    // Has to follow the general loop: the corner lines and return addresses got 2400 there as
    // ordinary texts, and the later call decides the width.
    for (Control* line : {static_cast<Control*>(&QSLInfoLowerLeft), static_cast<Control*>(&QSLInfoLowerRight)})
        line->widget()->setFixedWidth(platform::forms::twipsToPixelsX(3600));
    for (int i = 0; i < 4; ++i) {
        QSLInfoUpperLeft[i].widget()->setFixedWidth(platform::forms::twipsToPixelsX(3600));
        QSLInfoUpperRight[i].widget()->setFixedWidth(platform::forms::twipsToPixelsX(3600));
    }
    for (int i = 0; i < 5; ++i) {
        ReturnAddress[i].widget()->setFixedWidth(platform::forms::twipsToPixelsX(3600));
        LabelReturnAddress[i].widget()->setFixedWidth(platform::forms::twipsToPixelsX(3600));
    }
    // Also replaces the general width, leaving room for the select button on the same line.
    BackgroundImagePathname.widget()->setFixedWidth(platform::forms::twipsToPixelsX(2880));
}
