#include "platform/dao/detail/Connection.h"
#include "platform/dao/detail/PageMemory.h"

#include "platform/dao/Collation.h"
#include "platform/dao/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <functional>

namespace dao::detail {

namespace {
// The engine keeps no memory statistics, set before it first starts: each of
// its allocations would otherwise take a process-wide lock to count itself.
const bool kNoMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
// Its page buffers on large pages (see PageMemory.h), set before it starts too.
const bool kPageMemory = pagememory::install();
// (The memory SQLite gives a statement's or savepoint's undo journal before
// it goes to a temporary file stays its own, 64 KiB: the journal is kept in
// blocks of that size and moved to the file a block to a write, and SQLite's
// own layer over the system's files takes a write's length modulo 128 KiB
// (its pages are 64 KiB at the most): with larger blocks, a journal that
// outgrew its memory failed as a full disk, 3049.)
// A write past the process's file-size limit fails (EFBIG, taken as a full
// disk) instead of ending the process without a word (SIGXFSZ).
const bool kFileSizeLimitFails = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;

constexpr int kMaxCachedStatements = 400;
constexpr int kMaxCachedCriteria = 512;

QString collate() { return QStringLiteral(" COLLATE ") + QString::fromLatin1(kTextCollation); }
} // namespace

// ---------------------------------------------------------------- names and types

QString quoteIdent(const QString& name) {
    QString s;
    s.reserve(name.size() + 2);
    s += QLatin1Char('"');
    if (name.contains(QLatin1Char('"')))
        s += QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        s += name;
    s += QLatin1Char('"');
    return s;
}

QString indexSqlName(const QString& table, const QString& index) { return table + QLatin1Char('$') + index; }

QString slashKeyExpression(IndexKey key, const QString& quotedColumn) {
    switch (key) {
    case IndexKey::AfterLastSlash:
        return QStringLiteral("jet_slashlast(") + quotedColumn + QLatin1Char(')');
    case IndexKey::BetweenSlashes:
        return QStringLiteral("jet_slashinner(") + quotedColumn + QLatin1Char(')');
    case IndexKey::Value:
        break;
    }
    return quotedColumn;
}

bool isInternalTable(const QString& name) {
    return name.startsWith(QLatin1String("_dao_"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// Declared types chosen so that column affinity never rewrites a value:
// text columns have TEXT affinity ("05" stays "05"), Memo is not NUMERIC.
QString columnDefinition(const FieldInfo& f) {
    QString type;
    switch (f.type) {
    case FieldType::Boolean: type = QStringLiteral("BOOLEAN"); break;
    case FieldType::Integer: type = QStringLiteral("SMALLINT"); break;
    case FieldType::Long: type = QStringLiteral("INTEGER"); break;
    case FieldType::Single: type = QStringLiteral("FLOAT"); break;
    case FieldType::Double: type = QStringLiteral("DOUBLE"); break;
    case FieldType::Date: type = QStringLiteral("DATETIME"); break;
    case FieldType::Text: type = QStringLiteral("VARCHAR(%1)").arg(f.size) + collate(); break;
    case FieldType::Memo: type = QStringLiteral("LONGTEXT") + collate(); break;
    }
    return quoteIdent(f.name) + QLatin1Char(' ') + type;
}

FieldInfo fieldFromDeclaredType(const QString& name, const QString& declared) {
    const QString d = declared.trimmed().toUpper();
    FieldType t;
    int size = 0;
    if (d == QLatin1String("BOOLEAN") || d.contains(QLatin1String("BOOL")))
        t = FieldType::Boolean;
    else if (d == QLatin1String("SMALLINT"))
        t = FieldType::Integer;
    else if (d.contains(QLatin1String("INT")))
        t = FieldType::Long;
    else if (d == QLatin1String("FLOAT"))
        t = FieldType::Single;
    else if (d.contains(QLatin1String("DOUB")) || d.contains(QLatin1String("REAL")) ||
             d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("NUM")))
        t = FieldType::Double;
    else if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME")))
        t = FieldType::Date;
    else if (d.contains(QLatin1String("CHAR")) && d.contains(QLatin1Char('('))) {
        t = FieldType::Text;
        const int open = d.indexOf(QLatin1Char('('));
        size = d.mid(open + 1, d.indexOf(QLatin1Char(')'), open) - open - 1).trimmed().toInt();
        if (size <= 0)
            size = 255;
    } else
        t = FieldType::Memo;
    FieldInfo f = FieldInfo::make(name, t, size);
    return f;
}

QString shiftParams(const QString& sql, int offset) {
    QString out;
    out.reserve(sql.size() + 8);
    int maxSeen = 0;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (!quote.isNull()) {
            out += ch;
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
            out += ch;
            continue;
        }
        if (ch != QLatin1Char('?')) {
            out += ch;
            continue;
        }
        int j = i + 1;
        while (j < sql.size() && sql[j].isDigit())
            ++j;
        const int n = j > i + 1 ? QStringView(sql).mid(i + 1, j - i - 1).toInt() : maxSeen + 1;
        maxSeen = std::max(maxSeen, n);
        out += QLatin1Char('?') + QString::number(n + offset);
        i = j - 1;
    }
    return out;
}

int TableMeta::fieldIndex(const QString& name) const {
    auto it = exact.constFind(name);
    if (it != exact.constEnd())
        return *it;
    return folded.value(name.toLower(), -1);
}

const IndexInfo* TableMeta::index(const QString& name) const {
    for (const IndexInfo& i : indexes)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

std::optional<jet::Column> TableSchema::find(const QString& name) const {
    const int i = meta_.fieldIndex(name);
    if (i < 0)
        return std::nullopt;
    return jet::Column{meta_.fields[i].name, static_cast<int>(meta_.fields[i].type)};
}

// ---------------------------------------------------------------- statements

Stmt::Stmt(Connection* c, sqlite3_stmt* s, std::shared_ptr<CachedStmt> cached)
    : c_(c), s_(s), cached_(std::move(cached)) {}

Stmt::Stmt(Stmt&& o) noexcept
    : c_(o.c_), s_(o.s_), cached_(std::move(o.cached_)), ownTexts_(std::move(o.ownTexts_)) {
    o.s_ = nullptr;
}

Stmt::~Stmt() {
    if (!s_)
        return;
    if (cached_ && !cached_->orphan) {
        sqlite3_reset(s_);
        if (cached_->keptBinds.empty())
            sqlite3_clear_bindings(s_);
        cached_->inUse = false;
    } else {
        sqlite3_finalize(s_);
    }
}

void Stmt::bindNull(int i) { sqlite3_bind_null(s_, i); }
void Stmt::bind(int i, qint64 v) { sqlite3_bind_int64(s_, i, v); }
void Stmt::bind(int i, double v) { sqlite3_bind_double(s_, i, v); }
void Stmt::bind(int i, const QString& v) {
    // A short ASCII text (a key, a letter) is its own UTF-8: copied through
    // the stack rather than converted into a new array (SQLite copies it).
    constexpr qsizetype kShort = 64;
    if (v.size() <= kShort) {
        char ascii[kShort];
        const QChar* text = v.constData();
        qsizetype n = 0;
        while (n < v.size() && text[n].unicode() < 0x80) {
            ascii[n] = static_cast<char>(text[n].unicode());
            ++n;
        }
        if (n == v.size()) {
            sqlite3_bind_text64(s_, i, n ? ascii : "", static_cast<sqlite3_uint64>(n), SQLITE_TRANSIENT, SQLITE_UTF8);
            return;
        }
    }
    const QByteArray u = v.toUtf8();
    sqlite3_bind_text64(s_, i, u.constData(), static_cast<sqlite3_uint64>(u.size()), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

void Stmt::bind(int i, const Value& v) {
    switch (v.type()) {
    case Value::Type::Null: bindNull(i); break;
    case Value::Type::Boolean: bind(i, static_cast<qint64>(v.toBool() ? -1 : 0)); break;
    case Value::Type::Integer:
    case Value::Type::Long: bind(i, v.toLongLong()); break;
    case Value::Type::Single:
    case Value::Type::Double:
    case Value::Type::Date: bind(i, v.toDouble()); break;
    case Value::Type::Text: bind(i, *v.textPtr()); break;
    }
}

char* RowTexts::room(size_t n) {
    if (n > size || !bytes) {
        size = std::max(n, size * 2);
        bytes = std::make_unique<char[]>(size);
    }
    return bytes.get();
}

// The UTF-8 of a text as QString::toUtf8 gives it, written at out (three
// bytes a UTF-16 unit at most); the bytes written, or -1 for a text with a
// lone surrogate, which is left to toUtf8.
static qsizetype utf8Into(QStringView t, char* out) {
    char* o = out;
    const char16_t* p = t.utf16();
    const char16_t* end = p + t.size();
    while (p < end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            *o++ = static_cast<char>(u);
        } else if (u < 0x800) {
            *o++ = static_cast<char>(0xc0 | (u >> 6));
            *o++ = static_cast<char>(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            *o++ = static_cast<char>(0xe0 | (u >> 12));
            *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3f));
            *o++ = static_cast<char>(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t c = QChar::surrogateToUcs4(u, *p++);
            *o++ = static_cast<char>(0xf0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            *o++ = static_cast<char>(0x80 | (c & 0x3f));
        } else {
            return -1;
        }
    }
    return o - out;
}

// Room for the UTF-8 of the texts among the values (three bytes a UTF-16
// unit at most).
static size_t utf8RoomFor(const std::vector<Value>& values, const std::vector<int>* only) {
    size_t need = 0;
    const size_t count = only ? only->size() : values.size();
    for (size_t k = 0; k < count; ++k)
        if (const QString* t = values[only ? static_cast<size_t>((*only)[k]) : k].textPtr())
            need += 3 * static_cast<size_t>(t->size());
    return need + 1;
}

// Binds one value of a row; a text's UTF-8 is written at out, which moves
// past it (the text stays bound there until the statement is reset).
void Stmt::bindRowValue(int at, const Value& v, char*& out) {
    const QString* t = v.textPtr();
    if (!t) {
        bind(at, v);
        return;
    }
    const qsizetype n = utf8Into(*t, out);
    if (n < 0) {
        bind(at, *t);
        return;
    }
    sqlite3_bind_text64(s_, at, out, static_cast<sqlite3_uint64>(n), SQLITE_STATIC, SQLITE_UTF8);
    out += n;
}

void Stmt::bindRow(int first, const std::vector<Value>& values, const std::vector<int>* only) {
    char* out = (cached_ ? cached_->texts : ownTexts_).room(utf8RoomFor(values, only));
    const size_t count = only ? only->size() : values.size();
    for (size_t k = 0; k < count; ++k)
        bindRowValue(first + static_cast<int>(k), values[only ? static_cast<size_t>((*only)[k]) : k], out);
}

void Stmt::bindRowKeeping(int first, const std::vector<Value>& values) {
    if (!cached_) {
        bindRow(first, values);
        return;
    }
    enum : unsigned char { kBindAgain, kNull, kEmptyText };
    std::vector<unsigned char>& kept = cached_->keptBinds;
    if (kept.size() != values.size() || cached_->keptFirst != first) {
        kept.assign(values.size(), kBindAgain);
        cached_->keptFirst = first;
    }
    char* out = cached_->texts.room(utf8RoomFor(values, nullptr));
    for (size_t i = 0; i < values.size(); ++i) {
        const Value& v = values[i];
        const QString* t = v.textPtr();
        const unsigned char now = v.isNull() ? kNull : t && t->isEmpty() ? kEmptyText : kBindAgain;
        if (now != kBindAgain && kept[i] == now)
            continue;
        kept[i] = now;
        if (now == kEmptyText) // (bound where it stays valid while kept)
            sqlite3_bind_text64(s_, first + static_cast<int>(i), "", 0, SQLITE_STATIC, SQLITE_UTF8);
        else
            bindRowValue(first + static_cast<int>(i), v, out);
    }
}

void Stmt::bind(int i, const jet::SqlParam& p) {
    if (std::holds_alternative<qint64>(p))
        bind(i, std::get<qint64>(p));
    else if (std::holds_alternative<double>(p))
        bind(i, std::get<double>(p));
    else if (std::holds_alternative<QString>(p))
        bind(i, std::get<QString>(p));
    else
        bindNull(i);
}

void Stmt::bindAll(const std::vector<jet::SqlParam>& ps, int first) {
    for (size_t k = 0; k < ps.size(); ++k)
        bind(first + static_cast<int>(k), ps[k]);
}

// What a statement that changes the file does: whether it may take rows
// away (every one but a plain INSERT or UPDATE: rowids only grow, and no
// update moves one), whether it only adds rows (a plain INSERT), and the
// table it writes when it is one statement on one table named at its start.
static WriteKind writeKindOf(sqlite3_stmt* s) {
    const QString sql = QString::fromUtf8(sqlite3_sql(s)).trimmed();
    WriteKind kind;
    int at = 0;
    const auto word = [&](const char* w) {
        const QLatin1String v(w);
        if (!QStringView(sql).mid(at).startsWith(v, Qt::CaseInsensitive) ||
            (at + v.size() < sql.size() && !sql[at + v.size()].isSpace()))
            return false;
        at += static_cast<int>(v.size());
        while (at < sql.size() && sql[at].isSpace())
            ++at;
        return true;
    };
    const auto orConflict = [&] {
        if (word("OR"))
            for (const char* w : {"ROLLBACK", "ABORT", "REPLACE", "FAIL", "IGNORE"})
                if (word(w))
                    return qstrcmp(w, "REPLACE") != 0;
        return true;
    };
    const bool replaces = sql.contains(QLatin1String("REPLACE"), Qt::CaseInsensitive);
    if (word("INSERT")) {
        kind.mayRemoveRows = replaces;
        kind.addsOnly = orConflict() && !replaces && !sql.contains(QLatin1String("ON CONFLICT"), Qt::CaseInsensitive);
        if (!word("INTO"))
            return kind;
    } else if (word("REPLACE")) {
        if (!word("INTO"))
            return kind;
    } else if (word("UPDATE")) {
        kind.mayRemoveRows = replaces;
        orConflict();
    } else if (!(word("DELETE") && word("FROM"))) {
        return kind;
    }
    QString name;
    if (at < sql.size() && sql[at] == QLatin1Char('"')) {
        for (++at; at < sql.size(); ++at) {
            if (sql[at] == QLatin1Char('"')) {
                if (at + 1 < sql.size() && sql[at + 1] == QLatin1Char('"'))
                    ++at;
                else
                    break;
            }
            name += sql[at];
        }
        ++at;
    } else {
        while (at < sql.size() && (sql[at].isLetterOrNumber() || sql[at] == QLatin1Char('_')))
            name += sql[at++];
    }
    if (at < sql.size() && sql[at] == QLatin1Char('.'))
        return kind; // a schema's table
    kind.table = name.toLower();
    return kind;
}

bool Stmt::step(Ctx ctx, const QString& arg) {
    if ((c_->hasDeferredRows() || c_->hasRowsInParts()) && !sqlite3_stmt_busy(s_) && !sqlite3_stmt_readonly(s_)) {
        std::optional<WriteKind> oneOff;
        std::optional<WriteKind>& known = cached_ ? cached_->writeKind : oneOff;
        if (!known)
            known = writeKindOf(s_);
        const WriteKind kind = *known; // (reading the rows may drop the statement from the cache)
        if (c_->hasDeferredRows() && kind.mayRemoveRows)
            c_->readDeferredRows();
        if (c_->hasRowsInParts() && !kind.addsOnly)
            c_->readRowsInParts(kind.table);
    }
    if (c_->hasRowidRuns() && !sqlite3_stmt_busy(s_) && !sqlite3_stmt_readonly(s_))
        c_->forgetRowidRuns();
    // Writes failing on demand (Engine::failWritesAfter): checked as a
    // statement that changes the file starts.
    if (Connection::writesBeforeFailure >= 0 && !sqlite3_stmt_busy(s_) && !sqlite3_stmt_readonly(s_)) {
        if (Connection::writesBeforeFailure == 0) {
            if (Connection::writeFailure == err::OutOfResources || Connection::writeFailure == err::DiskError)
                c_->noteStorageFailure(Connection::writeFailure);
            err::raise(Connection::writeFailure);
        }
        --Connection::writesBeforeFailure;
    }
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    c_->fail(sqlite3_extended_errcode(c_->db()), ctx, arg);
}

void Stmt::reset() { sqlite3_reset(s_); }

bool Stmt::isNull(int col) const { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
int Stmt::type(int col) const { return sqlite3_column_type(s_, col); }
QByteArrayView Stmt::bytes(int col) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(s_, col));
    return QByteArrayView(p, sqlite3_column_bytes(s_, col));
}
qint64 Stmt::int64(int col) const { return sqlite3_column_int64(s_, col); }
double Stmt::real(int col) const { return sqlite3_column_double(s_, col); }
QByteArrayView Stmt::utf8(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
    return QByteArrayView(p, sqlite3_column_bytes(s_, col));
}
QString Stmt::text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
    return QString::fromUtf8(p, sqlite3_column_bytes(s_, col));
}

Value typedValue(sqlite3_value* v, FieldType t) {
    const int st = sqlite3_value_type(v);
    if (st == SQLITE_NULL)
        return Value();
    const auto text = [v] {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v));
    };
    if (isTextType(t))
        return Value(text());
    if (st == SQLITE_TEXT || st == SQLITE_BLOB) // written by another program
        return convert(Value(text()), t).value_or(Value());
    switch (t) {
    case FieldType::Boolean: return Value(sqlite3_value_int64(v) != 0);
    case FieldType::Integer: return Value(static_cast<qint16>(sqlite3_value_int64(v)));
    case FieldType::Long: return Value(static_cast<int>(sqlite3_value_int64(v)));
    case FieldType::Single: return Value(static_cast<float>(sqlite3_value_double(v)));
    case FieldType::Double: return Value(sqlite3_value_double(v));
    case FieldType::Date: return Value::date(sqlite3_value_double(v));
    default: break;
    }
    return Value();
}

Value Stmt::value(int col, FieldType t) const { return typedValue(sqlite3_column_value(s_, col), t); }

// ---------------------------------------------------------------- connection

// The URI that opens a file read-only. Without a write-ahead log beside it
// the file is immutable: read without locks and without the side files a
// read-only connection to a WAL file would otherwise create.
static QByteArray readOnlyUri(const QString& path) {
    const bool immutable = !QFileInfo::exists(path + QStringLiteral("-wal"));
    return QByteArrayLiteral("file:") + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") +
           (immutable ? QByteArrayLiteral("?immutable=1") : QByteArrayLiteral("?mode=ro"));
}

void Connection::connect(bool create) {
    const bool readOnly = access_ == Access::ReadOnly;
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    QByteArray name;
    if (readOnly) {
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = readOnlyUri(path_);
        immutable_ = name.endsWith("?immutable=1");
    } else {
        flags |= SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        name = path_.toUtf8();
    }
    const int rc = sqlite3_open_v2(name.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_CANTOPEN)
            err::raise(create ? err::BadPath : err::CannotOpen, path_);
        fail(rc, Ctx::Open);
    }
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1)
        err::raise(err::CannotOpen, path_);
    sqlite3_extended_result_codes(db_, 1);
    jet::registerFunctions(db_);

    // Probe with no waiting: a file another program holds is refused at once.
    sqlite3_busy_timeout(db_, 0);
    if (readOnly) {
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master"), Ctx::Open); // not a database: 3343
        applyBusyTimeout();
        holdRead();
        return;
    }
    // Held: set before the file is first read, so that the connection takes
    // the file's exclusive lock and keeps the write-ahead log's index in its
    // own memory, where no other program can reach it.
    if (access_ == Access::Exclusive)
        exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"), Ctx::Open);
    exec(QStringLiteral("PRAGMA journal_mode=WAL"), Ctx::Open);
    if (!create || access_ == Access::Exclusive) {
        exec(QStringLiteral("BEGIN IMMEDIATE"), Ctx::Open);
        exec(QStringLiteral("ROLLBACK"), Ctx::Open);
    }
    applyBusyTimeout();
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"), Ctx::Open);
    // A page cache that holds the hot index pages of a large log (64 MB at
    // most, instead of SQLite's 2 MB): a row added to a log of a million QSOs
    // then costs about what it costs in a small one.
    setPageCacheKiB(kDefaultPageCacheKiB);
    if (readMapping_ > 0)
        setReadMapping(readMapping_);
}

