#pragma once

#include <QString>
#include <QtGlobal>

// Reading a QTH text (the words a QSO or a callbook gives for where a
// station is) for an entity, against the QTH definitions.
namespace CorvelModule {

struct ParsedQTH {
    bool Valid = false;
    QString QTHState, QTHProvince, QTHSection, QTHGrid, QTHCQ, QTHITU, QTHCont, QTHText;
};

// The US possessions give their fixed section (Alaska and Hawaii also their
// state) whatever the text. The USA and Canada are matched word by word
// against the QTH definition table, which is not loaded in this release: of
// their texts only a state's or a province's abbreviation is recognised.
// Every other entity gives no location data.
ParsedQTH ParseQTH(const QString& qthText, qint16 dxccId, const QString& grid);

} // namespace CorvelModule
