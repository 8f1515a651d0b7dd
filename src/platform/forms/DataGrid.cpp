/*
 * Shows a recordset's rows in table views placed side by side in a splitter, all over one model
 * and one selection model. A row the operator picks passes the guard in Selection, reaches
 * rowPicked() and moves the recordset; the move comes back through afterMove() and
 * showCurrentRow(). Three flags keep these loops apart: following_ marks selection changes that
 * follow the recordset, codeChange_ marks header changes made by code, and syncingScroll_ marks a
 * scroll copied from one split to another. Widths are kept in twips per split, beside the whole
 * pixels the headers work in.
 */
#include "platform/forms/DataGrid.h"

#include "platform/forms/DataControl.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include <cmath>

namespace platform::forms {

namespace {

// A split of the grid: while it paints, its model keeps each row's colours
// for the row's cells.
class RowStyledTableView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    // A split that has no model yet paints plainly. Otherwise the row styles are held for the
    // length of the paint, and the local object's destructor releases them even when painting
    // throws.
    void paintEvent(QPaintEvent* event) override {
        auto* rows = dynamic_cast<RecordsetModel*>(model());
        if (!rows) {
            QTableView::paintEvent(event);
            return;
        }
        rows->holdRowStyles(true);
        struct Release {
            RecordsetModel* rows;
            ~Release() { rows->holdRowStyles(false); }
        } release{rows};
        QTableView::paintEvent(event);
    }
};

} // namespace

// The shared current row of the splits. A change of row the operator makes
// (a click, a key) is put to the grid's guard first; a refused change leaves
// the current row and its selection as they were.
class DataGrid::Selection : public QItemSelectionModel {
public:
    Selection(QAbstractItemModel* model, DataGrid& grid) : QItemSelectionModel(model, &grid), grid_(grid) {}

    // Asks the guard only when the row really changes and the change is not the grid following its
    // recordset. Going from row 3 to row 5 asks; going to another column of row 3 does not. After
    // a refusal it returns at once without touching a member, because the handler may have
    // destroyed the grid and this object with it.
    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override {
        if (!grid_.following_ && index.isValid() && currentIndex().isValid() && index.row() != currentIndex().row() &&
            !grid_.askRowChange())
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }
    // Overridden along with the other overload, which would otherwise hide this one by name.
    void select(const QModelIndex& index, SelectionFlags command) override {
        QItemSelectionModel::select(index, command);
    }
    // After a refused row change the view still tries to select the row that was clicked. Its top
    // row differs from the current row, so the request is dropped and the highlight stays where it
    // was.
    void select(const QItemSelection& selection, SelectionFlags command) override {
        // Only the current row is ever selected.
        if (!grid_.following_ && !selection.isEmpty() && currentIndex().isValid() &&
            selection.first().top() != currentIndex().row())
            return;
        QItemSelectionModel::select(selection, command);
    }

private:
    DataGrid& grid_;
};

