// Database files: create, open, close, compact, release, and the engine
// errors the program tests on them.
#include "DaoFixture.h"
#include "support/DamagedPage.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using daotest::DaoTest;
using daotest::errorOf;
using namespace dao;

namespace {

// A second program's connection, holding the write lock while it lives.
class Holder {
public:
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without a row being written, so a test
    // meets the lock from the moment this object exists. Use it in a block of its own, so that the
    // point where the lock ends is plain.
    explicit Holder(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    // The rollback ends a transaction that wrote nothing, so the lock is the one effect a Holder
    // has on the file.
    ~Holder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

Engine& engine() { return Engine::instance(); }

} // namespace

// errorOf yields the engine's error number for what the lambda does, or 0 when nothing fails.
// Creating over an existing file gives 3204 and in an absent folder 3044; opening an absent file
// gives 3024, one that is no database 3343, and one that cannot be written now 3051.
TEST_F(DaoTest, CreateAndOpenReportTheEnginesErrors) {
    add({"K1ABC"});
    EXPECT_EQ(errorOf([&] { engine().createDatabase(path_); }), 3204);
    EXPECT_EQ(errorOf([&] { engine().createDatabase(tmp_.file("no/such/dir/x.db")); }), 3044);
    EXPECT_EQ(errorOf([&] { engine().openDatabase(tmp_.file("absent.db")); }), 3024);
    EXPECT_EQ(db_.locale(), QLatin1String(kGeneralLocale));

    QFile text(tmp_.file("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The text is 4096 bytes long, so the refusal rests on what the file contains and not on its
    // being too short to hold a header.
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_EQ(errorOf([&] { engine().openDatabase(text.fileName()); }), 3343);

    // Handles on one file share a connection, so the fixture's handle has to go first; the opens
    // below then have to open the file anew and meet its permissions and locks.
    db_.close();
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(errorOf([&] { engine().openDatabase(path_); }), 3051);
    // Write permission returns before the Holder is made, so the second 3051 comes from the lock
    // alone.
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        Holder other(path_);
        EXPECT_EQ(errorOf([&] { engine().openDatabase(path_); }), 3051);
    }
    // The Holder's block has ended, so this open succeeds, and the single row shows that the
    // refused creates and opens left the data as it was.
    db_ = engine().openDatabase(path_);
    EXPECT_EQ(db_.openRecordset("QSOs").recordCount(), 1);
    EXPECT_EQ(errorOf([&] { db_.openRecordset("Nothing"); }), 3078);
}

// Closing works per handle, not per file. A recordset opened from the database, one opened from
// that recordset and a clone all answer 3420 afterwards, while a second handle on the same file
// goes on.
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
    // A second close is an error as well, not a silent no-op, so callers must know whether their
    // handle is still open.
    EXPECT_EQ(errorOf([&] { db_.close(); }), 3420);
    EXPECT_EQ(errorOf([&] { Recordset().moveFirst(); }), 3420);

    // The other handle on the same file is untouched.
    EXPECT_EQ(theirs.recordCount(), 2);
    // Closing a recordset by itself invalidates just that recordset; its database stays open and
    // is closed normally on the next lines.
    theirs.close();
    EXPECT_EQ(errorOf([&] { theirs.moveFirst(); }), 3420);
    other.close();
}

TEST_F(DaoTest, HandlesOnOneFileShareTheConnection) {
    Database second = engine().openDatabase(path_);
    Recordset rs = second.openRecordset("QSOs");
    add({"K1ABC"});
    // The recordset was opened while the table was empty; the requery brings in the row that was
    // added after that.
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 1);
    // Two handles are open here, and the file cannot be released under them. After one closes it
    // still counts as in use, and after the second it does not.
    EXPECT_EQ(errorOf([&] { engine().releaseFile(path_); }), 3045);
    second.close();
    EXPECT_TRUE(engine().isInUse(path_));
    db_.close();
    EXPECT_FALSE(engine().isInUse(path_));
}

TEST_F(DaoTest, CompactAndReleaseLeaveOneWholeFile) {
    add({"K1ABC", "W1AW", "DL1XYZ"});
    const QString dst = tmp_.file("compact.db");
    // Source and target may not be the same file: this gives 3204, the number for a target that
    // already exists. The next call shows that compacting to a new name works while the source is
    // open.
    EXPECT_EQ(errorOf([&] { engine().compactDatabase(path_, path_); }), 3204);
    engine().compactDatabase(path_, dst);

    // The close has to come before the release, which answers 3045 as long as a handle is open.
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
        // Checked for the plain copy and the compacted file alike, so compacting must carry over
        // the table's index as well as its rows in their order.
        EXPECT_EQ(d.tableDef("QSOs").indexes().size(), 1u);
        d.close();
    }
}

