// The field editor: attached to one box at a time, Save keeps it attached,
// Cancel and the close box give the box its last saved text, and its layout
// follows the window's size down to a smallest size.
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "qsl/FieldEditor.h"
#include "support/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Drives the editor that fieldEditor() hands out against two text boxes of a small owner form,
// calling clicks, key presses and closing directly as methods. A test attaches a box with
// EditField, changes the editor's Field, leaves by Save, Cancel, closing or DeactivateFieldEditor,
// and then checks the box's text and enabled state. Default form instances are destroyed around
// each test, so every test fetches the editor itself.
QString txt(const char* text) { return QString::fromUtf8(text); }

// The window whose boxes the editor works on.
class Owner : public platform::forms::Form {
public:
    Owner() : Form(QStringLiteral("FieldEditorOwner")) {}
    platform::forms::TextBox First{client()};
    platform::forms::TextBox Second{client()};
};

class FieldEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::forms::destroyDefaultInstances();
        owner.First.setText(txt("first"));
        owner.Second.setText(txt("second"));
    }
    // Runs before the fixture's members are destroyed, so the default instances go while the boxes
    // of owner, which an attached editor points at, still exist.
    void TearDown() override { platform::forms::destroyDefaultInstances(); }
    testsupport::DialogScript dialogs;
    Owner owner;
};

TEST_F(FieldEditorTest, SaveStaysAttachedAndCancelGivesBackTheLastSavedText) {
    FieldEditor& editor = fieldEditor();
    editor.EditField(txt("Capture Comment"), owner.First, 1024);
    EXPECT_EQ(editor.caption(), txt("Varnoke Capture Comment editor (5 / 1024)"));
    EXPECT_EQ(editor.SaveCmd.toolTipText(), txt("Click to save changes in the Capture Comment field"));
    EXPECT_FALSE(editor.SaveCmd.enabled()) << "attaching is no edit";
    EXPECT_FALSE(owner.First.enabled());

    editor.Field.setText(txt("saved"));
    EXPECT_TRUE(editor.SaveCmd.enabled());
    editor.SaveCmd_Click();
    EXPECT_EQ(owner.First.text(), txt("saved"));
    // Enabled does not mean detached: attaching disables the box, Save enables it with the editor
    // still attached, and the next change in Field disables it again.
    EXPECT_TRUE(owner.First.enabled());
    EXPECT_FALSE(editor.SaveCmd.enabled());
    EXPECT_TRUE(editor.window()->isVisible());
    EXPECT_EQ(editor.GetSource(), &owner.First) << "still attached after Save";

    editor.Field.setText(txt("typed after the save"));
    EXPECT_FALSE(owner.First.enabled()) << "a change disables the source again";
    editor.CancelCmd_Click();
    EXPECT_EQ(owner.First.text(), txt("saved"));
    EXPECT_TRUE(owner.First.enabled());
    EXPECT_FALSE(editor.window()->isVisible());
    EXPECT_EQ(editor.GetSource(), nullptr);

    // Attaching elsewhere with unsaved edits gives the first box its text back.
    editor.EditField(txt("Capture Comment"), owner.First, 1024);
    editor.Field.setText(txt("never saved"));
    // Neither Save nor Cancel comes before this second attach, so EditField itself has to release
    // the first box.
    editor.EditField(txt("Capture QSL Msg"), owner.Second, 1024);
    EXPECT_EQ(owner.First.text(), txt("saved"));
    EXPECT_TRUE(owner.First.enabled());
    EXPECT_EQ(editor.Field.text(), txt("second"));
    EXPECT_FALSE(owner.Second.enabled());
    editor.DeactivateFieldEditor();
    EXPECT_TRUE(owner.Second.enabled());
    EXPECT_EQ(owner.Second.text(), txt("second"));
}

// Typing stops at the item's length, Backspace always passes; a longer
// pasted text is counted as it is and saved cut to the item's length, which
// the box then shows.
TEST_F(FieldEditorTest, TypingStopsAtTheItemsLengthAndALongerPasteIsSavedCut) {
    FieldEditor& editor = fieldEditor();
    owner.First.setText(txt("abcde"));
    editor.EditField(txt("Main Comment"), owner.First, 5);
    // Calls the key handler without inserting a character, so Field keeps the text set before. The
    // handler takes the key by reference and swallows it by setting it to 0, hence the copy that
    // is passed and returned.
    auto typed = [&editor](int key) {
        int k = key;
        editor.Field.onKeyPress(k);
        return k;
    };
    EXPECT_EQ(typed('x'), 0);
    EXPECT_EQ(typed(13), 0) << "the line break too";
    EXPECT_EQ(typed(8), 8);
    // With 4 of 5 characters there is room for one more, so the x refused at 5 now passes
    // unchanged.
    editor.Field.setText(txt("abcd"));
    EXPECT_EQ(typed('x'), 'x');

    editor.Field.setText(txt("abcdefgh"));
    EXPECT_EQ(editor.caption(), txt("Varnoke Main Comment editor (8 / 5)"));
    editor.SaveCmd_Click();
    EXPECT_EQ(owner.First.text(), txt("abcde"));
    EXPECT_EQ(editor.Field.text(), txt("abcde"));
    EXPECT_EQ(editor.caption(), txt("Varnoke Main Comment editor (5 / 5)"));
    // Save puts the cut text back in Field, and that change must not count as a new unsaved edit.
    EXPECT_FALSE(editor.SaveCmd.enabled());
    EXPECT_TRUE(owner.First.enabled());
    editor.DeactivateFieldEditor();
}