// The floating tips of one split's cells: the tip of the cell under the
// pointer once the pointer has rested for the delay; the desktop's own tip,
// with its longer delay, is held back meanwhile.
class DataGrid::CellTips : public QObject {
public:
    CellTips(QTableView* view, QObject* parent) : QObject(parent), view_(view) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { show(); });
        view_->viewport()->installEventFilter(this);
    }
    // A negative delay switches the tips off and lets the desktop's own through. Mouse tracking is
    // needed because a viewport otherwise gets move events only while a button is held down.
    void setDelay(int ms) {
        delay_ = ms;
        timer_.stop();
        if (ms >= 0)
            view_->viewport()->setMouseTracking(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (delay_ < 0)
            return false;
        switch (event->type()) {
        case QEvent::ToolTip:
            // Taking this event is what holds back the desktop's tip.
            return true;
        case QEvent::MouseMove:
            at_ = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Each move restarts the single-shot timer, so with a delay of 300 the tip appears 300
            // ms after the last move, at the last position stored in at_.
            timer_.start(delay_);
            break;
        case QEvent::Leave:
            timer_.stop();
            QToolTip::hideText();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void show() {
        const QModelIndex index = view_->indexAt(at_);
        const QString tip = index.isValid() && view_->model()
                                ? view_->model()->data(index, Qt::ToolTipRole).toString()
                                : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(view_->viewport()->mapToGlobal(at_), tip, view_->viewport());
    }

    QTableView* view_;
    QTimer timer_;
    QPoint at_;
    int delay_ = -1;
};

// The tip helpers are created on the first call and reused; later calls only change their delay.
void DataGrid::setCellTipDelay(int ms) {
    cellTipDelay_ = ms;
    for (int split = 0; split < kMaxSplits; ++split) {
        if (!cellTips_[split])
            cellTips_[split] = new CellTips(views_[split], this);
        cellTips_[split]->setDelay(ms);
    }
}

DataGrid::DataGrid(QWidget* parent) : Control(new QSplitter(Qt::Horizontal, parent)), model_(new RecordsetModel(this)) {
    // Must exist before the loop below, since wireView() hands it to each view.
    selection_ = new Selection(model_, *this);
    QSplitter* split = splitter();
    split->setChildrenCollapsible(true);
    split->setOpaqueResize(false); // one split change per drag
    split->setFocusPolicy(Qt::StrongFocus);
    for (QTableView*& view : views_) {
        view = new RowStyledTableView(split);
        wireView(view);
    }
    // The second split reads the rows only once it has room (its row
    // headings cost as much as the rows are many).
    views_[1]->setModel(nullptr);
    split->setFocusProxy(views_[0]);
    // The second split starts with no width, which is how splitCount() and attachSplits()
    // recognise an unused split.
    split->setSizes({1, 0});
    // The model's callbacks look up the grid's handlers at each call, so a handler assigned or
    // replaced after construction takes effect.
    model_->onRowStyle = [this](int row, long& fore, long& back) {
        if (onFetchRowStyle)
            onFetchRowStyle(row, fore, back);
    };
    model_->onCellTip = [this](int row, int column) { return onFetchCellTips ? onFetchCellTips(row, column) : QString(); };
    model_->onFormatText = [this](int row, int column, QString& text) {
        if (onFormatText)
            onFormatText(row, column, text);
    };
    wireValueLists();
    QObject::connect(selection_, &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex& current, const QModelIndex&) {
                         if (current.isValid())
                             rowPicked(current.row());
                     });
    QObject::connect(split, &QSplitter::splitterMoved, this, [this](int, int) {
        // Attached before onSplitChange is raised, so that the handler finds the rows in a split
        // that has just been opened.
        attachSplits();
        lastSplitCount_ = splitCount();
        if (onSplitChange)
            onSplitChange();
    });
}

DataGrid::~DataGrid() {
    if (source_)
        source_->removeListener(this);
}

void DataGrid::wireView(QTableView* view) {
    attachView(view);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionsMovable(true);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int column, int, int to) {
        if (!codeChange_ && onColMove)
            onColMove(column, to);
    });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, this,
                     [this, view](int column, int oldSize, int newSize) {
        // Resizing and hiding sections from code raises this signal too; without the check, code
        // changes would be reported as the operator's.
        if (codeChange_)
            return;
        // A column the operator sizes down to nothing is hidden, keeping the
        // width it had for when it is shown again.
        if (newSize == 0 && oldSize > 0) {
            // A column dragged from 90 pixels to 0 is first remembered as 90 pixels in twips, then
            // set back to 90 and hidden, so the header also holds a usable size for showing it
            // again. The flag keeps these steps from entering this handler again.
            codeChange_ = true;
            for (int split = 0; split < kMaxSplits; ++split)
                if (views_[split] == view)
                    hiddenWidths_[split].insert(column, oldSize * twipsPerPixelX());
            view->horizontalHeader()->resizeSection(column, oldSize);
            for (QTableView* v : views_)
                v->horizontalHeader()->hideSection(column);
            codeChange_ = false;
        }
        if (onColResize)
            onColResize(column);
    });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A click on a heading selects the column; pressing a cell sets this back to -1.
        selectedColumn_ = column;
        if (onHeadClick)
            onHeadClick(column);
    });
    QObject::connect(view, &QAbstractItemView::pressed, this, [this](const QModelIndex&) { selectedColumn_ = -1; });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int column) {
        if (onHeadDblClick)
            onHeadDblClick(column);
    });
    QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int) {
        if (onScroll)
            onScroll();
    });
    // The splits show the same rows: they scroll up and down together.
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, view](int value) {
        // Setting the other splits' bars raises this signal again for each of them. The flag ends
        // those calls early, so one scroll does not bounce between the splits and raises onScroll
        // once.
        if (syncingScroll_)
            return;
        syncingScroll_ = true;
        for (QTableView* other : views_)
            if (other && other != view)
                other->verticalScrollBar()->setValue(value);
        syncingScroll_ = false;
        if (onScroll)
            onScroll();
    });
}