TEST_F(DaoTest, LocksHeldByAnotherProgramMapToTheEnginesNumbers) {
    // The short timeout lets each refused write below give up quickly. It is set on the engine
    // instance that all tests here use, so the last line of the test sets 5000 for those that
    // follow.
    engine().setBusyTimeout(20);
    add({"K1ABC"});
    Recordset rs = db_.openRecordset("QSOs");
    {
        Holder other(path_);
        EXPECT_EQ(rs.value("Call").toString(), "K1ABC"); // reading goes on
        rs.edit();
        rs.setValue("Call", "K1ABD");
        // The lock is met when the row is stored, not at edit or setValue. The failed update
        // leaves the edit pending, so a caller can try again or, as here, cancel it.
        EXPECT_EQ(errorOf([&] { rs.update(); }), 3260);
        EXPECT_EQ(rs.editMode(), EditMode::Edit);
        rs.cancelUpdate();
        TableDef t = db_.tableDef("QSOs");
        // The same new column is refused with 3262 through the table definition and with 3211
        // through SQL, so code that handles a locked table has to know both numbers.
        EXPECT_EQ(errorOf([&] { t.appendField(FieldInfo::make("Band", FieldType::Text, 10)); }), 3262);
        EXPECT_EQ(errorOf([&] { db_.execute("ALTER TABLE QSOs ADD COLUMN Band TEXT(10)"); }), 3211);
    }
    // Six fields show that neither refused change took effect. With the Holder gone the same
    // statement succeeds and makes seven.
    EXPECT_EQ(db_.tableDef("QSOs").fields().size(), 6u);
    db_.execute("ALTER TABLE QSOs ADD COLUMN Band TEXT(10)");
    EXPECT_EQ(db_.tableDef("QSOs").fields().size(), 7u);
    engine().setBusyTimeout(5000);
}

// B2 and C3 are added and rolled back, so a recordset opened afterwards holds A1 alone; D4 is
// committed and joins it at the requery.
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
    // With the file open in this program the probe answers with error 3045 instead of true or
    // false, so callers must close their handles before they ask.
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
        // sqlite3_open does not yet read the file; the first statement does. Without this SELECT
        // the connection would not have taken hold of the file and the probe would have nothing to
        // find.
        sqlite3_exec(reader, "SELECT count(*) FROM QSOs", nullptr, nullptr, nullptr);
        EXPECT_TRUE(engine().isHeldElsewhere(path_));
        sqlite3_close(reader);
    }
    EXPECT_FALSE(engine().isHeldElsewhere(path_));
    // An absent file is an error here and not a plain false, so a false means that the file exists
    // and is free.
    EXPECT_EQ(errorOf([&] { engine().isHeldElsewhere(tmp_.file("absent.db")); }), 3024);
    // The probe leaves the file as it found it.
    db_ = engine().openDatabase(path_);
    EXPECT_EQ(db_.openRecordset("QSOs").recordCount(), 1);
}

