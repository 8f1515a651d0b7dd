#include "reference/QTHDefinitions.h"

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
    default:
        break;
    }
    return r;
}

} // namespace CorvelModule
