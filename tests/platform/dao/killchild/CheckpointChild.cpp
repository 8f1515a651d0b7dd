// A writer killed while a checkpoint extends the main file of its database,
// for CheckpointKillTest: makes a database at the path named first, commits
// as many rows as the second argument says into its write-ahead file, then
// folds them into the main file and kills itself (SIGKILL) as the fold first
// writes past the main file's end. Page 1 then holds the new size while the
// main file is still short, and the write-ahead file holds the rest.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QCoreApplication>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>

namespace {

// Puts a thin layer between SQLite and the platform's own VFS and uses it to die at a chosen
// write. Opening a file through the layer records whether it is a main database; the other calls
// pass straight to the wrapped file, and only the write call looks at that mark. The program
// registers the layer before it opens a database, builds the table, commits the rows, and only
// then arms the kill and starts the checkpoint.
sqlite3_vfs* realVfs = nullptr;
// Stays false while the table and rows are written, since creating the database also extends the
// main file and would otherwise end the process too early.
bool armed = false;

// A file of the engine's own VFS, wrapped: the real file follows it.
struct KillFile {
    // Must stay the first member: SQLite passes a pointer to it, and the wrappers cast that
    // pointer back to KillFile.
    sqlite3_file base;
    // Points into the same allocation, just behind this struct, so it is never freed separately.
    sqlite3_file* real;
    bool mainDb;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<KillFile*>(f)->real; }

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), p, n, at); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    if (armed && reinterpret_cast<KillFile*>(f)->mainDb) {
        sqlite3_int64 size = 0;
        // A write that starts at or past the end would lengthen the file. With 8192 bytes on disk,
        // a write at 4096 replaces a page and passes; one at 8192 kills the process before
        // reaching the disk.
        if (real(f)->pMethods->xFileSize(real(f), &size) == SQLITE_OK && at >= size) {
            // SIGKILL runs no exit handlers, so buffered output, the committed line among it,
            // would be lost without this flush.
            std::fflush(stdout);
            std::raise(SIGKILL);
        }
    }
    return real(f)->pMethods->xWrite(real(f), p, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); }
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return real(f)->pMethods->xFetch(real(f), at, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

// Version 3 tells SQLite that the shared-memory and fetch entries are present; write-ahead logging
// uses the former. The entries follow the order of the SQLite struct.
const sqlite3_io_methods killMethods = {3,        xClose,     xRead,        xWrite,    xTruncate,   xSync,
                                        xFileSize, xLock,     xUnlock,      xCheckReservedLock,       xFileControl,
                                        xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,    xShmBarrier,
                                        xShmUnmap, xFetch,    xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* k = reinterpret_cast<KillFile*>(f);
    k->real = reinterpret_cast<sqlite3_file*>(k + 1);
    k->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = realVfs->xOpen(realVfs, name, k->real, flags, outFlags);
    // SQLite closes a file whenever its method table is set, even after a failed open, so the
    // wrapper has one only if the real file does.
    k->base.pMethods = k->real->pMethods ? &killMethods : nullptr;
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: dao_checkpoint_child <database> <rows>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int rows = QString::fromLocal8Bit(argv[2]).toInt();

    realVfs = sqlite3_vfs_find(nullptr);
    // Static because SQLite keeps the pointer after registration. The copy inherits the calls not
    // replaced below, such as delete and access.
    static sqlite3_vfs vfs = *realVfs;
    vfs.zName = "varnoke-checkpoint-kill";
    // SQLite allocates this many bytes per open file, room for the wrapper and the real file
    // behind it: 24 + 120 = 144, say.
    vfs.szOsFile = static_cast<int>(sizeof(KillFile)) + realVfs->szOsFile;
    vfs.xOpen = xOpen;
    vfs.pNext = nullptr;
    // The 1 makes this the default VFS, used by opens that name none.
    sqlite3_vfs_register(&vfs, 1);

    {
        dao::Database db = dao::Engine::instance().createDatabase(path);
        dao::TableDef t = db.createTableDef(QStringLiteral("QSOs"));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Call"), dao::FieldType::Text, 20));
        t.appendField(dao::FieldInfo::make(QStringLiteral("Comment"), dao::FieldType::Memo));
        t.appendIndex({QStringLiteral("Callsign"), {QStringLiteral("Call")}, false, false});
        db.appendTableDef(t);
        db.close(); // the table in the main file
    }
    dao::Database db = dao::Engine::instance().openDatabase(path, dao::Access::Exclusive);
    // An automatic checkpoint could extend the main file before the kill is armed.
    db.setAutoCheckpoint(false);
    db.beginTrans();
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    for (int i = 0; i < rows; ++i) {
        rs.addNew();
        // Zero-padded to five digits: row 7 becomes K00007.
        rs.setValue(QStringLiteral("Call"), QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')));
        rs.setValue(QStringLiteral("Comment"), QStringLiteral("row %1 ").arg(i).repeated(20));
        rs.update();
    }
    rs.close();
    db.commitTrans();
    std::printf("committed %d\n", rows);
    armed = true;
    db.checkpoint();
    // Reached only if the checkpoint returns without such a write; exit code 1 differs from the 2
    // for bad usage.
    std::printf("not killed\n");
    return 1;
}
