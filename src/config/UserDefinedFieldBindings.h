#pragma once

#include <QtGlobal>

// The user-defined items bound to reference items, as the QSO initialisation
// asks for them.
namespace CorvelModule {

// The user-defined item (Item::FirstUserDefined to Item::LastUserDefined)
// bound to POTA references; -1 when none is bound.
qint16 GetPOTAField();
// The user-defined item bound to NPOTA references; -1 when none is bound.
qint16 GetNPOTAField();

} // namespace CorvelModule
