#pragma once

#include "platform/dao/Recordset.h"

// The import of a file the operator chooses on the Import QSOs tab.
namespace ADIF {

// Asks for the file (the initial folder is section ADIF, ImportDirectory),
// prepares the error file and the progress window, reads the file's header
// and then its lines, handing each to the tokenizer, whose records go
// through the record import into a recordset opened from logRecordset. The
// rows are written in a write batch of the log database that commits before
// every yield to pending events, every box, at Abort, at the end and on a
// failure, so that the counts on screen are on disk. Pending events run on a
// time slice; an Abort (RequestImportAbort) ends the read at its next turn
// and the import ends normally, keeping what was imported. The caller holds
// the command-in-progress lock.
void ImportQSOs(dao::Recordset& logRecordset);

// The Abort button of the Import QSOs tab: the running file import stops at
// its next turn.
void RequestImportAbort();
bool ImportAbortRequested();
// An import starts: no Abort pending.
void ResetImportAbort();

// The DXBase prefix database, Databases/DXBPrefix.mdb of the program's folder
// (table Prefix by its index DXBPrefix, field DXCCID), which a DXBase file
// import opens to resolve the entities of its records' DXBPFX tags. False
// when the file is missing or cannot be read (a failure is reported); the
// import then resolves entities as any other.
QString DXBPrefixDatabasePath();
bool OpenDXBDatabase();
// Closes it when open; every import's end calls it.
void CloseDXBDatabase();

} // namespace ADIF
