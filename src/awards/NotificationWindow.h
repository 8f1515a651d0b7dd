#pragma once

#include "platform/forms/Bars.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QString>

// The small window in which long operations tell the operator what they are
// doing (and some reports what they did): a centred bold label, as high as
// its message needs, and a progress bar hidden until used. The operator may
// close it from its title bar; the next message shows it again.
class NotificationWindow : public platform::forms::Form {
public:
    NotificationWindow();

    platform::forms::Label Info;
    platform::forms::ProgressBar RecomputeProgress;

    // Loads the window when needed and shows it modeless and raised,
    // without taking the activation (and so the keyboard focus) from the
    // window the operator works in.
    void ShowWithoutActivation();

private:
    void Form_Resize();
    // The window's height for the message's lines.
    void FitMessage();

    double infoHeight_ = 500;
};

// The notification window's one instance.
NotificationWindow& notificationWindow();

namespace CorvelModule {

// Loads the window when needed, sets its caption and message, shows it
// modeless, topmost and in the normal state, and lets pending events run.
void NotifyUser(const QString& theCaption, const QString& theMessage);
// Sets the message (loading and showing the window when needed); the caption stays.
void UpdateUserNotification(const QString& theMessage);
// Unloads the window.
void RemoveUserNotification();

} // namespace CorvelModule
