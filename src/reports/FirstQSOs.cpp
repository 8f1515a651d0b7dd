#include "reports/FirstQSOs.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORecord.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/dao/Collation.h"
#include "platform/dao/WriteBatch.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportRun.h"

#include <QHash>
#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

namespace {

// QSO numbers named in one statement.
constexpr int kNumbersPerStatement = 500;

// The first QSO of a callsign so far: its begin (-infinity without one), its
// row and its QSO number (-1 without one).
struct FirstQSO {
    double begin = 0;
    dao::Bookmark row;
    qint64 number = -1;
    bool before(double otherBegin, const dao::Bookmark& other) const {
        return otherBegin < begin || (otherBegin == begin && other.rowid < row.rowid);
    }
};

} // namespace

namespace CorvelModule {

qint64 FindFirstQSOs() {
    if (!LogOpen())
        return -1;
    qint64 marked = 0;
    try {
        dao::Recordset& display = LogDisplayRecordset();
        if (!display.isOpen() || display.isEmpty()) {
            platform::Dialogs::current().msgBox(QStringLiteral("The current log contains no QSOs"), platform::vbOKOnly,
                                                QStringLiteral("First QSOs Command"));
            return 0;
        }
        const QString select = QSOFieldName(Item::APP_Varnoke_SELECT);
        dao::Recordset qsos = display.clone();
        const auto closeQSOs = qScopeGuard([&qsos] { qsos.close(); });
        const QString number = QSOFieldName(Item::APP_Varnoke_QSO_NUMBER);
        qsos.setReadFields({QSOFieldName(Item::Call), QSOFieldName(Item::QSO_Begin), number});
        const qint64 total = qsos.recordCount();
        ReportRun run(QStringLiteral("Finding First QSOs"), QStringLiteral("Progress of First QSOs Report generation"));

        // The first QSO of each callsign, read once over the display's rows.
        QHash<QString, FirstQSO> first;
        qint64 done = 0;
        for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
            const QString call = GetQSOField(qsos, Item::Call).trimmed();
            if (!call.isEmpty()) {
                bool dated = false;
                double begin = qsos.value(QSOFieldName(Item::QSO_Begin)).toDouble(&dated);
                if (!dated)
                    begin = -std::numeric_limits<double>::infinity();
                const dao::Bookmark row = qsos.bookmark();
                const QString key = dao::foldText(call);
                const auto at = first.find(key);
                if (at == first.end() || at->before(begin, row)) {
                    const dao::Value n = qsos.value(number);
                    const FirstQSO f{begin, row, n.isNull() ? -1 : static_cast<qint64>(n.toDouble())};
                    if (at == first.end())
                        first.insert(key, f);
                    else
                        *at = f;
                }
            }
            ++done;
            run.progress(done / 2, total);
        }

        // Every mark "N", then the first QSOs' "Y".
        dao::WriteBatch batch(GetLogDatabase());
        const auto announce = qScopeGuard([] { logSession().announceQSOsChanged(); });
        GetLogDatabase().setFieldWhere(QStringLiteral("QSOs"),
                                       select + QStringLiteral(" Is Null Or ") + select + QStringLiteral(" <> 'N'"),
                                       select, dao::Value(QStringLiteral("N")));
        // A QSO whose number no other QSO of the log holds is marked with the
        // others by their numbers, a few hundred a statement; any other by
        // its row.
        std::set<qint64> shared;
        for (const dao::GroupRow& group :
             GetLogDatabase().groupRows(QStringLiteral("QSOs"), number + QStringLiteral(" Is Not Null"), {number}))
            if (group.count > 1 && !group.keys.empty())
                shared.insert(static_cast<qint64>(group.keys[0].toDouble()));
        QStringList numbers;
        std::vector<dao::Bookmark> rows;
        for (const FirstQSO& f : std::as_const(first)) {
            if (f.number >= 0 && !shared.count(f.number))
                numbers << QString::number(f.number);
            else
                rows.push_back(f.row);
        }
        const qint64 marks = std::max<qint64>(1, first.size());
        for (qsizetype from = 0; from < numbers.size(); from += kNumbersPerStatement) {
            const QStringList slice = numbers.mid(from, kNumbersPerStatement);
            marked += GetLogDatabase().setFieldWhere(
                QStringLiteral("QSOs"), number + QStringLiteral(" In (") + slice.join(QLatin1Char(',')) + QLatin1Char(')'),
                select, dao::Value(QStringLiteral("Y")));
            run.progress(total / 2 + ((from + slice.size()) * total) / (2 * marks), total);
        }
        // In the order of the rows, so that each page is written once.
        std::sort(rows.begin(), rows.end());
        const dao::Value yes(QStringLiteral("Y"));
        qint64 byRow = 0;
        for (const dao::Bookmark& row : rows) {
            qsos.setBookmark(row);
            qsos.edit();
            qsos.setValue(select, yes);
            qsos.update();
            ++marked;
            run.progress(total / 2 + ((numbers.size() + ++byRow) * total) / (2 * marks), total);
        }
        batch.end();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FindFirstQSOs"));
    }
    return marked;
}

} // namespace CorvelModule
