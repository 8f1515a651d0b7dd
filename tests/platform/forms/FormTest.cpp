/*
 * Drives forms, control arrays, menus and the sleep hook through their public calls and compares
 * the order of the events they raise. Most form tests use LoggedForm, whose handlers append to a
 * string list owned by the test, so one list shows how the events of several windows interleave.
 * The list of loaded forms, the popup hook and the sleep hook are shared by the whole process, so
 * tests unload their forms and reset the hooks they set.
 */
#include "platform/core/Error.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"

#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

// Forms::all() lists loaded forms in the order they were loaded, which is what the tests compare.
QStringList names() {
    QStringList out;
    for (Form* f : Forms::all())
        out << f->name();
    return out;
}

// A window that records its lifecycle events.
struct LoggedForm : Form {
    // A reference to the test's list, so the list must be declared before the form and outlive it.
    QStringList& log;
    int cancelQueryUnload = 0;
    bool hideInsteadOfClosing = false;
    LoggedForm(const QString& name, QStringList& log) : Form(name), log(log) {
        // The handlers write this->log because the plain name would mean the constructor's
        // parameter, which they do not capture.
        onLoad = [this] { this->log << this->name() + ".Load"; };
        onQueryUnload = [this](int& cancel, int mode) {
            this->log << QStringLiteral("%1.QueryUnload %2").arg(this->name()).arg(mode);
            cancel = cancelQueryUnload;
            // Only the close box (mode 0) hides the window; an unload from code (mode 1) still
            // gets the answer in cancelQueryUnload.
            if (mode == 0 && hideInsteadOfClosing) {
                cancel = 1;
                hide();
            }
        };
        onUnload = [this](int&) { this->log << this->name() + ".Unload"; };
        onResize = [this] { this->log << this->name() + ".Resize"; };
    }
};

// The forms are constructed in one order and loaded in the other, so the list of names proves that
// loading, not construction, decides the order.
TEST(FormTest, LoadOnceUnloadWithReasonsAndLoadOrder) {
    QStringList log;
    LoggedForm setup(QStringLiteral("CorvelSetup"), log);
    LoggedForm capture(QStringLiteral("Capture"), log);
    capture.ensureLoaded();
    setup.show();
    setup.show();
    capture.hide();
    EXPECT_EQ(names(), QStringList({"Capture", "CorvelSetup"}));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(setup.window()));
    EXPECT_EQ(log, QStringList({"Capture.Load", "CorvelSetup.Load", "CorvelSetup.Resize"}));
    log.clear();

    // The close box: QueryUnload mode 0; a window that hides itself stays loaded.
    setup.hideInsteadOfClosing = true;
    setup.window()->close();
    EXPECT_TRUE(setup.isLoaded());
    EXPECT_FALSE(setup.visible());
    EXPECT_EQ(log, QStringList({"CorvelSetup.QueryUnload 0"}));
    log.clear();

    // The hide branch ignores mode 1, so this refusal comes from cancelQueryUnload alone.
    setup.cancelQueryUnload = 1;
    EXPECT_FALSE(setup.unload());
    EXPECT_TRUE(setup.isLoaded());
    setup.cancelQueryUnload = 0;
    bool allGone = false;
    Forms::setAllUnloadedHandler([&] { allGone = true; });
    EXPECT_TRUE(setup.unload());
    EXPECT_EQ(names(), QStringList({"Capture"}));
    EXPECT_FALSE(allGone);
    EXPECT_TRUE(Forms::unloadAll(2));
    EXPECT_TRUE(allGone);
    // The handler refers to the local allGone, so it must go before the test ends.
    Forms::setAllUnloadedHandler(nullptr);
    // The first QueryUnload 1 is the refused unload and the second the accepted one. Mode 2 is the
    // reason passed to unloadAll, handed on to the handler.
    EXPECT_EQ(log, QStringList({"CorvelSetup.QueryUnload 1", "CorvelSetup.QueryUnload 1", "CorvelSetup.Unload",
                                "Capture.QueryUnload 2", "Capture.Unload"}));
    log.clear();
    capture.show();
    EXPECT_EQ(log.first(), "Capture.Load") << "a form loads again on its next use";
    capture.unload();
}

