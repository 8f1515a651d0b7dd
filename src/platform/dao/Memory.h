#pragma once

#include "platform/dao/Database.h"

// The engine's memory once a long operation is over.
namespace dao {

// At the end of an operation that filled a database's page cache (a write
// batch with spaced commits): every page the cache holds and no statement
// uses is let go, and the memory goes back to the system (as
// giveBackFreedMemory), so that the program holds after the operation what
// it held before. The pages are read again from the file as they are next
// needed.
void releaseCache(const Database& db);

// The same at the end of any command, when the cache holds more than
// `keptBytes` (a command that read a whole log left it full): the pages a
// short command used stay for the next. Whether it let them go.
bool releaseCacheOver(const Database& db, qint64 keptBytes);

// The bytes the database's page cache holds now.
qint64 cacheBytes(const Database& db);

// Gives back to the system the memory the engine and the heap hold free
// (freed page buffers, the heap's freed blocks): at the end of an operation
// that let a large amount go.
void giveBackFreedMemory();

} // namespace dao