// The order matters: setModel() gives the view a new selection model, so the shared one has to be
// set after it. Swapped, each split would have a current row of its own.
void DataGrid::attachView(QTableView* view) {
    view->setModel(model_); // its own selection model goes with the view
    view->setSelectionModel(selection_);
}

// Gives the rows to each further split that has gained width. Its scroll bar had no range to
// follow while it had no rows, so it is set to the first split's position here.
void DataGrid::attachSplits() {
    const QList<int> sizes = splitter()->sizes();
    for (int split = 1; split < kMaxSplits; ++split)
        if (views_[split]->model() != model_ && split < sizes.size() && sizes[split] > 0) {
            attachView(views_[split]);
            views_[split]->verticalScrollBar()->setValue(views_[0]->verticalScrollBar()->value());
        }
}

bool DataGrid::ownsEvents(QObject* watched) const {
    if (watched == widget())
        return true;
    for (QTableView* view : views_)
        if (watched == view)
            return true;
    return false;
}

// Keys go to the split that has the focus, and to the first split when none has.
QWidget* DataGrid::keyTarget() const {
    for (QTableView* view : views_)
        if (view->hasFocus())
            return view;
    return views_[0];
}

QSplitter* DataGrid::splitter() const { return static_cast<QSplitter*>(widget()); }
QTableView* DataGrid::tableView() const { return views_[0]; }

int DataGrid::col() const {
    const QModelIndex current = selection_->currentIndex();
    return current.isValid() ? current.column() : -1;
}

// Moves the current cell within its row only; NoUpdate leaves the row's highlight as it is.
// Without a current row, or with a column out of range, nothing happens.
void DataGrid::setCol(int column) {
    const QModelIndex current = selection_->currentIndex();
    if (!current.isValid() || column < 0 || column >= model_->columnCount())
        return;
    following_ = true;
    selection_->setCurrentIndex(model_->index(current.row(), column), QItemSelectionModel::NoUpdate);
    following_ = false;
}
QTableView* DataGrid::splitView(int split) const { return split >= 0 && split < kMaxSplits ? views_[split] : nullptr; }

// Leaves the previous source's listener list first, so the grid follows one data control at a
// time. The source itself is not owned.
void DataGrid::setDataSource(DataControl& source) {
    if (source_)
        source_->removeListener(this);
    source_ = &source;
    source.addListener(this);
    refresh();
}

void DataGrid::setFetchRowStyle(bool on) {
    if (on == fetchRowStyle_)
        return;
    fetchRowStyle_ = on;
    model_->rowStyles = on;
    for (QTableView* view : views_)
        view->viewport()->update();
}

