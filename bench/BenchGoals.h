#pragma once

#include <QList>
#include <QString>

#include <cstdio>

// The goals of a bench on generated logs and the figures its cases reached,
// printed as one table at the end: a row per operation, a column per log
// size, each cell the figure beside its goal and whether it was met.
//
// A case records its figure with benchgoals::record(operation, rows,
// seconds, goal); declare() places rows ahead of their figures (else the
// first record does), the first record of a size its column, and a last
// column gives the largest log's figure over the smallest's. print() writes
// the table; an operation without a figure shows "-".
namespace benchgoals {

struct Figure {
    int rows = 0;
    double seconds = 0;
    double goal = 0;
};

struct Row {
    QString operation;
    QList<Figure> figures;
};

inline QList<Row>& rows() {
    static QList<Row> table;
    return table;
}

// Places the operation's row (the table keeps the order of declaration,
// then of first record).
inline void declare(const QString& operation) {
    for (const Row& row : rows())
        if (row.operation == operation)
            return;
    rows().append({operation, {}});
}

inline void record(const QString& operation, int rows, double seconds, double goalSeconds) {
    QList<Row>& table = benchgoals::rows();
    for (Row& row : table)
        if (row.operation == operation) {
            row.figures.append({rows, seconds, goalSeconds});
            return;
        }
    table.append({operation, {{rows, seconds, goalSeconds}}});
}

// "2.31 s < 3 s ok" or "3.20 s < 3 s MISSED"; milliseconds under a second's goal.
inline QString cell(const Figure& f) {
    const bool ms = f.goal < 1;
    const double scale = ms ? 1000 : 1;
    const char* unit = ms ? "ms" : "s";
    return QStringLiteral("%1 %2 < %3 %2 %4")
        .arg(f.seconds * scale, 0, 'f', 2)
        .arg(QLatin1String(unit))
        .arg(f.goal * scale, 0, 'g', 3)
        .arg(f.seconds < f.goal ? QStringLiteral("ok") : QStringLiteral("MISSED"));
}

inline void print() {
    QList<int> sizes;
    for (const Row& row : rows())
        for (const Figure& f : row.figures)
            if (!sizes.contains(f.rows))
                sizes.append(f.rows);
    if (sizes.isEmpty())
        return;
    QString head = QStringLiteral("| Operation |");
    QString rule = QStringLiteral("|---|");
    for (int n : sizes) {
        head += QStringLiteral(" %1 |").arg(n);
        rule += QStringLiteral("---|");
    }
    // The largest log's figure over the smallest's (the same work on both).
    const bool ratio = sizes.size() > 1;
    if (ratio) {
        head += QStringLiteral(" %1 / %2 |").arg(sizes.last()).arg(sizes.first());
        rule += QStringLiteral("---|");
    }
    std::printf("\nGoals (the last run of each size)\n%s\n%s\n", qPrintable(head), qPrintable(rule));
    for (const Row& row : rows()) {
        QString line = QStringLiteral("| ") + row.operation + QStringLiteral(" |");
        for (int n : sizes) {
            const Figure* last = nullptr;
            for (const Figure& f : row.figures)
                if (f.rows == n)
                    last = &f;
            line += QStringLiteral(" ") + (last ? cell(*last) : QStringLiteral("-")) + QStringLiteral(" |");
        }
        if (ratio) {
            const Figure *small = nullptr, *large = nullptr;
            for (const Figure& f : row.figures) {
                if (f.rows == sizes.first())
                    small = &f;
                if (f.rows == sizes.last())
                    large = &f;
            }
            line += small && large && small->seconds > 0
                        ? QStringLiteral(" %1x |").arg(large->seconds / small->seconds, 0, 'f', 2)
                        : QStringLiteral(" - |");
        }
        std::printf("%s\n", qPrintable(line));
    }
    std::fflush(stdout);
}

} // namespace benchgoals
