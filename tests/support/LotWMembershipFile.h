#pragma once

// Header-only: a LoTW membership database in its published layout, for the
// tests and benchmarks that need one.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <functional>

namespace testsupport {

// Creates the database at path: table Callsigns (Callsign, LastUpload) with
// its unique case-insensitive PrimaryKey; fill adds the rows.
inline void writeLotWMembership(const QString& path, const std::function<void(dao::Recordset&)>& fill) {
    dao::Database db = dao::Engine::instance().createDatabase(path);
    dao::TableDef t = db.createTableDef(QStringLiteral("Callsigns"));
    t.appendField(dao::FieldInfo::make(QStringLiteral("Callsign"), dao::FieldType::Text, 20));
    t.appendField(dao::FieldInfo::make(QStringLiteral("LastUpload"), dao::FieldType::Date));
    t.appendIndex({QStringLiteral("PrimaryKey"), {QStringLiteral("Callsign")}, true, true});
    db.appendTableDef(t);
    dao::Recordset rs = db.openRecordset(QStringLiteral("Callsigns"));
    db.beginTrans();
    fill(rs);
    db.commitTrans();
    rs.close();
    db.close();
}

} // namespace testsupport
