// Database files: create, open, close, compact, release, and the engine
// errors the program tests on them.
#include "DaoFixture.h"

#include <QFile>
#include <sqlite3.h>

using daotest::DaoTest;
using daotest::errorOf;
using namespace dao;

namespace {

// A second program's connection, holding the write lock while it lives.
class Holder {
public:
    explicit Holder(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~Holder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

Engine& engine() { return Engine::instance(); }

} // namespace

TEST_F(DaoTest, CreateAndOpenReportTheEnginesErrors) {
    add({"K1ABC"});
    EXPECT_EQ(errorOf([&] { engine().createDatabase(path_); }), 3204);
    EXPECT_EQ(errorOf([&] { engine().createDatabase(tmp_.file("no/such/dir/x.db")); }), 3044);
    EXPECT_EQ(errorOf([&] { engine().openDatabase(tmp_.file("absent.db")); }), 3024);
    EXPECT_EQ(db_.locale(), QLatin1String(kGeneralLocale));

    QFile text(tmp_.file("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_EQ(errorOf([&] { engine().openDatabase(text.fileName()); }), 3343);

    db_.close();
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(errorOf([&] { engine().openDatabase(path_); }), 3051);
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        Holder other(path_);
        EXPECT_EQ(errorOf([&] { engine().openDatabase(path_); }), 3051);
    }
    db_ = engine().openDatabase(path_);
    EXPECT_EQ(db_.openRecordset("QSOs").recordCount(), 1);
    EXPECT_EQ(errorOf([&] { db_.openRecordset("Nothing"); }), 3078);
}

TEST_F(DaoTest, CloseInvalidatesTheHandleAndItsRecordsetsOnly) {
    add({"K1ABC", "W1AW"});
    Database other = engine().openDatabase(path_);
    Recordset mine = db_.openRecordset("QSOs");
    Recordset child = mine.openRecordset();
    Recordset clone = mine.clone();
    Recordset theirs = other.openRecordset("QSOs");

    db_.close();
    for (Recordset* rs : {&mine, &child, &clone}) {
        EXPECT_EQ(errorOf([&] { rs->recordCount(); }), 3420);
        EXPECT_EQ(errorOf([&] { rs->setFilter("Call = 'W1AW'"); }), 3420);
        EXPECT_EQ(errorOf([&] { rs->name(); }), 3420);
    }
    EXPECT_EQ(errorOf([&] { db_.openRecordset("QSOs"); }), 3420);
    EXPECT_EQ(errorOf([&] { db_.close(); }), 3420);
    EXPECT_EQ(errorOf([&] { Recordset().moveFirst(); }), 3420);

    // The other handle on the same file is untouched.
    EXPECT_EQ(theirs.recordCount(), 2);
    theirs.close();
    EXPECT_EQ(errorOf([&] { theirs.moveFirst(); }), 3420);
    other.close();
}

TEST_F(DaoTest, HandlesOnOneFileShareTheConnection) {
    Database second = engine().openDatabase(path_);
    Recordset rs = second.openRecordset("QSOs");
    add({"K1ABC"});
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(errorOf([&] { engine().releaseFile(path_); }), 3045);
    second.close();
    EXPECT_TRUE(engine().isInUse(path_));
    db_.close();
    EXPECT_FALSE(engine().isInUse(path_));
}

TEST_F(DaoTest, CompactAndReleaseLeaveOneWholeFile) {
    add({"K1ABC", "W1AW", "DL1XYZ"});
    const QString dst = tmp_.file("compact.db");
    EXPECT_EQ(errorOf([&] { engine().compactDatabase(path_, path_); }), 3204);
    engine().compactDatabase(path_, dst);

    db_.close();
    engine().releaseFile(path_);
    EXPECT_FALSE(QFile::exists(path_ + "-wal"));
    // The main file alone, copied elsewhere, holds every row.
    const QString copy = tmp_.file("copy.db");
    ASSERT_TRUE(QFile::copy(path_, copy));
    for (const QString& p : {copy, dst}) {
        Database d = engine().openDatabase(p);
        Recordset rs = d.openRecordset("QSOs");
        EXPECT_EQ(calls(rs), QStringList({"K1ABC", "W1AW", "DL1XYZ"})) << p.toStdString();
        EXPECT_EQ(d.tableDef("QSOs").indexes().size(), 1u);
        d.close();
    }
}

TEST_F(DaoTest, LocksHeldByAnotherProgramMapToTheEnginesNumbers) {
    engine().setBusyTimeout(20);
    add({"K1ABC"});
    Recordset rs = db_.openRecordset("QSOs");
    {
        Holder other(path_);
        EXPECT_EQ(rs.value("Call").toString(), "K1ABC"); // reading goes on
        rs.edit();
        rs.setValue("Call", "K1ABD");
        EXPECT_EQ(errorOf([&] { rs.update(); }), 3260);
        EXPECT_EQ(rs.editMode(), EditMode::Edit);
        rs.cancelUpdate();
        TableDef t = db_.tableDef("QSOs");
        EXPECT_EQ(errorOf([&] { t.appendField(FieldInfo::make("Band", FieldType::Text, 10)); }), 3262);
        EXPECT_EQ(errorOf([&] { db_.execute("ALTER TABLE QSOs ADD COLUMN Band TEXT(10)"); }), 3211);
    }
    EXPECT_EQ(db_.tableDef("QSOs").fields().size(), 6u);
    db_.execute("ALTER TABLE QSOs ADD COLUMN Band TEXT(10)");
    EXPECT_EQ(db_.tableDef("QSOs").fields().size(), 7u);
    engine().setBusyTimeout(5000);
}

TEST_F(DaoTest, TransactionsCommitOrRollBackTogether) {
    add({"A1"});
    db_.beginTrans();
    add({"B2", "C3"});
    db_.rollback();
    Recordset rs = db_.openRecordset("QSOs");
    EXPECT_EQ(calls(rs), QStringList({"A1"}));
    db_.beginTrans();
    add({"D4"});
    db_.commitTrans();
    rs.requery();
    EXPECT_EQ(calls(rs), QStringList({"A1", "D4"}));
}

TEST_F(DaoTest, LockProbeTellsWhetherAnotherProgramHasTheFileOpen) {
    add({"K1ABC"});
    EXPECT_EQ(errorOf([&] { engine().isHeldElsewhere(path_); }), 3045); // open here
    db_.close();
    EXPECT_FALSE(engine().isHeldElsewhere(path_));
    {
        Holder writer(path_);
        EXPECT_TRUE(engine().isHeldElsewhere(path_));
    }
    {
        // A reader that only keeps the file open also holds it.
        sqlite3* reader = nullptr;
        sqlite3_open(path_.toUtf8().constData(), &reader);
        sqlite3_exec(reader, "SELECT count(*) FROM QSOs", nullptr, nullptr, nullptr);
        EXPECT_TRUE(engine().isHeldElsewhere(path_));
        sqlite3_close(reader);
    }
    EXPECT_FALSE(engine().isHeldElsewhere(path_));
    EXPECT_EQ(errorOf([&] { engine().isHeldElsewhere(tmp_.file("absent.db")); }), 3024);
    // The probe leaves the file as it found it.
    db_ = engine().openDatabase(path_);
    EXPECT_EQ(db_.openRecordset("QSOs").recordCount(), 1);
}
