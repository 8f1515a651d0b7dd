#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

// What card, label and envelope drawing draws on, in inches from the page's
// top left corner: a printer's page (PrinterSurface, a PrintJob's), the
// print preview's canvas (CanvasSurface, an image at screen resolution that
// keeps what was drawn) or a recording (RecordingSurface, for tests: every
// call as a line of text, with fixed text metrics).
namespace platform::print {

class DrawSurface {
public:
    virtual ~DrawSurface();
    virtual QSizeF pageInches() const = 0;
    virtual double dotsPerInch() const = 0;
    virtual void setFont(const QFont& font) = 0;
    // A text whose top left corner is at the point.
    virtual void drawText(QPointF inches, const QString& text) = 0;
    virtual void drawRect(const QRectF& inches, const QColor& line) = 0;
    virtual void drawImage(const QRectF& inches, const QImage& image) = 0;
    // The width and line height of texts in the current font, in inches.
    virtual double textWidth(const QString& text) const = 0;
    virtual double lineHeight() const = 0;
    // Starts the next sheet; false when the output refused it.
    virtual bool newPage() = 0;
    // The colour of the texts drawn next (black at first).
    virtual void setTextColor(const QColor& color) { textColor_ = color; }
    QColor textColor() const { return textColor_; }
    // A straight line, widthPixels device pixels wide (at least one).
    virtual void drawLine(QPointF from, QPointF to, const QColor& color, int widthPixels) = 0;

protected:
    QColor textColor_ = Qt::black;
};

// A surface over a painter whose device has the given resolution.
class PainterSurface : public DrawSurface {
public:
    PainterSurface(QPainter& painter, double dotsPerInch, QSizeF pageInches);
    QSizeF pageInches() const override { return page_; }
    double dotsPerInch() const override { return dpi_; }
    void setFont(const QFont& font) override;
    void drawText(QPointF inches, const QString& text) override;
    void drawRect(const QRectF& inches, const QColor& line) override;
    void drawImage(const QRectF& inches, const QImage& image) override;
    double textWidth(const QString& text) const override;
    double lineHeight() const override;
    bool newPage() override { return false; }
    void drawLine(QPointF from, QPointF to, const QColor& color, int widthPixels) override;

protected:
    QRectF toDevice(const QRectF& inches) const;
    QPainter& painter_;
    double dpi_;
    QSizeF page_;
};

// The preview's canvas: a white image of the page at the screen's resolution.
// What is drawn stays in the image until clear().
class CanvasSurface : public DrawSurface {
public:
    explicit CanvasSurface(QSizeF pageInches, double dotsPerInch = 96);
    ~CanvasSurface() override;
    QSizeF pageInches() const override { return page_; }
    double dotsPerInch() const override { return dpi_; }
    void setFont(const QFont& font) override;
    void drawText(QPointF inches, const QString& text) override;
    void drawRect(const QRectF& inches, const QColor& line) override;
    void drawImage(const QRectF& inches, const QImage& image) override;
    double textWidth(const QString& text) const override;
    double lineHeight() const override;
    // The canvas holds one sheet: the next is drawn on a cleared canvas.
    bool newPage() override;
    void drawLine(QPointF from, QPointF to, const QColor& color, int widthPixels) override;
    // A new page size clears the canvas too.
    void resize(QSizeF pageInches);
    void clear();
    const QImage& image() const { return image_; }

private:
    void begin();
    QSizeF page_;
    double dpi_;
    QImage image_;
    QFont font_;
};

// Records every call as a line: "font Arial 10 bold", "text 1.000 0.500 W1AW",
// "rect 0.000 0.000 3.500 5.500", "image ...", "page", "line 0.000 3.500
// 10.500 3.500 #000000 1", and "color #ff0000" where the text colour
// changes. Text metrics are fixed:
// a character is half the font's size wide, a line 1.2 times its size high.
class RecordingSurface : public DrawSurface {
public:
    explicit RecordingSurface(QSizeF pageInches = QSizeF(8.5, 11), double dotsPerInch = 600);
    QSizeF pageInches() const override { return page_; }
    double dotsPerInch() const override { return dpi_; }
    void setFont(const QFont& font) override;
    void drawText(QPointF inches, const QString& text) override;
    void drawRect(const QRectF& inches, const QColor& line) override;
    void drawImage(const QRectF& inches, const QImage& image) override;
    double textWidth(const QString& text) const override;
    double lineHeight() const override;
    bool newPage() override;
    void setTextColor(const QColor& color) override;
    void drawLine(QPointF from, QPointF to, const QColor& color, int widthPixels) override;
    const QStringList& lines() const { return lines_; }

private:
    QSizeF page_;
    double dpi_;
    double pointSize_ = 10;
    QStringList lines_;
};

} // namespace platform::print
