/*
 * Gives a top-level Qt window the life of a form: loading on first use, cancellable unloading,
 * modal and modeless showing, and geometry in twips measured outside the frame. FormWindow passes
 * window events to its Form, which raises the program's handlers; these may hide, unload or delete
 * the form, so several methods check its state again after calling them. Loaded forms stand in a
 * shared registry until unloaded or destroyed. A placement made before the window system has
 * framed the window may rest on a guessed frame; it is remembered and, if it came out wrong, made
 * once more after the first paint.
 */
#include "platform/forms/Form.h"

#include "platform/core/Error.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Menu.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace platform::forms {

namespace {
std::vector<Form*>& registry() {
    static std::vector<Form*> forms;
    return forms;
}
QHash<QString, std::function<void(Form&)>>& modalHooks() {
    static QHash<QString, std::function<void(Form&)>> hooks;
    return hooks;
}
std::function<void()>& allUnloaded() {
    static std::function<void()> fn;
    return fn;
}
void removeFromRegistry(Form* f) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), f), r.end());
}
std::function<QList<QRect>()>& screenAreasHook() {
    static std::function<QList<QRect>()> hook;
    return hook;
}
// The frame the window system drew last around a window: until it has
// framed a window, the frame that window will get is taken to be this one.
QMargins& lastFrame() {
    static QMargins frame;
    return frame;
}

// The start of a span of the given length kept inside [first, first + room):
// moved back when it runs past the end, never before the start.
int keptInside(int start, int length, int first, int room) {
    // A span of 300 starting at 900 in a room of 0 to 1000 moves back to 700; one of 1200 would
    // start at -200 and is held at 0, so its beginning stays inside.
    if (start + length > first + room)
        start = first + room - length;
    return std::max(start, first);
}
} // namespace

QList<QRect> screenRects(bool available) {
    QList<QRect> areas;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return areas;
    const auto area = [available](const QScreen* screen) {
        return available ? screen->availableGeometry() : screen->geometry();
    };
    // The primary screen goes first because placeForShow() and keepOnScreen() fall back on the
    // first area.
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas << area(primary);
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            areas << area(screen);
    return areas;
}

QList<QRect> availableScreenAreas() {
    if (screenAreasHook())
        return screenAreasHook()();
    return screenRects(true);
}

void setAvailableScreenAreasHook(std::function<QList<QRect>()> hook) { screenAreasHook() = std::move(hook); }

// The top-level widget of a form: turns the window system's close, resize,
// activation and unhandled Enter/Esc into the form's events.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form* owner) : owner_(owner) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        bool accept = true;
        owner_->closeRequested(accept);
        if (accept)
            e->accept();
        else
            e->ignore();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        owner_->resized(size());
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() != QEvent::ActivationChange || !owner_->loaded_)
            return;
        auto& handler = isActiveWindow() ? owner_->onActivate : owner_->onDeactivate;
        if (handler)
            handler();
    }
    void paintEvent(QPaintEvent* e) override {
        QWidget::paintEvent(e);
        // Painted: the window system has mapped the window, and framed it.
        owner_->noteFramed();
        if (owner_->loaded_ && owner_->onPaint)
            owner_->onPaint();
    }
    void hideEvent(QHideEvent* e) override {
        QWidget::hideEvent(e);
        // The next showing may bring a different frame, so the first paint after it checks the
        // placement again.
        owner_->framed_ = false;
    }
    void keyPressEvent(QKeyEvent* e) override {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const bool esc = e->key() == Qt::Key_Escape;
        if ((enter || esc) && e->modifiers() == Qt::NoModifier) {
            if (CommandButton* b = enter ? CommandButton::defaultButton(this) : CommandButton::cancelButton(this)) {
                b->click();
                return;
            }
        }
        QWidget::keyPressEvent(e);
    }

private:
    Form* owner_;
};

Form::Form(const QString& name) : name_(name), window_(new FormWindow(this)) {
    window_->setObjectName(name);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    client_ = new QWidget(window_);
    layout->addWidget(client_);
    // A new window's size, 4800 x 3600 twips at the usual 96 dpi.
    window_->resize(320, 240);
}

Form::~Form() {
    removeFromRegistry(this);
    // A show() still waiting in its modal loop is released here; it sees through its QPointer that
    // the form is gone and touches no member.
    if (modalLoop_)
        modalLoop_->quit();
    delete window_;
}

QWidget* Form::window() const { return window_; }

void Form::load() {
    // A form first loaded by mere use, before onLoad was set, still owes its Load event: the first
    // explicit load() after the handler exists raises it, once.
    if (loaded_ && loadHandlerOwed_ && onLoad && !loading_) {
        loadHandlerOwed_ = false;
        runLoadHandler();
        return;
    }
    loadOnUse();
}

