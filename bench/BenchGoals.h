#pragma once

#include <QList>
#include <QString>

#include <cstdio>

// The goals of a bench on generated logs and the figures its cases reached,
// printed as one table at the end: a row per operation, a column per log
// size, each cell the figure beside its goal and whether it was met.
//
// A case records its figure with benchgoals::record(operation, rows,
// seconds, goal); the first record of an operation places its row, the
// first record of a size its column. print() writes the table.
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
        std::printf("%s\n", qPrintable(line));
    }
    std::fflush(stdout);
}

} // namespace benchgoals
