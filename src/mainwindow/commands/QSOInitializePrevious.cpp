// The second phase of a new QSO's initialisation (steps 8-21): the earlier
// QSOs with the callsign, the items taken from them, and the entity lookup,
// local or through the entity-lookup sibling.
#include "logdb/Items.h"
#include "mainwindow/commands/QSOInitializeSteps.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserItemsTab.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/siblings/QuindleCommands.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/PrevQSOFields.h"
#include "mainwindow/itempanels/QSOItemValues.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/CallsignRegion.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/lookups/Membership.h"
#include "reference/entities/MobileCallsigns.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QCoreApplication>

namespace {

const QString kDateTitle = QStringLiteral("Information needed to determine location");

// Whether the previous QSOs' entity is current: its Progress row is found
// (the entity code is bound, not spliced) and valid.
bool prevEntityCurrent(const QString& dxccId) {
    // If the Progress table cannot be opened the entity counts as not current, so realtime entry
    // leaves it to the lookup in step 20.
    dao::Recordset progress = CorvelModule::GetProgressRecordset();
    if (!progress.isOpen())
        return false;
    progress.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("CountryCode"), dxccId));
    if (progress.noMatch())
        return false;
    // A null Valid column is treated like false.
    const dao::Value valid = progress.value(QStringLiteral("Valid"));
    return !valid.isNull() && valid.toBool();
}

// Asks for the QSO's begin until a date and time is given: the location of
// the callsign depends on it. An empty answer (Cancel too) is no date.
QString askBeginTime() {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    // The loop has no exit but a valid date, so callers can use the answer without testing it
    // again.
    for (;;) {
        const QString answer = dialogs.inputBox(QStringLiteral("Date and time at which QSO began"), kDateTitle);
        if (Common::IsDate(answer))
            return answer;
        dialogs.msgBox(QStringLiteral("please specify date and time in YYYY-MM-DD HH:NN format"), platform::vbOKOnly,
                       kDateTitle);
    }
}

// Asks the sibling for one item by name, with the box that is to show the answer; the code below
// reads that box's text right after the call.
void requestLookupItem(platform::forms::TextBox& box, const char* name) {
    DDEClientModule::RequestItem(DDEClientModule::kQuindle, box, QString::fromLatin1(name));
}

} // namespace

