// The contest choice: a contest ID selects the layout of the QSO lines and
// the per-contest flags.
#include "adif/cabrillo/Cabrillo.h"
#include "adif/cabrillo/CabrilloState.h"

#include "adif/export/ExportNotices.h"
#include "common/ErrorLog.h"
#include "common/Options.h"

#include <vector>

namespace Cabrillo {
namespace {

// Turns a contest ID into a QSO-line layout and a set of flags. SetContest looks the upper-cased
// ID up in a fixed table and copies the row into the single state object behind cabrilloState(),
// which the getters, the mode mapping and the header code read. It therefore has to run before
// they can reflect a contest. An unknown ID is not an error: it selects UnsupportedContest and
// shows in the export caption.
enum class SerialOption { On, Off };

// One layout with the IDs that share it and its flags. A layout takes several rows when the flags
// differ, as VHFTemplate does for CQ-VHF.
struct ContestRow {
    CabrilloTemplate layout;
    std::vector<const char*> ids;
    // Makes the header's LOCATION line use the ARRL section even for an ID without a CQ- or ARRL-
    // prefix, such as IARU-HF.
    bool sectionLocation;
    bool omitSerials;
    bool digitalAsDG;
    SerialOption serial;
};

// The rows are filled by position, and three neighbouring fields are bool. Reordering those fields
// would compile and silently change what each Y and N means.
constexpr bool Y = true;
constexpr bool N = false;

const std::vector<ContestRow>& contestRows() {
    // Built on the first call and kept for the rest of the run, which is why findContest may
    // return a pointer into it. A new contest that needs particular settings also needs a branch
    // in VerifyContestSettings.
    static const std::vector<ContestRow> rows = {
        {SweepstakesTemplate, {"ARRL-SS-CW", "ARRL-SS-SSB"}, Y, N, N, SerialOption::On},
        {VHFTemplate, {"ARRL-VHF-JAN", "ARRL-VHF-JUN", "ARRL-VHF-SEP", "ARRL-UHF-AUG"}, Y, N, Y, SerialOption::Off},
        {VHFTemplate, {"CQ-VHF"}, N, N, N, SerialOption::Off},
        {RSTExchangeTemplate, {"AP-SPRINT"}, N, N, N, SerialOption::On},
        {RSTExchangeTemplate,
         {"ARRL-10", "ARRL-160", "ARRL-DX-CW", "ARRL-DX-SSB", "CQ-WW-CW", "CQ-WW-SSB", "CQ-160-CW", "CQ-160-SSB",
          "IARU-HF"},
         Y, N, N, SerialOption::Off},
        {RSTExchangeTemplate, {"ARRL-RTTY"}, Y, N, Y, SerialOption::Off},
        {RSTExchangeTemplate, {"CQ-WPX-CW", "CQ-WPX-RTTY", "CQ-WPX-SSB"}, Y, N, N, SerialOption::On},
        {RSTExchangeTemplate, {"SAC-CW", "SAC-SSB", "OCEANIA-DX-CW", "OCEANIA-DX-SSB"}, N, N, N, SerialOption::On},
        {RSTExchangeTemplate, {"STEW-PERRY", "JIDX-CW", "JIDX-SSB", "LZ DX"}, N, N, N, SerialOption::Off},
        {WAEDCTemplate, {"DARC-WAEDC-CW", "DARC-WAEDC-RTTY", "DARC-WAEDC-SSB"}, N, N, N, SerialOption::On},
        {NAQPSprintTemplate, {"NAQP-CW", "NAQP-RTTY", "NAQP-SSB"}, N, Y, N, SerialOption::On},
        {NAQPSprintTemplate, {"NA-SPRINT-CW", "NA-SPRINT-RTTY", "NA-SPRINT-SSB"}, N, N, N, SerialOption::On},
        {RSGBIOTATemplate, {"RSGB-IOTA"}, N, N, N, SerialOption::On},
        {BARTGTemplate, {"BARTG-RTTY"}, N, N, N, SerialOption::On},
        {StateQSOPartyTemplate,
         {"GA-QSO-PARTY", "IL QSO PARTY", "MI-QSO-PARTY", "NEQP", "OH-QSO-PARTY", "ON-QSO-PARTY", "QC-QSO-PARTY",
          "VIRGINIA QSO PARTY", "WA-State-Salmon-Run", "WI-QSO-PARTY"},
         Y, N, N, SerialOption::On},
        {ANARTSTemplate, {"ANARTS-RTTY"}, N, N, N, SerialOption::Off},
        {VOLTATemplate, {"VOLTA-RTTY"}, N, N, N, SerialOption::On},
        {UKSMGTemplate, {"UKSMG"}, N, N, N, SerialOption::Off},
        {CQWorldWideRTTYTemplate, {"CQ-WW-RTTY"}, Y, N, N, SerialOption::Off},
        {EPCPSK63Template, {"EPC-PSK63"}, N, N, N, SerialOption::Off},
        {EPCWorldWideDXTemplate, {"EPC-WW-DX"}, N, N, N, SerialOption::On},
        {FloridaQSOPartyTemplate, {"FL-QSO-PARTY"}, Y, N, N, SerialOption::Off},
        {PACCRACTemplate, {"PACC"}, N, N, N, SerialOption::Off},
        {PACCRACTemplate, {"RAC", "RAC-CANADA-DAY", "RAC-CANADA-WINTER", "RAC, CANADA DAY, CANADA WINTER"}, Y, N, N,
         SerialOption::Off},
        {UKDXRTTYTemplate, {"UK-DX-RTTY"}, N, N, N, SerialOption::Off},
        {UKDXBPSK63Template, {"UK-DX-BPSK63"}, N, N, N, SerialOption::Off},
        {CaliforniaQSOPartyTemplate, {"CA-QSO-PARTY"}, Y, N, N, SerialOption::On},
        {TMCRTTYTemplate, {"TMC-RTTY"}, N, N, N, SerialOption::Off},
        {ARRLDigiTemplate, {"ARRL-DIGI"}, N, N, Y, SerialOption::Off},
    };
    return rows;
}

// Expects an upper-cased ID, since only the table side is converted here: "WA-State-Salmon-Run" is
// found as "WA-STATE-SALMON-RUN". The whole ID must match, and the first hit wins.
const ContestRow* findContest(const QString& contest) {
    for (const ContestRow& row : contestRows())
        for (const char* id : row.ids)
            if (QString::fromLatin1(id).toUpper() == contest)
                return &row;
    return nullptr;
}

constexpr int kCabrilloExportOption = 6;

} // namespace

CabrilloModuleState& cabrilloState() {
    // Created on first use, so callers do not depend on the initialization order of globals.
    static CabrilloModuleState state;
    return state;
}

// Clears just the three flags; the chosen contest, its layout and the captured callsign stay.
// ResetCabrilloState replaces the whole state.
void Initialize() {
    try {
        CabrilloModuleState& s = cabrilloState();
        s.ARRLSectionLocation = false;
        s.OmitSerialNumbers = false;
        s.DigitalAsDG = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.Initialize"));
    }
}

void ResetCabrilloState() { cabrilloState() = CabrilloModuleState(); }

void SetContest(const QString& contestID) {
    try {
        CabrilloModuleState& s = cabrilloState();
        // Cleared before the lookup so that an unsupported contest does not inherit the flags of
        // the one chosen before it.
        s.ARRLSectionLocation = false;
        s.OmitSerialNumbers = false;
        s.DigitalAsDG = false;
        s.CurrentContest = contestID.toUpper();
        const ContestRow* row = findContest(s.CurrentContest);
        s.CurrentCabrilloTemplate = row ? row->layout : UnsupportedContest;
        if (row) {
            s.ARRLSectionLocation = row->sectionLocation;
            s.OmitSerialNumbers = row->omitSerials;
            s.DigitalAsDG = row->digitalAsDG;
            // Set only for a known contest; otherwise the option keeps its present setting.
            Options::SetContestOptionCheck(1, row->serial == SerialOption::On);
        }
        // The caption tells three cases apart: a supported contest, an ID without a table row, and
        // an ID that is empty or blank.
        QString caption;
        if (row)
            caption = QStringLiteral("Export Cabrillo (") + s.CurrentContest + QStringLiteral(")");
        else if (!s.CurrentContest.trimmed().isEmpty())
            caption = QStringLiteral("Export Cabrillo (") + s.CurrentContest + QStringLiteral(" not supported)");
        else
            caption = QStringLiteral("Export Cabrillo (Contest ID not specified)");
        exportNotices().setOptionCaption(kCabrilloExportOption, caption);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Cabrillo.SetContest"));
    }
}

QString GetCurrentContest() { return cabrilloState().CurrentContest; }

// The enum's number as text, so renumbering the layouts changes what callers receive.
QString GetCurrentCabrilloTemplate() { return QString::number(cabrilloState().CurrentCabrilloTemplate); }

bool ARRLSectionLocation() { return cabrilloState().ARRLSectionLocation; }
bool OmitSerialNumbers() { return cabrilloState().OmitSerialNumbers; }
bool DigitalAsDG() { return cabrilloState().DigitalAsDG; }
QString CabrilloCallsign() { return cabrilloState().CabrilloCallsign; }
QString CabrilloEntry() { return cabrilloState().CabrilloEntry; }

} // namespace Cabrillo
