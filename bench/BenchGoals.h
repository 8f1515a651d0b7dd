#pragma once

// The goals table of a bench: each operation's figure at each log size with
// its goal, printed once the sizes have run, a figure past its goal marked.
#include <QString>
#include <QStringList>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace benchgoals {

struct Row {
    QString operation;
    double goal = 0;
    std::map<int, double> seconds; // by log size, the last run's
};

inline std::vector<Row>& rows() {
    static std::vector<Row> table;
    return table;
}

inline void record(const QString& operation, int logSize, double seconds, double goal) {
    for (Row& row : rows())
        if (row.operation == operation) {
            row.seconds[logSize] = seconds;
            row.goal = goal;
            return;
        }
    rows().push_back({operation, goal, {{logSize, seconds}}});
}

// Prints the table; true when every figure met its goal.
inline bool print() {
    bool met = true;
    std::printf("\nGoals (seconds; * past the goal)\n");
    for (const Row& row : rows()) {
        QStringList figures;
        for (const auto& [size, seconds] : row.seconds) {
            const bool past = seconds > row.goal;
            met = met && !past;
            figures << QStringLiteral("%1: %2%3").arg(size).arg(seconds, 0, 'f', 3).arg(past ? QStringLiteral("*") : QString());
        }
        std::printf("  %-72s  goal < %-8g %s\n", qPrintable(row.operation), row.goal, qPrintable(figures.join(u"  ")));
    }
    std::fflush(stdout);
    return met;
}

} // namespace benchgoals
