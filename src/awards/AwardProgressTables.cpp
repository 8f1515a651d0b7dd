#include "awards/AwardProgressTables.h"

#include "awards/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogFile.h"
#include "logdb/LogTables.h"
#include "logdb/ProgressTableDefinitions.h"

namespace {

using dao::FieldInfo;
using dao::FieldType;

FieldInfo progressTextField(const QString& name, int width) {
    FieldInfo f = FieldInfo::make(name, FieldType::Text, width);
    f.allowZeroLength = true;
    return f;
}

const QStringList kHFBands = {QStringLiteral("M160"), QStringLiteral("M80"), QStringLiteral("M40"),
                              QStringLiteral("M30"),  QStringLiteral("M20"), QStringLiteral("M17"),
                              QStringLiteral("M15"),  QStringLiteral("M12"), QStringLiteral("M10")};

// A table made of a key field, then one-letter status cells, then optional
// wider text fields; replaces an existing table of that name.
void createProgressTable(dao::Database& db, const QString& table, const QList<std::pair<QString, int>>& fields,
                         const QString& uniqueKey, const QString& indexName) {
    dao::TableDef def = db.createTableDef(table);
    for (const auto& f : fields)
        def.appendField(progressTextField(f.first, f.second));
    if (!uniqueKey.isEmpty())
        def.appendIndex({indexName, {uniqueKey}, indexName == QLatin1String("PrimaryKey"), true});
    if (db.hasTable(table))
        db.deleteTableDef(table);
    db.appendTableDef(def);
}

QList<std::pair<QString, int>> statusCells(const QStringList& names) {
    QList<std::pair<QString, int>> cells;
    for (const QString& n : names)
        cells.append({n, 1});
    return cells;
}

} // namespace

