#pragma once

#include "platform/forms/Control.h"

#include <QStringList>

class QComboBox;
class QListWidget;

namespace platform::forms {

// A selector. Style 0 takes typed text, style 2 is a drop-down list.
// ListIndex is -1 on a new list and after Clear. Moving ListIndex to another
// entry, from code or by the operator, raises Click before the move returns;
// the same entry raises nothing; Clear and RemoveItem raise nothing. Change
// comes from typed text and from Text written by code (style 0 only).
// DropDown runs before the list opens, so it may fill the list.
class ComboBox : public Control {
public:
    enum Style { DropDownCombo = 0, DropDownList = 2 };
    explicit ComboBox(QWidget* parent, Style style = DropDownList, bool sorted = false);

    // index -1 appends (or inserts in order when sorted); another index
    // inserts there, sorted or not. NewIndex tells where.
    void addItem(const QString& item, int index = -1);
    void removeItem(int index);
    void clear();
    // The list made the entries, in their order, as clear() and an addItem
    // of each leave it, in one step (a list file's thousands of entries).
    void setEntries(const QStringList& entries);
    int listCount() const;
    QString list(int index) const; // "" outside the list
    void setList(int index, const QString& item);
    long itemData(int index) const;
    void setItemData(int index, long data);
    int newIndex() const { return newIndex_; }
    bool sorted() const { return sorted_; }
    Style style() const { return style_; }

    int listIndex() const;
    void setListIndex(int index); // error 380 outside -1..ListCount-1
    QString text() const;
    // Style 0: sets the typed text and raises Change when it differs. Style 2:
    // selects the entry with that text (ignoring case), error 383 when none.
    void setText(const QString& text);
    bool locked() const { return locked_; }
    void setLocked(bool locked);

    QComboBox* comboBox() const;

    std::function<void()> onChange;
    std::function<void()> onDropDown;

protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }
    QPalette::ColorRole foreRole() const override { return QPalette::Text; }
    QWidget* keyTarget() const override;

private:
    friend class DropDownBox;
    void setCurrentQuietly(int index);
    void checkIndex(int index, int error) const;
    Style style_;
    bool sorted_;
    bool locked_ = false;
    int newIndex_ = -1;
};

// A list box with the same list rules as the selector.
class ListBox : public Control {
public:
    explicit ListBox(QWidget* parent, bool sorted = false, bool multiSelect = false);

    void addItem(const QString& item, int index = -1);
    void removeItem(int index);
    void clear();
    int listCount() const;
    QString list(int index) const;
    void setList(int index, const QString& item);
    long itemData(int index) const;
    void setItemData(int index, long data);
    int newIndex() const { return newIndex_; }
    int listIndex() const;
    void setListIndex(int index);
    QString text() const; // the entry at ListIndex
    bool selected(int index) const;
    void setSelected(int index, bool selected);
    int selCount() const;
    int topIndex() const;
    void setTopIndex(int index);

    QListWidget* listWidget() const;

protected:
    QPalette::ColorRole backRole() const override { return QPalette::Base; }
    QPalette::ColorRole foreRole() const override { return QPalette::Text; }

private:
    void checkIndex(int index, int error) const;
    bool sorted_;
    int newIndex_ = -1;
    bool setting_ = false;
};

} // namespace platform::forms
