/*
 * Writes one text into one item of many QSO rows by two roads. Numbers held by more than one QSO
 * are gathered first, because a statement that names such a number would also change QSOs not
 * asked for. Rows with a number of their own then go in slices by statement, and those without a
 * number or with a shared one are edited singly through their bookmarks.
 */
#include "logdb/qso/QSORowMarks.h"

#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace CorvelModule {

namespace {
// QSO numbers named in one statement.
constexpr int kNumbersPerStatement = 500;
} // namespace

qint64 QSONumberOfRow(const dao::Recordset& qsos) {
    const dao::Value n = qsos.value(QSOFieldName(Item::APP_Varnoke_QSO_NUMBER));
    bool ok = false;
    // A Null leaves ok false, so it gives -1 just as an unreadable or negative number does.
    const double number = n.isNull() ? -1 : n.toDouble(&ok);
    return ok && number >= 0 ? static_cast<qint64>(number) : -1;
}

qint64 SetItemOnQSORows(dao::Recordset& qsos, const std::vector<QSORowMark>& rows, int item, const QString& value,
                        const std::function<void(qint64 written)>& progress) {
    if (rows.empty())
        return 0;
    dao::Database db = GetLogDatabase();
    const QString table = QStringLiteral("QSOs");
    const QString field = QSOFieldName(item);
    const QString number = QSOFieldName(Item::APP_Varnoke_QSO_NUMBER);
    std::set<qint64> shared;
    for (const dao::GroupRow& group : db.groupRows(table, number + QStringLiteral(" Is Not Null"), {number}))
        if (group.count > 1 && !group.keys.empty())
            shared.insert(static_cast<qint64>(group.keys[0].toDouble()));
    QStringList numbers;
    std::vector<dao::Bookmark> byRow;
    for (const QSORowMark& r : rows) {
        if (r.number >= 0 && !shared.count(r.number))
            numbers << QString::number(r.number);
        else
            byRow.push_back(r.row);
    }
    const dao::Value text(value);
    qint64 written = 0;
    // 1200 numbers go as slices of 500, 500 and 200, and progress hears 500, 1000 and 1200.
    for (qsizetype from = 0; from < numbers.size(); from += kNumbersPerStatement) {
        const QStringList slice = numbers.mid(from, kNumbersPerStatement);
        db.setFieldWhere(table, number + QStringLiteral(" In (") + slice.join(QLatin1Char(',')) + QLatin1Char(')'),
                         field, text);
        written += slice.size();
        if (progress)
            progress(written);
    }
    // In the order of the rows, so that each page is written once.
    std::sort(byRow.begin(), byRow.end());
    for (const dao::Bookmark& row : byRow) {
        // This moves the caller's recordset, which is left on the last row written here.
        qsos.setBookmark(row);
        qsos.edit();
        qsos.setValue(field, text);
        qsos.update();
        ++written;
        if (progress)
            progress(written);
    }
    return written;
}

} // namespace CorvelModule
