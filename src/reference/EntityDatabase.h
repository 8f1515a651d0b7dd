#pragma once

#include "platform/dao/Recordset.h"

#include <QString>
#include <QtGlobal>

// The entity database (table DXCC, in DXCC prefix order) and the subdivision
// databases, as the schema code and the content migration read them.
namespace CorvelModule {

// Opens the entity database read-only as a table-type recordset on DXCC with
// index "PrimaryKey" current. An empty pathname means Databases/DXCC.mdb in
// the program's folder. False (reported) when it cannot be opened.
bool OpenDXCCDatabase(const QString& pathname = QString());
void CloseDXCCDatabase();
// The shared entity table recordset (not open when the database is not).
dao::Recordset GetDXCCRecordset();

// The entity's name, with " (deleted)" for a deleted entity; "[none]" for
// code 0 or an empty code; "" for an unknown code.
QString GetDXCCEntity(const QString& entityCode);

// Opens the primary and secondary subdivision databases; empty pathnames mean
// the files of the program's Databases folder. A missing file leaves that
// kind of subdivision unchecked.
void OpenSubdivisionDatabases(const QString& primaryPathname = QString(),
                              const QString& secondaryPathname = QString());
void CloseSubdivisionDatabases();

// Two letters, Y or N: primary invalid, secondary invalid. "NN" when
// subdivision validity checking is off, the code is below 1 or the entity
// has no subdivision database; an empty subdivision is not judged.
QString CheckSubdivisionInvalidity(qint16 entityCode, const QString& primary, const QString& secondary);

} // namespace CorvelModule
