#pragma once

// A fresh database file per test with one log-like table, and a helper that
// checks the engine error number an action raises.

#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace daotest {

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