void Form::loadOnUse() {
    if (loaded_ || loading_)
        return;
    // Set before the handler runs, so that setters used inside onLoad, which call loadOnUse()
    // themselves, return at once instead of loading again.
    loaded_ = true;
    registry().push_back(this);
    if (!onLoad) {
        loadHandlerOwed_ = true;
        return;
    }
    runLoadHandler();
}

void Form::runLoadHandler() {
    loading_ = true;
    // onLoad may delete the form; writing loading_ afterwards would then touch freed memory.
    QPointer<Form> self(this);
    onLoad();
    if (self)
        loading_ = false;
}

bool Form::unload(int unloadMode) {
    if (!loaded_)
        return true;
    // Either handler refuses by setting cancel to non-zero, and onUnload is not asked once
    // onQueryUnload has refused. Nothing is changed here until both have agreed, so a refused form
    // stays loaded.
    int cancel = 0;
    if (onQueryUnload)
        onQueryUnload(cancel, unloadMode);
    if (cancel)
        return false;
    if (onUnload)
        onUnload(cancel);
    if (cancel)
        return false;
    if (!loaded_)
        return true; // the handlers unloaded it themselves
    loaded_ = false;
    loadHandlerOwed_ = false;
    removeFromRegistry(this);
    window_->hide();
    if (modalLoop_)
        modalLoop_->quit();
    // The unload that empties the registry runs this; destroying a loaded form does not.
    if (registry().empty() && allUnloaded())
        allUnloaded()();
    return true;
}

void Form::closeRequested(bool& accept) {
    accept = !loaded_ || unload(0);
}