TEST_F(DaoTest, AnExclusiveOpenHoldsTheFileAgainstOtherPrograms) {
    add({"K1ABC"});
    {
        // The block ends this reader before the exclusive open below, which a program still having
        // the file open would refuse.
        daotest::OtherProgram reader(path_);
        EXPECT_EQ(reader.rows("SELECT count(*) FROM QSOs"), QStringList{"1"}); // shared: others read
    }

    // Held from now on through the handle already open, which keeps working.
    Recordset rs = db_.openRecordset("QSOs");
    Database held = engine().openDatabase(path_, Access::Exclusive);
    daotest::OtherProgram other(path_);
    // 5 is SQLITE_BUSY: while the file is held, other programs are kept from reading it too, not
    // just from writing.
    EXPECT_EQ(other.rows("SELECT count(*) FROM sqlite_master"), QStringList{"error 5"});
    EXPECT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_BUSY);
    add({"W1AW"});
    rs.requery();
    EXPECT_EQ(calls(rs), QStringList({"K1ABC", "W1AW"}));
    held.checkpoint();
    const QString compact = tmp_.file("compact.db");
    engine().compactDatabase(path_, compact);
    EXPECT_EQ(engine().examineFile(compact, "QSOs"), FileKind::Ready);
    // A shared open from this program is still granted while the file is held, and sees both rows.
    // The handle is a temporary and is gone at the end of the statement.
    EXPECT_EQ(engine().openDatabase(path_).openRecordset("QSOs").recordCount(), 2);

    // Released with the last handle.
    rs.close();
    // The hold belongs to the file's connection and not to the handle opened as exclusive, so both
    // handles must be closed before the other program can read.
    held.close();
    db_.close();
    EXPECT_EQ(other.rows("SELECT count(*) FROM QSOs"), QStringList{"2"});

    // Another program that has the file open keeps it from being held; the
    // file stays open shared, and a transaction open here refuses it too.
    db_ = engine().openDatabase(path_);
    // The read just above left the other program with the file open, and that alone is enough for
    // 3051, although it has no transaction running.
    EXPECT_EQ(errorOf([&] { engine().openDatabase(path_, Access::Exclusive); }), 3051);
    EXPECT_EQ(db_.openRecordset("QSOs").recordCount(), 2);
    add({"DL1XYZ"});
    EXPECT_EQ(other.rows("SELECT count(*) FROM QSOs"), QStringList{"3"});
    // The other program still has the file open, yet the number changes to 3045: a transaction of
    // our own is reported first. After the rollback the shared handle remains usable.
    db_.beginTrans();
    EXPECT_EQ(errorOf([&] { engine().openDatabase(path_, Access::Exclusive); }), 3045);
    db_.rollback();
}

TEST_F(DaoTest, AReadOnlyOpenTakesNoLockAndWritesNothing) {
    add({"K1ABC", "W1AW"});
    db_.close();
    // Taken after the close, so that the bytes are those of a file at rest; they are compared with
    // the file again once the read-only work is done.
    const QByteArray before = testsupport::readFile(path_);
    {
        Database ro = engine().openDatabase(path_, Access::ReadOnly);
        Recordset t = ro.openRecordset("QSOs", RecordsetType::Table);
        t.setIndex("Callsign");
        // The key is in lower case and the stored call in upper case: a seek follows the index's
        // collation, which ignores case.
        t.seek("=", Value("w1aw"));
        EXPECT_FALSE(t.noMatch());
        EXPECT_EQ(ro.tableDef("QSOs").recordCount(), 2);
        Recordset d = ro.openRecordset("QSOs");
        d.addNew();
        d.setValue("Call", "DL1XYZ");
        // addNew and setValue are accepted on a read-only database, as they fill just the pending
        // row; the refusal comes when that row is to be stored.
        EXPECT_EQ(errorOf([&] { d.update(); }), 3027);
        d.cancelUpdate();
        EXPECT_EQ(errorOf([&] { ro.execute("ALTER TABLE QSOs ADD COLUMN Band TEXT(10)"); }), 3027);
        // A handle that may write cannot join a file open read only here, so the read-only one has
        // to be closed first.
        EXPECT_EQ(errorOf([&] { engine().openDatabase(path_); }), 3045);
        // The database is the folder's single file, so reading it has made no write-ahead or
        // shared-memory file beside it.
        EXPECT_EQ(QDir(tmp_.path()).entryList(QDir::Files), QStringList{"log.db"});
        // Transactions and a compacted copy of the file open read only.
        ro.beginTrans();
        // The same table recordset seeks again after a commit, a rollback and a compaction, which
        // shows that none of them costs it its index or its ability to move.
        t.seek("=", Value("k1abc"));
        EXPECT_FALSE(t.noMatch());
        ro.commitTrans();
        ro.beginTrans();
        ro.rollback();
        t.seek("=", Value("W1AW"));
        EXPECT_EQ(t.value("Call"), Value("W1AW"));
        engine().compactDatabase(path_, tmp_.file("copy.db"));
        EXPECT_EQ(engine().openDatabase(tmp_.file("copy.db"), Access::ReadOnly).tableDef("QSOs").recordCount(), 2);
        t.seek("=", Value("K1ABC"));
        EXPECT_FALSE(t.noMatch());
        // No lock: another program may even write (the file is then not to be read here).
        daotest::OtherProgram other(path_);
        // The lock is granted although the read-only handle is still open, and given back unused,
        // so the byte comparison below still holds.
        EXPECT_EQ(other.exec("BEGIN EXCLUSIVE; ROLLBACK"), SQLITE_OK);
    }
    EXPECT_EQ(testsupport::readFile(path_), before);
    testsupport::writeFile(tmp_.file("notes.txt"), QByteArray(4096, 'x'));
    EXPECT_EQ(errorOf([&] { engine().openDatabase(tmp_.file("notes.txt"), Access::ReadOnly); }), 3343);
}

