// The QSL address editor's own rules: the address normalised, the callbook's
// entry taken after a question, the QSL-route queries and the keys.
#include "adif/import/ImportCallbookLink.h"
#include "common/Link.h"
#include "common/Options.h"
#include "logdb/SiblingRequests.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Keys.h"
#include "qsl/address/AddressEditor.h"
#include "support/DialogScript.h"

#include <gtest/gtest.h>

namespace {

QString a(const char* text) { return QString::fromUtf8(text); }

// A callbook that answers each lookup with whatever entry holds at that moment and keeps the
// callsigns it was asked for. A test changes entry between two lookups to play another result.
class FakeCallbook : public ImportCallbookLink {
public:
    bool Enabled() override { return true; }
    Entry Lookup(const QString& callsign) override {
        asked << callsign;
        return entry;
    }
    Entry entry;
    QStringList asked;
};

class AddressEditorTest : public ::testing::Test {
protected:
    // addressEditor() hands out a shared default instance. Destroying it before and after each
    // test keeps the boxes filled by one test from showing up in the next.
    void SetUp() override { platform::forms::destroyDefaultInstances(); }
    void TearDown() override { platform::forms::destroyDefaultInstances(); }
    // Answers must be queued before the click that brings up the question, since the call returns
    // only once it is answered.
    testsupport::DialogScript dialogs;
};

TEST_F(AddressEditorTest, AnAddressIsOneLinePerPartWithoutEmptyLines) {
    // Semicolons become line breaks and a run of breaks shrinks to one. The blank after a
    // semicolon goes and the one before it stays, so "Main St 1; Flat 2 ;Town" keeps "Flat 2 "
    // with its blank; a semicolon at the end leaves a final line break.
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"Main St 1; Flat 2 ;Town", "Main St 1\r\nFlat 2 \r\nTown"},
        {"Alpha;;Beta", "Alpha\r\nBeta"},
        {"Alpha\r\n\r\n\r\nBeta", "Alpha\r\nBeta"},
        {"Alpha;", "Alpha\r\n"},
        {"Alpha Beta  ", "Alpha Beta  "},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressEditor::ProcessAddress(a(c.in)), a(c.out)) << c.in;
}

TEST_F(AddressEditorTest, TheCallbooksEntryFillsAnEmptyBoxAndReplacesAnotherOnlyWhenAsked) {
    FakeCallbook callbook;
    // Declared after the fake, so it is destroyed first and the link does not outlast the object
    // it points to.
    ScopedLink<ImportCallbookLink> installed(callbook);
    AddressEditor& editor = addressEditor();
    editor.SetDestinationCapture(a("DL1ABC/P"), QString(), a("?"), {});
    // The entry's callsign is in small letters and lacks the "/P" of the captured one; neither
    // keeps the entry from being taken.
    callbook.entry.Callsign = a("dl1abc");
    callbook.entry.ErrorNumber = 0;
    callbook.entry.Address = a("Hauptstr. 1\r\nBerlin");
    callbook.entry.QSLVia = a("DL9MGR");
    editor.CallsignLookupCmd.onClick();
    EXPECT_EQ(callbook.asked, QStringList{a("DL1ABC")}) << "the base callsign";
    EXPECT_EQ(editor.QSLManager.text(), a("DL9MGR"));
    // The address box was empty, so no question was expected and no answer queued. Taking the
    // entry is a change, which enables Save.
    EXPECT_TRUE(editor.SaveCmd.enabled());

    // Another address: asked; No keeps it. The same in other case: not asked.
    editor.Address.setText(a("Other 2"));
    dialogs.answerMsgBox(platform::vbNo);
    editor.CallsignLookupCmd.onClick();
    EXPECT_EQ(editor.Address.text(), a("Other 2"));
    EXPECT_TRUE(dialogs.calls().back().text.startsWith(a("Replace current address with address from callbook?")));
    // Blanks at the ends count as little as case does. No answer is queued here for a question.
    editor.Address.setText(a(" hauptstr. 1\r\nBERLIN "));
    editor.QSLManager.setText(a("W1XYZ"));
    // The callbook now answers for the manager W1XYZ and names a further one, K1ZZZ. That is the
    // value that would appear if this lookup wrote to the manager box.
    callbook.entry.Callsign = a("W1XYZ");
    callbook.entry.QSLVia = a("K1ZZZ");
    editor.ManagerLookupCmd.onClick();
    EXPECT_EQ(editor.QSLManager.text(), a("W1XYZ")) << "the manager's lookup never changes the manager";

    // Not found, silently unless the option asks; a failure is said.
    callbook.entry.ErrorNumber = 1101;
    Options::SetNotifyCallsignLookupFailureCheck(true);
    dialogs.answerMsgBox(platform::vbOK);
    editor.CallsignLookupCmd.onClick();
    EXPECT_EQ(dialogs.calls().back().text, a("DL1ABC was not found"));
    EXPECT_EQ(dialogs.calls().back().title, a("Varnoke callbook search"));
    Options::SetNotifyCallsignLookupFailureCheck(false);
    // Error 7 comes with its own text and is said with the option off, while 1101 above stands for
    // a callsign that was not found and needed the option on.
    callbook.entry.ErrorNumber = 7;
    callbook.entry.ErrorText = a("no connection");
    dialogs.answerMsgBox(platform::vbOK);
    editor.CallsignLookupCmd.onClick();
    EXPECT_EQ(dialogs.calls().back().text, a("Callbook error: no connection"));
}

