// The command server's commands that fill the Capture window: a sibling's
// new entry or new callsign, the frequency links to the digital-mode
// sibling, the default myQTH, and the sibling's clear.
#include "capture/CaptureCommandServer.h"

#include "reference/NewQSODefaults.h"
#include "awards/kit/RealtimeProgress.h"
#include "capture/Capture.h"
#include "capture/CaptureMainLink.h"
#include "capture/CaptureNotices.h"
#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDEClientRequests.h"
#include "interop/dde/DDEServer.h"
#include "interop/dde/DDEServerModule.h"
#include "interop/siblings/TransceiverUpdatesLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/OleDate.h"
#include "platform/dde/Link.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/BandTable.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/locations/Geography.h"
#include "reference/myqth/MyQTHRecords.h"
#include "reference/lookups/POTASOTALookup.h"
#include "reference/subdivisions/SubdivisionLists.h"

namespace {

// The Capture box of a user-defined item bound to references (none: nullptr).
platform::forms::TextBox* boundBox(Capture& c, int item) {
    // The eight user-defined items are consecutive, so the distance from the first one is the
    // index of the box: FirstUserDefined + 3 gives CaptureUDFBox[3], and FirstUserDefined + 8
    // already gives nullptr. Callers test the pointer, so an item outside the range is skipped
    // without a message.
    if (item < Item::FirstUserDefined || item > Item::FirstUserDefined + 7)
        return nullptr;
    return &c.CaptureUDFBox[item - Item::FirstUserDefined];
}

// Shortens a default from the options to the size of the item's QSO field, so that it fits the
// column it will be stored in. A shorter text passes unchanged.
QString cutTo(int item, const QString& text) { return text.left(CorvelModule::QSOFieldSize(item)); }

// Selects the value in a list of the main window's item, nothing selected
// when it is not there.
void selectMainItem(int item, const QString& value) {
    // Without the reset an unknown value would leave the list on its former entry, and the QSO
    // would seem to have that band or mode.
    platform::forms::ComboBox& list = Link<ItemBoxesLink>::current().Fieldcombo()[item];
    if (!Common::SetCombo(list, value) && list.listIndex() != -1)
        list.setListIndex(-1);
}

} // namespace

