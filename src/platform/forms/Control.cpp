/*
 * Wraps a Qt widget as a control with positions in twips, colours as numbers and events as handler
 * callbacks. The control filters its widget's events: eventFilter turns mouse and focus events
 * into handler calls and sends keys through handleKeyPress and handleKeyRelease, whose handlers
 * may change or swallow them. A changed character goes back to the widget through
 * deliverCharacter, with forwarding_ set so that it is not handled twice. Focus is tracked by
 * hasFocus_ and by a table, shared by all controls, of the last owner in each window. Handlers may
 * destroy the control, so members are used after them only where that was checked.
 */
#include "platform/forms/Control.h"

#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Keys.h"
#include "platform/forms/VbColor.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform::forms {

namespace {

// The control of each window that last received GotFocus, so that a focus
// change the window system made while the window was inactive still raises
// LostFocus on the control that had it.
QHash<const QWidget*, QPointer<Control>>& focusOwners() {
    // The values are guarded pointers: an entry left behind by a destroyed control reads as null.
    // The windows serve as keys only and are not dereferenced.
    static QHash<const QWidget*, QPointer<Control>> owners;
    return owners;
}

// The numbers are bits of a mask, as handlers expect them. Other buttons give 0, for which
// eventFilter calls no mouse handler.
int vbButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

Control::Control(QWidget* widget) : widget_(widget) {
    widget->installEventFilter(this);
    // In a scroll area the mouse events go to the viewport while keys and focus stay with the area
    // itself, so both are watched.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        area->viewport()->installEventFilter(this);
}

Control::~Control() {
    // The widget may already be gone, deleted by its Qt parent; then there is nothing left to
    // delete. Otherwise the table entry goes first, since finding the window needs the living
    // widget.
    if (widget_) {
        auto& owners = focusOwners();
        const QWidget* w = widget_->window();
        if (owners.value(w) == this)
            owners.remove(w);
        delete widget_.data();
    }
}

bool Control::visible() const {
    // A child never shown or hidden explicitly follows its window: it counts
    // as visible.
    return !widget_->isHidden() || !widget_->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void Control::setVisible(bool v) { widget_->setVisible(v); }

// Tells the control's own setting: this attribute is set by setEnabled(false) on the widget
// itself, so a control in a disabled container still counts as enabled.
bool Control::enabled() const { return !widget_->testAttribute(Qt::WA_ForceDisabled); }

void Control::setEnabled(bool e) { widget_->setEnabled(e); }

void Control::setFocus() {
    // Here the effective state counts, unlike in visible() and enabled(): a control in a hidden or
    // disabled container, or in a window not yet shown, raises error 5.
    if (!widget_->isVisible() || !widget_->isEnabled() || widget_->focusPolicy() == Qt::NoFocus)
        throw Error(5, QStringLiteral("Invalid procedure call or argument"));
    widget_->setFocus(Qt::OtherFocusReason);
    // An inactive window takes the focus only when it is activated; the
    // handlers see the move at once.
    if (!widget_->window()->isActiveWindow())
        focusIn();
}

bool Control::hasFocus() const { return hasFocus_; }

QString Control::toolTipText() const { return widget_->toolTip(); }
void Control::setToolTipText(const QString& t) { widget_->setToolTip(t); }

double Control::left() const { return pixelsToTwipsX(widget_->x()); }
double Control::top() const { return pixelsToTwipsY(widget_->y()); }
double Control::width() const { return pixelsToTwipsX(widget_->width()); }
double Control::height() const { return pixelsToTwipsY(widget_->height()); }
void Control::setLeft(double t) { widget_->move(twipsToPixelsX(t), widget_->y()); }
void Control::setTop(double t) { widget_->move(widget_->x(), twipsToPixelsY(t)); }
void Control::setWidth(double t) { widget_->resize(twipsToPixelsX(t), widget_->height()); }
void Control::setHeight(double t) { widget_->resize(widget_->width(), twipsToPixelsY(t)); }

// A negative width or height keeps the present one, so move(120, 240, -1, -1) changes the place
// only. Left and top are applied whatever their sign.
void Control::move(double l, double t, double w, double h) {
    widget_->setGeometry(twipsToPixelsX(l), twipsToPixelsY(t), w < 0 ? widget_->width() : twipsToPixelsX(w),
                         h < 0 ? widget_->height() : twipsToPixelsY(h));
}

// 0 brings the control to the front of its siblings; any other number sends it to the back.
void Control::zOrder(int position) {
    if (position == 0)
        widget_->raise();
    else
        widget_->lower();
}

void Control::refresh() { widget_->repaint(); }

// A negative foreColor_ means none was set; the answer then comes from the palette role the
// control type names in foreRole().
long Control::foreColor() const {
    return foreColor_ >= 0 ? foreColor_ : fromQColor(widget_->palette().color(foreRole()));
}

void Control::setForeColor(long c) {
    // The same colour set again changes nothing (a caption refreshed at
    // every save sets its colour each time).
    if (foreColor_ == c && widget_->testAttribute(Qt::WA_SetPalette)) {
        // The stored number alone is not enough: the palette may have been changed on the widget
        // since, so all three roles are compared before the call is skipped.
        const QPalette& now = widget_->palette();
        const QColor wanted = toQColor(c);
        if (now.color(QPalette::WindowText) == wanted && now.color(QPalette::Text) == wanted &&
            now.color(QPalette::ButtonText) == wanted)
            return;
    }
    foreColor_ = c;
    QPalette p = widget_->palette();
    // Widget types draw their text with different roles, so all three get the colour.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, toQColor(c));
    widget_->setPalette(p);
}

long Control::backColor() const {
    return backColor_ >= 0 ? backColor_ : fromQColor(widget_->palette().color(backRole()));
}

void Control::setBackColor(long c) {
    backColor_ = c;
    QPalette p = widget_->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, toQColor(c));
    widget_->setPalette(p);
    // A plain child widget does not paint its Window colour unless told to fill its background.
    widget_->setAutoFillBackground(true);
}

QString Control::fontName() const { return widget_->font().family(); }
// Qt gives -1 here for a font whose size was set in pixels.
double Control::fontSize() const { return widget_->font().pointSizeF(); }
bool Control::fontBold() const { return widget_->font().bold(); }
bool Control::fontItalic() const { return widget_->font().italic(); }
bool Control::fontUnderline() const { return widget_->font().underline(); }

double Control::textWidth(const QString& text) const {
    return widget_->fontMetrics().horizontalAdvance(text) * twipsPerPixelX();
}

// The text is measured as a single line; line breaks in it add no height.
double Control::textHeight(const QString& text) const {
    return widget_->fontMetrics().boundingRect(text).height() * twipsPerPixelY();
}

// This and the setters below copy the font, change one attribute and set it again, so the others
// stay as they were.
void Control::setFontName(const QString& name) {
    QFont f = widget_->font();
    f.setFamily(name);
    widget_->setFont(f);
}

void Control::setFontSize(double points) {
    QFont f = widget_->font();
    f.setPointSizeF(points);
    widget_->setFont(f);
}

void Control::setFontBold(bool b) {
    QFont f = widget_->font();
    f.setBold(b);
    widget_->setFont(f);
}

void Control::setFontItalic(bool b) {
    QFont f = widget_->font();
    f.setItalic(b);
    widget_->setFont(f);
}

void Control::setFontUnderline(bool b) {
    QFont f = widget_->font();
    f.setUnderline(b);
    widget_->setFont(f);
}

// Raises LostFocus on the window's previous owner, then GotFocus here. Does nothing when the
// control already has the focus, so the FocusIn that follows setFocus() in an inactive window,
// once it is activated, raises no second GotFocus.
void Control::focusIn() {
    if (hasFocus_)
        return;
    QPointer<Control> self(this);
    auto& owner = focusOwners()[widget_->window()];
    if (owner && owner != this && owner->hasFocus_)
        owner->focusOut();
    // The LostFocus handler may have destroyed this control or its widget.
    if (!self || !widget_)
        return;
    // Looked up again, not through the reference above: the handler may have moved the focus and
    // so changed the table, which can invalidate references into it.
    focusOwners()[widget_->window()] = this;
    hasFocus_ = true;
    if (onGotFocus)
        onGotFocus();
}

// The flag is cleared before the handler runs, so a nested call raises nothing. The table entry
// stays; focusIn() looks at the owner's hasFocus_ as well.
void Control::focusOut() {
    if (!hasFocus_)
        return;
    hasFocus_ = false;
    if (onLostFocus)
        onLostFocus();
}

// True keeps the event from the widget, false lets it through. Keys and focus count only from
// objects that ownsEvents accepts, mouse buttons from anything watched.
bool Control::eventFilter(QObject* watched, QEvent* event) {
    if (!widget_)
        return false;
    const bool self = ownsEvents(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        return self && handleKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return self && handleKeyRelease(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        if (!self)
            return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only the loss of focus is ignored when another window is activated. The control keeps
        // hasFocus_ meanwhile, so the FocusIn on return finds it set and the round trip raises
        // neither event.
        if (reason == Qt::PopupFocusReason || (reason == Qt::ActiveWindowFocusReason && event->type() == QEvent::FocusOut))
            return false; // a drop-down, a box or another window took it for a while
        if (event->type() == QEvent::FocusIn)
            focusIn();
        else
            focusOut();
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        const int button = vbButton(me->button());
        const int shift = keys::shiftSum(me->modifiers());
        // The position is relative to the object watched, which may be a viewport. A press at (9,
        // 4) in a viewport placed at (1, 1) is (10, 5) in the control, or (150, 75) at 15 twips
        // per pixel.
        const QPointF pos = static_cast<QWidget*>(watched)->mapTo(widget_, me->position().toPoint());
        const double x = pos.x() * twipsPerPixelX(), y = pos.y() * twipsPerPixelY();
        auto& handler = event->type() == QEvent::MouseButtonPress ? onMouseDown : onMouseUp;
        // When raise() gives false the event ends here and no member is touched any more.
        if (handler && button && !raise([&] { handler(button, shift, x, y); }))
            return true;
        // Click follows MouseUp, for the left button released within the control, and only in
        // types that ask for it through clickFromMouse(); the release still goes on to the widget.
        if (event->type() == QEvent::MouseButtonRelease && button == 1 && clickFromMouse() && onClick &&
            widget_->rect().contains(pos.toPoint()))
            onClick();
        return false;
    }
    // Qt sends this event in place of the second press, so a double click raises MouseDown only
    // once.
    case QEvent::MouseButtonDblClick:
        if (onDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            onDblClick();
        return false;
    case QEvent::ShortcutOverride: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (claimShortcutKeys_ && self && (ke->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) &&
            keys::virtualKey(ke->key(), ke->modifiers()) != 0) {
            // Accepting makes Qt deliver the combination as an ordinary key press, which then
            // reaches KeyDown, instead of triggering a shortcut.
            ke->accept();
            return true;
        }
        return false;
    }
    default:
        return otherEvent(event);
    }
}

// KeyDown comes first, then KeyPress when the key has a character. With "a" (97), a KeyPress
// handler that changes it to 65 has "A" sent instead; one that sets 0 swallows it. A KeyDown
// handler that sets the key code to 0 takes the key but not its character, which is still offered
// to KeyPress.
bool Control::handleKeyPress(QKeyEvent* e) {
    // The copy sent by deliverCharacter passes through this same filter; handling it again would
    // raise the handlers a second time.
    if (forwarding_)
        return false;
    int keyCode = keys::virtualKey(e->key(), e->modifiers());
    const int shift = keys::shiftSum(e->modifiers());
    if (keyCode == keys::Tab)
        return false; // focus movement belongs to the window
    bool own = true;
    if (keyCode != 0 && onKeyDown) {
        if (!raise([&] { onKeyDown(keyCode, shift); }))
            return true;
        // Only 0 has a meaning: a different nonzero key code does not change the key the widget
        // gets.
        own = keyCode != 0;
    }
    const int original = keys::keyAscii(*e);
    int ascii = original;
    if (ascii == 0)
        return !own;
    if (onKeyPress && !raise([&] { onKeyPress(ascii); }))
        return true;
    if (ascii == 0)
        return true;
    if (ascii == original && own)
        return false;
    // A replaced character, or a character whose key the KeyDown handler took:
    // the control receives the character alone.
    deliverCharacter(ascii, *e);
    return true;
}

// Builds a key press for a character code and sends it to the control's key target. Backspace,
// Return and Escape have keys of their own; other codes up to 26 become Ctrl with a letter, so 3
// is Ctrl+C. Codes 28 to 31 have no key here and are dropped.
void Control::deliverCharacter(int ascii, const QKeyEvent& original) {
    int key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QString text;
    switch (ascii) {
    case 8: key = Qt::Key_Backspace; break;
    case 13: key = Qt::Key_Return; break;
    case 27: key = Qt::Key_Escape; break;
    default:
        if (ascii >= 1 && ascii <= 26) {
            key = Qt::Key_A + (ascii - 1);
            mods = Qt::ControlModifier;
        } else if (ascii >= 32) {
            const QChar c = keys::fromCp1252(ascii);
            text = QString(c);
            const QChar up = c.toUpper();
            // Only plain letters and digits get a key: 97 gives Key_A with the text "a". Others,
            // such as 233 in Windows-1252 (an accented e), go as an unknown key, and the text
            // carries the character.
            if (up.unicode() < 128 && up.isLetterOrNumber())
                key = up.unicode();
            else
                key = Qt::Key_unknown;
        } else {
            return;
        }
    }
    if (text.isEmpty() && ascii >= 1 && ascii < 32)
        text = QString(QChar(ascii));
    QKeyEvent copy(QEvent::KeyPress, key, mods, text, original.isAutoRepeat());
    QWidget* target = keyTarget();
    forwarding_ = true;
    // Handling the key may destroy the control, so forwarding_ is reset only if it still exists.
    // sendEvent returns after delivery, which is why the event can live on the stack.
    QPointer<Control> self(this);
    QCoreApplication::sendEvent(target, &copy);
    if (self)
        forwarding_ = false;
}

bool Control::handleKeyRelease(QKeyEvent* e) {
    // A held key repeats its releases too; leaving those out raises KeyUp once, at the real
    // release.
    if (forwarding_ || e->isAutoRepeat())
        return false;
    int keyCode = keys::virtualKey(e->key(), e->modifiers());
    if (keyCode == 0 || keyCode == keys::Tab || !onKeyUp)
        return false;
    const int shift = keys::shiftSum(e->modifiers());
    if (!raise([&] { onKeyUp(keyCode, shift); }))
        return true;
    // A handler that sets the key code to 0 keeps the release from the widget.
    return keyCode == 0;
}

} // namespace platform::forms
