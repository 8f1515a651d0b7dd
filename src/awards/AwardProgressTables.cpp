#include "awards/AwardProgressTables.h"

#include "awards/ProgressTableDefinitions.h"
#include "common/ErrorLog.h"
#include "config/CorvelSetup.h"
#include "logdb/LogFile.h"

namespace {

using dao::FieldInfo;
using dao::FieldType;

FieldInfo textField(const char* name, int width) {
    FieldInfo f = FieldInfo::make(QString::fromLatin1(name), FieldType::Text, width);
    f.allowZeroLength = true;
    return f;
}

void replaceTable(dao::Database& db, dao::TableDef& def) {
    if (db.hasTable(def.name()))
        db.deleteTableDef(def.name());
    db.appendTableDef(def);
}

QString zoneText(int zone) { return QString::number(zone); }

} // namespace

namespace WAZModule {

void CreateWAZProgressTable(dao::Database& db) {
    try {
        dao::TableDef def = db.createTableDef(QStringLiteral("WAZProgress"));
        def.appendField(textField("ZONE", 2));
        def.appendField(textField("BANDMODES", 88));
        def.appendField(textField("ZoneStatus", 1));
        def.appendIndex({QStringLiteral("ZONE"), {QStringLiteral("ZONE")}, false, true});
        replaceTable(db, def);
        if (corvelSetup().WAZProgressDisplayCheck.value() != 1)
            return;
        dao::Recordset rs = db.openRecordset(QStringLiteral("WAZProgress"));
        for (int zone = 1; zone <= 40; ++zone) {
            rs.addNew();
            rs.setValue(QStringLiteral("ZONE"), zoneText(zone));
            rs.setValue(QStringLiteral("BANDMODES"), QString(88, QLatin1Char(' ')));
            rs.setValue(QStringLiteral("ZoneStatus"), QString());
            rs.update();
        }
        rs.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.CreateWAZProgressTable"));
    }
}

} // namespace WAZModule

namespace MarathonModule {

void CreateMarathonProgressTable(dao::Database& db) {
    try {
        dao::TableDef def = db.createTableDef(QStringLiteral("MarathonProgress"));
        def.appendField(textField("Kind", 8)); // "DXCC" or "ZONE"
        def.appendField(textField("Code", 8));
        def.appendField(textField("Prefix", 6));
        def.appendField(textField("Worked", 1));
        replaceTable(db, def);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonModule.CreateMarathonProgressTable"));
        return;
    }
    if (corvelSetup().MarathonProgressDisplayCheck.value() != 1)
        return;
    try {
        dao::Recordset rs = db.openRecordset(QStringLiteral("MarathonProgress"));
        auto add = [&](const QString& kind, const QString& code, const QString& prefix) {
            rs.addNew();
            rs.setValue(QStringLiteral("Kind"), kind);
            rs.setValue(QStringLiteral("Code"), code);
            rs.setValue(QStringLiteral("Prefix"), prefix);
            rs.setValue(QStringLiteral("Worked"), QString());
            rs.update();
        };
        dao::Recordset progress = CorvelModule::GetProgressRecordset();
        if (progress.isOpen() && progress.recordCount() > 0) {
            progress.moveFirst();
            while (!progress.eof()) {
                if (progress.value(QStringLiteral("Valid")).toBool())
                    add(QStringLiteral("DXCC"), progress.value(QStringLiteral("CountryCode")).toString(),
                        progress.value(QStringLiteral("Prefix")).toString());
                progress.moveNext();
            }
        }
        for (int zone = 1; zone <= 40; ++zone)
            add(QStringLiteral("ZONE"), zoneText(zone), QString());
        rs.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonModule.CreateMarathonProgressTable, seeding"));
    }
}

} // namespace MarathonModule
