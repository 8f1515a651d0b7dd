// The last phase of a new QSO's initialisation (steps 22-44): the callbook,
// the US and Canadian location items, the antenna path and heading, azimuth
// and distance, the remaining lookup items, contest and signal-report items,
// the award displays, the store of the row and the transceiver's values.
#include "logdb/Items.h"
#include "mainwindow/commands/QSOInitializeSteps.h"

#include "awards/window/RealtimeProgressDisplay.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/Modes.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/siblings/QuindleCommands.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "mainwindow/shared/QSODefaults.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemValues.h"
#include "mainwindow/itempanels/QSOLocation.h"
#include "mainwindow/shared/TransceiverUpdates.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/locations/QTHDefinitions.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <cmath>

namespace {

// Alaska, Hawaii and the US possessions, whose location is fixed.
constexpr int kFixedLocationEntities[] = {6, 9, 20, 103, 105, 110, 123, 134, 138, 166, 174, 197, 202, 285, 297};
// The entities whose QSOs carry an ARRL section.
constexpr int kARRLSectionEntities[] = {1,   6,   9,   20,  103, 105, 110, 123, 134,
                                        138, 166, 174, 197, 202, 285, 291, 297};

// Scans the half-open range from first up to but not including last, which is why callers pass
// std::begin and std::end; an empty range gives false.
bool completionInList(int entity, const int* first, const int* last) {
    for (const int* p = first; p != last; ++p)
        if (*p == entity)
            return true;
    return false;
}

// Derives the location items from the entity. Entities 1 and 291 are parsed from the State text
// and the grid; the fixed-location ones pass "ignore" instead of a state, since the entity itself
// places them. For other entities qth stays as constructed and the Valid test decides.
void completionLocation(QSOItemPanels& items, qint16 entity) {
    CorvelModule::ParsedQTH qth;
    if (entity == 1 || entity == 291)
        qth = CorvelModule::ParseQTH(items.Fieldbox[Item::State].text(), entity, items.Fieldbox[Item::GRIDSQUARE].text());
    else if (completionInList(entity, std::begin(kFixedLocationEntities), std::end(kFixedLocationEntities)))
        qth = CorvelModule::ParseQTH(QStringLiteral("ignore"), entity, items.Fieldbox[Item::GRIDSQUARE].text());
    if (!qth.Valid)
        return;
    // The table refers to the strings in qth without copying them, so qth must outlive it. State
    // and province share one target; the province is written later and wins if both are filled.
    const struct {
        const QString& value;
        int item;
    } writes[] = {{qth.QTHSection, Item::ARRL_SECT}, {qth.QTHState, Item::State},
                  {qth.QTHProvince, Item::State},    {qth.QTHCQ, Item::CQZ},
                  {qth.QTHITU, Item::ITUZ},          {qth.QTHCont, Item::CONT}};
    // Empty parts are skipped because SetItem replaces the box's text and would wipe a value
    // already there.
    for (const auto& w : writes)
        if (!w.value.isEmpty())
            QSOInitialize::SetItem(items, w.item, w.value);
}

// Sets ANT_PATH and leaves the heading in run.rotorHeading for step 27. The heading is cleared
// first, so an empty text tells that step there is no reading to compare.
void completionAntennaPath(QSOItemPanels& items, QSOInitialize::Run& run) {
    DDEClient& dde = ddeClient();
    const QString defaultPath = Options::DefaultAntPath();
    run.rotorHeading.clear();
    if (!run.siblingLookup) {
        QSOInitialize::SetItem(items, Item::ANT_PATH, defaultPath);
        return;
    }
    // Both requests come before the boxes are read; otherwise the texts used below would be left
    // from an earlier request.
    DDEClientModule::RequestItem(DDEClientModule::kQuindle, dde.RotorHeading, QStringLiteral("RotorHeading"));
    DDEClientModule::RequestItem(DDEClientModule::kQuindle, dde.AntPath, QStringLiteral("AntPath"));
    run.rotorHeading = dde.RotorHeading.text();
    // An integer heading counts as an answer. Path "0" or "1" then gives S, "2" gives L, and a
    // different text leaves ANT_PATH as it is.
    if (Common::IsInteger(run.rotorHeading)) {
        const QString path = dde.AntPath.text();
        if (path == QStringLiteral("0") || path == QStringLiteral("1"))
            QSOInitialize::SetItem(items, Item::ANT_PATH, QStringLiteral("S"));
        else if (path == QStringLiteral("2"))
            QSOInitialize::SetItem(items, Item::ANT_PATH, QStringLiteral("L"));
    } else {
        // Without an integer heading the default path applies, and the text is dropped because
        // step 27 could hand it to NumberOrFail, which would end the run.
        QSOInitialize::SetItem(items, Item::ANT_PATH, defaultPath);
        run.rotorHeading.clear();
    }
}

// Works from LAT and LON when both are filled, otherwise from the grid; one coordinate without the
// other is not enough.
void completionAzimuthAndDistance(QSOItemPanels& items) {
    if (!items.Fieldbox[Item::LAT].text().trimmed().isEmpty() && !items.Fieldbox[Item::LON].text().trimmed().isEmpty()) {
        // The length is taken before the update, which may rewrite the grid. If FN42 comes back as
        // FN42AA it is cut to FN42 again; a grid that had six characters beforehand is not cut.
        const int gridLength = static_cast<int>(items.Fieldbox[Item::GRIDSQUARE].text().size());
        CorvelModule::UpdateVectorFieldboxesFromLatLon();
        if (gridLength == 4)
            QSOInitialize::SetItem(items, Item::GRIDSQUARE, items.Fieldbox[Item::GRIDSQUARE].text().left(4));
    } else {
        CorvelModule::UpdateVectorFieldboxesFromGrid();
    }
}

// Reconciles the azimuth box with the rotator. A blank azimuth takes the heading, a blank heading
// leaves the azimuth, and when both are present the heading wins.
void completionRotorAzimuth(QSOItemPanels& items, const QString& rotorHeading) {
    if (items.Fieldbox[Item::ANT_AZ].text().trimmed().isEmpty()) {
        QSOInitialize::SetItem(items, Item::ANT_AZ, rotorHeading);
        return;
    }
    if (rotorHeading.trimmed().isEmpty())
        return;
    // An azimuth that is no number ends the run.
    const double difference =
        std::fabs(QSOInitialize::NumberOrFail(items.Fieldbox[Item::ANT_AZ].text()) - QSOInitialize::NumberOrFail(rotorHeading));
    // This overwrites the azimuth, so the difference has to be computed above it.
    QSOInitialize::SetItem(items, Item::ANT_AZ, rotorHeading);
    // The second limit covers the wrap at north: 355 against 2 differs by 353 and keeps the
    // distance, as 45 against 52 does with 7. From 10 to 350 inclusive the distance is set to 0,
    // so 45 against 55 loses it.
    if (!(difference < 10) && !(difference > 350))
        QSOInitialize::SetItem(items, Item::DISTANCE, QStringLiteral("0"));
}

// The lookup's prefix has precedence; the entity table is searched when that is blank. Entity 0
// means none was found, so there is nothing to search for.
void completionPrefix(qint16 entity) {
    const QString lookupPrefix = ddeClient().DXCCPrefix.text();
    if (!lookupPrefix.trimmed().isEmpty()) {
        CorvelModule::InitializeField(Item::DXCCPrefix, lookupPrefix);
        return;
    }
    if (entity == 0)
        return;
    dao::Recordset dxcc = CorvelModule::GetDXCCDynaset();
    if (!dxcc.isOpen())
        return;
    // The entity is a 16-bit integer, so its digits need no quoting in the criteria.
    dxcc.findFirst(QStringLiteral("CountryCode = ") + QString::number(entity));
    if (!dxcc.noMatch()) {
        const dao::Value prefix = dxcc.value(QStringLiteral("DXCCPrefix"));
        CorvelModule::InitializeField(Item::DXCCPrefix, prefix.isNull() ? QString() : prefix.toString());
    }
}

} // namespace

