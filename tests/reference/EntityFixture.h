/*
 * Gives the entity tests two sources of data: small databases written row by row from table
 * descriptions, and the generated databases copied into a temporary folder that a whole suite
 * shares. The suite set-up copies the three files, replaces the end-of-program handler with a
 * counter and only then opens the databases; the suite tear-down closes them before the folder
 * goes. Each test gets its own error log and a zeroed counter, but shares the open databases and
 * the current lookup result link. Tests run a lookup and then read that link through the helper
 * functions, either as a comparable set of texts or as one check for emptiness.
 */
#pragma once

// The entity and subdivision databases the build generates, copied into a
// folder of the test suite and opened as the program opens them, plus small
// hand-made databases for the cases the generated data cannot show.

#include "common/ErrorLog.h"
#include "common/ProgramEnd.h"
#include "common/RunHeader.h"
#include "platform/dao/Database.h"
#include "platform/forms/DefaultInstance.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/entities/LookupResultLink.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace entitytest {

inline QString qs(const char* text) { return QString::fromUtf8(text); }

// A table of a hand-made database: its fields, the fields of its unique
// index PrimaryKey (none when empty) and its rows.
struct TableSpec {
    // The order of the members matters to brace initialisers: indexName comes last so that a table
    // can leave it out and get the usual index name.
    QString name;
    std::vector<dao::FieldInfo> fields;
    QStringList primaryKey;
    std::vector<QMap<QString, dao::Value>> rows;
    QString indexName = QStringLiteral("PrimaryKey");
};

inline dao::FieldInfo textField(const char* name, int size = 64) {
    return dao::FieldInfo::make(QString::fromUtf8(name), dao::FieldType::Text, size);
}
inline dao::FieldInfo typedField(const char* name, dao::FieldType type) {
    return dao::FieldInfo::make(QString::fromUtf8(name), type);
}

inline void writeDatabase(const QString& path, const std::vector<TableSpec>& tables) {
    // An earlier file at this path would carry its tables into the new database. The result is
    // ignored because there is often nothing to remove.
    QFile::remove(path);
    dao::Database db = dao::Engine::instance().createDatabase(path);
    for (const TableSpec& t : tables) {
        dao::TableDef def = db.createTableDef(t.name);
        for (const dao::FieldInfo& f : t.fields)
            def.appendField(f);
        // The third flag is true only for an index named PrimaryKey, while the last is true for
        // either name. A spec with another indexName therefore builds a database whose index has
        // the same fields but a different third flag.
        if (!t.primaryKey.isEmpty())
            def.appendIndex({t.indexName, t.primaryKey, t.indexName == QLatin1String("PrimaryKey"), true});
        // Fields and index go into the definition first, since the table is created from it here
        // and the recordset below opens it by name.
        db.appendTableDef(def);
        dao::Recordset rs = db.openRecordset(t.name);
        for (const auto& row : t.rows) {
            rs.addNew();
            // Only the fields named in the map are set, so a row can leave a field unset by not
            // mentioning it. The map yields its keys in sorted order, not in the order of the
            // fields.
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                rs.setValue(it.key(), it.value());
            rs.update();
        }
        rs.close();
    }
    db.close();
}

// The lookup result, field by field.
struct Result {
    QString DXCCID, DXCCPrefix, Cont, CQ, ITU, IOTA, LotW, eQSL, Location, Primary, Secondary, Region, Grid,
        GridSource;
};

inline Result result() {
    LookupResultLink& c = Link<LookupResultLink>::current();
    using F = LookupResultLink;
    // The values must stand in the order in which Result declares its members, because the braces
    // fill them by position.
    return {c.Text(F::DXCCID),   c.Text(F::DXCCPrefix), c.Text(F::Cont),      c.Text(F::CQ),
            c.Text(F::ITU),      c.Text(F::IOTA),       c.Text(F::LotW),      c.Text(F::eQSL),
            c.Text(F::Location), c.Text(F::Primary),    c.Text(F::Secondary), c.Text(F::Region),
            c.Text(F::Grid),     c.Text(F::GridSource)};
}

// Every one of the twenty fields is empty.
inline bool resultEmpty() {
    // Walks the fields by number, so it also covers those that Result has no member for.
    for (int i = 0; i < LookupResultLink::FieldCount; ++i)
        if (!Link<LookupResultLink>::current().Text(static_cast<LookupResultLink::Field>(i)).isEmpty())
            return false;
    return true;
}

// The generated databases, opened once for a test suite.
class GeneratedDatabases : public ::testing::Test {
public:
    // A failed ASSERT_TRUE returns from this function at once, so a file that cannot be copied
    // leaves the databases unopened.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<testsupport::TempDir>();
        const QString from = qEnvironmentVariable("VARNOKE_PROGRAM_DIR") + QStringLiteral("/Databases/");
        for (const char* name : {"DXCC.mdb", "PrimarySubdivisionDatabase.mdb", "SecondarySubdivisionDatabase.mdb"})
            ASSERT_TRUE(QFile::copy(from + qs(name), file(name))) << name;
        // The lambda captures nothing and can outlive any one test object, which is why the
        // counter it raises is static.
        Common::SetEndProgramHandler([] { ++endCount_; });
        ASSERT_TRUE(CorvelModule::OpenDXCCDatabase(file("DXCC.mdb")));
        CorvelModule::OpenSubdivisionDatabases(file("PrimarySubdivisionDatabase.mdb"),
                                               file("SecondarySubdivisionDatabase.mdb"));
        CorvelModule::ResetSubdivisionMarkers();
    }
    static void TearDownTestSuite() {
        // Both closes come before folder_.reset(), as the open files lie in that folder.
        CorvelModule::CloseSubdivisionDatabases();
        CorvelModule::CloseDXCCDatabase();
        Common::SetEndProgramHandler({});
        platform::forms::destroyDefaultInstances();
        folder_.reset();
    }
    static QString file(const char* name) { return folder_->file(qs(name)); }

protected:
    void SetUp() override {
        Common::Initialize(log_.file(qs("ErrorLog.txt")));
        Common::SetDebug(false);
        // The counter is static and would otherwise carry its count from one test into the next.
        endCount_ = 0;
    }
    void TearDown() override { Common::SetDebug(false); }

    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        // A log that cannot be opened reads as empty, so an empty text does not tell a missing log
        // from a blank one.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    static int endCount() { return endCount_; }

    // Not static: googletest builds a new fixture object for each test, which gives each its own
    // log folder.
    testsupport::TempDir log_;
    testsupport::DialogScript dialogs;

private:
    static inline std::unique_ptr<testsupport::TempDir> folder_;
    static inline int endCount_ = 0;
};

} // namespace entitytest
