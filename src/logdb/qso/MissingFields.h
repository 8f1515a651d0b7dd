#pragma once

#include <QString>
#include <QStringList>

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

// Whether a QSOs table with these fields is a log's: it holds every item
// before PROVINCE, which every log has had (an item whose column an
// interrupted field upgrade left under its temporary name counts). A table
// of that name in another program's file is not.
bool HoldsEveryLogsItems(const QStringList& qsoFields);

} // namespace CorvelModule