// The message is delivered from the event loop after the running handler has returned. onPostEvent
// is looked up at delivery, and nothing is called when the grid is gone by then.
void DataGrid::postMsg(int message) {
    QPointer<DataGrid> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, message] {
            if (self && self->onPostEvent)
                self->onPostEvent(message);
        },
        Qt::QueuedConnection);
}

int DataGrid::splitCount() const {
    int count = 0;
    for (int size : splitter()->sizes())
        if (size > 0)
            ++count;
    // At least one split is reported, even when every size is 0.
    return qMax(1, count);
}

int DataGrid::splitSize(int split) const {
    const QList<int> sizes = splitter()->sizes();
    return split >= 0 && split < sizes.size() ? sizes[split] : 0;
}

void DataGrid::setSplitSizes(int size0, int size1) {
    // Negative sizes count as 0. The splitter spreads its real width in proportion to these
    // numbers, so splitSize() may afterwards return other values than those given here.
    splitter()->setSizes({qMax(0, size0), qMax(0, size1)});
    attachSplits();
    lastSplitCount_ = splitCount();
}

// The first split cannot be removed. It takes over the whole width, and the minimum of 1 keeps it
// from being collapsed when both sizes are still 0.
void DataGrid::removeSplit(int split) {
    if (split < 1 || split >= kMaxSplits)
        return;
    const int total = splitSize(0) + splitSize(1);
    splitter()->setSizes({qMax(1, total), 0});
    lastSplitCount_ = 1;
}

// With a first split of 200 pixels at 15 twips per pixel, 2999 twips is still in split 0 and 3000
// is in split 1.
int DataGrid::splitAt(double xTwips) const {
    // Split 0 ends where its size ends (the divider counts to split 1).
    const double x = xTwips / twipsPerPixelX();
    return splitCount() > 1 && x >= splitSize(0) ? 1 : 0;
}

double DataGrid::rowHeight() const { return tableView()->verticalHeader()->defaultSectionSize() * twipsPerPixelY(); }

void DataGrid::setRowHeight(double twips) {
    // Rounded to whole pixels and at least 1: at 15 twips per pixel, 250 twips is 16.67 and
    // becomes 17 pixels, which rowHeight() then reports as 255.
    const int pixels = qMax(1, static_cast<int>(std::lround(twips / twipsPerPixelY())));
    // (Setting it walks every row's heading: not again for the same height.)
    for (QTableView* view : views_)
        if (view->verticalHeader()->defaultSectionSize() != pixels)
            view->verticalHeader()->setDefaultSectionSize(pixels);
}

// Both movements stop at the ends of the bars' ranges. The bars are the first split's; the other
// splits follow up and down through the handler in wireView(), but not sideways.
void DataGrid::scroll(int columns, int rows) {
    QTableView* view = tableView();
    QScrollBar* v = view->verticalScrollBar();
    QScrollBar* h = view->horizontalScrollBar();
    v->setValue(qBound(v->minimum(), v->value() + rows, v->maximum()));
    h->setValue(qBound(h->minimum(), h->value() + columns, h->maximum()));
}

void DataGrid::refresh() {
    reloadRows();
    // Shown with the next paint, once the code that read the rows again has
    // returned: a new filter or sort, which rebinds and then refreshes the
    // grid, is painted once rather than at each step.
    widget()->update();
}

void DataGrid::reloadRows() {
    // The columns keep their order, widths and visibility over the new rows
    // when the fields stay the same.
    const int columnsBefore = model_->columnCount();
    // The header states have to be saved before the reset, which may rebuild the sections.
    QByteArray headers[kMaxSplits];
    for (int split = 0; split < kMaxSplits; ++split)
        headers[split] = views_[split]->horizontalHeader()->saveState();
    model_->reset(source_ ? source_->recordset() : dao::Recordset());
    // Only the number of columns is compared: 8 before and 8 after restores the headers, 8 before
    // and 9 after leaves them as the reset made them. The flag keeps the restoring from being
    // reported as moves and resizes by the operator.
    if (columnsBefore > 0 && model_->columnCount() == columnsBefore) {
        codeChange_ = true;
        for (int split = 0; split < kMaxSplits; ++split)
            views_[split]->horizontalHeader()->restoreState(headers[split]);
        codeChange_ = false;
    }
    showCurrentRow();
}