// A file read as immutable keeps what its seeks found: sought again, by
// either index and after moving, every key finds what it found the first time.
TEST_F(DaoTest, SeeksOnAFileReadAsImmutableFindTheSameRowsEachTime) {
    db_.tableDef("QSOs").appendIndex({"Zones", {"Zone"}, false, true});
    add({"W1AW"}, 5);
    add({"K1ABC"}, 4);
    add({"k1abc"}, 3);
    db_.close();
    Database ro = engine().openDatabase(path_, Access::ReadOnly);
    Recordset t = ro.openRecordset("QSOs", RecordsetType::Table);
    // Sets the index just when it differs, so repeated seeks also run without a reset between
    // them. moveLast gives every seek the same starting row: W1AW is last by call and, with zone
    // 5, last by zone. A miss stays on that row, hence "miss, on W1AW".
    const auto found = [&](const char* index, const Value& key) {
        if (t.index() != QLatin1String(index))
            t.setIndex(index);
        t.moveLast();
        t.seek("=", key);
        return t.noMatch() ? "miss, on " + t.value("Call").toString()
                           : t.value("Call").toString() + "/" + t.value("Zone").toString();
    };
    // K1ABC in zone 4 and k1abc in zone 3 are equal keys by call, and the one stored first is
    // found for either spelling. By zone, key 3 leads to k1abc. The text "5" finds zone 5, so a
    // key is converted to the field's type.
    const struct {
        const char* index;
        Value key;
        QString found;
    } cases[] = {
        {"Callsign", Value("K1ABC"), "K1ABC/4"}, // the first of the key in the index's order
        {"Callsign", Value("k1abc"), "K1ABC/4"},  {"Callsign", Value("N0CALL"), "miss, on W1AW"},
        {"Zones", Value(3), "k1abc/3"},           {"Zones", Value("5"), "W1AW/5"},
        {"Zones", Value(9), "miss, on W1AW"},
    };
    // Each round after the first starts by switching back from Zones to Callsign, so what was
    // found earlier is asked for both with and without a change of index.
    for (int round = 0; round < 3; ++round)
        for (const auto& c : cases)
            EXPECT_EQ(found(c.index, c.key), c.found) << c.index << " " << c.key.toString().toStdString() << " #" << round;
}

