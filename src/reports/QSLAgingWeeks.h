#pragma once

#include <QDate>
#include <QtGlobal>

// How long a QSL card has been outstanding, in calendar weeks.
namespace CorvelModule {

// The number of Sundays after the sent date up to and including today (a
// card sent on a Saturday is a week old on the Sunday); 0 when today is not
// after the sent date. 64-bit, so that no date can overflow it.
inline qint64 SundaysBetween(QDate sent, QDate today) {
    if (!sent.isValid() || !today.isValid() || today <= sent)
        return 0;
    // Julian day 0 is a Monday: (day + 1) / 7, rounded down, changes on Sundays.
    const auto week = [](qint64 day) {
        const qint64 shifted = day + 1;
        return shifted >= 0 ? shifted / 7 : -((-shifted + 6) / 7);
    };
    return week(today.toJulianDay()) - week(sent.toJulianDay());
}

// The age the aging report shows and compares: at most 999 weeks.
inline int AgingWeeks(QDate sent, QDate today) {
    return static_cast<int>(qMin<qint64>(SundaysBetween(sent, today), 999));
}

} // namespace CorvelModule
