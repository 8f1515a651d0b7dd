#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <QString>
#include <QStringList>

// The server log: one stamped line for each command that reaches the command
// server over DDE or TCP (while "Log all transactions" is set) and for each
// request a handler ignores. Made on first use and hidden until shown;
// closing it hides it, so its lines last until the program ends. At most 64
// lines are appended before each new one first drops the oldest.
class ServerLog : public platform::forms::Form {
public:
    ServerLog();

    platform::forms::TextBox MessageDisplay{client(), true};

    // Appends "DD@HH:NN:SS text" (UTC) and a line break; loads the window
    // hidden when needed and never shows it.
    void AppendEntry(const QString& text);
    // Loads, restores and shows the window and brings it to the front.
    void MakeVisible();

    // The box's lines, oldest first (without the trailing empty line).
    QStringList Entries() const;
    int EntryCount() const { return entryCount_; }

    static constexpr int kMaxEntries = 64;

private:
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void Form_Resize();

    qint16 entryCount_ = 0;
    bool resizing_ = false;
};

// The window's one instance.
ServerLog& serverLog();

// The server log emptied and unloaded (tests, a log close of the whole program state).
void ResetServerLog();
