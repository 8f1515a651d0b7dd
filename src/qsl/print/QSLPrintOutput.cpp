/*
 * Turns positions given as a cell plus an offset into inches and draws text, lines and images
 * there. QuadX and QuadY work out the cell's origin from the shared QSLPrintState on each call, so
 * the job's geometry has to be in that state before anything is drawn. Fonts pass through setFont,
 * which settles the name and size, and apply, which hands the surface a QFont only when it
 * changed. PrintText and PrintLine report their own errors and return, while drawLine and
 * drawImage let them reach the caller.
 */
#include "qsl/print/QSLPrintOutput.h"

#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/print/QSLPrinting.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace DXQSLModule {

namespace {

// Serves both as the resolution of the reference device and as the divisor that turns its dots
// into inches, so the two cannot drift apart.
constexpr double kReferenceDpi = 1200;

// The families of the printer's common fonts and the installed ones with
// their metrics.
QString aliasOf(const QString& upper) {
    // The keys are upper case because the lookup is exact. A name without an entry gives an empty
    // string, which InstalledFontFamily takes as no alias.
    static const QHash<QString, QString> aliases = {
        {QStringLiteral("ARIAL"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("HELVETICA"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ARIAL NARROW"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("TIMES NEW ROMAN"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("TIMES"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("COURIER NEW"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("COURIER"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("CONSOLAS"), QStringLiteral("DejaVu Sans Mono")},
        {QStringLiteral("VERDANA"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("TAHOMA"), QStringLiteral("DejaVu Sans")},
    };
    return aliases.value(upper);
}

// Without hinting, glyph advances are not fitted to a pixel grid, so widths scale evenly with the
// point size.
QFont qfontOf(const QString& family, double size, bool bold, bool italic) {
    QFont f(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A single pixel is enough, since the image only carries a resolution for the metrics. QImage
// counts dots per metre: 1200 / 0.0254 rounds to 47244.
const QImage& referenceDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(kReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

struct FontKey {
    QString name;
    double size;
    bool bold, italic;
    bool operator==(const FontKey& o) const {
        return name == o.name && size == o.size && bold == o.bold && italic == o.italic;
    }
};

// The size is hashed in thousandths (9.75 gives 9750). Sizes closer than that may share a hash,
// yet operator== still keeps them as separate entries.
size_t qHash(const FontKey& k, size_t seed = 0) {
    return ::qHash(k.name, seed) ^ ::qHash(qint64(k.size * 1000)) ^ (k.bold ? 1 : 0) ^ (k.italic ? 2 : 0);
}

// One metrics object per font, kept for the run.
const QFontMetricsF& referenceMetrics(const PrintFont& font) {
    // The result refers to a value inside this hash, and a later insert may move it, so use it at
    // once as ReferenceTextWidth and ReferenceHeightA do.
    static QHash<FontKey, QFontMetricsF> cache;
    const FontKey key{font.name, font.size, font.bold, font.italic};
    auto it = cache.find(key);
    if (it == cache.end()) {
        QString family = InstalledFontFamily(font.name);
        // A font that is not installed is measured as Arial or its alias. If that is absent too,
        // the family stays empty and Qt chooses one.
        if (family.isEmpty())
            family = InstalledFontFamily(QStringLiteral("Arial"));
        it = cache.insert(key, QFontMetricsF(qfontOf(family, font.size, font.bold, font.italic), &referenceDevice()));
    }
    return it.value();
}

} // namespace

// Results are kept by trimmed upper-case name, empty ones included, so a font installed while the
// program runs is not noticed for a name already asked.
QString InstalledFontFamily(const QString& name) {
    static QHash<QString, QString> resolved;
    const QString upper = name.trimmed().toUpper();
    auto it = resolved.find(upper);
    if (it != resolved.end())
        return it.value();
    QString family;
    if (!upper.isEmpty()) {
        const QStringList families = QFontDatabase::families();
        // The spelling returned is Qt's own, not the caller's. If several families differ only in
        // case, the last one listed is used.
        for (const QString& f : families)
            if (f.toUpper() == upper)
                family = f;
        // The alias is tried only after the name itself was not found, so a real Arial goes before
        // Liberation Sans.
        if (family.isEmpty()) {
            const QString alias = aliasOf(upper);
            if (!alias.isEmpty() && families.contains(alias))
                family = alias;
        }
    }
    resolved.insert(upper, family);
    return family;
}

bool FixedFont(const QString& name) {
    const QString upper = name.toUpper();
    return upper == QLatin1String("COURIER") || upper == QLatin1String("COURIER NEW") ||
           upper == QLatin1String("CONSOLAS");
}

void TellPrintJob(const QString& message, const QString& title) {
    platform::Dialogs::current().msgBox(message, platform::vbOKOnly,
                                        title.isEmpty() ? CorvelModule::GetProgramName() : title);
}

QString SeeQSLSetupTab(const QString& message, const QString& tab) {
    return message + QStringLiteral("; see the \"") + tab + QStringLiteral("\" tab of the QSL Configuration window");
}

// Set the font on the output first, since the widths depend on it. The edges are a running sum: a
// first edge of 0.25 and samples 0.5 and 0.4 wide give 0.25, 0.75 and 1.15.
void SetColumnEdges(PrintOutput& out, double first, const std::array<QString, 6>& samples) {
    QSLPrintState& s = out.state();
    double* const edges[] = {&s.DateLeft, &s.TimeLeft, &s.FreqLeft, &s.ModeLeft, &s.RSTLeft, &s.QSLLeft, &s.NotesLeft};
    *edges[0] = first;
    for (size_t i = 0; i < samples.size(); ++i)
        *edges[i + 1] = *edges[i] + out.textWidth(samples[i]);
}

QString FixedThreeDecimals(double value) {
    QString text = QString::number(value, 'f', 3);
    const QString mark = LocaleInfo::GetLocaleDecimalSeparator();
    if (!mark.isEmpty())
        text.replace(QLatin1Char('.'), mark);
    return text;
}

// Relies on the ISO layout, where the ten characters of the date and one separator come before the
// time: "2024-05-01 18:45:00" gives "1845".
QString TimeOfDayText(double date) { return platform::ole::isoDateTime(date).mid(11, 5).remove(QLatin1Char(':')); }

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

bool ReadRowFrequency(const QString& text, double& value) {
    // Cleared before the tests, so a text that is not in number form leaves 0 and not the caller's
    // old value.
    value = 0;
    if (!Common::IsFormattedReal(text))
        return false;
    if (!Common::LocaleTextToNumber(text, value))
        throw platform::Error(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return value != 0;
}

// The C form is tried first, so "2.5" is 2.5 in any locale, and "1.250" is 1.25 even where the
// point groups thousands. "2,5" fails there and goes on to MeasurementToNumber. No unit is
// converted.
bool ReadMeasure(const QString& text, double& value) {
    bool ok = false;
    const double c = text.trimmed().toDouble(&ok);
    if (ok) {
        value = c;
        return true;
    }
    return Common::MeasurementToNumber(text, value);
}

double ReferenceTextWidth(const PrintFont& font, const QString& text) {
    return referenceMetrics(font).horizontalAdvance(text) / kReferenceDpi;
}

// This is the font's ascent plus descent, not the height of the letter's ink.
double ReferenceHeightA(const PrintFont& font) { return referenceMetrics(font).height() / kReferenceDpi; }

// The surface and the state are held by reference and must outlive this object. Arial is only
// noted here; the surface gets no font until setFont runs.
PrintOutput::PrintOutput(platform::print::DrawSurface& surface, QSLPrintState& state, bool millimetres)
    : surface_(surface), state_(state), millimetres_(millimetres),
      fixedMetrics_(dynamic_cast<platform::print::RecordingSurface*>(&surface) != nullptr) {
    font_.name = QStringLiteral("Arial");
}

bool PrintOutput::setFont(const PrintFont& font) {
    font_ = font;
    // With fixed metrics only a blank name is refused, so a recording keeps font names that are
    // not installed.
    bool refused = font_.name.trimmed().isEmpty() || (!fixedMetrics_ && InstalledFontFamily(font_.name).isEmpty());
    if (refused)
        font_.name = QStringLiteral("Arial");
    // Written as a negated comparison so that a size that is not a number also becomes 10.
    if (!(font_.size >= 1))
        font_.size = 10;
    apply();
    return !refused;
}

void PrintOutput::apply() {
    const QString family = fixedMetrics_ ? font_.name : InstalledFontFamily(font_.name);
    const QFont f = qfontOf(family.isEmpty() ? font_.name : family, font_.size, font_.bold, font_.italic);
    // The flag is needed because applied_ starts as a default QFont, which could equal the first
    // font asked for. A font set directly through surface() goes unseen by this comparison.
    if (anyApplied_ && f == applied_)
        return;
    surface_.setFont(f);
    applied_ = f;
    anyApplied_ = true;
}

// With fixed metrics, ten characters at size 12 are 10 x 0.1 x 12 / 8 = 1.5 inches, or 38.1 in a
// millimetre job.
double PrintOutput::textWidth(const QString& text) const {
    if (fixedMetrics_)
        return units(text.size() * 0.1 * font_.size / 8);
    return units(ReferenceTextWidth(font_, text));
}

double PrintOutput::heightA() const {
    if (fixedMetrics_)
        return units(0.15 * font_.size / 8);
    return units(ReferenceHeightA(font_));
}

double PrintOutput::QuadX(int cell) const {
    const QSLPrintState& s = state_;
    switch (s.job.mode) {
    case 0:
    case 8:
        // With a card 5.5 wide, a side border of 0.25 and an origin offset of 0.1, RightFeed
        // starts at 0.15, CenterFeed at 2.9 and LeftFeed at 5.65. Of four cards, 1 and 3 are on
        // the left, 2 and 4 on the right.
        switch (s.job.layout) {
        case CardLayout::RightFeed: return s.CardSideBorder - s.OriginOffsetX;
        case CardLayout::CenterFeed: return s.CardWidth / 2 + s.CardSideBorder - s.OriginOffsetX;
        case CardLayout::LeftFeed: return s.CardWidth + s.CardSideBorder - s.OriginOffsetX;
        case CardLayout::FourCards:
            if (cell == 1 || cell == 3)
                return s.CardSideBorder - s.OriginOffsetX;
            if (cell == 2 || cell == 4)
                return s.CardWidth + s.CardSideBorder - s.OriginOffsetX;
            return 0;
        }
        return 0;
    case 1:
    case 2: {
        const bool narrow = s.job.mode == 1;
        const int columns = narrow ? s.NarrowLabelColumns : s.WideLabelColumns;
        // The modulo below would divide by zero without columns, so this is reported and the
        // origin falls back to 0.
        if (columns < 1) {
            Common::ReportError(11, QStringLiteral("DXQSLModule.QuadX"));
            return 0;
        }
        if (cell < 1)
            return 0;
        // Cells count from 1, across and then down: with three columns, cell 5 is in column 1
        // (from 0), the middle one.
        const int column = (cell - 1) % columns;
        double offset = 0;
        // There are three narrow and two wide offsets, so a column beyond them takes the last one
        // instead of reading past the array.
        const QString text = narrow ? s.job.narrowColumnOffset[size_t(std::min(column, 2))]
                                    : s.job.wideColumnOffset[size_t(std::min(column, 1))];
        if (!ReadMeasure(text, offset))
            offset = 0;
        return offset - s.OriginOffsetX;
    }
    case 7: return s.OriginOffsetX;
    default: return 0;
    }
}

double PrintOutput::QuadY(int cell) const {
    const QSLPrintState& s = state_;
    switch (s.job.mode) {
    case 0:
    case 8: {
        // The lower end of the printable area. At 10.75, with a card 3.5 high, a top border of
        // 0.25 and an origin offset of 0.1, RightFeed starts at 7.4, CenterFeed at 3.775 and
        // LeftFeed at 0.15.
        const double bottom = s.PrinterYMargin + s.PrintableY;
        switch (s.job.layout) {
        case CardLayout::RightFeed: return bottom - s.CardHeight + s.CardTopBorder - s.OriginOffsetY;
        case CardLayout::CenterFeed: return (bottom - s.CardHeight) / 2 + s.CardTopBorder - s.OriginOffsetY;
        case CardLayout::LeftFeed: return s.CardTopBorder - s.OriginOffsetY;
        case CardLayout::FourCards: {
            if (cell == 1 || cell == 2)
                return s.CardTopBorder - s.OriginOffsetY;
            // The extra gap above cards 3 and 4. An unreadable setting counts as 0, which puts the
            // second row directly below the first.
            double second = 0;
            if (!ReadMeasure(s.job.secondRowOffset, second))
                second = 0;
            if (cell == 3 || cell == 4)
                return s.CardHeight + s.CardTopBorder + second - s.OriginOffsetY;
            return 0;
        }
        }
        return 0;
    }
    case 1:
    case 2: {
        const bool narrow = s.job.mode == 1;
        const int columns = narrow ? s.NarrowLabelColumns : s.WideLabelColumns;
        if (columns < 1) {
            Common::ReportError(11, QStringLiteral("DXQSLModule.QuadY"));
            return 0;
        }
        if (cell < 1)
            return 0;
        // Rows count from 1: with three columns, cell 5 gives 4 / 3 + 1 = 2, one row height below
        // the top offset.
        const int row = (cell - 1) / columns + 1;
        double height = 0, top = 0;
        // An unreadable height or top offset is reported here and gives 0, whereas QuadX quietly
        // takes an unreadable column offset as 0.
        if (!ReadMeasure(narrow ? s.job.narrowRowHeight : s.job.wideRowHeight, height) ||
            !ReadMeasure(narrow ? s.job.narrowTopOffset : s.job.wideTopOffset, top)) {
            Common::ReportError(13, QStringLiteral("DXQSLModule.QuadY"));
            return 0;
        }
        return height * (row - 1) + top - s.OriginOffsetY;
    }
    case 7: return s.OriginOffsetY;
    default: return 0;
    }
}

void PrintOutput::PrintText(int cell, const QString& text, double x, double y, const QString& fontName, int size,
                            const QColor& colour) {
    try {
        const double left = QuadX(cell) + x;
        const double top = QuadY(cell) + y;
        // Starts from the current font to carry over bold and italic. The new font stays set after
        // the call, so later textWidth and heightA calls measure in it.
        PrintFont f = font_;
        f.name = fontName;
        f.size = size;
        setFont(f);
        surface_.setTextColor(colour);
        // A failure to draw is handled apart from the outer catch: its box appears once while the
        // flag stays set, so a page full of texts does not open one box each. The pointer is reset
        // on each failure.
        try {
            surface_.drawText(QPointF(inches(left), inches(top)), text);
        } catch (const std::exception& e) {
            if (!GetPrintTextErrorShown()) {
                SetPrintTextErrorShown(true);
                platform::Dialogs::current().msgBox(QStringLiteral("unable to print text: ") + QString::fromUtf8(e.what()),
                                                    platform::vbOKOnly, CorvelModule::GetProgramName());
            }
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintText"));
    }
}

void PrintOutput::PrintLine(int cell, double x1, double y1, double x2, double y2, const QColor& colour) {
    try {
        const double x = QuadX(cell), y = QuadY(cell);
        drawLine(x + x1, y + y1, x + x2, y + y2, colour);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintLine"));
    }
}

// The points are converted to inches, but the line width is passed on in pixels.
void PrintOutput::drawLine(double x1, double y1, double x2, double y2, const QColor& colour) {
    surface_.drawLine(QPointF(inches(x1), inches(y1)), QPointF(inches(x2), inches(y2)), colour, lineWidth_);
}

void PrintOutput::drawImage(double x, double y, double width, double height, const QImage& image) {
    surface_.drawImage(QRectF(inches(x), inches(y), inches(width), inches(height)), image);
}

} // namespace DXQSLModule
