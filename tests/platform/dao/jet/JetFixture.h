/*
 * Runs translated expressions on real SQLite, so that a test compares row ids and not SQL text.
 * SetUp opens a fresh database for each test, lets the layer register its functions, creates T and
 * then gives the schema the same columns, so the two column lists must change together. where()
 * and order() translate an expression against that schema and pass the text to ids(), which binds
 * the literals and steps the statement. The expected lists in the tests rest on the six rows
 * inserted here: a changed value changes those lists.
 */
#pragma once

// A small table in an in-memory SQLite database, created with the declared
// types the database layer uses, and a schema over it: translated expressions
// are judged by the rows they match.

#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/jet/JetExpr.h"

#include <QMap>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace jettest {

class TableSchema : public dao::jet::Schema {
public:
    void add(const QString& name, int type) { columns_.insert(name.toLower(), {name, type}); }
    std::optional<dao::jet::Column> find(const QString& name) const override {
        // Keys are lower case, so BAND finds Band, while the column returned keeps the spelling
        // given to add().
        const auto it = columns_.find(name.toLower());
        if (it == columns_.end())
            return std::nullopt;
        return *it;
    }
    QString tableName() const override { return QStringLiteral("T"); }

private:
    QMap<QString, dao::jet::Column> columns_;
};