void DataGrid::repaintRows() { model_->invalidateRows(); }

int DataGrid::rowCount() const { return model_->rowCount(); }
int DataGrid::topRow() const { return tableView()->rowAt(0); }
QString DataGrid::cellText(int row, int column) const { return model_->cellText(row, column); }

int DataGrid::rowAt(double yTwips) const {
    const QTableView* view = tableView();
    // The position is measured from the grid's top edge, while the view counts from its viewport,
    // below the headings. At 15 twips per pixel, 600 twips is pixel 40; with the viewport starting
    // at 25, the row at 15 is looked up.
    const int y = static_cast<int>(yTwips / twipsPerPixelY()) - view->viewport()->mapTo(widget(), QPoint(0, 0)).y();
    return view->rowAt(y);
}

int DataGrid::columnCount() const { return model_->columnCount(); }

bool DataGrid::columnVisible(int column, int split) const {
    const QTableView* view = splitView(split);
    return view && column >= 0 && column < columnCount() && !view->horizontalHeader()->isSectionHidden(column);
}

bool DataGrid::columnAllowSizing(int column, int split) const {
    const QTableView* view = splitView(split);
    // Checked against the header's own count, not the model's, because a split without rows has no
    // sections to ask about.
    return view && column >= 0 && column < view->horizontalHeader()->count() &&
           view->horizontalHeader()->sectionResizeMode(column) != QHeaderView::Fixed;
}

void DataGrid::setColumnAllowSizing(int column, bool allow, int split) {
    if (column < 0 || column >= columnCount())
        return;
    // A split that has not read the rows yet has no columns to set.
    for (int s = 0; s < kMaxSplits; ++s)
        if ((split < 0 || s == split) && column < views_[s]->horizontalHeader()->count())
            views_[s]->horizontalHeader()->setSectionResizeMode(column, allow ? QHeaderView::Interactive
                                                                              : QHeaderView::Fixed);
}

// A negative `only` means every split. The width is moved between the header and hiddenWidths_, so
// that a column comes back as wide as it was.
void DataGrid::setColumnVisible(int column, bool visible, int only) {
    if (column < 0 || column >= columnCount())
        return;
    codeChange_ = true;
    for (int split = 0; split < kMaxSplits; ++split) {
        if (only >= 0 && split != only)
            continue;
        QHeaderView* header = views_[split]->horizontalHeader();
        // Nothing to do when the column is already in the wanted state. This also keeps a second
        // hide from replacing the remembered width with the 0 that a hidden section reports.
        if (header->isSectionHidden(column) == !visible)
            continue;
        if (visible) {
            header->showSection(column);
            const auto it = hiddenWidths_[split].constFind(column);
            if (it != hiddenWidths_[split].constEnd()) {
                // Also recorded as the given width, so that shownWidth() returns the exact twips
                // and not the pixels converted back.
                givenWidths_[split].insert(column, *it);
                header->resizeSection(column, twipsToPixelsX(*it));
            }
            hiddenWidths_[split].remove(column);
        } else {
            // Has to be read before the section is hidden, since its size is 0 afterwards.
            hiddenWidths_[split].insert(column, shownWidth(column, split));
            header->hideSection(column);
        }
    }
    codeChange_ = false;
}

double DataGrid::headingWidth(const QString& caption) const {
    const QHeaderView* header = splitView(0)->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The text's width, the style's margin on both sides and 2 spare pixels: 60 pixels of text
    // with a margin of 4 gives 70 pixels, or 1050 twips at 15 per pixel.
    return (header->fontMetrics().horizontalAdvance(caption) + 2 * margin + 2) * twipsPerPixelX();
}

