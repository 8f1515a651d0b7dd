#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Stands in for the desktop while it exists: every address handed to the
// desktop or a browser (file, http, https) is recorded, nothing is opened.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;
    QList<QUrl> urls;
    // The local files among them, in the order they were opened.
    QStringList paths() const;
public slots:
    void open(const QUrl& url);
};
