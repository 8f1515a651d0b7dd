#pragma once

// A temporary folder with a log file whose QSL queue table is built in the
// current or in an older layout, the error log pointed into the folder, and
// scripted dialogs.

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/RunHeader.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/Error.h"
#include "platform/dao/Database.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace qsltest {

inline QString s(const char* text) { return QString::fromUtf8(text); }

// The error number fn raises, or 0 when it raises none.
inline int errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

// A queue row: field name -> text.
using Row = QMap<QString, QString>;

class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(dir.file(s("ErrorLog.txt")));
        DXQSLModule::InitializeQueueDefinitions();
        DXQSLModule::ResetQSLQueueState();
    }
    void TearDown() override {
        DXQSLModule::ResetQSLQueueState();
        CorvelModule::CloseLogDatabase();
        Options::resetNeutralStore();
    }

    QString path(const char* name = "Main.mdb") const { return dir.file(QString::fromUtf8(name)); }

    // A log file with no queue table.
    void makeLog(const QString& file) {
        dao::Database db = dao::Engine::instance().createDatabase(file);
        dao::TableDef t = db.createTableDef(s("QSOs"));
        t.appendField(dao::FieldInfo::make(s("Call"), dao::FieldType::Text, 13));
        db.appendTableDef(t);
        db.close();
    }

    // A queue table of the first n fields of the current layout, some of
    // them stored as an older release did, holding the rows given.
    void makeQueue(const QString& file, int n, const QMap<QString, dao::FieldInfo>& older = {},
                   const QList<Row>& rows = {}) {
        if (!QFile::exists(file))
            makeLog(file);
        dao::Database db = dao::Engine::instance().openDatabase(file);
        dao::TableDef t = db.createTableDef(s("PrintQueue"));
        for (int i = 0; i < n; ++i) {
            const CorvelModule::FieldDefinition d = DXQSLModule::QSLQueueField(i);
            dao::FieldInfo f = dao::FieldInfo::make(d.FieldName, static_cast<dao::FieldType>(d.FieldType),
                                                    d.FieldType == CorvelModule::kTextType ? d.FieldSize : 0);
            if (older.contains(d.FieldName)) {
                f = older[d.FieldName];
                f.name = d.FieldName;
            }
            t.appendField(f);
        }
        db.appendTableDef(t);
        addRows(db, rows);
        db.close();
    }

    static void addRows(dao::Database& db, const QList<Row>& rows) {
        dao::Recordset rs = db.openRecordset(s("PrintQueue"));
        for (const Row& row : rows) {
            rs.addNew();
            for (auto it = row.begin(); it != row.end(); ++it)
                rs.setValue(it.key(), dao::Value(it.value()));
            rs.update();
        }
        rs.close();
    }

    // The rows of the queue table, each as field name -> text, in storage order.
    QList<Row> rowsOf(const QString& file) {
        QList<Row> out;
        dao::Database db = dao::Engine::instance().openDatabase(file);
        dao::Recordset rs = db.openRecordset(s("PrintQueue"));
        while (rs.recordCount() > 0 && !rs.eof()) {
            Row row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row[rs.field(i).name.toUpper()] = rs.value(i).toString();
            out << row;
            rs.moveNext();
        }
        rs.close();
        db.close();
        return out;
    }

    std::vector<dao::FieldInfo> fieldsOf(const QString& file) {
        dao::Database db = dao::Engine::instance().openDatabase(file);
        std::vector<dao::FieldInfo> fields = db.tableDef(s("PrintQueue")).fields();
        db.close();
        return fields;
    }

    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // Opens the log as the log's opening does once its queue table is ready.
    void openLog(const QString& file) { CorvelModule::SetLogDatabase(CorvelModule::OpenLogDatabaseFile(file)); }

    testsupport::TempDir dir;
    testsupport::DialogScript dialogs;
};

} // namespace qsltest