double DataGrid::columnWidth(int column, int split) const {
    const QTableView* view = splitView(split);
    if (!view || column < 0 || column >= columnCount())
        return 0;
    const QHeaderView* header = view->horizontalHeader();
    // A hidden column reports the width it will have when shown again, or the header's default
    // when none was remembered.
    if (header->isSectionHidden(column)) {
        const auto it = hiddenWidths_[split].constFind(column);
        return it != hiddenWidths_[split].constEnd() ? *it : header->defaultSectionSize() * twipsPerPixelX();
    }
    return shownWidth(column, split);
}

// Returns the twips that code asked for as long as the section still has the pixels they convert
// to, so reading a width back and setting it again does not drift. At 15 twips per pixel, 1000
// twips is no whole number of pixels and still reads as 1000; once the operator drags the column
// to 80 pixels it reads as 1200.
double DataGrid::shownWidth(int column, int split) const {
    const int pixels = views_[split]->horizontalHeader()->sectionSize(column);
    const auto given = givenWidths_[split].constFind(column);
    if (given != givenWidths_[split].constEnd() && twipsToPixelsX(*given) == pixels)
        return *given;
    return pixels * twipsPerPixelX();
}

// A negative split means every split, and negative widths count as 0. A hidden column stays hidden
// and takes the width when it is shown. With the flag set, a width of 0 given by code does not run
// the hiding meant for the operator's drag.
void DataGrid::setColumnWidth(int column, double twips, int split) {
    if (column < 0 || column >= columnCount())
        return;
    codeChange_ = true;
    for (int s = 0; s < kMaxSplits; ++s) {
        if (split >= 0 && s != split)
            continue;
        QHeaderView* header = views_[s]->horizontalHeader();
        givenWidths_[s].insert(column, qMax(0.0, twips));
        if (header->isSectionHidden(column))
            hiddenWidths_[s].insert(column, qMax(0.0, twips));
        else
            header->resizeSection(column, twipsToPixelsX(qMax(0.0, twips)));
    }
    codeChange_ = false;
}

int DataGrid::columnPosition(int column, int split) const {
    const QTableView* view = splitView(split);
    return view ? view->horizontalHeader()->visualIndex(column) : -1;
}

void DataGrid::setColumnPosition(int column, int position, int split) {
    if (column < 0 || column >= columnCount() || position < 0 || position >= columnCount())
        return;
    codeChange_ = true;
    for (int s = 0; s < kMaxSplits; ++s) {
        if (split >= 0 && s != split)
            continue;
        QHeaderView* header = views_[s]->horizontalHeader();
        // Columns are named by their model index, but moveSection() takes display positions. A
        // column now displayed third and wanted first is moved from 2 to 0.
        const int from = header->visualIndex(column);
        if (from != position)
            header->moveSection(from, position);
    }
    codeChange_ = false;
}

QString DataGrid::columnCaption(int column) const { return model_->columnCaption(column); }
void DataGrid::setColumnCaption(int column, const QString& caption) { model_->setColumnCaption(column, caption); }
void DataGrid::setColumnAlignment(int column, Qt::Alignment alignment) { model_->setColumnAlignment(column, alignment); }
Qt::Alignment DataGrid::columnAlignment(int column) const { return model_->columnAlignment(column); }

int DataGrid::leftColumn(int split) const {
    const QTableView* view = splitView(split);
    if (!view || columnCount() == 0)
        return -1;
    const int at = view->columnAt(0);
    if (at >= 0)
        return at;
    // Nothing drawn yet (a hidden window): the first visible column in display order.
    const QHeaderView* header = view->horizontalHeader();
    // Takes the first visible column whose right edge lies beyond the scroll offset. With three
    // columns of 100 pixels and an offset of 150, the first ends at 100 and is passed over; the
    // second ends at 200 and is returned.
    const int offset = header->offset();
    for (int position = 0; position < header->count(); ++position) {
        const int logical = header->logicalIndex(position);
        if (!header->isSectionHidden(logical) && header->sectionPosition(logical) + header->sectionSize(logical) > offset)
            return logical;
    }
    return -1;
}

