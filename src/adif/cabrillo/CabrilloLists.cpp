// The fixed lists the configuration window offers for the Cabrillo header
// and the contest ID.
#include "adif/cabrillo/Cabrillo.h"

namespace Cabrillo {

// Supplies the fixed choices for the ARRL section, the contest ID and the category lines of the
// header. Each function returns a constant reference to a list that is built on its first call and
// kept for the rest of the run, so callers can hold on to the reference without copying. The lists
// only offer values: SetContest looks IDs up in its own table, and the header writers take what
// Options holds without comparing it with these entries.
const QStringList& ARRLSectionCodes() {
    // The order is only roughly alphabetical, with "ND" before "NB" and "SC" before "SB", so a
    // binary search would miss entries.
    static const QStringList codes = {
        "AB", "AK", "AL", "AR", "AZ", "BC", "CO", "CT", "DE", "DX", "EB", "EMA", "ENY", "EPA", "EWA", "GA",
        "GH", "IA", "ID", "IL", "IN", "KS", "KY", "LA", "LAX", "MB", "MDC", "ME", "MI", "MN", "MO", "MS", "MT",
        "NC", "ND", "NB", "NE", "NFL", "NH", "NL", "NLI", "NM", "NNJ", "NNY", "NS", "NTX", "NV", "OH", "OK",
        "ONE", "ONN", "ONS", "OR", "ORG", "PAC", "PE", "PR", "QC", "RI", "SC", "SB", "SCV", "SD", "SDG", "SF",
        "SFL", "SK", "SJV", "SNJ", "STX", "SV", "TER", "TN", "UT", "VA", "VI", "VT", "WCF", "WI", "WMA", "WNY",
        "WPA", "WTX", "WWA", "WV", "WY", "YUK"};
    return codes;
}

// Being listed does not mean that a contest can be exported. ARRL-FIELD-DAY, for one, has no row
// in the contest table, so choosing it selects UnsupportedContest and a "not supported" caption.
const QStringList& CabrilloContestIDs() {
    // Mixed spellings such as "Virginia QSO Party" still find their row, because SetContest and
    // findContest upper-case both sides; spaces and hyphens have to agree exactly. "RAC, CANADA
    // DAY, CANADA WINTER" is a single ID, so the list must not be joined and split again at
    // commas. "RSGB-21/28-CW" contains a slash, which matters if an ID is ever used in a file
    // name.
    static const QStringList ids = {
        "070-PSKFEST", "070-VALENTINE-SPRINT", "070-ST-PATS-DAY", "070-31-FLAVORS", "070-3-DAY",
        "070-40M-SPRINT", "070-80M-SPRINT", "070-160M-SPRINT", "7QP", "10-RTTY", "1010-OPEN-SEASON",
        "AL-QSO-PARTY", "ALL-ASIAN-DX-CW", "ALL-ASIAN-DX-PHONE", "ANARTS-RTTY", "ANATOLIAN-RTTY", "AP-SPRINT",
        "AR-QSO-PARTY", "ARI-DX", "ARI-EME", "ARI-IAC-13CM", "ARI-IAC-23CM", "ARI-IAC-6M", "ARI-IAC-UHF",
        "ARI-IAC-VHF", "ARRL-10", "ARRL-10-GHZ", "ARRL-160", "ARRL-DIGI", "ARRL-DX-CW", "ARRL-DX-SSB",
        "ARRL-EME", "ARRL-FIELD-DAY", "ARRL-RR-CW", "ARRL-RR-RTTY", "ARRL-RR-SSB", "ARRL-RTTY", "ARRL-SCR",
        "ARRL-SS-CW", "ARRL-SS-SSB", "ARRL-UHF-AUG", "ARRL-VHF-JAN", "ARRL-VHF-JUN", "ARRL-VHF-SEP",
        "AZ-QSO-PARTY", "BARTG-RTTY", "BARTG-SPRINT", "BC-QSO-PARTY", "CA-QSO-PARTY", "CIS-DX", "CO-QSO-PARTY",
        "CQ-160-CW", "CQ-160-SSB", "CQ-M", "CQ-VHF", "CQ-WPX-CW", "CQ-WPX-RTTY", "CQ-WPX-SSB", "CQ-WW-CW",
        "CQ-WW-RTTY", "CQ-WW-SSB", "CT-QSO-PARTY", "CVA-DX-CW", "CVA-DX-SSB", "CWOPS-CW-OPEN", "CWOPS-CWT",
        "DARC-FT4", "DARC-WAEDC-CW", "DARC-WAEDC-RTTY", "DARC-WAEDC-SSB", "DARC-WAG", "DE-QSO-PARTY",
        "DL-DX-RTTY", "DMC-RTTY", "EA-CNCW", "EA-DME", "EA-PSK63", "EA-SMRE-CW", "EA-SMRE-SSB",
        "EA-VHF-ATLANTIC", "EA-VHF-COM", "EA-VHF-COSTA-SOL", "EA-VHF-EA", "EA-VHF-EA1RCS", "A-VHF-QSL",
        "EA-MAJESTAD-CW", "EA-MAJESTAD-SSB", "EA-VHF-SADURNI", "EA-WW-RTTY", "EPC-PSK63", "EPC-WW-DX",
        "EU Sprint", "EUCW160M", "EU-HF", "EU-PSK-DX", "Fall Sprint", "FL-QSO-PARTY", "GA-QSO-PARTY", "HA-DX",
        "HELVETIA", "HI-QSO-PARTY", "HOLYLAND", "IA-QSO-PARTY", "IARU-FIELD-DAY", "IARU-HF", "ICWC-MST",
        "ID-QSO-PARTY", "IL QSO Party", "IN-QSO-PARTY", "JARTS-WW-RTTY", "JIDX-CW", "JIDX-SSB", "JT-DX-RTTY",
        "K1USN-SSO", "K1USN-SST", "KS-QSO-PARTY", "KY-QSO-PARTY", "LA-QSO-PARTY", "LDC-RTTY", "LZ DX",
        "MAR-QSO-PARTY", "MI-QSO-PARTY", "MIDATLANTIC-QSO-PARTY", "MD-QSO-PARTY", "ME-QSO-PARTY",
        "MN-QSO-PARTY", "MO-QSO-PARTY", "MS-QSO-PARTY", "MT-QSO-PARTY", "NAQP-CW", "NAQP-RTTY", "NAQP-SSB",
        "NA-SPRINT-CW", "NA-SPRINT-RTTY", "NA-SPRINT-SSB", "NC-QSO-PARTY", "ND-QSO-PARTY", "NE-QSO-PARTY",
        "NEQP", "NH-QSO-PARTY", "NJ-QSO-PARTY", "NM-QSO-PARTY", "NRAU-BALTIC-CW", "NRAU-BALTIC-SSB",
        "NV-QSO-PARTY", "NY-QSO-PARTY", "OCEANIA-DX-CW", "OCEANIA-DX-SSB", "OH-QSO-PARTY", "OK-DX-RTTY",
        "OK-OM-DX", "OK-QSO-PARTY", "OMISS-QSO-PARTY", "ON-QSO-PARTY", "OR-QSO-PARTY", "PACC", "PA-QSO-PARTY",
        "PCC", "PSK-DEATHMATCH", "QC-QSO-PARTY", "RAC", "RAC, CANADA DAY, CANADA WINTER", "RAC-CANADA-DAY",
        "RAC-CANADA-WINTER", "RDAC", "RDXC", "REF-160M", "REF-CW", "REF-SSB", "REP-PORTUGAL-DAY-HF",
        "RI-QSO-PARTY", "RSGB-160", "RSGB-21/28-CW", "RSGB-21/28-SSB", "RSGB-80M-CC", "RSGB-AFS-CW",
        "RSGB-AFS-SSB", "RSGB-CLUB-CALLS", "RSGB-COMMONWEALTH", "RSGB-IOTA", "RSGB-LOW-POWER", "RSGB-NFD",
        "RSGB-ROPOCO", "RSGB-SSB-FD", "RUSSIAN-RTTY", "SAC-CW", "SAC-SSB", "SARTG-RTTY", "SC-QSO-PARTY",
        "SCC-RTTY", "SD-QSO-PARTY", "SMP-AUG", "SMP-MAY", "SPAR-WINTER-FD", "SP-DX-RTTY", "SPDXContest",
        "Spring Sprint", "SR-MARATHON", "STEW-PERRY", "Summer Sprint", "TARA-GRID-DIP", "TARA-RTTY",
        "TARA-RUMBLE", "TARA-SKIRMISH", "TEN-RTTY", "TMC-RTTY", "TN-QSO-PARTY", "TX-QSO-PARTY", "UBA-DX-CW",
        "UBA-DX-SSB", "UK-DX-BPSK63", "UK-DX-RTTY", "UKRAINIAN DX", "UKR-CHAMP-RTTY", "UKSMG-6M-MARATHON",
        "UKSMG-SUMMER-ES", "US-COUNTIES-QSO", "UT-QSO-PARTY", "VENEZ-IND-DAY", "VA-QSO-PARTY",
        "Virginia QSO Party", "VOLTA-RTTY", "VT-QSO-PARTY", "WA-QSO-PARTY", "WA-State-Salmon-Run",
        "WI-QSO-PARTY", "WFD", "WV-QSO-PARTY", "WW-DIGI", "WY-QSO-PARTY", "Winter Sprint", "XE-INTL-RTTY",
        "YUDXC"};
    return ids;
}

// Joins a header tag with the values offered for it. The tags are spelled as WriteExportHeader
// writes them, but the order of the lines in the file comes from that function and not from here.
// The plain CATEGORY line, which the header can also write, has no list.
const std::vector<CategoryList>& CategoryLists() {
    // The values are upper-case already, so WriteHeaderItem writes them unchanged. They are not
    // interchangeable with the QSO-line columns: the band category says "2M" where GetVHFUHFFreq
    // gives "144", though "432" is the same in both, and the mode category says "SSB" where
    // CabrilloMode gives "PH".
    static const std::vector<CategoryList> lists = {
        {"CATEGORY-ASSISTED", true, {"ASSISTED", "NON-ASSISTED"}},
        {"CATEGORY-OPERATOR", true, {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
        {"CATEGORY-STATION", false, {"FIXED", "MOBILE", "PORTABLE", "ROVER", "EXPEDITION", "HQ", "SCHOOL"}},
        {"CATEGORY-POWER", true, {"HIGH", "LOW", "QRP"}},
        {"CATEGORY-BAND", false,
         {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "2M", "222", "432", "902", "1.2G"}},
        {"CATEGORY-MODE", true, {"CW", "SSB", "RTTY", "MIXED"}},
        {"CATEGORY-TIME", false, {"6-HOURS", "12-HOURS", "24-HOURS"}},
        {"CATEGORY-TRANSMITTER", false, {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}},
        {"CATEGORY-OVERLAY", false, {"ROOKIE", "TB-WIRES", "NOVICE-TECH", "OVER-50"}},
    };
    return lists;
}

} // namespace Cabrillo
