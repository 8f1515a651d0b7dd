#pragma once

#include "adif/import/DuplicateCheckLink.h"

#include <QString>

// The log's duplicate pre-check table: 2,097,152 slots, each set by a
// callsign, band and mode triple, so that a clear slot proves a triple
// unseen; and the items a duplicate's merge may take.
namespace CorvelModule {

// The triple's slot: the callsign's base (with one "/" the part after it when
// the "/" is among the first four characters, else the part before it; with
// two the part between them), its last four characters folded from the last
// one backwards as h = h * 26 + v (a digit's value plus the band's index
// 160m 0 ... 10m 8, other bands 9; a letter's place in A-Z; 0 otherwise),
// times the mode's index (cw 1, ssb 2, rtty 3, other 4). Letters count
// without regard to case, as the log's duplicate search compares them.
int DupCheckSlot(const QString& callsign, const QString& band, const QString& mode);
// True when the triple's slot was already set; otherwise sets it and answers
// false. Before the table's first clearing nothing is recorded: a callsign
// with a base answers false, one without is reported and answers true.
bool CheckDup(const QString& callsign, const QString& band, const QString& mode);
// Allocates the table on the first call and clears every slot.
void ClearDupCheckTable();
// The table released, as at start-up (for tests).
void ReleaseDupCheckTable();
// False for Band, Call, DXCCPrefix, DXCCID, Mode, QSO_Begin, QSO_End,
// BROKEN, APP_Varnoke_SELECT, PrimaryInvalid and SecondaryInvalid; true for
// every other item.
bool DuplicateMergeField(int item);

} // namespace CorvelModule

// The table and the merge rule behind the record import's duplicate check.
class DuplicateChecks final : public DuplicateCheckLink {
public:
    bool CheckDup(const QString& callsign, const QString& band, const QString& mode) override {
        return CorvelModule::CheckDup(callsign, band, mode);
    }
    void ClearDupCheckTable() override { CorvelModule::ClearDupCheckTable(); }
    bool DuplicateMergeField(int item) override { return CorvelModule::DuplicateMergeField(item); }
};

// Installs DuplicateChecks as the record import's duplicate check.
void InstallDuplicateCheckLinks();
