#pragma once

#include <QString>

namespace CorvelModule {

// Offers a backup before an outdated log (backup state below 31) is upgraded;
// refuses a log that needs a full update while its QSL queue is not empty.
// True when the log may be opened. The file is closed again on return.
bool OfferBackupIfObsoleteState(const QString& pathname);

// Deletes a table from the file of the last log opened (closed by the
// caller): "" when deleted, else "<number> - <description>" of the refusal.
QString DeleteLogDatabaseTable(const QString& tableName);

// True once the starter sibling has been sent the start notice in this run.
bool GetBrantoyInformed();
void SetBrantoyInformed(bool informed);

} // namespace CorvelModule