// A window that places itself in its constructor is loaded before its Load
// handler is set; that handler runs once, at the first explicit load.
class SelfPlacingForm : public Form {
public:
    QStringList& log;
    explicit SelfPlacingForm(QStringList& log) : Form(QStringLiteral("QSLSetup")), log(log) {
        move(0, 0, 6000, 4000);
        onLoad = [this] { this->log << QStringLiteral("Load"); };
        onUnload = [this](int&) { this->log << QStringLiteral("Unload"); };
    }
};

// The move in the constructor loads the form while onLoad is still empty. The first load() then
// makes up for the missed handler, and the second load() and show() add nothing.
TEST(FormTest, TheLoadOfAWindowPlacedInItsConstructorRunsItsHandlerAtTheExplicitLoad) {
    QStringList log;
    SelfPlacingForm form(log);
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(names(), QStringList({"QSLSetup"}));
    // Uses that load implicitly leave the handler to the explicit load.
    form.setWidth(6500);
    form.hide();
    form.ensureLoaded();
    EXPECT_TRUE(log.isEmpty());
    form.load();
    form.load();
    form.show();
    EXPECT_EQ(log, QStringList({"Load"}));
    EXPECT_EQ(names(), QStringList({"QSLSetup"})) << "listed once";
    log.clear();
    // After an unload the next use loads it as any other window.
    EXPECT_TRUE(form.unload());
    form.setWidth(6000);
    form.load();
    // One Load for two calls: after the unload, setWidth and load() together run the handler once.
    EXPECT_EQ(log, QStringList({"Unload", "Load"}));
    form.unload();
}

TEST(FormTest, ResizeIsRaisedInsideTheSizeSetters) {
    QStringList log;
    LoggedForm main(QStringLiteral("CorvelMain"), log);
    main.ensureLoaded();
    double seenWidth = 0, seenScaleWidth = 0;
    // Replaces the handler LoggedForm set, so entries now read "Resize" without the form's name.
    // The sizes are read inside the handler to show what code sees at that moment.
    main.onResize = [&] {
        log << "Resize";
        seenWidth = main.width();
        seenScaleWidth = main.scaleWidth();
    };
    log.clear();
    main.setWidth(9000);
    EXPECT_EQ(log, QStringList({"Resize"}));
    EXPECT_NEAR(seenWidth, 9000, 15);
    // The expected client width is the outer width less the frame, whose pixels are converted to
    // twips.
    EXPECT_NEAR(seenScaleWidth, 9000 - (main.window()->frameGeometry().width() - main.window()->width()) * twipsPerPixelX(), 15)
        << "the client area is laid out before Resize runs";
    main.setHeight(6000);
    int paints = 0;
    main.onPaint = [&] { ++paints; };
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    // Gives late resize events from the window system time to arrive; without the wait the next
    // check could pass too early.
    QTest::qWait(20);
    EXPECT_EQ(log, QStringList({"Resize", "Resize"})) << "the window system's own resize is not raised again";
    EXPECT_GT(paints, 0);
    main.setWidth(7500); // shown: the setter raises Resize once
    EXPECT_EQ(log.size(), 3);
    main.setWidth(7500); // the same size raises nothing
    EXPECT_EQ(log.size(), 3);
    // Back to two entries, so the operator's resize must add exactly one to reach three again.
    log.removeLast();
    main.window()->resize(500, 400); // as the operator drags the border
    QTest::qWait(20);
    EXPECT_EQ(log.size(), 3);
    // width() includes the frame around the 500 pixels of client area, while scaleWidth() covers
    // the client area only.
    EXPECT_NEAR(main.width(), (500 + main.window()->frameGeometry().width() - main.window()->width()) * twipsPerPixelX(), 1);
    EXPECT_NEAR(main.scaleWidth(), 500 * twipsPerPixelX(), 1);
    main.unload();
}

