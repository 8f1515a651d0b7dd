#pragma once

// An IOTA database of groups made through the layer (the program ships
// none): table Location(tag, status, name), deleted groups among them.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace testsupport {

// `count` groups: the continents EU, OC, NA, AS, AF, SA, AN in turn, each
// numbered from 1 (EU-001, OC-001, ..., EU-005 the 29th). Every tenth group
// (NA-002, SA-003, OC-005, ...) is deleted ("D"); the first (EU-001) has a
// Null status and the second (OC-001) a Null name. Closed once written; returns the path.
inline QString makeIOTAFixture(const QString& path, int count = 30) {
    dao::Database db = dao::Engine::instance().createDatabase(path);
    dao::TableDef def = db.createTableDef(QStringLiteral("Location"));
    def.appendField(dao::FieldInfo::make(QStringLiteral("tag"), dao::FieldType::Text, 8));
    def.appendField(dao::FieldInfo::make(QStringLiteral("status"), dao::FieldType::Text, 1));
    def.appendField(dao::FieldInfo::make(QStringLiteral("name"), dao::FieldType::Memo));
    db.appendTableDef(def);
    static const char* const continents[] = {"EU", "OC", "NA", "AS", "AF", "SA", "AN"};
    dao::Recordset rs = db.openRecordset(QStringLiteral("Location"));
    db.beginTrans();
    for (int i = 0; i < count; ++i) {
        const QString tag = QString::fromLatin1(continents[i % 7]) + QLatin1Char('-') +
                            QString::number(i / 7 + 1).rightJustified(3, QLatin1Char('0'));
        rs.addNew();
        rs.setValue(QStringLiteral("tag"), tag);
        if (i != 0)
            rs.setValue(QStringLiteral("status"), (i + 1) % 10 == 0 ? QStringLiteral("D") : QStringLiteral("A"));
        if (i != 1)
            rs.setValue(QStringLiteral("name"), QStringLiteral("Islands of ") + tag);
        rs.update();
    }
    db.commitTrans();
    rs.close();
    db.close();
    return path;
}

} // namespace testsupport
