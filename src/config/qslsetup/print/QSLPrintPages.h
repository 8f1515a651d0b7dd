#pragma once

#include "config/qslsetup/ColorBox.h"
#include "config/options/OptionTable.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Label.h"
#include "platform/forms/Lists.h"
#include "platform/forms/TextBox.h"
#include "platform/ui/Dialogs.h"

#include <QString>
#include <memory>
#include <vector>

class QSLSetup;

// The QSL configuration window's print pages, "Cards", "QSL Labels",
// "Envelopes" and "Addr Labels": the layouts of the QSL cards, QSL labels,
// envelopes and address labels and their fonts, kept in section "QSL"
// (config/qslsetup/QSLPrintSettings.h). Made and owned by the window (qslPrintPages()).
class QSLPrintPages {
public:
    using TextBox = platform::forms::TextBox;
    using Label = platform::forms::Label;
    using CheckBox = platform::forms::CheckBox;
    using ComboBox = platform::forms::ComboBox;
    using CommandButton = platform::forms::CommandButton;
    using Frame = platform::forms::Frame;
    using OptionButton = platform::forms::OptionButton;
    template <class T>
    using ControlArray = platform::forms::ControlArray<T>;

    // The controls are made in the window's client area; the window's layout
    // moves them onto their pages.
    QSLPrintPages(QSLSetup& window, QWidget* client);
    QSLPrintPages(const QSLPrintPages&) = delete;
    QSLPrintPages& operator=(const QSLPrintPages&) = delete;
    ~QSLPrintPages();

private:
    QSLSetup& window_;
    QWidget* const client_;
    QWidget* client() const { return client_; }

public:
    // The print settings (QSLPrintPages.cpp): the layouts of the QSL
    // cards, QSL labels, envelopes and address labels, on the pages of those
    // names, kept in section "QSL" (config/qslsetup/QSLPrintSettings.h). There is no
    // OK step: a change saves its group at once, the fonts are saved when the
    // window unloads.
    // Cards.
    Frame CardsPerPageFrame{client(), QStringLiteral("Page Layout")};
    // 0 "1 card (right feed)", 1 "4 cards", 2 "1 card (left feed)", 3 "1 card (center feed)".
    ControlArray<OptionButton> CardsPerPage;
    CheckBox PrintCutlinesCheck{CardsPerPageFrame.widget(), QStringLiteral("print separation guides")};
    Frame CardDimensionsFrame{client(), QStringLiteral("Card Dimensions")};
    TextBox QSLCardWidth{CardDimensionsFrame.widget()};
    TextBox QSLCardHeight{CardDimensionsFrame.widget()};
    TextBox QSLCardSideBorders{CardDimensionsFrame.widget()};
    TextBox QSLCardTopBorder{CardDimensionsFrame.widget()};
    TextBox QSLCardSecondRowOffset{CardDimensionsFrame.widget()};
    Frame QSLCardUnitsFrame{CardDimensionsFrame.widget(), QStringLiteral("Units")};
    ControlArray<OptionButton> QSLCardUnits; // 0 "Inches", 1 "Millimeters"
    Frame CardConfirmationFrame{client(), QStringLiteral("Confirmation")};
    CheckBox QSLCardIncludeViaCheck{CardConfirmationFrame.widget(), QStringLiteral("Include QSL Manager")};
    CheckBox QSLCardIncludeBuroCheck{CardConfirmationFrame.widget(), QStringLiteral("Include [buro]")};
    Frame CardQSOInformationFrame{client(), QStringLiteral("QSO Information")};
    // Whether cards print the station callsign, and below the upper texts.
    Frame StationCallsignFrame{client(), QStringLiteral("Station Callsign")};
    CheckBox QSLPrintOpCallsignCheck{StationCallsignFrame.widget(), QStringLiteral("Display")};
    CheckBox DropCallCheck{StationCallsignFrame.widget(), QStringLiteral("Below Upper Text")};
    ControlArray<OptionButton> CardFreqBandButton; // 0 "Freq", 1 "Band"
    // 0 the cards' QSO table, 1 the QSL labels'.
    ControlArray<CheckBox> PrintGridLinesCheck;
    Frame UpperLeftTextFrame{client(), QStringLiteral("Upper Left Text")};
    ControlArray<TextBox> QSLInfoUpperLeft;
    Frame UpperRightTextFrame{client(), QStringLiteral("Upper Right Text")};
    ControlArray<TextBox> QSLInfoUpperRight;
    Frame LowerLeftTextFrame{client(), QStringLiteral("Lower Left Text")};
    TextBox QSLInfoLowerLeft{LowerLeftTextFrame.widget()};
    Frame LowerRightTextFrame{client(), QStringLiteral("Lower Right Text")};
    TextBox QSLInfoLowerRight{LowerRightTextFrame.widget()};
    // The corner texts' clear buttons (QSLPrintCardLayout.cpp): each empties
    // its lines one after the other, storing each.
    CommandButton ClearUpperLeftCmd{UpperLeftTextFrame.widget(), QStringLiteral("X")};
    CommandButton ClearUpperRightCmd{UpperRightTextFrame.widget(), QStringLiteral("X")};
    CommandButton ClearLowerLeftCmd{LowerLeftTextFrame.widget(), QStringLiteral("X")};
    CommandButton ClearLowerRightCmd{LowerRightTextFrame.widget(), QStringLiteral("X")};
    void ClearUpperLeftCmd_Click();
    void ClearUpperRightCmd_Click();
    void ClearLowerLeftCmd_Click();
    void ClearLowerRightCmd_Click();
    // The tool tips of the card's dimension boxes in the unit (0 inches, 1 millimetres).
    void QSLCardUnitsTips(int units);
    Frame BackgroundImageFrame{client(), QStringLiteral("Background Image")};
    CheckBox BackgroundImageEnabledCheck{BackgroundImageFrame.widget(), QStringLiteral("Enable")};
    TextBox BackgroundImagePathname{BackgroundImageFrame.widget()};
    CommandButton BackgroundImageSelect{BackgroundImageFrame.widget(), QStringLiteral("Select")};
    // The fonts: 0-3 the corner texts, 4 the station callsign, 5 the
    // confirmation; colours 6 the table's headings, 7 its entries, 8 its grid.
    Frame CardFontsFrame{client(), QStringLiteral("Card Fonts")};
    ControlArray<TextBox> CardFontName;
    ControlArray<TextBox> CardFontSize;
    ControlArray<CheckBox> CardFontBold;
    ControlArray<CheckBox> CardFontItalic;
    ControlArray<ColorBox> CardFontColor;
    // QSL labels.
    Frame LabelQSOInformationFrame{client(), QStringLiteral("QSO Information")};
    ControlArray<OptionButton> LabelFreqBandButton; // 0 "Freq", 1 "Band"
    Frame QSLLabelUnitsFrame{client(), QStringLiteral("Units")};
    ControlArray<OptionButton> QSLLabelUnits;
    Frame NarrowLabelFrame{client(), QStringLiteral("3-column QSL Labels")};
    TextBox NarrowLabelModel{NarrowLabelFrame.widget()};
    TextBox NarrowTopOffset{NarrowLabelFrame.widget()};
    ControlArray<TextBox> NarrowColumnOffset; // columns 1-3 in boxes 0-2
    TextBox NarrowLabelsPerColumn{NarrowLabelFrame.widget()};
    TextBox NarrowRowHeight{NarrowLabelFrame.widget()};
    TextBox NarrowLabelWidth{NarrowLabelFrame.widget()};
    CheckBox NarrowLabelIncludeBuroCheck{NarrowLabelFrame.widget(), QStringLiteral("Include [buro]")};
    CheckBox NarrowBottomLineCheck{NarrowLabelFrame.widget(), QStringLiteral("Include QSL Mgr && Pse/Tnx QSL")};
    Frame WideLabelFrame{client(), QStringLiteral("2-column QSL Labels")};
    TextBox WideLabelModel{WideLabelFrame.widget()};
    TextBox WideTopOffset{WideLabelFrame.widget()};
    ControlArray<TextBox> WideColumnOffset; // columns 1-2 in boxes 0-1
    TextBox WideLabelsPerColumn{WideLabelFrame.widget()};
    TextBox WideRowHeight{WideLabelFrame.widget()};
    TextBox WideLabelWidth{WideLabelFrame.widget()};
    CheckBox LabelIncludeViaCheck{WideLabelFrame.widget(), QStringLiteral("Include QSL Mgr in confirmation")};
    CheckBox WideLabelIncludeBuroCheck{WideLabelFrame.widget(), QStringLiteral("Include [buro] in confirmation")};
    Frame SingleLabelFrame{client(), QStringLiteral("Single QSL Labels")};
    TextBox SingleLabelHeight{SingleLabelFrame.widget()};
    TextBox SingleLabelWidth{SingleLabelFrame.widget()};
    CheckBox SingleLabelIncludeViaCheck{SingleLabelFrame.widget(), QStringLiteral("Include QSL Mgr in confirmation")};
    CheckBox SingleLabelIncludeBuroCheck{SingleLabelFrame.widget(), QStringLiteral("Include [buro] in confirmation")};
    // 0 the confirmation, 1 the headings (with a background), 2 the QSO
    // information, 3 the bottom line.
    Frame QSLLabelFontsFrame{client(), QStringLiteral("Label Fonts")};
    ControlArray<TextBox> QSLLabelFontName;
    ControlArray<TextBox> QSLLabelFontSize;
    ControlArray<CheckBox> QSLLabelFontBold;
    ControlArray<CheckBox> QSLLabelFontItalic;
    ControlArray<ColorBox> QSLLabelFontForeColor;
    ControlArray<ColorBox> QSLLabelFontBackColor; // 1-3
    // Envelopes: box 0 of the offsets and airmail boxes for DX envelopes, 1
    // for self-addressed ones.
    Frame EnvelopeUnitsFrame{client(), QStringLiteral("Units")};
    ControlArray<OptionButton> EnvelopeUnits;
    Frame ReturnAddressFrame{client(), QStringLiteral("Return Address")};
    ControlArray<TextBox> ReturnAddress;
    TextBox EnvelopeTopMargin{ReturnAddressFrame.widget()};
    TextBox EnvelopeLeftMargin{ReturnAddressFrame.widget()};
    Frame DXEnvelopeFrame{client(), QStringLiteral("DX Envelope")};
    Frame SelfEnvelopeFrame{client(), QStringLiteral("Self-addressed Envelope")};
    ControlArray<TextBox> EnvelopeTopOffset;
    ControlArray<TextBox> EnvelopeLeftOffset;
    ControlArray<CheckBox> AirmailCheck;
    Frame EnvelopeOrientationFrame{client(), QStringLiteral("Printer Orientation")};
    ControlArray<OptionButton> EnvelopeOrientation; // 0 "Portrait", 1 "Landscape"
    CheckBox EnvelopeUpperCaseAddressCheck{client(), QStringLiteral("Print DX address in upper case")};
    CheckBox EnvelopeAppendCallsign{client(), QStringLiteral("Append callsign to first line of address")};
    // 0 the DX address, 1 the return address, 2 the self-addressed envelope's address.
    Frame EnvelopeFontsFrame{client(), QStringLiteral("Envelope Fonts")};
    ControlArray<TextBox> EnvelopeFontName;
    ControlArray<TextBox> EnvelopeFontSize;
    ControlArray<CheckBox> EnvelopeFontBold;
    ControlArray<CheckBox> EnvelopeFontItalic;
    ControlArray<ColorBox> EnvelopeFontForeColor;
    // Address labels.
    Frame AddressLabelUnitsFrame{client(), QStringLiteral("Units")};
    ControlArray<OptionButton> AddressLabelUnits;
    Frame LabelReturnAddressFrame{client(), QStringLiteral("Return Address")};
    ControlArray<TextBox> LabelReturnAddress;
    Frame EnvelopeNarrowLabelFrame{client(), QStringLiteral("3-column Address Labels")};
    TextBox EnvelopeNarrowLabelModel{EnvelopeNarrowLabelFrame.widget()};
    TextBox EnvelopeNarrowTopOffset{EnvelopeNarrowLabelFrame.widget()};
    ControlArray<TextBox> EnvelopeNarrowColumnOffset;
    TextBox EnvelopeNarrowLabelsPerColumn{EnvelopeNarrowLabelFrame.widget()};
    TextBox EnvelopeNarrowRowHeight{EnvelopeNarrowLabelFrame.widget()};
    TextBox EnvelopeNarrowLabelWidth{EnvelopeNarrowLabelFrame.widget()};
    Frame EnvelopeWideLabelFrame{client(), QStringLiteral("2-column Address Labels")};
    TextBox EnvelopeWideLabelModel{EnvelopeWideLabelFrame.widget()};
    TextBox EnvelopeWideTopOffset{EnvelopeWideLabelFrame.widget()};
    ControlArray<TextBox> EnvelopeWideColumnOffset;
    TextBox EnvelopeWideLabelsPerColumn{EnvelopeWideLabelFrame.widget()};
    TextBox EnvelopeWideRowHeight{EnvelopeWideLabelFrame.widget()};
    TextBox EnvelopeWideLabelWidth{EnvelopeWideLabelFrame.widget()};
    Frame EnvelopeSingleLabelFrame{client(), QStringLiteral("Single Address Labels")};
    TextBox EnvelopeSingleLabelHeight{EnvelopeSingleLabelFrame.widget()};
    TextBox EnvelopeSingleLabelWidth{EnvelopeSingleLabelFrame.widget()};
    CheckBox LabelUpperCaseAddressCheck{client(), QStringLiteral("Print DX address in upper case")};
    CheckBox LabelAppendCallsign{client(), QStringLiteral("Append callsign to first line of address")};
    // The font and colour pickers of the card blocks and the envelope
    // addresses (QSLPrintFonts.cpp): a name or size box's double-click
    // and a colour box's click. While one picker is being prepared or shown
    // no other starts.
    bool FontDialogInProgress = false;
    void CardFontName_DblClick(int index);
    void EnvelopeFontName_DblClick(int index);
    void QSLLabelFontName_DblClick(int index);
    void QSLLabelFontForeColor_DblClick(int index);
    void QSLLabelFontBackColor_DblClick(int index);
    void QSLLabelFontColor_DblClick(ColorBox& box, const char* handler);
    void CardFontColor_DblClick(int index);
    void EnvelopeFontForeColor_DblClick(int index);
    // The return address boxes in the return address's font and colour.
    void UpdateReturnAddressFont();
    // The envelope preview's sample DX address lines (labels 57-61, inside
    // the DX envelope's frame) in the DX address's font and colour.
    ControlArray<Label> QSLConfigLabel;
    void UpdateDXAddressFont();
    // The tool tips of the boxes measured in the unit (0 inches, 1 millimetres).
    void AddressLabelUnitsTips(int units);
    // The QSL labels' lengths (QSLPrintLabelLayout.cpp).
    void QSLLabelUnitsTips(int units);
    void EnvelopeUnitsTips(int units);
    Frame AddressFileFrame{client(), QStringLiteral("Address File")};
    CheckBox AddressReportUnique{AddressFileFrame.widget(), QStringLiteral("Report one address per callsign")};

