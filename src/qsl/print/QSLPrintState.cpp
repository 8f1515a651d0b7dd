/*
 * Gathers the stored options and the queue tab's boxes into one QslJobSettings value, with
 * defaults filled in for fonts and colours that are missing or unreadable. Offsets and row heights
 * of labels stay as text, which PrintOutput reads when it places a cell. It also holds the
 * program's single QSLPrintState, shared by reference and reset in place.
 */
#include "qsl/print/QSLPrintState.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/QSLTab.h"

namespace DXQSLModule {

namespace {

// The two missing flags let a job tell an Arial or a size of 10 that was chosen from one filled in
// here.
PrintFont configuredCardFont(int item) {
    PrintFont f;
    f.name = Options::CardFontName(item).trimmed();
    if (f.name.isEmpty()) {
        f.name = QStringLiteral("Arial");
        f.nameMissing = true;
    }
    double size = 0;
    // A size that reads as a number but is zero or negative is treated like an unreadable one.
    if (Common::MeasurementToNumber(Options::CardFontSize(item), size) && size > 0) {
        f.size = size;
    } else {
        f.size = 10;
        f.sizeMissing = true;
    }
    f.bold = Options::CardFontBold(item);
    f.italic = Options::CardFontItalic(item);
    return f;
}

} // namespace

// The setting is a decimal number with red in the lowest byte, then green, then blue: 255 is red,
// 65280 green and 16711680 blue. Higher bits are ignored, and negative or unreadable text gives
// the fallback.
QColor SettingColour(const QString& text, const QColor& fallback) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        return fallback;
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

// The mode only decides which printer is named; card and label settings are both read whatever the
// job is.
QslJobSettings TakeQslJobSettings(qint16 mode) {
    QslJobSettings s;
    s.mode = mode;
    // The tab may be absent. The job then has no preview, lets every sent-via value through and
    // counts "0" missing labels.
    QSLTab* tab = QueueTab();
    s.preview = tab && tab->QSLPrintPreviewCheck.value() == 1;
    // A box that is ticked but hidden counts as off.
    for (int i = 0; i < 4; ++i)
        s.includeVia[size_t(i)] = !tab || (tab->IncludeViaCheck[i].value() == 1 && tab->IncludeViaCheck[i].visible());
    const bool cards = mode == 0 || mode == 8;
    s.printer = cards ? Options::PrinterName() : Options::LabelPrinterName();
    s.ignorePrinterMargins = Options::OverridePrinterMarginsCheck();

    // A choice nobody made yet is the settings' default (inches, Freq).
    s.millimetres = Options::QSLCardUnits() == 1;
    s.cardWidth = Options::QSLCardWidth();
    s.cardHeight = Options::QSLCardHeight();
    s.cardSideBorder = Options::QSLCardSideBorders();
    s.cardTopBorder = Options::QSLCardTopBorder();
    s.secondRowOffset = Options::QSLCardSecondRowOffset();
    // The stored numbers do not follow the order of the layouts. 1, and any value not listed,
    // gives four cards.
    const int layout = Options::CardsPerPage();
    s.layout = layout == 0 ? CardLayout::RightFeed
               : layout == 3 ? CardLayout::CenterFeed
               : layout == 2 ? CardLayout::LeftFeed
                             : CardLayout::FourCards;
    s.cutlines = Options::PrintCutlinesCheck();
    s.cardGridLines = Options::PrintGridLinesCheck(0);
    s.freqColumn = Options::CardFreqBandButton() != 1;
    s.showStationCallsign = Options::QSLPrintOpCallsignCheck();
    s.dropCallsign = Options::DropCallCheck();
    s.multipleQSOs = Options::MultiQSOQSLCheck();
    s.includeManager = Options::QSLCardIncludeViaCheck();
    s.includeBuro = Options::QSLCardIncludeBuroCheck();
    for (int i = 0; i < 4; ++i) {
        s.upperLeft[size_t(i)] = Options::QSLInfoUpperLeft(i);
        s.upperRight[size_t(i)] = Options::QSLInfoUpperRight(i);
    }
    s.lowerLeft = Options::QSLInfoLowerLeft();
    s.lowerRight = Options::QSLInfoLowerRight();
    for (int i = 0; i < 6; ++i)
        s.cardFonts[size_t(i)] = configuredCardFont(i);
    // There are more colours than fonts, so indexes 6 to 8 have no card font beside them.
    for (int i = 0; i < 9; ++i)
        s.cardColours[size_t(i)] = SettingColour(Options::CardFontColor(i));
    s.backgroundEnabled = Options::BackgroundImageEnabledCheck();
    s.backgroundPath = Options::BackgroundImagePathname();

    // Labels have their own unit, separate from the cards' one. Lengths are read without
    // conversion, so a job has to pair them with the flag of its own kind.
    s.labelMillimetres = Options::QSLLabelUnits() == 1;
    // The count matches the limit QuadX puts on the column index (2 here, 1 for wide labels);
    // change both together.
    for (int i = 0; i < 3; ++i)
        s.narrowColumnOffset[size_t(i)] = Options::NarrowColumnOffset(i);
    s.narrowTopOffset = Options::NarrowTopOffset();
    s.narrowLabelWidth = Options::NarrowLabelWidth();
    s.narrowRowHeight = Options::NarrowRowHeight();
    s.narrowLabelsPerColumn = Options::NarrowLabelsPerColumn();
    s.narrowBottomLine = Options::NarrowBottomLineCheck();
    s.narrowIncludeBuro = Options::NarrowLabelIncludeBuroCheck();
    for (int i = 0; i < 2; ++i)
        s.wideColumnOffset[size_t(i)] = Options::WideColumnOffset(i);
    s.wideTopOffset = Options::WideTopOffset();
    s.wideLabelWidth = Options::WideLabelWidth();
    s.wideRowHeight = Options::WideRowHeight();
    s.wideLabelsPerColumn = Options::WideLabelsPerColumn();
    s.wideIncludeManager = Options::LabelIncludeViaCheck();
    s.wideIncludeBuro = Options::WideLabelIncludeBuroCheck();
    s.singleLabelWidth = Options::SingleLabelWidth();
    s.singleLabelHeight = Options::SingleLabelHeight();
    s.singleIncludeManager = Options::SingleLabelIncludeViaCheck();
    s.singleIncludeBuro = Options::SingleLabelIncludeBuroCheck();
    for (int i = 0; i < 4; ++i) {
        PrintFont f;
        f.name = Options::QSLLabelFontName(i).trimmed();
        f.nameMissing = f.name.isEmpty();
        if (f.nameMissing)
            f.name = QStringLiteral("Arial");
        // The text is kept beside the parsed size because a refused size is replaced: "abc" leaves
        // "abc" here, 10 in the font and sizeMissing set.
        s.labelFontSizeText[size_t(i)] = Options::QSLLabelFontSize(i);
        double size = 0;
        f.sizeMissing = !(Common::MeasurementToNumber(s.labelFontSizeText[size_t(i)], size) && size > 0);
        f.size = f.sizeMissing ? 10 : size;
        f.bold = Options::QSLLabelFontBold(i);
        f.italic = Options::QSLLabelFontItalic(i);
        s.labelFonts[size_t(i)] = f;
        s.labelColours[size_t(i)] = SettingColour(Options::QSLLabelFontForeColor(i));
    }
    s.labelFreqColumn = Options::LabelFreqBandButton() != 1;
    s.labelGridLines = Options::PrintGridLinesCheck(1);
    s.missingLabels = tab ? tab->MissingLabels.text() : QStringLiteral("0");
    return s;
}

// Built on the first call and returned by reference, so a change made through one caller is seen
// by the others.
QSLPrintState& PrintState() {
    static QSLPrintState state;
    return state;
}

// Assigns over the existing object, so references such as the one a PrintOutput holds stay valid
// but see default values at once. Calling it while a job draws would take away its geometry.
void ResetQSLPrintState() { PrintState() = QSLPrintState(); }

// An error while reading the state is reported and counts as not complete.
bool PreviewComplete() {
    try {
        return PrintState().PreviewDone;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PreviewComplete"));
        return false;
    }
}

} // namespace DXQSLModule
