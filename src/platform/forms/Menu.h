#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace platform::forms {

// A menu entry: a command with Click, or a menu of further entries. A
// top-level entry (no parent) serves as a pop-up menu or as a menu of a
// window's menu bar (Form::addMenu). An entry captioned "-" is a separator.
class Menu : public QObject {
public:
    explicit Menu(const QString& caption = {});
    Menu(Menu& parent, const QString& caption);
    ~Menu() override;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);
    bool checked() const;
    void setChecked(bool checked);
    void addSeparator();

    const std::vector<Menu*>& items() const { return items_; }
    // The entry with this caption ('&' ignored), or nullptr.
    Menu* item(const QString& caption) const;

    // Shows this menu's entries at the mouse pointer and waits until the
    // operator picks one or dismisses it; the picked entry's Click runs
    // before popup() returns.
    void popup(QWidget* owner = nullptr);

    // Tests answer pop-ups here instead: the hook gets the menu and returns
    // the caption of the entry to pick, or "" to dismiss it.
    static void setPopupHook(std::function<QString(const Menu&)> hook);

    QAction* action() const { return action_; }
    QMenu* menu();

    std::function<void()> onClick;

private:
    QString caption_;
    QAction* action_;
    QMenu* menu_ = nullptr;
    Menu* parent_ = nullptr;
    std::vector<Menu*> items_;
};

} // namespace platform::forms
