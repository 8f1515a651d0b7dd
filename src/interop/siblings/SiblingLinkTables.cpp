// The links to each sibling, in the order they are opened.
#include "interop/siblings/SiblingLinkTables.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "logdb/links/SetupWindowLink.h"
#include "platform/core/Error.h"
#include "platform/dde/Frames.h"
#include "platform/dde/Link.h"
#include "platform/forms/EventLoop.h"
#include "reference/entities/OverrideDatabase.h"

#include <vector>

namespace {

using DdeLink = platform::dde::Link;

// One link: the box's link end, the sibling's topic and item, the time-out
// in tenths, the mode; required links fail the linking, the others are
// passed over; a box that marks the sibling lost when the sibling closes it.
struct LinkRow {
    // Points at the link inside one of the client's boxes and does not own it. beforeLink and
    // afterLink also compare this address to recognise a row.
    DdeLink* link;
    const char* topic;
    const char* item;
    int timeout;
    // 1 in each row except the overrides row of the entity-lookup sibling, which uses 3 and is
    // served through onNotify instead of a changing box text.
    int mode;
    bool required;
    // Independent of required: a best-effort link, once open, can still mark the whole sibling
    // disconnected when it closes.
    bool marksLost;
};

constexpr bool kRequired = true;
constexpr bool kBestEffort = false;
constexpr bool kMarksLost = true;
constexpr bool kQuiet = false;

// The DDE application of sibling 0-6 ("" for this program).
const char* application(int index) {
    // Indexed by the sibling number, so the order must match the sibling constants. There is no
    // range check; callers must pass 0 to 6.
    static const char* const names[DDEClientModule::kSiblingCount] = {
        "CI-V Haldrick", "", "Wickmere", "Quindle", "Pelvatch", "Sollurn", "Tirrolet"};
    return names[index];
}

// Opens one link; throws the DDE error when it cannot be opened. An item
// the sibling does not serve leaves the link untaken (mode 0) without error.
void openLink(int index, const LinkRow& row) {
    // Topic, item, time-out and close handler are all set before the mode, because setting the
    // mode is what opens the link. The application and topic are joined with a bar, as in
    // "Quindle|DDEServer". The time-out is in tenths of a second, so 50 means 5 seconds.
    DdeLink& link = *row.link;
    link.setTopic(QString::fromLatin1(application(index)) + QLatin1Char('|') + QString::fromLatin1(row.topic));
    link.setItem(QString::fromLatin1(row.item));
    link.setTimeout(row.timeout);
    // The handler captures the index by value, since it runs long after this call has returned.
    // The other branch clears the handler, so a box linked again never keeps an earlier one.
    if (row.marksLost)
        link.onClose = [index] { DDEClientModule::SetServerConnected(index, false); };
    else
        link.onClose = nullptr;
    link.setMode(row.mode);
}

// A sibling's rows, split where its closing steps run between two links.
struct Table {
    std::vector<LinkRow> rows;
};

// The command link waits up to 30 seconds (300 tenths), the others 5. Only the first three rows
// can fail the linking; the rest are extras the sibling may not serve.
Table haldrick(DDEClient& c) {
    return {{{&c.HaldrickDDECommand.link(), "DDEServer", "DDECommand", 300, 1, kRequired, kQuiet},
             {&c.Freq.link(), "CIV_HaldrickUI", "FreqDisplay", 50, 1, kRequired, kMarksLost},
             {&c.Mode.link(), "DDEServer", "Mode", 50, 1, kRequired, kMarksLost},
             {&c.TXFreq.link(), "DDEServer", "XmitFreq", 50, 1, kBestEffort, kQuiet},
             {&c.RXFreq.link(), "DDEServer", "RcvFreq", 50, 1, kBestEffort, kQuiet},
             {&c.RadioSplit.link(), "DDEServer", "RadioSplit", 50, 1, kBestEffort, kQuiet},
             {&c.SyncIcomFlag.link(), "DDEServer", "SyncIcomFlag", 50, 1, kBestEffort, kQuiet},
             {&c.RadioModel.link(), "DDEServer", "RadioModel", 50, 1, kBestEffort, kQuiet},
             {&c.RadioName.link(), "DDEServer", "RadioName", 50, 1, kBestEffort, kQuiet},
             {&c.SatName.link(), "DDEServer", "SatName", 50, 1, kBestEffort, kMarksLost},
             {&c.SatMode.link(), "DDEServer", "SatMode", 50, 1, kBestEffort, kMarksLost}}};
}

// All three links are required, so a sibling lacking the callbook result item does not count as
// linked. Only the closing of the command link marks it lost.
Table wickmere(DDEClient& c) {
    return {{{&c.WickmereDDECommand.link(), "DDEServer", "DDECommand", 50, 1, kRequired, kMarksLost},
             {&c.WickmereVersion.link(), "DDEServer", "Version", 50, 1, kRequired, kQuiet},
             {&c.WickmereCallbookResult.link(), "DDEServer", "CallbookResult", 50, 1, kRequired, kQuiet}}};
}

// POTA must stay ahead of SOTA: the shared POTA/SOTA flag is cleared just before the POTA row and
// set just after the SOTA row. The required rows come first, so a failure there ends the linking
// before any optional link is tried.
Table quindle(DDEClient& c) {
    return {{{&c.DXCCPrefix.link(), "DDEServer", "DXCCPrefix", 50, 1, kRequired, kMarksLost},
             {&c.DXCCID.link(), "DDEServer", "DXCCID", 50, 1, kRequired, kMarksLost},
             {&c.Cont.link(), "DDEServer", "Cont", 50, 1, kRequired, kMarksLost},
             {&c.CQ.link(), "DDEServer", "CQ", 50, 1, kRequired, kMarksLost},
             {&c.ITU.link(), "DDEServer", "ITU", 50, 1, kRequired, kMarksLost},
             {&c.IOTA.link(), "DDEServer", "IOTA", 50, 1, kRequired, kMarksLost},
             {&c.POTA.link(), "DDEServer", "POTA", 50, 1, kRequired, kMarksLost},
             {&c.SOTA.link(), "DDEServer", "SOTA", 50, 1, kRequired, kMarksLost},
             {&c.QuindleDDECommand.link(), "DDEServer", "DDECommand", 50, 1, kRequired, kMarksLost},
             {&c.DefaultQTHLatitude.link(), "QuindleConfig", "Latitude", 50, 1, kRequired, kQuiet},
             {&c.DefaultQTHLongitude.link(), "QuindleConfig", "Longitude", 50, 1, kRequired, kQuiet},
             {&c.QuindlePrefix.link(), "QuindleMain", "Prefix", 50, 1, kRequired, kQuiet},
             {&c.AntPath.link(), "QuindleMain", "AntPath", 50, 1, kBestEffort, kQuiet},
             {&c.RotorHeading.link(), "QuindleMain", "RotorHeading", 50, 1, kBestEffort, kQuiet},
             {&c.LotW.link(), "DDEServer", "LotW", 50, 1, kBestEffort, kQuiet},
             {&c.eQSL.link(), "DDEServer", "eQSLAG", 50, 1, kBestEffort, kQuiet},
             {&c.Region.link(), "DDEServer", "Region", 50, 1, kBestEffort, kQuiet},
             {&c.Primary.link(), "DDEServer", "Primary", 50, 1, kBestEffort, kQuiet},
             {&c.Secondary.link(), "DDEServer", "Secondary", 50, 1, kBestEffort, kQuiet},
             {&c.Grid.link(), "DDEServer", "Grid", 50, 1, kBestEffort, kMarksLost},
             {&c.Grid2.link(), "DDEServer", "Grid2", 50, 1, kBestEffort, kQuiet},
             {&c.Grid3.link(), "DDEServer", "Grid3", 50, 1, kBestEffort, kQuiet},
             {&c.Grid4.link(), "DDEServer", "Grid4", 50, 1, kBestEffort, kQuiet},
             {&c.SpecialCallsignTags.link(), "DDEServer", "SpecialCallsignTags", 50, 1, kBestEffort, kMarksLost},
             {&c.QuindleUpdateOverridesCmd.link(), "DDEServer", "UpdateVXOverrides", 50, 3, kBestEffort,
              kMarksLost}}};
}

// The version row is best-effort, yet closingSteps calls UpdatePLVersion whether or not that link
// was opened.
Table pelvatch(DDEClient& c) {
    return {{{&c.PelvatchDDECommand.link(), "DDEServer", "DDECommand", 50, 1, kRequired, kMarksLost},
             {&c.DefaultSFI.link(), "SpotDatabaseUI", "SFI", 50, 1, kRequired, kQuiet},
             {&c.DefaultAIndex.link(), "SpotDatabaseUI", "A", 50, 1, kRequired, kQuiet},
             {&c.DefaultKIndex.link(), "SpotDatabaseUI", "K", 50, 1, kRequired, kQuiet},
             {&c.PLVersion.link(), "DDEServer", "Version", 50, 1, kBestEffort, kQuiet}}};
}

// The single link is quiet, so its closing does not mark the sibling lost. A failed "predict" does
// that, through HandleSollurnDDEError.
Table sollurn(DDEClient& c) {
    return {{{&c.SollurnDDECommand.link(), "DDEServer", "DDECommand", 50, 1, kRequired, kQuiet}}};
}

// ContestMode must be linked before ContestID, because beforeLink requests the contest mode's
// value when it reaches the ContestID row. The command link has a 60 second time-out (600 tenths).
Table tirrolet(DDEClient& c) {
    return {{{&c.TirroletDDECommand.link(), "DDEServer", "DDECommand", 600, 1, kRequired, kMarksLost},
             {&c.ContestTXSerialNumber.link(), "TirroletMain", "TXSerialNumber", 50, 1, kRequired, kQuiet},
             {&c.QSLRequestedValue.link(), "TirroletMain", "QSLRequestedValue", 50, 1, kRequired, kQuiet},
             {&c.ContestModeEnable.link(), "DDEServer", "ContestMode", 50, 1, kRequired, kQuiet},
             {&c.ContestIDDDE.link(), "TirroletSetup", "ContestID", 50, 1, kRequired, kQuiet}}};
}

Table tableOf(int index, DDEClient& c) {
    switch (index) {
    case DDEClientModule::kHaldrick:
        return haldrick(c);
    case DDEClientModule::kWickmere:
        return wickmere(c);
    case DDEClientModule::kQuindle:
        return quindle(c);
    case DDEClientModule::kPelvatch:
        return pelvatch(c);
    case DDEClientModule::kSollurn:
        return sollurn(c);
    case DDEClientModule::kTirrolet:
        return tirrolet(c);
    default:
        // An index without a table gives no rows, and OpenSiblingLinks then returns true without
        // having opened anything.
        return {};
    }
}

// What a sibling's linking does just before opening a link.
void beforeLink(int index, DDEClient& c, const LinkRow& row) {
    // Set before opening, so the box holds "N" rather than an old value when this best-effort link
    // fails or its item is not served.
    if (index == DDEClientModule::kHaldrick && row.link == &c.SyncIcomFlag.link())
        c.SyncIcomFlag.setText(QStringLiteral("N"));
    // Cleared first so that a failure at either the POTA or the SOTA row leaves the flag false;
    // afterLink is the only place in this linking that sets it again.
    if (index == DDEClientModule::kQuindle && row.link == &c.POTA.link())
        DDEClientModule::SetPOTASOTALinked(false);
    if (index == DDEClientModule::kTirrolet && row.link == &c.ContestIDDDE.link()) {
        // The sibling's contest mode is taken over on every linking, also
        // when it equals the box's text.
        platform::forms::doEvents();
        // Only a time-out is passed on. It then counts as a failure of the required ContestID row,
        // which ends the linking and is logged under that row's topic and item. After any other
        // DDE error, the handler below runs with the text the box already has.
        try {
            c.ContestModeEnable.link().request();
        } catch (const platform::Error& e) {
            if (e.number() == platform::dde::kTimedOut)
                throw;
        }
        platform::forms::doEvents();
        DDEClientModule::ContestModeEnable_Change(c.ContestModeEnable.text());
    }
}

// What a sibling's linking does just after opening a link.
void afterLink(int index, DDEClient& c, const LinkRow& row) {
    // The mode is checked because openLink can return without error and still leave the link
    // untaken at mode 0.
    if (index == DDEClientModule::kQuindle && row.link == &c.SOTA.link())
        DDEClientModule::SetPOTASOTALinked(c.SOTA.link().mode() == 1);
}

// The sibling's closing steps, after all its links.
void closingSteps(int index) {
    if (index == DDEClientModule::kHaldrick) {
        // The linking has already succeeded at this point, so a failure to update the default QTH
        // is dropped rather than reported as a failed connection.
        try {
            Link<DefaultMyQTHLink>::current().UpdateDefaultMyQTHID();
        } catch (const std::exception&) {
        }
    } else if (index == DDEClientModule::kPelvatch) {
        // The version item's first value may still be on its way.
        platform::forms::doEvents();
        DDEClientModule::UpdatePLVersion();
    }
}

} // namespace