namespace WAZModule {

void CreateWAZProgressTable(dao::Database& db) {
    try {
        QList<std::pair<QString, int>> fields{{QStringLiteral("ZONE"), 2}};
        fields += statusCells(QStringList{QStringLiteral("MIXED"), QStringLiteral("NOBAND")} + kHFBands +
                              QStringList{QStringLiteral("M6"), QStringLiteral("M2"), QStringLiteral("NOMODE"),
                                          QStringLiteral("SSB"), QStringLiteral("CW"), QStringLiteral("RTTY"),
                                          QStringLiteral("AM"), QStringLiteral("SSTV"), QStringLiteral("DIGITAL"),
                                          QStringLiteral("SAT"), QStringLiteral("EME")});
        fields.append({QStringLiteral("BandModes"), 88});
        createProgressTable(db, QStringLiteral("WAZProgress"), fields, QStringLiteral("ZONE"), QStringLiteral("ZONE"));
        if (!Options::WAZProgressDisplayCheck())
            return;
        dao::Recordset rs = db.openRecordset(QStringLiteral("WAZProgress"));
        for (int zone = 1; zone <= 40; ++zone) {
            rs.addNew();
            rs.setValue(QStringLiteral("ZONE"), QString::number(zone));
            rs.setValue(QStringLiteral("BandModes"), QString(88, QLatin1Char(' ')));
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
        QList<std::pair<QString, int>> fields{
            {QStringLiteral("CODE"), 8}, {QStringLiteral("NAME"), 64}, {QStringLiteral("SORTNAME"), 64}};
        fields += statusCells(QStringList{QStringLiteral("MIXED"), QStringLiteral("NOBAND"), QStringLiteral("M160"),
                                          QStringLiteral("M80"), QStringLiteral("M60"), QStringLiteral("M40"),
                                          QStringLiteral("M30"), QStringLiteral("M20"), QStringLiteral("M17"),
                                          QStringLiteral("M15"), QStringLiteral("M12"), QStringLiteral("M10"),
                                          QStringLiteral("M6"), QStringLiteral("M2"), QStringLiteral("NOMODE"),
                                          QStringLiteral("SSB"), QStringLiteral("CW"), QStringLiteral("DIGITAL")});
        createProgressTable(db, QStringLiteral("MarathonProgress"), fields, QStringLiteral("CODE"),
                            QStringLiteral("CODE"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonModule.CreateMarathonProgressTable"));
        return;
    }
    if (!Options::MarathonProgressDisplayCheck())
        return;
    try {
        dao::Recordset rs = db.openRecordset(QStringLiteral("MarathonProgress"));
        auto add = [&](const QString& code, const QString& name) {
            rs.addNew();
            rs.setValue(QStringLiteral("CODE"), code);
            rs.setValue(QStringLiteral("NAME"), name);
            rs.setValue(QStringLiteral("SORTNAME"), name);
            rs.update();
        };
        dao::Recordset progress = CorvelModule::GetProgressRecordset();
        if (progress.isOpen() && progress.recordCount() > 0) {
            progress.moveFirst();
            while (!progress.eof()) {
                if (progress.value(QStringLiteral("Valid")).toBool())
                    add(progress.value(QStringLiteral("CountryCode")).toString(),
                        progress.value(QStringLiteral("Prefix")).toString());
                progress.moveNext();
            }
        }
        for (int zone = 1; zone <= 40; ++zone)
            add(QStringLiteral("Z") + QString::number(zone),
                QStringLiteral("Zone ") + QString::number(zone).rightJustified(2, QLatin1Char('0')));
        rs.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonModule.CreateMarathonProgressTable, seeding"));
    }
}

} // namespace MarathonModule

namespace IOTAModule {

void CreateIOTAProgressTable(dao::Database& db) {
    try {
        createProgressTable(db, QStringLiteral("IOTAProgress"),
                            {{QStringLiteral("GROUP"), 6},
                             {QStringLiteral("MIXED"), 1},
                             {QStringLiteral("RSGB"), 1},
                             {QStringLiteral("NAME"), 128},
                             {QStringLiteral("HF"), 1},
                             {QStringLiteral("VHF"), 1}},
                            QStringLiteral("GROUP"), QStringLiteral("GROUP"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.CreateIOTAProgressTable"));
    }
}

} // namespace IOTAModule

namespace VUCCModule {

void CreateVUCCProgressTable(dao::Database& db) {
    try {
        QList<std::pair<QString, int>> fields{{QStringLiteral("GRID"), 4}};
        fields += statusCells({QStringLiteral("MIXED"), QStringLiteral("M6"), QStringLiteral("M2"),
                               QStringLiteral("CM125"), QStringLiteral("CM70"), QStringLiteral("CM33"),
                               QStringLiteral("CM23"), QStringLiteral("SAT")});
        createProgressTable(db, QStringLiteral("VUCCProgress"), fields, QStringLiteral("GRID"),
                            QStringLiteral("PrimaryKey"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("VUCCModule.CreateVUCCProgressTable"));
    }
}

} // namespace VUCCModule

namespace WASModule {

void CreateWASProgressTable(dao::Database& db) {
    try {
        QList<std::pair<QString, int>> fields{{QStringLiteral("STATE"), 2}};
        fields += statusCells(QStringList{QStringLiteral("MIXED"), QStringLiteral("NOBAND")} + kHFBands +
                              QStringList{QStringLiteral("M6"), QStringLiteral("M2"), QStringLiteral("CM125"),
                                          QStringLiteral("CM70"), QStringLiteral("SAT"), QStringLiteral("EME"),
                                          QStringLiteral("NOMODE"), QStringLiteral("PHONE"), QStringLiteral("CW"),
                                          QStringLiteral("RTTY"), QStringLiteral("DIGITAL"), QStringLiteral("SSTV"),
                                          QStringLiteral("FT8"), QStringLiteral("FT4")});
        createProgressTable(db, QStringLiteral("WASProgress"), fields, QStringLiteral("STATE"),
                            QStringLiteral("PrimaryKey"));
        if (!AwardDisplays::DisplayOptionOn(AwardDisplays::WAS))
            return;
        dao::Recordset rs = db.openRecordset(QStringLiteral("WASProgress"));
        for (int i = 1; i <= CorvelModule::kStateCount; ++i) {
            rs.addNew();
            rs.setValue(QStringLiteral("STATE"), CorvelModule::StateAbbreviation(i));
            rs.update();
        }
        rs.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.CreateWASProgressTable"));
    }
}

} // namespace WASModule

namespace WPXModule {

void CreateWPXProgressTable(dao::Database& db) {
    try {
        QList<std::pair<QString, int>> fields{{QStringLiteral("PREFIX"), 16}};
        fields += statusCells({QStringLiteral("MIXED"), QStringLiteral("NOBAND"), QStringLiteral("M160"),
                               QStringLiteral("M80"), QStringLiteral("M60"), QStringLiteral("M40"),
                               QStringLiteral("M30"), QStringLiteral("M20"), QStringLiteral("M17"),
                               QStringLiteral("M15"), QStringLiteral("M12"), QStringLiteral("M10"),
                               QStringLiteral("M6"), QStringLiteral("NOMODE"), QStringLiteral("SSB"),
                               QStringLiteral("CW"), QStringLiteral("DIGITAL")});
        createProgressTable(db, QStringLiteral("WPXProgress"), fields, QStringLiteral("PREFIX"),
                            QStringLiteral("PrimaryKey"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.CreateWPXProgressTable"));
    }
}

} // namespace WPXModule
