/*
 * Wraps Qt's combo box and list widget in two controls that raise their handlers by fixed rules
 * and report a bad index as a numbered error. Entries, item data and selection live in the Qt
 * widget; beside it the controls keep only a few settings and the place of the last added entry. A
 * selection made by code runs with the widget's signals blocked (combo box) or with a flag set
 * (list box), and the method then raises Click itself. What the operator does arrives through the
 * Qt signals connected in the constructors.
 */
#include "platform/forms/Lists.h"

#include "platform/core/Error.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace platform::forms {

namespace {

// One above Qt::UserRole, the default role of QComboBox::itemData, so the numbers stay apart from
// text and from data kept under that default.
constexpr int kDataRole = Qt::UserRole + 1;

// Throws the error for a number with its message. A number without a case of its own comes out as
// 380, so a new one needs a case here.
[[noreturn]] void fail(int number) {
    switch (number) {
    case 5: throw Error(5, QStringLiteral("Invalid procedure call or argument"));
    case 381: throw Error(381, QStringLiteral("Invalid property array index"));
    case 383: throw Error(383, QStringLiteral("'Text' property is read-only"));
    default: throw Error(380, QStringLiteral("Invalid property value"));
    }
}

// Position of a new entry in a sorted list: after every entry that does not
// sort after it, comparing without regard to case.
template <class TextAt>
int sortedPosition(int count, const QString& item, TextAt textAt) {
    // Equal entries keep their order of arrival: adding "b" to "A", "B", "c" passes two entries
    // and gives 2. The scan stops at the first greater entry, so it relies on the list being in
    // order already.
    int pos = 0;
    while (pos < count && QString::compare(textAt(pos), item, Qt::CaseInsensitive) <= 0)
        ++pos;
    return pos;
}

} // namespace

// Runs the DropDown handler before the list opens; a locked selector does
// not open.
class DropDownBox : public QComboBox {
public:
    // The owner is still under construction when it passes itself here, so the pointer is only
    // stored.
    DropDownBox(QWidget* parent, ComboBox* owner) : QComboBox(parent), owner_(owner) {}
    void showPopup() override {
        if (owner_->locked_)
            return;
        // The handler may destroy this box, so a guarded pointer decides whether there is still a
        // list to open.
        QPointer<QComboBox> self(this);
        if (owner_->onDropDown)
            owner_->onDropDown();
        if (self)
            QComboBox::showPopup();
    }

private:
    ComboBox* owner_;
};

// ---- ComboBox

ComboBox::ComboBox(QWidget* parent, Style style, bool sorted)
    : Control(new DropDownBox(parent, this)), style_(style), sorted_(sorted) {
    QComboBox* box = comboBox();
    box->setMaxVisibleItems(16);
    if (style_ == DropDownCombo) {
        // This creates the line edit, so it must come before the calls on lineEdit() below.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // Without a completer Qt does not extend the typed text to a matching entry.
        box->setCompleter(nullptr);
        // Enter or leaving the box must not pick an entry that matches the
        // typed text: the operator's text stays as typed.
        QObject::disconnect(box->lineEdit(), SIGNAL(editingFinished()), box, nullptr);
        QObject::disconnect(box->lineEdit(), SIGNAL(returnPressed()), box, nullptr);
        // textEdited fires for typing but not for setText(), so text written by code does not come
        // through here. The selection is dropped first, so the Change handler already sees
        // ListIndex -1 beside the typed text.
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] {
            setCurrentQuietly(-1);
            if (onChange)
                onChange();
        });
    }
    // The operator's choice from the list or by keys.
    QObject::connect(box, &QComboBox::activated, this, [this] {
        if (onClick)
            onClick();
    });
}

QComboBox* ComboBox::comboBox() const { return static_cast<QComboBox*>(widget()); }
QWidget* ComboBox::keyTarget() const { return comboBox(); }

// Moves the current entry without running a handler. Qt replaces the edit text whenever the index
// changes; for -1 the text is put back, so "abc" stays in the box while the selection goes. For a
// real entry the entry's text stays.
void ComboBox::setCurrentQuietly(int index) {
    QComboBox* box = comboBox();
    const QSignalBlocker block(box);
    if (style_ == DropDownCombo) {
        const QString typed = box->lineEdit()->text();
        box->setCurrentIndex(index);
        if (index < 0 && box->lineEdit()->text() != typed)
            box->lineEdit()->setText(typed);
    } else {
        box->setCurrentIndex(index);
    }
}

// Valid are 0 to ListCount-1. The caller names the error, since a wrong index is 5 when removing
// and 381 for the indexed properties.
void ComboBox::checkIndex(int index, int error) const {
    if (index < 0 || index >= listCount())
        fail(error);
}

