/*
 * Drives buttons, option groups, tabs, frames, colours, pictures and bars through their setters
 * and through simulated mouse and key input, then checks values and raised events. Handlers record
 * lines with rec, and take returns the recorded lines and empties the list, so an expectation
 * covers only what happened since the previous take. Tests that click or type show the form first.
 * The menu tests work the other way round from what one might expect: the choice is queued before
 * the menu is opened.
 */
#include "FormsFixture.h"

#include "platform/core/Error.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Containers.h"
#include "platform/forms/Bars.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/VbColor.h"
#include "support/TempDir.h"

#include <QFile>
#include <QImage>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace platform::forms;

namespace {

class ButtonsTest : public FormsTest {};

TEST_F(ButtonsTest, CheckBoxValues) {
    CheckBox check(client(), QStringLiteral("Require Edit"));
    check.onClick = [&] { rec("Click", check.value()); };
    showForm();
    check.setValue(1);
    check.setValue(1);
    check.setValue(2);
    EXPECT_EQ(take(), QStringList({"Click 1", "Click 2"})) << "a code change raises Click, the same value none";
    // The refused 3 must raise no Click either: the next take would show it ahead of the three
    // mouse clicks.
    EXPECT_THROW(check.setValue(3), platform::Error);

    // The operator toggles between clear and checked; a greyed box becomes checked.
    QTest::mouseClick(check.widget(), Qt::LeftButton, {}, QPoint(5, check.widget()->height() / 2));
    // The box held 2 before the first click, so the three clicks give 1, 0, 1. The press lands
    // near the left edge because a Qt check box reacts over its indicator and text, not across its
    // whole width.
    QTest::mouseClick(check.widget(), Qt::LeftButton, {}, QPoint(5, check.widget()->height() / 2));
    QTest::mouseClick(check.widget(), Qt::LeftButton, {}, QPoint(5, check.widget()->height() / 2));
    EXPECT_EQ(take(), QStringList({"Click 1", "Click 0", "Click 1"}));
}

TEST_F(ButtonsTest, OptionGroupsPerContainer) {
    Frame units(client(), QStringLiteral("Units"));
    units.move(0, 0, 3000, 2000);
    // The parent widget decides the group: these two share the frame, while elsewhere sits
    // directly on the client area.
    OptionButton inches(units.widget(), QStringLiteral("Inches"));
    OptionButton millimeters(units.widget(), QStringLiteral("Millimeters"));
    OptionButton elsewhere(client(), QStringLiteral("Elsewhere"));
    inches.move(100, 300, 2000, 300);
    millimeters.move(100, 700, 2000, 300);
    elsewhere.move(3500, 300, 2000, 300);
    inches.onClick = [&] { rec("inches.Click"); };
    millimeters.onClick = [&] { rec("millimeters.Click"); };
    elsewhere.onClick = [&] { rec("elsewhere.Click"); };
    showForm();

    EXPECT_FALSE(inches.value());
    EXPECT_FALSE(millimeters.value()) << "a group may have none selected";
    millimeters.setValue(true);
    millimeters.setValue(true);
    EXPECT_EQ(take(), QStringList({"millimeters.Click"}));
    elsewhere.setValue(true);
    EXPECT_TRUE(millimeters.value()) << "another container is another group";
    // Throws away the event from choosing elsewhere, so the next take holds the mouse click alone.
    take();

    QTest::mouseClick(inches.widget(), Qt::LeftButton, {}, QPoint(5, inches.widget()->height() / 2));
    // Only the newly chosen button reports; millimeters is switched off without a Click.
    EXPECT_EQ(take(), QStringList({"inches.Click"}));
    EXPECT_TRUE(inches.value());
    EXPECT_FALSE(millimeters.value());
    QTest::mouseClick(inches.widget(), Qt::LeftButton, {}, QPoint(5, inches.widget()->height() / 2));
    EXPECT_EQ(take(), QStringList()) << "clicking the selected option changes nothing";
    EXPECT_TRUE(inches.value());

    // A checked, exclusive QRadioButton ignores setChecked(false), so clearing the selected option
    // needs more than passing the call on to Qt. The group ends with none selected and no Click.
    inches.setValue(false);
    EXPECT_FALSE(inches.value());
    EXPECT_EQ(take(), QStringList());
}

TEST_F(ButtonsTest, TabClickReportsThePreviousTabOnlyOnChange) {
    TabControl tabs(client());
    tabs.move(0, 0, 5000, 3000);
    for (const char* caption : {"Log QSOs", "QSL", "Check Progress"})
        tabs.addTab(QString::fromLatin1(caption));
    // The handler gets the tab being left, while tab() already gives the new one: going from 0 to
    // 2 records "Click 0 2".
    tabs.onClick = [&](int previous) { rec("Click", previous, tabs.tab()); };
    showForm();
    EXPECT_EQ(tabs.tab(), 0);
    tabs.setTab(2);
    tabs.setTab(2);
    EXPECT_EQ(take(), QStringList({"Click 0 2"}));
    // This bypasses setTab, so the previous index of 2 must be remembered whichever way the tab
    // changes.
    tabs.tabWidget()->setCurrentIndex(1); // as the operator's click does
    EXPECT_EQ(take(), QStringList({"Click 2 1"}));
    EXPECT_THROW(tabs.setTab(3), platform::Error);
}

TEST_F(ButtonsTest, VisibleAndEnabledAreTheControlsOwnSettings) {
    Frame frame(client());
    CommandButton save(frame.widget(), QStringLiteral("Save"));
    TextBox hiddenBox(client());
    EXPECT_TRUE(save.visible()) << "never hidden, before the window is shown";
    hiddenBox.setVisible(false);
    showForm();
    frame.setVisible(false);
    frame.setEnabled(false);
    // The frame is hidden and disabled, yet the button reports its own settings. Qt's isVisible
    // takes the ancestors into account and therefore differs.
    EXPECT_TRUE(save.visible());
    EXPECT_TRUE(save.enabled());
    EXPECT_FALSE(save.widget()->isVisible());
    EXPECT_FALSE(hiddenBox.visible());
    // The catch is written out because EXPECT_THROW cannot check the error number.
    try {
        save.setFocus();
        FAIL() << "a control in a hidden frame cannot take the focus";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 5);
    }
    // Disabled while its frame is disabled too; enabling the frame again must not switch the
    // button back on.
    save.setEnabled(false);
    frame.setVisible(true);
    frame.setEnabled(true);
    EXPECT_FALSE(save.enabled());
    form.hide();
    EXPECT_TRUE(frame.visible()) << "a hidden window leaves its controls' own settings";
}

