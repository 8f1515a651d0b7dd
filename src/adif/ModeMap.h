#pragma once

#include <QString>

// The log's modes that ADIF writes as a MODE with a SUBMODE. One table serves
// the import (MODE and SUBMODE to the log's mode) and the export (the log's
// mode split into MODE and SUBMODE), so a QSO exported and imported again
// keeps its mode.
namespace ADIF {

// The log's mode for an ADIF MODE and SUBMODE (both in capitals); "" when
// the two stay as they are: a MODE outside the table, or a SUBMODE the MODE
// does not list (DIGVOICE then gives "DIGVOICE", DYNAMIC with VARA SATELLITE
// "VARA SAT"; any other DYNAMIC keeps its SUBMODE).
QString ModeSubmodeToVarnokeMode(const QString& mode, const QString& submode);

// The ADIF MODE of a log mode that is a listed SUBMODE ("PSK31" gives "PSK");
// "" for a log mode that ADIF writes as a MODE of its own.
QString ADIFModeOfSubmode(const QString& logMode);

} // namespace ADIF
