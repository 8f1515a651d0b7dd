/*
 * Tests the program's dialogs in two forms: a scripted one, which gives prepared answers and
 * records its calls, and the Qt one, which shows real boxes. Calls through Dialogs::current()
 * reach the script while one is in place. The Qt boxes block their caller in a modal loop, so
 * those tests set a zero timer first, which finds the open box, reads it and closes it. Pause
 * hooks, the capital letter that begins a message, and the translation of file filters are checked
 * as well.
 */
#include "platform/core/Error.h"
#include "platform/core/PauseHooks.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"
#include "support/DialogScript.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A long operation's pending writes go to disk before any box, dialog or
// yield lets something else run: the hooks run before the box is shown.
TEST(DialogsTest, PauseHooksRunBeforeEveryBoxAndYield) {
    testsupport::DialogScript script;
    script.answerMsgBox(vbOK).cancelFile();
    std::vector<size_t> callsSeenByHook;
    // The hook notes how many dialogs the script has recorded when it runs, so a hook that runs
    // before a box sees a count without that box.
    const int id = addPauseHook([&] { callsSeenByHook.push_back(script.calls().size()); });
    Dialogs::current().msgBox(QStringLiteral("Imported"));
    FileRequest request;
    Dialogs::current().openFile(request);
    forms::TimeSlicedYield(0).yield();
    removePauseHook(id);
    forms::doEvents();
    // 0 before the message box, 1 before the file dialog and 2 at the yield, which opens no
    // dialog. A fourth number would mean that the hook still ran in doEvents after its removal.
    EXPECT_EQ(callsSeenByHook, (std::vector<size_t>{0, 1, 2}));
}

TEST(DialogsTest, ScriptRecordsCallsAndAnswersInOrder) {
    testsupport::DialogScript script;
    // An empty QString is the answer for Cancel in an input box. 2024-02-30 is no real date and
    // shows that the text typed is handed back unchecked.
    script.answerMsgBox(vbYes).answerMsgBox(vbCancel).answerInput(QString()).answerInput(QStringLiteral("2024-02-30"));
    Dialogs& d = Dialogs::current();
    // The style is a sum of button set, icon and default button. The record takes it apart again
    // through buttons(), icon() and defaultButton(), the last giving 2 for vbDefaultButton2.
    EXPECT_EQ(d.msgBox(QStringLiteral("Remove the filter?"), vbYesNo + vbQuestion + vbDefaultButton2), vbYes);
    EXPECT_EQ(d.msgBox(QStringLiteral("Save?"), vbYesNoCancel, QStringLiteral("Varnoke: save")), vbCancel);
    EXPECT_EQ(d.inputBox(QStringLiteral("Date?")), "") << "Cancel gives an empty text";
    EXPECT_EQ(d.inputBox(QStringLiteral("Date?"), {}, QStringLiteral("2024-01-01")), "2024-02-30");

    const auto& calls = script.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "Remove the filter?");
    EXPECT_EQ(calls[0].title, "Varnoke") << "no title means the program's name";
    EXPECT_EQ(calls[0].buttons(), vbYesNo);
    EXPECT_EQ(calls[0].icon(), vbQuestion);
    EXPECT_EQ(calls[0].defaultButton(), 2);
    EXPECT_EQ(calls[1].title, "Varnoke: save");
    // Message boxes and input boxes share one list of calls, so the second input box is entry 3.
    EXPECT_EQ(calls[3].defaultText, "2024-01-01");
}

