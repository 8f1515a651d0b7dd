#pragma once

#include <QObject>
#include <QString>

// What the log's long operations tell the small window in which they tell the
// operator what they are doing (links/NotificationLink.h shows and removes
// it): its progress bar shown from 0 with the tip, and moved to done of total.
// The window's area connects; one notifier serves the program
// (notificationNotices()). Connections are direct; slots do not yield.
class NotificationNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void progressShown(const QString& toolTip);
    void progressAdvanced(int done, int total);
};

NotificationNotices& notificationNotices();