void Connection::holdRead() {
    if (!immutable_ || readHeld_ || !sqlite3_get_autocommit(db_))
        return;
    exec(QStringLiteral("BEGIN"), Ctx::Read);
    exec(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"), Ctx::Read); // the read starts here
    readHeld_ = true;
}

void Connection::releaseRead() {
    if (!readHeld_)
        return;
    readHeld_ = false;
    exec(QStringLiteral("COMMIT"), Ctx::Read);
}

void Connection::disconnect() {
    if (!db_)
        return;
    stopIntegrityCheck();
    readHeld_ = false;
    dropStatements();
    if (access_ != Access::ReadOnly) // fold the write-ahead log in so the main file alone holds every row
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::shared_ptr<Connection> Connection::open(const QString& path, bool create, Access access, const QString& locale) {
    std::shared_ptr<Connection> c(new Connection);
    c->path_ = path;
    c->access_ = access;
    c->connect(create);
    if (create) {
        c->ensureMetaTables(Ctx::Open);
        Stmt s = c->prepare(QStringLiteral("INSERT OR REPLACE INTO \"_dao_meta\"(key, value) VALUES('locale', ?1)"),
                            Ctx::Open);
        s.bind(1, locale);
        s.run(Ctx::Open);
    }
    return c;
}

void Connection::reopen(Access access) {
    if (access == access_)
        return;
    if (access != Access::Exclusive || access_ != Access::Shared || savepointDepth > 0 ||
        !sqlite3_get_autocommit(db_))
        err::raise(err::FileInUse, path_);
    for (const auto& e : std::as_const(stmts_))
        if (e->inUse)
            err::raise(err::FileInUse, path_);
    disconnect();
    access_ = access;
    try {
        connect(false);
    } catch (...) {
        // Another program has the file: go on sharing it.
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
        access_ = Access::Shared;
        try {
            connect(false);
        } catch (...) {
        }
        schemaChanged();
        throw;
    }
    schemaChanged(); // another program may have changed the file in between
}

namespace {

quint32 bigEndian32(const char* p) {
    return (quint32(quint8(p[0])) << 24) | (quint32(quint8(p[1])) << 16) | (quint32(quint8(p[2])) << 8) |
           quint32(quint8(p[3]));
}

quint32 littleEndian32(const char* p) {
    return (quint32(quint8(p[3])) << 24) | (quint32(quint8(p[2])) << 16) | (quint32(quint8(p[1])) << 8) |
           quint32(quint8(p[0]));
}

// The running checksum of a write-ahead log over whole 8-byte groups, its
// words read in the byte order the log's magic names.
void walChecksum(const char* data, qsizetype bytes, bool bigEndianWords, quint32& s1, quint32& s2) {
    const auto word = bigEndianWords ? bigEndian32 : littleEndian32;
    for (qsizetype i = 0; i + 8 <= bytes; i += 8) {
        s1 += word(data + i) + s2;
        s2 += word(data + i + 4) + s1;
    }
}

// Whether a database whose main file holds its first `inFile` whole pages
// has every later page in its write-ahead log: in a frame the log's
// checksums vouch for, up to its last commit, whose database size is then
// the one that counts. A process killed while a checkpoint extended the main
// file leaves the header of the new size with the file still short; the log
// then holds the rest, and the file is whole.
bool writeAheadLogHoldsTheRest(const QString& walPath, quint32 pageSize, quint32 inFile) {
    QFile wal(walPath);
    if (!wal.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = wal.read(32);
    if (header.size() < 32)
        return false;
    const quint32 magic = bigEndian32(header.constData());
    if ((magic & 0xfffffffe) != 0x377f0682 || bigEndian32(header.constData() + 8) != pageSize)
        return false;
    const bool bigEndianWords = magic & 1;
    quint32 s1 = 0, s2 = 0;
    walChecksum(header.constData(), 24, bigEndianWords, s1, s2);
    if (s1 != bigEndian32(header.constData() + 24) || s2 != bigEndian32(header.constData() + 28))
        return false;
    const quint32 salt1 = bigEndian32(header.constData() + 16), salt2 = bigEndian32(header.constData() + 20);
    QHash<quint32, qint64> firstFrame; // of each page the log holds
    qint64 frames = 0, lastCommit = -1;
    quint32 committedPages = 0;
    QByteArray frame(24 + qsizetype(pageSize), Qt::Uninitialized);
    for (; wal.read(frame.data(), frame.size()) == frame.size(); ++frames) {
        const char* f = frame.constData();
        if (bigEndian32(f + 8) != salt1 || bigEndian32(f + 12) != salt2)
            break;
        walChecksum(f, 8, bigEndianWords, s1, s2);
        walChecksum(f + 24, pageSize, bigEndianWords, s1, s2);
        if (s1 != bigEndian32(f + 16) || s2 != bigEndian32(f + 20))
            break;
        const quint32 page = bigEndian32(f);
        if (page == 0)
            break;
        firstFrame.insert(page, firstFrame.value(page, frames));
        if (const quint32 size = bigEndian32(f + 4); size != 0) {
            lastCommit = frames;
            committedPages = size;
        }
    }
    if (lastCommit < 0)
        return false;
    for (quint32 p = inFile + 1; p <= committedPages; ++p)
        if (firstFrame.value(p, lastCommit + 1) > lastCommit)
            return false;
    return true;
}

// What the first bytes of a file say: the engine's header, and whether the
// file is as long as the header says, or its write-ahead log holds the pages
// it lacks (then *inLog is set: the file is only whole with its log). Returns
// Ready when nothing is wrong yet.
FileKind examineHeader(const QString& path, bool* inLog) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FileKind::Unreadable;
    const qint64 size = f.size();
    const QByteArray head = f.read(100);
    static const QByteArray magic("SQLite format 3", 16); // with its closing zero
    if (size == 0)
        return FileKind::Foreign;
    if (head.size() < magic.size()) // the start of a header at most
        return magic.startsWith(head) ? FileKind::Damaged : FileKind::Foreign;
    if (!head.startsWith(magic))
        return FileKind::Foreign;
    if (head.size() < 100)
        return FileKind::Damaged;
    const auto be = [&head](int at, int bytes) {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | static_cast<quint8>(head[at + i]);
        return v;
    };
    const quint32 pageSize = be(16, 2) == 1 ? 65536 : be(16, 2);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return FileKind::Damaged;
    const quint32 inFile = static_cast<quint32>(size / pageSize);
    // The page count in the header is valid when its change counters agree.
    const quint32 pages = be(28, 4);
    const bool cutShort = size % pageSize != 0 || (be(92, 4) == be(24, 4) && pages > inFile);
    if (cutShort && !writeAheadLogHoldsTheRest(path + QStringLiteral("-wal"), pageSize, inFile))
        return FileKind::Damaged; // truncated
    *inLog = cutShort;
    return FileKind::Ready;
}

// Connections that run only the layer's own statements need no functions,
// but no connection takes double-quoted text as a string.
void noStringsInDoubleQuotes(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int*>(nullptr));
}

FileKind kindOfFailure(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return FileKind::Held;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_IOERR: return FileKind::Damaged;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return FileKind::Unreadable;
    default: return FileKind::Damaged;
    }
}

} // namespace

