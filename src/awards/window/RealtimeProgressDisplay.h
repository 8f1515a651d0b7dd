#pragma once

#include <QString>
#include <QStringList>

// The realtime award tracking window following the QSO being entered.
namespace CorvelModule {

// Moves each award display to the row of the QSO's item, in the order
// DXCC (prefix), WAZ (zone, as a number), Marathon (its code), IOTA
// (group), VUCC (the grid's first four characters), WAS (state, for
// entities 291, 110 and 6) and WPX (prefix); the displays whose option is
// off are left alone, as is DXCC's for an empty prefix. An item without a
// row (hidden by the tab's filter, or empty) leaves no row current. The DXCC
// and WAZ detail grids are painted for a row found, and the window's caption
// names the callsign when any award found its row.
void UpdateProgressDisplays(const QString& callsign, const QString& dxccId, const QString& dxccPrefix,
                            const QString& cqZone, const QString& region, const QString& iota, const QString& grid,
                            const QString& state, const QString& wpxPrefix);

// The state a WAS display and need look for: "MD" for a DC station of
// entity 291 (any case), else the state as given.
QString WASState(const QString& dxccId, const QString& state);

// The labels of the awards the operator pursues for which a QSO with these
// items is worked but not yet confirmed, in a fixed order and joined by ", ":
// "DXCC (entity)" or "DXCC (entity-band)" and "DXCC (entity-mode)", "IOTA
// (mixed)", "IOTA (HF)", "IOTA (VHF)", "VUCC (grid-band)", "WAS (state)" or
// "WAS (state-band)" and "WAS (state-mode)", "WAZ (zone)" or "WAZ
// (zone-band)", "WAZ (zone-mode)" and else "WAZ (zone-band-mode)", "WPX
// (prefix)" or "WPX (prefix-band)" and "WPX (prefix-mode)". Read from the
// award progress tables as the award options track them; the callsign and
// the region are not used; of the grids the first four characters count.
// "" when no log is open, nothing is needed, or on any failure (reported);
// callers that must tell "nothing needed" from "could not be answered" ask
// FindNeededButUnconfirmed.
QString GetNeededButUnconfirmed(const QString& callsign, const QString& dxccId, const QString& band,
                                const QString& mode, const QString& cqZone, const QString& region,
                                const QString& iota, const QString& grid, const QString& grid2,
                                const QString& grid3, const QString& grid4, const QString& state,
                                const QString& wpxPrefix, const QString& qsoBegin);

// The same question with its outcome: answered is false when no log is
// open or a lookup failed (reported in the error log), and the labels are
// then empty; such a QSO must not be taken for one that needs nothing.
struct NeededAnswer {
    bool answered = false;
    QString labels;
};
NeededAnswer FindNeededButUnconfirmed(const QString& callsign, const QString& dxccId, const QString& band,
                                      const QString& mode, const QString& cqZone, const QString& region,
                                      const QString& iota, const QString& grid, const QString& grid2,
                                      const QString& grid3, const QString& grid4, const QString& state,
                                      const QString& wpxPrefix, const QString& qsoBegin);

struct NeedSnapshot;

// For its lifetime, a pass over many QSOs: GetNeededButUnconfirmed reads the
// award progress tables from a snapshot taken when the pass begins (each
// row by its key, the tables unchanged while the pass runs) instead of
// searching them for every QSO, with the same answers. A pass begun inside
// another uses the outer one's snapshot; nothing is taken without a log.
class NeededButUnconfirmedPass {
public:
    NeededButUnconfirmedPass();
    ~NeededButUnconfirmedPass();
    NeededButUnconfirmedPass(const NeededButUnconfirmedPass&) = delete;
    NeededButUnconfirmedPass& operator=(const NeededButUnconfirmedPass&) = delete;

    // Reads the award's rows of these keys (AwardTables::Award; the key
    // field's values) again from its progress recordset, for a pass that
    // outlives a change of those rows; a row no longer there is forgotten.
    // Nothing to do for an award the snapshot did not take.
    void RefreshRows(int award, const QStringList& keys);

private:
    NeedSnapshot* snapshot_ = nullptr;
};

// The label alone when the text so far is empty or blank, else the text,
// ", " and the label.
QString AppendResult(const QString& result, const QString& label);

} // namespace CorvelModule
