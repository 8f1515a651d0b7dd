#pragma once

#include "platform/core/PauseHooks.h"
#include "reference/entities/LookupResultLink.h"

#include <QString>
#include <QtGlobal>

// The program's own callsign resolution: a callsign (with its portable,
// mobile and call-area forms) and an optional QSO date resolve, through the
// entity database's Prefix, DXCC and Location tables and the US call-grid and
// RDA databases, into the entity lookup result (LookupResultLink.h: DXCCID,
// DXCCPrefix, Cont, CQ, ITU, IOTA, LotW, eQSL, Location, SpecialCallsignTags,
// Primary, Secondary, Region, Grid, GridSource, Grid2-4, POTA, SOTA), which
// the entity-lookup sibling's answers fill as well. A resolution succeeded
// when DXCCPrefix is not empty. Callers read the result right after the call.
namespace CorvelModule {

// Resolves the callsign (used as given: not trimmed, case kept) into the
// lookup result. A callsign the entity database lists as a whole (its
// Callsign table) takes that row's entity and location whatever its form;
// any other goes by its form to GetPrefix. inner is true only for the resolver's calls of itself;
// qsoDate is the QSO's date text, empty for now; skipMembership leaves the
// LoTW and eQSL marks out.
void Lookup(const QString& callsign, bool inner = false, const QString& qsoDate = QString(),
            bool skipMembership = false);

// Writes a field of the lookup result: kept by the result installed and, but
// while a resolution builds its result, told to the entity-lookup sibling's
// box of the field (LookupResultNotices.h).
void WriteLookupResult(LookupResultLink::Field field, const QString& text);

// While it lives, a long operation's resolutions (an import's, one per
// record) keep their result from one pause to the next: it is written to the
// installed result (the DDEClient window's boxes), field by field where it
// changed, before each pause lets anything else run and when the hold ends.
// Every reader of the result reads it meanwhile as usual. The loop calls
// turn() after each of its pauses: from there the resolutions are held again
// (never while a pause's events run, which may write the boxes themselves).
class LookupResultHold {
public:
    LookupResultHold();
    ~LookupResultHold();
    LookupResultHold(const LookupResultHold&) = delete;
    LookupResultHold& operator=(const LookupResultHold&) = delete;
    void turn();

private:
    platform::PauseHold hold_;
};

// Fills the lookup result for one text: the longest leading part listed in
// Prefix decides the entity and location; the call-grid database (a whole US
// callsign) and the RDA database (a Russian callsign at the last lookup's
// date) may correct it.
void GetPrefix(const QString& text, bool wholeCallsign);

// The callsign and date of the last outermost Lookup.
QString GetLastLookupCallsign();
double GetLastLookupDate();

// Codes carried in location names, "Name <PRI:ab> <REG: x1 >": the primary
// subdivision and region codes (upper case, trimmed; "" without the tag) and
// the display name (the trimmed text before the first "<").
QString GetPrimaryCode(const QString& locationName);
QString GetRegionCode(const QString& locationName);
QString RemoveCodes(const QString& locationName);

// Fills the lookup result from a DXCC prefix and its entity's principal
// location; DXCCPrefix is the prefix exactly as passed.
void LookupByPrefix(const QString& thePrefix);
// The entity name of a DXCC prefix ("" when none); the last answer is kept
// for a repeat of exactly the same prefix.
QString GetDXCCName(const QString& thePrefix);
// "Canada" for a Canadian callsign, else the display name of its location.
QString GetCountry(const QString& callsign);

// The primary subdivision code of the entities whose subdivision is the
// entity itself: "AR" for 61, "NSW" for 147, "LO" for 151, "TAS" for 153,
// "10" for 177 and 192; "" for the others.
QString FixedPrimaryCode(int entity);
// Sets the lookup result's Primary to its entity's fixed code; the result of
// other entities (or of no entity) keeps its Primary.
void CorrectLookupPrimary();

// While set, the windows that create QSOs programmatically keep the main
// window from starting its own automatic lookups.
bool SuppressLookup();
void SetSuppressLookup(bool suppress);

// Forgets the last lookup's callsign and date, the entity name kept for a
// repeated prefix and the suppression flag (tests).
void ResetCallsignLookupState();

} // namespace CorvelModule
