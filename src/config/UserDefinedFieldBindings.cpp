/*
 * Checks the items bound to POTA and NPOTA references against the user-defined range, so callers
 * need to test for -1 only, whatever the binding holds.
 */
#include "config/UserDefinedFieldBindings.h"

#include "logdb/Items.h"
#include "logdb/LogFile.h"

namespace CorvelModule {

qint16 GetPOTAField() {
    const qint16 item = GetUserItemBinding(POTABinding);
    return item >= Item::FirstUserDefined && item <= Item::LastUserDefined ? item : qint16(-1);
}

qint16 GetNPOTAField() {
    const qint16 item = GetUserItemBinding(NPOTABinding);
    return item >= Item::FirstUserDefined && item <= Item::LastUserDefined ? item : qint16(-1);
}

} // namespace CorvelModule
