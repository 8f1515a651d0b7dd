#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The mark that puts a QSO into the submission under way of an award: "S"
// while it is submitted, "V" once the sponsor granted it. Each award keeps
// it in a QSO item of its own; DXCC keeps it in the confirmation item that
// was submitted (the card's or LoTW's).
namespace SubmissionMark {

// The awards by the submission window's index.
enum Award { IOTA = 0, VUCC = 1, WAS = 2, WPX = 3, DXCC = 4, WAZ = 5 };

inline const QString kSubmitted = QStringLiteral("S");
inline const QString kVerified = QStringLiteral("V");

// The item that carries the award's mark (lotw: DXCC's LoTW submission);
// -1 for an index that is no award.
int MarkItem(int award, bool lotw = false);
// Its name in the window's tool tips ("WAZ_VFY", "QSL_Rcvd", "LotW_Rcvd").
QString MarkTipName(int award, bool lotw = false);

// Whether the QSO at the recordset's row is submitted for the award.
bool IsSubmitted(const dao::Recordset& qsos, int award, bool lotw = false);
// Into the row in edit: the mark "S" (DXCC's card: its QSL_Rcvd saved
// first, for the reset); "V" once granted; or the mark taken back (the
// saved card letter, "Y" for LoTW, empty for the other awards).
void MarkSubmitted(dao::Recordset& qsos, int award, bool lotw = false);
void MarkVerified(dao::Recordset& qsos, int award, bool lotw = false);
void MarkReset(dao::Recordset& qsos, int award, bool lotw = false);

// The level an assembly gives a QSO by its award's mark (upper case): 4
// submitted ("S"), 5 verified ("V"), 0 invalid for the award ("I"); -1 for
// any other mark, whose confirmations then decide.
qint16 MarkedLevel(const QString& mark);

// The filter of the QSOs submitted for an award (its mark field "S") and
// confirmed through one of the checked sources: a card by any of Y, S, V, E,
// B and M (as an assembly counts it), eQSL and LoTW by Y, S or V, joined by
// " OR " inside one pair of brackets; empty when no source is checked.
QString ConfirmedSubmissionFilter(const QString& markField, bool cards, bool eqsl, bool lotw);

// The sources of a submission that takes cards and LoTW with a preference
// for a QSO confirmed both ways (0 cards, any other value LoTW).
struct PreferredSources {
    bool cards = false;
    bool lotw = false;
    int preference = 0;
};
// Whether the submission takes a QSO with these confirmations: by a chosen
// source, and by the preferred one where it has both (a QSO confirmed both
// ways goes in only through the preferred source, and not at all while
// that source is not chosen).
bool PreferredSourceTakes(bool card, bool lotw, const PreferredSources& sources);
// The filter of the QSOs submitted for the award (its mark field "S") that
// the sources take: a card by any of Y, S, V, E, B and M, as the choice of
// the QSOs counts it (kept: with Y, S and V alone a QSO submitted by an E, B
// or M card was never shown, verified or reset); LoTW by the award's own
// test (its received status and confirmation letters), given bracketed. An
// empty item is Null and never fails a "not": it is asked for first (kept:
// else a QSO with no card status at all was left out of the LoTW-only
// submission). Empty when neither source is chosen.
QString PreferredSubmissionFilter(const QString& markField, const QString& lotwTest, const PreferredSources& sources);

} // namespace SubmissionMark
