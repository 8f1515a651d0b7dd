/*
 * Turns drawing calls given in inches into device pixels or into lines of text. PainterSurface
 * does the scaling: it multiplies by its dots per inch on the way in and divides font metrics by
 * it on the way out. CanvasSurface opens a painter on its image for each drawing call and hands
 * the work to a short-lived PainterSurface, so it has to keep the font, the text colour and the
 * page itself. RecordingSurface paints nothing: it appends lines and computes its metrics from the
 * font's point size, so they do not depend on the fonts installed.
 */
#include "platform/print/DrawSurface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace platform::print {

namespace {

QString inches(double value) { return QString::number(value, 'f', 3); }

} // namespace

DrawSurface::~DrawSurface() = default;

PainterSurface::PainterSurface(QPainter& painter, double dotsPerInch, QSizeF pageInches)
    : painter_(painter), dpi_(dotsPerInch), page_(pageInches) {}

QRectF PainterSurface::toDevice(const QRectF& r) const {
    return QRectF(r.x() * dpi_, r.y() * dpi_, r.width() * dpi_, r.height() * dpi_);
}

void PainterSurface::setFont(const QFont& font) { painter_.setFont(font); }

void PainterSurface::drawText(QPointF at, const QString& text) {
    // QPainter places text by its baseline, so the ascent is added to make the point the top left
    // corner. The metrics are taken for the painter's device because the ascent is added in device
    // pixels.
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    painter_.setPen(textColor_);
    painter_.drawText(QPointF(at.x() * dpi_, at.y() * dpi_ + metrics.ascent()), text);
}

void PainterSurface::drawRect(const QRectF& r, const QColor& line) {
    // The pen and brush are put back afterwards, so an outline's colour does not carry over into
    // what the caller paints next with the same painter.
    painter_.save();
    painter_.setPen(line);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(toDevice(r));
    painter_.restore();
}

void PainterSurface::drawLine(QPointF from, QPointF to, const QColor& color, int widthPixels) {
    painter_.save();
    QPen pen(color);
    // The line's ends scale with the resolution but its width does not; 0 or less becomes one
    // pixel.
    pen.setWidthF(qMax(1, widthPixels));
    painter_.setPen(pen);
    painter_.drawLine(QPointF(from.x() * dpi_, from.y() * dpi_), QPointF(to.x() * dpi_, to.y() * dpi_));
    painter_.restore();
}

void PainterSurface::drawImage(const QRectF& r, const QImage& image) { painter_.drawImage(toDevice(r), image); }

double PainterSurface::textWidth(const QString& text) const {
    return QFontMetricsF(painter_.font(), painter_.device()).horizontalAdvance(text) / dpi_;
}

double PainterSurface::lineHeight() const { return QFontMetricsF(painter_.font(), painter_.device()).lineSpacing() / dpi_; }

CanvasSurface::CanvasSurface(QSizeF pageInches, double dotsPerInch) : page_(pageInches), dpi_(dotsPerInch) { clear(); }

CanvasSurface::~CanvasSurface() = default;

void CanvasSurface::resize(QSizeF pageInches) {
    page_ = pageInches;
    clear();
}

void CanvasSurface::clear() {
    // At least one pixel each way, as a painter cannot open on a null image. Letter at 96 dots per
    // inch gives 816 x 1056.
    image_ = QImage(qMax(1, qRound(page_.width() * dpi_)), qMax(1, qRound(page_.height() * dpi_)), QImage::Format_RGB32);
    // Text on the image takes its scale from the image's resolution, so this has to agree with
    // dpi_: 96 / 0.0254 rounds to 3780 dots per metre.
    const int dotsPerMetre = qRound(dpi_ / 0.0254);
    image_.setDotsPerMeterX(dotsPerMetre);
    image_.setDotsPerMeterY(dotsPerMetre);
    // A new QImage has uninitialised pixels until it is filled.
    image_.fill(Qt::white);
}

