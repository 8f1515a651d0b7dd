#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QEventLoop;
class QMenuBar;
class QWidget;

namespace platform::forms {

class FormWindow;
class Menu;

// A window. Controls take client() as their parent (directly or through a
// frame). Lifecycle as the program's windows expect it:
// - Load runs once, explicitly or on first use (show, hide, placement). A
//   window placed in its own constructor is loaded before its Load handler is
//   set: the handler of that load runs at the window's first explicit load().
// - unload() asks QueryUnload with mode 1, the close box with mode 0, a
//   shutdown with mode 2; a Cancel from QueryUnload or Unload keeps the form.
//   Unloading hides the window and takes it off the Forms list; the control
//   values stay as they were (a later Load starts from them).
// - show(1) is modal: it returns when the form is hidden or unloaded, and
//   events (timers, sockets) keep running meanwhile. Showing a modeless form
//   while a modal window or box is open raises 401.
// - Width and Height (twips, outer size) raise Resize before they return; the
//   window system's later resize to the same size raises nothing more.
// - A window that is shown is first moved inside the available area of its
//   screen, its title bar showing (keepOnScreen); one that nothing has placed
//   yet is centred in that area.
// - Left, Top, Width and Height are the outer window's, frame included, read
//   and set alike. Before the window system has framed the window (it has not
//   been shown yet, or is hidden) the frame is taken to be the one it had last,
//   or else the one the last framed window had; once the window is framed, a
//   placement made before with a frame that proves different is made again,
//   so that the window's frame stands where it was placed and is as large.
class Form : public QObject {
public:
    explicit Form(const QString& name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QString name() const { return name_; }
    QWidget* window() const;
    // The area that holds the controls.
    QWidget* client() const { return client_; }

    bool isLoaded() const { return loaded_; }
    // Loads the form, or runs the Load handler still owed to a load made
    // before the handler was set.
    void load();
    // Loads the form when it is not loaded yet (the implicit Load of first use).
    void ensureLoaded() { loadOnUse(); }
    // Returns false when QueryUnload or Unload cancelled.
    bool unload(int unloadMode = 1);
    // With an owner the window stays in front of the owner's.
    void show(int modal = 0, Form* owner = nullptr);
    void hide();
    bool visible() const;
    void setVisible(bool v);
    bool enabled() const;
    void setEnabled(bool e);

    QString caption() const;
    void setCaption(const QString& caption);

    // Placement of the outer window, in twips.
    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void move(double left, double top, double width = -1, double height = -1);
    // The outer window in pixels, and the placement of its frame's corner.
    QRect outerGeometry() const;
    void moveOuter(const QPoint& place);
    // The client area, in twips.
    double scaleWidth() const;
    double scaleHeight() const;
    // Sizes the window so that its client area has the given size (twips);
    // unlike the outer size setters it does not load the window.
    void setClientSize(double widthTwips, double heightTwips);
    // 0 normal, 1 minimised, 2 maximised.
    int windowState() const;
    void setWindowState(int state);
    bool topmost() const;
    // A fixed-size window whose title bar has a close button and no minimise
    // or maximise button; its client area keeps the size it has now.
    void setFixedDialogBorder();
    // A sizable window whose title bar offers no maximise button (minimise
    // and close stay).
    void setNoMaximizeButton();

    // Putting a window in the topmost band or back keeps its place and size.
    void setTopmost(bool topmost);

    // Moves the window inside the available area of the screen it mostly
    // lies on (the first screen when it lies on none), so that its title bar
    // shows; a window wider or taller than the area keeps its left or top
    // edge at the area's. Its size is left as it is.
    void keepOnScreen();

    // Adds a top-level menu to the window's menu bar.
    void addMenu(Menu& menu);

    std::function<void()> onLoad;
    std::function<void(int& cancel, int unloadMode)> onQueryUnload;
    std::function<void(int& cancel)> onUnload;
    std::function<void()> onResize;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    // After the window system has painted the window's background.
    std::function<void()> onPaint;

    // The frame the window system drew last around a window of this run
    // (none before it has framed one, unless a guess was given).
    static QMargins lastFrameSeen();
    // The frame windows are taken to get until the window system has framed
    // one in this run (the one seen in an earlier run): the first windows of
    // a run are placed and laid out with their frame, as later ones are.
    static void setFrameGuess(const QMargins& frame);

private:
    friend class FormWindow;
    void resized(const QSize& size);
    void reportResize();
    // The frame around the client area (see the class comment).
    QMargins frame() const;
    void resizeOuter(const QSize& size);
    // The window has been painted since it was shown: it is framed.
    void noteFramed();
    // Centres a window nothing has placed, then keeps it on the screen.
    void placeForShow();
    void closeRequested(bool& accept);
    void loadOnUse();
    void runLoadHandler();

    QString name_;
    FormWindow* window_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    QEventLoop* modalLoop_ = nullptr;
    QSize reportedSize_;
    mutable std::optional<QMargins> frame_;
    // Shown and framed since.
    bool framed_ = false;
    // The outer placement asked for while the window was not framed.
    std::optional<QPoint> wantedPlace_;
    std::optional<QSize> wantedSize_;
    int placements_ = 0;
    bool loaded_ = false;
    bool loading_ = false;
    // Loaded while no Load handler was set.
    bool loadHandlerOwed_ = false;
};

// The available areas of the screens in pixels (without panels and task
// bars), the primary first. Tests install a list of their own; an empty
// function restores the window system's.
QList<QRect> availableScreenAreas();
// The screens' whole areas (available: false) or free areas (true) as the
// window system gives them, the primary first.
QList<QRect> screenRects(bool available);
void setAvailableScreenAreasHook(std::function<QList<QRect>()> hook);

// The loaded windows, in load order.
namespace Forms {
const std::vector<Form*>& all();
int count();
Form* find(const QString& name);
// Unloads every form with the given mode, first loaded first; stops at a
// cancel and returns false.
bool unloadAll(int unloadMode);
// Runs fn once, from the event loop, the next time the named form is shown
// modally (tests answer modal windows this way).
void onShownModal(const QString& name, std::function<void(Form&)> fn);
// Called when the last loaded form has been unloaded (the program then ends).
void setAllUnloadedHandler(std::function<void()> fn);
} // namespace Forms

} // namespace platform::forms
