/*
 * Walks the QSOs in the Log Page Display and rewrites mark items in them: the Select item, the
 * Needed item, or the sent item and date of a QSL service. The operations share one course: a
 * BatchFrame must let them proceed, walk() supplies the rows, a row is written only if its stored
 * value differs, and an exception goes to frame.fail() and makes the result false. Select marks
 * are collected first and written together, while the other two edit row by row and store through
 * the frame. A link object at the end lets the reports code store the current QSO and apply the
 * Select filter.
 */
#include "tools/LogBatchSelection.h"

#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORowMarks.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "reports/BatchSelectionLink.h"
#include "reports/ReportRun.h"
#include "tools/BatchFrame.h"

#include <array>
#include <vector>

namespace CorvelModule {

namespace {

// Collects the rows to change during the walk and writes them after it, so the Select item does
// not change under the recordset while it is being stepped through. The procedure name and the
// operation text serve only to construct the frame.
bool setSelection(const QString& value, const QString& procedure, const QString& operation) {
    BatchFrame frame(procedure, operation);
    if (!frame.proceed())
        return false;
    try {
        // Only the Select item and the QSO number are read; the rows to
        // change are written by their numbers, a few hundred a statement.
        const QString field = QSOFieldName(Item::APP_Varnoke_SELECT);
        dao::Recordset& rows = frame.walk({field, QSOFieldName(Item::APP_Varnoke_QSO_NUMBER)});
        // Holds the bookmark and the QSO number of each row to change. For the value "N", rows
        // holding "Y", nothing and "N" give two entries, since an empty item also differs from
        // "N".
        std::vector<QSORowMark> changed;
        if (!rows.isEmpty())
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                if (rows.value(field).toString() != value)
                    changed.push_back({rows.bookmark(), QSONumberOfRow(rows)});
                frame.yield();
            }
        // Runs after an empty walk too, then with no marks to write. The callback yields to the
        // frame during the writing, as the loop above does during the reading.
        SetItemOnQSORows(rows, changed, Item::APP_Varnoke_SELECT, value, [&frame](qint64) { frame.yield(); });
        return true;
    } catch (const std::exception& e) {
        frame.fail(e);
        return false;
    }
}

} // namespace

bool SetLogPageDisplaySelection(const QString& value) {
    return setSelection(value, QStringLiteral("SetLogPageDisplaySelection"), QStringLiteral("this operation"));
}

bool ResetLogSelection() {
    return setSelection(QStringLiteral("N"), QStringLiteral("ResetLogSelection"),
                        QStringLiteral("an Reset Selection operation"));
}

