#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

// The small window that follows a switch of the log's DXCC digital-mode
// family: the seconds left while the sibling programs are asked to end, and
// one line per step. It stays open after the switch for the operator to read.
class NewUserMode1Progress : public platform::forms::Form {
public:
    NewUserMode1Progress();

    platform::forms::Label CountdownLabel{client(), QStringLiteral("Time remaining")};
    platform::forms::Label CountdownTime{client(), QStringLiteral("0")};
    platform::forms::TextBox ScriptProgressDisplay{client(), true};

    // A line after the others ("\r\n" between lines).
    void appendLine(const QString& line);
    void showCountdown(bool shown);

private:
    void Form_Unload(int& cancel);
};

NewUserMode1Progress& newUserMode1Progress();