TEST(DialogsTest, FileFolderFontAndColourCancels) {
    testsupport::DialogScript script;
    // The two cancels meet the two openFile calls, one that raises and one that does not; the path
    // with filter index 2 is left for saveFile.
    script.cancelFile().cancelFile().answerFile(QStringLiteral("/tmp/log.adi"), 2);
    script.answerFolder(QString()).cancelFont().answerColor(0x00FF00).cancelColor();
    Dialogs& d = Dialogs::current();

    FileRequest open;
    open.title = QStringLiteral("Select ADIF file");
    open.filter = QStringLiteral("ADIF (*.adi)|*.adi|All files|*.*");
    open.cancelError = true;
    try {
        d.openFile(open);
        FAIL() << "cancel with CancelError raises";
    } catch (const Error& e) {
        // With cancelError set, Cancel arrives as an Error with this number; with it unset, the
        // same Cancel gives an empty path.
        EXPECT_EQ(e.number(), 32755);
    }
    open.cancelError = false;
    EXPECT_EQ(d.openFile(open), "");
    EXPECT_EQ(d.saveFile(open), "/tmp/log.adi");
    // The chosen path and filter index are written back into the request, so a caller that reuses
    // the object, as here, finds the last choice in it.
    EXPECT_EQ(open.fileName, "/tmp/log.adi");
    EXPECT_EQ(open.filterIndex, 2);
    // Entry 0 is the call that raised: a dialog is recorded even when it ends in an exception.
    EXPECT_EQ(script.calls()[0].file.filter, open.filter);

    EXPECT_EQ(d.pickFolder(QStringLiteral("Backup folder")), "");
    EXPECT_FALSE(d.pickFont(FontChoice{}).has_value());
    EXPECT_EQ(d.pickColor(0), 0x00FF00);
    EXPECT_FALSE(d.pickColor(0).has_value()) << "cancel is distinct from black";
}

TEST(DialogsTest, AnUnexpectedDialogIsRefused) {
    QStringList failures;
    ScriptedDialogs script([&](const QString& m) { failures << m; });
    // The one prepared answer is for an input box, so the message box finds an answer of the wrong
    // kind. The failure text has to name both the question asked and the input box that was
    // expected.
    script.answerInput(QStringLiteral("x"));
    Dialogs::install(&script);
    EXPECT_THROW(Dialogs::current().msgBox(QStringLiteral("Delete this QSO?"), vbYesNo), UnexpectedDialog);
    // The script is a local whose address was installed, so it is taken out before it goes out of
    // scope. This also prepares the last check, which needs no script in place.
    Dialogs::install(nullptr);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("Delete this QSO?"));
    EXPECT_TRUE(failures[0].contains("input box")) << failures[0].toStdString();

    // With no script at all, an offscreen run refuses instead of waiting.
    EXPECT_THROW(Dialogs::current().msgBox(QStringLiteral("nobody to answer")), UnexpectedDialog);
}

TEST(DialogsTest, WindowSystemBoxButtonsAndAnswers) {
    struct Case {
        int style;
        QMessageBox::StandardButton press;
        int expected;
        QMessageBox::StandardButton defaultButton;
    };
    // Example: vbYesNo + vbDefaultButton2 makes the second button, No, the default, while the test
    // presses Yes. A box that returned its default instead of the button pressed would fail that
    // row.
    const Case cases[] = {
        {vbOKOnly, QMessageBox::Ok, vbOK, QMessageBox::Ok},
        {vbOKCancel, QMessageBox::Cancel, vbCancel, QMessageBox::Ok},
        {vbYesNo + vbDefaultButton2, QMessageBox::Yes, vbYes, QMessageBox::No},
        {vbYesNoCancel + vbDefaultButton3, QMessageBox::No, vbNo, QMessageBox::Cancel},
        {vbRetryCancel, QMessageBox::Retry, vbRetry, QMessageBox::Retry},
        {vbAbortRetryIgnore, QMessageBox::Ignore, vbIgnore, QMessageBox::Abort},
    };
    QtDialogs qt;
    for (const Case& c : cases) {
        QString title;
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        // msgBox returns only when its box is closed, so the click must be queued beforehand. The
        // timer fires inside the box's own event loop, and the locals captured by reference are
        // still alive then.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            shownDefault = box->standardButton(box->defaultButton());
            box->button(c.press)->click();
        });
        EXPECT_EQ(qt.msgBox(QStringLiteral("Question"), c.style), c.expected) << c.style;
        EXPECT_EQ(title, "Varnoke");
        EXPECT_EQ(shownDefault, c.defaultButton) << c.style;
    }
}