// What the file holds, read through one URI; with fields, the names of the
// table's fields when it has the table.
static FileKind examineThrough(const QByteArray& uri, const QString& table, QStringList* fields) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return kindOfFailure(rc);
    }
    sqlite3_busy_timeout(db, 0);
    noStringsInDoubleQuotes(db);
    // Runs a statement (with ?1 bound to arg unless it is null); row sees each row.
    const auto run = [db](const QByteArray& sql, const QString& arg, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* s = nullptr;
        int r = sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        if (r == SQLITE_OK) {
            if (!arg.isNull()) {
                const QByteArray a = arg.toUtf8();
                sqlite3_bind_text(s, 1, a.constData(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
            }
            while ((r = sqlite3_step(s)) == SQLITE_ROW)
                row(s);
            if (r == SQLITE_DONE)
                r = SQLITE_OK;
        }
        if (r != SQLITE_OK)
            r = sqlite3_extended_errcode(db);
        sqlite3_finalize(s);
        return r;
    };
    bool found = false;
    rc = run("SELECT name FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE", table,
             [&found](sqlite3_stmt*) { found = true; });
    if (rc == SQLITE_OK && found) {
        // The table's last rows: a file cut short loses them first.
        rc = run("SELECT rowid FROM " + quoteIdent(table).toUtf8() + " ORDER BY rowid DESC LIMIT 1", QString(),
                 [](sqlite3_stmt*) {});
    }
    if (rc == SQLITE_OK && found && fields) {
        fields->clear();
        rc = run("SELECT name FROM pragma_table_info(?1)", table, [fields](sqlite3_stmt* s) {
            *fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                         sqlite3_column_bytes(s, 0));
        });
    }
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        return kindOfFailure(rc);
    return found ? FileKind::Ready : FileKind::NoTable;
}

