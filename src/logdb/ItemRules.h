#pragma once

#include "platform/dao/Recordset.h"

#include <QString>

// The per-item rules of the content migration, applied to the QSO being
// edited on the pass recordset.
namespace CorvelModule::ItemRules {

// What the rules learn about one QSO as they go.
struct QSOContext {
    explicit QSOContext(dao::Recordset& rs);
    dao::Recordset& qso;
    qint16 entityCode = 0;   // DXCCID as a whole number; 0 when empty or not a number
    QString entityCodeText;  // DXCCID as stored; "0" when empty
    bool recomputeDistance = true;
};

// No Text or Memo item stays Null; then the item's own rule, if it has one.
void ApplyItemRule(QSOContext& qso, int item);

// The value rounded to the decimals a number format keeps (halves away from zero).
double RoundTo(double value, int decimals);

} // namespace CorvelModule::ItemRules
