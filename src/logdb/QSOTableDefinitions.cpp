/*
 * Maps each QSO item number to the name, type and size of its table column. The constant list
 * kItems is the source, and InitializeQSOTableDefinitions copies it into qsoTable, completing the
 * entries that can't be written out directly. The accessors read qsoTable alone, so initialization
 * has to run before they are of use; QSOTableIndexes, for one, takes an empty name for Band as the
 * sign that it hasn't. A row's position in kItems is its item number, so inserting or moving a row
 * shifts the meaning of the items after it.
 */
#include "logdb/QSOTableDefinitions.h"

#include "common/ErrorLog.h"

namespace CorvelModule {

namespace {

// Filled at run time rather than constant, because QSOTableDefinitions() hands it out for writing
// and some entries are computed.
std::array<QSOItemDefinition, kQSOFieldCount> qsoTable;

// A null name marks an item whose column name is built from its number.
struct ItemEntry {
    const char* name;
    qint16 type;
    qint16 size;
};

// Short forms that keep each row of kItems on one line: text, memo, date, long and double.
constexpr qint16 T = kTextType, M = kMemoType, D = kDateType, L = kLongType, F = kDoubleType;

// Items 0-125 in item order; item 104 is completed from item 8 and the
// user-defined items 86-93 are named from their number.
constexpr ItemEntry kItems[kQSOFieldCount] = {
    {"Band", T, 6},
    {"Call", T, 13},
    {"DXCCPrefix", T, 6},
    {"DXCCID", T, 3},
    {"Freq", F, 0},
    {"Mode", T, 12},
    {"Name", M, 1024},
    {"Operator", T, 13},
    {"QSL_Rcvd", T, 1},
    {"QSL_Sent", T, 1},
    {"QSL_Via", M, 1024},
    {"Comment", M, 1024},
    {"QTH", M, 1024},
    {"RST_Rcvd", T, 8},
    {"RST_Sent", T, 8},
    {"State", T, 32},
    {"QSLSDATE", D, 0},
    {"QSLRDATE", D, 0},
    {"TX_Power", F, 0},
    {"QSO_Begin", D, 0},
    {"QSO_End", D, 0},
    {"QSLMsg", M, 1024},
    {"CONT", T, 2},
    {"ITUZ", T, 2},
    {"CQZ", T, 2},
    {"IOTA", T, 7},
    {"CNTY", T, 40},
    {"CONTEST_ID", T, 32},
    {"GRIDSQUARE", T, 8},
    {"SRX", T, 16},
    {"STX", T, 16},
    {"PROVINCE", T, 2},
    {"BROKEN", T, 1},
    {"MYQTHID", T, 64},
    {"ADDRESS", M, 1024},
    {"SAT_NAME", T, 32},
    {"SAT_MODE", T, 8},
    {"PFX", T, 8},
    {"BAND_RX", T, 6},
    {"FREQ_RX", F, 0},
    {"PROP_MODE", T, 8},
    {"APP_Varnoke_EQSL_QSL_SENT", T, 1},
    {"APP_Varnoke_EQSL_QSL_RCVD", T, 1},
    {"APP_Varnoke_EQSL_QSLSDATE", D, 0},
    {"APP_Varnoke_EQSL_QSLRDATE", D, 0},
    {"APP_Varnoke_LotW_QSL_SENT", T, 1},
    {"APP_Varnoke_LotW_QSL_RCVD", T, 1},
    {"APP_Varnoke_LotW_QSLSDATE", D, 0},
    {"APP_Varnoke_LotW_QSLRDATE", D, 0},
    {"ARRL_SECT", T, 6},
    {"STATION_CALLSIGN", T, 13},
    {"OWNER_CALLSIGN", T, 13},
    {"QSO_COMPLETE", T, 3},
    {"APP_Varnoke_QSO_NUMBER", L, 8},
    {"DISTANCE", F, 0},
    {"APP_Varnoke_Needed", T, 1},
    {"QSO_RANDOM", T, 1},
    {"SRX_STRING", T, 32},
    {"STX_STRING", T, 32},
    {"AGE", T, 3},
    {"EQ_CALL", T, 13},
    {"LAT", T, 15},
    {"LON", T, 15},
    {"RIG", T, 32},
    {"RX_PWR", L, 0},
    {"SIG", T, 32},
    {"SIG_INFO", T, 32},
    {"EMAIL", M, 1024},
    {"WEB", M, 1024},
    {"APP_Varnoke_FILE", M, 1024},
    {"APP_Varnoke_LotW_MEMBER", T, 1},
    {"APP_Varnoke_EQSL_MEMBER", T, 1},
    {"SFI", L, 0},
    {"A_INDEX", L, 0},
    {"K_INDEX", L, 0},
    {"QSL_SENT_VIA", T, 1},
    {"QSL_RCVD_VIA", T, 1},
    {"ANT_AZ", L, 0},
    {"ANT_EL", L, 0},
    {"FORCE_INIT", T, 1},
    {"MAX_BURSTS", L, 0},
    {"MS_SHOWER", T, 32},
    {"NR_BURSTS", L, 0},
    {"NR_PINGS", L, 0},
    {"ANT_PATH", T, 1},
    {"APP_Varnoke_QSL_NUMBER", L, 8},
    {nullptr, M, 1024}, // 86-93: the user-defined items
    {nullptr, M, 1024},
    {nullptr, M, 1024},
    {nullptr, M, 1024},
    {nullptr, M, 1024},
    {nullptr, M, 1024},
    {nullptr, M, 1024},
    {nullptr, M, 1024},
    {"APP_Varnoke_SUBMODE", T, 32},
    {"APP_Varnoke_SELECT", T, 1},
    {"APP_Varnoke_TEMP", M, 1024},
    {"PrimaryInvalid", T, 1},
    {"SecondaryInvalid", T, 1},
    {"APP_Varnoke_DOK", T, 16},
    {"APP_Varnoke_REGION", T, 8},
    {"WAZVerified", T, 1},
    {"IOTAVerified", T, 1},
    {"VUCCVerified", T, 1},
    {"APP_Varnoke_QSL_Rcvd_Save", 0, 0}, // size and type of item 8
    {"APP_Varnoke_ClubLog", T, 1},
    {"APP_Varnoke_CreditOnly", T, 1},
    {"APP_Varnoke_ClubLogDate", D, 0},
    {"APP_Varnoke_LotWConfirmation", T, 8},
    {"APP_Varnoke_Grid2", T, 6},
    {"APP_Varnoke_Grid3", T, 6},
    {"APP_Varnoke_Grid4", T, 6},
    {"APP_Varnoke_DXCCCreditNumber", T, 16},
    {"WASVerified", T, 1},
    {"WPXVerified", T, 1},
    {"MarathonZoneRisk", T, 1},
    {"MarathonCountryRisk", T, 1},
    {"APP_Varnoke_AudioFile", M, 1024},
    {"SOTA_REF", T, 16},
    {"APP_Varnoke_ClubLog_QSL_Rcvd", T, 1},
    {"APP_Varnoke_ClubLog_QSLRDate", D, 0},
    {"QRZcom_QSO_Upload_Status", T, 1},
    {"QRZcom_QSO_Upload_Date", D, 0},
    {"APP_Varnoke_QRZcom_QSL_Rcvd", T, 1},
    {"APP_Varnoke_QRZcom_QSLRDate", D, 0},
    {"APP_Varnoke_QRZcom_LogID", M, 1024},
};

// Must stay the position of the first null name in kItems, since it is subtracted to number the
// user-defined columns from 0.
constexpr int kUserDefinedFirst = 86;
// The position of the row holding 0, 0 in kItems; if rows move, this and kQslRcvd must move with
// them.
constexpr int kQslRcvdSave = 104;
constexpr int kQslRcvd = 8;

} // namespace

// Returns the table itself, not a copy, so a change made through the reference shows in the field
// functions below.
std::array<QSOItemDefinition, kQSOFieldCount>& QSOTableDefinitions() { return qsoTable; }

// Can be run again: each pass rewrites the entries from kItems and so discards changes made
// through QSOTableDefinitions().
void InitializeQSOTableDefinitions() {
    try {
        // Ascending order matters: item 8 has to be filled before item 104 copies from it.
        for (int i = 0; i < kQSOFieldCount; ++i) {
            QSOItemDefinition& d = qsoTable[static_cast<size_t>(i)];
            const ItemEntry& s = kItems[i];
            if (i == kQslRcvdSave) {
                d.FieldName = QString::fromLatin1(s.name);
                // Taken from the finished entry of item 8, so the saved copy of a QSL_Rcvd value
                // fits its column. With item 8 as text of size 1, item 104 becomes the same, and a
                // change to item 8's row carries over.
                d.FieldSize = qsoTable[kQslRcvd].FieldSize;
                d.FieldType = qsoTable[kQslRcvd].FieldType;
                continue;
            }
            // Item 86 becomes APP_Varnoke_USER_DEFINED_0, item 88 ends in 2 and item 93 in 7.
            d.FieldName = s.name ? QString::fromLatin1(s.name)
                                 : QStringLiteral("APP_Varnoke_USER_DEFINED_") + QString::number(i - kUserDefinedFirst);
            d.FieldSize = s.size;
            d.FieldType = s.type;
        }
    } catch (const std::exception& e) {
        // The exception goes no further: entries already filled stay, the later ones keep what
        // they held, and the caller gets no sign of it.
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeQSOTableDefinitions"));
    }
}

// Accepts any number: one outside the table, such as -1 or 126, is reported and gives 0.
qint16 GetQSOFieldType(qint16 item) {
    if (item < 0 || item >= kQSOFieldCount) {
        Common::ReportError(9, QStringLiteral("CorvelModule.GetQSOFieldType"));
        return 0;
    }
    return qsoTable[static_cast<size_t>(item)].FieldType;
}

// Here and in the two functions below the item must be within 0-125. The index isn't checked, and
// a negative one turns into a huge size_t. GetQSOFieldType is the one that tests its range.
QString QSOFieldName(int item) { return qsoTable[static_cast<size_t>(item)].FieldName; }
qint16 QSOFieldSize(int item) { return qsoTable[static_cast<size_t>(item)].FieldSize; }
qint16 QSOFieldType(int item) { return qsoTable[static_cast<size_t>(item)].FieldType; }

} // namespace CorvelModule