// Without a write-ahead log the main file is read as immutable. A log is read
// without writing its index file; a log without an index file (an exclusive
// writer's, which then refuses the read, or one left by a crash of such a
// writer) is read from the main file, and only when that lacks the table
// (or is short of pages the log holds) through SQLite's own reading, which
// makes the index file.
FileKind Connection::examine(const QString& path, const QString& table, QStringList* fields) {
    bool inLog = false;
    const FileKind header = examineHeader(path, &inLog);
    if (header != FileKind::Ready)
        return header;
    const QByteArray file = QByteArrayLiteral("file:") + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/");
    const bool wal = QFileInfo::exists(path + QStringLiteral("-wal"));
    const bool shm = QFileInfo::exists(path + QStringLiteral("-shm"));
    QList<QByteArray> uris;
    if (!wal)
        uris = {file + "?immutable=1"};
    else if (shm || inLog)
        uris = {file + "?mode=ro&readonly_shm=1", file + "?mode=ro"};
    else
        uris = {file + "?mode=ro&readonly_shm=1", file + "?immutable=1", file + "?mode=ro"};
    FileKind kind = FileKind::Unreadable;
    for (const QByteArray& uri : uris) {
        kind = examineThrough(uri, table, fields);
        if (kind != FileKind::NoTable && kind != FileKind::Unreadable)
            break;
    }
    return kind;
}

