#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What the services tell the main window's myQTHs tab to show: the myQTH
// editor's selector of TQSL's station locations (an empty entry, then the
// names, with the entry of the text select chosen). The code tells; the main
// window subscribes and fills its selector, so no lower area reaches it.
//
// One object serves the program (myQTHNotices()); a test installs its own
// with ScopedMyQTHNotices. Connections are direct: a signal runs its slots
// where it is emitted. The state keeps its last value with no window
// subscribed, so the code and its tests read it back.
class MyQTHNotices : public QObject {
    Q_OBJECT
public:
    void listLotWStationLocations(const QStringList& names, const QString& select);
    QStringList lotwStationLocations() const { return lotwStationLocations_; }

signals:
    void lotwStationLocationsListed(const QStringList& names, const QString& select);

private:
    QStringList lotwStationLocations_;
};

MyQTHNotices& myQTHNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedMyQTHNotices {
public:
    explicit ScopedMyQTHNotices(MyQTHNotices& notices);
    ~ScopedMyQTHNotices();
    ScopedMyQTHNotices(const ScopedMyQTHNotices&) = delete;
    ScopedMyQTHNotices& operator=(const ScopedMyQTHNotices&) = delete;

private:
    MyQTHNotices* previous_;
};