// A hidden column has no edge to scroll to, so the next visible one to its right in display order
// stands in for it. When there is none, the view scrolls to its start.
void DataGrid::setLeftColumn(int column, int split) {
    QTableView* view = splitView(split);
    if (!view || column < 0 || column >= columnCount())
        return;
    QHeaderView* header = view->horizontalHeader();
    int offset = 0;
    if (!header->isSectionHidden(column))
        offset = header->sectionPosition(column);
    else
        for (int position = header->visualIndex(column); position < header->count(); ++position) {
            const int logical = header->logicalIndex(position);
            if (!header->isSectionHidden(logical)) {
                offset = header->sectionPosition(logical);
                break;
            }
        }
    // The column's left edge goes to the view's left edge.
    QScrollBar* bar = view->horizontalScrollBar();
    // The bar would cut the value down to its maximum, which may still be too small when the view
    // has not been laid out.
    if (bar->maximum() < offset)
        bar->setMaximum(offset);
    bar->setValue(offset);
}

void DataGrid::setSplitAllowSizing(int split, bool allow) {
    // A splitter's handle n lies before its widget n, so a split uses the handle after it and the
    // last split the one before it. Neighbouring splits can therefore share one divider, and
    // locking it for one locks it for the other.
    if (split >= 0 && split < kMaxSplits)
        splitter()->handle(split + 1 < kMaxSplits ? split + 1 : split)->setEnabled(allow);
}

bool DataGrid::splitAllowSizing(int split) const {
    return split >= 0 && split < kMaxSplits && splitter()->handle(split + 1 < kMaxSplits ? split + 1 : split)->isEnabled();
}

void DataGrid::setSplitScrollBars(int split, ScrollBars bars) {
    QTableView* view = splitView(split);
    if (!view)
        return;
    // Automatic overrides the wanted flag for both bars; splitScrollBars() relies on this when it
    // reads either bar's as-needed policy as Automatic.
    const auto policy = [bars](bool wanted) {
        return bars == ScrollBars::Automatic ? Qt::ScrollBarAsNeeded : wanted ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    };
    view->setHorizontalScrollBarPolicy(policy(bars == ScrollBars::Horizontal || bars == ScrollBars::Both));
    view->setVerticalScrollBarPolicy(policy(bars == ScrollBars::Vertical || bars == ScrollBars::Both));
}

DataGrid::ScrollBars DataGrid::splitScrollBars(int split) const {
    const QTableView* view = splitView(split);
    if (!view)
        return ScrollBars::Automatic;
    const Qt::ScrollBarPolicy h = view->horizontalScrollBarPolicy(), v = view->verticalScrollBarPolicy();
    if (h == Qt::ScrollBarAsNeeded || v == Qt::ScrollBarAsNeeded)
        return ScrollBars::Automatic;
    const bool horizontal = h == Qt::ScrollBarAlwaysOn, vertical = v == Qt::ScrollBarAlwaysOn;
    return horizontal && vertical ? ScrollBars::Both
           : horizontal           ? ScrollBars::Horizontal
           : vertical             ? ScrollBars::Vertical
                                  : ScrollBars::None;
}

// Without a handler every change is allowed. A grid destroyed by its own handler counts as a
// refusal, so that the caller stops.
bool DataGrid::askRowChange() {
    if (!onBeforeRowColChange)
        return true;
    bool cancel = false;
    QPointer<DataGrid> self(this);
    onBeforeRowColChange(cancel);
    return self && !cancel;
}

