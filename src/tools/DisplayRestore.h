#pragma once

#include <QString>
#include <QtGlobal>

// What the whole-display modifications (scripts and the advanced window's
// Mod) keep of the Log Page Display at their start and put back at their
// end, and the recompute offer they make afterwards.
namespace CorvelModule {

// The display's filter, its caption and the current QSO.
struct SavedDisplay {
    QString filter;
    QString caption;
    qint64 row = -1;
    // The current QSO as its callsign and begin name it, for the debug log:
    // "(Call = '...') and (QSO_Begin = #yyyy-mm-dd hh:nn:ss#)", empty
    // without a begin. (Kept (b): the QSO is found again by its row; two
    // QSOs of one call and begin both match these, and the search could make
    // the other one current.)
    QString locator;

    void take();
    // The filter applied again (or "Filter: None") and the QSO made current
    // again; without it the display takes its usual position.
    void restore() const;
};

// The question whether to recompute realtime award progress, opened by the
// text that says what was done ("... may require recomputation of realtime
// award progress in Varnoke and Pelvatch; do you want ..."); Yes recomputes
// here and asks the spot-collecting sibling to recompute.
void OfferRecompute(const QString& opening);

} // namespace CorvelModule
