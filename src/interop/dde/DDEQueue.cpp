// The command queue: a ring of 16 commands that the DDE topic and the TCP
// service fill and the queue timer drains under the command lock.
#include "adif/import/CommandImports.h"
#include "awards/dxcc/DXCCProgressTab.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/CommandLockScope.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/InteropNotices.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/DisplayCommandLink.h"
#include "interop/dde/DDECommon.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerState.h"
#include "interop/siblings/LogPageColors.h"
#include "interop/ServerLog.h"
#include "interop/tcp/TCPServerModule.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/SetupWindowNotices.h"
#include "platform/forms/EventLoop.h"
#include "qsl/queue/QSLQueueFill.h"
#include "reference/myqth/MyQTHRecords.h"

#include <optional>

namespace DDEServerModule {

namespace {

QString slotText(const QueueSlot& slot) {
    return slot.Command + QStringLiteral(", String1 = ") + slot.String1 + QStringLiteral(", String2 = ") + slot.String2;
}

// Sets the drain's tick for commands that stay in the ring: after a deferral, a failed drain or
// the end of an inhibition. Enqueue does not use it, because it only turns the timer on.
void armTimer() {
    DDEServer& window = ddeServer();
    window.DDEQueueTimer.setInterval(250);
    window.DDEQueueTimer.setEnabled(true);
}

// Blanks around the number are allowed. Text that is no number or lies outside the 16-bit range,
// such as "40000", gives 0, so callers cannot tell it from a real 0.
qint16 toInt16(const QString& text) {
    bool ok = false;
    const qint16 value = text.trimmed().toShort(&ok);
    return ok ? value : 0;
}

// Reads the fields by position alone; their names are not looked at. A sender has to keep the
// order, and a field missing at the end becomes an empty text, or 0 for the rotate request.
void parseNewEntry(const QString& record) {
    DDECommon::ParseRecord(record);
    NewEntryParams& p = state().newEntry;
    auto field = [](int i) { return DDECommon::GetTokenValue(static_cast<qint16>(i)); };
    p.Callsign = field(1).trimmed();
    p.Frequency = field(2);
    p.Mode = field(3);
    p.RotateRequest = toInt16(field(4));
    p.LogFilterKind = field(5);
    p.DXCCPrefix = field(6);
    p.Grid = field(7);
    const int count = DDECommon::GetParsedTokenCount();
    // A record of exactly seven fields carries no overwrite field and counts as "N"; with eight or
    // more the sender's own text is taken as it stands.
    p.OverwriteWithoutPrompt = count == 7 ? QStringLiteral("N") : field(8);
    p.CQ = field(9);
    p.ITU = field(10);
    p.IOTA = field(11);
    p.State = field(12);
    p.SenderNickname = field(13);
    p.Region = field(14);
    p.Continent = field(15);
    // Position 16 is not read, so the numbering jumps from 15 to 17 here.
    p.NPOTARef = field(17);
    p.SOTARef = field(18);
    p.POTARef = field(19);
    p.WWFFRef = field(20);
    p.County = field(21);
    // Kept a second time outside the record; ClearNewEntryValues touches neither copy.
    state().rotateRequest = p.RotateRequest;
}

// Carries out one command taken from the ring.
void dispatch(const QueueSlot& slot) {
    const QString& c = slot.Command;
    const QString& s1 = slot.String1;
    InteropNotices& captureWindow = interopNotices();
    // Read once, before the command starts. The commands that test it are dropped during a
    // recompute, not postponed, because Dequeue has already taken them out of the ring.
    const bool recompute = logSession().lifeCycle().recomputeInProgress();
    // Switches the user's logging actions off. No branch switches them on again: Dequeue does so
    // once, when its loop has ended, so they stay off across a run of commands.
    auto lock = [] { EnableUserLoggingActions(false); };

    // Command names are compared with case, and a name that matches no branch does nothing and is
    // not reported.
    if (c == QLatin1String("import")) {
        lock();
        ADIF::ExecuteDDEImport(s1);
        // The import gives the lock back when it ends; the drain holds it on.
        logSession().lock().SetCommandInProgress(true);
    } else if (c == QLatin1String("log")) {
        // The four plain log commands differ only in the second argument of ExecuteLog: empty
        // here, then "E", "L" and "EL". The last argument is true only for "externallog".
        lock();
        ExecuteLog(s1, QString(), false);
    } else if (c == QLatin1String("eqsllog")) {
        lock();
        ExecuteLog(s1, QStringLiteral("E"), false);
    } else if (c == QLatin1String("lotwlog")) {
        lock();
        ExecuteLog(s1, QStringLiteral("L"), false);
    } else if (c == QLatin1String("eqsllotwlog")) {
        lock();
        ExecuteLog(s1, QStringLiteral("EL"), false);
    } else if (c == QLatin1String("externallog")) {
        lock();
        // Field 1 is the record to be logged and the options follow it. They are stored before
        // ExecuteLog runs, so that GetExternalLogParamsRecord already answers for this command.
        ParseExternalLogParams(s1);
        DDECommon::ParseRecord(s1);
        ExecuteLog(DDECommon::GetTokenValue(1), QString(), true);
    } else if (c == QLatin1String("deleteqso")) {
        lock();
        ExecuteDeleteQSO(s1);
    } else if (c == QLatin1String("check")) {
        if (recompute)
            return;
        SetDeclineFocus(true);
        lock();
        // The marker "<NC>" asks for the check alone: "ABC<NC>" checks "ABC", and whatever follows
        // the marker is ignored. Without it the callsign is also taken up as a new one, the
        // frequency links are released and the sort is restored afterwards.
        const qsizetype nc = s1.indexOf(QLatin1String("<NC>"));
        if (nc >= 0) {
            doCheck(s1.left(nc));
        } else {
            doCheck(s1);
            emit captureWindow.captureFreqLinksReleased();
            DoNewCallsign(s1, 0, QString());
        }
        SetDeclineFocus(false);
        if (nc < 0)
            Link<LogDisplayFilterLink>::current().RestoreSort(true);
    } else if (c == QLatin1String("initializecapture")) {
        lock();
        emit captureWindow.captureInitializeRequested();
    } else if (c == QLatin1String("newcallsign")) {
        if (recompute)
            return;
        lock();
        DDECommon::ParseRecord(s1);
        // The token values are copied out before the call begins, so a record parsed while it runs
        // cannot change them.
        DoNewCallsign(DDECommon::GetTokenValue(1), toInt16(DDECommon::GetTokenValue(2)), DDECommon::GetTokenValue(3));
    } else if (c == QLatin1String("newentry")) {
        if (recompute)
            return;
        lock();
        parseNewEntry(s1);
        // The signal carries no data. The fields have to be in the state before it is sent, where
        // GetNewEntryParams hands them out.
        emit captureWindow.captureNewEntryLookupRequested();
    } else if (c == QLatin1String("trackmerlodefreq")) {
        emit captureWindow.captureFrequencyTrackRequested();
        // The command's arrival is taken as a sign that the sibling is there, so its link is
        // recorded as up. The test avoids announcing a link that is already up.
        if (!DDEClientModule::ServerConnected(DDEClientModule::kTirrolet))
            DDEClientModule::SetServerConnected(DDEClientModule::kTirrolet, true);
    } else if (c == QLatin1String("searchcallbook")) {
        lock();
        state().searchCallbookEnqueued = false;
        // Needs a name: an unnamed temporary would be destroyed before CompleteSearch starts.
        const CallbookAccess::UnattendedLookups unattended;
        CompleteSearch(s1);
    } else if (c == QLatin1String("clearcapture")) {
        // While the flag is set the clear is dropped, not postponed. The "searchcallbook" branch
        // takes the flag back before its search begins.
        if (!state().searchCallbookEnqueued) {
            SetDeclineFocus(true);
            ExecuteClearFilter();
            SetDeclineFocus(false);
        }
    } else if (c == QLatin1String("filterlog")) {
        if (recompute)
            return;
        lock();
        DDECommon::ParseRecord(s1);
        state().logFilterExpression = DDECommon::GetTokenValue(1);
        state().logFilterCaption = DDECommon::GetTokenValue(2);
        state().logFilterFieldText = DDECommon::GetTokenValue(3);
        // The filter box takes its text once the filter is applied: a filter
        // macro that reads the box reads what it held before.
        ExecuteFilterLog();
        // An empty third field leaves the box as it is; ExecuteClearFilter is what empties it.
        if (!state().logFilterFieldText.isEmpty())
            emit interopNotices().logFilterBoxSet(state().logFilterFieldText);
    } else if (c == QLatin1String("progressfilter")) {
        if (recompute)
            return;
        lock();
        DDECommon::ParseRecord(s1);
        // The filter of a cell of the DXCC detail grid, as a double-click on it gives.
        const auto [filter, caption] = CorvelModule::GetDetailedProgressSearchParameters(
            DDECommon::GetTokenValue(1), toInt16(DDECommon::GetTokenValue(2)), toInt16(DDECommon::GetTokenValue(3)));
        // Without a filter for the cell, the display and the stored expression and caption stay as
        // they were.
        if (!filter.isEmpty()) {
            state().logFilterExpression = filter;
            state().logFilterCaption = caption;
            ExecuteFilterLog();
        }
    } else if (c == QLatin1String("addrequested")) {
        if (recompute)
            return;
        lock();
        DXQSLModule::GenerateRequestedQSLs();
    } else if (c == QLatin1String("newspotcolors")) {
        DDEClientModule::UpdateSpotColors();
    } else if (c == QLatin1String("showprogress")) {
        DDECommon::ParseRecord(s1);
        auto f = [](qint16 i) { return DDECommon::GetTokenValue(i); };
        // Fields that the record lacks arrive as empty texts. This branch does not switch off the
        // user's logging actions.
        CorvelModule::UpdateProgressDisplays(f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9));
    } else if (c == QLatin1String("selectqthid")) {
        lock();
        // The configuration's default myQTH ID; its change handler makes it
        // the log's default and publishes it. While the radio name is
        // appended the ID stands alone, marked red when no myQTH of the log
        // has it; else the selector chooses it first.
        const bool composed = Options::AppendRadioNameCheck();
        if (!composed)
            setupWindowNotices().chooseDefaultMyQTHID(s1);
        Options::SetDefaultMyQTHID(s1);
        // Only an ID that stands alone is looked up among the log's myQTHs. When the selector has
        // chosen it, it is not checked here and any mark is removed.
        const bool invalid = composed && !CorvelModule::ListsMyQTHID(s1);
        setupWindowNotices().markDefaultMyQTHID(!invalid);
        Common::DebugLog(QStringLiteral("DDEServerModule.Dequeue SelectQTHIDCommand set DefaultQTHID to ") + s1 +
                         (invalid ? QStringLiteral(" (invalid!)") : QString()));
    }
}

} // namespace

