#pragma once

#include "common/Link.h"

#include <QString>
#include <QStringList>

// What the log's code asks of the sibling programs (the entity-lookup sibling
// Quindle, the spot collector Pelvatch, the route finder, the starter). The
// sibling links' area installs its own; until then nothing is sent. (The log
// the siblings show and the QSL destination they read follow the log
// session's signals.)
class SiblingsLink {
public:
    virtual ~SiblingsLink() = default;

    // Tells a client of the program's own server (by application name).
    virtual void InformClient(const QString& application) { (void)application; }
    // The entity lookup of a callsign by its DXCC prefix (the entity-lookup
    // sibling, else the local resolver), and the QSL route asked of the
    // route-finder sibling.
    virtual void PrefixLookup(const QString& callsign, const QString& prefix, bool updateMap, bool ignorable,
                              const QString& qsoDate) {
        (void)updateMap;
        (void)ignorable;
        (void)qsoDate;
        prefixLookups << callsign + QLatin1Char('|') + prefix;
    }
    virtual void RequestQSLInfo(const QString& callsign) { qslInfoRequests << callsign; }
    // Asks the spot collector to recompute its spots' progress for the QSOs
    // the filter selects ("" every QSO); forced even when nothing changed.
    virtual void StandalonePLFilteredRecompute(const QString& filter, bool forced) {
        (void)forced;
        pelvatchRecomputes << filter;
    }

    // The log plot on the entity-lookup sibling's map: the start with the
    // Log Page Display's filter, one record per QSO and grid square (the
    // confirmation letters of the entity and of the square), and the end.
    // Nothing is sent while the sibling is not connected. The neutral
    // bodies keep the messages as "displayloggedqsos|filter",
    // "plotloggedqso|prefix|band|mode|call|freq|grid|progress|gridprogress"
    // and "completeloggedqsos".
    virtual void DisplayLoggedQSOs(const QString& filter) {
        plotMessages << QStringLiteral("displayloggedqsos|") + filter;
    }
    virtual void PlotLoggedQSO(const QString& call, const QString& freq, const QString& band, const QString& mode,
                               const QString& prefix, const QString& grid, const QString& progress,
                               const QString& gridProgress) {
        plotMessages << QStringList{QStringLiteral("plotloggedqso"), prefix, band, mode, call, freq, grid, progress,
                                    gridProgress}
                            .join(QLatin1Char('|'));
    }
    virtual void CompleteLoggedQSOs() { plotMessages << QStringLiteral("completeloggedqsos"); }

    QStringList plotMessages;
    QStringList pelvatchRecomputes;
    QStringList prefixLookups;
    QStringList qslInfoRequests;
};

namespace CorvelModule {

// Which siblings run: "D" the entity-lookup sibling, "S" the spot collector
// (from the system's process list, a test's list when one is installed).
QString GetRunningApps();

} // namespace CorvelModule
