#pragma once

#include "common/Link.h"

#include <QString>

// The small window in which the log's long operations tell the operator what
// they are doing. The window's area installs its own; until then nothing is
// shown.
class NotificationLink {
public:
    virtual ~NotificationLink() = default;

    // Shows the window with its caption and message (CorvelModule::NotifyUser).
    virtual void NotifyUser(const QString& caption, const QString& message) {
        (void)caption;
        (void)message;
    }
    // Sets the message; the caption stays.
    virtual void UpdateUserNotification(const QString& message) { (void)message; }
    // Takes the window down.
    virtual void RemoveUserNotification() {}
    // Shows the progress bar from 0 with the tip; SetProgress moves it to
    // done of total.
    virtual void ShowProgress(const QString& toolTip) { (void)toolTip; }
    virtual void SetProgress(int done, int total) {
        (void)done;
        (void)total;
    }
};