    // Puts the stored print settings, fonts aside, into the controls, each key
    // by itself: a value its form refuses gives the control its default and an
    // error-log line. A group is saved only once it has been loaded. The
    // opening of the QSL queue calls it at each log.
    void InitializeQSLInfo();
    // The background picture dialog: the chosen pathname into its box (which
    // saves it) and its folder into QSLCardBackgroundImageFolder.
    void SelectBackgroundImage();
    // The dialog's start folder, as loaded with the settings.
    QString BackgroundImageFolder() const { return backgroundImageFolder_; }


    // The window's construction steps, in the order the window takes them.
    void buildPrintSettings();
    void wirePrintSettings();
    void layoutPrintSettings(QWidget* const pages[]);
    void loadPrintFonts();
    void savePrintFonts();

private:
    void wireFontOptions();
    void wireCardLayout();
    void updateEnvelopePreview(int font);
    // Writes the group's keys from its controls in one write, once the group
    // has been loaded (the print settings' save).
    void savePrintGroup(int group);
    // Each group: loaded from the store; a save while loading writes nothing.
    std::vector<bool> printGroupLoaded_;
    // What the loads of the print settings left, row by row (the fonts'
    // unload sweep writes from it).
    OptionTable::LoadState printLoad_;
    bool loadingPrintSettings_ = false;
    QString backgroundImageFolder_;
};

namespace QSLSetupFonts {
// The font dialog's opening choice for a block: the name box's face, bold and
// italic, and the size box's number rounded (a half to the even neighbour),
// the default size when the box holds no number.
platform::FontChoice InitialFontChoice(const QString& name, const QString& sizeText, bool bold, bool italic,
                                       double defaultSize);
// The tool tip of a box measured in the address labels' or the envelopes'
// unit, by the box's name; "" for a box not measured in it.
QString AddressLabelUnitTip(const QString& boxName, int units);
QString EnvelopeUnitTip(const QString& boxName, int units);
} // namespace QSLSetupFonts