void ComboBox::addItem(const QString& item, int index) {
    QComboBox* box = comboBox();
    const int count = box->count();
    // An index equal to the count is valid and puts the entry at the end.
    if (index < -1 || index > count)
        fail(5);
    int pos = index;
    if (sorted_ && index < 0)
        pos = sortedPosition(count, item, [box](int i) { return box->itemText(i); });
    else if (pos < 0)
        pos = count;
    // Read before the insertion, because Qt makes the first entry put into an empty box current by
    // itself.
    const int current = box->currentIndex();
    {
        const QSignalBlocker block(box);
        // That selection by Qt also overwrites the edit, so the typed text is kept and written
        // back.
        const QString typed = style_ == DropDownCombo ? box->lineEdit()->text() : QString();
        box->insertItem(pos, item);
        if (style_ == DropDownCombo && box->lineEdit()->text() != typed)
            box->lineEdit()->setText(typed);
    }
    if (current < 0 && box->currentIndex() >= 0)
        setCurrentQuietly(-1); // the first entry of a list is not selected
    newIndex_ = pos;
}

void ComboBox::removeItem(int index) {
    checkIndex(index, 5);
    QComboBox* box = comboBox();
    const bool wasCurrent = index == box->currentIndex();
    // Must be read before the removal, after which Qt makes a neighbour current and shows its
    // text.
    const QString typed = text();
    {
        const QSignalBlocker block(box);
        box->removeItem(index);
    }
    if (wasCurrent) {
        setCurrentQuietly(-1);
        if (style_ == DropDownCombo) {
            const QSignalBlocker block(box);
            // setCurrentQuietly() has kept the neighbour's text, so the text from before the
            // removal is restored here.
            box->lineEdit()->setText(typed);
        }
    }
}

void ComboBox::clear() {
    QComboBox* box = comboBox();
    const QSignalBlocker block(box);
    box->clear();
    if (style_ == DropDownCombo)
        box->lineEdit()->clear();
    newIndex_ = -1;
}

void ComboBox::setEntries(const QStringList& entries) {
    clear();
    if (sorted_) {
        // One by one, since each position depends on the entries already placed.
        for (const QString& entry : entries)
            addItem(entry);
        return;
    }
    QComboBox* box = comboBox();
    {
        const QSignalBlocker block(box);
        box->addItems(entries);
        // Undoes Qt's own selection of the first entry.
        box->setCurrentIndex(-1);
        if (style_ == DropDownCombo)
            box->lineEdit()->clear();
    }
    // The place of the last entry; for an empty list this is 0 - 1 = -1, the same as after
    // clear().
    newIndex_ = static_cast<int>(entries.size()) - 1;
}

int ComboBox::listCount() const { return comboBox()->count(); }

QString ComboBox::list(int index) const {
    if (index < 0 || index >= listCount())
        return {};
    return comboBox()->itemText(index);
}

void ComboBox::setList(int index, const QString& item) {
    checkIndex(index, 381);
    comboBox()->setItemText(index, item);
}

long ComboBox::itemData(int index) const {
    checkIndex(index, 381);
    // An entry that was given no data holds an invalid QVariant, which converts to 0.
    return static_cast<long>(comboBox()->itemData(index, kDataRole).toLongLong());
}

void ComboBox::setItemData(int index, long data) {
    checkIndex(index, 381);
    comboBox()->setItemData(index, QVariant::fromValue<qlonglong>(data), kDataRole);
}

int ComboBox::listIndex() const { return comboBox()->currentIndex(); }

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount())
        fail(380);
    if (index == listIndex())
        return;
    setCurrentQuietly(index);
    // setCurrentQuietly() keeps the text for -1, but here the text goes together with the
    // selection.
    if (index < 0 && style_ == DropDownCombo) {
        const QSignalBlocker block(comboBox());
        comboBox()->lineEdit()->clear();
    }
    // Qt's activated signal does not fire for a change made by code, so Click is raised by hand.
    if (onClick)
        onClick();
}

QString ComboBox::text() const {
    QComboBox* box = comboBox();
    if (style_ == DropDownCombo)
        return box->lineEdit()->text();
    return box->currentIndex() >= 0 ? box->currentText() : QString();
}