// A frame's fore colour is its caption's: the caption is drawn in it, the
// controls in the frame keep their own text colour.
TEST_F(ButtonsTest, AFramesForeColourColoursItsCaptionOnly) {
    Frame frame(client(), QStringLiteral("QSO"));
    frame.move(0, 0, 3000, 1500);
    TextBox box(frame.widget());
    box.move(120, 400, 2000, 400);
    showForm();
    // Kept for comparison, since Qt child widgets can inherit palette colours from their parent.
    const QColor boxText = box.widget()->palette().color(QPalette::Text);
    // Paints the frame and searches the top band, one text line high, for the pixel with the
    // largest red minus green minus blue. White scores -255, mid grey about -128, black 0 and pure
    // red 255, so either black or red caption text wins over a light background. The start of
    // -1000 lies below the lowest possible score, -510.
    const auto captionInk = [&] {
        const QImage image = frame.widget()->grab().toImage();
        const int band = frame.widget()->fontMetrics().height();
        int reddest = -1000;
        QColor ink;
        for (int y = 0; y < band; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() - c.green() - c.blue() > reddest) {
                    reddest = c.red() - c.green() - c.blue();
                    ink = c;
                }
            }
        return ink;
    };
    EXPECT_LT(captionInk().red(), 128);
    frame.setForeColor(rgb(255, 0, 0));
    EXPECT_EQ(frame.foreColor(), rgb(255, 0, 0));
    const QColor red = captionInk();
    // Limits rather than exact values leave room for smoothed text edges.
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 80);
    EXPECT_EQ(box.widget()->palette().color(QPalette::Text), boxText);
    frame.setForeColor(0);
    EXPECT_EQ(frame.foreColor(), 0);
    EXPECT_LT(captionInk().red(), 128);
}

TEST_F(ButtonsTest, DefaultAndCancelButtonsAnswerEnterAndEsc) {
    TextBox box(client());
    CommandButton ok(client(), QStringLiteral("OK"));
    CommandButton cancel(client(), QStringLiteral("Cancel"));
    ok.move(0, 600, 1200, 400);
    cancel.move(1500, 600, 1200, 400);
    ok.setDefault(true);
    cancel.setCancel(true);
    ok.onClick = [&] { rec("ok.Click"); };
    cancel.onClick = [&] { rec("cancel.Click"); };
    showForm();
    box.setFocus();
    QTest::keyClick(box.widget(), Qt::Key_Return);
    QTest::keyClick(box.widget(), Qt::Key_Escape);
    // The key code arrives by reference, and setting 13 (Return) to 0 swallows the key before the
    // default button sees it. The recorded lines are thus one ok.Click from the first Return, one
    // cancel.Click from Esc, none from the second Return and one ok.Click from setValue(true).
    box.onKeyPress = [](int& a) {
        if (a == 13)
            a = 0;
    };
    QTest::keyClick(box.widget(), Qt::Key_Return);
    ok.setValue(true);
    EXPECT_EQ(take(), QStringList({"ok.Click", "cancel.Click", "ok.Click"}));
}