// The kind of each file, judged without changing any file of the folder.
TEST_F(DaoTest, ExaminingAFileTellsLogsFromForeignAndDamagedFilesWithoutChangingIt) {
    add({"K1ABC", "W1AW"});
    TableDef big = db_.createTableDef("Notes");
    big.appendField(FieldInfo::make("Text", FieldType::Memo));
    db_.appendTableDef(big);
    Recordset notes = db_.openRecordset("Notes");
    // 200 texts of 500 characters make some 100,000 characters, so the file spans many pages and
    // the cut copies below really lose stored data.
    for (int i = 0; i < 200; ++i) {
        notes.addNew();
        notes.setValue("Text", QString(500, QChar(u'a' + i % 26)));
        notes.update();
    }
    notes.close();
    EXPECT_EQ(engine().examineFile(path_, "QSOs"), FileKind::Ready); // open here
    db_.close();
    const QByteArray log = testsupport::readFile(path_);

    // Writes the file and returns its path, so that the table of cases can create its files while
    // it is being filled.
    auto write = [&](const char* name, const QByteArray& bytes) {
        testsupport::writeFile(tmp_.file(name), bytes);
        return tmp_.file(name);
    };
    QByteArray badHeader = log;
    badHeader.replace(16, 4, "\x00\x03\x07\x07"); // no such page size
    // SQLite's file header is the first 100 bytes and stays whole; what follows on the first page,
    // where the schema is stored, is overwritten. The file thus looks like a database until its
    // schema is read.
    QByteArray badSchema = log;
    for (int i = 100; i < 4096; ++i)
        badSchema[i] = static_cast<char>(0xA5);
    const QString foreign = tmp_.file("foreign.sqlite");
    {
        daotest::OtherProgram program(foreign);
        program.exec("CREATE TABLE Other(x); INSERT INTO Other VALUES(1)");
    }
    // A log whose last changes are still in its write-ahead file, as a crash leaves it.
    const QString crashed = tmp_.file("crashed.db");
    {
        // The copies must be made while this writer is alive: closing the last connection would
        // fold the write-ahead file into the main file and delete it. The row would then no longer
        // depend on the -wal copy.
        daotest::OtherProgram writer(tmp_.file("writing.db"));
        writer.exec("PRAGMA journal_mode=WAL; CREATE TABLE QSOs(Call TEXT); INSERT INTO QSOs VALUES('K1ABC')");
        for (const char* side : {"", "-wal", "-shm"})
            QFile::copy(tmp_.file("writing.db") + side, crashed + side);
    }
    QDir().mkdir(tmp_.file("folder.db"));
    // Foreign means content that is no database at all, an empty file included; another program's
    // valid database is NoTable. A folder counts as Absent. Even the first 10 bytes of a log are
    // told from foreign content and give Damaged. Table names match without regard to case.
    const struct {
        QString path;
        const char* table;
        FileKind kind;
    } cases[] = {
        {tmp_.file("absent.db"), "QSOs", FileKind::Absent},
        {tmp_.file("folder.db"), "QSOs", FileKind::Absent},
        {write("empty.db", {}), "QSOs", FileKind::Foreign},
        {write("text.db", QByteArray(8192, 'x')), "QSOs", FileKind::Foreign},
        {path_, "QSOs", FileKind::Ready},
        {path_, "qsos", FileKind::Ready},
        {path_, "Nothing", FileKind::NoTable},
        {foreign, "QSOs", FileKind::NoTable},
        {crashed, "QSOs", FileKind::Ready},
        {write("cut.db", log.left(log.size() / 2)), "QSOs", FileKind::Damaged},
        {write("cutmore.db", log.left(3000)), "QSOs", FileKind::Damaged},
        {write("header.db", log.left(10)), "QSOs", FileKind::Damaged},
        {write("pagesize.db", badHeader), "QSOs", FileKind::Damaged},
        {write("schema.db", badSchema), "QSOs", FileKind::Damaged},
    };
    // One entry per file, its name with a hash of its bytes, in name order: a changed byte shows,
    // and so does a side file left behind or removed.
    auto folder = [&] {
        QStringList state;
        for (const QFileInfo& f : QDir(tmp_.path()).entryInfoList(QDir::Files, QDir::Name))
            state << f.fileName() + ":" + QString::number(qHash(testsupport::readFile(f.filePath())));
        return state;
    };
    // Taken after the case table is built, since filling it writes files, and before the first
    // examination.
    const QStringList before = folder();
    for (const auto& c : cases)
        EXPECT_EQ(engine().examineFile(c.path, c.table), c.kind) << QFileInfo(c.path).fileName().toStdString();
    EXPECT_EQ(folder(), before);

    // Held by another program that writes it exclusively.
    daotest::OtherProgram holder(foreign);
    // In exclusive locking mode the connection keeps its lock after the statement ends, so the
    // file cannot be read even though no transaction is open.
    ASSERT_EQ(holder.exec("PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; INSERT INTO Other VALUES(2)"),
              SQLITE_OK);
    EXPECT_EQ(engine().examineFile(foreign, "Other"), FileKind::Held);
}

