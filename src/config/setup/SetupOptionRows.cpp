/*
 * Builds the table that ties stored settings keys to program options. Row after row is appended
 * with its section, key, form, default, option, element index, load group and saving mode, and
 * some rows are then adjusted through the position they were given. Rows() builds the table at its
 * first call and returns that same constant vector afterwards; RowOf searches it and gives a
 * position in it. Positions also link rows to each other, so the sequence of the appends is part
 * of the data: a row that supplies another's default has to be added before it.
 */
#include "config/setup/SetupOptionRows.h"

#include "common/PanelFormats.h"

namespace SetupOptionRows {

namespace {

using OptionTable::Form;
using OptionTable::Row;
using OptionTable::Saved;
using Key = Options::Key;

// Adds the shorthands that the builder below uses to the plain row list. They give back a row's
// position rather than a reference, because a later append may reallocate the vector and leave a
// reference dangling, while a position stays right as long as rows are added at the end and none
// is inserted, removed or sorted.
class SetupTable : public OptionTable::TableRows {
public:
    // The saving mode stands before the group here, the reverse of MakeRow's order, so that the
    // group can be left out and fall to GeneralOptions.
    int add(const char* section, const QString& key, Form form, const char* fallback, Key option, int index, Saved saved,
            int group = GeneralOptions) {
        rows.push_back(OptionTable::MakeRow(QString::fromLatin1(section), key, form, QString::fromLatin1(fallback), option,
                                            index, group, saved));
        // The new row is the last one, so its position is the size less one: the first call
        // returns 0.
        return static_cast<int>(rows.size()) - 1;
    }
    // A key of section "Configuration".
    int config(const char* key, Form form, const char* fallback, Key option, Saved saved, int index = 0) {
        // The index comes last here, unlike in add, so that single-element options can omit it. No
        // group can be passed: a caller that needs another than GeneralOptions overwrites it
        // through the returned position.
        return add("Configuration", QString::fromLatin1(key), form, fallback, option, index, saved);
    }
    int check(const char* key, const char* fallback, Key option, Saved saved, int index = 0) {
        return config(key, Form::Check, fallback, option, saved, index);
    }
    // A key whose default is what another row loaded.
    int follow(const QString& key, int from, Key option, int index) {
        // The fixed default stays empty because the value comes from the row at position "from".
        // That row has to be in the table already, as its position is known only after it was
        // added.
        const int row = add("Configuration", key, Form::Text, "", option, index, Saved::OnChange);
        rows[static_cast<size_t>(row)].defaultFrom = from;
        return row;
    }
};

// Statements here run in load order, so moving one changes when its key is read relative to the
// others of its group. Keys of one section or one saving mode are therefore not always side by
// side.
std::vector<Row> buildSetupRows() {
    SetupTable t;
    // Two short names for the saving modes: "handler" rows are stored as their value changes,
    // "unload" rows when the window unloads.
    const Saved handler = Saved::OnChange;
    const Saved unload = Saved::AtUnload;

    // Debug logging and the Online QSL panel's Club Log and QRZ frames.
    t.add("Configuration", QStringLiteral("DiagMode"), Form::Check, "0", Key::LogDebugInfo, 0, handler, Diagnostics);
    t.add("Configuration", QStringLiteral("DisplayClubQRZ"), Form::Check, "0", Key::DisplayClubQRZCheck, 0, handler,
          Diagnostics);

    // The station callsign, then the callsigns that default to it.
    const int station =
        t.add("Configuration", QStringLiteral("Callsign"), Form::Text, "", Key::MyCallsign, 0, handler, StationCallsign);
    // The station callsign is the third row added, so "station" is 2 and both rows here point at
    // position 2. They belong to GeneralOptions while the callsign has its own earlier group, so
    // its value is there when they need it as a default.
    t.follow(QStringLiteral("OperatorCallsign"), station, Key::OperatorCallsign, 0);
    t.follow(QStringLiteral("OwnerCallsign"), station, Key::OwnerCallsign, 0);

    // Defaults of new QSOs.
    t.check("ShowDefaultsOnLogLoad", "0", Key::ShowDefaultsOnLogLoadCheck, handler);
    // The position is kept for the band and mode rows below. With 50 stored here and no entry for
    // TransmitPower3, that band's box starts at 50; with neither stored, it starts at 100.
    const int power = t.config("TransmitPower", Form::Text, "100", Key::TransmitPower, handler);
    t.config("DefaultRSTSentRcvd", Form::Text, "59/599", Key::DefaultRSTSentRcvd, handler);
    t.config("EmailAddress", Form::Text, "", Key::EmailAddress, handler);
    // Power by band and by mode: each box defaults to the general power.
    t.check("DefaultTXPowerByBand", "0", Key::DefaultByBandModeEnabled, handler, 0);
    // Both ends are included, which gives 16 rows, TransmitPower3 to TransmitPower18. The band
    // number serves as key suffix and as option index, so the two cannot drift apart.
    for (int band = 3; band <= 18; ++band)
        t.follow(QStringLiteral("TransmitPower") + QString::number(band), power, Key::DefaultTXPowerByBand, band);
    // Three keys share the option DefaultByBandModeEnabled and differ by index: 0 power by band, 1
    // power by mode, 2 propagation mode by band. A wrong index would tie a key to another key's
    // box.
    t.check("DefaultTXPowerByMode", "0", Key::DefaultByBandModeEnabled, handler, 1);
    // The mode numbers are not consecutive, hence the list instead of a counting loop. They too
    // are both suffix and index: the last row is TransmitModePower0 with index 0.
    for (int mode : {14, 15, 16, 17, 0})
        t.follow(QStringLiteral("TransmitModePower") + QString::number(mode), power, Key::DefaultTXPowerByMode, mode);
    t.check("DefaultPropModeByBand", "0", Key::DefaultByBandModeEnabled, handler, 2);

    // Precisions and the Log Page Display.
    t.config("FreqPrecision", Form::Text, "3", Key::FreqDecimals, handler);
    t.config("ReportFreqPrecision", Form::Text, "3", Key::ReportFreqDecimals, handler);
    t.config("PowerPrecision", Form::Text, "0", Key::PowerDecimals, handler);
    // These two keys live in section "LogGrid", so they go through add directly; config would file
    // them under "Configuration".
    t.add("LogGrid", QStringLiteral("AutoLayoutUpdate"), Form::Check, "0", Key::AutoLayoutUpdate, 0, handler);
    t.add("LogGrid", QStringLiteral("IndicateLotWeQSLKey"), Form::Check, "1", Key::DisplayLotWeQSLStatus, 0, handler);
    // The display form of QSO date-times, which no control holds: the unload
    // writes the form in use.
    const int dateTime = t.config("DateTimeFormat", Form::Text, "", Key::Count, unload, OptionTable::kNoIndex);
    // The row has no option to read its value from, so it gets a function instead. What is stored
    // is the function's address, not its result, so the format is fetched when the getter is
    // called and not when the table is built.
    t.rows[static_cast<size_t>(dateTime)].getter = &PanelFormat::DateTimeFormat;

    // The eight QSL message candidates (the QSL configuration window writes
    // them) and the selected one (0 none, -1 no entry): no control holds
    // them, the load fills the four message selectors from what it read.
    for (int k = 1; k <= 8; ++k)
        t.config(k == 1 ? "QSLMsg" : qPrintable(QStringLiteral("QSLMsgCandidate") + QString::number(k - 1)), Form::Text, "",
                 Key::Count, handler, OptionTable::kNoIndex);
    // The candidate keys above lag one behind their number: k = 1 is QSLMsg, k = 2 is
    // QSLMsgCandidate1 and k = 8 is QSLMsgCandidate7. A ninth candidate would need both the loop's
    // end and the upper bound here raised.
    t.range(t.config("QSLMessageIndex", Form::Integer, "0", Key::Count, handler, OptionTable::kNoIndex), -1, 8);

    // The Defaults tab's selectors: the main window's load fills their lists
    // and then loads these rows.
    auto selector = [&](const QString& key, Form form, Key option, int index = 0) {
        // The empty default and the DefaultSelectors group are fixed for these rows. Adding one of
        // them with config instead would put it in GeneralOptions, which is loaded at another
        // step.
        t.add("Configuration", key, form, "", option, index, handler, DefaultSelectors);
    };
    selector(QStringLiteral("DefaultSatName"), Form::Text, Key::DefaultSatName);
    selector(QStringLiteral("DefaultSatMode"), Form::Text, Key::DefaultSatMode);
    selector(QStringLiteral("DefaultAntPath"), Form::ListEntry, Key::DefaultAntPath);
    selector(QStringLiteral("DefaultPropMode"), Form::ListEntry, Key::DefaultPropMode);
    // Gives DefaultPropModeByBand0 to DefaultPropModeByBand2, with the same number as index into
    // the option.
    for (int i = 0; i < 3; ++i)
        selector(QStringLiteral("DefaultPropModeByBand") + QString::number(i), Form::ListEntry, Key::DefaultPropModeByBand, i);
    selector(QStringLiteral("DefaultMeteorShower"), Form::Text, Key::DefaultMeteorShower);

    // Solar and geomagnetic defaults.
    t.config("DefaultSFI", Form::Text, "", Key::DefaultSFI, handler);
    t.config("DefaultAIndex", Form::Text, "", Key::DefaultAIndex, handler);
    t.config("DefaultKIndex", Form::Text, "", Key::DefaultKIndex, handler);

    // QSO entry, Capture, spot and lookup options.
    t.check("AutoSetQSOStart", "1", Key::AutoSetQSOStartCheck, unload);
    t.check("FiveNineRST", "0", Key::FiveNineRSTCheck, unload);
    t.check("AudibleFeedback", "0", Key::AudibleFeedbackCheck, unload);
    t.check("BackupOnShutdown", "0", Key::BackupOnShutdownCheck, unload);
    t.check("LogSpecialCallsignTags", "0", Key::LogSpecialCallsignTagsCheck, unload);
    t.check("CaptureAutoSetQSOStart", "0", Key::CaptureAutoSetQSOStartCheck, unload);
    t.check("CaptureOverwrite", "1", Key::CaptureOverwriteCheck, unload);
    t.check("CaptureClear", "1", Key::CaptureClearCheck, unload);
    t.check("UsePelvatchColors", "0", Key::UsePelvatchColorsCheckbox, unload);
    // Key and option names need not agree, and this table is where they are paired. The key is the
    // name the value is stored under, so changing its spelling would leave a value already stored
    // under the old one unread.
    t.check("SpotPOTASOTAWWFF", "0", Key::SpotIOTAPOTASOTAWWFFCheck, unload);
    t.check("LogSpotActivate", "0", Key::LogSpotActivateCheck, unload);
    t.check("SpotSplitFreq", "0", Key::SpotSplitFreqCheck, unload);
    // config has no parameter for this flag, so it is set on the row just added, through the
    // position returned.
    t.rows[static_cast<size_t>(t.config("SpotGridsFormat", Form::Choice, "0", Key::SpotGridsFormat, unload))]
        .keptWhenNoneSelected = true;
    t.config("SpotPropagationIndicator", Form::Text, "", Key::SpotPropagationIndicator, unload);
    t.range(t.config("CaptureQuestionMarkDelay", Form::Integer, "2", Key::CaptureQuestionMarkDelay, handler), 0, 32767);
    t.check("RequireEdit", "1", Key::RequireEditCheck, unload);
    t.check("ConfirmDelete", "1", Key::ConfirmDeleteCheck, unload);
    t.check("LookupPrevQSO", "1", Key::LookupPrevQSOCheck, unload);
    t.check("LookupPrevComments", "0", Key::DisplayPrevCommentsCheck, unload);
    t.check("LookupCallsignProgress", "0", Key::DisplayCallsignProgressCheck, unload);
    t.check("HDMacrosEnabled", "0", Key::HDCommandsEnabledCheck, unload);
    t.check("TTMacrosEnabled", "0", Key::TTMacrosEnabledCheck, unload);
    t.check("CaptureOnTop", "0", Key::CaptureOnTopCheck, unload);
    // This row and the next are stored on change although their neighbours wait for the unload.
    // The saving mode is chosen row by row, so a new row should not simply copy the one above it.
    t.check("CapturePropagation", "0", Key::CapturePropagationCheck, handler);
    t.check("AutoSpotOnCaptureAcquisition", "0", Key::AutoSpotOnCaptureAcquisitionCheck, handler);
    t.check("AutoSetDateTime", "1", Key::AutoSetDateTimeCheck, unload);
    t.check("SatelliteQSO", "0", Key::SatelliteCheck, unload);
    t.check("RoundTable", "0", Key::RoundTableCheck, unload);
    t.check("FlagCallsign", "1", Key::FlagCallsignCheck, unload);
    t.check("NotifyCallsignLookupFailure", "1", Key::NotifyCallsignLookupFailureCheck, unload);
    t.check("CBAReport", "1", Key::CBAReportCheck, unload);

    // The callbook options of this section (the accounts are the Callbook
    // section's): their boxes write their keys as they change, the time-outs
    // and the two switches again at unload.
    auto callbook = [&](const char* key, Form form, const char* fallback, Key option, Saved saved) {
        const int row = t.config(key, form, fallback, option, saved);
        // config has put the row in GeneralOptions; this moves it to the callbook step. The
        // section stays "Configuration", since section and group are independent: one says where
        // the value is stored, the other when it is read.
        t.rows[static_cast<size_t>(row)].group = Callbook;
    };
    callbook("QRZTimeout", Form::Text, "30", Key::QRZTimeout, unload);
    callbook("HamQTHTimeout", Form::Text, "30", Key::HamQTHTimeout, unload);
    callbook("HamCallOnlineTimeout", Form::Text, "30", Key::HamCallOnlineTimeout, unload);
    callbook("SecondaryCallbookEnabled", Form::Flag, "0", Key::SecondaryCallbookCheck, unload);
    callbook("NotifyPrimaryCallbookAccessFailure", Form::Flag, "0", Key::NotifyPrimaryCallbookAccessFailureCheck, unload);
    callbook("IgnoreQRZGeocode", Form::Flag, "1", Key::IgnoreQRZGeocodeCheck, handler);
    // The CD-ROM folders (1 RAC, 2 HamCall, 3 QRZ) and the web callbooks'
    // accounts, before the primary callbook that needs them; -1 selects no
    // callbook. No folder is named until the operator names one (a drive
    // letter means nothing here).
    for (int i = 1; i <= 3; ++i)
        t.add("Callbook", QStringLiteral("RACFolderName") + QString::number(i), Form::Text, "", Key::CallbookPathname, i,
              handler, Callbook);
    // The array's order becomes the row order, with each service's user name directly before its
    // password.
    const std::pair<const char*, Key> accounts[] = {
        {"QRZUsername", Key::QRZUsername},           {"QRZPassword", Key::QRZPassword},
        {"HamQTHUsername", Key::HamQTHUsername},     {"HamQTHPassword", Key::HamQTHPassword},
        {"HamCallOnlineUsername", Key::HamCallOnlineUsername}, {"HamCallOnlinePassword", Key::HamCallOnlinePassword}};
    for (const auto& [key, option] : accounts)
        t.add("Callbook", QString::fromLatin1(key), Form::Text, "", option, 0, handler, Callbook);
    // The lower bound is -1 and not 0 so that a stored "no callbook" stays within the range. The
    // default 5 applies when no choice is stored.
    t.range(t.add("Callbook", QStringLiteral("CallbookKind"), Form::Choice, "5", Key::CallbookKind, 0, handler, Callbook), -1,
            7);

    // QSO entry and the award counting.
    auto entry = [&](const char* key, const char* fallback, Key option, Form form = Form::Check) {
        // The form is the last parameter because these rows are mostly check boxes; the two
        // choices name theirs. The position is returned so that a caller can change what is fixed
        // here.
        const int row = t.config(key, form, fallback, option, unload);
        t.rows[static_cast<size_t>(row)].group = EntryAndCounting;
        return row;
    };
    entry("HighlightCaptureMatchCheck", "1", Key::HighlightCaptureMatchCheck);
    entry("DirectSubdivisionEntry", "0", Key::DirectSubdivisionEntry);
    entry("DefaultFocus", "1", Key::DefaultFocusButton, Form::Choice);
    // entry fixes the saving at unload, so the distance unit's row is switched afterwards to being
    // stored on change.
    t.rows[static_cast<size_t>(entry("DistanceUnit", "0", Key::DistanceUnit, Form::Choice))].saved = handler;
    entry("AutoProgressRecompute", "1", Key::AutoProgressRecomputeCheck);
    entry("UseUSCallAreas", "1", Key::UseUSCallAreasCheck);
    entry("CountLotW", "1", Key::CountLotWCheck);
    entry("CounteQSL", "0", Key::CounteQSLCheck);

    // The callbook's use and the award reports' options, the DOK and region
    // selection among them, whose lists load as their boxes become set.
    auto late = [&](const char* section, const QString& key, Form form, const char* fallback, Key option, int index = 0) {
        // The section is a parameter because this step reads from both "Callbook" and "Award".
        // CallbookEnabled is thus in section "Callbook" but in group LateOptions, not in group
        // Callbook.
        return t.add(section, key, form, fallback, option, index, handler, LateOptions);
    };
    late("Callbook", QStringLiteral("CallbookEnabled"), Form::Check, "0", Key::CallbookAutoFill);
    late("Callbook", QStringLiteral("CallbookLocationPreference"), Form::Choice, "0", Key::CallbookLocationPreference);
    // Only the first of the three boxes is checked by default: IotaBandCategory0 falls back to
    // "1", the other two to "0".
    for (int i = 0; i < 3; ++i)
        late("Award", QStringLiteral("IotaBandCategory") + QString::number(i), Form::Check, i == 0 ? "1" : "0",
             Key::IOTABandCheck, i);
    late("Award", QStringLiteral("VUCC"), Form::Check, "0", Key::VUCCCheck);
    late("Award", QStringLiteral("HideUnworkedTRGAGrids"), Form::Check, "1", Key::HideUnworkedTRGAGridsCheck);
    late("Award", QStringLiteral("DOK"), Form::Check, "0", Key::DOKCheck);
    late("Award", QStringLiteral("WAEDX"), Form::Check, "0", Key::WAEDXCheck);
    late("Award", QStringLiteral("CQWAERegion"), Form::Check, "0", Key::CQWAECheck);
    // The load's closing steps read one row each: the browser, the two
    // columns, the chronological order of the UTC sort and the servers'
    // transaction log.
    auto closing = [&](const char* section, const QString& key, Form form, const char* fallback, Key option) {
        // No position is returned, so these rows stay as added: index 0 and stored on change.
        t.add(section, key, form, fallback, option, 0, handler, ClosingSteps);
    };
    closing("Configuration", QStringLiteral("BrowserPathname"), Form::Text, "", Key::BrowserPathname);
    closing("Configuration", QStringLiteral("MainDualColumns"), Form::Check, "0", Key::MainDualColumns);
    closing("SQLFilters", QStringLiteral("ChronSort"), Form::Choice, "0", Key::ChronOrder);
    closing("Configuration", QStringLiteral("LogServerTransactions"), Form::Check, "0", Key::LogServerTransactions);

    // Contest mode and the Cabrillo station items, in the order the contest
    // ID's rules need them (the operator's auto-increment before the ID).
    auto contest = [&](const char* key, Form form, const char* fallback, Key option, int index = 0) {
        const int row = t.config(key, form, fallback, option, unload, index);
        t.rows[static_cast<size_t>(row)].group = Contest;
    };
    // Five keys share ContestOptionCheck. The index names the box and says nothing about the
    // sequence: the rows come in the order 3, 0, 1, 2, 4, and sorting them by index would change
    // the load order.
    contest("IgnoreContestInfoIfNoContest", Form::Check, "0", Key::ContestOptionCheck, 3);
    contest("Run", Form::Check, "0", Key::RunCheck);
    contest("CaptureMode", Form::Check, "0", Key::ContestOptionCheck, 0);
    contest("ContestAutoIncrement", Form::Check, "0", Key::ContestOptionCheck, 1);
    contest("ContestName", Form::Text, "", Key::ContestNameCombo);
    contest("ContestTXSerial", Form::Text, "1", Key::ContestTXSerialNumber);
    contest("GrabFocusOnSpot", Form::Check, "0", Key::ContestOptionCheck, 2);
    contest("UseContestID", Form::Check, "0", Key::ContestOptionCheck, 4);
    contest("MyGrid", Form::Text, "", Key::MyGrid);
    contest("MyARRLSection", Form::ListEntry, "", Key::myARRLSection);
    contest("MyState", Form::Text, "", Key::MyState);
    contest("TxExchange", Form::Text, "", Key::TxExchange);
    contest("MyIOTA", Form::Text, "", Key::myIOTA);
    contest("MyCQZone", Form::Text, "", Key::myCQZone);
    contest("MyRDA", Form::Text, "", Key::MyRDA);
    contest("MyFirstName", Form::Text, "", Key::myFirstName);
    contest("CabrilloContestName", Form::Text, "", Key::CabrilloContestName);
    contest("MyFullName", Form::Text, "", Key::myFullName);
    contest("MyAddress", Form::Text, "", Key::myAddress);
    contest("MyCategory", Form::Text, "", Key::myCategory);
    contest("MySoapbox", Form::Text, "", Key::mySoapBox);
    // (the default QTH is set up here, CorvelSetup::RestoreContestOptions)
    contest("MyOperatorCategory", Form::ListEntry, "", Key::myOperatorCategory);
    contest("MyPowerCategory", Form::ListEntry, "", Key::MyPowerCategory);
    contest("MyBandCategory", Form::ListEntry, "", Key::MyBandCategory);
    contest("MyModeCategory", Form::ListEntry, "", Key::MyModeCategory);
    contest("MyStationCategory", Form::ListEntry, "", Key::myStationCategory);
    contest("MyTimeCategory", Form::ListEntry, "", Key::myTimeCategory);
    contest("MyTransmitterCategory", Form::ListEntry, "", Key::myTransmitterCategory);
    contest("MyOverlayCategory", Form::ListEntry, "", Key::myOverlayCategory);
    contest("MyCategoryAssisted", Form::ListEntry, "", Key::myCategoryAssisted);
    contest("MyClub", Form::Text, "", Key::myClub);
    contest("MyOperators", Form::Text, "", Key::myOperators);
    // Both off-times are plain text rows without a range, so the table itself does not restrict
    // what is entered.
    contest("MyOfftimeBegin", Form::Text, "", Key::myOfftimeBegin);
    contest("MyOfftimeEnd", Form::Text, "", Key::myOfftimeEnd);
    // The explicit move is needed because rows is a member of the local object and not a local
    // variable itself; a plain return would copy the whole vector. Positions held in defaultFrom
    // remain valid, as the order does not change.
    return std::move(t.rows);
}

} // namespace

const std::vector<Row>& Rows() {
    // A local static is initialised once, at the first call, even when threads race for it. It is
    // constant and lives until the program ends, so callers may keep the reference and positions
    // in it.
    static const std::vector<Row> rows = buildSetupRows();
    return rows;
}

int RowOf(const QString& section, const QString& key) {
    const std::vector<Row>& rows = Rows();
    // Both names have to match, and the first match wins. For example, "configuration" with
    // "callsign" gives 2, the same position the builder kept as "station".
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].section.compare(section, Qt::CaseInsensitive) == 0 && rows[i].key.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    // Callers have to test for this before indexing: converted to size_t, -1 becomes the largest
    // possible position.
    return -1;
}

} // namespace SetupOptionRows