TEST_F(ButtonsTest, ColoursPicturesAndBars) {
    TextBox box(client());
    box.setBackColor(rgb(255, 128, 0));
    // Red sits in the lowest byte, green in the next and blue in the third: 255 + 128 * 256 =
    // 33023.
    EXPECT_EQ(box.backColor(), 255 + 128 * 256);
    EXPECT_EQ(box.widget()->palette().color(QPalette::Base), QColor(255, 128, 0));
    EXPECT_EQ(fromQColor(QColor(0, 0, 255)), 65536 * 255);

    testsupport::TempDir tmp;
    PictureBox picture(client());
    const QString png = tmp.file(QStringLiteral("card.png"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(png));
    picture.loadPicture(png);
    EXPECT_EQ(picture.picture().size(), QSize(4, 3));
    QFile junk(tmp.file(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closing writes the buffered bytes to disk, so the load below meets a file that exists but
    // holds no image.
    junk.close();
    // Turns a thrown platform error into its number; 0 means that nothing was thrown.
    const auto errorOf = [](auto fn) {
        try {
            fn();
        } catch (const platform::Error& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(errorOf([&] { picture.loadPicture(tmp.file(QStringLiteral("none.png"))); }), 53);
    EXPECT_EQ(errorOf([&] { picture.loadPicture(junk.fileName()); }), 481);

    ProgressBar progress(client());
    progress.setMax(250);
    progress.setValue(125);
    EXPECT_EQ(errorOf([&] { progress.setValue(251); }), 380);
    // The refused 251 leaves the earlier value in place.
    EXPECT_EQ(progress.value(), 125);

    ScrollBar bar(client(), Qt::Vertical);
    bar.setMax(10);
    bar.onChange = [&] { rec("Change", bar.value()); };
    // Set only to show that a change from code raises Change and not Scroll.
    bar.onScroll = [&] { rec("Scroll", bar.value()); };
    bar.setValue(3);
    bar.setValue(3);
    EXPECT_EQ(take(), QStringList({"Change 3"}));
    EXPECT_EQ(errorOf([&] { bar.setValue(11); }), 380);
}

} // namespace

namespace {

// Chooses the menu entry with the caption once the button's menu is up.
void chooseFromMenu(const QString& caption) {
    // The zero timer fires once an event loop runs, so this must be called before the menu opens.
    // The caption is captured by value because the function has returned by then.
    QTimer::singleShot(0, [caption] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == caption) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        // With no matching entry the menu is closed, so that it does not stay open waiting for a
        // choice.
        menu->close();
    });
}

// sendEvent delivers the event directly and returns after the widget has handled it.
void openContextMenu(QWidget* widget) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &event);
}

TEST_F(ButtonsTest, TheShiftMenuPressesTheButtonWithTheEntrysKeyMask) {
    CommandButton button(client(), QStringLiteral("Upload"));
    button.onMouseDown = [&](int b, int shift, double, double) { rec("MouseDown", b, shift); };
    button.onClick = [&] { rec("Click"); };
    showForm();
    // Without entries there is no menu (a menu shown by mistake is closed).
    chooseFromMenu(QStringLiteral("none such"));
    openContextMenu(button.widget());
    // With no menu opened, the queued choice may still be pending. Running it here keeps it from
    // closing the menu opened next.
    QApplication::processEvents();
    EXPECT_TRUE(take().isEmpty());
    button.setShiftMenu({{QStringLiteral("Upload all (Ctrl)"), 2}, {QStringLiteral("Upload the display (Alt)"), 4}});
    chooseFromMenu(QStringLiteral("Upload the display (Alt)"));
    openContextMenu(button.widget());
    // The chosen entry's mask, 4, arrives as the shift argument, and the press comes before the
    // Click.
    EXPECT_EQ(take(), QStringList({"MouseDown 1 4", "Click"}));
    // A menu closed without a choice presses nothing; a disabled button shows none.
    chooseFromMenu(QStringLiteral("none such"));
    openContextMenu(button.widget());
    EXPECT_TRUE(take().isEmpty());
    button.setEnabled(false);
    chooseFromMenu(QStringLiteral("none such"));
    openContextMenu(button.widget());
    QApplication::processEvents();
    EXPECT_TRUE(take().isEmpty());
}

} // namespace