// After a checkpoint the main file alone holds every stored row, as a copy
// of it made by a file-sync tool or after a crash would.
// A file of its full length whose one page was overwritten: the header and
// the last rows read as ever, only a check of every page tells.
TEST_F(DaoTest, AnOverwrittenPageIsFoundByTheCheckAndNoCommitReachesTheFile) {
    Recordset rs = db_.openRecordset("QSOs");
    for (int i = 0; i < 600; ++i) {
        rs.addNew();
        rs.setValue("Call", QStringLiteral("K%1ABC").arg(i));
        rs.setValue("Comment", QString(60, QChar(u'a' + i % 26)));
        rs.update();
    }
    rs.close();
    db_.close();
    // This copy is made before any damage and serves as the file that must pass the check. Two
    // further files are damaged, each under a different name pattern, and the assertions stop the
    // test if no page was overwritten.
    const QString whole = tmp_.file("whole.db");
    ASSERT_TRUE(QFile::copy(path_, whole));
    const QString index = tmp_.file("index.db");
    ASSERT_TRUE(QFile::copy(path_, index));
    ASSERT_GT(testsupport::overwriteLeafPage(path_, "QSOs"), 0);
    ASSERT_GT(testsupport::overwriteLeafPage(index, "QSOs$%"), 0);

    EXPECT_EQ(engine().checkFileIntegrity(whole).state, IntegrityVerdict::Whole);
    for (const QString& damaged : {path_, index}) {
        SCOPED_TRACE(damaged.toStdString());
        EXPECT_EQ(engine().examineFile(damaged, "QSOs"), FileKind::Ready) << "its length and last rows are whole";
        const IntegrityVerdict v = engine().checkFileIntegrity(damaged);
        EXPECT_EQ(v.state, IntegrityVerdict::Damaged);
        EXPECT_FALSE(v.problem.isEmpty());
    }

    // Held and checked in the background: reads go on, a commit waits for
    // the verdict and is then refused, and the file is as it was.
    struct Case {
        QString file;
        IntegrityVerdict::State state;
    };
    for (const Case& c : {Case{whole, IntegrityVerdict::Whole}, Case{path_, IntegrityVerdict::Damaged}}) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray before = testsupport::readFile(c.file);
        Database held = engine().openDatabase(c.file, Access::Exclusive);
        std::vector<IntegrityVerdict> told;
        // The callback collects into a vector and not a flag, so that a verdict told twice would
        // be noticed.
        held.checkIntegrityInBackground([&told](const IntegrityVerdict& v) { told.push_back(v); });
        EXPECT_EQ(held.tableDef("QSOs").recordCount(), 600);
        // add writes through the fixture's handle, so it is pointed at the file of this case.
        db_ = held;
        const int failure = errorOf([&] { add({"W1AW"}); });
        // The verdict can be read right after the commit attempt, before events are processed,
        // because the commit does not return until the check has ended.
        EXPECT_EQ(held.integrityVerdict().state, c.state) << "the commit waited for it";
        QElapsedTimer wait;
        wait.start();
        // The callback arrives through the event loop, so events must be processed for it to run.
        // Ten seconds bound the wait, and the assertion after it then fails instead of the test
        // hanging.
        while (told.empty() && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].state, c.state);
        if (c.state == IntegrityVerdict::Damaged) {
            EXPECT_EQ(failure, 3343);
            EXPECT_EQ(errorOf([&] { add({"W1AW"}); }), 3343) << "every commit";
            // Both handles are let go before the bytes are compared, so anything that closing
            // might write to the file would show too.
            held.close();
            db_ = Database();
            EXPECT_EQ(testsupport::readFile(c.file), before) << "nothing reached the file";
        } else {
            EXPECT_EQ(failure, 0);
            EXPECT_EQ(held.tableDef("QSOs").recordCount(), 601);
            held.close();
            db_ = Database();
        }
    }

    // A check stopped by the file's close tells nothing.
    {
        Database held = engine().openDatabase(whole, Access::Exclusive);
        bool told = false;
        held.checkIntegrityInBackground([&told](const IntegrityVerdict&) { told = true; });
        // Closed before events are processed: a verdict already queued for the callback would be
        // delivered by the next line and set the flag.
        held.close();
        QCoreApplication::processEvents();
        EXPECT_FALSE(told);
    }
}

