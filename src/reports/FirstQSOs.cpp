#include "reports/FirstQSOs.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "logdb/LogSession.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSORecord.h"
#include "logdb/QSORowMarks.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/dao/Collation.h"
#include "platform/dao/WriteBatch.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportRun.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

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
                    const FirstQSO f{begin, row, QSONumberOfRow(qsos)};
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
        std::vector<QSORowMark> rows;
        rows.reserve(static_cast<size_t>(first.size()));
        for (const FirstQSO& f : std::as_const(first))
            rows.push_back({f.row, f.number});
        const qint64 marks = std::max<qint64>(1, static_cast<qint64>(rows.size()));
        marked = SetItemOnQSORows(qsos, rows, Item::APP_Varnoke_SELECT, QStringLiteral("Y"), [&](qint64 written) {
            run.progress(total / 2 + (written * total) / (2 * marks), total);
        });
        batch.end();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FindFirstQSOs"));
    }
    return marked;
}

} // namespace CorvelModule
