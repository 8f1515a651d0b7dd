// The initialisation of a new QSO from its callsign: the entry, the failure
// handling of the whole sequence and its first phase (steps 1-7): the items
// carried over from the last QSO, the transceiver's frequency, mode and
// satellite, the QSL requests, the station callsigns and the realtime
// defaults.
#include "logdb/Items.h"
#include "mainwindow/commands/QSOInitializeSteps.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "logdb/logfile/LogFile.h"
#include "interop/dde/DDEClient.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/dde/DDECommon.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/CallbookQuery.h"
#include "mainwindow/shared/QSODefaults.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemValues.h"
#include "mainwindow/shared/TransceiverUpdates.h"
#include "platform/core/Error.h"
#include "reference/BandTable.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <cmath>

namespace {

// The items carried from one QSO into the next.
constexpr int kInitCarriedItems[] = {Item::Band,
                                     Item::Freq,
                                     Item::Mode,
                                     Item::Operator,
                                     Item::TX_Power,
                                     Item::QSO_Begin,
                                     Item::MYQTHID,
                                     Item::SAT_NAME,
                                     Item::SAT_MODE,
                                     Item::BAND_RX,
                                     Item::FREQ_RX,
                                     Item::PROP_MODE,
                                     Item::STATION_CALLSIGN,
                                     Item::OWNER_CALLSIGN,
                                     Item::SFI,
                                     Item::A_INDEX,
                                     Item::K_INDEX,
                                     Item::MS_SHOWER,
                                     Item::ANT_PATH,
                                     Item::APP_Varnoke_SUBMODE};

// QSO_End is not in the table, because the QSO_Begin case of initCarriedItem fills both dates.
bool initCarried(int item) {
    for (int carried : kInitCarriedItems)
        if (carried == item)
            return true;
    return false;
}

QString carriedValue(int item) { return CorvelModule::GetPrevFieldValue(item); }
bool hasCarriedValue(int item) { return CorvelModule::PrevFieldHasValue(item); }

// The band of a frequency box's text; a text that is no number, or a
// frequency in no band, gives "" (conversion failures are ignored here).
QString initBandOf(const QString& frequency) {
    try {
        double mhz = 0;
        if (!Common::LocaleTextToNumber(frequency, mhz))
            return QString();
        return CorvelModule::GetBandNameForFreq(mhz);
    } catch (const std::exception&) {
        return QString();
    }
}

// A transceiver frequency in kHz as the item's text in MHz.
QString initMHzText(const QString& kHz) {
    // Text of 14025.5 gives 14.0255. Text that is no number, an empty reply included, makes
    // NumberOrFail throw and so ends the whole initialisation.
    return CorvelModule::GeneralNumberText(QSOInitialize::NumberOrFail(kHz) / 1000.0);
}

// The band item that goes with a frequency item: the band of the box's
// frequency, or (none) "" in realtime entry and the carried band otherwise.
void initBandFromFrequency(QSOItemPanels& items, int frequencyItem, int bandItem, bool realtime) {
    // The band is derived from the box, so the frequency must be set first. In realtime entry a
    // frequency without a band clears the band item, so that the last QSO's band does not stand
    // beside a frequency it does not fit.
    const QString band = initBandOf(items.Fieldbox[frequencyItem].text());
    if (!band.isEmpty())
        QSOInitialize::SetItem(items, bandItem, band);
    else
        QSOInitialize::SetItem(items, bandItem, realtime ? QString() : carriedValue(bandItem));
}

// Fills one carried item from the transceiver, the last QSO or the satellite settings. The caller
// passes only items whose box still holds its default, and connected is true only in realtime
// entry. A case that writes nothing leaves the box for a later step.
void initCarriedItem(QSOItemPanels& items, int item, bool realtime, bool connected) {
    DDEClient& dde = ddeClient();
    CorvelSetup& setup = corvelSetup();
    const bool satelliteOperation = setup.SatelliteCheck.value() == 1;
    switch (item) {
    case Item::Band:
    case Item::BAND_RX:
    case Item::APP_Varnoke_SUBMODE:
        // Band and BAND_RX are also written by the Freq and FREQ_RX cases, so the order of the
        // item numbers decides which write comes last.
        QSOInitialize::SetItem(items, item, carriedValue(item));
        break;
    case Item::Freq:
        if (connected) {
            // The split text picks the source: empty or "0" takes the plain frequency, "1" the
            // transmit frequency, or the receive frequency if that is empty. With split "1",
            // transmit 14200 and receive 14195 the item becomes 14.2. Another split text leaves
            // the box unchanged.
            const QString split = dde.RadioSplit.text();
            if (split.isEmpty() || split == QStringLiteral("0"))
                QSOInitialize::SetItem(items, Item::Freq, initMHzText(dde.Freq.text()));
            else if (split == QStringLiteral("1"))
                QSOInitialize::SetItem(
                    items, Item::Freq,
                    initMHzText(!dde.TXFreq.text().isEmpty() ? dde.TXFreq.text() : dde.RXFreq.text()));
            // The value from the transceiver also replaces the remembered one, so a later QSO
            // entered without a connection carries on from it.
            CorvelModule::SetPrevFieldValue(Item::Freq, items.Fieldbox[Item::Freq].text());
        } else if (hasCarriedValue(Item::Freq)) {
            QSOInitialize::SetItem(items, Item::Freq, carriedValue(Item::Freq));
        }
        initBandFromFrequency(items, Item::Freq, Item::Band, realtime);
        break;
    case Item::FREQ_RX:
        if (connected) {
            const QString split = dde.RadioSplit.text();
            // An empty split text means no separate receive frequency is known, so the item is
            // cleared here, although the Freq case still reads a frequency then.
            if (split.isEmpty())
                QSOInitialize::SetItem(items, Item::FREQ_RX, QString());
            else if (split == QStringLiteral("0") || split == QStringLiteral("1"))
                QSOInitialize::SetItem(items, Item::FREQ_RX, initMHzText(dde.RXFreq.text()));
            CorvelModule::SetPrevFieldValue(Item::FREQ_RX, items.Fieldbox[Item::FREQ_RX].text());
        } else {
            // Without a connection the receive frequency follows the carried transmit frequency,
            // and the carried receive frequency is used only for satellite work. Carried values of
            // 145.9 and 435.1 give 435.1 with propagation mode SAT, but 145.9 without it.
            QString value = carriedValue(Item::Freq);
            // Realtime entry goes by the satellite checkbox; otherwise the last QSO's propagation
            // mode decides, compared without regard to case.
            const bool satellite = realtime ? satelliteOperation
                                            : hasCarriedValue(Item::PROP_MODE) &&
                                                  carriedValue(Item::PROP_MODE).toUpper() == QStringLiteral("SAT");
            if (satellite && hasCarriedValue(Item::FREQ_RX))
                value = carriedValue(Item::FREQ_RX);
            QSOInitialize::SetItem(items, Item::FREQ_RX, value);
        }
        initBandFromFrequency(items, Item::FREQ_RX, Item::BAND_RX, realtime);
        break;
    case Item::Mode:
        if (connected) {
            // The mode arrives with a line end that must not get into the item's text.
            QSOInitialize::SetItem(items, Item::Mode, DDECommon::StripTrailingCRLF(dde.Mode.text()));
            CorvelModule::SetPrevFieldValue(Item::Mode, items.Fieldbox[Item::Mode].text());
        } else {
            QSOInitialize::SetItem(items, Item::Mode, carriedValue(Item::Mode));
        }
        break;
    case Item::QSO_Begin:
        // In realtime entry the begin is set in step 7 instead, from the clock.
        if (realtime)
            break;
        {
            const QString begin = hasCarriedValue(Item::QSO_Begin) ? carriedValue(Item::QSO_Begin) : QString();
            // The last QSO's begin serves as both begin and end of the new one. The date boxes are
            // separate controls beside the item boxes and are written only where their text
            // differs.
            for (int dated : {Item::QSO_Begin, Item::QSO_End}) {
                QSOInitialize::SetItem(items, dated, begin);
                if (items.DateBox.exists(dated) && items.DateBox[dated].text() != begin)
                    items.DateBox[dated].setText(begin);
            }
            const QString shown = items.DateBox.exists(Item::QSO_Begin) ? items.DateBox[Item::QSO_Begin].text() : items.Fieldbox[Item::QSO_Begin].text();
            // A begin shown without the locale's time separator, such as a bare date, has no time
            // part. Both dates then go through ValidField, whose answer is not used here.
            if (!begin.isEmpty() && !shown.isEmpty() && !shown.contains(LocaleInfo::GetLocaleTimeSeparator())) {
                qsoCommands().ValidField(Item::QSO_Begin);
                qsoCommands().ValidField(Item::QSO_End);
            }
        }
        break;
    case Item::SAT_NAME:
    case Item::SAT_MODE: {
        // The transceiver's satellite name decides for both items: if a name is present, the
        // satellite mode is taken from there too, even when it is empty. With neither a name nor
        // satellite operation, the box waits for the defaults of step 7.
        const QString fromXcvr = item == Item::SAT_NAME ? dde.SatName.text() : dde.SatMode.text();
        if (!realtime)
            QSOInitialize::SetItem(items, item, carriedValue(item));
        else if (!dde.SatName.text().isEmpty())
            QSOInitialize::SetItem(items, item, fromXcvr);
        else if (satelliteOperation)
            QSOInitialize::SetItem(items, item, carriedValue(item));
        break;
    }
    case Item::PROP_MODE:
        // In realtime entry a satellite name or satellite operation forces SAT. Otherwise the box
        // stays as it is and step 7 derives the mode from the frequency.
        if (!realtime)
            QSOInitialize::SetItem(items, Item::PROP_MODE, carriedValue(Item::PROP_MODE));
        else if (!dde.SatName.text().isEmpty() || satelliteOperation)
            QSOInitialize::SetItem(items, Item::PROP_MODE, QStringLiteral("SAT"));
        break;
    default:
        // Operator, TX_Power, MYQTHID, the station callsigns, the solar
        // indices, meteor shower and antenna path: later steps fill them in
        // realtime entry.
        if (!realtime)
            QSOInitialize::SetItem(items, item, carriedValue(item));
        break;
    }
}

QString upperText(const platform::forms::TextBox& box) { return box.text().toUpper(); }

} // namespace

