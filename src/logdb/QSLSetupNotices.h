#pragma once

#include <QObject>
#include <QStringList>

// What the log's code and the services tell the QSL Configuration window:
// shown, restored, on one of its pages (its ConfigSetupTab), the focus put
// on its tab control (a failure is ignored), TQSL's station locations
// listed in its station-location selector (an empty entry, then the names;
// the update then chooses the entry through the option), and one of them
// chosen (its click handling then runs) as a log's settings name it. The code tells; the window
// (config) subscribes to the program's object and answers with its own
// controls, so no lower area reaches them.
//
// One object serves the program (qslSetupNotices()); a test installs its own
// with ScopedQSLSetupNotices, which the window does not hear. Connections
// are direct: a signal runs its slots where it is emitted. The state keeps
// its last value, so the code and its tests read it back.
class QSLSetupNotices : public QObject {
    Q_OBJECT
public:
    void showPage(int tab);
    int shownPage() const { return shownPage_; }
    void focusPageTabs();
    int pageTabsFocuses() const { return pageTabsFocuses_; }
    void listStationLocations(const QStringList& names);
    QStringList stationLocations() const { return stationLocations_; }
    // Whether the selector offers the location: the empty entry, or one of
    // the names last listed (any case).
    bool offersStationLocation(const QString& location) const;
    // Chooses the entry the selector offers with that text.
    void selectStationLocation(const QString& location);
    QString selectedStationLocation() const { return selectedStationLocation_; }

    // The program's own object, which the window subscribes to.
    static QSLSetupNotices& program();

signals:
    void pageAsked(int tab);
    void pageTabsFocusAsked();
    void stationLocationsListed(const QStringList& names);
    void stationLocationAsked(const QString& location);

private:
    int shownPage_ = -1;
    int pageTabsFocuses_ = 0;
    QStringList stationLocations_;
    QString selectedStationLocation_;
};

QSLSetupNotices& qslSetupNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedQSLSetupNotices {
public:
    explicit ScopedQSLSetupNotices(QSLSetupNotices& notices);
    ~ScopedQSLSetupNotices();
    ScopedQSLSetupNotices(const ScopedQSLSetupNotices&) = delete;
    ScopedQSLSetupNotices& operator=(const ScopedQSLSetupNotices&) = delete;

private:
    QSLSetupNotices* previous_;
};
