#include "reference/ItemSelectors.h"

#include "capture/Capture.h"
#include "mainwindow/CorvelMain.h"
#include "reference/Satellites.h"
#include "mainwindow/QSOItemPanels.h"

namespace CorvelModule {

namespace {

// Appends the entries, the empty entry first, in the order given.
void appendCodes(platform::forms::ComboBox& box, std::initializer_list<const char*> codes) {
    box.addItem(QString());
    for (const char* code : codes)
        box.addItem(QString::fromLatin1(code));
}

platform::forms::ComboBox& itemCombo(int item) { return qsoItemPanels().Fieldcombo[item]; }

} // namespace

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

QStringList PropagationModeCodes() {
    return {QStringLiteral("AS"),  QStringLiteral("AUE"), QStringLiteral("AUR"),      QStringLiteral("BS"),
            QStringLiteral("ECH"), QStringLiteral("EME"), QStringLiteral("ES"),       QStringLiteral("F2"),
            QStringLiteral("FAI"), QStringLiteral("GWAVE"), QStringLiteral("INTERNET"), QStringLiteral("ION"),
            QStringLiteral("IRL"), QStringLiteral("LOS"), QStringLiteral("MS"),       QStringLiteral("RPT"),
            QStringLiteral("RS"),  QStringLiteral("SAT"), QStringLiteral("TEP"),      QStringLiteral("TR")};
}

void InitializeCodeCombos() {
    // QSL card sent; eQSL and LoTW uploads and confirmations.
    appendCodes(itemCombo(9), {"N", "R", "Y", "I"});
    appendCodes(itemCombo(41), {"R", "U", "Y", "N", "I"});
    appendCodes(itemCombo(42), {"R", "Y", "V", "I", "X"});
    appendCodes(itemCombo(45), {"R", "U", "Y", "N", "I"});
    appendCodes(itemCombo(46), {"R", "Y", "S", "V", "I", "X"});
    // Continent, in the main window and the Capture window.
    appendCodes(itemCombo(22), {"NA", "SA", "EU", "AF", "OC", "AS", "AN"});
    appendCodes(capture().ContCombo, {"NA", "SA", "EU", "AF", "OC", "AS", "AN"});
    // Canadian province: no codes of its own.
    appendCodes(itemCombo(31), {});

    InitializeSats();

    // Propagation mode.
    itemCombo(40).addItem(QString());
    for (const QString& code : PropagationModeCodes())
        itemCombo(40).addItem(code);
    // QSO complete, needed mark, LoTW and eQSL membership.
    appendCodes(itemCombo(52), {"Y", "N", "NIL", "?"});
    appendCodes(itemCombo(55), {"Y", "N"});
    appendCodes(itemCombo(70), {"Y", "N"});
    appendCodes(itemCombo(71), {"Y", "A", "N"});
    // QSL routes received and sent.
    appendCodes(itemCombo(76), {"B", "D", "E"});
    appendCodes(itemCombo(75), {"B", "D", "E", "R"});
    // EME initial, random QSO, antenna path (also the Capture window's).
    appendCodes(itemCombo(79), {"Y", "N"});
    appendCodes(itemCombo(56), {"Y", "N"});
    appendCodes(itemCombo(84), {"S", "L", "G", "O"});
    appendCodes(capture().AntPath, {"S", "L", "G", "O"});
    // Selection mark.
    appendCodes(itemCombo(95), {"Y", "N"});
    // Meteor shower (sorted, takes typed names too).
    itemCombo(81).addItem(QString());
    for (const QString& shower : MeteorShowerNames())
        itemCombo(81).addItem(shower);
    // Award verification, Club Log and QRZ upload and confirmation.
    appendCodes(itemCombo(101), {"S", "V", "I"});
    appendCodes(itemCombo(102), {"S", "V", "N", "D", "I"});
    appendCodes(itemCombo(103), {"S", "V", "I"});
    appendCodes(itemCombo(105), {"Y", "N", "M"});
    appendCodes(itemCombo(119), {"R", "Y", "I", "X"});
    appendCodes(itemCombo(121), {"Y", "N", "M"});
    appendCodes(itemCombo(123), {"R", "Y", "I", "X"});
    appendCodes(itemCombo(113), {"S", "V", "I"});
    appendCodes(itemCombo(114), {"S", "V", "I"});
    // CQ DX Marathon zone and country risk.
    appendCodes(itemCombo(115), {"L", "H", "I"});
    appendCodes(itemCombo(116), {"L", "H", "I"});
}

} // namespace CorvelModule
