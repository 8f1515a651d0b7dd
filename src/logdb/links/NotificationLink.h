#pragma once

#include "common/Link.h"

#include <QString>

// The small window in which the log's long operations tell the operator what
// they are doing (its progress bar is told through logdb/NotificationNotices.h).
// The window's area installs its own; until then nothing is shown.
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
};