// A message begins with a capital letter however its caller wrote it, in the
// window-system box the operator reads and in what a script records; a word
// with capitals of its own ("eQSL") and a text that starts with no letter
// are shown as given.
TEST(DialogsTest, AMessageBeginsWithACapitalLetter) {
    // The escaped letters are a small and a capital e with an acute accent: the rule holds beyond
    // ASCII, and only the first letter changes. The empty text has no first letter to look at.
    const std::pair<const char*, const char*> cases[] = {
        {"the QSL Queue is empty", "The QSL Queue is empty"},
        {"no log is open", "No log is open"},
        {"\u00e9t\u00e9 passed", "\u00c9t\u00e9 passed"},
        {"eQSL.cc is not reachable", "eQSL.cc is not reachable"},
        {"Already a capital", "Already a capital"},
        {"/home/op/log.mdb was not found", "/home/op/log.mdb was not found"},
        {"", ""},
        {"x", "X"},
    };
    for (const auto& [given, shown] : cases)
        EXPECT_EQ(SentenceStart(QString::fromUtf8(given)), QString::fromUtf8(shown)) << given;

    QtDialogs qt;
    QString boxText, inputLabel;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxText = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    qt.msgBox(QStringLiteral("unable to open log database: /tmp/x.mdb"));
    EXPECT_EQ(boxText, QStringLiteral("Unable to open log database: /tmp/x.mdb"));
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The texts of all labels are joined, so the comparison below also fails if the dialog
        // shows a second label with text.
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            inputLabel += label->text();
        // The labels are read before the close, since the dialog need not exist once inputBox goes
        // on.
        dialog->close();
    });
    qt.inputBox(QStringLiteral("spot notes: "));
    EXPECT_EQ(inputLabel, QStringLiteral("Spot notes: "));

    testsupport::DialogScript script;
    script.answerMsgBox(vbOK);
    Dialogs::current().msgBox(QStringLiteral("recovery aborted"));
    EXPECT_EQ(script.calls().at(0).text, QStringLiteral("Recovery aborted")) << "a script records what is shown";
}

// A short message makes a narrow box, whose title a window manager cut to
// "Var...ke" to leave room for the title bar's icon and buttons: the box the
// operator sees is as wide as its whole title, in the bar's bold font, and
// the room of an icon and three buttons (four squares of 28 pixels) besides.
TEST(DialogsTest, AShortMessagesBoxLeavesItsTitleWhole) {
    QtDialogs qt;
    for (const char* title : {"Varnoke", "Varnoke QSL Card printer"}) {
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        qt.msgBox(QStringLiteral("no printer selected"), vbOKOnly, QString::fromLatin1(title));
        // Asking by class name gives the font set for that widget class, or the application's own
        // font where none is set.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        // Example: a title 150 pixels wide in this font needs a box of at least 150 + 4 * 28 = 262
        // pixels.
        EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(QString::fromLatin1(title)) + 4 * 28) << title;
    }
}

TEST(DialogsTest, FileFiltersForTheWindowSystem) {
    // The filter text alternates description and pattern, parted by bars. Qt wants the patterns in
    // brackets after the description, with blanks for semicolons: "ADIF files|*.adi;*.adif"
    // becomes "ADIF files (*.adi *.adif)". A description that already shows its pattern does not
    // get it twice.
    EXPECT_EQ(qtFileFilter(QStringLiteral("Log (*.mdb)|*.mdb")), "Log (*.mdb)");
    EXPECT_EQ(qtFileFilter(QStringLiteral("ADIF files|*.adi;*.adif|All files (*.*)|*.*")),
              "ADIF files (*.adi *.adif);;All files (*.*)");
}

} // namespace
