/*
 * Wraps Qt's push button, check box and radio button as controls that report through onClick.
 * Operator clicks arrive through Qt's clicked signal or an overridden nextCheckState; changes from
 * code block Qt's signals and call onClick themselves where one is due. Command and option buttons
 * store a pointer to their control in a widget property, by which the searches for default and
 * cancel buttons and for the other options of a group find the controls again.
 */
#include "platform/forms/Buttons.h"

#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace platform::forms {

namespace {

// Operator clicks toggle between clear and checked only.
class TwoStateCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A partly checked box, which only code can set, becomes checked at the next click.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

const char* kOwner = "varnokeControl";

// Gives null for a widget without the property or with a control of another type, so callers can
// skip foreign widgets.
template <class T>
T* ownerOf(QObject* o) {
    return dynamic_cast<T*>(o->property(kOwner).value<QObject*>());
}

} // namespace

// An operator click selects the option; clicking the selected one keeps it.
class OptionRadio : public QRadioButton {
public:
    OptionRadio(const QString& caption, QWidget* parent, OptionButton* owner)
        : QRadioButton(caption, parent), owner_(owner) {
        // Qt's own exclusion would clear the other radios itself and refuse to uncheck the
        // selected one, which OptionButton::setValue(false) needs. select() does the exclusion
        // instead.
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override {
        if (!isChecked())
            owner_->select();
    }

private:
    OptionButton* owner_;
};

// ---- CommandButton

CommandButton::CommandButton(QWidget* parent, const QString& caption) : Control(new QPushButton(caption, parent)) {
    // Qt would otherwise let a focused button in a dialog act as the default one; here only
    // setDefault decides.
    button()->setAutoDefault(false);
    button()->setProperty(kOwner, QVariant::fromValue<QObject*>(this));
    QObject::connect(button(), &QPushButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

QPushButton* CommandButton::button() const { return static_cast<QPushButton*>(widget()); }
QString CommandButton::caption() const { return button()->text(); }
void CommandButton::setCaption(const QString& caption) { button()->setText(caption); }

double CommandButton::captionWidth() const { return captionWidth(button()->text()); }

double CommandButton::captionWidth(const QString& caption) const {
    const QPushButton* b = button();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = caption;
    opt.rect = QRect(0, 0, 200, 40);
    // What the bevel and its margins take of the button's width.
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    // The 200 pixel width is only a probe and cancels out: if the style leaves 192 of it for the
    // contents and its button margin is 4, 12 pixels are added to the text's width.
    const int margins = opt.rect.width() - contents.width() + b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b);
    const int text = b->fontMetrics().size(Qt::TextShowMnemonic, caption).width();
    return pixelsToTwipsX(text + margins);
}

void CommandButton::click() {
    if (onClick)
        onClick();
}

void CommandButton::clickWithShift(int shift) {
    // The mouse-down handler comes first and gets the shift value; the click follows only if raise
    // returns true. With no such handler the click follows at once.
    if (onMouseDown && !raise([&] { onMouseDown(1, shift, 0, 0); }))
        return;
    click();
}

bool CommandButton::otherEvent(QEvent* event) {
    if (event->type() != QEvent::ContextMenu || shiftMenu_.isEmpty() || !button()->isEnabled())
        return false;
    QMenu menu(button());
    // A copy, because events are handled while the menu is open and may change shiftMenu_; the
    // indexes stored in the actions must still fit the list.
    const QList<ShiftEntry> entries = shiftMenu_;
    for (int i = 0; i < entries.size(); ++i)
        menu.addAction(entries[i].caption)->setData(i);
    // The button's control may be deleted while the menu is open. A menu closed without a choice
    // gives a null action.
    const QPointer<CommandButton> self(this);
    // The press runs once the menu has closed.
    const QAction* chosen = menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    if (chosen && self)
        clickWithShift(entries[chosen->data().toInt()].shift);
    return true;
}

void CommandButton::setDefault(bool d) {
    default_ = d;
    button()->setDefault(d);
}

static CommandButton* findButton(QWidget* window, bool wantDefault) {
    for (auto* b : window->findChildren<QPushButton*>()) {
        auto* cb = ownerOf<CommandButton>(b);
        // The first match wins. A hidden or disabled button is passed over, so a later one with
        // the same role can be found.
        if (cb && (wantDefault ? cb->isDefault() : cb->isCancel()) && b->isVisible() && b->isEnabled())
            return cb;
    }
    return nullptr;
}

CommandButton* CommandButton::defaultButton(QWidget* window) { return findButton(window, true); }
CommandButton* CommandButton::cancelButton(QWidget* window) { return findButton(window, false); }

// ---- CheckBox

CheckBox::CheckBox(QWidget* parent, const QString& caption) : Control(new TwoStateCheckBox(caption, parent)) {
    QObject::connect(checkBox(), &QCheckBox::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

QCheckBox* CheckBox::checkBox() const { return static_cast<QCheckBox*>(widget()); }

int CheckBox::value() const {
    switch (checkBox()->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2)
        throw Error(380, QStringLiteral("Invalid property value"));
    // Setting the value it already has raises no onClick.
    if (v == value())
        return;
    {
        // Keeps Qt's signals quiet during the change; onClick is raised below, once the new state
        // can be read.
        const QSignalBlocker block(checkBox());
        checkBox()->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    if (onClick)
        onClick();
}

QString CheckBox::caption() const { return checkBox()->text(); }
void CheckBox::setCaption(const QString& caption) { checkBox()->setText(caption); }

// ---- OptionButton

OptionButton::OptionButton(QWidget* parent, const QString& caption)
    : Control(new OptionRadio(caption, parent, this)) {
    radio()->setProperty(kOwner, QVariant::fromValue<QObject*>(this));
}

QRadioButton* OptionButton::radio() const { return static_cast<QRadioButton*>(widget()); }

bool OptionButton::value() const { return radio()->isChecked(); }

void OptionButton::setValue(bool v) {
    if (v == value())
        return;
    if (v) {
        select();
        return;
    }
    // Clearing an option from code raises no onClick and selects no other, so a group may be left
    // with none selected.
    const QSignalBlocker block(radio());
    radio()->setChecked(false);
}

void OptionButton::select() {
    if (QWidget* container = radio()->parentWidget()) {
        // The group is the set of option buttons directly under the same parent; those in a nested
        // container form their own. Radios without an OptionButton owner are left alone.
        for (auto* other : container->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            if (other != radio() && other->isChecked() && ownerOf<OptionButton>(other)) {
                const QSignalBlocker block(other);
                other->setChecked(false);
            }
        }
    }
    {
        // Checked after the others are cleared, so onClick finds just this option selected. The
        // options cleared above get no onClick.
        const QSignalBlocker block(radio());
        radio()->setChecked(true);
    }
    if (onClick)
        onClick();
}

QString OptionButton::caption() const { return radio()->text(); }
void OptionButton::setCaption(const QString& caption) { radio()->setText(caption); }

} // namespace platform::forms