namespace QSOInitialize {

// Fills the items in order of source: first the previous QSOs, then the entity lookup. Its results
// for the last phase are run.entity, run.callsign, run.siblingLookup and the savedCaption,
// together with the answers left in the boxes of ddeClient().
void PreviousQSOsAndEntityLookup(QSOItemPanels& items, Run& run) {
    using namespace CorvelModule;
    CorvelSetup& setup = corvelSetup();
    DDEClient& dde = ddeClient();
    const bool realtime = RealtimeEntry();

    run.step = 8;
    // Both are emptied before anything reads them, so that values from an earlier callsign cannot
    // reach this QSO, even when step 10 is skipped.
    dde.DXCCID.setText(QString());
    ClearPrevQSOFieldValues();

    run.step = 9;
    // Read before the log page is touched; step 42 puts it back on the button.
    run.savedCaption = qsoCommands().SaveCmd[0].caption();

    run.step = 10;
    const QString call = items.Fieldbox[Item::Call].text();
    if (!call.isEmpty() && setup.LookupPrevQSOCheck.value() == 1) {
        Common::DebugLog(QStringLiteral("CorvelModule.InitializeQSO: looking up previous QSOs"));
        // The filter box shows the base callsign, while the search below is given the callsign as
        // entered.
        logPageDisplay().FilterField.setText(Common::BaseCallsign(call));
        // Validity checking and the row-change handling are suspended while the log page shows the
        // previous QSOs, because its row changes are not the operator's.
        qsoCommands().SetValidityCheckingEnabled(false);
        logPageDisplay().IgnoreRowColChange(true);
        logPageDisplay().KeepEnteredQSOShown(true);
        try {
            logPageDisplay().ShowPrevQSOs(call, false, 1, true);
        } catch (...) {
            // The log page outlives this run, so the setting is taken back before the failure is
            // passed on to end the run.
            logPageDisplay().KeepEnteredQSOShown(false);
            throw;
        }
        logPageDisplay().KeepEnteredQSOShown(false);
        // Pending events are processed while row changes are still ignored; lifting that first
        // would let the events left by the search be handled as real row changes.
        QCoreApplication::processEvents();
        logPageDisplay().IgnoreRowColChange(false);
        qsoCommands().SetValidityCheckingEnabled(true);
        SetModified(true, QStringLiteral("CorvelModule.InitializeQSO #1"));
    }

    run.step = 11;
    InitializeFromPrevQSO(Item::Name);
    InitializeFromPrevQSO(Item::ADDRESS);

    run.step = 12;
    // Realtime entry takes the previous entity only if its Progress row is valid today; otherwise
    // it is taken unchecked, since an older QSO may belong to an entity no longer current.
    const bool takenOver = !realtime || prevEntityCurrent(GetPrevQSOField(Item::DXCCID));
    if (takenOver) {
        InitializeFromPrevQSO(Item::DXCCID);
        // Read back from the box, so that run.entity agrees with the item shown; a text without a
        // leading number gives 0.
        run.entity = EntityNumber(items.Fieldbox[Item::DXCCID].text());
    } else {
        run.entity = 0;
    }

    run.step = 13;
    // A mobile station's earlier position says nothing about where it is now, so grids, zones,
    // state and the other location items are not carried over for it. QSL_Via, EMAIL and WEB do
    // not depend on position and are.
    run.mobile = MaritimeQSO(call) || AeronauticalQSO(call);
    InitializeFromPrevQSO(Item::QSL_Via);
    if (!run.mobile)
        for (int item :
             {Item::QTH, Item::GRIDSQUARE, Item::LAT, Item::LON, Item::IOTA, Item::CQZ, Item::ITUZ, Item::CONT})
            InitializeFromPrevQSO(static_cast<qint16>(item));
    InitializeFromPrevQSO(Item::EMAIL);
    InitializeFromPrevQSO(Item::WEB);
    if (!run.mobile)
        for (int item : {Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4})
            InitializeFromPrevQSO(static_cast<qint16>(item));

    run.step = 14;
    // The UDF controls are indexed from 0, so FirstUserDefined maps to element 0, and existence is
    // tested before indexing. The previous QSO's value is offered ahead of the default, which
    // applies to realtime entry alone.
    for (int item = Item::FirstUserDefined; item <= Item::LastUserDefined; ++item) {
        if (userItemsTab().UDFHarvest.exists(item - Item::FirstUserDefined) &&
            userItemsTab().UDFHarvest[item - Item::FirstUserDefined].value() == 1)
            InitializeFromPrevQSO(static_cast<qint16>(item));
        if (realtime && userItemsTab().UDFDefault.exists(item - Item::FirstUserDefined))
            InitializeField(static_cast<qint16>(item), userItemsTab().UDFDefault[item - Item::FirstUserDefined].text());
    }

    run.step = 15;
    if (!run.mobile)
        for (int item : {Item::State, Item::CNTY, Item::APP_Varnoke_DOK, Item::APP_Varnoke_REGION})
            InitializeFromPrevQSO(static_cast<qint16>(item));

    run.step = 16;
    // The lookups below and the progress displays in step 37 use this copy.
    run.callsign = items.Fieldbox[Item::Call].text();
    // SetItem replaces what it finds, so the test for an empty box protects a value already
    // present.
    if (items.Fieldbox[Item::APP_Varnoke_LotW_MEMBER].text().isEmpty())
        SetItem(items, Item::APP_Varnoke_LotW_MEMBER,
                QSLsViaLotW(run.callsign, items.Fieldbox[Item::QSO_Begin].text()));
    InitializeFromPrevQSO(Item::APP_Varnoke_EQSL_MEMBER);

    run.step = 17;
    // Gives a prefix for the entity known so far; with no entity code there is nothing to look up.
    if (!items.Fieldbox[Item::DXCCID].text().isEmpty())
        SetItem(items, Item::DXCCPrefix, GetDXCCPrefix(items.Fieldbox[Item::DXCCID].text()));
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeQSO: post-prev-QSO country code = ") +
                     items.Fieldbox[Item::DXCCID].text());

    run.step = 18;
    // By default a connected sibling answers and no time is passed. Outside realtime entry, a
    // callsign in region 1 or 2 of the RDA database also needs the begin time, because its
    // location depends on the date.
    const bool quindle = DDEClientModule::ServerConnected(DDEClientModule::kQuindle);
    run.lookupTime.clear();
    run.siblingLookup = quindle;
    if (!realtime && RDADatabaseModule::GetRDADatabaseOpen()) {
        const qint16 region = RDADatabaseModule::CallsignRegion(run.callsign);
        if (region == 1 || region == 2) {
            run.lookupTime = items.Fieldbox[Item::QSO_Begin].text();
            // The operator is asked only if the item holds no valid date. The answer goes into the
            // item as well, so the QSO and the lookup use the same time.
            if (!Common::IsDate(run.lookupTime)) {
                const QString answer = askBeginTime();
                SetItem(items, Item::QSO_Begin, answer);
                run.lookupTime = answer;
            }
            // The sibling is used here only for a current QSO. With it connected and a begin time
            // that QSOisCurrent rejects, siblingLookup becomes false and the local answers are
            // used.
            run.siblingLookup = quindle && QSOisCurrent(run.lookupTime);
        }
    }

