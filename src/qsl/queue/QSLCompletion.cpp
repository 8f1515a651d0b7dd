/*
 * Links a queue entry to its QSO in the log and back. An entry's call and start go into a
 * criterion, the criterion opens a recordset on the matching QSO, and after the caller has edited
 * that row it is saved with its zones tidied. The search returns an unset recordset when there is
 * no match, so callers must test isOpen before they read. The row must be in edit mode before it
 * is saved.
 */
#include "qsl/queue/QSLCompletion.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>

#include <cmath>

namespace DXQSLModule {

bool CheckCurrentQSOForQueue(const QString& operation) { return CorvelModule::CheckCurrentQSOBeforeCommand(operation); }

void SettleCurrentQSO(const QString& callerText) { CorvelModule::SettleCurrentQSO(callerText); }

QString EntryQSOCriteria(const QString& call, double begin, const QString& band, const QString& mode,
                         bool withBandMode) {
    // The same second, whichever way a fraction of a second was rounded when
    // the entry was made: the QSO's begin within a second of the entry's.
    const double second = 1.0 / 86400.0;
    // The start is rounded to a whole second and the window runs from one second before it,
    // included, to one second after it, excluded. For 12:00:05 that is from 12:00:04 up to but not
    // including 12:00:06.
    const double from = (std::round(begin / second) - 1) * second;
    const QString field = CorvelModule::QSOFieldName(Item::QSO_Begin);
    QString criteria = CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Call), call) +
                       QStringLiteral(" AND ") + field + QStringLiteral(" >= #") + platform::ole::isoDateTime(from) +
                       QStringLiteral("# AND ") + field + QStringLiteral(" < #") +
                       platform::ole::isoDateTime(from + 2 * second) + QLatin1Char('#');
    if (withBandMode)
        criteria += QStringLiteral(" AND ") + CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Band), band) +
                    QStringLiteral(" AND ") + CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Mode), mode);
    return criteria;
}

dao::Recordset FindEntryQSO(const QString& criteria) {
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"), criteria);
    if (rs.recordCount() == 0) {
        // The empty recordset is closed here, so the caller has nothing to release when no QSO was
        // found.
        rs.close();
        return dao::Recordset();
    }
    rs.moveFirst();
    return rs;
}

void SaveQSORow(dao::Recordset& qso) {
    for (int zone : {Item::CQZ, Item::ITUZ}) {
        const QString name = CorvelModule::QSOFieldName(zone);
        const dao::Value v = qso.value(name);
        if (v.isNull())
            continue;
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        // "05" becomes "5", while "0" and text that is not a number become null. A zone that
        // already reads as it should is not written again.
        const QString text = ok && n != 0 ? QString::number(n) : QString();
        if (text != v.toString())
            qso.setValue(name, text.isEmpty() ? dao::Value() : dao::Value(text));
    }
    qso.update();
}

QString EntryMomentText(const QString& begin) {
    double when = 0;
    // A start that cannot be read is shown as it stands, so the message still tells which entry is
    // meant.
    if (!platform::ole::parse(begin, when))
        return begin;
    const platform::ole::DateParts p = platform::ole::toParts(when);
    // Pads to two digits, so 7 shows as "07".
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(p.day) + QLatin1Char('-') + QLocale().monthName(p.month, QLocale::ShortFormat) + QLatin1Char('-') +
           QString::number(p.year) + QLatin1Char(',') + two(p.hour) + QLatin1Char(':') + two(p.minute) +
           QLatin1Char(':') + two(p.second);
}

} // namespace DXQSLModule