namespace QSOInitialize {

// Relies on what the earlier phases leave behind: entity, siblingLookup, callsign and savedCaption
// in the run, and the lookup's answers in the boxes of ddeClient(). The step number is set ahead
// of the work it covers, so that a failure report names the right step.
void CompletionAndStore(QSOItemPanels& items, Run& run) {
    using namespace CorvelModule;
    CorvelSetup& setup = corvelSetup();
    DDEClient& dde = ddeClient();
    const bool realtime = RealtimeEntry();

    run.step = 22;
    // Stays false when the automatic callbook lookup is off, which sends step 23 to the derivation
    // from the entity.
    run.callbookFound = false;
    if (setup.CallbookAutoFill.value() == 1) {
        Common::DebugLog(QStringLiteral("CorvelModule.InitializeQSO: invoking callbook lookup"));
        SetCallbookAutoFillInProgress(true);
        PopulateCBAQSOStatus(true);
        run.callbookFound = QueryCallbook(setup.NotifyCallsignLookupFailureCheck.value() == 1, true).Found;
        ClearCBAQSOStatus();
        SetCallbookAutoFillInProgress(false);
    }

    run.step = 23;
    // The derivation writes through SetItem and would replace location items the callbook has just
    // supplied.
    if (!run.callbookFound)
        completionLocation(items, run.entity);

    run.step = 24;
    // Fills a section still blank after step 23. It reads the State, CNTY and grid boxes, so it
    // has to follow the steps that settle the location.
    if (items.Fieldbox[Item::ARRL_SECT].text().trimmed().isEmpty() && setup.MaintainARRLSectionCheck.value() == 1 &&
        completionInList(run.entity, std::begin(kARRLSectionEntities), std::end(kARRLSectionEntities)))
        SetItem(items, Item::ARRL_SECT,
                GetARRLSection(run.entity, items.Fieldbox[Item::State].text(), items.Fieldbox[Item::CNTY].text(),
                               items.Fieldbox[Item::GRIDSQUARE].text(), false)
                    .toUpper());

    // The order matters: step 25 fetches the heading, step 26 updates the vector boxes, and step
    // 27 compares the two. Without realtime entry the step number goes from 24 straight to 28.
    if (realtime) {
        run.step = 25;
        completionAntennaPath(items, run);
        run.step = 26;
        completionAzimuthAndDistance(items);
        run.step = 27;
        completionRotorAzimuth(items, run.rotorHeading);
    }

    run.step = 28;
    InitializeField(Item::APP_Varnoke_REGION, dde.Region.text());
    // With a Primary answer the state and both zones are offered. Without one the zones are still
    // offered, except for entity 291 while UseUSCallAreasCheck is off.
    if (!dde.Primary.text().isEmpty()) {
        InitializeField(Item::State, dde.Primary.text());
        InitializeField(Item::CQZ, dde.CQ.text());
        InitializeField(Item::ITUZ, dde.ITU.text());
    } else if (setup.UseUSCallAreasCheck.value() == 1 || run.entity != 291) {
        InitializeField(Item::CQZ, dde.CQ.text());
        InitializeField(Item::ITUZ, dde.ITU.text());
    }

    run.step = 29;
    SetItem(items, Item::Comment,
            AppendSpecialCallsignTags(items.Fieldbox[Item::Comment].text(), dde.SpecialCallsignTags.text()));

    run.step = 30;
    // A grid whose source is USAP is not taken over, and the zone derivation in this block is
    // skipped along with it.
    if (dde.GridSource.text() != QStringLiteral("USAP")) {
        InitializeField(Item::GRIDSQUARE, dde.Grid.text());
        if (items.Fieldbox[Item::ITUZ].text().trimmed().isEmpty())
            SetItem(items, Item::ITUZ,
                    CallGridDatabaseModule::USStateGridToITUZone(EntityNumber(items.Fieldbox[Item::DXCCID].text()),
                                                                 items.Fieldbox[Item::State].text(),
                                                                 items.Fieldbox[Item::GRIDSQUARE].text()));
    }

    run.step = 31;
    run.potaItem = GetPOTAField();
    // The value -1 means no item is bound to POTA and is no index into Fieldbox, so the position
    // update gets an empty text instead.
    const QString pota = run.potaItem == -1 ? QString() : items.Fieldbox[run.potaItem].text();
    DDEClientModule::UpdatePosition(items.Fieldbox[Item::GRIDSQUARE].text(), QString(), QString(), pota, items.Fieldbox[Item::SOTA_REF].text());

    run.step = 32;
    DDEClientModule::RequestQSLInfo(items.Fieldbox[Item::Call].text());

    run.step = 33;
    completionPrefix(run.entity);

    run.step = 34;
    InitializeField(Item::CONT, dde.Cont.text());
    InitializeField(Item::IOTA, dde.IOTA.text());

    run.step = 35;
    if (setup.ContestOptionCheck.exists(0) && setup.ContestOptionCheck[0].value() == 1) {
        SetItem(items, Item::CONTEST_ID, setup.ContestNameCombo.text());
        SetItem(items, Item::STX, setup.ContestTXSerialNumber.text());
    }

    run.step = 36;
    // One report, built from the default text and the Mode item, serves both directions.
    if (setup.RunCheck.value() == 1 || setup.FiveNineRSTCheck.value() == 1) {
        const QString report = Common::GetSignalReport(setup.DefaultRSTSentRcvd.text(), items.Fieldbox[Item::Mode].text());
        InitializeField(Item::RST_Sent, report);
        InitializeField(Item::RST_Rcvd, report);
    }

    run.step = 37;
    // The displays are given the box texts as they stand, so this must follow the steps that fill
    // prefix, zones, region, grid and state.
    UpdateProgressDisplays(run.callsign, QString::number(run.entity), items.Fieldbox[Item::DXCCPrefix].text(),
                           items.Fieldbox[Item::CQZ].text(), items.Fieldbox[Item::APP_Varnoke_REGION].text(), items.Fieldbox[Item::IOTA].text(),
                           items.Fieldbox[Item::GRIDSQUARE].text(), items.Fieldbox[Item::State].text(), items.Fieldbox[Item::PFX].text());

    run.step = 38;
    items.UpdateMainCallsignColor();

    run.step = 39;
    // StoreEntryInProgress raises a flag that keeps the store from clearing the unsaved-entry mark
    // in BROKEN. A failure caught there comes back as false, not as an exception, so the run goes
    // on to step 40.
    StoreEntryInProgress(QStringLiteral("CorvelModule.InitializeQSO"));

    run.step = 40;
    // Set after the store, so the entry counts as modified although its row has just been written.
    SetModified(true, QStringLiteral("CorvelModule.InitializeQSO #2"));

    run.step = 41;
    if (items.GetEditVisible())
        qsoCommands().EditCmd_Click();

    run.step = 42;
    // Puts back the caption read in step 9, before the previous QSOs were looked up.
    qsoCommands().SaveCmd[0].setCaption(run.savedCaption);

    run.step = 43;
    SetMainQSOActive(true);
    UpdateXcvrFreqs();
    UpdateXcvrMode();

    run.step = 44;
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeQSO: complete"));
}

} // namespace QSOInitialize
