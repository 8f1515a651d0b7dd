#pragma once

#include "platform/ui/Dialogs.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace platform {

// Thrown by ScriptedDialogs for a dialog the script did not expect.
class UnexpectedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Dialogs answered from a script, for tests and headless runs. Every call is
// recorded (text, title, buttons). Answers are queued in the order the
// dialogs will come; a dialog of another kind than the next answer, or one
// with no answer left, calls the failure handler and throws UnexpectedDialog,
// so a test fails instead of waiting for an operator.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { MsgBox, InputBox, OpenFile, SaveFile, Folder, Font, Color };
    struct Call {
        Kind kind = Kind::MsgBox;
        QString text;  // prompt, or file/folder dialog title
        QString title; // box title (the program's name when none was given)
        int style = 0;
        QString defaultText;
        FileRequest file;
        int buttons() const { return style & 7; }
        int icon() const { return style & 0x70; }
        int defaultButton() const { return ((style >> 8) & 3) + 1; }
    };

    explicit ScriptedDialogs(std::function<void(const QString& message)> onUnexpected = {});

    ScriptedDialogs& answerMsgBox(int result);
    // Decides the answer from the call (for loops that ask again).
    ScriptedDialogs& answerMsgBox(std::function<int(const Call&)> decide);
    ScriptedDialogs& answerInput(const QString& text); // "" is Cancel
    ScriptedDialogs& answerFile(const QString& path, int filterIndex = 0);
    ScriptedDialogs& cancelFile();
    ScriptedDialogs& answerFolder(const QString& path); // "" is Cancel
    ScriptedDialogs& answerFont(const FontChoice& font);
    ScriptedDialogs& cancelFont();
    ScriptedDialogs& answerColor(long color);
    ScriptedDialogs& cancelColor();

    const std::vector<Call>& calls() const { return calls_; }
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }

protected:
    int doMsgBox(const QString& prompt, int style, const QString& title) override;
    QString doInputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool doFile(FileRequest& request, bool save) override;
    QString doPickFolder(const QString& title, const QString& startFolder) override;
    std::optional<FontChoice> doPickFont(const FontChoice& initial) override;
    std::optional<long> doPickColor(long initial) override;

private:
    struct Answer {
        Kind kind = Kind::MsgBox;
        bool cancel = false;
        int result = 0;
        std::function<int(const Call&)> decide;
        QString text;
        FontChoice font;
        long color = 0;
    };
    Answer take(const Call& call);
    static Answer answer(Kind kind, bool cancel = false, int result = 0);
    static Call call(Kind kind, const QString& text, const QString& title = {}, int style = 0);

    std::function<void(const QString&)> onUnexpected_;
    std::deque<Answer> answers_;
    std::vector<Call> calls_;
};

} // namespace platform
