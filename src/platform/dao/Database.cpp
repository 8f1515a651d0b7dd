/*
 * Gives out handles on database files, with one connection per file behind them. Engine turns a
 * path into a canonical key, looks for a live connection under it and opens one if there is none;
 * the map holds weak pointers, so it keeps no connection alive by itself. Database methods that
 * need the connection reach it through st(), which refuses a closed handle. Transactions, cache
 * settings and access mode belong to the connection, so handles on the same file share them.
 */
#include "platform/dao/Database.h"

#include "platform/dao/Errors.h"
#include "platform/dao/Memory.h"
#include "platform/dao/detail/PageMemory.h"
#include "platform/dao/detail/State.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace dao {

using detail::Connection;
using detail::Ctx;

// ---------------------------------------------------------------- database

Database::Database() = default;

// Covers both a handle that was never opened (no state) and one whose state has lost its
// connection. The dereference below relies on err::raise not returning.
detail::DatabaseState& Database::st() const {
    if (!s_ || !s_->conn)
        err::raise(err::ObjectClosed);
    return *s_;
}

bool Database::isOpen() const { return s_ && s_->conn; }
QString Database::name() const { return st().path; }
QString Database::locale() const { return st().live().locale(); }

Recordset Database::openRecordset(const QString& table, RecordsetType type, bool readOnly) {
    Connection& k = st().live();
    auto m = k.table(table);
    if (!m)
        err::raise(err::TableNotFound, table);
    auto c = std::make_shared<detail::CursorState>();
    c->db = s_;
    c->type = type;
    // Read-only counts for table recordsets alone; with another type the request is dropped
    // without an error.
    c->readOnly = readOnly && type == RecordsetType::Table;
    c->table = m->name;
    detail::openCursor(c);
    return Recordset(c);
}

Recordset Database::openRecordset(const QString& table, const QString& filter, const QString& sort) {
    Connection& k = st().live();
    auto m = k.table(table);
    if (!m)
        err::raise(err::TableNotFound, table);
    auto c = std::make_shared<detail::CursorState>();
    c->db = s_;
    c->type = RecordsetType::Dynaset;
    c->table = m->name;
    // A blank filter adds no condition and a blank sort no order, so empty or all-space texts open
    // the whole table.
    if (!filter.trimmed().isEmpty())
        c->where.push_back(k.criteria(*m, filter));
    if (!sort.trimmed().isEmpty())
        c->order = jet::translateOrder(sort, detail::TableSchema(*m));
    detail::openCursor(c);
    return Recordset(c);
}

QStringList Database::tableNames() const { return st().live().tableNames(); }
bool Database::hasTable(const QString& name) const { return st().live().table(name) != nullptr; }

void Database::beginTrans() {
    Connection& k = st().live();
    // The held read goes first, because SQLite refuses BEGIN while a transaction is open.
    k.releaseRead();
    k.exec(QStringLiteral("BEGIN"), Ctx::Write);
}
void Database::commitTrans() {
    Connection& k = st().live();
    // If the COMMIT throws, the two lines after it are skipped: no change is announced and no read
    // is taken up while the transaction may still be open.
    k.exec(QStringLiteral("COMMIT"), Ctx::Write);
    k.dataChanged();
    k.holdRead();
}
void Database::rollback() {
    Connection& k = st().live();
    // These two come before the ROLLBACK, while rows written inside the transaction can still be
    // read.
    k.readDeferredRows();
    k.readRowsInParts();
    // SQLite ends a transaction by itself after some errors, such as a full disk, and a ROLLBACK
    // without one would then fail.
    if (k.inTransaction())
        k.exec(QStringLiteral("ROLLBACK"), Ctx::Write);
    k.holdRead();
    // Rows added or removed inside the transaction are back as they were.
    k.schemaChanged();
    // Nothing here records which tables the transaction touched, so all of them are reported. The
    // names are asked for after schemaChanged, since tables created or dropped inside the
    // transaction are back as they were too.
    for (const QString& t : k.tableNames())
        k.tableRowsChanged(t);
}

bool Database::inTransaction() const { return st().live().inTransaction(); }
quint64 Database::storageFailures() const { return st().live().storageFailures(); }
int Database::lastStorageError() const { return st().live().lastStorageError(); }

