#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <array>

// What a QSL card or label job works from and keeps between its steps: the
// settings taken once when the job starts (every later step, the preview's
// Next and Print included, uses them, whatever the QSL tab or the QSL
// configuration window shows meanwhile), and the job's geometry and paging.
namespace DXQSLModule {

// A font as the layout sets it: name, size in points, bold, italic.
struct PrintFont {
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;
    // The settings gave no usable name, size, bold or italic.
    bool nameMissing = false, sizeMissing = false;
};

// The page layouts of the cards.
enum class CardLayout { RightFeed = 0, FourCards = 1, LeftFeed = 2, CenterFeed = 3 };

struct QslJobSettings {
    // The destination: 0 QSL cards, 8 reply cards, 1 3-column labels,
    // 2 2-column labels, 7 single labels.
    qint16 mode = 0;
    bool replyCards() const { return mode == 8; }
    bool preview = false;
    QString printer;
    bool ignorePrinterMargins = false;
    // The sent-via boxes of the QSL tab (B, D, E, R): ticked and shown.
    std::array<bool, 4> includeVia{};

    // Cards.
    bool millimetres = false;
    // The card boxes as typed ("" or not a number keeps the default).
    QString cardWidth, cardHeight, cardSideBorder, cardTopBorder, secondRowOffset;
    CardLayout layout = CardLayout::FourCards;
    bool cutlines = false;
    bool cardGridLines = false;
    bool freqColumn = true;
    bool showStationCallsign = true;
    bool dropCallsign = false;
    bool includeManager = false;
    bool includeBuro = false;
    bool multipleQSOs = true;
    std::array<QString, 4> upperLeft, upperRight;
    QString lowerLeft, lowerRight;
    // Card fonts 0-5 as configured, and the colours of items 0-8.
    std::array<PrintFont, 6> cardFonts;
    std::array<QColor, 9> cardColours;
    bool backgroundEnabled = false;
    QString backgroundPath;
    bool backgroundWanted() const { return backgroundEnabled && !replyCards() && !backgroundPath.trimmed().isEmpty(); }

    // Labels: the boxes of the 3-column (narrow), 2-column (wide) and single
    // kinds as typed.
    bool labelMillimetres = false;
    std::array<QString, 3> narrowColumnOffset;
    QString narrowTopOffset, narrowLabelWidth, narrowRowHeight, narrowLabelsPerColumn;
    bool narrowBottomLine = false, narrowIncludeBuro = false;
    std::array<QString, 2> wideColumnOffset;
    QString wideTopOffset, wideLabelWidth, wideRowHeight, wideLabelsPerColumn;
    bool wideIncludeManager = false, wideIncludeBuro = false;
    QString singleLabelWidth, singleLabelHeight;
    bool singleIncludeManager = false, singleIncludeBuro = false;
    // The confirmation, heading, QSO information and bottom line fonts.
    std::array<PrintFont, 4> labelFonts;
    std::array<QString, 4> labelFontSizeText;
    std::array<QColor, 4> labelColours;
    bool labelFreqColumn = true;
    bool labelGridLines = false;
    // The QSL tab's "Missing labels" as typed.
    QString missingLabels;
};

// The settings of a job for the destination, from Options:: and the QSL tab.
QslJobSettings TakeQslJobSettings(qint16 mode);

// A colour as the settings keep it (a number: red in the low byte).
QColor SettingColour(const QString& text, const QColor& fallback = Qt::black);

// The geometry and paging of the job that runs or ran last. Lengths are in
// the job's unit (inches or millimetres); positions inside a card from its
// quadrant's origin, the printer's from the sheet's top left corner.
struct QSLPrintState {
    QslJobSettings job;
    bool haveJob = false;

    // The printer and its page.
    double PrinterXMargin = 0, PrinterYMargin = 0;
    double PrintableX = 0, PrintableY = 0;
    double PageWidth = 0, PageHeight = 0;
    double OriginOffsetX = 0, OriginOffsetY = 0;
    // The geometry was worked out for the preview's canvas.
    bool Previewing = false;

    // Cards.
    double CardWidth = 0, CardHeight = 0, CardSideBorder = 0, CardTopBorder = 0;
    double CardInternalWidth = 0, CardInternalHeight = 0;
    int QSORowsPerCard = 0;
    double CallsignY = 0;
    int BackgroundImageWidth = 0, BackgroundImageHeight = 0;
    QImage background;

    // Positions and columns.
    double ConfirmationY = 0, HeadingY = 0, FirstRowY = 0, RowY = 0;
    double DateLeft = 0, TimeLeft = 0, FreqLeft = 0, ModeLeft = 0, RSTLeft = 0, QSLLeft = 0, NotesLeft = 0;

    // Labels.
    double LabelWidth = 0, LabelHeight = 0, LabelLeftMargin = 0;
    double HeadingLineHeight = 0, HeadingGap = 0, QSOInfoLineHeight = 0, QSOInfoGap = 0, BottomLineY = 0;
    int QSORowsPerLabel = 0;
    QString LabelViaText, LabelBottomMessage;
    int NarrowLabelColumns = 3, WideLabelColumns = 2, LabelsPerPage = 0, UsedLabels = 0;
    // The kind of the last label job (0 before the first).
    int QSLLabelWidth = 0;
    double LabelAreaLeft = 0, LabelAreaTop = 0, LabelAreaRight = 0, LabelAreaBottom = 0;

    // Paging.
    int CurrentPage = 0, CurrentQuad = 0, QSORowIndex = 0;
    bool PreviewDone = false;
    int CardNumber = 0;
};

QSLPrintState& PrintState();
// Forgets the last job (the log's close, tests).
void ResetQSLPrintState();
// The preview has drawn its last sheet.
bool PreviewComplete();

} // namespace DXQSLModule
