/*
 * Arranges controls in rows and columns with Qt layouts, converting the twip spacings to pixels.
 * Rows fills a three-column grid from the top down, and its calls return the object so that they
 * can be chained. Columns sets vertical stacks side by side, and any stack can hold a Rows of its
 * own. The size functions read the finished layout, so they belong after the last control has been
 * added.
 */
#include "platform/forms/Layouts.h"

#include "platform/forms/Containers.h"
#include "platform/forms/Control.h"
#include "platform/forms/EventLoop.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace platform::forms {

namespace {

int px(double twips) { return twipsToPixelsX(twips); }

// The row starts without a parent; the grid it is added to takes it over. The closing stretch
// absorbs spare width, so the controls stay together at the left.
QHBoxLayout* across(std::initializer_list<Control*> controls) {
    auto* row = new QHBoxLayout;
    row->setSpacing(px(kLayoutSpacing));
    for (Control* c : controls)
        row->addWidget(c->widget(), 0, Qt::AlignVCenter);
    row->addStretch(1);
    return row;
}

} // namespace

Rows::Rows(QWidget* container) : grid_(new QGridLayout(container)) {
    grid_->setContentsMargins(px(kLayoutMargin), px(kLayoutSpacing), px(kLayoutMargin), px(kLayoutSpacing));
    grid_->setHorizontalSpacing(px(kLayoutMargin));
    grid_->setVerticalSpacing(px(kLayoutSpacing));
    // Spare width goes to the third column, which keeps the captions' column narrow and the fields
    // beside them aligned.
    grid_->setColumnStretch(2, 1);
}

Rows::Rows(Frame& frame) : Rows(frame.widget()) {}

Rows& Rows::line(std::initializer_list<Control*> controls) {
    grid_->addLayout(across(controls), row_++, 0, 1, 3);
    return *this;
}

Rows& Rows::line(QWidget* w) {
    grid_->addWidget(w, row_++, 0, 1, 3);
    return *this;
}

Rows& Rows::field(QWidget* caption, std::initializer_list<Control*> controls) {
    // row_ advances only with the controls below; advancing it here would put them one row under
    // their caption.
    grid_->addWidget(caption, row_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid_->addLayout(across(controls), row_++, 1, 1, 2);
    return *this;
}

Rows& Rows::field(Control& caption, std::initializer_list<Control*> controls) {
    return field(caption.widget(), controls);
}

// The label has no parent until it is added to a layout, for example through field.
QWidget* Rows::caption(const QString& text) { return new QLabel(text); }

// The container must not have a layout yet. Column numbers run from 0 to count - 1, and add and
// rows expect one in that range.
Columns::Columns(QWidget* container, int count) {
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(px(kLayoutMargin), px(kLayoutMargin), px(kLayoutMargin), px(kLayoutMargin));
    row->setSpacing(px(kLayoutMargin));
    for (int i = 0; i < count; ++i) {
        auto* column = new QVBoxLayout;
        column->setSpacing(px(kLayoutSpacing));
        row->addLayout(column);
        columns_.push_back(column);
    }
}

Columns& Columns::add(int column, QWidget* w) {
    columns_[column]->addWidget(w);
    return *this;
}

Columns& Columns::add(int column, Control& c) { return add(column, c.widget()); }

Rows Columns::rows(int column) {
    auto* holder = new QWidget;
    columns_[column]->addWidget(holder);
    Rows rows(holder);
    // The surrounding columns already provide the margin; keeping the grid's own would indent
    // these rows against widgets placed with add.
    rows.grid()->setContentsMargins(0, 0, 0, 0);
    return rows;
}

// Call it after the last add: the stretch is an item in the stack, and later widgets would land
// below the gap.
void Columns::stretch() {
    for (QVBoxLayout* c : columns_)
        c->addStretch(1);
}

namespace {

// The size the container's layout asks for once its controls are polished
// (a control's size before that can differ).
QSize layoutSize(QWidget* container) {
    container->ensurePolished();
    if (!container->layout())
        return container->size();
    // Polishing can change the controls' sizes, so a size hint cached earlier is dropped first.
    container->layout()->invalidate();
    return container->layout()->sizeHint();
}

} // namespace

double layoutWidth(QWidget* container) { return pixelsToTwipsX(layoutSize(container).width()); }

double layoutHeight(QWidget* container) { return pixelsToTwipsY(layoutSize(container).height()); }

} // namespace platform::forms