TEST_F(AddressEditorTest, KeysQueryTheRouteFinderAndTheQueueKeysWorkOnlyOnAQueueEntry) {
    SiblingRequests siblings;
    ScopedSiblingRequests installed(siblings);
    AddressEditor& editor = addressEditor();
    editor.SetDestinationCapture(a("DL1ABC"), a("DL9MGR"), a("?"), {});
    using namespace platform::forms::keys;
    EXPECT_TRUE(editor.Navigate('P', AltMask));
    EXPECT_TRUE(editor.Navigate('L', AltMask));
    editor.Callsign.onDblClick();
    // In order: Alt+P asks for the callsign, Alt+L for the manager, and the double click for the
    // callsign again.
    EXPECT_EQ(siblings.qslInfoRequests(), (QStringList{a("DL1ABC"), a("DL9MGR"), a("DL1ABC")}));
    // Navigate returns whether it took the key. Alt+Down belongs to the queue, and this editor was
    // filled by a capture, not from a queue entry; P without Alt is left alone as typing.
    EXPECT_FALSE(editor.Navigate(Down, AltMask));
    EXPECT_FALSE(editor.Navigate('S', AltMask)) << "nothing to save";
    EXPECT_FALSE(editor.Navigate('P', 0));
    editor.Address.setText(a("x"));
    EXPECT_TRUE(editor.Navigate(Escape, 0));
    EXPECT_EQ(editor.Address.text(), QString());
}

TEST_F(AddressEditorTest, EnterInTheCallsignBoxRunsTheCaptureLookupAndAPickMustBeAConfiguredMessage) {
    AddressEditor& editor = addressEditor();
    int lookups = 0;
    editor.SetCaptureLookup([&lookups] { ++lookups; });
    editor.SetDestinationCapture(a("DL1ABC"), QString(), a("?"), {});
    // The handler takes the key by reference and sets it to 0 to consume it, so a variable is
    // needed, and it must be set again before the second call.
    int key = platform::forms::keys::Return;
    editor.Callsign.onKeyDown(key, 0);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(key, 0) << "the Enter is consumed";
    key = platform::forms::keys::Return;
    editor.Address.onKeyDown(key, 0);
    EXPECT_EQ(lookups, 1) << "Enter in the address breaks the line";
    EXPECT_EQ(key, platform::forms::keys::Return);
    // The callback refers to the local counter, so it is removed as soon as the counting is done.
    editor.SetCaptureLookup({});

    editor.QSLMessage.addItem(a("TNX QSO"));
    editor.QSLMessage.addItem(a("PSE QSL"));
    struct Case {
        const char *text, *kept;
    } cases[] = {{"PSE QSL", "PSE QSL"}, {"pse qsl", ""}, {"Typed text", ""}, {"", ""}};
    for (const Case& c : cases) {
        // A fresh capture has nothing to save, so an enabled Save afterwards comes from the pick,
        // even where the text was cleared. Only an exact match stays: "pse qsl" differs in case
        // alone and is dropped.
        editor.SetDestinationCapture(a("DL1ABC"), QString(), a("?"), {});
        editor.QSLMessage.setText(a(c.text));
        editor.QSLMessage_Click();
        EXPECT_EQ(editor.QSLMessage.text(), a(c.kept)) << c.text;
        EXPECT_TRUE(editor.SaveCmd.enabled()) << c.text;
    }
}