void Database::checkpoint() { st().live().checkpoint(); }
void Database::setAutoCheckpoint(bool on) { st().live().setAutoCheckpoint(on); }
void Database::leaveFoldToNextCheckpoint() { st().live().leaveFoldToNextCheckpoint(); }
void Database::setReadMapping(qint64 bytes) { st().live().setReadMapping(bytes); }
void Database::setPageCacheKiB(int kib) {
    // Zero or a negative size selects the default.
    st().live().setPageCacheKiB(kib > 0 ? kib : detail::Connection::kDefaultPageCacheKiB);
}

QStringList Database::integrityCheck() { return st().live().integrityCheck(); }
void Database::checkIntegrityInBackground(std::function<void(const IntegrityVerdict&)> done) {
    st().live().checkIntegrityInBackground(std::move(done));
}
IntegrityVerdict Database::integrityVerdict() const { return st().live().integrityVerdict(); }

void Database::close() { st().close(); }

// ---------------------------------------------------------------- engine

namespace {

// One connection per file, shared while any handle on it is open.
QHash<QString, std::weak_ptr<Connection>>& connections() {
    static QHash<QString, std::weak_ptr<Connection>> map;
    return map;
}

// Makes one key of the different spellings of a path, links and relative paths included.
// canonicalFilePath is empty for a file that does not exist, so a new file gets its directory's
// canonical path plus its name, which is the key it will have once created. If the directory is
// missing too, the absolute path has to do.
QString canonical(const QString& path) {
    const QFileInfo fi(path);
    if (fi.exists())
        return fi.canonicalFilePath();
    const QString dir = fi.absoluteDir().canonicalPath();
    return dir.isEmpty() ? fi.absoluteFilePath() : QDir(dir).filePath(fi.fileName());
}

// Gives the live connection under a key, or null. An entry whose connection has ended is dropped
// here, when it is next looked up.
std::shared_ptr<Connection> shared(const QString& key) {
    auto it = connections().find(key);
    if (it == connections().end())
        return nullptr;
    auto c = it->lock();
    if (!c)
        connections().erase(it);
    return c;
}

// Each call makes its own state around the shared connection, keeping the caller's spelling of the
// path for name().
Database handle(std::shared_ptr<Connection> c, const QString& path) {
    auto s = std::make_shared<detail::DatabaseState>();
    s->conn = std::move(c);
    s->path = path;
    return detail::DatabaseAccess::make(std::move(s));
}

} // namespace

Engine& Engine::instance() {
    static Engine e;
    return e;
}

Database Engine::createDatabase(const QString& path, const QString& locale) {
    const QFileInfo fi(path);
    if (fi.exists())
        err::raise(err::DatabaseExists);
    if (path.isEmpty() || !fi.absoluteDir().exists())
        err::raise(err::BadPath, path);
    const QString key = canonical(path);
    auto c = Connection::open(key, true, Access::Shared, locale);
    // The map takes its weak pointer before the next line moves c into the handle.
    connections().insert(key, c);
    return handle(std::move(c), path);
}

Database Engine::openDatabase(const QString& path, Access access) {
    const QFileInfo fi(path);
    if (!fi.exists())
        err::raise(err::FileNotFound, path);
    if (!fi.isFile())
        err::raise(err::CannotOpen, path);
    const QString key = canonical(path);
    if (auto c = shared(key)) {
        // A connection opened read-only cannot serve a writer, so that request is refused. The
        // other way round, a read-only request shares the connection with whatever access it has.
        if (access != Access::ReadOnly && c->access() == Access::ReadOnly)
            err::raise(err::FileInUse, path);
        // This changes the one connection, so handles already open on the file become exclusive
        // with it.
        if (access == Access::Exclusive)
            c->reopen(Access::Exclusive);
        return handle(std::move(c), path);
    }
    // The read-only attribute (the owner's write permission) refuses the file
    // even for a user whom the system would let write it anyway.
    if (access != Access::ReadOnly && (!(QFile::permissions(path) & QFileDevice::WriteOwner) || !fi.isWritable()))
        err::raise(err::CannotOpen, path);
    if (access == Access::ReadOnly && !fi.isReadable())
        err::raise(err::CannotOpen, path);
    auto c = Connection::open(key, false, access);
    // Done before the connection enters the map: if it throws, no later open finds a half-prepared
    // connection.
    c->upgradeTextIndexes();
    connections().insert(key, c);
    return handle(std::move(c), path);
}

