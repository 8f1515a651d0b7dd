#pragma once

#include "interop/siblings/SiblingNotices.h"

#include <QString>

// Entity lookups that may go through the entity-lookup sibling Quindle, and
// the notices the program sends it. While Quindle is not connected the
// lookups resolve locally (CorvelModule::Lookup, LookupByPrefix) into the
// hidden DDEClient window's result boxes; the notices are then dropped.
namespace DDEClientModule {

// Resolves a callsign (qsoDate: the QSO's start as the items hold it, empty
// for now) into the result boxes: through Quindle for a current QSO while it
// is connected (one resend of a refused or timed-out command, with a 10 s
// time-out; then the local resolver), else the callsign's override or the
// local resolver. A maritime or aeronautical mobile callsign gives DXCCID "0"
// and every other box empty.
void Lookup(const QString& callsign, const QString& qsoDate);
// Resolves a DXCC prefix (with its callsign) into the result boxes: by the
// prefix when one is given (the LoTW and eQSL boxes only when callsign and
// date are both given), else by the callsign. With Quindle connected it is
// sent "prefixlookup" and its answer fills the boxes.
void PrefixLookup(const QString& callsign, const QString& prefix, bool updateMapInfo, bool multiQSO,
                  const QString& qsoDate);

// Sets the link item of each of the eighteen linked result boxes again, so
// that each holds its item's current value before a lookup command is sent.
void ArmQuindle();

// "updatestatus": an entity's DXCC band-mode progress string.
void QuindleUpdateStatus(const QString& dxccId, const QString& statusString);
// "multilookup": a multi-QSO operation starts or ends. False only when
// sending to a connected Quindle failed.
bool SetQuindleMultiQSOOperation(bool active);
} // namespace DDEClientModule