// The first row holds the callsign, the date and time and the manager; the
// second the sent-via list under the callsign and the QSL message beside it;
// the queue buttons stand over Save and Cancel, right of the lookup frame.
TEST_F(AddressEditorTest, TheBoxesStandInTheirRows) {
    AddressEditor& editor = addressEditor();
    EXPECT_DOUBLE_EQ(editor.DateTime.top(), editor.Callsign.top());
    EXPECT_DOUBLE_EQ(editor.QSLManager.top(), editor.Callsign.top());
    EXPECT_LT(editor.Callsign.left(), editor.DateTime.left());
    EXPECT_LT(editor.DateTime.left(), editor.QSLManager.left());
    EXPECT_DOUBLE_EQ(editor.SentViaCombo.left(), editor.Callsign.left());
    EXPECT_DOUBLE_EQ(editor.QSLMessage.top(), editor.SentViaCombo.top());
    EXPECT_DOUBLE_EQ(editor.QSLMessage.left(), editor.DateTime.left());
    // The second row begins below the bottom edge of the first, not just below its top, so the
    // boxes cannot overlap; the address box is held to the same rule under the message.
    EXPECT_GT(editor.SentViaCombo.top(), editor.Callsign.top() + editor.Callsign.height());
    EXPECT_GT(editor.Address.top(), editor.QSLMessage.top() + editor.QSLMessage.height());
    // In the form's units the queue button stands 480 above Save (4680 - 4200), and the lookup
    // frame begins between the two.
    EXPECT_DOUBLE_EQ(editor.QSLFirstCmd.top(), 4200);
    EXPECT_DOUBLE_EQ(editor.LookupFrame.top(), 4320);
    EXPECT_DOUBLE_EQ(editor.SaveCmd.top(), 4680);
    EXPECT_DOUBLE_EQ(editor.CancelCmd.top(), editor.SaveCmd.top());
    EXPECT_GT(editor.QSLFirstCmd.left(), editor.LookupFrame.left() + editor.LookupFrame.width());
}

TEST_F(AddressEditorTest, TheSizeSettledAtLoadIsKept) {
    AddressEditor& editor = addressEditor();
    editor.load();
    // Read after load, which settles the size; the moves below are measured against these two
    // values.
    const double w = editor.GetFixedWidth(), h = editor.GetFixedHeight();
    EXPECT_GE(w, 3 * editor.Address.left() + editor.Address.width());
    EXPECT_GE(h, 2 * editor.Callsign.height() + editor.LookupFrame.top() + editor.LookupFrame.height());
    editor.show();
    // One attempt to shrink the form and one to enlarge it: both must end at the settled size.
    for (const auto& [dw, dh] : {std::pair{-2000.0, -1500.0}, std::pair{3000.0, 2500.0}}) {
        editor.move(editor.left(), editor.top(), w + dw, h + dh);
        EXPECT_EQ(editor.width(), w) << dw;
        EXPECT_EQ(editor.height(), h) << dh;
    }
    editor.SetEntryFont(a("Courier New"), 14, true, false);
    EXPECT_DOUBLE_EQ(editor.Address.fontSize(), 14);
    EXPECT_TRUE(editor.QSLMessage.fontBold());
    EXPECT_DOUBLE_EQ(editor.CallsignLookupCmd.fontSize(), editor.SaveCmd.fontSize()) << "buttons keep theirs";
    EXPECT_FALSE(editor.unload(0)) << "the close box hides";
    // unload returned false, so the form was kept, and its window can still be asked whether it
    // shows.
    EXPECT_FALSE(editor.window()->isVisible());
}

} // namespace