bool CanvasSurface::newPage() {
    clear();
    return true;
}

void CanvasSurface::setFont(const QFont& font) { font_ = font; }

// Each call paints on the image and ends, so the image is whole between calls.
void CanvasSurface::drawText(QPointF at, const QString& text) {
    QPainter painter(&image_);
    PainterSurface surface(painter, dpi_, page_);
    // A new painter starts with a default font and pen, so the kept ones are set again for each
    // text.
    surface.setFont(font_);
    surface.setTextColor(textColor_);
    surface.drawText(at, text);
}

void CanvasSurface::drawLine(QPointF from, QPointF to, const QColor& color, int widthPixels) {
    QPainter painter(&image_);
    PainterSurface(painter, dpi_, page_).drawLine(from, to, color, widthPixels);
}

void CanvasSurface::drawRect(const QRectF& r, const QColor& line) {
    QPainter painter(&image_);
    PainterSurface(painter, dpi_, page_).drawRect(r, line);
}

void CanvasSurface::drawImage(const QRectF& r, const QImage& image) {
    QPainter painter(&image_);
    PainterSurface(painter, dpi_, page_).drawImage(r, image);
}

double CanvasSurface::textWidth(const QString& text) const {
    return QFontMetricsF(font_, &image_).horizontalAdvance(text) / dpi_;
}

double CanvasSurface::lineHeight() const { return QFontMetricsF(font_, &image_).lineSpacing() / dpi_; }

RecordingSurface::RecordingSurface(QSizeF pageInches, double dotsPerInch) : page_(pageInches), dpi_(dotsPerInch) {}

void RecordingSurface::setFont(const QFont& font) {
    // A font sized in pixels reports a point size of -1; 10 is then used for both the recorded
    // line and the metrics.
    pointSize_ = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    lines_ << QStringLiteral("font %1 %2%3%4")
                  .arg(font.family(), QString::number(pointSize_), font.bold() ? QStringLiteral(" bold") : QString(),
                       font.italic() ? QStringLiteral(" italic") : QString());
}

void RecordingSurface::drawText(QPointF at, const QString& text) {
    // One arg() call fills the three places in a single pass, so a %1 inside the text stays as
    // written.
    lines_ << QStringLiteral("text %1 %2 %3").arg(inches(at.x()), inches(at.y()), text);
}

void RecordingSurface::drawRect(const QRectF& r, const QColor& line) {
    lines_ << QStringLiteral("rect %1 %2 %3 %4 %5")
                  .arg(inches(r.x()), inches(r.y()), inches(r.width()), inches(r.height()), line.name());
}

void RecordingSurface::drawImage(const QRectF& r, const QImage& image) {
    lines_ << QStringLiteral("image %1 %2 %3 %4 %5x%6")
                  .arg(inches(r.x()), inches(r.y()), inches(r.width()), inches(r.height()))
                  .arg(image.width())
                  .arg(image.height());
}

// Four characters at 10 points are 4 * 10 * 0.5 / 72, about 0.278 inches.
double RecordingSurface::textWidth(const QString& text) const { return text.size() * pointSize_ * 0.5 / 72.0; }

double RecordingSurface::lineHeight() const { return pointSize_ * 1.2 / 72.0; }

void RecordingSurface::setTextColor(const QColor& color) {
    // Setting the colour already in force adds no line, so black set at the start is not recorded.
    if (color != textColor_)
        lines_ << QStringLiteral("color ") + color.name();
    textColor_ = color;
}

void RecordingSurface::drawLine(QPointF from, QPointF to, const QColor& color, int widthPixels) {
    lines_ << QStringLiteral("line %1 %2 %3 %4 %5 %6")
                  .arg(inches(from.x()), inches(from.y()), inches(to.x()), inches(to.y()), color.name())
                  .arg(widthPixels);
}

bool RecordingSurface::newPage() {
    lines_ << QStringLiteral("page");
    return true;
}

} // namespace platform::print
