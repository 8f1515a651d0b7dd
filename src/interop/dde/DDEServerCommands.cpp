// The execute handler of the topic "DDEServer": the 34 keywords, answered at
// once or put on the command queue.
#include "interop/dde/DDEServer.h"

#include "adif/import/Overrides.h"
#include "awards/dxcc/ProgressNotices.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ShutdownLink.h"
#include "interop/InteropNotices.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDECommon.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/ServerLog.h"
#include "interop/siblings/WindowCommandLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "online/OnlineQSLSync.h"
#include "platform/dde/Frames.h"
#include "platform/dde/Server.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Turns a sibling's text command into an action and an accept or refuse answer. Form_LinkExecute
// passes the text through its gates (online synchronisation, sender number, shutdown), splits the
// rest into keyword and argument, then acts at once, raises a notice for the windows or hands the
// command to DDEServerModule's queue. The answer carries no data, so results go into the window's
// text boxes, which the module serves as DDE items. Some commands are refused while the command
// lock is held, and UpdateCaptureItem carries out "updatecaptureitem" with the tokens parsed here.
constexpr int kAccept = platform::dde::Topic::kAccept;
constexpr int kRefuse = platform::dde::kRefused;

// The keywords in the order they are tried.
constexpr std::array<const char*, 34> kDDEServerCommands = {
    "test",           "shutdown",      "iconify",        "activate",         "resetwindows",
    "getprogress",    "initializecapture", "commandinprogress", "commandcomplete", "openlastlog",
    "closelog",       "showconfigtab", "import",         "log",              "eqsllog",
    "lotwlog",        "eqsllotwlog",   "externallog",    "deleteqso",        "check",
    "setfilterpanelcheckbox", "newcallsign", "newentry", "trackmerlodefreq", "searchcallbook",
    "clearcapture",   "filterlog",     "progressfilter", "addrequested",     "newspotcolors",
    "updatecaptureitem", "showprogress", "updateoverideparam", "selectqthid",
};

// The lock may be held by a sibling or by the program's own import or queue drain. Callers refuse
// at once instead of waiting, so the sibling has to ask again.
bool busy() { return logSession().lock().commandInProgress(); }

// A full queue or a server that is not initialised comes back as a refusal, so an accepted command
// is one that really got a slot. The queue's second string is left empty for every command from
// here.
int enqueue(const QString& keyword, const QString& argument) {
    return DDEServerModule::Enqueue(keyword, argument, QString()) ? kAccept : kRefuse;
}

} // namespace

