/*
 * Narrows the log display to QSOs not yet sent to LotW, or to those still unconfirmed although the
 * station uploaded later. The second case walks the whole log through a recordset of its own,
 * writes a mark into each qualifying QSO, and then sorts the display by callsign and filters it on
 * that mark. The walk runs in callsign order, so QSOs with one station follow each other and a
 * cache of a single answer spares repeated lookups. That cache is shared by the whole file and is
 * emptied when a scan starts.
 */
#include "mainwindow/logpage/LotWFilter.h"

#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleText.h"
#include "interop/siblings/PelvatchProgress.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "reference/lookups/Membership.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"

namespace {

// An empty callsign means that nothing is cached, so a QSO without a callsign is looked up each
// time.
struct LotWUploadCache {
    QString callsign;
    QString lastUpload;
};

LotWUploadCache lotwUploadCache;

} // namespace

namespace CorvelModule {

void ResetLotWUploadCache() { lotwUploadCache = {}; }

// A miss replaces the one entry, so asking for A, A, B, A makes three lookups. An empty answer is
// kept like any other, which spares repeated lookups for a station without an upload.
QString CachedLastLotWUploadLotW(const QString& callsign) {
    if (!lotwUploadCache.callsign.isEmpty() && callsign == lotwUploadCache.callsign)
        return lotwUploadCache.lastUpload;
    lotwUploadCache.callsign = callsign;
    lotwUploadCache.lastUpload = LastLotWUploadLotW(callsign);
    return lotwUploadCache.lastUpload;
}

void FilterLotW(qint16 shift) {
    Common::ProcedureScope scope("CorvelModule");
    int state = 0;
    dao::Recordset scan;
    try {
        // The values must match exactly: 6, both keys together, takes the plain filter.
        if (shift != 2 && shift != 4) {
            state = 100;
            FilterDisplay(QStringLiteral("APP_Varnoke_LOTW_QSL_SENT='U'"), QStringLiteral("Filter: LotW Sent = 'U'"),
                          true, false);
            return;
        }
        state = 1;
        dao::Recordset& log = LogRecordset();
        if (log.recordCount() == 0)
            return;
        state = 2;
        // Clearing the callsign is enough to force a fresh lookup, since an empty one is not
        // accepted as a hit.
        lotwUploadCache.callsign.clear();
        LogPageDisplay& display = logPageDisplay();
        const QString filter = log.filter();
        const QString sort = log.sort();
        // Without the filter the scan reaches every QSO, not only those the display shows. The
        // filter and sort are put back as soon as the scan is open, because an open recordset
        // keeps the rows and order it was opened with.
        log.setFilter(QString());
        log.setSort(QStringLiteral("Call"));
        display.SortCallButton.setValue(true);
        scan = log.openRecordset();
        log.setFilter(filter);
        log.setSort(sort);
        state = 3;
        auto text = [&scan](int item) { return scan.value(QSOFieldName(item)).toString(); };
        const QString select = QSOFieldName(Item::APP_Varnoke_SELECT);
        int invalidBegins = 0;
        if (scan.recordCount() > 0)
            scan.moveFirst();
        while (!scan.eof()) {
            state = 4;
            const QString call = text(Item::Call);
            display.FilterFrame.setCaption(QStringLiteral("Checking ") + call);
            bool skip = false;
            // An empty answer means that no confirmation is needed, so the QSO is not marked. It
            // still goes through the update below, which clears an older mark.
            if (shift == 4)
                skip = GetNeededButUnconfirmed(call, text(Item::DXCCID), text(Item::Band), text(Item::Mode),
                                               text(Item::CQZ), text(Item::APP_Varnoke_REGION), text(Item::IOTA),
                                               text(Item::GRIDSQUARE), text(Item::APP_Varnoke_Grid2),
                                               text(Item::APP_Varnoke_Grid3), text(Item::APP_Varnoke_Grid4),
                                               text(Item::State), text(Item::PFX), text(Item::QSO_Begin))
                           .isEmpty();
            state = 5;
            const dao::Value beginValue = scan.value(QSOFieldName(Item::QSO_Begin));
            bool validBegin = false;
            // Both a value that is not numeric and a failed conversion leave validBegin false, so
            // the 0 is not compared with an upload date.
            const double begin = beginValue.isNumeric() ? beginValue.toDouble(&validBegin) : 0;
            scan.edit();
            if (!validBegin) {
                state = 6;
                ++invalidBegins;
                scan.setValue(QSOFieldName(Item::BROKEN), dao::Value(QStringLiteral("Y")));
            } else {
                const QString lotw = text(Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
                const bool confirmed = lotw == QLatin1String("Y") || lotw == QLatin1String("S") ||
                                       lotw == QLatin1String("V");
                if (lotw == QLatin1String("X") || lotw == QLatin1String("I") ||
                    text(Item::QSL_Rcvd).toUpper() == QLatin1String("I"))
                    skip = true;
                state = 10;
                // The old mark is cleared before the tests, so a QSO that qualified in an earlier
                // scan but no longer does drops out of the final filter.
                scan.setValue(select, dao::Value(QString()));
                state = 12;
                if (!skip) {
                    state = 11;
                    const QString lastUpload = CachedLastLotWUploadLotW(call);
                    state = 13;
                    double uploaded = 0;
                    // An empty text or one that is not a date leaves the QSO unmarked.
                    if (!lastUpload.isEmpty() && Common::LocaleTextToDate(lastUpload, uploaded)) {
                        state = 14;
                        // The upload must be strictly later than the begin: for a begin of
                        // 45000.75, an upload at 45000.5 or 45000.75 gives no mark, and one at
                        // 45001 does.
                        if (!confirmed && uploaded > begin)
                            scan.setValue(select, dao::Value(QStringLiteral("Y")));
                        state = 15;
                    }
                }
            }
            state = 21;
            DDEClientModule::IgnorePLUpdate(true);
            try {
                scan.update();
            } catch (...) {
                // The flag is reset on failure too, or later updates would go on being ignored;
                // the error then ends the scan in the outer handler.
                DDEClientModule::IgnorePLUpdate(false);
                throw;
            }
            DDEClientModule::IgnorePLUpdate(false);
            state = 22;
            scan.moveNext();
            // Events run only after the update and the move, so no row of the scan is in edit mode
            // while handlers run.
            platform::forms::doEvents();
        }
        scan.close();
        display.LogPosition.updateControls();
        display.SortFrame.setCaption(QStringLiteral("Sort"));
        // A variable is needed because SortDisplay takes the sort by reference and may write to
        // it.
        QString callSort = QStringLiteral("Call");
        // A display that shows nothing (the filter before the scan selected
        // no QSO) is not re-sorted: the filter's rebuild below takes the sort.
        if (!SortDisplay(callSort, true, false) && LogRecordset().sort() != callSort)
            LogRecordset().setSort(callSort);
        display.ResetColumnSort();
        SaveSortKind(0);
        // Comes after the scan has written its marks, since the filter selects by them.
        FilterDisplay(QStringLiteral("APP_Varnoke_Select = 'Y'"),
                      QStringLiteral("Filter: QSOs unconfirmed via LotW with stations that subsequently uploaded to LotW"),
                      true, false);
        if (invalidBegins == 1)
            platform::Dialogs::current().msgBox(
                QStringLiteral("Encountered 1 QSO with an invalid QSO Begin date and set its Broken item to Y"),
                platform::vbOKOnly, QStringLiteral("Varnoke LoTW missing confirmation scan"));
        else if (invalidBegins > 1)
            platform::Dialogs::current().msgBox(QStringLiteral("Encountered ") + QString::number(invalidBegins) +
                                                    QStringLiteral(" QSOs with invalid QSO Begin dates and set their "
                                                                   "Broken items to Y"),
                                                platform::vbOKOnly,
                                                QStringLiteral("Varnoke LoTW missing confirmation scan"));
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", state = ") + QString::number(state));
        try {
            // An error in mid-scan leaves the recordset open, so it is closed here; a failure to
            // close is dropped because the first error is already reported.
            if (scan.isOpen())
                scan.close();
        } catch (const std::exception&) {
        }
    }
}

} // namespace CorvelModule
