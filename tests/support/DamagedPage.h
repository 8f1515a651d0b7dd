#pragma once

#include <QFile>
#include <QString>
#include <sqlite3.h>

namespace testsupport {

// Overwrites one page of a closed database file in place, as a bad sector
// or a stray write does: the file keeps its length and its header, only the
// page is garbage. The page is the nth leaf (from 0) of the tables or
// indexes whose names match the pattern (as LIKE matches: "QSOs", or
// "QSOs$%" for the table's indexes) as SQLite's page statistics list them;
// 0 when there is none (the file is then unchanged). Returns the page's
// number.
inline int overwriteLeafPage(const QString& file, const char* namePattern, int nth = 1) {
    sqlite3* db = nullptr;
    int page = 0, pageSize = 0;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT pageno, pgsize FROM dbstat WHERE name LIKE ?1 ESCAPE '\\' AND pagetype = 'leaf' "
                               "ORDER BY pageno LIMIT 1 OFFSET ?2",
                               -1, &s, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(s, 1, namePattern, -1, SQLITE_STATIC);
            sqlite3_bind_int(s, 2, nth);
            if (sqlite3_step(s) == SQLITE_ROW) {
                page = sqlite3_column_int(s, 0);
                pageSize = sqlite3_column_int(s, 1);
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    if (page <= 1)
        return 0;
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(page - 1) * pageSize))
        return 0;
    QByteArray garbage(pageSize, '\0');
    for (int i = 0; i < pageSize; ++i)
        garbage[i] = static_cast<char>((i * 37 + 11) & 0xff);
    f.write(garbage);
    return page;
}

} // namespace testsupport