// Both pointers are 1-based: inPtr is the next slot to fill and outPtr the next to take. They are
// equal when the ring is empty and also when it is full, so only count tells the two apart, and
// all three must change together. The timer is left as it is; a tick on an empty ring simply
// returns.
void ResetQueue() {
    ServerState& s = state();
    s.ring = {};
    s.inPtr = 1;
    s.outPtr = 1;
    s.count = 0;
    s.dequeueInProgress = false;
    s.dequeueInhibited = false;
}

// Returns true once the command is in the ring, which says nothing about whether it will succeed
// later. False means a refusal or a failure along the way.
bool Enqueue(const QString& command, const QString& string1, const QString& string2) {
    ServerState& s = state();
    try {
        // A pointer below 1 would index before the array; such a ring takes no commands until
        // ResetQueue has set it up.
        if (s.inPtr < 1)
            return false;
        // A full ring refuses: a waiting command is never overwritten (the
        // sender may send it again).
        if (s.count >= kQueueSlots) {
            Common::DebugLog(QStringLiteral("DDEServerModule.DDE Enqueue refused, queue full: Command = ") + command);
            return false;
        }
        s.ring[s.inPtr - 1] = QueueSlot{command, string1, string2};
        ++s.count;
        // Steps through 1 to 16 and round again: 15 % 16 + 1 = 16, and 16 % 16 + 1 = 1.
        s.inPtr = s.inPtr % kQueueSlots + 1;
        Common::DebugLog(QStringLiteral("DDEServerModule.DDE Enqueue: Command = ") + command +
                         QStringLiteral(", String1 = ") + string1 + QStringLiteral(", String2 = ") + string2);
        // Turned on, not restarted: commands arriving more often than the
        // tick must not put the drain off until the ring is full.
        platform::forms::Timer& timer = ddeServer().DDEQueueTimer;
        if (!timer.active())
            timer.setEnabled(true);
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.Enqueue, theCommand = ") + command +
                                   QStringLiteral(", DDEQueueInPtr = ") + QString::number(s.inPtr));
        return false;
    }
}

