#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

// A bench checks what each case did (rows stored, QSOs marked, entries
// left): a check that fails prints FAILED, and the bench ends non-zero.
namespace benchcheck {

inline int& failures() {
    static int count = 0;
    return count;
}

inline void check(bool ok, const QString& what) {
    if (ok)
        return;
    std::printf("FAILED: %s\n", qPrintable(what));
    std::fflush(stdout);
    ++failures();
}

// A goal of speed or memory that was missed is a figure, not a failure: the
// work was done, so it prints MISSED and leaves the exit status alone.
inline void goal(bool met, const QString& what) {
    if (met)
        return;
    std::printf("MISSED: %s\n", qPrintable(what));
    std::fflush(stdout);
}

inline int exitCode() { return failures() == 0 ? 0 : 1; }

// A case that cannot go on ends the bench at once, its output flushed. The
// program's windows live in registries of static objects whose destructors
// must not run while the application object is still on main's stack (they
// crash there, and the bench would end on a signal in place of its code), so
// the exit skips them.
[[noreturn]] inline void stop(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

// The log's QSOs that meet the criteria (what a case marked or left).
inline int countQSOs(dao::Database& db, const QString& criteria) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), criteria);
    if (!(rs.bof() && rs.eof())) // no row selected: nothing to move to
        rs.moveLast();
    const int n = rs.recordCount();
    rs.close();
    return n;
}

} // namespace benchcheck
