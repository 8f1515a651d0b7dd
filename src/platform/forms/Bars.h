#pragma once

#include "platform/forms/Control.h"

class QProgressBar;
class QScrollBar;

namespace platform::forms {

// A scroll bar. Change follows a new Value from code or a finished move by
// the operator; Scroll follows each step while the operator drags the thumb.
class ScrollBar : public Control {
public:
    ScrollBar(QWidget* parent, Qt::Orientation orientation);

    int value() const;
    void setValue(int v); // error 380 outside Min..Max
    int min() const;
    void setMin(int v);
    int max() const;
    void setMax(int v);
    int smallChange() const;
    void setSmallChange(int v);
    int largeChange() const;
    void setLargeChange(int v);

    QScrollBar* scrollBar() const;

    std::function<void()> onChange;
    std::function<void()> onScroll;

private:
    bool setting_ = false;
};

// A progress bar with a real-valued range.
class ProgressBar : public Control {
public:
    explicit ProgressBar(QWidget* parent);

    double value() const { return value_; }
    void setValue(double v); // error 380 outside Min..Max
    double min() const { return min_; }
    void setMin(double v);
    double max() const { return max_; }
    void setMax(double v);

    QProgressBar* progressBar() const;

private:
    void update();
    double min_ = 0, max_ = 100, value_ = 0;
};

} // namespace platform::forms