// Binds a literal as the type the variant holds; index counts from 1, as SQLite's parameters do.
// The text length is in bytes, two for each UTF-16 unit, and SQLITE_TRANSIENT makes SQLite copy
// the text, so p need not outlive the call.
inline void bind(sqlite3_stmt* st, int index, const dao::jet::SqlParam& p) {
    if (const auto* i = std::get_if<qint64>(&p))
        sqlite3_bind_int64(st, index, *i);
    else if (const auto* d = std::get_if<double>(&p))
        sqlite3_bind_double(st, index, *d);
    else if (const auto* s = std::get_if<QString>(&p))
        sqlite3_bind_text16(st, index, s->utf16(), static_cast<int>(s->size() * 2), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(st, index);
}

class JetTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // Comes before CREATE TABLE: functions and collations belong to one connection, and SQLite
        // refuses a column whose collation the connection does not know.
        dao::jet::registerFunctions(db_);
        exec(QStringLiteral("CREATE TABLE T (Id INTEGER, Call VARCHAR(20) COLLATE %1, Band VARCHAR(10) COLLATE %1, "
                            "Cqz VARCHAR(5) COLLATE %1, Freq DOUBLE, Power FLOAT, Zone SMALLINT, Valid BOOLEAN, "
                            "QSO_Begin DATETIME, Comment LONGTEXT COLLATE %1, Grid VARCHAR(8) COLLATE %1, "
                            "\"Group\" VARCHAR(4) COLLATE %1)")
                 .arg(QLatin1String(dao::kTextCollation))
                 .toUtf8()
                 .constData());
        // Each number goes with the column's declared type above, 10 with VARCHAR and 3 with
        // SMALLINT for example; the translation sees only these numbers, not the table.
        schema_.add("Id", 4);
        schema_.add("Call", 10);
        schema_.add("Band", 10);
        schema_.add("Cqz", 10);
        schema_.add("Freq", 7);
        schema_.add("Power", 6);
        schema_.add("Zone", 3);
        schema_.add("Valid", 1);
        schema_.add("QSO_Begin", 8);
        schema_.add("Comment", 12);
        schema_.add("Grid", 10);
        schema_.add("Group", 10);
        using platform::ole::fromParts;
        using P = dao::jet::SqlParam;
        const P null;
        const auto t = [](const char* s) { return P(QString::fromUtf8(s)); };
        // Narrows to float and back, as a single-precision field would. The values used, 5.5 among
        // them, are exact in a float, so "Power = 5.5" can match.
        const auto single = [](double v) { return P(static_cast<double>(static_cast<float>(v))); };
        insert({P(qint64(1)), t("K1ABC"), t("20M"), t("5"), P(14.025), single(100), P(qint64(5)), P(qint64(-1)),
                P(fromParts(2024, 5, 17, 13, 45, 7)), t("50% off_now"), t("FN42aa"), t("EU")});
        insert({P(qint64(2)), t("k1abc/p"), t("40m"), t("05"), P(7.074), single(5.5), P(qint64(5)), P(qint64(0)),
                P(fromParts(2011, 11, 11)), t("it's"), t("FN31"), t("NA")});
        insert({P(qint64(3)), t("DL1XYZ"), t("160M"), t("14"), P(1.84), null, P(qint64(14)), P(qint64(-1)),
                P(fromParts(1973, 1, 1)), t("*star*"), t("JO62"), t("eu")});
        // The Null row: comparisons on its empty fields are Null, so it drops out of a filter and
        // of its Not alike.
        insert({P(qint64(4)), t("!odd"), null, null, null, null, null, P(qint64(0)), null, null, t("CN87"), null});
        insert({P(qint64(5)), t("W1AW/K1ABC/M"), t("20m"), t(""), P(14.2), single(1000), P(qint64(4)),
                P(qint64(-1)), P(fromParts(2023, 12, 31, 23, 59, 59)), t(""), t("CN79"), t("NA")});
        insert({P(qint64(6)), t("JA1[X]"), t("2M"), t("25"), P(144.3), single(10), P(qint64(25)), P(qint64(0)),
                P(fromParts(2024, 1, 1, 12, 0, 0)), t("a_b"), t("PM95"), t("AS")});
    }
    // Also runs when SetUp failed; closing a null handle does nothing. A statement left
    // unfinalized would keep the database open.
    void TearDown() override { sqlite3_close(db_); }

    // A failed ASSERT leaves only exec(), not the test that called it.
    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

    void insert(const std::vector<dao::jet::SqlParam>& values) {
        sqlite3_stmt* st = nullptr;
        // No column list, so the values must follow the order of CREATE TABLE.
        ASSERT_EQ(sqlite3_prepare_v2(db_, "INSERT INTO T VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr),
                  SQLITE_OK);
        for (size_t i = 0; i < values.size(); ++i)
            bind(st, static_cast<int>(i + 1), values[i]);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }

    // The ids of the rows a statement tail selects; an SQLite error is reported as id -1.
    std::vector<int> ids(const QString& tail, const dao::jet::Sql& sql) {
        std::vector<int> out;
        const QByteArray text = (QStringLiteral("SELECT Id FROM T ") + tail).toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "prepare failed: " << sqlite3_errmsg(db_) << "\n" << text.constData();
            return {-1};
        }
        for (size_t i = 0; i < sql.params.size(); ++i)
            bind(st, static_cast<int>(i + 1), sql.params[i]);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out.push_back(sqlite3_column_int(st, 0));
        if (rc != SQLITE_DONE) {
            ADD_FAILURE() << "step failed: " << sqlite3_errmsg(db_) << "\n" << text.constData();
            // Drops the rows already collected: -1 is no row's id, so the result cannot pass for
            // an expected list.
            out = {-1};
        }
        sqlite3_finalize(st);
        return out;
    }

    std::vector<int> where(const QString& expr) {
        const dao::jet::Sql sql = dao::jet::translateWhere(expr, schema_);
        // Ordered by Id, so a filter's rows compare with a plain ascending list.
        return ids(QStringLiteral("WHERE ") + sql.text + QStringLiteral(" ORDER BY Id"), sql);
    }
    std::vector<int> order(const QString& sort) {
        const dao::jet::Sql sql = dao::jet::translateOrder(sort, schema_);
        // Id breaks ties, which makes the order of equal keys certain. An empty sort list would
        // give "ORDER BY , Id", a syntax error.
        return ids(QStringLiteral("ORDER BY ") + sql.text + QStringLiteral(", Id"), sql);
    }

    sqlite3* db_ = nullptr;
    TableSchema schema_;
};

} // namespace jettest
