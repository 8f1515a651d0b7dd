#pragma once

#include <QFont>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace platform::forms {

// Base of every control wrapper. A wrapper owns one Qt widget and gives it the
// behaviour the program's handlers were written for: key events with
// virtual-key and character codes, focus events that ignore pop-ups and window
// switches, mouse events in twips, and Visible/Enabled as the control's own
// setting (not the effective state inherited from hidden or disabled parents).
// Handlers are plain std::function members, called synchronously.
class Control : public QObject {
public:
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* widget() const { return widget_; }

    // The control's own Visible and Enabled settings.
    bool visible() const;
    void setVisible(bool v);
    bool enabled() const;
    void setEnabled(bool e);
    // Gives the control the focus; error 5 when it cannot take it (hidden or
    // disabled, itself or through a container, or its window not shown).
    void setFocus();
    bool hasFocus() const;

    // While set, keys pressed with Alt or Ctrl reach the key handlers before
    // any shortcut or mnemonic of the window takes them.
    void setClaimShortcutKeys(bool claim) { claimShortcutKeys_ = claim; }

    QString toolTipText() const;
    void setToolTipText(const QString& t);
    QString tag() const { return tag_; }
    void setTag(const QString& t) { tag_ = t; }

    // Placement in twips within the container.
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void move(double left, double top, double width = -1, double height = -1);
    // 0 brings the control to the front, 1 sends it to the back.
    void zOrder(int position = 0);
    void refresh();

    // Colours as red + 256*green + 65536*blue.
    long foreColor() const;
    void setForeColor(long c);
    long backColor() const;
    void setBackColor(long c);

    QString fontName() const;
    void setFontName(const QString& name);
    double fontSize() const;
    void setFontSize(double points);
    bool fontBold() const;
    void setFontBold(bool b);
    bool fontItalic() const;
    void setFontItalic(bool b);
    bool fontUnderline() const;
    void setFontUnderline(bool b);
    // The width and height of a text in the control's font, in twips.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    // keyCode is a virtual-key code; setting it to 0 stops the control's own
    // handling of the key (the character still goes to onKeyPress).
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& keyCode, int shift)> onKeyUp;
    // keyAscii is a character code; 0 discards the character, another code
    // is inserted in its place.
    std::function<void(int& keyAscii)> onKeyPress;
    // button 1 left, 2 right, 4 middle; x and y in twips.
    std::function<void(int button, int shift, double x, double y)> onMouseDown;
    std::function<void(int button, int shift, double x, double y)> onMouseUp;

protected:
    explicit Control(QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Whether a left-button release over the control raises onClick (labels,
    // frames, pictures); buttons and selectors raise Click from their signals.
    virtual bool clickFromMouse() const { return false; }
    // Palette roles of the background and text colours.
    virtual QPalette::ColorRole backRole() const { return QPalette::Window; }
    virtual QPalette::ColorRole foreRole() const { return QPalette::WindowText; }
    // The widget that receives key events delivered in place of the operator's.
    virtual QWidget* keyTarget() const { return widget_; }
    // Events of the widget the base class does not handle (drops, context
    // menus); true when the control took the event.
    virtual bool otherEvent(QEvent* event) {
        (void)event;
        return false;
    }
    // Whether key and focus events sent to an object are the control's own
    // (the widget itself; a composite control adds its parts).
    virtual bool ownsEvents(QObject* watched) const { return watched == widget_; }

    // Calls a handler unless the control goes away meanwhile; returns false
    // when it did.
    template <class F>
    bool raise(F&& call) {
        QPointer<Control> self(this);
        call();
        return !self.isNull();
    }

private:
    bool handleKeyPress(QKeyEvent* e);
    bool handleKeyRelease(QKeyEvent* e);
    void deliverCharacter(int keyAscii, const QKeyEvent& original);
    void focusIn();
    void focusOut();

    QPointer<QWidget> widget_;
    QString tag_;
    bool forwarding_ = false;
    bool claimShortcutKeys_ = false;
    bool hasFocus_ = false; // focus as the handlers know it
    long foreColor_ = -1;
    long backColor_ = -1;
};

} // namespace platform::forms