// The message is three characters of sender number, the keyword, then the argument with nothing
// between them. "001showconfigtab3" gives sender 1, keyword "showconfigtab" and argument "3". An
// exception from any branch ends in the handler below and is answered as a refusal.
int DDEServer::Form_LinkExecute(const QString& message) {
    try {
        WindowCommandLink& windows = Link<WindowCommandLink>::current();
        // An online synchronisation is under way: the sibling is told the
        // command was not taken, so that it can send it again later (kept
        // (b): a command accepted and then dropped would tell a sibling its
        // QSO was logged or deleted when nothing happened, and lose it).
        if (OnlineQSLSyncShown())
            return kRefuse;
        Common::DebugLog(QStringLiteral("DDE Command: ") + message);
        if (Options::LogServerTransactions())
            serverLog().AppendEntry(QStringLiteral("DDE: ") + message);
        bool ok = false;
        // The number only has to parse and differ from -1; no later step uses it. Trimming lets a
        // padded number such as "1  " through, while an empty message fails to parse and is
        // refused.
        const qint16 sender = message.left(3).trimmed().toShort(&ok);
        if (!ok || sender == -1) {
            Common::DebugLog(QStringLiteral("DDServer.Form_LinkExecute received invalid command: ") + message);
            return kRefuse;
        }
        // Checked before the keyword is looked at, so once shutdown has begun even "test" is
        // refused.
        if (Link<ShutdownLink>::current().Terminating())
            return kRefuse;

        const QString rest = message.mid(3);
        QString keyword;
        // The first keyword that begins the text wins, in any letter case, and whatever follows
        // becomes the argument. No keyword in the list begins another one now. If "logall" were
        // added after "log", it would be read as "log" with the argument "all", so a longer
        // keyword must stand before its shorter beginning.
        for (const char* k : kDDEServerCommands) {
            const QString candidate = QString::fromLatin1(k);
            if (rest.left(candidate.size()).toLower() == candidate) {
                keyword = candidate;
                break;
            }
        }
        if (keyword.isEmpty())
            return kRefuse;
        const QString argument = rest.mid(keyword.size());

        if (keyword == QLatin1String("test"))
            return kAccept;
        if (keyword == QLatin1String("shutdown")) {
            Shutdown();
            return kAccept;
        }
        if (keyword == QLatin1String("iconify")) {
            // What Iconify returns is kept until a later "activate", which passes it on with its
            // notice.
            RestoreCaptureOnActivate = windows.Iconify();
            return kAccept;
        }
        if (keyword == QLatin1String("activate")) {
            emit interopNotices().windowsActivateRequested(RestoreCaptureOnActivate);
            return kAccept;
        }
        if (keyword == QLatin1String("resetwindows")) {
            // A number with a fraction is rounded, halves to the even side.
            bool number = false;
            // An empty argument does not parse and counts as a type mismatch. 2.5 becomes 2 and
            // 3.5 becomes 4.
            const double value = argument.trimmed().toDouble(&number);
            if (!number || !std::isfinite(value))
                throw platform::Error(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
            // The range is tested after rounding and before the cast, because casting a double
            // outside the range of int is undefined. 2147483647.4 still fits, while 2147483647.5
            // rounds up to 2147483648 and raises the overflow.
            const double rounded = std::nearbyint(value);
            if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
                throw platform::Error(platform::err::Overflow, QStringLiteral("Overflow"));
            emit interopNotices().windowsResetRequested(static_cast<int>(rounded));
            return kAccept;
        }
        if (keyword == QLatin1String("getprogress")) {
            if (busy())
                return kRefuse;
            // ParseRecord leaves its tokens in state shared by the whole program, and
            // GetTokenValue reads from there, so the two must stay together with no other parse
            // between them. The third token is passed as the second argument and the second token
            // as the third.
            DDECommon::ParseRecord(argument);
            Progress.setText(CorvelModule::GetProgress(DDECommon::GetTokenValue(1), DDECommon::GetTokenValue(3),
                                                       DDECommon::GetTokenValue(2))
                                 .toString());
            return kAccept;
        }
        if (keyword == QLatin1String("initializecapture"))
            return busy() ? kRefuse : enqueue(keyword, QString());
        if (keyword == QLatin1String("commandinprogress")) {
            if (busy())
                return kRefuse;
            // Taking the lock can still fail after the busy test, so its own result decides the
            // answer. On success the module also notes the conversation, so that the lock is given
            // back if that sibling goes away.
            return DDEServerModule::TakeSiblingCommandLock() ? kAccept : kRefuse;
        }
        if (keyword == QLatin1String("commandcomplete")) {
            // Accepted either way; only a lock a sibling took is given back
            // (kept (b): a lock the program's own import or queue drain
            // holds, given back in its middle, would let a second import run
            // on the one import state and mix their records and counts).
            DDEServerModule::ReleaseSiblingCommandLock();
            return kAccept;
        }
        if (keyword == QLatin1String("openlastlog")) {
            if (busy())
                return kRefuse;
            CorvelModule::OpenLog(Options::LogPathname(), false, true, QString());
            // OpenLog's outcome is judged by whether a log is open afterwards, not by a return
            // value.
            return CorvelModule::LogOpen() ? kAccept : kRefuse;
        }
        if (keyword == QLatin1String("closelog")) {
            if (busy())
                return kRefuse;
            CorvelModule::CloseLog();
            return kAccept;
        }
        if (keyword == QLatin1String("showconfigtab")) {
            if (busy())
                return kRefuse;
            // Only the first character counts, so "12" asks for tab 1. An empty argument gives a
            // null character, which lies outside '0' to '7'; like any other character out of range
            // it is accepted without effect.
            const QChar digit = argument.isEmpty() ? QChar() : argument.front();
            if (digit >= QLatin1Char('0') && digit <= QLatin1Char('7')) {
                Common::DebugLog(QStringLiteral("DDEServer.LinkExecute: ShowConfigTabCommand"));
                emit interopNotices().configTabShowRequested(digit.digitValue());
            }
            return kAccept;
        }
        if (keyword == QLatin1String("setfilterpanelcheckbox")) {
            emit interopNotices().logFilterBoxSet(argument);
            return kAccept;
        }
        if (keyword == QLatin1String("trackmerlodefreq")) {
            // Set now and not when the queue gets to the command, because UpdateCaptureItem drops
            // items while this flag is off, and such items are not queued and may arrive first.
            DDEClientModule::SetAdvancedCaptureTirroletSlavery(true);
            return enqueue(keyword, QString());
        }
        if (keyword == QLatin1String("searchcallbook")) {
            // Emptied before the command is queued. A sibling that watches SearchComplete would
            // otherwise find the "S" or "N" of the previous search and take old results for the
            // new ones.
            SearchComplete.setText(QString());
            LookupResults.setText(QString());
            LookupCallsign.setText(QString());
            DDEServerModule::SetSearchCallbookEnqueued();
            return enqueue(keyword, argument);
        }
        if (keyword == QLatin1String("clearcapture")) {
            emit interopNotices().captureClearRequested();
            for (TextBox* box : {&LastQSODateTime, &LastQSOFreq, &LastQSOBand, &LastQSOMode, &LastQSOCQ, &LastQSOQSLRcvd})
                box->setText(QString());
            // The two counts go back to "0" and not to empty text, so a sibling that reads them
            // still gets a number.
            LastQSOCount.setText(QStringLiteral("0"));
            DupCount.setText(QStringLiteral("0"));
            return enqueue(keyword, QString());
        }
        if (keyword == QLatin1String("updatecaptureitem")) {
            DDECommon::ParseRecord(argument);
            UpdateCaptureItem(DDECommon::GetTokenValue(1), DDECommon::GetTokenValue(2));
            return kAccept;
        }
        if (keyword == QLatin1String("updateoverideparam")) {
            DDECommon::ParseRecord(argument);
            ADIF::SetOverridesModified();
            return kAccept;
        }
        // The queued commands; some drop their arguments.
        if (keyword == QLatin1String("addrequested") || keyword == QLatin1String("newspotcolors"))
            return enqueue(keyword, QString());
        // Every listed keyword without a branch above lands here with its argument, among them
        // "import", "log", "deleteqso" and "newentry". They are not tested for a busy lock, since
        // they can wait in the queue. A keyword added to the list needs either a branch above or a
        // handler on the queue's side.
        return enqueue(keyword, argument);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServer.Form_LinkExecute"));
        // The raw message is logged next to the error, so that the command which caused it can be
        // identified.
        Common::WriteErrorLog(message);
        return kRefuse;
    }
}

// The item name may carry an index of one digit after a dash: "UDFBOX-3" means box 3, and a name
// without a dash means index 0. A name that is not known is ignored.
void DDEServer::UpdateCaptureItem(const QString& itemName, const QString& value) {
    try {
        // Only while the digital-mode sibling drives the Capture window.
        if (!DDEClientModule::GetAdvancedCaptureTirroletSlavery())
            return;
        QString name = itemName;
        int index = 0;
        const qsizetype dash = itemName.indexOf(QLatin1Char('-'));
        if (dash >= 0) {
            name = itemName.left(dash);
            // Only the character right after the dash is read, so "UDFBOX-12" means index 1. A
            // dash with nothing or no digit after it, or with no name before it, drops the item
            // without an error.
            const QChar digit = dash + 1 < itemName.size() ? itemName.at(dash + 1) : QChar();
            if (name.isEmpty() || !digit.isDigit())
                return;
            index = digit.digitValue();
        }
        name = name.toUpper();
        const bool box = name == QLatin1String("UDFBOX");
        if (box || name == QLatin1String("UDFCOMBO")) {
            // The user-defined items are numbered 0 to 7. An index of 8 or 9 is thrown to the
            // handler below, which reports it; the sibling still gets its command accepted.
            if (index > 7)
                throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Control array element does not exist"));
            // The last argument tells the two kinds apart: false for UDFBOX, true for UDFCOMBO.
            emit interopNotices().captureUserItemSet(index, value, !box);
        } else if (name == QLatin1String("CONTESTID")) {
            emit interopNotices().captureContestSet(value);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DDEServer.UpdateCaptureItem"));
    }
}
