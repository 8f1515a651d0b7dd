#pragma once

#include "platform/forms/Control.h"

class QPushButton;
class QCheckBox;
class QRadioButton;

namespace platform::forms {

// A command button. Click comes from the operator or from click() (setting
// Value to True), synchronously. A default button answers Enter and a cancel
// button Esc anywhere in its window when the focused control leaves the key.
class CommandButton : public Control {
public:
    explicit CommandButton(QWidget* parent, const QString& caption = {});

    QString caption() const;
    void setCaption(const QString& caption);
    // The width (twips) that shows the caption (or another caption) whole
    // in the button's font.
    double captionWidth() const;
    double captionWidth(const QString& caption) const;
    void click();
    void setValue(bool v) {
        if (v)
            click();
    }
    bool isDefault() const { return default_; }
    void setDefault(bool d);
    bool isCancel() const { return cancel_; }
    void setCancel(bool c) { cancel_ = c; }

    QPushButton* button() const;

    // The default or cancel button of a window (nullptr when none); used by
    // the window to answer Enter and Esc.
    static CommandButton* defaultButton(QWidget* window);
    static CommandButton* cancelButton(QWidget* window);

    // The key-state variants of a press (Ctrl-click, Alt-click) as entries
    // of the button's context menu: each entry presses the button as a click
    // with its key mask would (1 Shift, 2 Ctrl, 4 Alt), for the desktops
    // that take such clicks for themselves. Without entries the button has
    // no menu.
    struct ShiftEntry {
        QString caption;
        int shift = 0;
    };
    void setShiftMenu(const QList<ShiftEntry>& entries) { shiftMenu_ = entries; }
    const QList<ShiftEntry>& shiftMenu() const { return shiftMenu_; }
    // The press of a click with the key mask: MouseDown with it, then Click.
    void clickWithShift(int shift);

protected:
    QPalette::ColorRole backRole() const override { return QPalette::Button; }
    QPalette::ColorRole foreRole() const override { return QPalette::ButtonText; }
    bool otherEvent(QEvent* event) override;

private:
    bool default_ = false;
    bool cancel_ = false;
    QList<ShiftEntry> shiftMenu_;
};

// A check box: Value 0 clear, 1 checked, 2 greyed. The operator toggles
// between 0 and 1 (a greyed box becomes checked); a change of Value from code
// raises Click.
class CheckBox : public Control {
public:
    explicit CheckBox(QWidget* parent, const QString& caption = {});

    int value() const;
    void setValue(int v);
    QString caption() const;
    void setCaption(const QString& caption);

    QCheckBox* checkBox() const;
};

// An option button. Options with the same container form a group in which at
// most one is selected; a group may have none. Selecting an option from code
// or by the operator raises its Click; selecting the selected one raises
// nothing; clearing one raises nothing.
class OptionButton : public Control {
public:
    explicit OptionButton(QWidget* parent, const QString& caption = {});

    bool value() const;
    void setValue(bool v);
    QString caption() const;
    void setCaption(const QString& caption);

    QRadioButton* radio() const;

private:
    friend class OptionRadio;
    void select(); // clears the others of the group, selects this, raises Click
};

} // namespace platform::forms