bool Connection::heldElsewhere(const QString& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        err::raise(err::CannotOpen, path);
    }
    // In exclusive locking mode the first read asks for an exclusive lock on
    // the file, which every other connection's shared lock refuses: a reader
    // in write-ahead-log mode keeps its shared lock while it is open.
    sqlite3_busy_timeout(db, 0);
    noStringsInDoubleQuotes(db);
    bool held = false;
    for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE", "SELECT count(*) FROM sqlite_master",
                            "ROLLBACK"}) {
        const int r = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if ((r & 0xff) == SQLITE_BUSY || (r & 0xff) == SQLITE_LOCKED) {
            held = true;
            break;
        }
        if (r != SQLITE_OK) {
            sqlite3_close_v2(db);
            err::raise(err::CannotOpen, path);
        }
    }
    sqlite3_close_v2(db);
    return held;
}

Connection::~Connection() { disconnect(); }

bool Connection::hasMetaTables() {
    if (metaTables_ < 0) {
        Stmt s = prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
                                        "('_dao_meta', '_dao_fields', '_dao_indexes')"));
        metaTables_ = s.step(Ctx::Read) && s.int64(0) == 3 ? 1 : 0;
    }
    return metaTables_ == 1;
}

// Table and field names compare as SQLite's NOCASE does: they are ASCII in
// every file the program makes, and older files hold the tables so.
void Connection::ensureMetaTables(Ctx ctx) {
    if (hasMetaTables())
        return;
    const QString c = QStringLiteral(" COLLATE ") + QLatin1String(kOlderTextCollation);
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"_dao_meta\"(key TEXT PRIMARY KEY, value TEXT)"), ctx);
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"_dao_fields\"(tbl TEXT NOT NULL%1, fld TEXT NOT NULL%1, "
                        "attributes INTEGER NOT NULL, allow_zero_length INTEGER NOT NULL, PRIMARY KEY(tbl, fld))")
             .arg(c),
         ctx);
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"_dao_indexes\"(tbl TEXT NOT NULL%1, idx TEXT NOT NULL%1, "
                        "is_primary INTEGER NOT NULL, PRIMARY KEY(tbl, idx))")
             .arg(c),
         ctx);
    metaTables_ = 1;
}

