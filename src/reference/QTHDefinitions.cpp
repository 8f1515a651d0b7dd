/*
 * Turns a QTH text and an entity number into state, province, section and continent, as far as
 * fixed rules allow. ParseQTH switches on the entity: some entities give fixed values without a
 * look at the text, while the USA and Canada need a text found in one of the two code lists. Text
 * and grid are handed back unchanged in every case, even when Valid stays false.
 */
#include "reference/QTHDefinitions.h"

#include <QStringList>

namespace {

// Until the QTH definition table is loaded, a text that is exactly a US
// state's or a Canadian province's abbreviation still names its place.
const QStringList& usStates() {
    // Split once at the first call; later calls return the same list.
    static const QStringList codes = QStringLiteral(
        "AL,AK,AZ,AR,CA,CO,CT,DE,DC,FL,GA,HI,ID,IL,IN,IA,KS,KY,LA,ME,MD,MA,MI,MN,MS,MO,MT,NE,NV,NH,NJ,NM,NY,NC,"
        "ND,OH,OK,OR,PA,RI,SC,SD,TN,TX,UT,VT,VA,WA,WV,WI,WY").split(QLatin1Char(','));
    return codes;
}

const QStringList& canadianProvinces() {
    static const QStringList codes =
        QStringLiteral("AB,BC,MB,NB,NL,NS,NT,NU,ON,PE,QC,SK,YT").split(QLatin1Char(','));
    return codes;
}

} // namespace

namespace CorvelModule {

ParsedQTH ParseQTH(const QString& qthText, qint16 dxccId, const QString& grid) {
    ParsedQTH r;
    r.QTHText = qthText;
    r.QTHGrid = grid;
    switch (dxccId) {
    case 6:
        r.Valid = true;
        r.QTHState = QStringLiteral("AK");
        r.QTHSection = QStringLiteral("AK");
        break;
    case 110:
        r.Valid = true;
        r.QTHState = QStringLiteral("HI");
        r.QTHSection = QStringLiteral("PAC");
        break;
    // These entities have a section but no state, so QTHState stays empty.
    case 9: case 20: case 103: case 123: case 134: case 138: case 166: case 174: case 197: case 297:
        r.Valid = true;
        r.QTHSection = QStringLiteral("PAC");
        break;
    case 105:
    case 285:
        r.Valid = true;
        r.QTHSection = QStringLiteral("VI");
        break;
    case 202:
        r.Valid = true;
        r.QTHSection = QStringLiteral("PR");
        break;
    case 291:
        // The whole trimmed text must be a code: " wa " gives WA, while "Seattle, WA" matches
        // nothing and leaves Valid false.
        if (usStates().contains(qthText.trimmed().toUpper())) {
            r.Valid = true;
            r.QTHState = qthText.trimmed().toUpper();
            r.QTHCont = QStringLiteral("NA");
        }
        break;
    case 1:
        // The same exact match as for the USA, but the code goes into QTHProvince and QTHState
        // stays empty.
        if (canadianProvinces().contains(qthText.trimmed().toUpper())) {
            r.Valid = true;
            r.QTHProvince = qthText.trimmed().toUpper();
            r.QTHCont = QStringLiteral("NA");
        }
        break;
    default:
        break;
    }
    return r;
}

} // namespace CorvelModule