void DataGrid::showCurrentRow() {
    if (!source_)
        return;
    // Stays -1 when there is no open recordset or its position cannot be read, which clears the
    // selection below.
    int row = -1;
    try {
        const dao::Recordset& rs = source_->recordset();
        if (rs.isOpen())
            row = rs.absolutePosition();
    } catch (const std::exception&) {
    }
    // From here to the reset, selection changes come from the recordset: the guard is not asked
    // and rowPicked() does not move the recordset again.
    following_ = true;
    if (row >= 0 && row < model_->rowCount()) {
        // Keeps the current column; without one (-1) the first column is used.
        const QModelIndex at = model_->index(row, qMax(0, selection_->currentIndex().column()));
        selection_->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        for (QTableView* view : views_)
            if (view->isVisible() && view->model() == model_)
                view->scrollTo(at);
        // A hidden grid is scrolled as well, so that it opens on the current row.
        if (!tableView()->isVisible())
            tableView()->scrollTo(at);
    } else {
        // No current row (before the first or past the last): a click on
        // any row, the one last current among them, makes it current.
        selection_->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }
    following_ = false;
}

void DataGrid::rowPicked(int row) {
    if (following_ || !source_)
        return;
    // Setting the position may be refused by an exception, for instance when the data control
    // cannot store the row being left. The selection has already moved by then, so
    // showCurrentRow() puts it back. A row the recordset is already on is not set again.
    try {
        dao::Recordset& rs = source_->recordset();
        if (rs.isOpen() && rs.absolutePosition() != row)
            rs.setAbsolutePosition(row);
    } catch (const std::exception&) {
        showCurrentRow(); // the control stays on its row
    }
}

void DataGrid::afterMove(dao::Recordset&) { showCurrentRow(); }

void DataGrid::afterUpdate(dao::Recordset& rs, dao::EditMode mode, const dao::Bookmark&) {
    // An added row changes the number of rows, so they are all read again; after an edit only the
    // one row is refreshed.
    if (mode == dao::EditMode::Add) {
        // The added row shows with the next paint: a program adding rows one
        // after the other does not wait for a paint of each.
        reloadRows();
        widget()->update();
        return;
    }
    try {
        model_->rowChanged(rs.absolutePosition());
    } catch (const std::exception&) {
    }
}

// The grid does not veto. It notes the position and bookmark of a row about to be deleted, because
// afterDelete() can no longer ask the recordset for that position. Any other action clears the
// note, so an old one cannot match a later deletion.
bool DataGrid::beforeLeaveRow(dao::Recordset& rs, Leave action) {
    deletingRow_ = -1;
    deleting_ = {};
    if (action == Leave::Delete) {
        try {
            deletingRow_ = rs.absolutePosition();
            deleting_ = rs.bookmark();
        } catch (const std::exception&) {
            deletingRow_ = -1;
        }
    }
    return true;
}

// The deleted row leaves the views alone: the other rows, the scroll
// position and the rows in memory stay, and the views repaint with the
// next pending paint rather than at once. A deletion the grid did not see
// coming reads every row again.
void DataGrid::afterDelete(dao::Recordset& rs, const dao::Bookmark& row) {
    const int removed = deletingRow_;
    const bool expected = removed >= 0 && row == deleting_;
    deletingRow_ = -1;
    deleting_ = {};
    int count = -1;
    try {
        count = rs.recordCount();
    } catch (const std::exception&) {
    }
    // The row is taken out of the model only when it is the one noted and exactly one row is gone.
    // With 10 rows in the model a count of 9 passes; a count of 8, or -1 after a failed read,
    // loads everything again.
    if (!expected || count != model_->rowCount() - 1) {
        refresh();
        return;
    }
    following_ = true; // the views move their current row off the deleted one
    model_->rowRemoved(removed);
    following_ = false;
    showCurrentRow();
    for (QTableView* view : views_)
        view->viewport()->update();
}
void DataGrid::rowsReset(dao::Recordset&) {
    // The selected column belonged to the previous rows, so it is forgotten before the reload.
    selectedColumn_ = -1;
    refresh();
}
// Puts an empty recordset into the model, so that it stops reading from the closed one.
void DataGrid::closed(dao::Recordset&) { model_->reset(dao::Recordset()); }

} // namespace platform::forms
