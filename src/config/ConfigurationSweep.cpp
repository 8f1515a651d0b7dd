/*
 * Ties the general options' keys in the settings to the configuration window's controls and runs
 * the option table over them twice. Observe goes first and fills a LoadState with what the store
 * and the controls hold; Sweep later takes that state and writes by it. Both passes use the same
 * rows and the same adapter, SweptControls, so a value is read alike each time and a difference
 * means that the option changed. The adapter asks the window itself for the date-time format, as
 * that row has no control.
 */
#include "config/ConfigurationSweep.h"

#include "config/CorvelSetup.h"
#include "config/OptionControls.h"

namespace ConfigurationSweep {

namespace {

using OptionTable::Form;
using OptionTable::Row;
using OptionTable::Saved;
using Key = Options::Key;

const QString kSection = QStringLiteral("Configuration");
const QString kDateTimeFormatKey = QStringLiteral("DateTimeFormat");

// Marks the row AtUnload, the pass that Observe and Sweep name when they run the table. No call
// below passes high, so it is 1 in each row, which matches the "0" or "1" that a check box stores.
Row row(const char* key, Form form, Key option, int index = 0, const char* fallback = "0", int high = 1) {
    Row r{kSection, QString::fromLatin1(key), form, QString::fromLatin1(fallback)};
    r.option = option;
    r.index = index;
    r.saved = Saved::AtUnload;
    r.high = high;
    return r;
}

Row check(const char* key, Key option, int index = 0) { return row(key, Form::Flag, option, index); }
// The empty fallback has to be given: with row's default a text option would fall back to "0", a
// value meant for check boxes.
Row text(const char* key, Key option) { return row(key, Form::Text, option, 0, ""); }

// The first argument is the key in the store and the second the control, and the two names often
// differ, so renaming a control must not change its key or the stored setting is no longer found.
// The five ContestOptionCheck boxes share one option and are told apart by index alone:
// CaptureMode is 0, ContestAutoIncrement 1, GrabFocusOnSpot 2, IgnoreContestInfoIfNoContest 3 and
// UseContestID 4.
std::vector<Row> makeRows() {
    return {
        // Check boxes named after their key.
        check("FiveNineRST", Key::FiveNineRSTCheck),
        check("AudibleFeedback", Key::AudibleFeedbackCheck),
        check("BackupOnShutdown", Key::BackupOnShutdownCheck),
        check("LogSpecialCallsignTags", Key::LogSpecialCallsignTagsCheck),
        check("AutoSetQSOStart", Key::AutoSetQSOStartCheck),
        check("Run", Key::RunCheck),
        check("CaptureAutoSetQSOStart", Key::CaptureAutoSetQSOStartCheck),
        check("CaptureOverwrite", Key::CaptureOverwriteCheck),
        check("CaptureClear", Key::CaptureClearCheck),
        check("LogSpotActivate", Key::LogSpotActivateCheck),
        check("SpotSplitFreq", Key::SpotSplitFreqCheck),
        check("RequireEdit", Key::RequireEditCheck),
        check("ConfirmDelete", Key::ConfirmDeleteCheck),
        check("LookupPrevQSO", Key::LookupPrevQSOCheck),
        check("TTMacrosEnabled", Key::TTMacrosEnabledCheck),
        check("CaptureOnTop", Key::CaptureOnTopCheck),
        check("AutoSetDateTime", Key::AutoSetDateTimeCheck),
        check("RoundTable", Key::RoundTableCheck),
        check("AutoProgressRecompute", Key::AutoProgressRecomputeCheck),
        check("UseUSCallAreas", Key::UseUSCallAreasCheck),
        check("CounteQSL", Key::CounteQSLCheck),
        check("CountLotW", Key::CountLotWCheck),
        check("FlagCallsign", Key::FlagCallsignCheck),
        check("NotifyCallsignLookupFailure", Key::NotifyCallsignLookupFailureCheck),
        check("NotifyPrimaryCallbookAccessFailure", Key::NotifyPrimaryCallbookAccessFailureCheck),
        check("CBAReport", Key::CBAReportCheck),
        // Check boxes under other names.
        check("IgnoreContestInfoIfNoContest", Key::ContestOptionCheck, 3),
        check("UsePelvatchColors", Key::UsePelvatchColorsCheckbox),
        check("SpotPOTASOTAWWFF", Key::SpotIOTAPOTASOTAWWFFCheck),
        check("LookupPrevComments", Key::DisplayPrevCommentsCheck),
        check("LookupCallsignProgress", Key::DisplayCallsignProgressCheck),
        check("HDMacrosEnabled", Key::HDCommandsEnabledCheck),
        check("SatelliteQSO", Key::SatelliteCheck),
        check("DirectSubdivisionEntry", Key::DirectSubdivisionEntry),
        check("HighlightCaptureMatchCheck", Key::HighlightCaptureMatchCheck),
        check("SecondaryCallbookEnabled", Key::SecondaryCallbookCheck),
        check("CaptureMode", Key::ContestOptionCheck, 0),
        check("ContestAutoIncrement", Key::ContestOptionCheck, 1),
        check("GrabFocusOnSpot", Key::ContestOptionCheck, 2),
        check("UseContestID", Key::ContestOptionCheck, 4),
        // Option groups: with no button selected, SpotGridsFormat keeps its
        // stored value and DefaultFocus is the filter box.
        row("SpotGridsFormat", Form::Choice, Key::SpotGridsFormat, 0, ""),
        row("DefaultFocus", Form::Choice, Key::DefaultFocusButton, 0, "1"),
        // The date-time format, which no control holds.
        row("DateTimeFormat", Form::Text, Key::Count, OptionTable::kNoIndex, ""),
        // Texts and selectors.
        text("SpotPropagationIndicator", Key::SpotPropagationIndicator),
        text("QRZTimeout", Key::QRZTimeout),
        text("HamCallOnlineTimeout", Key::HamCallOnlineTimeout),
        text("HamQTHTimeout", Key::HamQTHTimeout),
        text("ContestName", Key::ContestNameCombo),
        text("ContestTXSerial", Key::ContestTXSerialNumber),
        text("MyGrid", Key::MyGrid),
        text("MyARRLSection", Key::myARRLSection),
        text("MyState", Key::MyState),
        text("TxExchange", Key::TxExchange),
        text("MyIOTA", Key::myIOTA),
        text("MyCQZone", Key::myCQZone),
        text("MyRDA", Key::MyRDA),
        text("MyFirstName", Key::myFirstName),
        text("CabrilloContestName", Key::CabrilloContestName),
        text("MyFullName", Key::myFullName),
        text("MyAddress", Key::myAddress),
        text("MyCategory", Key::myCategory),
        text("MySoapbox", Key::mySoapBox),
        text("MyOperatorCategory", Key::myOperatorCategory),
        text("MyPowerCategory", Key::MyPowerCategory),
        text("MyBandCategory", Key::MyBandCategory),
        text("MyModeCategory", Key::MyModeCategory),
        text("MyCategoryAssisted", Key::myCategoryAssisted),
        text("MyClub", Key::myClub),
        text("MyOperators", Key::myOperators),
        text("MyStationCategory", Key::myStationCategory),
        text("MyTimeCategory", Key::myTimeCategory),
        text("MyTransmitterCategory", Key::myTransmitterCategory),
        text("MyOverlayCategory", Key::myOverlayCategory),
        text("MyOfftimeBegin", Key::myOfftimeBegin),
        text("MyOfftimeEnd", Key::myOfftimeEnd),
    };
}

// The window's controls as the sweep reads them; a load through them leaves
// the controls as they are.
class SweptControls final : public OptionTable::Controls {
public:
    // Holds a reference to the window, so an object serves one Observe or Sweep call and is not
    // kept between them.
    explicit SweptControls(CorvelSetup& setup) : setup_(setup), window_(&setup, nullptr) {}
    bool shown(const Row& row, QString& value) override {
        // Tested before the controls are asked, because this row carries Key::Count and kNoIndex,
        // which name no control to read.
        if (row.key == kDateTimeFormatKey) {
            value = setup_.GetDateTimeFormat();
            return true;
        }
        // The test for an empty value is limited to Choice rows. For a text row empty is a real
        // value: an operator who clears MyGrid needs the empty text written, or the old grid would
        // come back at the next start.
        if (!window_.shown(row, value))
            return false;
        // An option group with no button selected and no default is not written.
        return !(row.form == Form::Choice && value.isEmpty());
    }
    // Does nothing on purpose: Observe runs a load only to fill the state, and showing the stored
    // texts here would overwrite what the options' own sections have put into the controls.
    void show(const Row&, const QString&) override {}

private:
    CorvelSetup& setup_;
    OptionControls::WindowControls window_;
};

} // namespace

const std::vector<Row>& Rows() {
    // Built at the first call and kept for the whole run, so the returned reference stays valid
    // and both passes see the same rows in the same order.
    static const std::vector<Row> rows = makeRows();
    return rows;
}

void Observe(CorvelSetup& setup, OptionTable::LoadState& state) {
    SweptControls controls(setup);
    OptionTable::Load(Rows(), controls, state, OptionTable::AtUnload, QStringLiteral("CorvelSetup.Form_Load"));
}

void Sweep(CorvelSetup& setup, const OptionTable::LoadState& state) {
    SweptControls controls(setup);
    // The state has to come from an earlier Observe of the same window; it is const here, so a
    // sweep does not update it.
    OptionTable::Sweep(Rows(), controls, state, OptionTable::AtUnload, QStringLiteral("CorvelSetup.Form_Unload"));
}

} // namespace ConfigurationSweep