TEST_F(FieldEditorTest, TheCloseBoxAsksOnlyAboutUnsavedChanges) {
    struct Case {
        const char* typed; // null: nothing typed
        int answer;        // 0: no question
        const char* source;
    } cases[] = {
        {nullptr, 0, "first"},
        {"changed", platform::vbYes, "changed"},
        {"changed", platform::vbNo, "first"},
    };
    for (const Case& c : cases) {
        // The round answered with yes leaves its text in the box, so each round sets the starting
        // text again.
        owner.First.setText(txt("first"));
        FieldEditor& editor = fieldEditor();
        int closed = 0;
        editor.onClosedByOperator = [&closed] { ++closed; };
        editor.EditField(txt("Main Comment"), owner.First, 1024);
        if (c.typed)
            editor.Field.setText(txt(c.typed));
        // The list of calls grows over the rounds, so only the difference counts: 0 for the
        // untouched text, 1 for each changed one.
        const size_t asked = dialogs.calls().size();
        if (c.answer)
            dialogs.answerMsgBox(c.answer);
        EXPECT_FALSE(editor.unload(0)) << "the close box only hides the window";
        EXPECT_EQ(dialogs.calls().size(), asked + (c.answer ? 1 : 0)) << c.answer;
        if (c.answer) {
            EXPECT_EQ(dialogs.calls().back().text, txt("Save changes?"));
            EXPECT_EQ(dialogs.calls().back().title, txt("Varnoke"));
        }
        EXPECT_EQ(owner.First.text(), txt(c.source)) << c.answer;
        EXPECT_TRUE(owner.First.enabled());
        EXPECT_FALSE(editor.window()->isVisible());
        EXPECT_EQ(editor.GetSource(), nullptr);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(FieldEditorTest, ShownDetachedItChangesNothingOutside) {
    // No EditField call comes first, so Save and Cancel have to work with no box attached.
    FieldEditor& editor = fieldEditor();
    editor.show();
    editor.Field.setText(txt("typed"));
    editor.SaveCmd_Click();
    editor.CancelCmd_Click();
    EXPECT_EQ(owner.First.text(), txt("first"));
    EXPECT_EQ(owner.Second.text(), txt("second"));
    EXPECT_TRUE(owner.First.enabled());
}

TEST_F(FieldEditorTest, TheLayoutFollowsTheWindowDownToItsSmallestSize) {
    FieldEditor& editor = fieldEditor();
    editor.EditField(txt("Main Comment"), owner.First, 1024);
    const double mw = 255, mh = 285;
    // A window asked to be 3000 by 1500 ends up at the smallest size, 6015 by 3165, while 9000 by
    // 6000 is taken as it is. The last case asks for exactly the smallest size, coming down from
    // the larger one.
    struct Case {
        double width, height, expectWidth, expectHeight;
    } cases[] = {
        {3000, 1500, 6015, 3165},
        {9000, 6000, 9000, 6000},
        {6015, 3165, 6015, 3165},
    };
    for (const Case& c : cases) {
        editor.move(editor.left(), editor.top(), c.width, c.height);
        EXPECT_NEAR(editor.width(), c.expectWidth, 15) << c.width;
        EXPECT_NEAR(editor.height(), c.expectHeight, 15) << c.height;
        // Read back after the move, since the smallest size can overrule the one asked for and the
        // layout follows the real size.
        const double w = editor.width(), h = editor.height();
        EXPECT_NEAR(editor.Field.left(), mw / 2, 15);
        EXPECT_NEAR(editor.Field.top(), mh / 2, 15);
        // At a width of 9000 this gives 9000 - 382.5 = 8617.5; starting at 127.5, Field ends at
        // 8745 and leaves one full mw on the right.
        EXPECT_NEAR(editor.Field.width(), w - 1.5 * mw, 15);
        EXPECT_NEAR(editor.Field.height(), h - editor.SaveCmd.height() - 3 * mh, 15);
        EXPECT_NEAR(editor.SaveCmd.top(), editor.Field.top() + editor.Field.height() + mh / 2, 15);
        EXPECT_EQ(editor.CancelCmd.top(), editor.SaveCmd.top());
        EXPECT_NEAR(editor.SaveCmd.left(), editor.Field.left() + editor.SaveCmd.width(), 15);
        EXPECT_NEAR(editor.CancelCmd.left(),
                    editor.Field.left() + editor.Field.width() - 2 * editor.SaveCmd.left(), 15);
        // By the sums above, the buttons end about 2 * mh, or 570, short of the outer height, and
        // the title bar and frame have to fit in that.
        EXPECT_LE(editor.CancelCmd.top() + editor.CancelCmd.height(), editor.scaleHeight()) << "Cancel fits";
    }
    // A minimised window is not laid out.
    const double fieldWidth = editor.Field.width();
    editor.setWindowState(1);
    // The check runs only where the window really took the minimised state.
    if (editor.windowState() == 1) {
        editor.setWidth(12000);
        EXPECT_EQ(editor.Field.width(), fieldWidth);
    }
    editor.setWindowState(0);
}

} // namespace
