// The captions the item labels are given when the panels are built; the
// entity-dependent layout replaces some of them for the current QSO. The
// items the program keeps for itself are named by what they hold (the saved
// received status, the credit-only mark, the linked DXCC credit), never by
// their field names.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemPanels.h"

#include <array>
#include <utility>

namespace {

// Holds one caption per item number, so the array is indexed directly by the Item constants. The
// text is what a label starts with, not what it shows at a given moment, since the layout may have
// replaced it since.
const std::array<QString, Item::Count>& labelCaptions() {
    // The lambda runs once, on the first call, and later calls reuse the finished array. Building
    // it on demand also means that no strings are created during program start.
    static const std::array<QString, Item::Count> captions = [] {
        // Each entry starts as a null string. An item with neither a row in the table nor a place
        // in the user-defined range keeps it and so gets an empty caption, without any error.
        std::array<QString, Item::Count> out;
        // Each row names its own item, so the order of rows does not matter; if an item had two
        // rows, the later one would win. Captions are not unique: "sent" and "rcvd" serve the card
        // and several online services, so a caption cannot be used to find its item. The texts for
        // State and CNTY are repeated as base captions in UpdateFieldVisibility and have to be
        // changed in both places, or the label would change its wording at the first entity laid
        // out.
        const std::pair<int, const char*> table[] = {
            {Item::Band, "tx band"},
            {Item::Call, "call"},
            {Item::DXCCPrefix, "DXCC"},
            {Item::DXCCID, "code"},
            {Item::Freq, "tx freq"},
            {Item::Mode, "mode"},
            {Item::Name, "name"},
            {Item::Operator, "       op    call"},
            {Item::QSL_Rcvd, "rcvd"},
            {Item::QSL_Sent, "sent"},
            {Item::QSL_Via, "via"},
            {Item::Comment, "comment"},
            {Item::QTH, "QTH"},
            {Item::RST_Rcvd, "rcvd"},
            {Item::RST_Sent, "sent"},
            {Item::State, "pri sub"},
            {Item::QSLSDATE, "date sent"},
            {Item::QSLRDATE, "date rcvd"},
            {Item::TX_Power, "power"},
            {Item::QSO_Begin, "begin"},
            {Item::QSO_End, "end"},
            {Item::QSLMsg, "msg"},
            {Item::CONT, "cont"},
            {Item::ITUZ, "ITU"},
            {Item::CQZ, "CQ"},
            {Item::IOTA, "IOTA"},
            {Item::CNTY, "sec sub"},
            {Item::CONTEST_ID, "ID"},
            {Item::GRIDSQUARE, "grid 1"},
            {Item::SRX, "rx #"},
            {Item::STX, "tx #"},
            {Item::PROVINCE, "prov"},
            {Item::BROKEN, "Broken"},
            {Item::MYQTHID, "myQTH"},
            {Item::ADDRESS, "addr"},
            {Item::SAT_NAME, "name"},
            {Item::SAT_MODE, "mode"},
            {Item::PFX, "WPX"},
            {Item::BAND_RX, "rx band"},
            {Item::FREQ_RX, "rx freq"},
            {Item::PROP_MODE, "mode"},
            {Item::APP_Varnoke_EQSL_QSL_SENT, "sent"},
            {Item::APP_Varnoke_EQSL_QSL_RCVD, "rcvd"},
            {Item::APP_Varnoke_EQSL_QSLSDATE, "date sent"},
            {Item::APP_Varnoke_EQSL_QSLRDATE, "date rcvd"},
            {Item::APP_Varnoke_LotW_QSL_SENT, "sent"},
            {Item::APP_Varnoke_LotW_QSL_RCVD, "rcvd"},
            {Item::APP_Varnoke_LotW_QSLSDATE, "date sent"},
            {Item::APP_Varnoke_LotW_QSLRDATE, "date rcvd"},
            {Item::ARRL_SECT, "ARRL"},
            {Item::STATION_CALLSIGN, "station      call"},
            {Item::OWNER_CALLSIGN, "    owner call"},
            {Item::QSO_COMPLETE, "complete"},
            {Item::APP_Varnoke_QSO_NUMBER, "unique"},
            {Item::DISTANCE, "dist"},
            {Item::APP_Varnoke_Needed, "needed"},
            {Item::QSO_RANDOM, "random"},
            {Item::SRX_STRING, "rx info"},
            {Item::STX_STRING, "tx info"},
            {Item::AGE, "age"},
            {Item::EQ_CALL, " owner call"},
            {Item::LAT, "lat"},
            {Item::LON, "lon"},
            {Item::RIG, "rig"},
            {Item::RX_PWR, "power"},
            {Item::SIG, "sig"},
            {Item::SIG_INFO, "sig info"},
            {Item::EMAIL, "email"},
            {Item::WEB, "web"},
            {Item::APP_Varnoke_FILE, "file"},
            {Item::APP_Varnoke_LotW_MEMBER, "member"},
            {Item::APP_Varnoke_EQSL_MEMBER, "member"},
            {Item::SFI, "SFI"},
            {Item::A_INDEX, "A"},
            {Item::K_INDEX, "K"},
            {Item::QSL_SENT_VIA, "sent via"},
            {Item::QSL_RCVD_VIA, "rcvd via"},
            {Item::ANT_AZ, "az"},
            {Item::ANT_EL, "elev"},
            {Item::FORCE_INIT, "EME initial"},
            {Item::MAX_BURSTS, "max time"},
            {Item::MS_SHOWER, "shower"},
            {Item::NR_BURSTS, "bursts"},
            {Item::NR_PINGS, "pings"},
            {Item::ANT_PATH, "path"},
            {Item::APP_Varnoke_QSL_NUMBER, "QSL#"},
            {Item::APP_Varnoke_SUBMODE, "sub mode"},
            {Item::APP_Varnoke_SELECT, "select"},
            {Item::APP_Varnoke_TEMP, "temp"},
            {Item::PrimaryInvalid, "primaryinvalid"},
            {Item::SecondaryInvalid, "secondaryinvalid"},
            {Item::APP_Varnoke_DOK, "DOK"},
            {Item::APP_Varnoke_REGION, "region"},
            {Item::WAZVerified, "WAZ vfy"},
            {Item::IOTAVerified, "IOTA vfy"},
            {Item::VUCCVerified, "VUCC vfy"},
            {Item::APP_Varnoke_QSL_Rcvd_Save, "saved rcvd"},
            {Item::APP_Varnoke_ClubLog, "sent"},
            {Item::APP_Varnoke_CreditOnly, "credit only"},
            {Item::APP_Varnoke_ClubLogDate, "date sent"},
            {Item::APP_Varnoke_LotWConfirmation, "cfm"},
            {Item::APP_Varnoke_Grid2, "grid 2"},
            {Item::APP_Varnoke_Grid3, "grid 3"},
            {Item::APP_Varnoke_Grid4, "grid 4"},
            {Item::APP_Varnoke_DXCCCreditNumber, "DXCC credit"},
            {Item::WASVerified, "WAS vfy"},
            {Item::WPXVerified, "WPX vfy"},
            {Item::MarathonZoneRisk, "Zone Risk"},
            {Item::MarathonCountryRisk, "Country Risk"},
            {Item::APP_Varnoke_AudioFile, "audio file"},
            {Item::SOTA_REF, "SOTA"},
            {Item::APP_Varnoke_ClubLog_QSL_Rcvd, "rcvd"},
            {Item::APP_Varnoke_ClubLog_QSLRDate, "date rcvd"},
            {Item::QRZcom_QSO_Upload_Status, "sent"},
            {Item::QRZcom_QSO_Upload_Date, "date sent"},
            {Item::APP_Varnoke_QRZcom_QSL_Rcvd, "rcvd"},
            {Item::APP_Varnoke_QRZcom_QSLRDate, "date rcvd"},
            {Item::APP_Varnoke_QRZcom_LogID, "QRZ LogID"},
        };
        // The item number is used as an index without a check, so each row must lie between 0 and
        // Item::Count - 1. The captions are read as Latin-1, so a character beyond that set would
        // come out wrong.
        for (const auto& [item, caption] : table)
            out[static_cast<size_t>(item)] = QString::fromLatin1(caption);
        // The number shown is the distance from the first user-defined item: the first is "usr-d
        // 0" and the third "usr-d 2". Both ends of the range are included, so LastUserDefined must
        // stay below Item::Count. As this runs after the table, it would replace a table caption
        // given to an item of this range.
        for (int item = Item::FirstUserDefined; item <= Item::LastUserDefined; ++item)
            out[static_cast<size_t>(item)] = QStringLiteral("usr-d ") + QString::number(item - Item::FirstUserDefined);
        return out;
    }();
    // The reference stays valid for the rest of the program's run, since the array is static, and
    // callers cannot change it.
    return captions;
}

} // namespace

namespace CorvelModule {

// Returns a copy the caller may alter freely. A number outside the items gives a null string
// instead of an error.
QString ItemLabelCaption(int item) {
    // The lower bound has to be tested before the cast: -1 as size_t would become a huge index.
    // Item::Count itself is already out of range.
    return item >= 0 && item < Item::Count ? labelCaptions()[static_cast<size_t>(item)] : QString();
}

} // namespace CorvelModule
