#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The doors through which the command server imports.
namespace ADIF {

// Logs the QSO(s) that a sibling's log command sent as ADIF text through rs
// (the Log Page Display's recordset). No dialog, no progress window, no
// counts: the outcome is AddNewDone, RecordImported and LastIllegalReason of
// importState(), describing the last record. A pending edit of an invalid
// current QSO is discarded first. external: the "externallog" command,
// whose flags replace five import options.
void Process(const QString& text, dao::Recordset& rs, bool external);

// Filters the Log Page Display to the logged QSO that the ADIF text
// describes by QSO_DATE, TIME_ON and CALL (the last complete record decides;
// text without <eor> changes nothing). The callsign is compared as a bound
// value, whatever it holds. The command server's "deleteqso" deletes the QSO
// when exactly one is then shown.
void Find(const QString& text);

// Imports the ADIF file a sibling named with the "import" command, like the
// Import QSOs tab's Start but without dialogs, style readers or award
// progress report: progress window, Abort, error file, duplicate check. The
// error file goes beside the file unless a file of that name is already
// there (one this program did not make): then it goes to the program's
// Databases folder. Takes and gives back the command-in-progress lock.
void ExecuteDDEImport(const QString& path);
// Where the error file of an import by command of path goes.
QString CommandImportErrorFilename(const QString& path);

} // namespace ADIF