void Connection::upgradeTextIndexes() {
    if (access_ == Access::ReadOnly)
        return;
    struct Older {
        QString name, sql;
    };
    std::vector<Older> older;
    {
        Stmt s = prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"));
        const QString mark = QStringLiteral(" COLLATE ") + QLatin1String(kOlderTextCollation);
        while (s.step(Ctx::Read)) {
            const QString name = s.text(0), sql = s.text(1);
            if (name.contains(QLatin1Char('$')) && !isInternalTable(name) && sql.contains(mark, Qt::CaseInsensitive))
                older.push_back({name, sql});
        }
    }
    if (older.empty())
        return;
    for (const Older& o : older) {
        QString sql = o.sql;
        sql.replace(QStringLiteral(" COLLATE ") + QLatin1String(kOlderTextCollation), collate(), Qt::CaseInsensitive);
        try {
            atomically(*this, Ctx::Ddl, [&] {
                exec(QStringLiteral("DROP INDEX ") + quoteIdent(o.name), Ctx::Ddl);
                exec(sql, Ctx::Ddl);
            });
        } catch (const platform::Error&) {
            // Keys the collation finds duplicate, or a file another program writes: left as it was.
        }
    }
    schemaChanged();
}

void Connection::checkpoint() {
    if (access_ == Access::ReadOnly || !db_)
        return;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
        fail(rc, Ctx::Write);
    if (autoCheckpointAfterFold_)
        setAutoCheckpoint(true);
}

void Connection::setAutoCheckpoint(bool on) {
    constexpr int kSqliteDefaultPages = 1000;
    if (access_ != Access::ReadOnly && db_)
        sqlite3_wal_autocheckpoint(db_, on ? kSqliteDefaultPages : 0);
    autoCheckpointAfterFold_ = false;
}

void Connection::leaveFoldToNextCheckpoint() {
    setAutoCheckpoint(false);
    autoCheckpointAfterFold_ = true;
}

void Connection::setReadMapping(qint64 bytes) {
    readMapping_ = std::max<qint64>(bytes, 0);
    if (db_)
        exec(QStringLiteral("PRAGMA mmap_size=") + QString::number(readMapping_), Ctx::Read);
}

void Connection::setPageCacheKiB(int kib) {
    if (db_)
        exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kib), Ctx::Open);
}

void Connection::releaseCache() {
    if (db_)
        sqlite3_db_release_memory(db_);
    pagememory::giveBackFreed();
}

qint64 Connection::cacheBytes() const {
    int now = 0, highest = 0;
    if (!db_ || sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_USED, &now, &highest, 0) != SQLITE_OK)
        return 0;
    return now;
}

QStringList Connection::integrityCheck() {
    QStringList problems;
    Stmt s = prepare(QStringLiteral("PRAGMA integrity_check"));
    while (s.step(Ctx::Read)) {
        const QString line = s.text(0);
        if (line != QLatin1String("ok"))
            problems << line;
    }
    return problems;
}

qint64 Connection::externalVersion() {
    Stmt s = prepare(QStringLiteral("PRAGMA data_version"));
    return s.step(Ctx::Read) ? s.int64(0) : 0;
}

qint64 Connection::rowCount(const QString& table) {
    const QString key = table.toLower();
    const qint64 external = access_ == Access::ReadOnly ? 0 : externalVersion();
    auto it = rowCounts_.constFind(key);
    if (it != rowCounts_.constEnd() && it->external == external)
        return it->rows;
    Stmt s = prepare(QStringLiteral("SELECT count(*) FROM ") + quoteIdent(table));
    const qint64 rows = s.step(Ctx::Read, table) ? s.int64(0) : 0;
    rowCounts_.insert(key, {rows, external});
    return rows;
}

qint64 Connection::knownRowCount(const QString& table) {
    const qint64 external = access_ == Access::ReadOnly ? 0 : externalVersion();
    auto it = rowCounts_.constFind(table.toLower());
    return it != rowCounts_.constEnd() && it->external == external ? it->rows : -1;
}

void Connection::noteRowCount(const QString& table, qint64 rows) {
    const qint64 external = access_ == Access::ReadOnly ? 0 : externalVersion();
    rowCounts_.insert(table.toLower(), {rows, external});
}

void Connection::noteRowidRuns(const QString& table, RowidRuns runs) {
    const QString key = table.toLower();
    const qint64 external = immutable_ ? 0 : externalVersion();
    rowidRuns_.insert(key, {std::move(runs), tableDataVersionOfKey(key), external});
}

const Connection::RowidRuns* Connection::keptRowidRuns(const QString& table) {
    if (rowidRuns_.isEmpty())
        return nullptr;
    const QString key = table.toLower();
    const auto it = rowidRuns_.constFind(key);
    if (it == rowidRuns_.constEnd())
        return nullptr;
    if (it->data != tableDataVersionOfKey(key) || it->external != (immutable_ ? 0 : externalVersion())) {
        rowidRuns_.remove(key);
        return nullptr;
    }
    return &it->runs;
}

void Connection::rowsAdded(const QString& table, qint64 n) {
    auto it = rowCounts_.find(table.toLower());
    if (it != rowCounts_.end())
        it->rows += n;
}

namespace {

bool noRoom(int cause) { return cause == ENOSPC || cause == EFBIG || cause == EDQUOT; }

// Whether the engine's last failed access to a file of the database ran out
// of room: the system's reason the engine kept, else the last one of the
// main file or of its write-ahead log (the engine keeps the global errno of
// a later call, which another call may have changed meanwhile).
bool failedForWantOfRoom(sqlite3* db) {
    if (noRoom(sqlite3_system_errno(db)))
        return true;
    int cause = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &cause) == SQLITE_OK && noRoom(cause))
        return true;
    sqlite3_file* log = nullptr;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log &&
           log->pMethods && log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &cause) == SQLITE_OK &&
           noRoom(cause);
}

} // namespace

