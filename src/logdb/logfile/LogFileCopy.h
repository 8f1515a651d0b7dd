#pragma once

#include <QString>
#include <QtGlobal>

// Copies of the log file made by the backup, the recovery and the
// compaction, and the kinds of failure they tell the operator apart.
namespace CorvelModule {

// Copies a closed log file whole: when no connection of this program has it
// open, the file is first made whole on its own through the database layer
// and then copied; when one does (a schema step's own connection), the
// database layer writes a consistent copy. Either way the copy is written
// under a working name and takes the target's name only when complete, so
// an earlier file of that name is kept until then.
void CopyWholeLog(const QString& source, const QString& target);

enum class CopyFailure {
    Cancelled,    // a file dialog was cancelled (32755)
    BadName,      // 52
    NotFound,     // 53, 3024
    Permission,   // 70, 3027
    DiskFull,     // 61, 3049, 0x80070070
    CannotCreate, // 75, 76, 3043, 3044, 0x80070052
    Other,
};
CopyFailure CopyFailureOf(qint32 errorNumber);

} // namespace CorvelModule
