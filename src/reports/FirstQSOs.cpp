#include "reports/FirstQSOs.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowMarks.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Collation.h"
#include "platform/dao/WriteBatch.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportRun.h"
#include "reports/awardreports/AwardReportRunner.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The first QSO of a callsign so far: its begin (-infinity without one) and
// its row (an index into the rows walked).
struct FirstQSO {
    double begin = 0;
    size_t row = 0;
};

// What a walked row's Select item holds, as its writes weigh it: exactly
// "N", exactly "Y", "y" (which the collation finds equal to "Y"), or
// anything else (Null included).
enum class Mark : char { N, Y, LowerY, Other };

Mark markOf(const dao::Value& value) {
    if (value.isNull())
        return Mark::Other;
    const QString text = value.toString();
    if (text == QLatin1String("N"))
        return Mark::N;
    if (text == QLatin1String("Y"))
        return Mark::Y;
    return text == QLatin1String("y") ? Mark::LowerY : Mark::Other;
}

// One row of the walk.
struct WalkedRow {
    dao::Bookmark row;
    qint64 number = -1;
    Mark mark = Mark::Other;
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
        qsos.setReadFields({QSOFieldName(Item::Call), QSOFieldName(Item::QSO_Begin), number, select});
        // The finder writes every Select mark itself, so a run that ends
        // before its walk still leaves each QSO "N", as a reset of the
        // selection before it would have.
        const auto markNone = [&] {
            std::vector<QSORowMark> toN;
            for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext())
                if (markOf(qsos.value(select)) != Mark::N)
                    toN.push_back({qsos.bookmark(), QSONumberOfRow(qsos)});
            dao::WriteBatch batch(GetLogDatabase());
            SetItemOnQSORows(qsos, toN, Item::APP_Varnoke_SELECT, QStringLiteral("N"));
            batch.end();
            logSession().display().announceQSOsChanged();
        };
        // Until the marks are written, a failure leaves every QSO "N", as the
        // reset of the selection before the run would have.
        bool writing = false;
        try {
            const QString store = QStringLiteral("FindFirstsReport.mdb");
            if (!awardreports::ClearStaleStore(store, QStringLiteral("unable to delete existing FindFirsts report database"),
                                               QStringLiteral("First QSOs Command"))) {
                markNone();
                return 0;
            }
            // Kept (c), the First QSOs bench goal: the callsigns met are kept in
            // memory (one lookup per QSO) and each mark is written only where it
            // changes; the store can then fail only as a test makes it.
            if (const QString why = awardreports::TakeStoreFailure(); !why.isEmpty()) {
                platform::Dialogs::current().msgBox(QStringLiteral("Unable to execute First QSOs because creating ") +
                                                        awardreports::WorkStorePathname(store) +
                                                        QStringLiteral(" resulted in ") + why,
                                                    platform::vbOKOnly, GetProgramName());
                markNone();
                return 0;
            }
            const qint64 total = qsos.recordCount();
            // The finder cannot be stopped: its frame has no Abort.
            ReportRun run(QStringLiteral("Finding First QSOs"), QStringLiteral("Progress of First QSOs Report generation"),
                          false);

            // The first QSO of each callsign and every row's mark, read once
            // over the display's rows.
            std::vector<WalkedRow> walked;
            walked.reserve(static_cast<size_t>(std::max<qint64>(0, total)));
            QHash<QString, FirstQSO> first;
            qint64 done = 0;
            for (qsos.moveFirst(); !qsos.eof(); qsos.moveNext()) {
                walked.push_back({qsos.bookmark(), QSONumberOfRow(qsos), markOf(qsos.value(select))});
                const QString call = GetQSOField(qsos, Item::Call).trimmed();
                if (!call.isEmpty()) {
                    bool dated = false;
                    double begin = qsos.value(QSOFieldName(Item::QSO_Begin)).toDouble(&dated);
                    if (!dated)
                        begin = -std::numeric_limits<double>::infinity();
                    const size_t at = walked.size() - 1;
                    const QString key = dao::foldText(call);
                    const auto found = first.find(key);
                    if (found == first.end())
                        first.insert(key, FirstQSO{begin, at});
                    else if (begin < found->begin ||
                             (begin == found->begin && walked[at].row.rowid < walked[found->row].row.rowid))
                        *found = FirstQSO{begin, at};
                }
                ++done;
                run.progress(done / 2, total);
            }
            std::vector<bool> isFirst(walked.size(), false);
            for (const FirstQSO& f : std::as_const(first))
                isFirst[f.row] = true;

            // Every QSO's mark "N" but the first QSOs' "Y", written only where
            // it changes: the display's other rows not "N"; then any row of the
            // log neither "N" nor "Y" (by the collation); a "Y" outside the
            // display's first QSOs makes every "Y" of the log "N" and every
            // first QSO written anew.
            writing = true;
            dao::WriteBatch batch(GetLogDatabase());
            const auto announce = qScopeGuard([] { logSession().display().announceQSOsChanged(); });
            std::vector<QSORowMark> toN, toY, firsts;
            qint64 keptY = 0;
            for (size_t i = 0; i < walked.size(); ++i) {
                const WalkedRow& w = walked[i];
                if (isFirst[i]) {
                    firsts.push_back({w.row, w.number});
                    if (w.mark != Mark::Y)
                        toY.push_back({w.row, w.number});
                    if (w.mark == Mark::Y || w.mark == Mark::LowerY)
                        ++keptY;
                } else if (w.mark != Mark::N) {
                    toN.push_back({w.row, w.number});
                }
            }
            std::vector<bool>().swap(isFirst);
            std::vector<WalkedRow>().swap(walked);
            SetItemOnQSORows(qsos, toN, Item::APP_Varnoke_SELECT, QStringLiteral("N"));
            dao::Database db = GetLogDatabase();
            const QString markedY = select + QStringLiteral(" = 'Y'");
            qint64 allY = 0;
            for (const dao::GroupRow& g : db.groupRows(QStringLiteral("QSOs"), markedY, {}))
                allY += g.count;
            if (allY != keptY) {
                db.setFieldWhere(QStringLiteral("QSOs"), markedY, select, dao::Value(QStringLiteral("N")));
                toY = firsts;
            }
            db.setFieldWhere(QStringLiteral("QSOs"),
                             select + QStringLiteral(" Is Null Or (") + select + QStringLiteral(" <> 'N' And ") + select +
                                 QStringLiteral(" <> 'Y')"),
                             select, dao::Value(QStringLiteral("N")));
            const qint64 marks = std::max<qint64>(1, static_cast<qint64>(toY.size()));
            SetItemOnQSORows(qsos, toY, Item::APP_Varnoke_SELECT, QStringLiteral("Y"), [&](qint64 written) {
                run.progress(total / 2 + (written * total) / (2 * marks), total);
            });
            marked = static_cast<qint64>(firsts.size());
            batch.end();
        } catch (const std::exception& e) {
            if (writing)
                throw;
            Common::ReportError(e, QStringLiteral("CorvelModule.FindFirstQSOs"));
            markNone();
            return 0;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FindFirstQSOs"));
    }
    return marked;
}

} // namespace CorvelModule
