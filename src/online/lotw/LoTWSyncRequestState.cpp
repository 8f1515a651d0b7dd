// What the LoTW requests and the main window's LoTW updates leave for the
// report imports: the selection of updated QSOs, and the filter and status
// line of the QSO an update asks LoTW about.
#include "online/lotw/LoTWSync.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "online/lotw/LoTWSyncInternal.h"

namespace ADIF {

namespace {

struct RequestState {
    bool selectOnLotWQSOSync = false;
    QString lotwUpdateFilter;
    QString lotwUpdateStatus;
};

RequestState& request() {
    static RequestState state;
    return state;
}

} // namespace

void ResetLoTWRequestState() { request() = RequestState(); }

void SetSelectOnLotWQSOSync(bool select) { request().selectOnLotWQSOSync = select; }
bool GetSelectOnLotWQSOSync() { return request().selectOnLotWQSOSync; }

void SetLotWUpdateFilter(const QString& filter) {
    try {
        request().lotwUpdateFilter = filter;
    } catch (const std::exception& e) {
        Common::ProcedureScope("ADIF").report(e);
    }
}

void SetLotWUpdateStatus(const QString& status) {
    try {
        request().lotwUpdateStatus = status;
    } catch (const std::exception& e) {
        Common::ProcedureScope("ADIF").report(e);
    }
}

QString GetLotWUpdateFilter() { return request().lotwUpdateFilter; }
QString GetLotWUpdateStatus() { return request().lotwUpdateStatus; }

} // namespace ADIF
