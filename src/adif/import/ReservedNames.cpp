/*
 * Decides whether a name already belongs to a tag that the ADIF import reads itself. One set of
 * lower-case names is filled from three sources: a space-separated literal, the names of chosen
 * QSO items and the names of chosen MyQTH tags. The set is built when IsADIFField first needs it
 * and then stays unchanged until the program ends, so later calls cost a single hash look-up. A
 * tag newly read by the import has to be added to one of the three sources, or its name counts as
 * free.
 */
#include "adif/import/ReservedNames.h"

#include "adif/import/ImportValues.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"

#include <QSet>
#include <QStringList>

namespace ADIF {

namespace {

// The tags the import reads that are no QSO item's name.
const char* const kReservedTagNames =
    "band call dxbpfx dxbawd dxbval dxblotwr dxbqsl_sent dxbqsl_rcvd tl4_qsl_accepted spec1 qsl_action "
    "l_qsl_cardnr p_sub_region region my_event l_lotw_status l_lotw_send_date l_lotw_received "
    "l_lotw_received_date lotw_sent lotw_rcvd dxcc dxccprefix app_varnoke_dxccprefix pref app_writelog_pref freq "
    "freq_rx mode name operator pfx qsl_rcvd qsl_sent qsl_via qso_date qth rst_rcvd rst_sent state ve_prov "
    "time_off time_on tx_pwr tx_power notes wl_remarks remark APP_WRITELOG_IOTA DARC_DOK app_varnoke_qsl_verified "
    "app_varnoke_lotw_verified app_varnoke_qsl_expired band_rx station_callsign app_lotw_owncall owner_callsign "
    "distance lat lon ant_path ant_az ant_el ms_shower max_bursts nr_bursts nr_pings qso_complete srx_string "
    "stx_string age eq_call rig rx_pwr sig sig_info email web app_varnoke_file app_varnoke_lotw_member "
    "app_varnoke_eqsl_member eqsl_ag sfi a_index k_index qsl_sent_via qsl_rcvd_via force_init qso_random "
    "app_varnoke_qsl_number app_varnoke_submode app_varnoke_select app_varnoke_temp app_varnoke_user_defined_0 "
    "app_varnoke_user_defined_1 app_varnoke_user_defined_2 app_varnoke_user_defined_3 app_varnoke_user_defined_4 "
    "app_varnoke_user_defined_5 app_varnoke_user_defined_6 app_varnoke_user_defined_7 eqsl_qsl_sent eqsl_qsl_rcvd "
    "eqsl_qslsdate eqsl_qslrdate lotw_qsl_sent lotw_qsl_rcvd lotw_qslsdate lotw_qslrdate credit_submitted "
    "credit_granted app_varnoke_waz_invalid app_varnoke_iota_status app_varnoke_vucc_status app_varnoke_was_invalid "
    "app_varnoke_wpx_invalid app_varnoke_marathon_zone_risk app_varnoke_marathon_country_risk app_eqsl_swl "
    "app_logger32_lat app_logger32_lng app_logger32_state app_logger32_cnty app_logger32_eqsl_qsl_sent "
    "app_logger32_eqsl_qsl_rcvd app_logger32_lotw_qsl_sent app_logger32_lotw_qsl_rcvd app_logger32_qsl "
    "app_logger32_eqsl app_logger32_lotw app_tamsel_hq app_tamsel_exchange1 app_lotw_2xqsl app_lotw_qslmode "
    "app_lotw_eof";

// The QSO items whose names are tags the import reads.
constexpr int kReservedItems[] = {
    Item::Comment, Item::QSLSDATE, Item::QSLRDATE, Item::QSLMsg, Item::CONT, Item::ITUZ, Item::CQZ, Item::IOTA,
    Item::CNTY, Item::CONTEST_ID, Item::GRIDSQUARE, Item::SRX, Item::STX, Item::ADDRESS, Item::SAT_NAME,
    Item::SAT_MODE, Item::BAND_RX, Item::FREQ_RX, Item::PROP_MODE, Item::APP_Varnoke_EQSL_QSL_SENT,
    Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_EQSL_QSLSDATE, Item::APP_Varnoke_EQSL_QSLRDATE,
    Item::APP_Varnoke_LotW_QSL_SENT, Item::APP_Varnoke_LotW_QSL_RCVD, Item::APP_Varnoke_LotW_QSLSDATE,
    Item::APP_Varnoke_LotW_QSLRDATE, Item::ARRL_SECT, Item::APP_Varnoke_DOK, Item::APP_Varnoke_REGION,
    Item::APP_Varnoke_QSL_Rcvd_Save, Item::APP_Varnoke_ClubLog, Item::APP_Varnoke_CreditOnly,
    Item::APP_Varnoke_ClubLogDate, Item::APP_Varnoke_LotWConfirmation, Item::APP_Varnoke_Grid2,
    Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4, Item::APP_Varnoke_DXCCCreditNumber, Item::WASVerified,
    Item::WPXVerified, Item::MarathonZoneRisk, Item::MarathonCountryRisk, Item::APP_Varnoke_AudioFile,
    Item::SOTA_REF, Item::APP_Varnoke_ClubLog_QSL_Rcvd, Item::APP_Varnoke_ClubLog_QSLRDate,
    Item::QRZcom_QSO_Upload_Status, Item::QRZcom_QSO_Upload_Date, Item::APP_Varnoke_QRZcom_QSL_Rcvd,
    Item::APP_Varnoke_QRZcom_QSLRDate, Item::APP_Varnoke_QRZcom_LogID};

// The myQTH tags that are reserved (not the award tags and not MY_DXCC,
// MY_STATE, MY_CNTY and the notes).
constexpr int kReservedMyQTHTags[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22};

// The item names as the item table names them: the table's own, or the
// enumerator's spelling before the table is built.
QString reservedItemName(int item) {
    // The macro turns every row of VARNOKE_QSO_ITEMS into its quoted name and ignores the row's
    // number. The position in the array is therefore the position of the row, and kNames[item] is
    // right only while the rows stand in item-number order from 0 without gaps.
    static const char* const kNames[Item::Count] = {
#define VARNOKE_RESERVED_ITEM_NAME(number, name, type, size) #name,
        VARNOKE_QSO_ITEMS(VARNOKE_RESERVED_ITEM_NAME)
#undef VARNOKE_RESERVED_ITEM_NAME
    };
    // There is no range check: item must lie from 0 to Item::Count - 1.
    return QString::fromLatin1(kNames[item]);
}

const QSet<QString>& reservedNames() {
    // The lambda runs once, on the first call, and C++ makes that initialisation thread-safe. If
    // it throws, the static stays unset and the next call builds the set again.
    static const QSet<QString> names = [] {
        QSet<QString> set;
        // The literal is made of pieces joined by the compiler, so each piece but the last needs
        // its closing space; without it two tags would fuse into one unknown name. Some entries,
        // such as DARC_DOK, are in capitals and match only because they are lowered here.
        for (const QString& n : QString::fromLatin1(kReservedTagNames).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            set.insert(n.toLower());
        // A name that comes from more than one source does no harm, as the set holds it once.
        for (int item : kReservedItems)
            set.insert(reservedItemName(item).toLower());
        // The tag numbers 20 and 21 are missing from the list on purpose of the selection above,
        // so this loop does not reserve their names.
        for (int tag : kReservedMyQTHTags)
            set.insert(MyQTHTagName(tag).toLower());
        return set;
    }();
    return names;
}

} // namespace

bool IsADIFField(const QString& name) {
    try {
        // Trimming serves only this test for emptiness. The look-up below takes the name with its
        // spaces, so "Mode" is found as "mode", while " mode" is not found.
        if (name.trimmed().isEmpty())
            return false;
        return reservedNames().contains(name.toLower());
    } catch (const std::exception& e) {
        // A failure while the set is built or searched is logged and answered with false, the same
        // answer as for a free name.
        Common::ReportError(e, QStringLiteral("ADIF.IsADIFField"));
        return false;
    }
}

} // namespace ADIF
