/*
 * Builds menu entries on Qt actions. Each Menu has one QAction, whose triggered signal runs Click,
 * and creates a QMenu only when one is first asked for. A child enters itself in its parent's list
 * and QMenu, but the parent does not own it. popup() shows the QMenu or, when a hook is set, lets
 * the hook name the entry.
 */
#include "platform/forms/Menu.h"

#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <algorithm>

namespace platform::forms {

namespace {
std::function<QString(const Menu&)>& popupHook() {
    static std::function<QString(const Menu&)> hook;
    return hook;
}
QString plain(QString caption) { return caption.remove(QLatin1Char('&')); }
} // namespace

Menu::Menu(const QString& caption) : caption_(caption), action_(new QAction(caption, this)) {
    QObject::connect(action_, &QAction::triggered, this, [this] {
        if (onClick)
            onClick();
    });
}

Menu::Menu(Menu& parent, const QString& caption) : Menu(caption) {
    if (caption == QLatin1String("-"))
        action_->setSeparator(true);
    parent_ = &parent;
    parent.items_.push_back(this);
    parent.menu()->addAction(action_);
}

Menu::~Menu() {
    // Writes to the parent's list, so a parent must outlive its entries.
    if (parent_) {
        auto& siblings = parent_->items_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Created without a parent widget, so it is deleted here.
    delete menu_;
}

QMenu* Menu::menu() {
    if (!menu_) {
        menu_ = new QMenu(caption_);
        action_->setMenu(menu_);
    }
    return menu_;
}

void Menu::setCaption(const QString& caption) {
    caption_ = caption;
    action_->setText(caption);
    if (menu_)
        menu_->setTitle(caption);
}

bool Menu::enabled() const { return action_->isEnabled(); }
void Menu::setEnabled(bool e) { action_->setEnabled(e); }
bool Menu::visible() const { return action_->isVisible(); }
void Menu::setVisible(bool v) { action_->setVisible(v); }
bool Menu::checked() const { return action_->isChecked(); }

void Menu::setChecked(bool c) {
    // Qt ignores a check mark on an action that is not checkable, so this comes first.
    action_->setCheckable(true);
    action_->setChecked(c);
}

void Menu::addSeparator() { menu()->addSeparator(); }

// Searches the direct entries only, and the first match wins: "Open" finds "&Open".
Menu* Menu::item(const QString& caption) const {
    for (Menu* m : items_)
        if (plain(m->caption_) == plain(caption))
            return m;
    return nullptr;
}

void Menu::popup(QWidget*) {
    if (items_.empty())
        throw Error(5, QStringLiteral("Invalid procedure call or argument"));
    if (popupHook()) {
        const QString choice = popupHook()(*this);
        if (choice.isEmpty())
            return;
        Menu* picked = item(choice);
        if (!picked)
            throw Error(5, QStringLiteral("No menu entry ") + choice);
        // As in the real menu, a hidden or disabled entry does not run its Click; picking it is no
        // error.
        if (picked->visible() && picked->enabled() && picked->onClick)
            picked->onClick();
        return;
    }
    ModalScope modal;
    // exec() returns the picked action; its triggered signal has already run
    // the entry's Click by then.
    menu()->exec(QCursor::pos());
}

void Menu::setPopupHook(std::function<QString(const Menu&)> hook) { popupHook() = std::move(hook); }

} // namespace platform::forms