TEST_F(DaoTest, ACheckpointPutsStoredRowsIntoTheMainFile) {
    add({"K1ABC", "W1AW"});
    db_.checkpoint();
    // This row is stored after the checkpoint and is still in the write-ahead file, so a copy of
    // the main file alone has two rows; after the second checkpoint a new copy has three.
    add({"DL1XYZ"});
    const QString copy = tmp_.file("copy.db");
    ASSERT_TRUE(QFile::copy(path_, copy));
    Database c = engine().openDatabase(copy);
    Recordset rs = c.openRecordset("QSOs");
    EXPECT_EQ(calls(rs), QStringList({"K1ABC", "W1AW"}));
    c.close();
    db_.checkpoint();
    // QFile::copy does not overwrite an existing file, so the first copy has to be removed, after
    // its handle is closed.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(path_, copy));
    c = engine().openDatabase(copy);
    EXPECT_EQ(c.tableDef("QSOs").recordCount(), 3);
}

// A long operation reads the held file through a map of it: rows written,
// changed and folded into the main file meanwhile (the file growing past
// its size when the map began) read back as written, with the map and after it.
TEST_F(DaoTest, ReadsThroughAMapOfTheFileSeeEveryWrite) {
    db_.close();
    db_ = engine().openDatabase(path_, Access::Exclusive);
    // The limit is 1 GiB, far above the file's size, so the map can take in the rows added below.
    // A limit of 0, used further on, turns mapping off.
    db_.setReadMapping(qint64(1) << 30);
    const QString longText(500, QLatin1Char('x'));
    Recordset rs = db_.openRecordset("QSOs");
    db_.beginTrans();
    // 2000 rows with 500 characters each come to about a million characters, which makes the file
    // outgrow the size it had when mapping was set.
    for (int i = 0; i < 2000; ++i) {
        rs.addNew();
        rs.setValue("Call", QStringLiteral("C%1").arg(i));
        rs.setValue("Comment", longText);
        rs.update();
    }
    db_.commitTrans();
    db_.checkpoint();
    rs.findFirst("Call = 'C1500'");
    ASSERT_FALSE(rs.noMatch());
    // This changes a row whose page the first checkpoint has already put into the main file, so
    // the second one rewrites a page in place instead of adding to the end.
    rs.edit();
    rs.setValue("Zone", 7);
    rs.update();
    db_.checkpoint();
    for (int mapping : {1, 0}) {
        db_.setReadMapping(mapping ? qint64(1) << 30 : 0);
        Recordset again = db_.openRecordset("QSOs", "Zone = 7");
        EXPECT_EQ(calls(again), QStringList{"C1500"}) << mapping;
        EXPECT_EQ(db_.tableDef("QSOs").recordCount(), 2000) << mapping;
        // C1999 was stored last and so lies in the part the file gained; comparing its whole text
        // would reveal a stale or short read there.
        Recordset last = db_.openRecordset("QSOs", "Call = 'C1999'");
        ASSERT_EQ(last.recordCount(), 1);
        last.moveFirst();
        EXPECT_EQ(last.value("Comment").toString(), longText);
    }
    rs.close();
    db_.close();
    db_ = engine().openDatabase(path_, Access::Exclusive);
    Recordset reopened = db_.openRecordset("QSOs", "Zone = 7");
    EXPECT_EQ(calls(reopened), QStringList{"C1500"});
}

