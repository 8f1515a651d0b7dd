#pragma once

#include <QString>
#include <QStringList>

// The log's modes that ADIF writes as a MODE with a SUBMODE. One table serves
// the import (MODE and SUBMODE to the log's mode) and the export (the log's
// mode split into MODE and SUBMODE), so a QSO exported and imported again
// keeps its mode.
namespace ADIF {

// The log's mode for an ADIF MODE and SUBMODE (both in capitals): the log
// mode the pair is written for (DYNAMIC with VARA SATELLITE gives "VARA
// SAT"); "" when the two stay as they are: a MODE outside the table, or a
// SUBMODE the MODE does not list. DIGVOICE reads as DIGITALVOICE, and
// either with an unlisted SUBMODE gives "DIGVOICE".
QString ModeSubmodeToVarnokeMode(const QString& mode, const QString& submode);

// The ADIF MODE of a log mode that is a listed SUBMODE ("PSK31" gives "PSK");
// "" for a log mode that ADIF writes as a MODE of its own.
QString ADIFModeOfSubmode(const QString& logMode);

// The ADIF MODE and SUBMODE of a log mode.
struct ModeSubmodePair {
    QString Mode;
    QString Submode;
};
// A log mode of the table (in any case) gives its family as Mode and itself
// as Submode ("VARA SAT" gives "VARA SATELLITE"), whatever the submode
// argument; any other mode comes back in capitals with the submode in
// capitals, none when it is the mode's own name (MODE PSK2K is written
// alone). Nothing is trimmed.
ModeSubmodePair SplitModeSubmode(const QString& mode, const QString& submode);
// The 181 log modes the table splits, in table order.
const QStringList& SplitLogModes();

} // namespace ADIF
