// SQLite's quick check of a file's pages: on a connection, on a file read
// by a connection of its own, and in the background for a held file, whose
// commits wait for the verdict.
#include "platform/dao/detail/Connection.h"

#include "platform/dao/Collation.h"
#include "platform/dao/jet/JetExpr.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>
#include <sqlite3.h>

#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace dao::detail {

struct IntegrityGate {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool stopped = false;
    sqlite3* checker = nullptr; // the check's own connection while it reads
    IntegrityVerdict verdict;
    std::thread worker;
};

namespace {

// The niceness of the check's thread (0 is the program's; 19 the least share).
constexpr int kCheckNiceness = 10;

// The check's rows: the file is whole when its one row says "ok". It stops
// at the first problem: one is enough to tell a damaged file.
IntegrityVerdict quickCheckOn(sqlite3* db) {
    IntegrityVerdict v;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &s, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(s)) != SQLITE_ROW)
            break;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const QString line = QString::fromUtf8(text ? text : "");
        // A problem's row begins with a line naming the database.
        if (line != QLatin1String("ok") && v.problem.isEmpty())
            v.problem = line.section(QLatin1Char('\n'), -1).trimmed();
    }
    const int code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db) & 0xff;
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(s);
    if (code == SQLITE_OK) {
        v.state = v.problem.isEmpty() ? IntegrityVerdict::Whole : IntegrityVerdict::Damaged;
    } else if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        v.state = IntegrityVerdict::Damaged;
        v.problem = message;
    } else {
        v = IntegrityVerdict(); // interrupted, or the file could not be read
    }
    return v;
}

QByteArray fileUri(const QString& path, const char* query) {
    return QByteArrayLiteral("file:") + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") + '?' + query;
}

// A read-only connection that knows the layer's collation and functions
// (indexes are declared with them), takes no lock while it waits, and is
// used on one thread only.
sqlite3* openChecker(const QByteArray& uri) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 0);
    registerTextCollation(db);
    jet::registerFunctions(db);
    return db;
}

} // namespace

IntegrityVerdict quickCheckFile(const QString& path) {
    // Without a write-ahead log the file is read as it lies, without a lock
    // or a side file; with one, through the log as any reader reads it.
    const QFileInfo wal(path + QStringLiteral("-wal"));
    const QList<QByteArray> uris = wal.exists() && wal.size() > 0
                                       ? QList<QByteArray>{fileUri(path, "mode=ro&readonly_shm=1"), fileUri(path, "mode=ro")}
                                       : QList<QByteArray>{fileUri(path, "immutable=1")};
    IntegrityVerdict v;
    for (const QByteArray& uri : uris) {
        if (sqlite3* db = openChecker(uri)) {
            v = quickCheckOn(db);
            sqlite3_close_v2(db);
        }
        if (v.state != IntegrityVerdict::Unknown)
            break;
    }
    return v;
}

IntegrityVerdict Connection::quickCheck() { return db_ ? quickCheckOn(db_) : IntegrityVerdict(); }

void Connection::checkIntegrityInBackground(std::function<void(const IntegrityVerdict&)> done) {
    if (integrityGate_ || !db_ || access_ == Access::ReadOnly) // (one check per connection)
        return;
    // The main file made whole: the check reads it alone, as it lies, while
    // no commit can change it.
    int logFrames = -1, folded = -1;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &folded) != SQLITE_OK ||
        logFrames != folded)
        return;
    auto gate = std::make_shared<IntegrityGate>();
    integrityGate_ = gate;
    sqlite3_commit_hook(db_, &Connection::commitGate, this);
    // Its own connection's descriptor does not end this connection's locks
    // when it closes: SQLite keeps a file's descriptors open while any
    // connection of the process holds a lock on it.
    const QByteArray uri = fileUri(path_, "immutable=1");
    gate->worker = std::thread([gate, uri, done = std::move(done)] {
        // A lower share of the cores than the program's own thread (the
        // start-up and the operator's work go first), never none: a commit
        // may be waiting for the verdict.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kCheckNiceness);
        IntegrityVerdict v;
        if (sqlite3* db = openChecker(uri)) {
            bool go = false;
            {
                std::lock_guard lock(gate->m);
                go = !gate->stopped;
                if (go)
                    gate->checker = db;
            }
            if (go)
                v = quickCheckOn(db);
            {
                std::lock_guard lock(gate->m);
                gate->checker = nullptr;
            }
            sqlite3_close_v2(db);
        }
        {
            std::lock_guard lock(gate->m);
            gate->verdict = gate->stopped ? IntegrityVerdict() : v;
            gate->done = true;
        }
        gate->cv.notify_all();
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || !done)
            return;
        QMetaObject::invokeMethod(
            app,
            [gate, done] {
                IntegrityVerdict given;
                {
                    std::lock_guard lock(gate->m);
                    if (gate->stopped)
                        return;
                    given = gate->verdict;
                }
                done(given);
            },
            Qt::QueuedConnection);
    });
}

IntegrityVerdict Connection::integrityVerdict() const {
    if (!integrityGate_)
        return {};
    std::lock_guard lock(integrityGate_->m);
    return integrityGate_->done ? integrityGate_->verdict : IntegrityVerdict();
}

int Connection::commitGate(void* connection) {
    const std::shared_ptr<IntegrityGate> gate = static_cast<Connection*>(connection)->integrityGate_;
    if (!gate)
        return 0;
    std::unique_lock lock(gate->m);
    gate->cv.wait(lock, [&gate] { return gate->done; });
    return gate->verdict.state == IntegrityVerdict::Damaged ? 1 : 0; // non-zero: rolled back
}

void Connection::stopIntegrityCheck() {
    if (!integrityGate_)
        return;
    const std::shared_ptr<IntegrityGate> gate = std::move(integrityGate_);
    integrityGate_.reset();
    {
        std::lock_guard lock(gate->m);
        gate->stopped = true;
        if (gate->checker)
            sqlite3_interrupt(gate->checker);
    }
    if (gate->worker.joinable())
        gate->worker.join();
    if (db_)
        sqlite3_commit_hook(db_, nullptr, nullptr);
}

} // namespace dao::detail
