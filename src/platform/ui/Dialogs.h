#pragma once

#include <QString>
#include <optional>

namespace platform {

// Message box styles: one button set, plus an icon, plus a default button.
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
              vbRetryCancel = 5;
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512;
// Message box answers.
constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;

// The error number a file dialog raises on Cancel when CancelError is set.
constexpr int kCancelError = 32755;

// A file open or save request, and what the dialog gives back.
struct FileRequest {
    QString title;
    // "Description|*.a;*.b|Other|*.c" as the program writes filters.
    QString filter;
    int filterIndex = 1; // 1-based; the chosen filter on return
    QString initDir;
    QString fileName; // the proposal; the chosen path on return
    QString defaultExt;
    bool cancelError = false;
    bool fileMustExist = false;
    bool overwritePrompt = true;
};

struct FontChoice {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    long color = 0; // red + 256*green + 65536*blue
};

// Every box and common dialog the program shows goes through the current
// Dialogs: the window-system one in a normal run, a scripted one in tests.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Returns vbOK .. vbNo. An empty title means the program's name.
    int msgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});
    // The typed text, "" when cancelled.
    QString inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
    // The chosen path (also left in request.fileName), "" when cancelled, or
    // Error 32755 on cancel when request.cancelError is set.
    QString openFile(FileRequest& request);
    QString saveFile(FileRequest& request);
    // The chosen folder, "" when cancelled.
    QString pickFolder(const QString& title, const QString& startFolder = {});
    // nullopt when cancelled.
    std::optional<FontChoice> pickFont(const FontChoice& initial);
    std::optional<long> pickColor(long initial);

    static Dialogs& current();
    // Installs an implementation (nullptr restores the default); the caller
    // keeps ownership.
    static void install(Dialogs* dialogs);

    // Application title used when a box has none.
    static QString defaultTitle();

protected:
    virtual int doMsgBox(const QString& prompt, int style, const QString& title) = 0;
    virtual QString doInputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // Return false when cancelled.
    virtual bool doFile(FileRequest& request, bool save) = 0;
    virtual QString doPickFolder(const QString& title, const QString& startFolder) = 0;
    virtual std::optional<FontChoice> doPickFont(const FontChoice& initial) = 0;
    virtual std::optional<long> doPickColor(long initial) = 0;
};

// The window-system implementation.
class QtDialogs : public Dialogs {
protected:
    int doMsgBox(const QString& prompt, int style, const QString& title) override;
    QString doInputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool doFile(FileRequest& request, bool save) override;
    QString doPickFolder(const QString& title, const QString& startFolder) override;
    std::optional<FontChoice> doPickFont(const FontChoice& initial) override;
    std::optional<long> doPickColor(long initial) override;
};

// A message as the operator reads it: its first letter a capital ("the queue
// is empty" shows "The queue is empty"), a word with capitals of its own
// ("eQSL") as it is. Every message and input box's prompt passes it.
QString SentenceStart(const QString& text);

// The width, in pixels, a window's title bar needs to show the title whole:
// the title in a bold title-bar font and the room of the bar's icon and
// buttons. A message box is never narrower.
int TitleBarWidth(const QString& title);

// Turns "Text (*.txt)|*.txt|All|*.*" into Qt's "Text (*.txt);;All (*.*)".
QString qtFileFilter(const QString& filter);

} // namespace platform