void Engine::compactDatabase(const QString& src, const QString& dst) {
    if (!QFileInfo::exists(src))
        err::raise(err::FileNotFound, src);
    const QFileInfo out(dst);
    if (out.exists())
        err::raise(err::DatabaseExists);
    if (dst.isEmpty() || !out.absoluteDir().exists())
        err::raise(err::BadPath, dst);
    const QString key = canonical(src);
    // An open file is copied through its own connection; otherwise the one opened here ends with
    // this function.
    auto c = shared(key);
    if (!c)
        c = Connection::open(key, false, Access::Shared);
    c->releaseRead(); // copied outside any transaction
    try {
        // SQLite refuses VACUUM inside a transaction, hence the release above and the holdRead on
        // both ways out. The statement lives in the try block, so it is destroyed before either
        // holdRead. Binding the target spares quoting it.
        detail::Stmt s = c->prepare(QStringLiteral("VACUUM INTO ?1"), Ctx::DdlSql);
        s.bind(1, out.absoluteFilePath());
        s.run(Ctx::DdlSql);
    } catch (...) {
        c->holdRead();
        throw;
    }
    c->holdRead();
}

// Refuses a file with a live connection here. The connection opened for the log is a temporary
// that nothing keeps, so it closes again at the end of its statement.
void Engine::releaseFile(const QString& path) {
    const QString key = canonical(path);
    if (shared(key))
        err::raise(err::FileInUse, path);
    // A write-ahead log left behind (by a crash) is folded in by opening and
    // closing the file: the last connection to close checkpoints it.
    if (QFileInfo::exists(path) && QFileInfo::exists(path + QStringLiteral("-wal")))
        Connection::open(key, false, Access::Shared);
}

FileKind Engine::examineFile(const QString& path, const QString& table, QStringList* fields) {
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        return FileKind::Absent;
    // An open file is answered from its connection's own schema. The list in fields is replaced
    // only when the table is found, and fields may be null.
    if (auto c = shared(canonical(path))) {
        const auto m = c->table(table);
        if (m && fields) {
            fields->clear();
            for (const FieldInfo& f : m->fields)
                *fields << f.name;
        }
        return m ? FileKind::Ready : FileKind::NoTable;
    }
    return Connection::examine(path, table, fields);
}

IntegrityVerdict Engine::checkFileIntegrity(const QString& path) {
    if (auto c = shared(canonical(path)))
        return c->quickCheck();
    return detail::quickCheckFile(path);
}

bool Engine::isInUse(const QString& path) const { return shared(canonical(path)) != nullptr; }

bool Engine::isHeldElsewhere(const QString& path) {
    if (!QFileInfo::exists(path))
        err::raise(err::FileNotFound, path);
    const QString key = canonical(path);
    // A connection of this program would hold the file itself, so the question is only put when
    // there is none.
    if (shared(key))
        err::raise(err::FileInUse, path);
    return Connection::heldElsewhere(key);
}

void Engine::failWritesAfter(int count, int error) {
    // Every negative count becomes -1. Both values are static, so they apply across connections
    // and not to one file.
    Connection::writesBeforeFailure = count < 0 ? -1 : count;
    Connection::writeFailure = error;
}

void releaseCache(const Database& db) { detail::DatabaseAccess::connection(db).releaseCache(); }

bool releaseCacheOver(const Database& db, qint64 keptBytes) {
    detail::Connection& k = detail::DatabaseAccess::connection(db);
    // A cache of exactly keptBytes stays; the result tells whether a release was made.
    if (k.cacheBytes() <= keptBytes)
        return false;
    k.releaseCache();
    return true;
}

qint64 cacheBytes(const Database& db) { return detail::DatabaseAccess::connection(db).cacheBytes(); }

void giveBackFreedMemory() { detail::pagememory::giveBackFreed(); }

void Engine::setBusyTimeout(int ms) {
    // The static value serves connections opened later; the loop brings it to those already live
    // and passes over ended ones.
    Connection::busyTimeoutMs = ms;
    for (const auto& w : std::as_const(connections()))
        if (auto c = w.lock())
            c->applyBusyTimeout();
}

} // namespace dao
