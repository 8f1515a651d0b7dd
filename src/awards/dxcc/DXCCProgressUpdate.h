#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// The DXCC progress of the open log (table Progress, one row per entity):
// the per-QSO raise of an entity's row, the rebuild of one entity's row from
// the log, and the date rules of the DXCC award.
namespace CorvelModule {

// The callsign's first character is "!": the QSO counts for no award.
bool IgnoreQSO(const QString& callsign);

// Set by UpdateProgress for every QSO that reaches its entity (eligible and
// dated 1945-11-15 or later), whether or not a cell rises.
void ClearProgressUpdated();
bool ProgressUpdated();

// The Progress band field (3 160m ... 13 2m) of a band name, any case; -1.
qint16 BandProgressField(const QString& band);
// The Progress mode field of a QSO mode: 14 phone, 15 CW, 16 digital, 17 the
// log's DXCC digital mode family; -1.
qint16 ModeProgressField(const QString& mode);

// Raises one field of the current Progress row (opened for editing by the
// caller) to a QSO's confirmation level (1 worked, 2 requested, 3 confirmed,
// 4-6 partial credit, 7 verified); never lowers a letter.
void UpdateProgressRecord(qint16 level, qint16 field);
// Raises one letter of the row's 44-letter BANDMODES string.
void UpdateProgressBandModes(dao::Recordset& progress, qint16 level, qint16 bandField, qint16 modeField);

// The confirmation level a QSO's statuses earn (0 none, 1 worked, 2
// requested, 3 confirmed, 4-6 partial card credit E, B, M, 7 verified): the
// card (with QSL_Sent), LoTW and, while eQSL confirmations count, eQSL
// letters, any case; an invalid letter ("I") in any of them gives 0.
// partialCredit is set for a card letter E, B or M.
qint16 DXCCQSOLevel(const QString& qslRcvd, const QString& qslSent, const QString& lotwRcvd, const QString& eqslRcvd,
                    bool& partialCredit);
// Raises the current Progress row's cells (in edit mode) for one QSO of the
// level on a band and mode field (17, the log's digital family, raises 16
// too); the mode cell only when the date counts for CW (cwDateValid).
void RaiseProgressCells(dao::Recordset& progress, qint16 level, qint16 bandField, qint16 modeField,
                        bool cwDateValid);
// The callsign's QSOs count for DXCC: not ignored, not maritime or
// aeronautical mobile, and a valid callsign.
bool CallCountsForDXCC(const QString& callsign);
// The entity code a stored DXCCID names: its leading digits without leading
// zeros, "0" when it has none.
QString DXCCCodeOf(const QString& storedId);
void SetProgressUpdated();

// Applies the recordset's current QSO to the DXCC progress of its entity:
// skips ignored, mobile, satellite and (with the QRP option) unsuitable QSOs
// and those before 1945-11-15; combines the card, LoTW and (with the eQSL
// option) eQSL status into one level and raises the entity's band, mode,
// entity and band-mode cells. With ddeNotify the entity's string goes to the
// entity-lookup sibling and its progress into the open spot-collector
// notification. With flagBroken a QSO with a bad date, an empty DXCCID, an
// invalid callsign or an entity missing from Progress is marked BROKEN "Y"
// (the callsign finding goes into the recompute actions report). Reports its
// own errors.
void UpdateProgress(dao::Recordset& qsos, bool flagBroken, bool ddeNotify, bool suppressProgressGridUpdate);

// Rebuilds the entity's Progress row from the log's QSOs of that entity,
// after an edit or a deletion took away what a QSO gave it, when the QSO's
// former letters, band and mode say the row's level for that band and mode
// may have come from it (a QSO with no callsign, or one no DXCC count takes,
// gave nothing). Nothing while "Automatically recompute realtime award
// tracking" is off, for an empty prefix, or while an entity rebuild runs; a
// prefix without a row is told in a message box. The rebuild counts the
// entity's QSOs in groups through the log's index (the same row as replaying
// them one by one), tells the entity-lookup sibling the new string, and
// gives the command lock back as the caller held it.
void RecomputeDXCCEntityProgress(const QString& dxccPrefix, const QString& qslRcvd, const QString& lotwRcvd,
                                 const QString& eqslRcvd, const QString& band, const QString& mode,
                                 const QString& callsign, bool suppressQuindleUpdate);

// The date text is not a date, or a date on or after 1975-01-01 (CW DXCC).
bool ValidCWQSOString(const QString& dateText);
// A QSO_Begin as a recordset reads it: whether its text (GetQSOField's)
// reads as a date, and then its day, or the date its text reads as, either
// compared alike with a midnight from 1900 on. A stored date is taken
// without writing it out.
bool QSOBeginDay(const dao::Value& begin, double& day);
// ValidDXCCQSOString of a QSO_Begin's text, through QSOBeginDay.
bool ValidDXCCQSOValue(const dao::Value& begin);
// The date text is not a date, or a date on or after 1945-11-15 (DXCC).
bool ValidDXCCQSOString(const QString& dateText);

} // namespace CorvelModule

namespace StatusString {
// The 1-based position of (band field 3-13, mode field 14-17); -1.
qint16 GetIndex(qint16 bandField, qint16 modeField);
// The letter at that position of a 44-letter string, "" otherwise.
QString GetProgress(const QString& status, qint16 bandField, qint16 modeField);
// A copy with the letter at that position replaced.
QString SetProgress(const QString& status, qint16 bandField, qint16 modeField, const QString& letter);
} // namespace StatusString