    run.step = 19;
    // Must run before step 20, which reads or requests this lookup's answers.
    DDEClientModule::Lookup(run.callsign, run.lookupTime);

    run.step = 20;
    // The prefix is requested first because it decides the branch: a non-empty one means the
    // lookup found an entity. With a local lookup the box is read as Lookup left it.
    if (run.siblingLookup)
        requestLookupItem(dde.DXCCPrefix, "DXCCPrefix");
    if (!dde.DXCCPrefix.text().isEmpty()) {
        // The sibling's lookup leaves the entity code on its side like every
        // other item of its answer: without this request the QSO would get
        // no entity from it.
        if (run.siblingLookup)
            requestLookupItem(dde.DXCCID, "DXCCID");
        InitializeField(Item::DXCCID, dde.DXCCID.text());
        run.entity = EntityNumber(items.Fieldbox[Item::DXCCID].text());
        if (run.siblingLookup)
            requestLookupItem(dde.LotW, "LotW");
        // An answer of "N" skips the item; an empty answer does not, and membership is then
        // determined by QSLsViaLotW.
        if (dde.LotW.text() != QStringLiteral("N"))
            InitializeField(Item::APP_Varnoke_LotW_MEMBER, QSLsViaLotW(run.callsign, items.Fieldbox[Item::QSO_Begin].text()));
        if (run.siblingLookup)
            requestLookupItem(dde.eQSL, "eQSL");
        if (dde.eQSL.text() != QStringLiteral("N"))
            InitializeField(Item::APP_Varnoke_EQSL_MEMBER, dde.eQSL.text());
        if (run.siblingLookup) {
            requestLookupItem(dde.CQ, "CQ");
            requestLookupItem(dde.ITU, "ITU");
            requestLookupItem(dde.Cont, "Cont");
            requestLookupItem(dde.IOTA, "IOTA");
            // Without the link both boxes are emptied, so that references from an earlier lookup
            // are not offered to this QSO further down.
            if (DDEClientModule::GetPOTASOTALinked()) {
                requestLookupItem(dde.POTA, "POTA");
                requestLookupItem(dde.SOTA, "SOTA");
            } else {
                dde.POTA.setText(QString());
                dde.SOTA.setText(QString());
            }
            // The source is set here, not requested. It differs from "USAP", so the sibling's grid
            // passes the test below and the one in step 30.
            dde.GridSource.setText(QStringLiteral("QUINDLE"));
            requestLookupItem(dde.Grid, "Grid");
            requestLookupItem(dde.Grid2, "Grid2");
            requestLookupItem(dde.Grid3, "Grid3");
            requestLookupItem(dde.Grid4, "Grid4");
        }
        InitializeField(Item::CQZ, dde.CQ.text());
        InitializeField(Item::ITUZ, dde.ITU.text());
        InitializeField(Item::CONT, dde.Cont.text());
        InitializeField(Item::IOTA, dde.IOTA.text());
        // With -1 no item is bound to POTA and there is no box to fill.
        if (run.potaItem != -1)
            InitializeField(run.potaItem, dde.POTA.text());
        InitializeField(Item::SOTA_REF, dde.SOTA.text());
        if (dde.GridSource.text() != QStringLiteral("USAP"))
            InitializeField(Item::GRIDSQUARE, dde.Grid.text());
        InitializeField(Item::APP_Varnoke_Grid2, dde.Grid2.text());
        InitializeField(Item::APP_Varnoke_Grid3, dde.Grid3.text());
        InitializeField(Item::APP_Varnoke_Grid4, dde.Grid4.text());
        // These are requested before they are offered to State, CNTY and REGION; step 28 reads
        // Primary and Region from the same boxes again.
        if (run.siblingLookup) {
            requestLookupItem(dde.Primary, "Primary");
            requestLookupItem(dde.Secondary, "Secondary");
            requestLookupItem(dde.Region, "Region");
        }
        InitializeField(Item::State, dde.Primary.text());
        InitializeField(Item::CNTY, dde.Secondary.text());
        InitializeField(Item::APP_Varnoke_REGION, dde.Region.text());
    } else if (IgnoreQSO(run.callsign) || MaritimeQSO(run.callsign) || AeronauticalQSO(run.callsign)) {
        // With no prefix found, an ignored or mobile callsign gets entity 0 outright, replacing
        // one taken from a previous QSO. For other callsigns the entity from step 12 stands.
        SetItem(items, Item::DXCCID, QStringLiteral("0"));
        run.entity = 0;
    }

    run.step = 21;
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeQSO: post-lookup country code = ") +
                     items.Fieldbox[Item::DXCCID].text());
}

} // namespace QSOInitialize
