#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// The documents handed to the desktop's programs while it lives (the results
// files a synchronisation opens for the operator), caught instead of opened.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    OpenedFiles();
    ~OpenedFiles() override;
    QStringList paths() const;

public slots:
    void open(const QUrl& url);

private:
    QList<QUrl> opened_;
};