void Connection::fail(int rc, Ctx ctx, const QString& arg) {
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        switch (ctx) {
        case Ctx::Open: err::raise(err::CannotOpen, path_);
        case Ctx::Write: err::raise(err::RecordLocked);
        case Ctx::DdlSql: err::raise(err::TableLockedDdl, arg);
        case Ctx::Ddl:
        case Ctx::Read: err::raise(err::TableLocked, arg);
        }
        break;
    case SQLITE_NOMEM: err::raise(err::OutOfResources);
    case SQLITE_FULL:
        noteStorageFailure(err::OutOfResources);
        err::raise(err::OutOfResources);
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY ||
            rc == SQLITE_CONSTRAINT_ROWID)
            err::raise(err::DuplicateKey);
        // A commit refused because the file's check found it damaged.
        if (rc == SQLITE_CONSTRAINT_COMMITHOOK)
            err::raise(err::UnrecognizedFormat, path_);
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: err::raise(err::UnrecognizedFormat, path_);
    case SQLITE_READONLY:
        if (ctx == Ctx::Open)
            err::raise(err::CannotOpen, path_);
        err::raise(err::ReadOnly);
    case SQLITE_CANTOPEN:
        if (ctx == Ctx::Open)
            err::raise(err::CannotOpen, path_);
        err::raise(err::DiskError);
    case SQLITE_IOERR: {
        if (rc == SQLITE_IOERR_NOMEM)
            err::raise(err::OutOfResources);
        // A write past the file-size limit or the user's quota fails as a
        // full disk does.
        const int number = db_ && failedForWantOfRoom(db_) ? err::OutOfResources : err::DiskError;
        noteStorageFailure(number);
        err::raise(number);
    }
    default: break;
    }
    throw platform::Error(err::EngineError, QStringLiteral("Database engine error: ") + msg);
}

void Connection::noteStorageFailure(int number) {
    ++storageFailures_;
    lastStorageError_ = number;
}

bool Connection::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

Stmt Connection::prepare(const QString& sql, Ctx ctx) {
    auto it = stmts_.constFind(sql);
    if (it != stmts_.constEnd() && !(*it)->inUse) {
        (*it)->inUse = true;
        if (!(*it)->keptBinds.empty()) { // (its bindings are for the user who kept it)
            sqlite3_clear_bindings((*it)->stmt);
            (*it)->keptBinds.clear();
        }
        return Stmt(this, (*it)->stmt, *it);
    }
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    const bool cache = it == stmts_.constEnd();
    const int rc = sqlite3_prepare_v3(db_, u.constData(), static_cast<int>(u.size()),
                                      cache ? SQLITE_PREPARE_PERSISTENT : 0, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        fail(rc, ctx);
    }
    if (!cache)
        return Stmt(this, s, nullptr);
    if (stmts_.size() >= kMaxCachedStatements)
        dropStatements();
    auto e = std::make_shared<CachedStmt>();
    e->stmt = s;
    e->inUse = true;
    stmts_.insert(sql, e);
    return Stmt(this, s, e);
}

void Connection::exec(const QString& sql, Ctx ctx, const QString& arg) {
    const QByteArray u = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db_, u.constData(), static_cast<int>(u.size()), &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        fail(rc, ctx, arg);
    }
    Stmt st(this, s, nullptr);
    while (st.step(ctx, arg)) {
    }
}

Stmt Connection::prepareKept(const QString& sql, std::shared_ptr<CachedStmt>& kept, Ctx ctx) {
    if (kept && !kept->orphan && !kept->inUse) {
        kept->inUse = true;
        return Stmt(this, kept->stmt, kept);
    }
    Stmt s = prepare(sql, ctx);
    kept = s.cached_;
    return s;
}

void Connection::dropStatements() {
    for (const auto& e : std::as_const(stmts_)) {
        e->orphan = true;
        if (!e->inUse) {
            sqlite3_finalize(e->stmt);
            e->stmt = nullptr;
        }
    }
    stmts_.clear();
}

void Connection::tableRowsChanged(const QString& table) {
    const QString key = table.toLower();
    ++tableVersions_[key];
    tableData_[key] = ++dataVersion_;
}

void Connection::schemaChanged() {
    ++schemaVersion_;
    dataChanged();
    tables_.clear();
    criteria_.clear();
    criteriaShapes_.clear();
    rowQueryShapes_.clear();
    rowCounts_.clear();
    rowidRuns_.clear();
    metaTables_ = -1;
    dropStatements();
}

void Connection::rowAdded(const QString& lowerCaseTable, qint64 rowid) {
    qint64& h = hwm_[lowerCaseTable];
    if (rowid > h)
        h = rowid;
    floorTopAt_[lowerCaseTable] = anyTableData_;
    ++tableVersions_[lowerCaseTable];
    tableData_[lowerCaseTable] = ++dataVersion_;
    auto it = rowCounts_.find(lowerCaseTable);
    if (it != rowCounts_.end())
        it->rows += 1;
}

void Connection::noteRowid(const QString& table, qint64 rowid) {
    qint64& h = hwm_[table.toLower()];
    if (rowid > h)
        h = rowid;
}

std::shared_ptr<const TableMeta> Connection::table(const QString& name) {
    const QString key = name.toLower();
    auto it = tables_.constFind(key);
    if (it != tables_.constEnd())
        return *it;
    auto m = loadTable(name);
    if (m)
        tables_.insert(key, m);
    return m;
}