namespace QSOInitialize {

// Realtime entry is tied to the option that sets date and time automatically; there is no separate
// switch for it.
bool RealtimeEntry() { return Options::AutoSetDateTimeCheck(); }

// Reads an entity number leniently and answers 0 for text that yields none. "291 x" gives 291,
// "1.2.3" is read as 1.2 and gives 1, and "abc" gives 0.
qint16 EntityNumber(const QString& text) {
    // The leading number: blanks skipped, an optional sign, digits and one
    // decimal point.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-')))
        ++end;
    bool point = false;
    while (end < t.size() && (t[end].isDigit() || (!point && t[end] == QLatin1Char('.')))) {
        point = point || t[end] == QLatin1Char('.');
        ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    if (!ok)
        return 0;
    // 12.5 becomes 12 and 13.5 becomes 14.
    const double rounded = std::nearbyint(value); // halves to even
    // The range is tested on the rounded double, before the cast, since converting a value that
    // does not fit is undefined in C++. 40000 gives 0.
    return rounded < -32768 || rounded > 32767 ? 0 : static_cast<qint16>(rounded);
}

// A box that already shows the text is not written again, so whatever reacts to a write runs only
// for a real change.
void SetItem(QSOItemPanels& items, int item, const QString& text) {
    if (items.Fieldbox[item].text() != text)
        items.Fieldbox[item].setText(text);
}

// The strict form of number reading: bad text throws a type mismatch, which InitializeCurrentQSO
// catches, instead of passing on as 0.
double NumberOrFail(const QString& text) {
    double value = 0;
    if (!Common::LocaleTextToNumber(text, value))
        throw platform::Error(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return value;
}

// Works through steps 1 to 7. run.step is raised before each step's work, so that an error report
// names the step that failed. Items carried over come first, because the later defaults for power
// and propagation mode depend on band, mode and frequency.
void CarriedOverItemsAndDefaults(QSOItemPanels& items, Run& run) {
    using namespace CorvelModule;
    CorvelSetup& setup = corvelSetup();
    run.step = 1;
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeQSO: call = ") + items.Fieldbox[Item::Call].text());
    run.step = 2;
    // Kept in run, which is handed on to the later phases.
    run.potaItem = GetPOTAField();
    run.step = 3;
    SetMainQSOActive(true);

    run.step = 4;
    const bool realtime = RealtimeEntry();
    // The server is asked only in realtime entry, so a QSO entered afterwards does not take the
    // transceiver's present state.
    const bool connected = realtime && DDEClientModule::ServerConnected(DDEClientModule::kHaldrick);
    // Only a box that still holds its default is filled, so text already entered in a carried item
    // does not start a carry-over for it.
    for (int item = 0; item < Item::Count; ++item)
        if (initCarried(item) && items.Fieldbox[item].text() == DefaultFieldValue(static_cast<qint16>(item)))
            initCarriedItem(items, item, realtime, connected);

    run.step = 5;
    if (Options::eQSLRequestAllCheck())
        InitializeField(Item::APP_Varnoke_EQSL_QSL_SENT, QStringLiteral("R"));
    if (Options::LotWRequestAllCheck())
        InitializeField(Item::APP_Varnoke_LotW_QSL_SENT, QStringLiteral("R"));

    run.step = 6;
    InitializeField(Item::STATION_CALLSIGN, upperText(setup.MyCallsign));
    InitializeField(Item::Operator, upperText(setup.OperatorCallsign));
    InitializeField(Item::OWNER_CALLSIGN, upperText(setup.OwnerCallsign));
    // A list index of -1 means no message is selected, and the item then gets empty text.
    const int message = setup.QSLMsg.listIndex();
    InitializeField(Item::QSLMsg, message >= 0 ? setup.QSLMsg.list(message) : QString());

    // Outside realtime entry the remaining items already came from the last QSO through the
    // default case of initCarriedItem.
    if (!realtime)
        return;
    run.step = 7;
    // A QSO already logged (its Log/Save button says "Save") keeps its begin
    // time: a changed callsign must not move the QSO to now.
    if (qsoCommands().SaveCmd[0].caption() != QStringLiteral("Save") || items.Fieldbox[Item::QSO_Begin].text().trimmed().isEmpty())
        SetQSOStartTime();
    // The power depends on the band and mode shown in the selectors, so the carried items must be
    // in place by now.
    InitializeField(Item::TX_Power, GetDefaultTXPower(items.Fieldcombo[Item::Band].text(), items.Fieldcombo[Item::Mode].text()));
    InitializeField(Item::MYQTHID, setup.DefaultMyQTHID.text());
    // During satellite operation the name, mode and propagation come from the transceiver or the
    // last QSO, so the configured defaults are left out.
    if (setup.SatelliteCheck.value() != 1) {
        InitializeField(Item::SAT_NAME, setup.DefaultSatName.text());
        InitializeField(Item::SAT_MODE, setup.DefaultSatMode.text());
        double mhz = 0;
        // An empty or unreadable frequency counts as 0 MHz here and does not stop the run, unlike
        // in NumberOrFail.
        if (!Common::LocaleTextToNumber(items.Fieldbox[Item::Freq].text(), mhz))
            mhz = 0;
        InitializeField(Item::PROP_MODE, GetDefaultPropMode(mhz));
    }
    InitializeField(Item::MS_SHOWER, setup.DefaultMeteorShower.text().toUpper());
    InitializeField(Item::SFI, setup.DefaultSFI.text());
    InitializeField(Item::A_INDEX, setup.DefaultAIndex.text());
    InitializeField(Item::K_INDEX, setup.DefaultKIndex.text());
}

} // namespace QSOInitialize

namespace CorvelModule {

// Runs the three phases in a fixed order over the same panels and the same run, so each phase
// builds on what the one before wrote. run is declared outside the try block so that the handler
// can still read the last step.
void InitializeCurrentQSO() {
    const Common::ProcedureScope scope("CorvelModule", "InitializeQSO");
    QSOInitialize::Run run;
    try {
        QSOItemPanels& items = qsoItemPanels();
        QSOInitialize::CarriedOverItemsAndDefaults(items, run);
        QSOInitialize::PreviousQSOsAndEntityLookup(items, run);
        QSOInitialize::CompletionAndStore(items, run);
    } catch (const std::exception& e) {
        // The run ends here: what the finished steps wrote stays in the boxes
        // and the row is not stored.
        Common::ReportError(e, scope.name() + QStringLiteral(", State = ") + QString::number(run.step));
        // Cleared here because a run that breaks off midway would otherwise leave the flag set.
        SetCallbookAutoFillInProgress(false);
    }
}

} // namespace CorvelModule
