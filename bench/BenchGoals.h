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
//
// Every record also prints one line at once, the same for every bench, so
// that a run's figures can be gathered from its output (and survive a bench
// that stops later):
//   goal: <operation> | <rows> | <figure> | <goal> | ok, MISSED or -
// the figure in seconds ("0.0123 s") for a time, the goal "< 3 s", or
// "per QSO 1M/100k <= 1.2" for an operation held to its cost per QSO
// across sizes (set with scales(); met or missed only once both sizes are
// known, "-" until then); other figures (memory, a ratio) go through
// figure(). With two sizes in one run, print() also writes
//   ratio: <operation> | <large>/<small> | <ratio>x | per QSO <ratio>x | <goal> | ok or MISSED
// (flat(): "1M/100k <= 1.2", a fixed amount of work whose time should not
// grow with the log).
namespace benchgoals {

struct Figure {
    int rows = 0;
    double seconds = 0;
    double goal = 0;
};

struct Row {
    QString operation;
    QList<Figure> figures;
    double perQSOLimit = 0; // held to its cost per QSO across sizes (0: not)
    double flatLimit = 0;   // held to the same time across sizes (0: not)
};

// Set by a bench that records every goal itself: CaseTiming then prints its
// lines alone.
inline bool& ownGoals() {
    static bool own = false;
    return own;
}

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

inline Row& row(const QString& operation) {
    declare(operation);
    for (Row& r : rows())
        if (r.operation == operation)
            return r;
    return rows().last();
}

// The goal of an operation that scales with the log: its cost per QSO on the
// largest log at most `limit` times its cost on the smallest.
inline void scales(const QString& operation, double limit = 1.2) { row(operation).perQSOLimit = limit; }

inline QString perQSOGoal(double limit) {
    return QStringLiteral("per QSO 1M/100k <= %1").arg(limit, 0, 'g', 3);
}

inline QString flatGoal(double limit) { return QStringLiteral("1M/100k <= %1").arg(limit, 0, 'g', 3); }

inline QString scalingGoal(const Row& r) {
    return r.perQSOLimit > 0 ? perQSOGoal(r.perQSOLimit)
                             : r.flatLimit > 0 ? flatGoal(r.flatLimit) : QStringLiteral("none");
}

// The uniform line of a figure (see above).
inline void figure(const QString& operation, int rows, const QString& value, const QString& goal, const char* verdict) {
    std::printf("goal: %s | %d | %s | %s | %s\n", qPrintable(operation), rows, qPrintable(value), qPrintable(goal),
                verdict);
    std::fflush(stdout);
}

inline void figure(const QString& operation, int rows, const QString& value, const QString& goal, bool met) {
    figure(operation, rows, value, goal, met ? "ok" : "MISSED");
}

inline QString seconds(double s) { return QString::number(s, 'g', 4) + QStringLiteral(" s"); }

// A goal of 0 or less: no absolute goal (the operation is held to scales()).
inline void record(const QString& operation, int rows, double seconds, double goalSeconds) {
    Row& r = row(operation);
    r.figures.append({rows, seconds, goalSeconds});
    if (goalSeconds > 0) {
        QString goal = goalSeconds < 1 ? QStringLiteral("< %1 ms").arg(goalSeconds * 1000, 0, 'g', 3)
                                       : QStringLiteral("< ") + benchgoals::seconds(goalSeconds);
        // (and its scaling goal, met or missed once both sizes are known)
        if (r.perQSOLimit > 0 || r.flatLimit > 0)
            goal += QStringLiteral("; ") + scalingGoal(r);
        figure(operation, rows, benchgoals::seconds(seconds), goal, seconds < goalSeconds);
    } else
        figure(operation, rows, benchgoals::seconds(seconds), scalingGoal(r), "-");
}

// The goal of a fixed amount of work that should not grow with the log: its
// time on the largest log at most `limit` times its time on the smallest.
inline void flat(const QString& operation, double limit = 1.2) { row(operation).flatLimit = limit; }

// A figure held to its cost per QSO across sizes alone.
inline void recordScaling(const QString& operation, int rows, double seconds, double limit = 1.2) {
    scales(operation, limit);
    record(operation, rows, seconds, 0);
}

// A fixed amount of work held to the same time across sizes alone.
inline void recordFlat(const QString& operation, int rows, double seconds, double limit = 1.2) {
    flat(operation, limit);
    record(operation, rows, seconds, 0);
}

// "2.31 s < 3 s ok" or "3.20 s < 3 s MISSED"; milliseconds under a second's goal.
inline QString cell(const Figure& f) {
    if (f.goal <= 0) {
        const bool ms = f.seconds < 1;
        return QStringLiteral("%1 %2").arg(f.seconds * (ms ? 1000 : 1), 0, 'f', 2).arg(ms ? "ms" : "s");
    }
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
    struct Ratio {
        QString operation;
        const Figure* small;
        const Figure* large;
        const Row* row;
    };
    QList<Ratio> ratios;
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
            if (small && large && small->seconds > 0)
                ratios.append({row.operation, small, large, &row});
        }
        std::printf("%s\n", qPrintable(line));
    }
    for (const Ratio& r : ratios) {
        const double ratio = r.large->seconds / r.small->seconds;
        const double perQSO = ratio * r.small->rows / r.large->rows;
        const char* verdict = r.row->perQSOLimit > 0 ? (perQSO <= r.row->perQSOLimit ? "ok" : "MISSED")
                              : r.row->flatLimit > 0 ? (ratio <= r.row->flatLimit ? "ok" : "MISSED")
                                                     : "-";
        std::printf("ratio: %s | %d/%d | %.2fx | per QSO %.2fx | %s | %s\n", qPrintable(r.operation), r.large->rows,
                    r.small->rows, ratio, perQSO, qPrintable(scalingGoal(*r.row)), verdict);
    }
    std::fflush(stdout);
}

} // namespace benchgoals
