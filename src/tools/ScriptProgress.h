#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <QString>

// The window that shows the lines of a running script.
class ScriptProgress : public platform::forms::Form {
public:
    ScriptProgress();

    platform::forms::TextBox ScriptProgressDisplay{client(), true};

    // The line appended, the oldest text dropped once it passes 65,000
    // characters, and the newest line in view. A line longer than
    // kMaxShownLine shows its first kMaxShownLine characters and "...": the
    // box lays a line out whole, which for a line of megabytes takes minutes.
    void AppendLine(const QString& line);
    // The text the box shows, its lines ended by CR LF; emptied.
    const QString& Text() const { return text_; }
    void Clear();

    static constexpr int kMaxText = 65000;
    static constexpr int kMaxShownLine = 1000;

private:
    QString text_;
};

// The window's one instance.
ScriptProgress& scriptProgress();

// The progress window of one run: placed where it last was, shown on top of
// the other windows (the Capture window above it when it stays on top), and
// unloaded with its placement saved when the run ends.
class ScriptProgressWindow {
public:
    ScriptProgressWindow();
    ~ScriptProgressWindow();
    ScriptProgressWindow(const ScriptProgressWindow&) = delete;
    ScriptProgressWindow& operator=(const ScriptProgressWindow&) = delete;

    void append(const QString& line) { scriptProgress().AppendLine(line); }
};
