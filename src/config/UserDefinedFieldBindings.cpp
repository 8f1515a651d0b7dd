#include "config/UserDefinedFieldBindings.h"

#include "logdb/LogFile.h"

namespace CorvelModule {

qint16 GetPOTAField() {
    const qint16 item = GetUserItemBinding(POTABinding);
    return item >= 86 && item <= 93 ? item : qint16(-1);
}

} // namespace CorvelModule
