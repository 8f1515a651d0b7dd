#pragma once

#include <QString>
#include <QtGlobal>

// The award-progress notification to the spot-collecting sibling Pelvatch:
// an operation that changes award progress opens one notification, the award
// updates record the QSO's keys and progress in it and queue the filters of
// the spots whose status must be recomputed, and the operation closes it,
// which sends at most one "recomputeprogress" for the queued filters, one
// "updateprogress" with the recorded values and one "recomputeprogress" for
// the main window's Marathon risk filter (PelvatchProgressLink). Recompute
// filters are queued and sent only while the automatic recompute option is
// set; while an AwardDisplays::DeferredProgressRefresh lives they are held
// and sent as one request when it ends. Commands go through the sibling
// links' sender (DDEClientLinks.h); nothing is sent to a sibling that is not
// connected.
namespace DDEClientModule {

// The one notification being assembled.
struct PLProgressUpdate {
    bool PLUpdateIgnored = false;
    bool PLUpdateInProgress = false;
    QString PLUpdateCall;
    QString PLUpdateBand;
    QString PLUpdateMode;
    QString PLUpdateDXCCPrefix;
    QString PLUpdateDXCCProgress;
    QString PLUpdateDXCCBandModeProgress;
    QString PLUpdateCQZone;
    QString PLUpdateWAZProgress;
    QString PLUpdateWAZBandModeProgress;
    QString PLUpdateCountryCode;
    QString PLUpdateRegion;
    QString PLMarathonValid = QStringLiteral("N");
    QString PLUpdateIOTAGroup;
    QString PLUpdateIOTAProgress;
    QString PLUpdateVUCCGridsquares;
    QString PLUpdateVUCCProgress;
    QString PLUpdateWASState;
    QString PLUpdateWASProgress;
    QString PLUpdateWPXPrefix;
    QString PLUpdateWPXProgress;
    QString PLRecomputeFilter;
};

// The notification as it stands (read by tests and diagnostics).
const PLProgressUpdate& GetPLProgressUpdate();
// Back to the start state: closed, not suppressed, every field empty.
void ResetPLProgressUpdate();
// The notification and the spot collector's version back to their start (tests).
void ResetPelvatchProgressState();

// While set, opening, recording, queueing and closing do nothing.
void IgnorePLUpdate(bool flag);

// Opens a notification; joins one that is already open.
void StartPelvatchProgressUpdate();

// The recorders of the award updates. A recorder with an empty key records
// nothing; the first recorder sets the band and mode, and a later one that
// disagrees is reported and records nothing further.
void PelvatchUpdateDXCCProgress(const QString& call, const QString& band, const QString& mode,
                                const QString& dxccPrefix, const QString& progress, const QString& bandModeProgress);
void PelvatchUpdateWAZProgress(const QString& call, const QString& band, const QString& mode, const QString& cqZone,
                               const QString& progress, const QString& bandModeProgress);
void PelvatchUpdateMarathonProgress(const QString& call, const QString& band, const QString& mode,
                                    const QString& dxccPrefix, const QString& countryCode, const QString& region,
                                    const QString& cqZone);
void PelvatchUpdateIOTAProgress(const QString& call, const QString& band, const QString& iotaGroup,
                                const QString& progress);
void PelvatchUpdateVUCCProgress(const QString& call, const QString& band, const QString& gridList,
                                const QString& progress);
void PelvatchUpdateWASProgress(const QString& call, const QString& band, const QString& mode, const QString& state,
                               const QString& progress);
void PelvatchUpdateWPXProgress(const QString& call, const QString& band, const QString& mode, const QString& prefix,
                               const QString& progress);

// Adds a filter to the open notification's pending recompute filter (joined
// by "OR", never twice); nothing while automatic recompute is off.
void PelvatchRecomputeProgress(const QString& filter);

// Sends what was gathered and closes the notification.
void CompletePelvatchProgressUpdate();

// Asks the spot collector at once, outside any notification, to recompute
// its spots' progress for the QSOs the filter selects ("" every QSO): only
// while it is connected, and unless forced only with automatic recompute; a
// failed request is written to the debug log. Nothing while notifications
// are suppressed.
void StandalonePLFilteredRecompute(const QString& filter, bool force);

// The spot-collecting sibling's version number as its Version item gave it
// (0 until read).
qint32 GetPelvatchVersion();
void SetPelvatchVersion(qint32 version);

// Filters over the spot collector's spots. Every value is an SQL text
// literal (quotes doubled); an empty argument gives the empty text.
QString GetPLEntityPrefixFilter(const QString& prefix);
QString GetPLCQZoneFilter(const QString& zone);
QString GetPLMarathonCodeFilter(const QString& prefix, const QString& region);
QString GetPLIOTAFilter(const QString& group);
QString GetPLGridFilter(const QString& grid1, const QString& grid2, const QString& grid3, const QString& grid4);
QString GetPLStateFilter(const QString& state);
QString GetPLWPXFilter(const QString& prefix);
// The same over a comma-separated list of values, quoted as SQL text
// literals ("'EU-005','OC-001'", as a bulk deletion gathers them) or bare
// (a LoTW confirmation's grid list): "(IOTA in (...))",
// "(MID(DXGrid,1,4) in (...))" and "(WPX in (...))". Each element is
// checked (an IOTA group, a grid square, a prefix) and written again as a
// literal; one that fails is left out and reported (error number 0). A list
// with no element left gives the empty text.
QString GetPLIOTAListFilter(const QString& quotedList);
QString GetPLGridListFilter(const QString& quotedList);
QString GetPLWPXListFilter(const QString& quotedList);

// A named filter for the spot collector ("updatefilter" with the fields
// "filtername" and "filtervalue") while it is connected; a failure is
// dropped.
void UpdatePLFilter(const QString& name, const QString& value);

} // namespace DDEClientModule