TEST(FormTest, ModalShowWaitsAndRefusesModelessWindows) {
    QStringList log;
    LoggedForm dialog(QStringLiteral("AccountDialog"), log);
    LoggedForm other(QStringLiteral("Other"), log);
    QTimer ticker;
    int ticks = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    int refused = 0;
    // show(1) does not return until the dialog is hidden, so everything to be checked while it is
    // open has to run from this hook.
    Forms::onShownModal(QStringLiteral("AccountDialog"), [&](Form& f) {
        EXPECT_FALSE(nonModalAllowed());
        try {
            other.show();
        } catch (const platform::Error& e) {
            refused = e.number();
        }
        QTest::qWait(30);
        // Ends the modal wait; the dialog is then hidden but still loaded.
        f.hide();
    });
    dialog.show(1);
    EXPECT_EQ(refused, 401);
    EXPECT_GT(ticks, 0) << "timers keep running while a modal window is open";
    EXPECT_TRUE(nonModalAllowed());
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_FALSE(dialog.visible());
    other.show();
    other.unload();
    dialog.unload();
}

TEST(ControlArrayTest, IndexesWithGapsAndBoundHandlers) {
    Form form(QStringLiteral("Arrays"));
    ControlArray<TextBox> fieldbox;
    QStringList log;
    fieldbox.add(0, form.client());
    // Bound while only element 0 exists. Element 125, added later, must get the same handlers,
    // which the log below proves.
    fieldbox.bind(&TextBox::onChange, [&](int i) { log << QStringLiteral("Change %1").arg(i); });
    fieldbox.bind(&TextBox::onKeyPress, [&](int i, int& ascii) {
        log << QStringLiteral("KeyPress %1 %2").arg(i).arg(ascii);
        // Setting the code to 0 swallows the key, so the text stays "1234" and no Change follows.
        ascii = 0;
    });
    fieldbox.add(125, form.client());
    fieldbox[0].setText(QStringLiteral("20m"));
    fieldbox[125].setText(QStringLiteral("1234"));
    EXPECT_EQ(log, QStringList({"Change 0", "Change 125"}));
    EXPECT_EQ(fieldbox.lBound(), 0);
    EXPECT_EQ(fieldbox.uBound(), 125);
    // Counts the elements present, not the span from 0 to 125; reading an index in the gap raises
    // error 340.
    EXPECT_EQ(fieldbox.count(), 2);
    try {
        fieldbox[7].setText(QString());
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 340);
    }
    EXPECT_THROW(fieldbox.add(0, form.client()), platform::Error);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    fieldbox[125].setFocus();
    QTest::keyClick(fieldbox[125].widget(), Qt::Key_Z);
    // Key_Z without Shift arrives as the lower-case "z", code 122.
    EXPECT_EQ(log.last(), "KeyPress 125 122");
    EXPECT_EQ(fieldbox[125].text(), "1234");
    form.unload();
}

TEST(MenuTest, PopupIsAnsweredByTheTestHook) {
    Menu popLog(QStringLiteral("popLog"));
    Menu popQSY(popLog, QStringLiteral("&QSY"));
    Menu popSpot(popLog, QStringLiteral("Spot"));
    QStringList log;
    popQSY.onClick = [&] { log << "QSY"; };
    popSpot.onClick = [&] { log << "Spot"; };
    popSpot.setEnabled(false);
    QStringList offered;
    // The hook stands in for the operator: it gets the menu and returns the caption to pick. "QSY"
    // matches "&QSY", so the access-key mark is left out of the comparison.
    Menu::setPopupHook([&](const Menu& m) {
        for (Menu* item : m.items())
            offered << item->caption() + (item->enabled() ? "" : " (disabled)");
        return QStringLiteral("QSY");
    });
    popLog.popup();
    // This hook does not add to offered, so that list holds the first popup only.
    Menu::setPopupHook([](const Menu&) { return QStringLiteral("Spot"); });
    popLog.popup();
    Menu::setPopupHook(nullptr);
    EXPECT_EQ(offered, QStringList({"&QSY", "Spot (disabled)"}));
    EXPECT_EQ(log, QStringList({"QSY"})) << "a disabled entry cannot be picked";
}

TEST(EventLoopTest, SleepIsReplaceable) {
    int slept = 0;
    setSleepHook([&](int ms) { slept += ms; });
    sleepMs(4000);
    // The hook holds a reference to the local slept, so it is removed before the test ends.
    setSleepHook(nullptr);
    EXPECT_EQ(slept, 4000);
}

} // namespace