void ComboBox::setText(const QString& t) {
    QComboBox* box = comboBox();
    if (style_ == DropDownList) {
        const int found = box->findText(t, Qt::MatchFixedString);
        if (found < 0)
            fail(383);
        // Raises Click when the entry is another one; Change is not raised for this style.
        setListIndex(found);
        return;
    }
    if (t == text())
        return;
    {
        const QSignalBlocker block(box);
        box->lineEdit()->setText(t);
        box->lineEdit()->setCursorPosition(0);
    }
    // Selects the entry equal to the text, case included. Without one findText() gives -1: "abc"
    // against an entry "ABC" leaves nothing selected. The edit is written first, so that
    // setCurrentQuietly() takes the new text for the typed one and keeps it.
    setCurrentQuietly(box->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (onChange)
        onChange();
}

void ComboBox::setLocked(bool locked) {
    // DropDownBox reads this flag to keep the list closed in both styles; style 0 also needs its
    // edit made read-only.
    locked_ = locked;
    if (style_ == DropDownCombo)
        comboBox()->lineEdit()->setReadOnly(locked);
}

// ---- ListBox

ListBox::ListBox(QWidget* parent, bool sorted, bool multiSelect) : Control(new QListWidget(parent)), sorted_(sorted) {
    listWidget()->setSelectionMode(multiSelect ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    // This signal also fires when code changes the selection, so the methods below set setting_
    // around their changes to keep Click from running in the middle of them.
    QObject::connect(listWidget(), &QListWidget::itemSelectionChanged, this, [this] {
        if (!setting_ && onClick)
            onClick();
    });
}

QListWidget* ListBox::listWidget() const { return static_cast<QListWidget*>(widget()); }

void ListBox::checkIndex(int index, int error) const {
    if (index < 0 || index >= listCount())
        fail(error);
}

void ListBox::addItem(const QString& item, int index) {
    QListWidget* lw = listWidget();
    const int count = lw->count();
    if (index < -1 || index > count)
        fail(5);
    int pos = index;
    if (sorted_)
        pos = sortedPosition(count, item, [lw](int i) { return lw->item(i)->text(); });
    else if (pos < 0)
        pos = count;
    setting_ = true;
    lw->insertItem(pos, item);
    setting_ = false;
    newIndex_ = pos;
}

void ListBox::removeItem(int index) {
    checkIndex(index, 5);
    setting_ = true;
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete listWidget()->takeItem(index);
    setting_ = false;
}

void ListBox::clear() {
    setting_ = true;
    listWidget()->clear();
    setting_ = false;
    newIndex_ = -1;
}

int ListBox::listCount() const { return listWidget()->count(); }

QString ListBox::list(int index) const {
    if (index < 0 || index >= listCount())
        return {};
    return listWidget()->item(index)->text();
}

void ListBox::setList(int index, const QString& item) {
    checkIndex(index, 381);
    listWidget()->item(index)->setText(item);
}

long ListBox::itemData(int index) const {
    checkIndex(index, 381);
    return static_cast<long>(listWidget()->item(index)->data(kDataRole).toLongLong());
}

void ListBox::setItemData(int index, long data) {
    checkIndex(index, 381);
    listWidget()->item(index)->setData(kDataRole, QVariant::fromValue<qlonglong>(data));
}

// With multiple selection this is the current row, selected or not; otherwise it is the selected
// row. With row 3 current and nothing selected the answers are 3 and -1.
int ListBox::listIndex() const {
    QListWidget* lw = listWidget();
    if (lw->selectionMode() == QAbstractItemView::MultiSelection)
        return lw->currentRow();
    const auto items = lw->selectedItems();
    return items.isEmpty() ? -1 : lw->row(items.first());
}

void ListBox::setListIndex(int index) {
    if (index < -1 || index >= listCount())
        fail(380);
    if (index == listIndex())
        return;
    QListWidget* lw = listWidget();
    setting_ = true;
    if (index < 0) {
        lw->clearSelection();
        // clearSelection() leaves the current row in place, so it is reset separately, without
        // touching the selection again.
        lw->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    } else {
        // With multiple selection only the current row moves and the selected entries stay;
        // otherwise the selection follows it.
        lw->setCurrentRow(index, lw->selectionMode() == QAbstractItemView::MultiSelection
                                     ? QItemSelectionModel::NoUpdate
                                     : QItemSelectionModel::ClearAndSelect);
    }
    setting_ = false;
    if (onClick)
        onClick();
}

// With no entry at ListIndex, list() gets -1 and returns an empty text.
QString ListBox::text() const { return list(listIndex()); }

bool ListBox::selected(int index) const {
    checkIndex(index, 381);
    return listWidget()->item(index)->isSelected();
}

void ListBox::setSelected(int index, bool selected) {
    checkIndex(index, 381);
    if (listWidget()->item(index)->isSelected() == selected)
        return;
    setting_ = true;
    listWidget()->item(index)->setSelected(selected);
    setting_ = false;
    if (onClick)
        onClick();
}

int ListBox::selCount() const { return static_cast<int>(listWidget()->selectedItems().size()); }

int ListBox::topIndex() const {
    // The row just inside the top left corner of the view; when no entry lies there, as in an
    // empty list, the answer is 0.
    const QModelIndex top = listWidget()->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void ListBox::setTopIndex(int index) {
    checkIndex(index, 380);
    // Qt scrolls no further than the entries reach, so near the end topIndex() can stay below the
    // index set here.
    listWidget()->scrollToItem(listWidget()->item(index), QAbstractItemView::PositionAtTop);
}

} // namespace platform::forms
