#pragma once

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <QString>
#include <QtGlobal>

// Shows a message in a window of its own without stopping the program: the
// window sizes itself to the message and its title, may be kept in front of
// all others, and stays until the operator closes it with OK or its title
// bar (which only hides it). There is one; its operations load it on first use.
class Message : public platform::forms::Form {
public:
    static Message& instance();

    // alwaysOnTop puts the window in the topmost band.
    void DisplayMessage(const QString& message, const QString& title, bool alwaysOnTop = false);
    // The style is ignored (callers pass 0).
    void DisplayMessageBox(const QString& message, int style, const QString& title, bool alwaysOnTop = false);

    platform::forms::TextBox Display;
    platform::forms::CommandButton OKCmd;

private:
    Message();
    // The text box above OK, both inside the client area.
    void PlaceControls();
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Resize();
    void Form_Unload(int& cancel);
    // Text sizes in whole twips, in the window's font.
    qint32 textWidth(const QString& text) const;
    qint32 textHeight(const QString& text) const;

    int resizeDepth_ = 0;
};

namespace MessageModule {
// Shows the message on the one Message window.
void DisplayMessageBox(const QString& message, int style, const QString& title, bool alwaysOnTop = false);
} // namespace MessageModule

// Asks a Yes/No question in a window kept in front of all others, and waits
// for the answer while the rest of the program keeps running. There is one;
// it is loaded hidden on first use.
class TopMsgBox : public platform::forms::Form {
public:
    static TopMsgBox& instance();

    // 6 for Yes, 7 for No (also when the window is closed from its title bar
    // or unloaded), 0 after a failure.
    qint16 GetResponse(const QString& message, const QString& title);

    platform::forms::TextBox Message;
    platform::forms::CommandButton YesCmd;
    platform::forms::CommandButton NoCmd;

private:
    TopMsgBox();
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload(int& cancel);
    void YesCmd_Click();
    void NoCmd_Click();

    qint16 answer_ = -1;
};