void Form::show(int modal, Form* owner) {
    loadOnUse();
    if (!loaded_)
        return;
    if (owner && owner != this) {
        // windowHandle() is null until the native window exists; winId() creates it for both
        // sides.
        window_->winId();
        owner->window_->winId();
        window_->windowHandle()->setTransientParent(owner->window_->windowHandle());
    }
    if (!modal) {
        if (!nonModalAllowed())
            throw Error(401, QStringLiteral("Can't show non-modal form when modal form is displayed"));
        if (!window_->isVisible())
            placeForShow();
        window_->show();
        window_->raise();
        window_->activateWindow();
        return;
    }
    if (window_->isVisible())
        throw Error(400, QStringLiteral("Form already displayed; can't show modally"));
    // Counts as an open modal window until this function returns, so a modeless show() of a loaded
    // form from a handler inside the loop raises error 401.
    ModalScope scope;
    QEventLoop loop;
    modalLoop_ = &loop;
    QPointer<Form> self(this);
    // Modality takes effect when a window is shown, so it is set first.
    window_->setWindowModality(Qt::ApplicationModal);
    placeForShow();
    window_->show();
    window_->raise();
    window_->activateWindow();
    // take() removes the hook, so it serves one showing; the zero timer lets it run from inside
    // the loop started below.
    if (auto hook = modalHooks().take(name_))
        QTimer::singleShot(0, this, [this, hook] { hook(*this); });
    // A handler may have hidden the form while it was being shown; its quit() came before the loop
    // started and would not end it.
    if (window_->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return;
    modalLoop_ = nullptr;
    window_->setWindowModality(Qt::NonModal);
}

void Form::hide() {
    loadOnUse();
    window_->hide();
    // Ends a modal show() as unload() does, but leaves the form loaded with its state.
    if (modalLoop_)
        modalLoop_->quit();
}

bool Form::visible() const { return window_->isVisible(); }

void Form::setVisible(bool v) {
    if (v)
        show();
    else
        hide();
}

bool Form::enabled() const { return !window_->testAttribute(Qt::WA_ForceDisabled); }
void Form::setEnabled(bool e) { window_->setEnabled(e); }

QString Form::caption() const { return window_->windowTitle(); }
void Form::setCaption(const QString& caption) { window_->setWindowTitle(caption); }

QMargins Form::frame() const {
    window_->winId(); // the window system reports a frame once the window exists
    const QWindow* handle = window_->windowHandle();
    const QMargins reported = handle ? handle->frameMargins() : QMargins();
    // Empty margins are taken as not yet framed, and the answer falls back in order: the frame
    // this window last had, none for a frameless window, then the last frame seen on any window.
    if (!reported.isNull()) {
        frame_ = reported;
        // A frameless window's margins would mislead the guess for ordinary windows.
        if (!(window_->windowFlags() & Qt::FramelessWindowHint))
            lastFrame() = reported;
        return reported;
    }
    if (frame_)
        return *frame_;
    return window_->windowFlags() & Qt::FramelessWindowHint ? QMargins() : lastFrame();
}

QMargins Form::lastFrameSeen() { return lastFrame(); }

void Form::setFrameGuess(const QMargins& frame) {
    if (lastFrame().isNull())
        lastFrame() = frame;
}

QRect Form::outerGeometry() const { return window_->geometry().marginsAdded(frame()); }

void Form::moveOuter(const QPoint& place) {
    const QMargins f = frame();
    // With a frame of 8 left and 31 top, place (100, 100) puts the client at (108, 131). move()
    // gets (108, 131) while the toolkit knows no frame, and (100, 100) once it knows this one.
    const QPoint client = place + QPoint(f.left(), f.top());
    // The toolkit takes a window's position as its frame's, with the frame it
    // knows of (none before the window system has framed the window): the
    // client area goes where it is asked to be.
    window_->move(client - (window_->geometry().topLeft() - window_->pos()));
    if (!framed_)
        wantedPlace_ = place;
    ++placements_;
}

void Form::resizeOuter(const QSize& size) {
    const QMargins f = frame();
    // The frame is taken off the outer size, and at least one pixel is left when the size asked
    // for is smaller than the frame.
    window_->resize(std::max(1, size.width() - f.left() - f.right()), std::max(1, size.height() - f.top() - f.bottom()));
    if (!framed_)
        wantedSize_ = size;
    ++placements_;
    reportResize();
}

void Form::noteFramed() {
    if (framed_ || !window_->isVisible())
        return;
    framed_ = true;
    const std::optional<QPoint> place = std::exchange(wantedPlace_, std::nullopt);
    const std::optional<QSize> size = std::exchange(wantedSize_, std::nullopt);
    const QRect outer = outerGeometry();
    if ((!place || *place == outer.topLeft()) && (!size || *size == outer.size()))
        return;
    // A minimised or maximised window has the window system's placement.
    if (windowState() != 0)
        return;
    // Placed before the window system framed it, with a frame taken for its
    // own that differs: the outer placement asked for is made again, unless
    // the window has been placed anew since.
    const int placements = placements_;
    // noteFramed() runs inside a paint event; the zero timer delays the resize and move, with the
    // Resize handler they may raise, until it has returned.
    QTimer::singleShot(0, this, [this, place, size, placements] {
        if (placements != placements_ || !window_->isVisible() || windowState() != 0)
            return;
        if (size)
            resizeOuter(*size);
        if (place)
            moveOuter(*place);
    });
}

double Form::left() const { return pixelsToTwipsX(outerGeometry().x()); }
double Form::top() const { return pixelsToTwipsY(outerGeometry().y()); }
double Form::width() const { return pixelsToTwipsX(outerGeometry().width()); }
double Form::height() const { return pixelsToTwipsY(outerGeometry().height()); }
double Form::scaleWidth() const { return pixelsToTwipsX(client_->width()); }
double Form::scaleHeight() const { return pixelsToTwipsY(client_->height()); }

void Form::setLeft(double twips) {
    loadOnUse();
    moveOuter(QPoint(twipsToPixelsX(twips), outerGeometry().y()));
}

void Form::setTop(double twips) {
    loadOnUse();
    moveOuter(QPoint(outerGeometry().x(), twipsToPixelsY(twips)));
}

void Form::setWidth(double twips) {
    loadOnUse();
    resizeOuter(QSize(twipsToPixelsX(twips), outerGeometry().height()));
}

void Form::setHeight(double twips) {
    loadOnUse();
    resizeOuter(QSize(outerGeometry().width(), twipsToPixelsY(twips)));
}

void Form::setClientSize(double widthTwips, double heightTwips) {
    // The menu bar takes its height from inside the window, so it is added to keep the client area
    // at the size asked for.
    const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    window_->resize(std::max(1, twipsToPixelsX(widthTwips)), std::max(1, twipsToPixelsY(heightTwips)) + menu);
    wantedSize_.reset(); // the client area's size is the one asked for
    ++placements_;
    reportResize();
}

void Form::move(double l, double t, double w, double h) {
    setLeft(l);
    setTop(t);
    if (w >= 0)
        setWidth(w);
    if (h >= 0)
        setHeight(h);
}

void Form::reportResize() {
    // Lay the client area out now, so that the handler reads the new scale
    // size; the window system's resize event comes later (for a hidden window
    // only when it is shown) and must not raise Resize a second time.
    QRect area = window_->rect();
    if (menuBar_) {
        const int h = menuBar_->heightForWidth(area.width()) > 0 ? menuBar_->heightForWidth(area.width())
                                                                   : menuBar_->sizeHint().height();
        menuBar_->setGeometry(0, 0, area.width(), h);
        // setTop() moves the top edge and keeps the bottom: with a 22-pixel menu a 320 x 240
        // window leaves 320 x 218 for the client.
        area.setTop(h);
    }
    window_->layout()->setGeometry(area);
    // A shown window has had the window system's resize delivered inside the
    // setter, which raised Resize already; an unchanged size raises nothing.
    const bool raised = reportedSize_ == window_->size();
    // Recorded before the handler runs, so that a later resize event finds the same size in
    // resized() and stays silent, and a handler that resizes the form compares with the newest
    // size.
    reportedSize_ = window_->size();
    if (loaded_ && onResize && !raised)
        onResize();
}

void Form::resized(const QSize& size) {
    if (size == reportedSize_)
        return;
    reportedSize_ = size;
    if (loaded_ && onResize)
        onResize();
}

int Form::windowState() const {
    const auto s = window_->windowState();
    if (s & Qt::WindowMinimized)
        return 1;
    if (s & Qt::WindowMaximized)
        return 2;
    return 0;
}

void Form::setWindowState(int state) {
    loadOnUse();
    const Qt::WindowStates s = state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState;
    window_->setWindowState(s);
}

bool Form::topmost() const { return window_->windowFlags() & Qt::WindowStaysOnTopHint; }

void Form::setTopmost(bool topmost) {
    if (topmost == this->topmost())
        return;
    // Changing the flags hides the window; show it again where it was, its
    // frame where it was. A window never placed is left to the window system
    // again.
    const bool wasVisible = window_->isVisible();
    const bool placed = window_->testAttribute(Qt::WA_Moved);
    const QPoint place = outerGeometry().topLeft();
    const QSize size = window_->size();
    window_->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    window_->resize(size);
    if (placed)
        moveOuter(place);
    if (wasVisible)
        window_->show();
}

void Form::setFixedDialogBorder() {
    // Fixes the size the window has now, so the size must be set before.
    window_->setFixedSize(window_->size());
    // setWindowFlags() replaces the whole set, so the topmost bit is carried over; it also hides a
    // window that is showing, so this belongs before show().
    window_->setWindowFlags((window_->windowFlags() & Qt::WindowStaysOnTopHint) | Qt::Window | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void Form::setNoMaximizeButton() {
    window_->setWindowFlags((window_->windowFlags() & Qt::WindowStaysOnTopHint) | Qt::Window | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
}

void Form::placeForShow() {
    // An earlier move() sets WA_Moved, so a window already placed keeps its spot. Otherwise it is
    // centred: on an area from (0, 0) of 1920 x 1040, centre (959, 519), a 400 x 300 window goes
    // to (759, 369).
    if (!window_->testAttribute(Qt::WA_Moved)) {
        const QList<QRect> areas = availableScreenAreas();
        if (!areas.isEmpty()) {
            const QSize size = outerGeometry().size();
            moveOuter(areas.first().center() - QPoint(size.width() / 2, size.height() / 2));
        }
    }
    keepOnScreen();
}

void Form::keepOnScreen() {
    const QList<QRect> areas = availableScreenAreas();
    if (areas.isEmpty())
        return;
    const QRect outer = outerGeometry();
    QRect area = areas.first();
    // Starting from 0 with a strict comparison keeps the first area for a window that overlaps
    // none, and gives a tie to the earlier one.
    qint64 best = 0;
    for (const QRect& a : areas) {
        const QRect common = a & outer;
        const qint64 shared = qint64(common.width()) * common.height();
        if (shared > best) {
            best = shared;
            area = a;
        }
    }
    const QPoint place(keptInside(outer.left(), outer.width(), area.left(), area.width()),
                       keptInside(outer.top(), outer.height(), area.top(), area.height()));
    if (place != outer.topLeft())
        moveOuter(place);
}

void Form::addMenu(Menu& menu) {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(window_);
        // A native bar, as on macOS, would leave the window; kept inside, its height counts in
        // setClientSize() and reportResize().
        menuBar_->setNativeMenuBar(false);
        static_cast<QVBoxLayout*>(window_->layout())->setMenuBar(menuBar_);
    }
    menuBar_->addMenu(menu.menu());
}

namespace Forms {

const std::vector<Form*>& all() { return registry(); }
int count() { return static_cast<int>(registry().size()); }

Form* find(const QString& name) {
    for (Form* f : registry())
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

bool unloadAll(int unloadMode) {
    // A copy, because unloading changes the registry. Each entry is looked up by address before it
    // is used, since a handler may have deleted that form.
    const std::vector<Form*> forms = registry();
    for (Form* f : forms) {
        const auto& now = registry();
        if (std::find(now.begin(), now.end(), f) == now.end())
            continue; // unloaded by an earlier form's handler
        // A refusal stops here; forms unloaded before it stay unloaded.
        if (!f->unload(unloadMode))
            return false;
    }
    return true;
}

// A second hook for the same name replaces the first. The name must match in case too, unlike in
// find().
void onShownModal(const QString& name, std::function<void(Form&)> fn) { modalHooks().insert(name, std::move(fn)); }

void setAllUnloadedHandler(std::function<void()> fn) { allUnloaded() = std::move(fn); }

} // namespace Forms

} // namespace platform::forms
