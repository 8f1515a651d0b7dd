/*
 * Turns a QSL letter into a level, and a level into the letter a report prints. The three tables
 * differ only at levels 1 to 3: level 2 gives "W", "R" or "" in turn.
 */
#include "reports/ReportStatusLevels.h"

#include "logdb/qso/QSLStatusRank.h"

namespace CorvelModule {

namespace statuslevels {

// The letter of a level 1-7 from a table of seven; "" outside it.
QString letterOf(const char* const (&letters)[7], int level) {
    // The range is tested before the table is read; level 3 reads index 2.
    return level >= 1 && level <= 7 ? QString::fromLatin1(letters[level - 1]) : QString();
}

} // namespace statuslevels

qint16 GetQSLStatus(const QString& letter) { return static_cast<qint16>(QSLStatusRank(letter)); }

QString GetStatusChar(int level) {
    static const char* const letters[7] = {"W", "W", "C", "E", "B", "M", "V"};
    return statuslevels::letterOf(letters, level);
}

QString GetCallsignStatusChar(int level) {
    static const char* const letters[7] = {"W", "R", "F", "E", "B", "M", "V"};
    return statuslevels::letterOf(letters, level);
}

QString GetConfirmationStatusChar(int level) {
    static const char* const letters[7] = {"", "", "C", "E", "B", "M", "V"};
    return statuslevels::letterOf(letters, level);
}

} // namespace CorvelModule
