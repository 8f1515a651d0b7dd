/*
 * Wraps Qt's scroll bar and progress bar as controls with checked values. The scroll bar turns
 * Qt's signals into onScroll and onChange and uses setting_ to keep changes made by code out of
 * that path. The progress bar keeps its real-valued state itself and maps it onto a fixed integer
 * range after each change.
 */
#include "platform/forms/Bars.h"

#include "platform/core/Error.h"

#include <QProgressBar>
#include <QScrollBar>
#include <cmath>

namespace platform::forms {

namespace {
[[noreturn]] void invalidValue() { throw Error(380, QStringLiteral("Invalid property value")); }
constexpr int kSteps = 10000;
} // namespace

// ---- ScrollBar

ScrollBar::ScrollBar(QWidget* parent, Qt::Orientation orientation) : Control(new QScrollBar(orientation, parent)) {
    scrollBar()->setRange(0, 32767);
    QObject::connect(scrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (setting_)
            return;
        // While the thumb is dragged each step raises onScroll only; the release below raises
        // onChange once. Arrow, page and wheel moves go straight to onChange.
        if (scrollBar()->isSliderDown()) {
            if (onScroll)
                onScroll();
        } else if (onChange) {
            onChange();
        }
    });
    QObject::connect(scrollBar(), &QScrollBar::sliderReleased, this, [this] {
        if (onChange)
            onChange();
    });
}

QScrollBar* ScrollBar::scrollBar() const { return static_cast<QScrollBar*>(widget()); }

int ScrollBar::value() const { return scrollBar()->value(); }

void ScrollBar::setValue(int v) {
    if (v < min() || v > max())
        invalidValue();
    if (v == value())
        return;
    // The flag silences the signal handler, and onChange is raised after it is cleared, so a
    // handler may set the value again.
    setting_ = true;
    scrollBar()->setValue(v);
    setting_ = false;
    if (onChange)
        onChange();
}

int ScrollBar::min() const { return scrollBar()->minimum(); }
int ScrollBar::max() const { return scrollBar()->maximum(); }
int ScrollBar::smallChange() const { return scrollBar()->singleStep(); }
int ScrollBar::largeChange() const { return scrollBar()->pageStep(); }
void ScrollBar::setSmallChange(int v) { scrollBar()->setSingleStep(v); }
void ScrollBar::setLargeChange(int v) { scrollBar()->setPageStep(v); }

void ScrollBar::setMin(int v) {
    // A new limit can make Qt move the value into range; the flag keeps that from raising
    // onChange.
    setting_ = true;
    scrollBar()->setMinimum(v);
    setting_ = false;
}

void ScrollBar::setMax(int v) {
    setting_ = true;
    scrollBar()->setMaximum(v);
    setting_ = false;
}

// ---- ProgressBar

ProgressBar::ProgressBar(QWidget* parent) : Control(new QProgressBar(parent)) {
    progressBar()->setRange(0, kSteps);
    progressBar()->setTextVisible(false);
    update();
}

QProgressBar* ProgressBar::progressBar() const { return static_cast<QProgressBar*>(widget()); }

void ProgressBar::setValue(double v) {
    if (v < min_ || v > max_)
        invalidValue();
    value_ = v;
    update();
}

void ProgressBar::setMin(double v) {
    if (v > max_)
        invalidValue();
    min_ = v;
    // The value follows the limit: raising the minimum to 20 turns a value of 10 into 20.
    value_ = std::max(value_, min_);
    update();
}

void ProgressBar::setMax(double v) {
    if (v < min_)
        invalidValue();
    max_ = v;
    value_ = std::min(value_, max_);
    update();
}

void ProgressBar::update() {
    const double span = max_ - min_;
    // In a range of 0 to 3 the value 1 becomes step 3333 of 10000. An empty range shows 0 and
    // avoids a division by zero.
    progressBar()->setValue(span > 0 ? static_cast<int>(std::lround((value_ - min_) / span * kSteps)) : 0);
}

} // namespace platform::forms