// Runs the waiting commands one after the other in the order they came. It first makes sure that
// nobody holds the command lock and no other drain is running, and otherwise leaves the ring
// untouched and arms the timer for another try. It can be entered again from its own event
// processing, which the progress flag guards against.
void Dequeue() {
    const Common::ProcedureScope scope("DDEServerModule");
    ServerState& s = state();
    // The drain's hold of the command lock, given back on every way out.
    std::optional<Common::CommandLockScope<CommandLock>> holding;
    try {
        // Returns without arming the timer: an empty ring needs no tick, and
        // SetDDEDequeueInhibited arms it when an inhibition ends with commands waiting.
        if (s.count == 0 || s.dequeueInhibited)
            return;
        // Tested before the drain takes its own hold, so that it responds to a holder already
        // there. The command is only logged and stays first in the ring.
        if (logSession().lock().commandInProgress()) {
            Common::DebugLog(QStringLiteral("DDEServerModule.Dequeue deferred because MainCommandInProgress: Command = : ") +
                             slotText(s.ring[s.outPtr - 1]));
            armTimer();
            return;
        }
        holding.emplace(logSession().lock(), Common::LockPointer::Untouched);
        // Reached when a tick arrives inside a running drain whose command has given the lock
        // back. The inner call must leave the ring to the outer one, or one command would run in
        // the middle of another; it drops its own hold and tries later.
        if (s.dequeueInProgress) {
            Common::DebugLog(QStringLiteral("DDEServerModule.Dequeue deferred because DDEDequeueInProgress: Command = : ") +
                             slotText(s.ring[s.outPtr - 1]));
            holding.reset();
            armTimer();
            return;
        }
        s.dequeueInProgress = true;
        // Both conditions are read again after each command: commands that arrive meanwhile are
        // carried out in the same pass, and an inhibition set by a command takes effect before the
        // next one.
        while (s.count >= 1 && !s.dequeueInhibited) {
            // A copy, because the slot is free as soon as count drops, and a command arriving
            // while this one runs may be written into it.
            const QueueSlot slot = s.ring[s.outPtr - 1];
            Common::DebugLog(QStringLiteral("DDEServerModule.Dequeue, Command = : ") + slotText(slot));
            // The command leaves the ring before it runs, so that one that
            // fails every time cannot hold back those behind it.
            s.outPtr = s.outPtr % kQueueSlots + 1;
            --s.count;
            // Called after count has dropped, so that a command offered in response finds the free
            // slot.
            TCPServerModule::CommandQueueHasRoom();
            // A command that fails is reported here and the loop goes on with the next; the outer
            // handler is for failures of the drain itself.
            try {
                dispatch(slot);
            } catch (const std::exception& e) {
                Common::ReportError(e, QStringLiteral("DDEServerModule.Dequeue, Command = ") + slot.Command);
            }
            // Lets pending events run between commands. New commands and timer ticks can come in
            // here, so the ring and the progress flag have to be consistent by this point.
            platform::forms::doEvents();
        }
        // Undoes what the commands' lock() switched off, once for the whole pass and while the
        // lock is still held.
        EnableUserLoggingActions(true);
        s.dequeueInProgress = false;
        holding.reset();
    } catch (const std::exception& e) {
        scope.report(e);
        // The flag has to be cleared on this way out too; left set, it would make each later call
        // defer itself for good.
        s.dequeueInProgress = false;
        EnableUserLoggingActions(true);
        holding.reset();
        // The commands still waiting are taken up by the next tick.
        if (s.count > 0)
            armTimer();
    }
}

