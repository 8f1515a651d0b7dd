#pragma once

// The floor of a file import: the rows an import stored, inserted again into
// the log as it stood before the import, through one prepared INSERT of
// SQLite itself (no layer, no record processing) in transactions of 50,000
// rows, with the log's own schema and indexes, a 1 GiB page cache, WAL and
// synchronous=NORMAL. What storing those rows costs the engine: an import
// cannot beat it by much. Each transaction's rows are read from the imported
// log before its clock starts.
#include "CpuTime.h"
#include "platform/dao/jet/JetExpr.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

namespace importfloor {

struct Result {
    double seconds = 0;
    double cpu = 0; // CPU seconds of the process meanwhile
    qint64 rows = 0;
    double itemsPerRow = 0;  // the items stored (not Null), on average
    double filledPerRow = 0; // of them, those that hold more than an empty text
    QString error;          // empty when every row was stored
};

// Inserts the rows of table QSOs of `imported` with a rowid above
// `lastRowidBefore` into table QSOs of `target` (a copy of the log before
// the import).
inline Result insertImportedRows(const QString& imported, qint64 lastRowidBefore, const QString& target) {
    Result r;
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* insert = nullptr;
    const auto fail = [&r](sqlite3* db, const char* what) {
        if (r.error.isEmpty())
            r.error = QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
    };
    if (sqlite3_open_v2(imported.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(target.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fail(from ? from : to, "open");
    } else {
        // The collation and functions the log's indexes use.
        dao::jet::registerFunctions(from);
        dao::jet::registerFunctions(to);
        sqlite3_exec(to, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-1048576", nullptr,
                     nullptr, nullptr);
        QStringList columns;
        {
            sqlite3_stmt* info = nullptr;
            sqlite3_prepare_v2(to, "PRAGMA table_info(QSOs)", -1, &info, nullptr);
            while (sqlite3_step(info) == SQLITE_ROW)
                columns << QLatin1Char('"') + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))) +
                               QLatin1Char('"');
            sqlite3_finalize(info);
        }
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const QByteArray select = (QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) +
                                   QStringLiteral(" FROM QSOs WHERE rowid > ?1 ORDER BY rowid"))
                                      .toUtf8();
        const QByteArray into = (QStringLiteral("INSERT INTO QSOs(") + columns.join(QLatin1Char(',')) +
                                 QStringLiteral(") VALUES(") + marks.join(QLatin1Char(',')) + QLatin1Char(')'))
                                    .toUtf8();
        if (sqlite3_prepare_v2(from, select.constData(), -1, &read, nullptr) != SQLITE_OK)
            fail(from, "select");
        else if (sqlite3_prepare_v2(to, into.constData(), -1, &insert, nullptr) != SQLITE_OK)
            fail(to, "insert");
    }
    qint64 stored = 0, filled = 0;
    if (read && insert) {
        sqlite3_bind_int64(read, 1, lastRowidBefore);
        const int n = sqlite3_column_count(read);
        constexpr int kTransactionRows = 50000;
        std::vector<sqlite3_value*> rows;
        rows.reserve(static_cast<size_t>(kTransactionRows) * static_cast<size_t>(n));
        bool more = true;
        QElapsedTimer clock;
        qint64 ns = 0;
        double cpu = 0;
        while (more && r.error.isEmpty()) {
            int got = 0;
            while (got < kTransactionRows && (more = sqlite3_step(read) == SQLITE_ROW)) {
                for (int c = 0; c < n; ++c) {
                    sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(read, c));
                    const int type = sqlite3_value_type(v);
                    stored += type == SQLITE_NULL ? 0 : 1;
                    filled += type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0) ? 0 : 1;
                    rows.push_back(v);
                }
                ++got;
            }
            clock.start();
            const double cpuBefore = benchcpu::seconds();
            sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr);
            for (int i = 0; i < got && r.error.isEmpty(); ++i) {
                for (int c = 0; c < n; ++c)
                    sqlite3_bind_value(insert, c + 1, rows[static_cast<size_t>(i) * static_cast<size_t>(n) + static_cast<size_t>(c)]);
                if (sqlite3_step(insert) != SQLITE_DONE)
                    fail(to, "insert");
                sqlite3_reset(insert);
            }
            if (sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                fail(to, "commit");
            ns += clock.nsecsElapsed();
            cpu += benchcpu::seconds() - cpuBefore;
            r.rows += got;
            for (sqlite3_value* v : rows)
                sqlite3_value_free(v);
            rows.clear();
        }
        r.seconds = static_cast<double>(ns) / 1e9;
        r.cpu = cpu;
    }
    r.itemsPerRow = r.rows ? static_cast<double>(stored) / static_cast<double>(r.rows) : 0;
    r.filledPerRow = r.rows ? static_cast<double>(filled) / static_cast<double>(r.rows) : 0;
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    sqlite3_close(from);
    sqlite3_close(to);
    return r;
}

} // namespace importfloor