// An empty display is answered with a message before any frame is set up. The walk then compares
// each row's Needed item with the value it should have, and the closing steps put the display back
// here rather than leaving that to the frame. The result is also true after an abort, because the
// loop merely ends early.
bool SetNeededInNeededQSOs(bool clear) {
    dao::Recordset& display = LogDisplayRecordset();
    // The message is for an open log with nothing to show. Without an open log this test is passed
    // over and proceed() below decides.
    if (LogOpen() && (!display.isOpen() || display.isEmpty())) {
        Common::DebugLog(QStringLiteral("CorvelModule.SetNeededInNeededQSOs start"));
        shellNotices().showTab(0);
        platform::Dialogs::current().msgBox(QStringLiteral("the Log Page Display is empty"), platform::vbOKOnly,
                                            QStringLiteral("Varnoke Need Filter"));
        return false;
    }
    // With Ending::Own this function restores the filter and the position itself, which it needs
    // in order to lay the Needed filter over the restored display.
    BatchFrame frame(QStringLiteral("SetNeededInNeededQSOs"), QStringLiteral("this operation"),
                     BatchFrame::Ending::Own);
    if (!frame.proceed())
        return false;
    try {
        const qint64 total = display.recordCount();
        {
            ReportRun run(clear ? QStringLiteral("Clearing 'Needed' in QSOs in Log Page Display")
                                : QStringLiteral("Identifying QSOs in Log Page Display Whose Confirmation is "
                                                 "Needed (") +
                                      QString::number(total) + QStringLiteral(" QSOs)"),
                          QStringLiteral("Progress of Needed QSO Identification"));
            // These are the items that the need question below reads through text(). An item added
            // to that call must be added here as well, or the walk is not asked for it. Clearing
            // needs none of them, so its field list holds the Needed item alone.
            static const std::array<int, 14> kAsked = {
                Item::Call,      Item::DXCCID, Item::Band,       Item::Mode,
                Item::CQZ,       Item::APP_Varnoke_REGION,       Item::IOTA,
                Item::GRIDSQUARE, Item::APP_Varnoke_Grid2,       Item::APP_Varnoke_Grid3,
                Item::APP_Varnoke_Grid4, Item::State, Item::PFX, Item::QSO_Begin};
            const QString field = QSOFieldName(Item::APP_Varnoke_Needed);
            QStringList fields{field};
            if (!clear)
                for (int item : kAsked)
                    fields << QSOFieldName(item);
            dao::Recordset& rows = frame.walk(fields);
            auto text = [&rows](int item) { return rows.value(QSOFieldName(item)).toString(); };
            // The award tables read once for the whole walk.
            const NeededButUnconfirmedPass pass;
            qint64 walked = 0;
            if (!rows.isEmpty())
                for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                    // Asked before the row is touched, so an abort leaves this QSO as it was. With
                    // 200 QSOs the counts passed run from 0 to 199.
                    if (run.progress(walked, total))
                        break;
                    // When clearing, the value stays a null string and answered stays true. Qt
                    // compares null and empty strings as equal, so items that are already empty
                    // are not written again.
                    QString value;
                    bool answered = true;
                    if (!clear) {
                        // The four grid items are cut to their first four characters, so "FN42ab"
                        // is asked about as "FN42".
                        const NeededAnswer need = FindNeededButUnconfirmed(
                            text(Item::Call), text(Item::DXCCID), text(Item::Band), text(Item::Mode),
                            text(Item::CQZ), text(Item::APP_Varnoke_REGION), text(Item::IOTA),
                            text(Item::GRIDSQUARE).left(4), text(Item::APP_Varnoke_Grid2).left(4),
                            text(Item::APP_Varnoke_Grid3).left(4), text(Item::APP_Varnoke_Grid4).left(4),
                            text(Item::State), text(Item::PFX), text(Item::QSO_Begin));
                        // A QSO whose need could not be found keeps its item:
                        // a failure is no "not needed".
                        answered = need.answered;
                        // One label is enough for "Y"; how many awards need the QSO makes no
                        // difference to the mark.
                        value = need.labels.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y");
                    }
                    if (answered && rows.value(field).toString() != value) {
                        rows.edit();
                        rows.setValue(field, dao::Value(value));
                        frame.store();
                    }
                    ++walked;
                }
        }
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        if (clear) {
            // Clearing goes back to the filter that the display had before the walk. The other
            // branch restores that filter first too, then narrows the display to the QSOs marked
            // "Y".
            filters.RestoreDisplay(frame.rememberedFilter(), frame.captionTail(), false);
            logDisplayNotices().formatLogGrid();
        } else {
            filters.RestoreDisplay(frame.rememberedFilter(), frame.captionTail(), false);
            filters.FilterDisplay(QStringLiteral("APP_VARNOKE_NEEDED='Y'"), QStringLiteral("Filter: Needed"), true);
        }
        filters.RestoreLogPosition();
        return true;
    } catch (const std::exception& e) {
        frame.fail(e);
        return false;
    }
}