int GetDDEQueueCount() { return state().count; }

bool GetDDEDequeueInProgress() { return state().dequeueInProgress; }

void SetDDEDequeueInhibited(bool inhibited) {
    try {
        state().dequeueInhibited = inhibited;
        // Commands left waiting by the inhibition are taken up again.
        if (!inhibited && state().count > 0)
            armTimer();
    } catch (...) {
    }
}

ExternalLogParamsRecord GetExternalLogParamsRecord() { return state().externalLog; }

void ParseExternalLogParams(const QString& record) {
    DDECommon::ParseRecord(record);
    // Starts from a fresh record, so an option given with an earlier command does not carry over
    // to this one.
    ExternalLogParamsRecord p;
    // Pairs a field name with the member it sets, so a further option needs only a new row in the
    // table.
    struct Option {
        const char* name;
        bool ExternalLogParamsRecord::*field;
    };
    static constexpr Option kOptions[] = {
        {"UploadeQSL", &ExternalLogParamsRecord::UploadeQSL},
        {"UploadLoTW", &ExternalLogParamsRecord::UploadLoTW},
        {"UploadClubLog", &ExternalLogParamsRecord::UploadClubLog},
        {"UploadQRZ", &ExternalLogParamsRecord::UploadQRZ},
        {"DeduceMissing", &ExternalLogParamsRecord::DeduceMissing},
        {"QueryCallbook", &ExternalLogParamsRecord::QueryCallbook},
        {"UpdateeQSL", &ExternalLogParamsRecord::UpdateeQSL},
        {"UpdateLoTW", &ExternalLogParamsRecord::UpdateLoTW},
        {"CheckOverrides", &ExternalLogParamsRecord::CheckOverrides},
    };
    const qint16 count = DDECommon::GetParsedTokenCount();
    // Starts at 2 because field 1 holds the record to be logged. The options may come in any
    // order, and when a name is repeated the last one counts.
    for (qint16 i = 2; i <= count; ++i) {
        const auto [name, value] = DDECommon::GetToken(i);
        // Names are compared with case, and only exactly "Y" switches an option on: "y", "N" or an
        // empty value switches it off. Names not in the table are passed over.
        for (const Option& option : kOptions)
            if (name == QLatin1String(option.name))
                p.*option.field = value == QLatin1String("Y");
    }
    state().externalLog = p;
}