namespace {
// An index on an expression: which slash part of which field it keys, read
// from its definition (an expression of some other kind keeps its empty
// field name).
void readSlashKey(Connection& k, const QString& sqlName, const TableMeta& m, IndexInfo& ii) {
    Stmt s = k.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND name=?1"));
    s.bind(1, sqlName);
    if (!s.step(Ctx::Read))
        return;
    static const QRegularExpression form(QStringLiteral("jet_(slashlast|slashinner)\\(\"((?:[^\"]|\"\")*)\"\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = form.match(s.text(0));
    if (!found.hasMatch())
        return;
    QString field = found.captured(2);
    field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    const int at = m.fieldIndex(field);
    ii.fields = QStringList{at >= 0 ? m.fields[static_cast<size_t>(at)].name : field};
    ii.key = found.captured(1).compare(QLatin1String("slashlast"), Qt::CaseInsensitive) == 0 ? IndexKey::AfterLastSlash
                                                                                           : IndexKey::BetweenSlashes;
}
// The value of an index of only the rows holding it ("... WHERE "field"
// COLLATE ... = 'value'", as createIndex writes it).
void readOnlyValue(Connection& k, const QString& sqlName, IndexInfo& ii) {
    Stmt s = k.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND name=?1"));
    s.bind(1, sqlName);
    if (!s.step(Ctx::Read))
        return;
    static const QRegularExpression form(QStringLiteral("\\sWHERE\\s.*=\\s*'((?:[^']|'')*)'\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = form.match(s.text(0));
    if (!found.hasMatch())
        return;
    ii.onlyValue = found.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
}
} // namespace

std::shared_ptr<TableMeta> Connection::loadTable(const QString& name) {
    if (name.isEmpty() || isInternalTable(name))
        return nullptr;
    auto m = std::make_shared<TableMeta>();
    {
        Stmt s = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?1") + collate());
        s.bind(1, name);
        if (!s.step(Ctx::Read))
            return nullptr;
        m->name = s.text(0);
    }
    const QString q = quoteIdent(m->name);
    {
        Stmt s = prepare(QStringLiteral("PRAGMA table_info(") + q + QLatin1Char(')'));
        while (s.step(Ctx::Read))
            m->fields.push_back(fieldFromDeclaredType(s.text(1), s.text(2)));
    }
    const bool flags = hasMetaTables();
    if (flags) {
        Stmt s = prepare(QStringLiteral("SELECT fld, attributes, allow_zero_length FROM \"_dao_fields\" WHERE tbl=?1"));
        s.bind(1, m->name);
        while (s.step(Ctx::Read)) {
            const QString f = s.text(0);
            for (FieldInfo& fi : m->fields)
                if (fi.name.compare(f, Qt::CaseInsensitive) == 0) {
                    fi.attributes = static_cast<int>(s.int64(1));
                    fi.allowZeroLength = s.int64(2) != 0;
                }
        }
    }
    for (int i = 0; i < static_cast<int>(m->fields.size()); ++i) {
        m->exact.insert(m->fields[i].name, i);
        m->folded.insert(m->fields[i].name.toLower(), i);
    }
    {
        QHash<QString, bool> primary;
        if (flags) {
            Stmt p = prepare(QStringLiteral("SELECT idx, is_primary FROM \"_dao_indexes\" WHERE tbl=?1"));
            p.bind(1, m->name);
            while (p.step(Ctx::Read))
                primary.insert(p.text(0).toLower(), p.int64(1) != 0);
        }

        const QString prefix = m->name + QLatin1Char('$');
        std::vector<IndexInfo> found;
        std::vector<bool> partial;
        Stmt s = prepare(QStringLiteral("PRAGMA index_list(") + q + QLatin1Char(')'));
        while (s.step(Ctx::Read)) {
            const QString sqlName = s.text(1);
            if (!sqlName.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            IndexInfo ii;
            ii.name = sqlName.mid(prefix.size());
            ii.unique = s.int64(2) != 0;
            partial.push_back(s.int64(4) != 0);
            ii.primary = primary.value(ii.name.toLower(), false);
            found.push_back(ii);
        }
        for (size_t n = 0; n < found.size(); ++n) {
            IndexInfo& ii = found[n];
            Stmt c = prepare(QStringLiteral("PRAGMA index_info(") + quoteIdent(prefix + ii.name) + QLatin1Char(')'));
            bool expression = false;
            while (c.step(Ctx::Read)) {
                expression = expression || c.isNull(2);
                const int at = m->fieldIndex(c.text(2));
                ii.fields << (at >= 0 ? m->fields[at].name : c.text(2));
            }
            if (expression)
                readSlashKey(*this, prefix + ii.name, *m, ii);
            if (partial[n])
                readOnlyValue(*this, prefix + ii.name, ii);
        }
        // PRAGMA index_list gives the newest first.
        m->indexes.assign(found.rbegin(), found.rend());
    }

    QStringList cols;
    QStringList params;
    for (size_t i = 0; i < m->fields.size(); ++i) {
        cols << quoteIdent(m->fields[i].name);
        params << QStringLiteral("?%1").arg(i + 2);
    }
    m->selectColumns = cols.join(QLatin1Char(','));
    m->selectRowSql = QStringLiteral("SELECT ") + m->selectColumns + QStringLiteral(" FROM ") + q +
                      QStringLiteral(" WHERE rowid=?1");
    m->insertSql = QStringLiteral("INSERT INTO ") + q + QStringLiteral("(rowid,") + cols.join(QLatin1Char(',')) +
                   QStringLiteral(") VALUES(max(coalesce((SELECT max(rowid) FROM ") + q +
                   QStringLiteral("),0),?1)+1,") + params.join(QLatin1Char(',')) + QLatin1Char(')');
    m->insertAboveSql = QStringLiteral("INSERT INTO ") + q + QStringLiteral("(rowid,") + cols.join(QLatin1Char(',')) +
                        QStringLiteral(") VALUES(?1+1,") + params.join(QLatin1Char(',')) + QLatin1Char(')');
    return m;
}

void Connection::applyBusyTimeout() { sqlite3_busy_timeout(db_, busyTimeoutMs); }

qint64 Connection::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }
int Connection::changes() const { return sqlite3_changes(db_); }

QStringList Connection::tableNames() {
    QStringList names;
    Stmt s = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name") + collate());
    while (s.step(Ctx::Read)) {
        const QString n = s.text(0);
        if (!isInternalTable(n))
            names << n;
    }
    return names;
}

QString Connection::locale() {
    if (!hasMetaTables())
        return QString();
    Stmt s = prepare(QStringLiteral("SELECT value FROM \"_dao_meta\" WHERE key='locale'"));
    return s.step(Ctx::Read) ? s.text(0) : QString();
}

jet::Sql Connection::criteria(const TableMeta& t, const QString& expr) {
    const QString table = t.name.toLower();
    const QString key = table + QChar(0x1f) + expr;
    auto it = criteria_.constFind(key);
    if (it != criteria_.constEnd())
        return *it;
    bool reused = false;
    jet::Sql sql = criteriaShapes_.translate(table, expr, TableSchema(t), &reused);
    // Criteria of a shape met before (a search per record) are bound again
    // when they come back; the text cache keeps what had to be translated.
    if (reused)
        return sql;
    if (criteria_.size() >= kMaxCachedCriteria)
        criteria_.clear();
    return *criteria_.insert(key, std::move(sql));
}

} // namespace dao::detail