// A row is safe once its transaction commits: a program killed before any
// checkpoint leaves it in the write-ahead file, where the next opening finds it.
TEST_F(DaoTest, ACommittedRowSurvivesTheProgramKilledBeforeACheckpoint) {
    add({"K1ABC"});
    // Closed before the fork, because an SQLite connection must not be carried into a child
    // process; parent and child each open their own.
    db_.close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Database held = engine().openDatabase(path_, Access::Exclusive);
        Recordset rs = held.openRecordset("QSOs");
        held.beginTrans();
        rs.addNew();
        rs.setValue("Call", QStringLiteral("W1AW"));
        rs.update();
        held.commitTrans();
        rs.addNew();
        rs.setValue("Call", QStringLiteral("DL1XYZ"));
        rs.update(); // outside a transaction: committed on its own
        // SIGKILL runs no destructors and no exit handlers, so the database is not closed and no
        // closing checkpoint takes place. Should the signal fail to end the child, _exit does so
        // without the test framework's cleanup, and the parent's check of the status fails.
        std::raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Guards the point of the test: without this file the rows would have been in the main file
    // already, and finding them would say nothing about recovery.
    ASSERT_TRUE(QFile::exists(path_ + "-wal")) << "the rows were never folded into the main file";
    db_ = engine().openDatabase(path_, Access::Exclusive);
    Recordset rs = db_.openRecordset("QSOs");
    EXPECT_EQ(calls(rs), QStringList({"K1ABC", "W1AW", "DL1XYZ"}));
}

TEST_F(DaoTest, RecordCountOfATableFollowsItsRowsWithoutReadingThem) {
    // One definition is kept throughout and asked again after each change, so its count must not
    // be a value remembered from when it was fetched. It goes 0, 3, 2 after a delete, 4 inside the
    // transaction, 2 after the rollback, and 3 with another program's row.
    TableDef def = db_.tableDef("QSOs");
    EXPECT_EQ(def.recordCount(), 0);
    add({"A1", "B2", "C3"});
    EXPECT_EQ(def.recordCount(), 3);
    Recordset rs = db_.openRecordset("QSOs");
    // A newly opened recordset with rows stands on its first one, so the delete needs no move
    // before it.
    rs.deleteRow();
    EXPECT_EQ(def.recordCount(), 2);
    db_.beginTrans();
    add({"D4", "E5"});
    EXPECT_EQ(def.recordCount(), 4);
    db_.rollback();
    EXPECT_EQ(def.recordCount(), 2);
    {
        daotest::OtherProgram other(path_);
        ASSERT_EQ(other.exec("INSERT INTO QSOs(Call) VALUES('F6')"), SQLITE_OK);
    }
    EXPECT_EQ(def.recordCount(), 3);
    // A definition not yet appended has no table behind it and counts 0, whereas one whose table
    // has been deleted gives 3078.
    EXPECT_EQ(db_.createTableDef("New").recordCount(), 0);
    db_.deleteTableDef("QSOs");
    EXPECT_EQ(errorOf([&] { def.recordCount(); }), 3078);
}

// Opening a file the layer did not make adds nothing to it; the layer's own
// tables come with the first definition it stores.
TEST_F(DaoTest, OpeningAFileAddsNoTablesToIt) {
    const QString foreign = tmp_.file("foreign.sqlite");
    {
        daotest::OtherProgram program(foreign);
        program.exec("CREATE TABLE Other(Name VARCHAR(20)); INSERT INTO Other VALUES('x')");
    }
    Database d = engine().openDatabase(foreign);
    EXPECT_EQ(d.tableNames(), QStringList{"Other"});
    EXPECT_EQ(d.tableDef("Other").fields().size(), 1u);
    EXPECT_EQ(d.openRecordset("Other").recordCount(), 1);
    d.close();
    // Looked at through a separate connection after the close, so tables added while opening,
    // listing, counting or closing would all appear in sqlite_master.
    daotest::OtherProgram look(foreign);
    EXPECT_EQ(look.rows("SELECT name FROM sqlite_master"), QStringList{"Other"});
}
