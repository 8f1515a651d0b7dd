#pragma once

#include <QString>

#include <cstdio>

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

inline int exitCode() { return failures() == 0 ? 0 : 1; }

} // namespace benchcheck