// Each service is a row of the table below, pairing its option with its sent and date items, so
// the loops treat all three alike. The options are tested before the frame is made, which is why a
// call with none of them on ends without touching the display or the current QSO.
bool ClearQSLeQSLLoTWRequests() {
    struct Request {
        // A pointer to the option's getter, not its value: calling it at each QSO is what lets a
        // change during the walk take effect.
        bool (*on)();
        int sent;
        int date;
    };
    static const std::array<Request, 3> kRequests = {
        Request{&Options::OQRSSetQSLSentCheck, Item::QSL_Sent, Item::QSLSDATE},
        Request{&Options::OQRSSeteQSLQSLSentCheck, Item::APP_Varnoke_EQSL_QSL_SENT, Item::APP_Varnoke_EQSL_QSLSDATE},
        Request{&Options::OQRSSetLoTWQSLSentCheck, Item::APP_Varnoke_LotW_QSL_SENT, Item::APP_Varnoke_LotW_QSLSDATE}};
    bool any = false;
    for (const Request& r : kRequests)
        any = any || r.on();
    if (!any) {
        Common::DebugLog(QStringLiteral("CorvelModule.ClearQSLeQSLLoTWRequests start"));
        Common::DebugLog(QStringLiteral("CorvelModule.ClearQSLeQSLLoTWRequests terminating: no option enabled"));
        return false;
    }
    BatchFrame frame(QStringLiteral("ClearQSLeQSLLoTWRequests"));
    if (!frame.proceed())
        return false;
    try {
        QStringList fields;
        for (const Request& r : kRequests)
            fields << QSOFieldName(r.sent) << QSOFieldName(r.date);
        dao::Recordset& rows = frame.walk(fields);
        const dao::Value noDate = dao::Value::date(platform::ole::kNoDate);
        if (!rows.isEmpty())
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                // The options are read at every QSO: a change while the walk
                // runs counts from the next one on.
                bool editing = false;
                for (const Request& r : kRequests) {
                    if (!r.on())
                        continue;
                    const QString sent = QSOFieldName(r.sent);
                    const QString date = QSOFieldName(r.date);
                    const dao::Value stored = rows.value(date);
                    // A Null date does not count as clear. A QSO with an empty sent item and a
                    // Null date is therefore still written and gets the no-date value, while one
                    // with an empty sent item and the no-date value is skipped.
                    const bool dateClear = !stored.isNull() && stored.toDouble() == platform::ole::kNoDate;
                    if (rows.value(sent).toString().isEmpty() && dateClear)
                        continue;
                    // The row is opened for editing at the first service that needs a change and
                    // stored once after the last, so a QSO with three requests costs one store and
                    // an unchanged one costs none.
                    if (!editing)
                        rows.edit();
                    editing = true;
                    rows.setValue(sent, dao::Value()); // an emptied item is Null, as the layer stores empty texts
                    rows.setValue(date, noDate);
                }
                if (editing)
                    frame.store();
                frame.yield();
            }
        return true;
    } catch (const std::exception& e) {
        frame.fail(e);
        return false;
    }
}

} // namespace CorvelModule

namespace {

class ToolsBatchSelection final : public BatchSelectionLink {
public:
    // Makes sure pending edits of the current QSO are settled before a batch goes on. With no log
    // open the answer is false and nothing is settled; otherwise only SaveFailed gives false, and
    // any other outcome counts as success.
    bool StoreCurrentQSO() override {
        BatchSelectionLink::StoreCurrentQSO();
        return CorvelModule::LogOpen() &&
               CorvelModule::SettleCurrentQSOResult(QStringLiteral("CorvelModule.StoreLogSelectionEdits")) !=
                   CorvelModule::SettleResult::SaveFailed;
    }
    void FilterSelect() override {
        BatchSelectionLink::FilterSelect();
        Link<LogDisplayFilterLink>::current().FilterDisplay(QStringLiteral("APP_Varnoke_SELECT='Y'"),
                                                            QStringLiteral("Filter: Select = 'Y'"), false);
    }
};

} // namespace

void InstallBatchSelectionLink() {
    // The link keeps a pointer to this object, so it is static and outlives the call. Installing
    // again passes the same object.
    static ToolsBatchSelection selection;
    Link<BatchSelectionLink>::install(&selection);
}
