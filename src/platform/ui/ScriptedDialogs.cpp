/*
 * Answers dialogs from a queue and records what was asked. The answer... and cancel... methods
 * append entries and return the object, so a script can be written as a chain. Each do... method
 * describes its dialog in a Call and passes it to take(), which records it, checks it against the
 * front entry and removes that entry. The do... method then turns the entry into the result a real
 * dialog would give.
 */
#include "platform/ui/ScriptedDialogs.h"

namespace platform {

namespace {

QString kindName(ScriptedDialogs::Kind k) {
    switch (k) {
    case ScriptedDialogs::Kind::MsgBox: return QStringLiteral("message box");
    case ScriptedDialogs::Kind::InputBox: return QStringLiteral("input box");
    case ScriptedDialogs::Kind::OpenFile: return QStringLiteral("open-file dialog");
    case ScriptedDialogs::Kind::SaveFile: return QStringLiteral("save-file dialog");
    case ScriptedDialogs::Kind::Folder: return QStringLiteral("folder picker");
    case ScriptedDialogs::Kind::Font: return QStringLiteral("font picker");
    case ScriptedDialogs::Kind::Color: return QStringLiteral("colour picker");
    }
    // Reached only by a value outside the enum. Having no default case lets the compiler warn when
    // a new Kind is not named here.
    return {};
}

// Open and save answers are interchangeable in the script.
bool sameKind(ScriptedDialogs::Kind a, ScriptedDialogs::Kind b) {
    using K = ScriptedDialogs::Kind;
    const auto file = [](K k) { return k == K::OpenFile || k == K::SaveFile; };
    // cancelFile() and answerFile() queue an OpenFile entry, and this lets it answer a save dialog
    // too.
    return a == b || (file(a) && file(b));
}

} // namespace

ScriptedDialogs::ScriptedDialogs(std::function<void(const QString&)> onUnexpected)
    : onUnexpected_(std::move(onUnexpected)) {}

ScriptedDialogs::Answer ScriptedDialogs::answer(Kind kind, bool cancel, int result) {
    Answer a;
    a.kind = kind;
    a.cancel = cancel;
    a.result = result;
    return a;
}

// Leaves defaultText and file empty; the dialogs that have them fill them in before calling
// take().
ScriptedDialogs::Call ScriptedDialogs::call(Kind kind, const QString& text, const QString& title, int style) {
    Call c;
    c.kind = kind;
    c.text = text;
    c.title = title;
    c.style = style;
    return c;
}

ScriptedDialogs& ScriptedDialogs::answerMsgBox(int result) {
    answers_.push_back(answer(Kind::MsgBox, false, result));
    return *this;
}

// The entry still answers a single box: a loop that asks three times needs three entries.
ScriptedDialogs& ScriptedDialogs::answerMsgBox(std::function<int(const Call&)> decide) {
    Answer a = answer(Kind::MsgBox);
    a.decide = std::move(decide);
    answers_.push_back(std::move(a));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerInput(const QString& text) {
    Answer a = answer(Kind::InputBox);
    a.text = text;
    answers_.push_back(a);
    return *this;
}

// An empty path makes the entry a cancel. The result field, a button for message boxes, carries
// the filter index here.
ScriptedDialogs& ScriptedDialogs::answerFile(const QString& path, int filterIndex) {
    Answer a = answer(Kind::OpenFile, path.isEmpty(), filterIndex);
    a.text = path;
    answers_.push_back(a);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelFile() { return answerFile(QString()); }

ScriptedDialogs& ScriptedDialogs::answerFolder(const QString& path) {
    Answer a = answer(Kind::Folder);
    a.text = path;
    answers_.push_back(a);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFont(const FontChoice& font) {
    Answer a = answer(Kind::Font);
    a.font = font;
    answers_.push_back(a);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelFont() {
    answers_.push_back(answer(Kind::Font, true));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerColor(long color) {
    Answer a = answer(Kind::Color);
    a.color = color;
    answers_.push_back(a);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelColor() {
    answers_.push_back(answer(Kind::Color, true));
    return *this;
}

ScriptedDialogs::Answer ScriptedDialogs::take(const Call& c) {
    // Recorded before the check, so calls() also shows the dialog that was refused.
    calls_.push_back(c);
    // A wrong kind leaves the front entry in the queue. An input box met while a message box is
    // scripted reports: unexpected input box: "Name?" (the script expects a message box next).
    if (answers_.empty() || !sameKind(answers_.front().kind, c.kind)) {
        QString message = QStringLiteral("unexpected %1: \"%2\"").arg(kindName(c.kind), c.text);
        if (!c.title.isEmpty())
            message += QStringLiteral(" titled \"%1\"").arg(c.title);
        if (!answers_.empty())
            message += QStringLiteral(" (the script expects a %1 next)").arg(kindName(answers_.front().kind));
        if (onUnexpected_)
            onUnexpected_(message);
        // Thrown even when the handler returns normally, so an unscripted dialog never gets a
        // made-up answer.
        throw UnexpectedDialog(message.toStdString());
    }
    Answer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

int ScriptedDialogs::doMsgBox(const QString& prompt, int style, const QString& title) {
    Call theCall = call(Kind::MsgBox, prompt, title, style);
    const Answer a = take(theCall);
    // decide gets the local Call, not the element in calls_, so its reference stays valid even if
    // it opens another dialog and the vector grows.
    return a.decide ? a.decide(theCall) : a.result;
}

QString ScriptedDialogs::doInputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    Call theCall = call(Kind::InputBox, prompt, title);
    theCall.defaultText = defaultText;
    // The scripted text is returned as it is. The proposed default is only recorded, never used as
    // the answer.
    return take(theCall).text;
}

bool ScriptedDialogs::doFile(FileRequest& request, bool save) {
    Call theCall = call(save ? Kind::SaveFile : Kind::OpenFile, request.title);
    // Copied before the answer is applied, so the record keeps the caller's proposal rather than
    // the chosen path.
    theCall.file = request;
    const Answer a = take(theCall);
    if (a.cancel)
        return false;
    request.fileName = a.text;
    // Zero, the default of answerFile(), keeps the filter index the caller asked for.
    if (a.result > 0)
        request.filterIndex = a.result;
    return true;
}

QString ScriptedDialogs::doPickFolder(const QString& title, const QString& startFolder) {
    Call theCall = call(Kind::Folder, title);
    theCall.defaultText = startFolder;
    return take(theCall).text;
}

std::optional<FontChoice> ScriptedDialogs::doPickFont(const FontChoice& initial) {
    // A font or colour dialog has no prompt, so the text holds the initial font name or, for a
    // colour, its number in decimal.
    Call theCall = call(Kind::Font, initial.name);
    const Answer a = take(theCall);
    if (a.cancel)
        return std::nullopt;
    return a.font;
}

std::optional<long> ScriptedDialogs::doPickColor(long initial) {
    Call theCall = call(Kind::Color, QString::number(initial));
    const Answer a = take(theCall);
    if (a.cancel)
        return std::nullopt;
    return a.color;
}

} // namespace platform
