/*
 * Fills the selectors of the main window and the Capture window that offer fixed codes, and
 * supplies the lists of propagation modes and meteor showers. InitializeCodeCombos reaches the
 * boxes through the two links, so the windows must have installed their controls before it runs.
 * Entries are appended and nothing here clears a box first, so a second run would add them again.
 */
#include "reference/ItemSelectors.h"

#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "reference/CaptureItemsLink.h"
#include "reference/Satellites.h"

namespace CorvelModule {

namespace {

// Appends the entries, the empty entry first, in the order given.
void appendCodes(platform::forms::ComboBox& box, std::initializer_list<const char*> codes) {
    // The empty entry lets the operator choose no value and makes the first code entry 1. With an
    // empty code list, as for PROVINCE, it is the only entry added.
    box.addItem(QString());
    for (const char* code : codes)
        box.addItem(QString::fromLatin1(code));
}

// The link is looked up at each call, so no reference is held here to a window that may be
// replaced. item is an Item number and serves directly as the index of the box.
platform::forms::ComboBox& itemCombo(int item) { return Link<ItemBoxesLink>::current().Fieldcombo()[item]; }

} // namespace

// The names come in the order written below, which is not alphabetical, and without an empty
// entry; InitializeCodeCombos adds that one itself.
QStringList MeteorShowerNames() {
    static const char* const showers[] = {
        "Quadrantids",      "Cap/Sagittarids", "chi-Capricornids", "April Piscids",    "Lyrids",
        "pi-Puppids",       "epsilon Arietids", "eta Aquarids",    "May Arietids",     "omicron-Cetids",
        "Arietids",         "zeta-Perseids",   "Bootids",          "Aquarids",         "Capricornids",
        "Perseids",         "Cygnids",         "Aurigids",         "alpha-Aurigids",   "September Perseids",
        "Sextanitids",      "Draconids",       "Orionids",         "Southern Taurids", "Northern Taurids",
        "Leonids",          "Monocerotids",    "Phonicids",        "Geminids",         "Ursids",
        "Coma Berenicids"};
    QStringList list;
    for (const char* shower : showers)
        list << QString::fromLatin1(shower);
    return list;
}

// These codes are in alphabetical order and, like the shower names, come without an empty entry.
QStringList PropagationModeCodes() {
    return {QStringLiteral("AS"),  QStringLiteral("AUE"), QStringLiteral("AUR"),      QStringLiteral("BS"),
            QStringLiteral("ECH"), QStringLiteral("EME"), QStringLiteral("ES"),       QStringLiteral("F2"),
            QStringLiteral("FAI"), QStringLiteral("GWAVE"), QStringLiteral("INTERNET"), QStringLiteral("ION"),
            QStringLiteral("IRL"), QStringLiteral("LOS"), QStringLiteral("MS"),       QStringLiteral("RPT"),
            QStringLiteral("RS"),  QStringLiteral("SAT"), QStringLiteral("TEP"),      QStringLiteral("TR")};
}

void InitializeCodeCombos() {
    // QSL card sent; eQSL and LoTW uploads and confirmations.
    appendCodes(itemCombo(Item::QSL_Sent), {"N", "R", "Y", "I"});
    // The position of a code differs between boxes: counting the empty entry as 0, "Y" is entry 3
    // in the three sent boxes and entry 2 in the eQSL and LoTW received ones. Code that reads
    // these selectors has to go by the text, not by the index.
    appendCodes(itemCombo(Item::APP_Varnoke_EQSL_QSL_SENT), {"R", "U", "Y", "N", "I"});
    appendCodes(itemCombo(Item::APP_Varnoke_EQSL_QSL_RCVD), {"R", "Y", "V", "I", "X"});
    appendCodes(itemCombo(Item::APP_Varnoke_LotW_QSL_SENT), {"R", "U", "Y", "N", "I"});
    appendCodes(itemCombo(Item::APP_Varnoke_LotW_QSL_RCVD), {"R", "Y", "S", "V", "I", "X"});
    // Continent, in the main window and the Capture window.
    appendCodes(itemCombo(Item::CONT), {"NA", "SA", "EU", "AF", "OC", "AS", "AN"});
    // The Capture window has a box of its own, so a change to this list must also be made in the
    // line above to keep both windows offering the same codes.
    appendCodes(Link<CaptureItemsLink>::current().ContCombo(), {"NA", "SA", "EU", "AF", "OC", "AS", "AN"});
    // Canadian province: no codes of its own.
    appendCodes(itemCombo(Item::PROVINCE), {});

    InitializeSats();

    // Propagation mode.
    itemCombo(Item::PROP_MODE).addItem(QString());
    // The codes come as a QStringList, which appendCodes does not take, so the empty entry and the
    // loop are written out here, as for the showers below.
    for (const QString& code : PropagationModeCodes())
        itemCombo(Item::PROP_MODE).addItem(code);
    // QSO complete, needed mark, LoTW and eQSL membership.
    appendCodes(itemCombo(Item::QSO_COMPLETE), {"Y", "N", "NIL", "?"});
    appendCodes(itemCombo(Item::APP_Varnoke_Needed), {"Y", "N"});
    appendCodes(itemCombo(Item::APP_Varnoke_LotW_MEMBER), {"Y", "N"});
    appendCodes(itemCombo(Item::APP_Varnoke_EQSL_MEMBER), {"Y", "A", "N"});
    // QSL routes received and sent.
    appendCodes(itemCombo(Item::QSL_RCVD_VIA), {"B", "D", "E"});
    appendCodes(itemCombo(Item::QSL_SENT_VIA), {"B", "D", "E", "R"});
    // EME initial, random QSO, antenna path (also the Capture window's).
    appendCodes(itemCombo(Item::FORCE_INIT), {"Y", "N"});
    appendCodes(itemCombo(Item::QSO_RANDOM), {"Y", "N"});
    appendCodes(itemCombo(Item::ANT_PATH), {"S", "L", "G", "O"});
    // Must stay equal to the ANT_PATH list above, for the same reason as the two continent lists.
    appendCodes(Link<CaptureItemsLink>::current().AntPath(), {"S", "L", "G", "O"});
    // Selection mark.
    appendCodes(itemCombo(Item::APP_Varnoke_SELECT), {"Y", "N"});
    // Meteor shower (sorted, takes typed names too).
    itemCombo(Item::MS_SHOWER).addItem(QString());
    for (const QString& shower : MeteorShowerNames())
        itemCombo(Item::MS_SHOWER).addItem(shower);
    // Award verification, Club Log and QRZ upload and confirmation.
    appendCodes(itemCombo(Item::WAZVerified), {"S", "V", "I"});
    appendCodes(itemCombo(Item::IOTAVerified), {"S", "V", "N", "D", "I"});
    appendCodes(itemCombo(Item::VUCCVerified), {"S", "V", "I"});
    // The QRZ boxes below use the same two lists as Club Log: Y, N, M for the upload and R, Y, I,
    // X for the confirmation.
    appendCodes(itemCombo(Item::APP_Varnoke_ClubLog), {"Y", "N", "M"});
    appendCodes(itemCombo(Item::APP_Varnoke_ClubLog_QSL_Rcvd), {"R", "Y", "I", "X"});
    appendCodes(itemCombo(Item::QRZcom_QSO_Upload_Status), {"Y", "N", "M"});
    appendCodes(itemCombo(Item::APP_Varnoke_QRZcom_QSL_Rcvd), {"R", "Y", "I", "X"});
    appendCodes(itemCombo(Item::WASVerified), {"S", "V", "I"});
    appendCodes(itemCombo(Item::WPXVerified), {"S", "V", "I"});
    // CQ DX Marathon zone and country risk.
    appendCodes(itemCombo(Item::MarathonZoneRisk), {"L", "H", "I"});
    appendCodes(itemCombo(Item::MarathonCountryRisk), {"L", "H", "I"});
}

} // namespace CorvelModule
