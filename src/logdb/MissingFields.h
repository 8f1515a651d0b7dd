#pragma once

#include <QString>

namespace CorvelModule {

// Result codes of AddMissingFieldDefinitions.
enum MissingFieldResult : int {
    MissingFieldsError = 0,      // an unexpected error, reported to the error log
    MissingFieldsLocked = 1,     // a table is locked by another user or process
    MissingFieldsComplete = 2,   // QSOs and QTHs hold every defined field
    MissingFieldsNoQSOs = 3,     // QSOs cannot be opened
    MissingFieldsNewerLog = 4,   // the log holds more fields than this release defines
};

// Appends to QSOs and QTHs of the module's open log every defined field they
// lack, in item order; refuses a log written by a later release.
int AddMissingFieldDefinitions();

} // namespace CorvelModule
