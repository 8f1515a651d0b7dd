#pragma once

// A small log for the DXCC progress tests: table QSOs with its indexes and
// table Progress with its unique index CountryCode and one row per entity
// given, open as the program's log with its DXCC progress recordset.
#include "MarathonSeeds.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "logdb/schema/LogTables.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/schema/QSOIndexes.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "reference/ModeTable.h"
#include "support/TempDir.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace testsupport {

struct Entity {
    const char* code;
    const char* prefix;
};

// Table Progress with its unique index CountryCode and one row per entity
// given (anything with a code and a prefix), made the program's log and DXCC
// progress recordset.
template <typename Entities>
inline void addProgressTable(dao::Database& db, const Entities& entities) {
    dao::TableDef progress = db.createTableDef(QStringLiteral("Progress"));
    for (const auto& f : ProgressTableDefinitions::ProgressFields())
        progress.appendField(CorvelModule::MakeField(f));
    progress.appendIndex(dao::IndexInfo{QStringLiteral("CountryCode"), {QStringLiteral("CountryCode")}, false, true});
    db.appendTableDef(progress);
    dao::Recordset rows = db.openRecordset(QStringLiteral("Progress"));
    for (const auto& e : entities) {
        rows.addNew();
        rows.setValue(0, QString::fromLatin1(e.code));
        rows.setValue(1, QString::fromLatin1(e.prefix));
        rows.setValue(2, true);
        for (int i = 3; i < ProgressTableDefinitions::kProgressFieldCount; ++i)
            rows.setValue(i, QString());
        rows.update();
    }
    rows.close();
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetProgressRecordset(db.openRecordset(QStringLiteral("Progress")));
    CorvelModule::SetLogOpen(true);
}

inline dao::Database makeProgressLog(const QString& path, std::initializer_list<Entity> entities) {
    useMarathonSeeds();
    CorvelModule::InitializeQSOTableDefinitions();
    ProgressTableDefinitions::Initialize();
    dao::Database db = dao::Engine::instance().createDatabase(path);
    dao::TableDef qsos = db.createTableDef(QStringLiteral("QSOs"));
    for (int i = 0; i < CorvelModule::kQSOFieldCount; ++i)
        qsos.appendField(CorvelModule::MakeField(CorvelModule::QSOTableDefinitions()[static_cast<size_t>(i)]));
    db.appendTableDef(qsos);
    dao::TableDef qsoTable = db.tableDef(QStringLiteral("QSOs"));
    for (const dao::IndexInfo& index : CorvelModule::QSOTableIndexes())
        qsoTable.appendIndex(index);
    addProgressTable(db, entities);
    return db;
}

// Adds a QSO of the given items (name, value) to the log.
inline void addQSO(dao::Database& db, std::initializer_list<std::pair<const char*, const char*>> items) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    rs.addNew();
    for (const auto& [name, value] : items)
        rs.setValue(QString::fromLatin1(name), QString::fromLatin1(value));
    rs.update();
    rs.close();
}

// The row of an entity as its 20 texts (Valid as "1" or "0").
inline QStringList progressRow(const QString& code) {
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), code));
    QStringList row;
    if (progress.noMatch())
        return row;
    for (int i = 0; i < ProgressTableDefinitions::kProgressFieldCount; ++i)
        row << progress.value(i).toString();
    return row;
}

inline void openAwardProgressRecordsets(dao::Database& db);

// The empty progress tables of WAZ, WAS, WPX, IOTA and VUCC, open as the
// log's award progress recordsets.
inline void addAwardProgressTables(dao::Database& db) {
    WAZModule::CreateWAZProgressTable(db);
    WASModule::CreateWASProgressTable(db);
    WPXModule::CreateWPXProgressTable(db);
    IOTAModule::CreateIOTAProgressTable(db);
    VUCCModule::CreateVUCCProgressTable(db);
    openAwardProgressRecordsets(db);
}

// The award progress recordsets opened again, so that they hold the rows
// added since.
inline void openAwardProgressRecordsets(dao::Database& db) {
    const std::pair<AwardDisplays::Award, const char*> tables[] = {{AwardDisplays::WAZ, "WAZProgress"},
                                                                    {AwardDisplays::WAS, "WASProgress"},
                                                                    {AwardDisplays::WPX, "WPXProgress"},
                                                                    {AwardDisplays::IOTA, "IOTAProgress"},
                                                                    {AwardDisplays::VUCC, "VUCCProgress"}};
    for (const auto& [award, table] : tables)
        AwardDisplays::SetProgressRecordset(award, db.openRecordset(QString::fromLatin1(table)));
}

// Sets a cell of the progress row whose key field holds the key, adding the
// row when the table has none.
inline void setProgressCell(dao::Database& db, const QString& table, const QString& keyField, const QString& key,
                            const QString& field, const QString& value) {
    dao::Recordset rs = db.openRecordset(table);
    rs.findFirst(CorvelModule::CriteriaEquals(keyField, key));
    if (rs.noMatch()) {
        rs.addNew();
        rs.setValue(keyField, key);
    } else {
        rs.edit();
    }
    rs.setValue(field, value);
    rs.update();
    rs.close();
}

inline void closeProgressLog() {
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
}

// The mode table as the generated mode file fills it ("NAME, TAG, TAG"),
// once the QSO table's mode length is known.
inline void loadGeneratedModes() {
    CorvelModule::InitializeModes();
    QFile file(qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/DefaultModes.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma > 0)
            CorvelModule::InitializeMode(line.left(comma).trimmed(), false, line.mid(comma + 1).trimmed());
    }
}

} // namespace testsupport