namespace DDEClientModule {

bool OpenSiblingLinks(int index) {
    DDEClient& client = ddeClient();
    const Table table = tableOf(index, client);
    // Installed before any link is opened, so a notification that arrives as soon as the overrides
    // link exists already finds its handler.
    if (index == kQuindle)
        client.QuindleUpdateOverridesCmd.link().onNotify = [] { OverrideModule::UpdateOverrides(); };
    // A required link that fails ends the linking; the links opened before
    // it stay as they are. A best-effort link's failure is passed over.
    for (const LinkRow& row : table.rows) {
        // One block covers all three steps, so a link that fails to open skips its afterLink, and
        // an error in beforeLink counts against the row about to be opened. Only platform::Error
        // is caught here; other exceptions reach the caller.
        try {
            beforeLink(index, client, row);
            openLink(index, row);
            afterLink(index, client, row);
        } catch (const platform::Error& e) {
            if (row.required) {
                Common::DebugLog(QStringLiteral("DDEClientModule.ConnectToServer: ") +
                                 QString::fromLatin1(row.topic) + QLatin1Char('!') + QString::fromLatin1(row.item) +
                                 QStringLiteral(", theError = ") + QString::number(e.number()));
                return false;
            }
        }
    }
    // Reached only when no required row failed; best-effort links may be missing by then.
    closingSteps(index);
    return true;
}

} // namespace DDEClientModule
