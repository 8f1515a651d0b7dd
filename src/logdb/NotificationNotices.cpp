/*
 * Holds the program's single notifier, built on the first call.
 */
#include "logdb/NotificationNotices.h"

NotificationNotices& notificationNotices() {
    static NotificationNotices notices;
    return notices;
}