namespace DDEServerModule {

// Takes the sender's entry into the Capture window, optionally opens a new QSO in the main window,
// runs the lookup and publishes the result in the server's text boxes. SearchComplete carries the
// outcome: it is emptied before the window is filled, gets S or E after the other results, and N
// when a step throws. The flags raised on the way are lowered both at the normal end and in the
// catch block, so a new flag needs both places.
void DoNewEntryLookup() {
    Common::ProcedureScope scope("DDEServerModule");
    scope.step(0);
    try {
        Common::DebugLog(scope.name() + QStringLiteral(": start"));
        // During a recompute the command is dropped before anything is read or changed, so
        // SearchComplete keeps its former text.
        if (logSession().lifeCycle().recomputeInProgress())
            return;
        // This is a copy of the sender's values, so it stays the same through the message box, the
        // event loop runs and ClearNewEntryValues below.
        const NewEntryParams p = GetNewEntryParams();
        double mhz = 0;
        // A frequency that is no number counts as 0 in the calculations, while the raw text in
        // p.Frequency is still what the frequency boxes receive.
        if (!PanelFormat::ReadNumber(p.Frequency, mhz))
            mhz = 0;
        Capture& c = capture();
        c.ensureLoaded();
        CaptureMainLink& main = Link<CaptureMainLink>::current();
        DDEServer& server = ddeServer();

        scope.step(1);
        bool abandon = false;
        // The prompt is limited to a visible window, a sender that did not waive it with Y, and
        // the user's option. It also needs a visible start time, so otherwise the contents are
        // overwritten without a question.
        if (c.visible() && p.OverwriteWithoutPrompt.toUpper() != QLatin1String("Y") && Options::CaptureOverwriteCheck()) {
            Common::DebugLog(scope.name() + QStringLiteral(": query overwrite"));
            if (c.QSOStartTime.visible()) {
                const int answer = platform::Dialogs::current().msgBox(
                    QStringLiteral("you are about to overwrite QSO information in the Capture window; should this "
                                   "information be logged before it is overwritten (note: frequency, band, and mode may "
                                   "have changed)? Click Cancel to stop the overwrite."),
                    platform::vbYesNoCancel, CorvelModule::GetProgramName());
                if (answer == platform::vbYes) {
                    // The flag covers just this logging click. It has to be lowered again before
                    // the new entry is processed.
                    c.SetNoDDECompletionCheck(true);
                    c.LogCmd_Click();
                    c.SetNoDDECompletionCheck(false);
                } else if (answer == platform::vbCancel) {
                    // Cancel leaves the Capture fields and the server's results as they are.
                    // Control still reaches the contest step at the end, which can move the focus.
                    abandon = true;
                }
            }
        }
        scope.step(2);
        if (!abandon) {
            scope.step(3);
            Common::DebugLog(scope.name() + QStringLiteral(": begin"));
            // The number of the branch taken goes to the debug log and decides nothing later, so a
            // log line such as CaptureState = 4 identifies the path.
            int captureState = 0;
            // The connection is read once and this answer is used again further down, where the
            // frequency boxes are filled, even if the connection changes in between.
            const bool tirrolet = DDEClientModule::ServerConnected(DDEClientModule::kTirrolet);
            const auto bandOfFrequency = [&] { c.SetCaptureBand(CorvelModule::GetBandNameForFreq(mhz)); };
            // This sender is tested first, so its entries make the Capture QSO active even while
            // the digital-mode sibling is connected.
            if (p.SenderNickname == QLatin1String("PL")) {
                captureState = 1;
                CorvelModule::SetCaptureQSOActive(true);
            } else if (tirrolet && !DDEClientModule::GetCaptureTirroletSlavery()) {
                CorvelModule::SetCaptureQSOActive(false);
                DDEClientModule::SetCaptureTirroletSlavery(true);
                // The connection is asked again here because it may have changed since it was
                // stored above. If it is gone, the QSO becomes active in Capture after all; if it
                // holds, the band follows from the sender's frequency.
                if (!DDEClientModule::ServerConnected(DDEClientModule::kTirrolet)) {
                    captureState = 2;
                    CorvelModule::SetCaptureQSOActive(true);
                } else {
                    captureState = 3;
                    bandOfFrequency();
                }
            } else if (tirrolet) {
                captureState = 4;
                CorvelModule::SetCaptureQSOActive(false);
                bandOfFrequency();
            } else if (!CorvelModule::GetCaptureQSOActive()) {
                captureState = 5;
                CorvelModule::SetCaptureQSOActive(true);
            } else {
                captureState = 6;
                // A QSO was already active and the sibling is not connected, so the transceiver's
                // frequency and mode are requested anew.
                Link<TransceiverUpdatesLink>::current().UpdateXcvrFreqs();
                Link<TransceiverUpdatesLink>::current().UpdateXcvrMode();
            }
            Common::DebugLog(QStringLiteral("   CaptureState = ") + QString::number(captureState) +
                             QStringLiteral(", CaptureBand = ") + c.GetCaptureBand());
            // The old outcome is removed before the work starts, so a sibling that polls these
            // boxes cannot take the previous callsign's result for the new one.
            server.SearchComplete.setText(QString());
            server.LookupCallsign.setText(QString());
            if (!main.MainWindowMinimized())
                captureNotices().showLogQSOsTab();
            // Both flags must be up before the fields change and stay up until the lookup is over.
            // Every way out from here on has to lower them again.
            SetDeclineFocus(true);
            SetPreserveFreqMode(true);
            Common::DebugLog(scope.name() + QStringLiteral(", Capture.Callsign = ") + p.Callsign);

            scope.step(4);
            c.ClearCaptureAudio();
            // The clearing comes before any field is filled, since it would otherwise wipe the new
            // values. It spares the frequency fields, which the next step writes only under a
            // condition.
            c.ClearNonFreqCaptureFields();
            c.TimingState = Capture::TimingNone;
            // With either sibling connected the frequency boxes are left alone. Otherwise transmit
            // and receive get the same text, because the entry has one frequency and no split.
            if (!tirrolet && !DDEClientModule::ServerConnected(DDEClientModule::kHaldrick)) {
                const QString text = PanelFormat::FormatNumberText(p.Frequency, Capture::kFrequencyItemFormat);
                c.Frequency.setText(text);
                c.RX_Frequency.setText(text);
            }
            c.Callsign.setText(p.Callsign);
            c.WPX.setText(Common::GetWPXPrefix(c.Callsign.text().trimmed()));

            scope.step(5);
            // The entity code comes from the data stored with the list entry. Entry 0 is the blank
            // prefix and gives code 0. An unknown prefix leaves the list without a selection.
            if (Common::SetCombo(c.DXCC, p.DXCCPrefix)) {
                if (c.DXCC.listIndex() == 0) {
                    c.DXCCID.setText(QStringLiteral("0"));
                    Common::DebugLog(scope.name() + QStringLiteral(": DXCC prefix is blank"));
                } else if (c.DXCC.listIndex() > 0) {
                    c.DXCCID.setText(QString::number(c.DXCC.itemData(c.DXCC.listIndex())));
                }
            } else {
                c.DXCC.setListIndex(-1);
                Common::DebugLog(scope.name() + QStringLiteral(": unrecognized DXCC Prefix ") +
                                 p.DXCCPrefix);
            }
            scope.step(6);
            c.CQ.setText(p.CQ);
            c.ITU.setText(p.ITU);
            c.IOTA.setText(p.IOTA);
            Common::SetCombo(c.ContCombo, p.Continent);

            scope.step(7);
            // The binding is kept in a variable because the copy into a new QSO after the lookup
            // uses the same item.
            const int pota = CorvelModule::GetPOTAField();
            if (platform::forms::TextBox* box = boundBox(c, CorvelModule::GetUserItemBinding(CorvelModule::NPOTABinding)))
                box->setText(p.NPOTARef);
            c.SOTA.setText(p.SOTARef);
            if (platform::forms::TextBox* box = boundBox(c, pota))
                box->setText(p.POTARef);
            // The first source that gives a grid wins: the SOTA reference, then the POTA
            // reference, then the sender's own grid. The box is emptied first because the later
            // sources are tested against it.
            c.Grid.setText(QString());
            if (!p.SOTARef.isEmpty())
                c.Grid.setText(SOTAModule::GetSotaGrid(p.SOTARef));
            if (c.Grid.text().isEmpty() && !p.POTARef.isEmpty())
                c.Grid.setText(POTAModule::GetPotaGrid(p.POTARef));
            // Only a six-character grid is accepted from the sender. FN20AB is taken, while the
            // four characters of FN20 are ignored and leave the box to the lookup.
            if (c.Grid.text().isEmpty() && p.Grid.size() == 6)
                c.Grid.setText(p.Grid);
            if (platform::forms::TextBox* box = boundBox(c, CorvelModule::GetUserItemBinding(CorvelModule::WWFFBinding)))
                box->setText(p.WWFFRef);
            c.Notes.setText(QString());
            // Disabled items are skipped, so the sender's subdivision is shown just where the
            // window accepts one for the entity chosen above.
            if (c.State.enabled())
                Common::SetCombo(c.State, p.State);
            if (c.County.enabled())
                Common::SetCombo(c.County, p.County);
            if (c.Region.enabled())
                c.Region.setText(p.Region);

            scope.step(8);
            // An unknown mode clears the selection, so the previous QSO's mode is not carried over
            // to this entry.
            if (!Common::SetCombo(c.Mode, p.Mode) && c.Mode.listIndex() != -1)
                c.Mode.setListIndex(-1);
            // Becomes true only when a main-window QSO was really created. It then goes into
            // DoLookup and decides whether the results are copied to that QSO.
            bool newQSO = false;

            scope.step(9);
            // A QSO is opened directly in the main window only when Capture is hidden and both
            // options are set. With Capture visible the entry stays there.
            if (Options::LogSpotActivateCheck() && !c.visible() && Options::AutoSetDateTimeCheck()) {
                scope.step(10);
                const qint32 count = CorvelModule::LogSize();
                // The lookup is held back while the new record is created and its pending events
                // run, because DoLookup is called explicitly once all fields are set.
                CorvelModule::SetSuppressLookup(true);
                const bool made = main.RunNewCommand();
                platform::forms::doEvents();
                CorvelModule::SetSuppressLookup(false);
                // The command must report success and the log must have grown by exactly one, for
                // example from 500 to 501. Otherwise the item boxes may belong to an existing QSO,
                // and filling them would overwrite it.
                if (made && CorvelModule::LogSize() == count + 1) {
                    scope.step(11);
                    newQSO = true;
                    c.SetStartTime();
                    auto& box = Link<ItemBoxesLink>::current().Fieldbox();
                    // The start time is read back from Capture, so SetStartTime has to run first
                    // for both windows to show the same moment.
                    box[Item::QSO_Begin].setText(PanelFormat::FormatDate(c.GetCaptureQSOStart(), PanelFormat::kISODateTime));
                    box[Item::Call].setText(p.Callsign);
                    box[Item::PFX].setText(Common::GetWPXPrefix(box[Item::Call].text()));
                    if (p.Grid.size() == 6)
                        box[Item::GRIDSQUARE].setText(p.Grid);
                    box[Item::Freq].setText(p.Frequency);
                    // The notes were emptied above. The text the lookup adds to them reaches this
                    // item in the copy that follows DoLookup.
                    box[Item::Comment].setText(c.Notes.text());
                    box[Item::MYQTHID].setText(Options::DefaultMyQTHID());
                    box[Item::QSLMsg].setText(Options::QSLMsg());
                    box[Item::RST_Sent].setText(c.RST_sent.text());
                    box[Item::RST_Rcvd].setText(c.RST_rcvd.text());
                    scope.step(12);
                    auto& lists = Link<ItemBoxesLink>::current().Fieldcombo();
                    selectMainItem(Item::Band, CorvelModule::GetBandNameForFreq(mhz));
                    box[Item::TX_Power].setText(CorvelModule::GetDefaultTXPower(
                        lists[Item::Band].text(), lists[Item::Mode].text()));
                    selectMainItem(Item::Mode, p.Mode);
                    if (Options::eQSLRequestAllCheck())
                        box[Item::APP_Varnoke_EQSL_QSL_SENT].setText(QStringLiteral("R"));
                    if (Options::LotWRequestAllCheck())
                        box[Item::APP_Varnoke_LotW_QSL_SENT].setText(QStringLiteral("R"));
                    // The callsigns are cut to their field size and stored in capitals, whatever
                    // way they were typed in the options.
                    box[Item::STATION_CALLSIGN].setText(cutTo(Item::STATION_CALLSIGN, Options::MyCallsign()).toUpper());
                    box[Item::Operator].setText(cutTo(Item::Operator, Options::OperatorCallsign()).toUpper());
                    box[Item::OWNER_CALLSIGN].setText(cutTo(Item::OWNER_CALLSIGN, Options::OwnerCallsign()).toUpper());
                    box[Item::SAT_NAME].setText(cutTo(Item::SAT_NAME, Options::DefaultSatName()));
                    box[Item::SAT_MODE].setText(cutTo(Item::SAT_MODE, Options::DefaultSatMode()));
                    // A default satellite fixes the propagation mode as SAT. Otherwise it follows
                    // from the frequency, and if that was unreadable or 0, from a frequency
                    // standing for the selected band. The band must therefore be selected before
                    // this step.
                    if (!Options::DefaultSatName().isEmpty())
                        box[Item::PROP_MODE].setText(QStringLiteral("SAT"));
                    else
                        box[Item::PROP_MODE].setText(CorvelModule::GetDefaultPropMode(
                            mhz != 0 ? mhz : CorvelModule::GetFrequencyForBand(lists[Item::Band].text())));
                    scope.step(13);
                    box[Item::ANT_PATH].setText(Options::DefaultAntPath());
                    box[Item::MS_SHOWER].setText(cutTo(Item::MS_SHOWER, Options::DefaultMeteorShower()));
                    // Outside a contest the contest name and both serial numbers are emptied. In a
                    // contest the name and the sent number come from the options, and the received
                    // number is left for the operator.
                    const bool contest = Options::ContestOptionCheck(0);
                    box[Item::CONTEST_ID].setText(contest ? Options::ContestNameCombo() : QString());
                    box[Item::STX].setText(contest ? Options::ContestTXSerialNumber() : QString());
                    if (!contest)
                        box[Item::SRX].setText(QString());
                    main.IncrementTXSerialNumber();
                    // These remembered values are what the frequency and mode query buttons of the
                    // Capture window fall back on when no transceiver sibling is connected. The
                    // format keeps three to six decimals, so 14.07 is stored as 14.070.
                    CorvelModule::SetPrevFieldValue(Item::Freq,
                                                    PanelFormat::FormatNumberText(p.Frequency, QStringLiteral("0.000###")));
                    CorvelModule::SetPrevFieldValue(Item::Mode, p.Mode);
                    // The QSO is marked as modified once its initial items are in place, so that
                    // the filled values count as unsaved changes.
                    CorvelModule::SetModified(true, scope.name());
                    scope.step(14);
                }
            }

            scope.step(15);
            // The results of the previous lookup are removed before the new one. A value that the
            // new callsign lacks then stays empty instead of showing the former station's data.
            for (platform::forms::TextBox* box :
                 {&server.CallbookName, &server.CallbookAddress, &server.CallbookQTH, &server.CallbookCounty,
                  &server.CallbookState, &server.CallbookProvince, &server.CallbookGrid, &server.CallbookGrid2,
                  &server.CallbookGrid3, &server.CallbookGrid4, &server.CallbookLatitude, &server.CallbookLongitude,
                  &server.CallbookEmail, &server.CallbookWeb, &server.CallbookError, &server.DXCCPrefix, &server.DXCCID,
                  &server.Cont, &server.CQ, &server.ITU, &server.QSLVia, &server.IOTA, &server.LotW, &server.eQSL,
                  &server.Region, &server.ARRLSection, &server.SpecialCallsignTags, &server.POTA, &server.SOTA})
                box->setText(QString());
            for (int i = 0; i <= 7; ++i)
                server.UDF[i].setText(QString());

            scope.step(16);
            // QSL information is requested here unless the enabled callbook of kind 0, with
            // automatic filling, is reached through its connected sibling.
            const bool routeByCallbook = CallbookAccess::GetCallbookEnabled() && Options::CallbookAutoFill() &&
                                         Options::CallbookKind() == 0 &&
                                         DDEClientModule::ServerConnected(DDEClientModule::kWickmere);
            if (!routeByCallbook)
                DDEClientModule::RequestQSLInfo(p.Callsign);
            // CallsignQueryCmd_Click reads this kind to choose between an entity filter and a
            // callsign filter, so it must be set before the lookup and emptied after it.
            SetNewEntryLogFilterKind(p.LogFilterKind);
            // Row changes in the log display are ignored while the lookup and the filter box work
            // on it. The catch block lifts this as well.
            main.IgnoreRowColChange(true);
            Common::DebugLog(scope.name() + QStringLiteral(": Capture fields set"));
            // The lookup fills the Capture boxes, and everything after this line reads its results
            // from there. The fields above must therefore be complete before the call.
            c.DoLookup(false, true, newQSO, false);
            // When the option for looking up previous QSOs is off, the filter box still gets the
            // base callsign, but only for these two senders or for one without a nickname.
            if ((p.SenderNickname == QLatin1String("PL") || p.SenderNickname == QLatin1String("TT") ||
                 p.SenderNickname.isEmpty()) &&
                !Options::LookupPrevQSOCheck())
                captureNotices().setFilterBox(Common::BaseCallsign(p.Callsign));
            Common::DebugLog(scope.name() + QStringLiteral(": Capture.DoLookup complete"));
            main.IgnoreRowColChange(false);

            scope.step(17);
            const qint16 entity = c.EntityCode();
            // The county is joined with its state once, so that the main window's QSO and the
            // server's answer carry the same text.
            const QString county = CorvelModule::AddStateToUSCounty(c.State.text(), c.County.text(), entity);
            // The new QSO received only the sender's values before. Now the Capture boxes hold the
            // lookup's results as well, and they replace what was written earlier, the grid square
            // and the comment included.
            if (newQSO) {
                auto& box = Link<ItemBoxesLink>::current().Fieldbox();
                const std::pair<int, QString> copied[] = {
                    {Item::DXCCPrefix, c.DXCC.text()}, {Item::DXCCID, c.DXCCID.text()}, {Item::Name, c.OpName.text()},
                    {Item::QTH, c.QTH.text()},         {Item::QSL_Via, c.QSLVia.text()}, {Item::CNTY, county},
                    {Item::IOTA, c.IOTA.text()},       {Item::GRIDSQUARE, c.Grid.text()}, {Item::LAT, c.Latitude.text()},
                    {Item::LON, c.Longitude.text()},   {Item::ADDRESS, c.QSLAddress.text()}, {Item::State, c.State.text()},
                    {Item::CONT, c.ContCombo.text()},  {Item::CQZ, c.CQ.text()},       {Item::ITUZ, c.ITU.text()},
                    {Item::ARRL_SECT, c.ArrlSectionCombo.text()}, {Item::APP_Varnoke_DOK, c.DOK.text()},
                    {Item::APP_Varnoke_REGION, c.Region.text()}, {Item::Comment, c.Notes.text()},
                    {Item::SOTA_REF, c.SOTA.text()}};
                for (const auto& [item, value] : copied)
                    box[item].setText(value);
                // An unbound reference gives no Capture box, so the main window's box of that
                // number is never touched.
                for (int bound : {int(CorvelModule::GetUserItemBinding(CorvelModule::NPOTABinding)), pota,
                                  int(CorvelModule::GetUserItemBinding(CorvelModule::WWFFBinding))})
                    if (platform::forms::TextBox* captureBox = boundBox(c, bound))
                        box[bound].setText(captureBox->text());
            }

            scope.step(18);
            server.DXCCPrefix.setText(c.DXCC.text());
            server.DXCCID.setText(c.DXCCID.text());
            server.QSLVia.setText(c.QSLVia.text());
            server.Cont.setText(c.ContCombo.text());
            server.CQ.setText(c.CQ.text());
            server.ITU.setText(c.ITU.text());
            server.IOTA.setText(c.IOTA.text());
            server.SpecialCallsignTags.setText(c.Notes.text());
            server.LotW.setText(c.LotWMemberCheck.value() == 1 ? QStringLiteral("Y") : QString());
            server.eQSL.setText(c.eQSLMemberCheck.value() == 1 ? QStringLiteral("A") : QString());
            server.CallbookName.setText(c.OpName.text());
            server.CallbookAddress.setText(c.QSLAddress.text());
            server.CallbookQTH.setText(c.QTH.text());
            server.CallbookCounty.setText(county);
            // Entity code 1 puts the text into the province and empties the state. Any other
            // entity does the reverse, so at most one of the two is filled.
            scope.step(19);
            (entity == 1 ? server.CallbookProvince : server.CallbookState).setText(c.State.text());
            (entity == 1 ? server.CallbookState : server.CallbookProvince).setText(QString());
            server.Region.setText(c.Region.text());
            // Each user-defined item is shown either as a box or as a list, and the value is taken
            // from the list when the box is not visible.
            for (int i = 0; i <= 7; ++i)
                server.UDF[i].setText(c.CaptureUDFBox[i].visible() ? c.CaptureUDFBox[i].text() : c.CaptureUDFCombo[i].text());

            scope.step(20);
            server.CallbookGrid.setText(c.Grid.text());
            server.CallbookGrid2.setText(c.Grid2.text());
            server.CallbookGrid3.setText(c.Grid3.text());
            server.CallbookGrid4.setText(c.Grid4.text());
            // The main window's QSO: a position from its grid square when it
            // has none, and the distance from its myQTH to its own position
            // (a callbook's precise one stays as it is).
            auto& box = Link<ItemBoxesLink>::current().Fieldbox();
            if (box.exists(Item::GRIDSQUARE) && DXGridModule::IsGridSquare(box[Item::GRIDSQUARE].text())) {
                // If either coordinate is missing, both are replaced by the centre of the grid
                // square, since half of a position cannot be combined with another source.
                if (box[Item::LAT].text().isEmpty() || box[Item::LON].text().isEmpty()) {
                    const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(box[Item::GRIDSQUARE].text());
                    box[Item::LAT].setText(LatLonModule::LatitudeString(centre));
                    box[Item::LON].setText(LatLonModule::LongitudeString(centre));
                }
                const QString path = box[Item::ANT_PATH].text().toUpper();
                const LatLonModule::Location where{CorvelModule::ParseLatLonString(box[Item::LAT].text()),
                                                   CorvelModule::ParseLatLonString(box[Item::LON].text())};
                const QString myQTHID = box[Item::MYQTHID].text();
                // The order of the tests matters: FindQTHID comes last and selects the myQTH
                // record that the two GetQTHField calls then read, as they take no ID of their
                // own. Without a path of S or L, a readable position and a known myQTH, the
                // distance is left unchanged.
                if ((path == QLatin1String("S") || path == QLatin1String("L")) &&
                    LatLonModule::IsReadable(where.Latitude) && LatLonModule::IsReadable(where.Longitude) &&
                    !myQTHID.isEmpty() && CorvelModule::FindQTHID(myQTHID)) {
                    const CorvelModule::Vector v =
                        CorvelModule::ComputeVector(CorvelModule::GetQTHField(CorvelModule::kQTHLatitudeItem),
                                                    CorvelModule::GetQTHField(CorvelModule::kQTHLongitudeItem), where, path);
                    // A negative azimuth means that no vector could be computed, and the distance
                    // item then keeps its text.
                    if (v.Azimuth > -1) {
                        // The item is stored in kilometres. With distance unit 0 the vector is in
                        // miles, so 100 becomes 100 * 1.609344 = 160.9344 and is written with two
                        // decimals.
                        const double km = Options::DistanceUnit() == 0 ? v.Distance * 1.609344 : v.Distance;
                        box[Item::DISTANCE].setText(PanelFormat::FormatNumber(km, QStringLiteral("00000.00")));
                    }
                }
            }
            server.CallbookEmail.setText(c.eMail.text());
            server.CallbookWeb.setText(c.Web.text());
            server.CallbookLatitude.setText(c.Latitude.text());
            server.CallbookLongitude.setText(c.Longitude.text());
            server.LookupCallsign.setText(p.Callsign);
            // The need can be judged only for a known band and a mode. The entity code is read
            // from the server's box, which was filled from Capture above.
            const QString band = CorvelModule::GetBandNameForFreq(mhz);
            if (band.isEmpty() || p.Mode.isEmpty())
                server.Needed.setText(QString());
            else
                server.Needed.setText(QString::number(CorvelModule::GetRealtimeProgress(
                    p.Callsign, qint16(server.DXCCID.text().toInt()), c.GetCaptureBand(), c.Mode.text(), c.CQ.text(),
                    c.Region.text(), c.IOTA.text(), c.Grid.text(), c.State.text(), c.WPX.text(),
                    platform::ole::isoDateTime(UTC::CurrentTime()), false)));
            // This is written after the other results, so a sibling that sees S or E finds them in
            // place. S stands for a callsign filter and E for any other kind.
            server.SearchComplete.setText(p.LogFilterKind == QLatin1String("call") ? QStringLiteral("S")
                                                                                    : QStringLiteral("E"));

            scope.step(21);
            SetNewEntryLogFilterKind(QString());
            ClearNewEntryValues();
            // The flags go down before DoRotate, so the rotation request runs in the normal state.
            SetPreserveFreqMode(false);
            SetDeclineFocus(false);
            DoRotate();
            Common::DebugLog(scope.name() + QStringLiteral(": complete"));
        }

        scope.step(22);
        // The rest only places the cursor in the received serial number, and both contest options
        // must be set for it.
        if (!Options::ContestOptionCheck(0) || !Options::ContestOptionCheck(2))
            return;
        if (c.visible()) {
            scope.step(23);
            // A minimized window cannot take the focus, so it is restored first.
            if (c.windowState() == 1)
                c.setWindowState(0);
            // A refused focus is swallowed here. In the outer catch block it would turn a finished
            // lookup into N.
            try {
                c.ContestRX.setFocus();
            } catch (const std::exception&) {
            }
        } else if (Options::LogFrameVisible(4)) {
            scope.step(24);
            if (main.MainWindowMinimized())
                main.RestoreMainWindow();
            captureNotices().showLogQSOsTab();
            try {
                auto& box = Link<ItemBoxesLink>::current().Fieldbox();
                if (box[Item::SRX].enabled())
                    box[Item::SRX].setFocus();
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception& e) {
        scope.report(e);
        // The flags of the lookup go back (a failed step leaves them set otherwise).
        SetNewEntryLogFilterKind(QString());
        SetPreserveFreqMode(false);
        SetDeclineFocus(false);
        Link<CaptureMainLink>::current().IgnoreRowColChange(false);
        ddeServer().SearchComplete.setText(QStringLiteral("N"));
    }
}

// Makes Capture follow the digital-mode sibling. While Capture is not yet slaved or its callsign
// box has no link, only the slavery is switched on; otherwise the two frequency links are set up.
// Each step catches its own failure, so a lost conversation does not stop the others.
void TrackModeServerFrequency() {
    Capture& c = capture();
    // If the link cannot be read, the mode stays 0 and counts as no link.
    int mode = 0;
    try {
        mode = c.Callsign.link().mode();
    } catch (const std::exception&) {
    }
    if (!DDEClientModule::GetCaptureTirroletSlavery() || mode == 0) {
        try {
            CorvelModule::SetCaptureQSOActive(false);
        } catch (const std::exception&) {
        }
        try {
            DDEClientModule::SetCaptureTirroletSlavery(true);
        } catch (const std::exception&) {
        }
    } else {
        // The mode is set last because it starts the conversation, which needs the item and topic
        // to be in place.
        const auto link = [](platform::forms::TextBox& box, const char* item, int timeout) {
            try {
                platform::dde::Link& l = box.link();
                l.setTimeout(timeout);
                l.setItem(QString::fromLatin1(item));
                l.setTopic(QStringLiteral("Tirrolet|DDEServer"));
                l.setMode(1);
            } catch (const std::exception&) {
            }
        };
        link(c.Frequency, "Freq", 600);
        link(c.RX_Frequency, "RXFreq", 50);
    }
    // The mode and callsign are fetched once at this point, and the events are run after each
    // request so that the answer can arrive before the next one.
    for (platform::forms::TextBox* box : {&c.ModeText, &c.Callsign}) {
        try {
            box->link().request();
        } catch (const std::exception&) {
        }
        platform::forms::doEvents();
    }
    try {
        // The handler is called directly, so the band and what depends on it follow even if the
        // frequency text did not change.
        c.Frequency_Change();
    } catch (const std::exception&) {
    }
}

// Chooses the default myQTH only while none is selected, so a choice the user made survives. Entry
// 0 remains selected when the default ID is not in the list.
void InitializeCapture() {
    Common::ProcedureScope("DDEServerModule").guard([&] {
        Capture& c = capture();
        if (c.myQTHid.listIndex() >= 0)
            return;
        c.myQTHid.setListIndex(0);
        const QString id = Options::DefaultMyQTHID();
        const int count = c.myQTHid.listCount();
        for (int i = 0; i < count; ++i)
            if (c.myQTHid.list(i) == id)
                c.myQTHid.setListIndex(i);
    });
}

} // namespace DDEServerModule

namespace CaptureModule {

// Shows a sibling's callsign and entity and starts the lookup, without a prompt and without
// opening a QSO in the main window. All Capture fields are cleared first, the frequency included.
void NewCallsign(const QString& callsign, const QString& entity) {
    Common::ProcedureScope("DDEServerModule", "DoNewCallsign").guard([&] {
        CorvelModule::SetCaptureQSOActive(true);
        Capture& c = capture();
        c.ensureLoaded();
        c.ClearCaptureAudio();
        c.ClearCaptureFields();
        c.TimingState = Capture::TimingNone;
        c.Callsign.setText(callsign);
        if (Common::SetCombo(c.DXCC, entity) && c.DXCC.listIndex() >= 0)
            c.DXCCID.setText(c.DXCC.listIndex() > 0 ? QString::number(c.DXCC.itemData(c.DXCC.listIndex()))
                                                    : QStringLiteral("0"));
        else
            c.DXCC.setListIndex(-1);
        CaptureMainLink& main = Link<CaptureMainLink>::current();
        if (!main.MainWindowMinimized())
            captureNotices().showLogQSOsTab();
        // The flag may already be up when this is called, so its former value is put back instead
        // of false.
        const bool declining = DDEServerModule::GetDeclineFocus();
        DDEServerModule::SetDeclineFocus(true);
        c.DoLookup(false, true, false, false);
        DDEServerModule::SetDeclineFocus(declining);
    });
}

// A window that was never loaded has nothing to clear and is not loaded for this. Removing the
// myQTH selection lets InitializeCapture choose the default again.
void ClearForSibling() {
    Common::ProcedureScope("DDEServer", "ClearCapture").guard([&] {
        Capture& c = capture();
        if (!c.isLoaded())
            return;
        c.ResetCaptureFields();
        c.myQTHid.setListIndex(-1);
        c.TimingState = Capture::TimingNone;
    });
}

} // namespace CaptureModule
