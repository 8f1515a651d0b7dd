#pragma once

#include <QtGlobal>

// The user-defined items bound to reference items, as the QSO initialisation
// asks for them.
namespace CorvelModule {

// The item number (86-93) of the user-defined item bound to POTA references;
// -1 when none is bound.
qint16 GetPOTAField();

} // namespace CorvelModule
