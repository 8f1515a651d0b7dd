#pragma once

// A fresh database file per test with one log-like table, and a helper that
// checks the engine error number an action raises.

#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Database.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>

// Texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace daotest {

// A connection of another program to a file, with the layer's text collation
// (as a program built on the layer has it) unless asked without.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path, bool collation = true) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(db_, 0);
        if (collation)
            dao::registerTextCollation(db_);
    }
    ~OtherProgram() { sqlite3_close_v2(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // The SQLite result code of running the statements.
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) & 0xff; }
    // The first column of each row, or "error <code>".
    QStringList rows(const char* sql) {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            out = QStringList{QStringLiteral("error %1").arg(rc & 0xff)};
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// The error number fn raises, or 0 when it raises none.
inline int errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

class DaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = tmp_.file(QStringLiteral("log.db"));
        db_ = dao::Engine::instance().createDatabase(path_);
        dao::TableDef t = db_.createTableDef(QStringLiteral("QSOs"));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Call"), dao::FieldType::Text, 20));
        t.appendField(dao::FieldInfo::make(QStringLiteral("QSO_Begin"), dao::FieldType::Date));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Freq"), dao::FieldType::Double));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Valid"), dao::FieldType::Boolean));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Zone"), dao::FieldType::Integer));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Comment"), dao::FieldType::Memo));
        t.appendIndex({QStringLiteral("Callsign"), {QStringLiteral("Call")}, false, false});
        db_.appendTableDef(t);
    }
    void TearDown() override {
        dao::Engine::instance().failWritesAfter(-1);
        if (db_.isOpen())
            db_.close();
    }

    // Adds rows "call" (and optional zone) through a dynaset.
    void add(std::initializer_list<const char*> calls, int zone = 0) {
        dao::Recordset rs = db_.openRecordset(QStringLiteral("QSOs"));
        for (const char* c : calls) {
            rs.addNew();
            rs.setValue(QStringLiteral("Call"), QString::fromUtf8(c));
            rs.setValue(QStringLiteral("Zone"), zone);
            rs.update();
        }
        rs.close();
    }

    // The calls of a recordset from its first row, leaving it at EOF.
    static QStringList calls(dao::Recordset& rs) {
        QStringList out;
        if (rs.recordCount() == 0)
            return out;
        rs.moveFirst();
        while (!rs.eof()) {
            out << rs.value(QStringLiteral("Call")).toString();
            rs.moveNext();
        }
        return out;
    }

    testsupport::TempDir tmp_;
    QString path_;
    dao::Database db_;
};

} // namespace daotest
