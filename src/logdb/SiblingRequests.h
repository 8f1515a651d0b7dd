#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What the log's code and the services ask of the sibling programs (the
// entity-lookup sibling Quindle, the spot collector Pelvatch, the route
// finder, the starter): a client of the program's own server told (by
// application name), the entity lookup of a callsign by its DXCC prefix
// (the entity-lookup sibling, else the local resolver), the QSL route asked
// of the route-finder sibling, and a recompute of the spot collector's
// spots' progress for the QSOs a filter selects ("" every QSO; forced even
// when nothing changed). The code asks; the sibling links (interop) subscribe
// and send, so no lower area reaches them. (The log the siblings show and
// the QSL destination they read follow the log session's signals.)
//
// One object serves the program (siblingRequests()); a test installs its own
// with ScopedSiblingRequests, which the sibling links do not hear. Connections
// are direct: a signal runs its slots where it is emitted. The requests no
// one hears are kept as "callsign|prefix", the callsigns and the filters, so
// the code and its tests read them back.
class SiblingRequests : public QObject {
    Q_OBJECT
public:
    void informClient(const QString& application);
    void prefixLookup(const QString& callsign, const QString& prefix, bool updateMap, bool ignorable,
                      const QString& qsoDate);
    const QStringList& prefixLookups() const { return prefixLookups_; }
    void requestQSLInfo(const QString& callsign);
    const QStringList& qslInfoRequests() const { return qslInfoRequests_; }
    void standalonePLFilteredRecompute(const QString& filter, bool forced);
    const QStringList& pelvatchRecomputes() const { return pelvatchRecomputes_; }

    // The program's own object, which the sibling links subscribe to.
    static SiblingRequests& program();

signals:
    void clientInformed(const QString& application);
    void prefixLookupAsked(const QString& callsign, const QString& prefix, bool updateMap, bool ignorable,
                           const QString& qsoDate);
    void qslInfoAsked(const QString& callsign);
    void pelvatchRecomputeAsked(const QString& filter, bool forced);

private:
    QStringList prefixLookups_;
    QStringList qslInfoRequests_;
    QStringList pelvatchRecomputes_;
};

SiblingRequests& siblingRequests();

// Installs a test's requests for its lifetime (the previous ones return).
class ScopedSiblingRequests {
public:
    explicit ScopedSiblingRequests(SiblingRequests& requests);
    ~ScopedSiblingRequests();
    ScopedSiblingRequests(const ScopedSiblingRequests&) = delete;
    ScopedSiblingRequests& operator=(const ScopedSiblingRequests&) = delete;

private:
    SiblingRequests* previous_;
};

namespace CorvelModule {

// Which siblings run: "D" the entity-lookup sibling, "S" the spot collector
// (from the system's process list, a test's list when one is installed).
QString GetRunningApps();

} // namespace CorvelModule