NewEntryParams GetNewEntryParams() { return state().newEntry; }

// Clears just these four; the other values stay readable until the next "newentry" command
// overwrites them.
void ClearNewEntryValues() {
    NewEntryParams& p = state().newEntry;
    p.Callsign.clear();
    p.Frequency.clear();
    p.Mode.clear();
    p.DXCCPrefix.clear();
}

QString GetLogFilterExpression() { return state().logFilterExpression; }

// Takes the expression and caption from the state, so a caller stores both before calling.
void ExecuteFilterLog() {
    try {
        Common::DebugLog(QStringLiteral("DDEServermodule.ExecuteFilterLog:") + state().logFilterExpression);
        SetDeclineFocus(true);
        // A refused filter is not an exception: it leaves a line in the server log, and the steps
        // below run as usual.
        if (!Link<DisplayCommandLink>::current().FilterLog(state().logFilterExpression, state().logFilterCaption))
            serverLog().AppendEntry(QStringLiteral("Err: filter refused {") + state().logFilterExpression +
                                    QLatin1Char('}'));
        SetDeclineFocus(false);
        platform::forms::doEvents();
        logSession().lifeCycle().setStatusText(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.ExecuteFilterLog"));
    }
}

void ExecuteClearFilter() {
    try {
        logSession().display().setLastFilter(0);
        // Every QSO under the current sort, applied in one step with the
        // focus declined; then the caption rebuilt and the filter box emptied.
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        bool moveFirst = false;
        // The sort in use is read first and handed back with the empty filter, so that clearing
        // the filter does not change the order of the display.
        const QString sort = filters.CurrentSort(moveFirst);
        filters.FilterSortDisplay(QString(), QStringLiteral("Filter: None "), sort, QStringLiteral("Sort"), moveFirst,
                                  true);
        emit interopNotices().logFilterBoxSet(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServerModule.ExecuteClearFilter"));
    }
}

} // namespace DDEServerModule
