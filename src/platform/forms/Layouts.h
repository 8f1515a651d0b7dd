#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace platform::forms {

class Control;
class Frame;

// Windows whose design gives no places arrange their controls with these
// Qt layouts, with the gaps below (twips), each control at its own size.
constexpr double kLayoutMargin = 120;
constexpr double kLayoutSpacing = 60;

// A grid of rows in a container (a frame, a page, a plain area): a row is a
// caption with its controls, or controls across the whole width.
class Rows {
public:
    explicit Rows(QWidget* container);
    explicit Rows(Frame& frame);

    // Controls side by side across the row.
    Rows& line(std::initializer_list<Control*> controls);
    Rows& line(QWidget* w);
    // A caption in the first column, its controls after it.
    Rows& field(QWidget* caption, std::initializer_list<Control*> controls);
    Rows& field(Control& caption, std::initializer_list<Control*> controls);
    // A caption of the layout's own (not a control of the window).
    static QWidget* caption(const QString& text);
    QGridLayout* grid() const { return grid_; }

private:
    QGridLayout* grid_;
    int row_ = 0;
};

// A container of columns side by side, each a stack of frames and rows.
class Columns {
public:
    Columns(QWidget* container, int count);
    Columns& add(int column, QWidget* w);
    Columns& add(int column, Control& c);
    // Rows without a frame, in the column.
    Rows rows(int column);
    // The rest of the height below each column.
    void stretch();

private:
    std::vector<QVBoxLayout*> columns_;
};

// The size a container's layout asks for, in twips.
double layoutWidth(QWidget* container);
double layoutHeight(QWidget* container);

} // namespace platform::forms
