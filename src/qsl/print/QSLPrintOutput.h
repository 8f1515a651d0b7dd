#pragma once

#include "platform/print/DrawSurface.h"
#include "qsl/print/QSLPrintState.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>

// The output of a card or label job: a DrawSurface (the printer's page, the
// preview's canvas or a recording) addressed in the job's unit, by cell (a
// card's quadrant, a label's position) and an offset inside it.
//
// Every width and "A" height that decides the layout is measured once per
// font on one reference, whatever the surface (a 1200 dpi device without
// hinting), so that the preview and the printer lay out the same rows; a
// RecordingSurface measures with fixed metrics instead (a character 0.1 x
// size / 8 inch wide, "A" 0.15 x size / 8 inch high).
namespace DXQSLModule {

// The installed family a font name stands for ("Arial" is Liberation Sans
// where only that is installed); "" when neither the name nor a known alias
// is installed.
QString InstalledFontFamily(const QString& name);

// True for "COURIER", "COURIER NEW" and "CONSOLAS" in any letter case.
bool FixedFont(const QString& name);

class PrintOutput {
public:
    PrintOutput(platform::print::DrawSurface& surface, QSLPrintState& state, bool millimetres);

    platform::print::DrawSurface& surface() { return surface_; }
    QSLPrintState& state() { return state_; }
    bool millimetres() const { return millimetres_; }
    void setMillimetres(bool millimetres) { millimetres_ = millimetres; }

    // Puts a font on the surface; a name the surface refuses gives "Arial"
    // and a size below 1 point gives 10, each on its own. False when the
    // name was refused.
    bool setFont(const PrintFont& font);
    const PrintFont& font() const { return font_; }

    // Measures in the current font, in the job's unit.
    double textWidth(const QString& text) const;
    double heightA() const;

    // The cell's origin on the surface.
    double QuadX(int cell) const;
    double QuadY(int cell) const;

    // A text with its top left corner at the cell's origin plus the offsets,
    // in the font name and size given (bold and italic as they are).
    void PrintText(int cell, const QString& text, double x, double y, const QString& fontName, int size,
                   const QColor& colour);
    // A line between two points of the cell.
    void PrintLine(int cell, double x1, double y1, double x2, double y2, const QColor& colour);
    // A line in the surface's own coordinates (the job's unit).
    void drawLine(double x1, double y1, double x2, double y2, const QColor& colour);
    void drawImage(double x, double y, double width, double height, const QImage& image);
    void setLineWidth(int pixels) { lineWidth_ = pixels; }
    int lineWidth() const { return lineWidth_; }

private:
    double inches(double value) const { return millimetres_ ? value / 25.4 : value; }
    double units(double inchValue) const { return millimetres_ ? inchValue * 25.4 : inchValue; }
    void apply();

    platform::print::DrawSurface& surface_;
    QSLPrintState& state_;
    bool millimetres_;
    bool fixedMetrics_;
    PrintFont font_;
    QFont applied_;
    bool anyApplied_ = false;
    int lineWidth_ = 1;
};

// An output that only measures (the reference metrics) while a job works
// out its geometry.
struct MeasuringOutput {
    platform::print::CanvasSurface canvas{QSizeF(0.01, 0.01), 100};
    PrintOutput out;
    MeasuringOutput(QSLPrintState& state, bool millimetres) : out(canvas, state, millimetres) {}
};

// The fixed width and "A" height of a font (a RecordingSurface's metrics),
// and the reference ones, in inches.
double ReferenceTextWidth(const PrintFont& font, const QString& text);
double ReferenceHeightA(const PrintFont& font);

// A print job's box with one OK button, titled with the program's name
// unless another title is given.
void TellPrintJob(const QString& message, const QString& title = QString());
// A refusal with the place the operator puts it right: the message, then
// "; see the "Cards" tab of the QSL Configuration window" for that tab.
QString SeeQSLSetupTab(const QString& message, const QString& tab);

// The left edges of the QSO table's seven columns (DateLeft ... NotesLeft):
// the first at `first`, each next one the width of its sample text further
// on, in the output's current font.
void SetColumnEdges(PrintOutput& out, double first, const std::array<QString, 6>& samples);

// "0.000" in the user's decimal mark ("." until the locale is read).
QString FixedThreeDecimals(double value);
// The time of a date as "hhnn".
QString TimeOfDayText(double date);

// VB's CInt: to the nearest whole number, a half to the even one.
int RoundHalfEven(double value);

// A length as the settings keep it, read in the user's or the C form; false
// when it is no number.
bool ReadMeasure(const QString& text, double& value);

// A QSO row's FREQ as the frequency cell shows it: true, with the value,
// when the text is in the locale's number form (digits, signs, its decimal
// and grouping marks) and not 0; false when the cell shows the band instead.
// A text of that form that is still no number stops the row (type mismatch).
bool ReadRowFrequency(const QString& text, double& value);

} // namespace DXQSLModule
