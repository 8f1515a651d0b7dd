/*
 * Gathers the award progress caused by one change into a single notification and sends it to
 * Pelvatch, and builds the SQL filters that name which spots to recompute.
 * StartPelvatchProgressUpdate opens the notification, the recorders fill it award by award,
 * PelvatchRecomputeProgress queues filters, and CompletePelvatchProgressUpdate sends the result
 * and closes it. The calls share one module-level state, so they must come in that order; a
 * recorder called with none open reports an error and stores nothing. While IgnorePLUpdate is on,
 * these steps do nothing.
 */
#include "interop/siblings/PelvatchProgress.h"

#include "awards/window/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "interop/dde/DDECommon.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClient.h"
#include "interop/siblings/PelvatchProgressLink.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/locations/Geography.h"
#include "platform/dde/Link.h"
#include "platform/forms/EventLoop.h"

#include <QRegularExpression>
#include <algorithm>

#include <QStringList>

namespace {

// The notification being assembled and the spot collector's version.
struct PelvatchProgressState {
    DDEClientModule::PLProgressUpdate notification;
    qint32 pelvatchVersion = 0;
};
PelvatchProgressState pelvatchProgress;

DDEClientModule::PLProgressUpdate& pl() { return pelvatchProgress.notification; }

// Writes a value as an SQL text literal, doubling each apostrophe so that it cannot end the
// literal early: O'X becomes 'O''X'. The replacement works on a copy, leaving the caller's string
// as it was.
QString sqlText(const QString& value) {
    return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

bool autoRecompute() { return Options::AutoProgressRecomputeCheck(); }

QString recomputeArgument(const QString& filter) { return DDECommon::EncodeField(QStringLiteral("RecomputeFilter"), filter); }

// A recorder's common steps: not while suppressed or for an empty key; a
// report when no notification is open; the callsign, then the band and mode
// checks. False when the recorder must record nothing further.
bool recorderMayRecord(const QString& trace, const QString& call, const QString& band, const QString* mode,
                       const QString& offered) {
    // Suppression and empty keys are tested by the recorders before they call this. What is tested
    // here is that StartPelvatchProgressUpdate has opened a notification.
    if (!pl().PLUpdateInProgress) {
        Common::ReportError(0, trace + QStringLiteral(": PLUpdateInProgress = false, Call = ") + call +
                                   QStringLiteral(", ") + offered);
        return false;
    }
    // The callsign is taken from the latest recorder without comparison, and stays changed even
    // when the band or mode check below fails.
    pl().PLUpdateCall = call;
    // The first recorder to bring a band fixes it for the whole notification. If that was "20M", a
    // later recorder offering "40M" is reported and its award left out, since the message has room
    // for only one band.
    if (pl().PLUpdateBand.isEmpty()) {
        pl().PLUpdateBand = band;
    } else if (pl().PLUpdateBand != band) {
        Common::ReportError(0, trace + QStringLiteral(": band mismatch, PLUpdateBand = ") + pl().PLUpdateBand +
                                   QStringLiteral(", band = ") + band + QStringLiteral(", Call = ") + call);
        return false;
    }
    // A null mode means that the award is recorded without one, as IOTA and VUCC are; the mode
    // already fixed, if any, is then left alone.
    if (mode) {
        if (pl().PLUpdateMode.isEmpty()) {
            pl().PLUpdateMode = *mode;
        } else if (pl().PLUpdateMode != *mode) {
            Common::ReportError(0, trace + QStringLiteral(": mode mismatch, PLUpdateMode = ") + pl().PLUpdateMode +
                                       QStringLiteral(", mode = ") + *mode + QStringLiteral(", Call = ") + call);
            return false;
        }
    }
    return true;
}

// The spot collector's command link (nullptr while the window has none).
platform::dde::Link* pelvatchCommandLink() {
    platform::forms::Label* label = ddeClient().commandLink(DDEClientModule::kPelvatch);
    return label ? &label->link() : nullptr;
}

// Sends the progress command: a refused or timed-out command is resent up
// to ten times, a second apart, with the command link's time-out raised to
// 10 seconds; any other failure, or running out of resends, marks the spot
// collector lost and closes the notification. True when the command went
// through.
bool sendProgress(const QString& record) {
    const QString command = QStringLiteral("updateprogress");
    int error = 0;
    try {
        DDEClientModule::SendCommand(DDEClientModule::kPelvatch, command, record);
        return true;
    } catch (const std::exception& e) {
        error = Common::ErrorNumber(e);
    }
    // Gives up on Pelvatch for now. Closing the notification here matters because
    // CompletePelvatchProgressUpdate returns at once on false, and an open one would make the next
    // StartPelvatchProgressUpdate do nothing.
    auto giveUp = [&](const QString& text) {
        pl().PLUpdateInProgress = false;
        DDEClientModule::SetServerConnected(DDEClientModule::kPelvatch, false);
        Common::DebugLog(text + QString::number(error));
        return false;
    };
    // Waiting helps only when the command was refused or timed out, so another error ends the
    // attempt without a resend.
    if (!DDEClientModule::RetryableError(error))
        return giveUp(QStringLiteral("DDEClientModule.CompletePelvatchProgressUpdate UpdateProgress failed, theError = "));
    // A busy spot collector is asked up to ten times more, one second apart,
    // each time allowed 10 seconds to answer.
    if (platform::dde::Link* link = pelvatchCommandLink())
        link->setTimeout(100);
    // The count falls from 10 to 0 over the failed resends, and the loop has no condition of its
    // own: it is left by a successful send or by giveUp.
    for (int count = 10;;) {
        // The pause comes before each resend, the first one included, so giving up after ten
        // resends takes at least ten seconds.
        platform::forms::sleepMs(1000);
        Common::DebugLog(QStringLiteral("DDEClientModule.CompletePelvatchProgressUpdate resending UpdateProgress "
                                        "message to Pelvatch, theError = ") +
                         QString::number(error) + QStringLiteral(", RetryCount = ") + QString::number(count));
        try {
            DDEClientModule::SendCommand(DDEClientModule::kPelvatch, command, record);
            CorvelModule::UpdateCaption(QString());
            // Puts the time-out back to 50, which is 5 seconds on the scale where 100 is 10. The
            // link is looked up again because the window may have none.
            if (platform::dde::Link* link = pelvatchCommandLink())
                link->setTimeout(50);
            return true;
        } catch (const std::exception& e) {
            CorvelModule::UpdateCaption(QString());
            error = Common::ErrorNumber(e);
        }
        if (--count == 0)
            return giveUp(QStringLiteral(
                "DDEClientModule.CompletePelvatchProgressUpdate UpdateProgress failed after retry, theError = "));
        // Lets waiting events run between resends. The notification is still marked open, so a
        // StartPelvatchProgressUpdate reached from here changes nothing, and the record being
        // resent was built beforehand and stays the same.
        platform::forms::doEvents();
    }
}

// What the elements of a list filter must be.
enum class ListKind { IOTA, Grid, WPX };

bool validElement(const QString& value, ListKind kind) {
    // An IOTA reference is two letters, a hyphen and exactly three digits: "EU-005" passes, "EU-5"
    // does not. The expressions are static so that they are built once and not for every element.
    static const QRegularExpression iota(QStringLiteral("^[A-Za-z]{2}-[0-9]{3}$"));
    static const QRegularExpression prefix(QStringLiteral("^[A-Za-z0-9]{1,12}$"));
    switch (kind) {
    case ListKind::IOTA:
        return iota.match(value).hasMatch();
    case ListKind::Grid:
        return DXGridModule::IsGridSquare(value);
    // WPX leaves the switch and is tested against the prefix expression below: 1 to 12 letters or
    // digits, with no slash or blank.
    case ListKind::WPX:
        break;
    }
    return prefix.match(value).hasMatch();
}

// The elements of a comma-separated list, each either an SQL text literal
// ('EU-005', with doubled apostrophes inside) or a bare value, checked and
// written again as SQL text literals joined by ",". An element that is no
// value of its kind is left out and reported.
QString listElements(const QString& list, ListKind kind, const QString& trace) {
    // Traced for the IOTA list 'EU-005', NA-1,,OC-001: the first element is unquoted and accepted,
    // NA-1 is reported and left out, the empty one is skipped, and the result is
    // 'EU-005','OC-001'. Each pass of the loop consumes one element and its comma.
    QStringList values;
    qsizetype i = 0;
    const qsizetype n = list.size();
    while (i < n) {
        while (i < n && list.at(i) == QLatin1Char(' '))
            ++i;
        QString value;
        // Stays true for a bare value; for a quoted one it must be earned by a closing quote with
        // nothing but blanks after it.
        bool closed = true;
        if (i < n && list.at(i) == QLatin1Char('\'')) {
            closed = false;
            for (++i; i < n; ++i) {
                if (list.at(i) == QLatin1Char('\'')) {
                    // Two apostrophes in a row stand for one inside the text, so both are consumed
                    // and the literal goes on.
                    if (i + 1 < n && list.at(i + 1) == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        ++i;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                value += list.at(i);
            }
            // The search for the comma starts behind the closing quote, so a comma inside the
            // quotes does not split the element. With no closing quote, i is already at the end of
            // the list, no comma is found and the loop finishes.
            const qsizetype comma = list.indexOf(QLatin1Char(','), i);
            if (list.mid(i, comma < 0 ? -1 : comma - i).trimmed().size() > 0)
                closed = false; // text after the closing quote
            i = comma < 0 ? n : comma + 1;
        } else {
            const qsizetype comma = list.indexOf(QLatin1Char(','), i);
            value = list.mid(i, comma < 0 ? -1 : comma - i).trimmed();
            i = comma < 0 ? n : comma + 1;
        }
        // Empty elements, from a doubled comma or an empty literal '', are dropped without a
        // report. An empty element whose quote was never closed goes on to be reported.
        if (value.isEmpty() && closed)
            continue;
        if (!closed || !validElement(value, kind)) {
            // Only the first 40 characters go into the report, since an unclosed quote can take in
            // the whole rest of the list.
            Common::ReportError(0, trace + QStringLiteral(": element left out: ") + value.left(40));
            continue;
        }
        // The value was unescaped while it was read, so it is escaped again here; joining the raw
        // text would break the statement at an apostrophe.
        values << sqlText(value);
    }
    return values.join(QLatin1Char(','));
}

} // namespace

namespace DDEClientModule {

const PLProgressUpdate& GetPLProgressUpdate() { return pl(); }
// Puts the whole notification back to its initial values, the suppression flag included, unlike
// StartPelvatchProgressUpdate, which carries that flag and the callsign over.
void ResetPLProgressUpdate() { pl() = PLProgressUpdate(); }

// Only sets the flag; a notification already open stays open with what it holds, and cannot be
// completed until the flag is cleared again.
void IgnorePLUpdate(bool flag) { pl().PLUpdateIgnored = flag; }

void StartPelvatchProgressUpdate() {
    if (pl().PLUpdateIgnored)
        return;
    Common::DebugLog(QStringLiteral("DDEClientModule.StartPelvatchProgressUpdate"));
    // A start inside an open notification joins it, so that nested updates collect into one
    // message and what was recorded so far is kept.
    if (pl().PLUpdateInProgress)
        return;
    // The callsign is saved across the reset because assigning a fresh PLProgressUpdate clears
    // every field, including leftovers of the previous notification such as its queued recompute
    // filter.
    const QString call = pl().PLUpdateCall;
    const bool ignored = pl().PLUpdateIgnored;
    pl() = PLProgressUpdate();
    pl().PLUpdateCall = call;
    pl().PLUpdateIgnored = ignored;
    pl().PLUpdateInProgress = true;
}

// Stores the entity and its two progress texts under the shared band and mode checks. A second
// call in the same notification replaces the first. PelvatchUpdateMarathonProgress later compares
// its own entity with the one stored here.
void PelvatchUpdateDXCCProgress(const QString& call, const QString& band, const QString& mode,
                                const QString& dxccPrefix, const QString& progress, const QString& bandModeProgress) {
    try {
        if (pl().PLUpdateIgnored)
            return;
        const QString trace = QStringLiteral("DDEClientModule.PelvatchUpdateDXCCProgress");
        Common::DebugLog(trace + QStringLiteral(", Call = ") + call + QStringLiteral(", DXCCPrefix = ") + dxccPrefix);
        if (dxccPrefix.isEmpty() ||
            !recorderMayRecord(trace, call, band, &mode, QStringLiteral("DXCCPrefix = ") + dxccPrefix))
            return;
        pl().PLUpdateDXCCPrefix = dxccPrefix;
        pl().PLUpdateDXCCProgress = progress;
        pl().PLUpdateDXCCBandModeProgress = bandModeProgress;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.PelvatchUpdateDXCCProgress"));
    }
}

void PelvatchUpdateWAZProgress(const QString& call, const QString& band, const QString& mode, const QString& cqZone,
                               const QString& progress, const QString& bandModeProgress) {
    try {
        if (pl().PLUpdateIgnored || cqZone.isEmpty())
            return;
        const QString trace = QStringLiteral("DDEClientModule.PelvatchUpdateWAZProgress");
        Common::DebugLog(trace);
        if (!recorderMayRecord(trace, call, band, &mode, QStringLiteral("CQZone = ") + cqZone))
            return;
        // The zone is stored without being compared with an earlier one; the comparison is made in
        // PelvatchUpdateMarathonProgress, which therefore belongs after this call.
        pl().PLUpdateCQZone = cqZone;
        pl().PLUpdateWAZProgress = progress;
        pl().PLUpdateWAZBandModeProgress = bandModeProgress;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.PelvatchUpdateWAZProgress"));
    }
}

void PelvatchUpdateMarathonProgress(const QString& call, const QString& band, const QString& mode,
                                    const QString& dxccPrefix, const QString& countryCode, const QString& region,
                                    const QString& cqZone) {
    try {
        if (pl().PLUpdateIgnored || dxccPrefix.isEmpty())
            return;
        const QString trace = QStringLiteral("DDEClientModule.PelvatchUpdateMarathonProgress");
        Common::DebugLog(trace);
        if (!recorderMayRecord(trace, call, band, &mode, QStringLiteral("DXCCPrefix = ") + dxccPrefix))
            return;
        // The message carries one entity for both awards, so a different one already recorded
        // excludes the Marathon part. With none recorded the check passes, but the entity is not
        // stored from here.
        if (!pl().PLUpdateDXCCPrefix.isEmpty() && pl().PLUpdateDXCCPrefix != dxccPrefix) {
            Common::ReportError(0, trace + QStringLiteral(": entity mismatch, PLUpdateDXCCPrefix = ") +
                                       pl().PLUpdateDXCCPrefix + QStringLiteral(", DXCCPrefix = ") + dxccPrefix);
            return;
        }
        // The zone is shared with WAZ progress: it is filled in when still empty, and otherwise
        // has to agree. On a mismatch the WAZ values stay and no Marathon value is stored.
        if (pl().PLUpdateCQZone.isEmpty()) {
            pl().PLUpdateCQZone = cqZone;
        } else if (pl().PLUpdateCQZone != cqZone) {
            Common::ReportError(0, trace + QStringLiteral(": zone mismatch, PLUpdateCQZone = ") + pl().PLUpdateCQZone +
                                       QStringLiteral(", CQZone = ") + cqZone);
            return;
        }
        pl().PLUpdateCountryCode = countryCode;
        pl().PLUpdateRegion = region;
        // Set last, after every check has passed, so "Y" marks a country code and region that
        // agree with the other awards in the message.
        pl().PLMarathonValid = QStringLiteral("Y");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.PelvatchUpdateMarathonProgress"));
    }
}

// The null mode skips the mode check, so a notification holding nothing but IOTA or VUCC progress
// is sent with an empty mode.
void PelvatchUpdateIOTAProgress(const QString& call, const QString& band, const QString& iotaGroup,
                                const QString& progress) {
    try {
        if (pl().PLUpdateIgnored || iotaGroup.isEmpty())
            return;
        const QString trace = QStringLiteral("DDEClientModule.PelvatchUpdateIOTAProgress");
        Common::DebugLog(trace);
        if (!recorderMayRecord(trace, call, band, nullptr, QStringLiteral("IOTA = ") + iotaGroup))
            return;
        pl().PLUpdateIOTAGroup = iotaGroup;
        pl().PLUpdateIOTAProgress = progress;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.PelvatchUpdateIOTAProgress"));
    }
}

void PelvatchUpdateVUCCProgress(const QString& call, const QString& band, const QString& gridList,
                                const QString& progress) {
    try {
        if (pl().PLUpdateIgnored || gridList.isEmpty())
            return;
        const QString trace = QStringLiteral("DDEClientModule.PelvatchUpdateVUCCProgress");
        Common::DebugLog(trace);
        if (!recorderMayRecord(trace, call, band, nullptr, QStringLiteral("Grids = ") + gridList))
            return;
        pl().PLUpdateVUCCGridsquares = gridList;
        pl().PLUpdateVUCCProgress = progress;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.PelvatchUpdateVUCCProgress"));
    }
}

void PelvatchUpdateWASProgress(const QString& call, const QString& band, const QString& mode, const QString& state,
                               const QString& progress) {
    try {
        if (pl().PLUpdateIgnored || state.isEmpty())
            return;
        const QString trace = QStringLiteral("DDEClientModule.PelvatchUpdateWASProgress");
        Common::DebugLog(trace);
        if (!recorderMayRecord(trace, call, band, &mode, QStringLiteral("State = ") + state))
            return;
        pl().PLUpdateWASState = state;
        pl().PLUpdateWASProgress = progress;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.PelvatchUpdateWASProgress"));
    }
}

void PelvatchUpdateWPXProgress(const QString& call, const QString& band, const QString& mode, const QString& prefix,
                               const QString& progress) {
    try {
        if (pl().PLUpdateIgnored || prefix.isEmpty())
            return;
        const QString trace = QStringLiteral("DDEClientModule.PelvatchUpdateWPXProgress");
        Common::DebugLog(trace);
        if (!recorderMayRecord(trace, call, band, &mode, QStringLiteral("WPX = ") + prefix))
            return;
        pl().PLUpdateWPXPrefix = prefix;
        pl().PLUpdateWPXProgress = progress;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.PelvatchUpdateWPXProgress"));
    }
}

// Queues a filter for CompletePelvatchProgressUpdate to send as one recompute command, instead of
// sending one for each award. It has no effect when automatic recomputing is turned off in the
// options.
void PelvatchRecomputeProgress(const QString& filter) {
    try {
        if (pl().PLUpdateIgnored)
            return;
        Common::DebugLog(QStringLiteral("DDEClientModule.PelvatchRecomputeProgress, theFilter = ") + filter);
        if (!autoRecompute())
            return;
        if (!pl().PLUpdateInProgress) {
            Common::ReportError(0, QStringLiteral("DDEClientModule.PelvatchRecomputeProgress: PLUpdateInProgress = "
                                                  "false, theFilter = ") +
                                       filter);
            return;
        }
        // The filter is offered to the deferred refresh as well as queued below.
        // CompletePelvatchProgressUpdate skips its own send while such a refresh is holding, so
        // the recompute is not asked for twice.
        AwardDisplays::DeferredProgressRefresh::holdSpotRecompute(filter);
        if (pl().PLRecomputeFilter.trimmed().isEmpty()) {
            pl().PLRecomputeFilter = filter;
            return;
        }
        // A plain substring test is enough to avoid repeats, because the closing quote and bracket
        // belong to the filter: (DXCCPrefix='K') is not found inside (DXCCPrefix='KH6').
        if (pl().PLRecomputeFilter.contains(filter))
            return;
        // The filters bring their own brackets, so no blanks are needed around the operator: the
        // result reads (DXCCPrefix='K')OR(CQ='5').
        pl().PLRecomputeFilter += QStringLiteral("OR") + filter;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEClientModule.PelvatchRecomputeProgress"));
    }
}

// Sends up to three commands in a fixed order: the queued recompute, the progress record, then the
// Marathon risk recompute. The notification ends up closed on each path past the suppression test,
// so that the next start is not taken for a nested one.
void CompletePelvatchProgressUpdate() {
    if (pl().PLUpdateIgnored)
        return;
    try {
        Common::DebugLog(QStringLiteral("DDEClientModule.CompletePelvatchProgressUpdate: DXCCPrefix = ") +
                         pl().PLUpdateDXCCPrefix + QStringLiteral(", CQZone = ") + pl().PLUpdateCQZone +
                         QStringLiteral(", CountryCode = ") + pl().PLUpdateCountryCode + QStringLiteral(", Region = ") +
                         pl().PLUpdateRegion + QStringLiteral(", IOTA = ") + pl().PLUpdateIOTAGroup +
                         QStringLiteral(", Grids = ") + pl().PLUpdateVUCCGridsquares + QStringLiteral(", State = ") +
                         pl().PLUpdateWASState + QStringLiteral(", WPX = ") + pl().PLUpdateWPXPrefix +
                         QStringLiteral(", RecomputeFilter = ") + pl().PLRecomputeFilter +
                         QStringLiteral(", MarathonValid = ") + pl().PLMarathonValid);
        // Without a connection the collected values are not sent later: the notification is closed
        // below and the next start clears them.
        if (!ServerConnected(kPelvatch)) {
            Common::DebugLog(QStringLiteral("DDEClientModule.CompletePelvatchProgressUpdate, Pelvatch not connected"));
        } else if (!pl().PLUpdateInProgress) {
            Common::WriteErrorLog(QStringLiteral("DDEClientModule.CompletePelvatchProgressUpdate, PLUpdateInProgress = False"));
        } else {
            // Under a deferred refresh the queued filters are already held.
            if (!pl().PLRecomputeFilter.isEmpty() && autoRecompute() &&
                !AwardDisplays::DeferredProgressRefresh::holding()) {
                try {
                    SendCommand(kPelvatch, QStringLiteral("recomputeprogress"),
                                recomputeArgument(pl().PLRecomputeFilter));
                } catch (const std::exception& e) {
                    Common::DebugLog(QStringLiteral("DDEClientModule.CompletePelvatchProgressUpdate RecomputeProgress "
                                                    "failed, theError = ") +
                                     QString::number(Common::ErrorNumber(e)));
                    // When the recompute command fails, the progress record is not attempted
                    // either. The connection state is left as it is here, unlike in sendProgress.
                    pl().PLUpdateInProgress = false;
                    return;
                }
            }
            // A callsign, band and mode alone say nothing about progress, so at least one award
            // key must be present before a record is sent.
            const bool anyKey = !pl().PLUpdateDXCCPrefix.isEmpty() || !pl().PLUpdateCQZone.isEmpty() ||
                                !pl().PLUpdateRegion.isEmpty() || !pl().PLUpdateIOTAGroup.isEmpty() ||
                                !pl().PLUpdateVUCCGridsquares.isEmpty() || !pl().PLUpdateWASState.isEmpty() ||
                                !pl().PLUpdateWPXPrefix.isEmpty();
            if (anyKey) {
                // Pairs each field name of the message with its value. The pointers refer to the
                // module state, which stays in place while the record is built. Empty values are
                // encoded too, so the record has the same fields in the same order whatever awards
                // were recorded.
                const std::pair<const char*, const QString*> fields[] = {
                    {"UpdatedCallsign", &pl().PLUpdateCall},
                    {"UpdatedBand", &pl().PLUpdateBand},
                    {"UpdatedMode", &pl().PLUpdateMode},
                    {"UpdatedDXCC", &pl().PLUpdateDXCCPrefix},
                    {"UpdatedProgress", &pl().PLUpdateDXCCProgress},
                    {"UpdatedCQZone", &pl().PLUpdateCQZone},
                    {"UpdatedWAZProgress", &pl().PLUpdateWAZProgress},
                    {"UpdatedWAZBandModeProgress", &pl().PLUpdateWAZBandModeProgress},
                    {"UpdatedCountryCode", &pl().PLUpdateCountryCode},
                    {"UpdatedRegion", &pl().PLUpdateRegion},
                    {"UpdatedIOTAGroup", &pl().PLUpdateIOTAGroup},
                    {"UpdatedVUCCGridList", &pl().PLUpdateVUCCGridsquares},
                    {"UpdatedWASState", &pl().PLUpdateWASState},
                    {"UpdatedWPXPrefix", &pl().PLUpdateWPXPrefix},
                    {"UpdatedIOTAProgress", &pl().PLUpdateIOTAProgress},
                    {"UpdatedVUCCProgress", &pl().PLUpdateVUCCProgress},
                    {"UpdatedWASProgress", &pl().PLUpdateWASProgress},
                    {"UpdatedWPXProgress", &pl().PLUpdateWPXProgress},
                    {"UpdatedDXCCBandModeProgress", &pl().PLUpdateDXCCBandModeProgress},
                    {"UpdatedMarathonValidProgress", &pl().PLMarathonValid},
                };
                QString record;
                for (const auto& [name, value] : fields)
                    record += DDECommon::EncodeField(QString::fromLatin1(name), *value);
                // On failure sendProgress has already closed the notification and marked Pelvatch
                // as lost, so nothing remains to be done.
                if (!sendProgress(record))
                    return;
                const QString risk = Link<PelvatchProgressLink>::current().GetPLMarathonRiskRecomputeFilter();
                // The order of the tests counts: holdSpotRecompute comes last so that it is
                // offered only a filter that is wanted. When it returns true the filter is held
                // for the deferred refresh and is not sent now.
                if (!risk.isEmpty() && autoRecompute() &&
                    !AwardDisplays::DeferredProgressRefresh::holdSpotRecompute(risk)) {
                    try {
                        SendCommand(kPelvatch, QStringLiteral("recomputeprogress"), recomputeArgument(risk));
                    } catch (const std::exception& e) {
                        // A failure here is only logged, because the progress record has already
                        // gone through.
                        Common::DebugLog(QStringLiteral("DDEClientModule.CompletePelvatchProgressUpdate "
                                                        "RecomputeProgress failed, theError = ") +
                                         QString::number(Common::ErrorNumber(e)) +
                                         QStringLiteral(", PLMarathonRiskRecomputeFilter = ") + risk);
                    }
                }
            }
        }
        pl().PLUpdateInProgress = false;
    } catch (const std::exception&) {
        // Reached by failures that the inner handlers did not deal with. The notification is
        // closed first, before the error handler for the link runs.
        pl().PLUpdateInProgress = false;
        CorvelModule::UpdateCaption(QString());
        HandlePelvatchDDEError();
    }
}

// Asks for a recompute outside any notification, so neither a start nor a completion is needed.
// The force argument overrides only the automatic recompute option; suppression and a missing
// connection still stop the request.
void StandalonePLFilteredRecompute(const QString& filter, bool force) {
    try {
        if (pl().PLUpdateIgnored || !ServerConnected(kPelvatch))
            return;
        if (!force && !autoRecompute())
            return;
        try {
            SendCommand(kPelvatch, QStringLiteral("recomputeprogress"), recomputeArgument(filter));
        } catch (const std::exception& e) {
            const int error = Common::ErrorNumber(e);
            if (error > 0)
                Common::DebugLog(QStringLiteral("DDEClientModule.StandalonePLFilteredRecompute failed, theError = ") +
                                 QString::number(error));
        }
    } catch (const std::exception&) {
        // Any other failure ends the request silently.
    }
}

// The version is kept beside the notification and not in it, so starting or resetting a
// notification leaves it alone; ResetPelvatchProgressState clears both.
qint32 GetPelvatchVersion() { return pelvatchProgress.pelvatchVersion; }
void SetPelvatchVersion(qint32 version) { pelvatchProgress.pelvatchVersion = version; }

void ResetPelvatchProgressState() { pelvatchProgress = PelvatchProgressState(); }

// An empty prefix gives an empty filter, which callers can test for, instead of a condition
// matching blank entities. For "K" the result is (DXCCPrefix='K').
QString GetPLEntityPrefixFilter(const QString& prefix) {
    Common::DebugLog(QStringLiteral("DDEClientModule.GetPLEntityPrefixFilter, thePrefix = ") + prefix);
    return prefix.isEmpty() ? QString() : QStringLiteral("(DXCCPrefix=") + sqlText(prefix) + QLatin1Char(')');
}

QString GetPLCQZoneFilter(const QString& zone) {
    Common::DebugLog(QStringLiteral("DDEClientModule.GetPLCQZoneFilter, theZone = ") + zone);
    return zone.isEmpty() ? QString() : QStringLiteral("(CQ=") + sqlText(zone) + QLatin1Char(')');
}

QString GetPLMarathonCodeFilter(const QString& prefix, const QString& region) {
    if (prefix.isEmpty())
        return QString();
    // An empty region is kept as a condition, REGCODE='', so it selects rows with a blank region
    // code and not rows of every region.
    QString filter = QStringLiteral("((DXCCPREFIX=") + sqlText(prefix) + QStringLiteral(") and (REGCODE=") +
                     sqlText(region) + QStringLiteral("))");
    // For "YU" rows with prefix Z6 are taken in as well, whatever their region code. The extra
    // outer brackets keep the "or" together when the filter is combined with others.
    if (prefix == QStringLiteral("YU"))
        filter = QLatin1Char('(') + filter + QStringLiteral(" or (DXCCPREFIX='Z6'))");
    Common::DebugLog(QStringLiteral("DDEClientModule.GetPLMarathonCodeFilter = ") + filter);
    return filter;
}

QString GetPLIOTAFilter(const QString& group) {
    Common::DebugLog(QStringLiteral("DDEClientModule.GetPLIOTAFilter, theGroup = ") + group);
    return group.isEmpty() ? QString() : QStringLiteral("(IOTA=") + sqlText(group) + QLatin1Char(')');
}

QString GetPLGridFilter(const QString& grid1, const QString& grid2, const QString& grid3, const QString& grid4) {
    // Every grid that is not blank takes part, the first one included or not.
    QStringList values;
    // Blank grids are skipped and the rest cut to four characters to match MID(DXGrid,1,4):
    // "FN31pr" and "FN32" give (MID(DXGrid,1,4) in ('FN31', 'FN32')).
    for (const QString* grid : {&grid1, &grid2, &grid3, &grid4})
        if (!grid->trimmed().isEmpty())
            values << sqlText(grid->left(4));
    const QString filter =
        values.isEmpty() ? QString() : QStringLiteral("(MID(DXGrid,1,4) in (") + values.join(QStringLiteral(", ")) +
                                           QStringLiteral("))");
    Common::DebugLog(QStringLiteral("DDEClientModule.GetPLGridFilter = ") + filter);
    return filter;
}

QString GetPLStateFilter(const QString& state) {
    if (state.isEmpty())
        return QString();
    // Hawaii and Alaska are DXCC entities of their own, so their rows carry the entity codes 110
    // and 6 and would be missed by the general case, which looks under 291.
    if (state == QStringLiteral("HI"))
        return QStringLiteral("(DXCCID='110') and (PRIMARY='HI')");
    if (state == QStringLiteral("AK"))
        return QStringLiteral("(DXCCID='6') and (PRIMARY='AK')");
    return QStringLiteral("((DXCCID='291') and (PRIMARY=") + sqlText(state) + QStringLiteral("))");
}

QString GetPLWPXFilter(const QString& prefix) {
    Common::DebugLog(QStringLiteral("DDEClientModule.GetPLWPXFilter, thePrefix = ") + prefix);
    return prefix.isEmpty() ? QString() : QStringLiteral("(WPX=") + sqlText(prefix) + QLatin1Char(')');
}

// Elements that are not IOTA references are reported and left out; when none remain the filter is
// empty, which avoids an invalid "in ()". The list 'EU-005','NA-001' gives (IOTA in
// ('EU-005','NA-001')).
QString GetPLIOTAListFilter(const QString& quotedList) {
    const QString list = listElements(quotedList, ListKind::IOTA, QStringLiteral("DDEClientModule.GetPLIOTAListFilter"));
    return list.isEmpty() ? QString() : QStringLiteral("(IOTA in (") + list + QStringLiteral("))");
}

// Takes bare grids such as FN31,FN32 as well as quoted ones, since listElements reads both forms
// and writes each back as a quoted literal.
QString GetPLGridListFilter(const QString& gridList) {
    Common::DebugLog(QStringLiteral("DDEClientModule.GetPLGridListFilter, theGridList = ") + gridList);
    const QString list = listElements(gridList, ListKind::Grid, QStringLiteral("DDEClientModule.GetPLGridListFilter"));
    return list.isEmpty() ? QString() : QStringLiteral("(MID(DXGrid,1,4) in (") + list + QStringLiteral("))");
}

QString GetPLWPXListFilter(const QString& quotedList) {
    const QString list = listElements(quotedList, ListKind::WPX, QStringLiteral("DDEClientModule.GetPLWPXListFilter"));
    return list.isEmpty() ? QString() : QStringLiteral("(WPX in (") + list + QStringLiteral("))");
}

// Sends a named filter value straight away, independent of any notification and of the suppression
// flag. A failed send is dropped silently and leaves the connection state untouched here.
void UpdatePLFilter(const QString& name, const QString& value) {
    try {
        if (!ServerConnected(kPelvatch))
            return;
        SendCommand(kPelvatch, QStringLiteral("updatefilter"),
                    DDECommon::EncodeField(QStringLiteral("filtername"), name) +
                        DDECommon::EncodeField(QStringLiteral("filtervalue"), value));
    } catch (const std::exception&) {
    }
}

} // namespace DDEClientModule
