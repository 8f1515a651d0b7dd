/*
 * Adds one to the contest serial number box, but only when both contest option checks are set and
 * the box holds a non-negative 16-bit integer.
 */
#include "mainwindow/shared/PrevQSOFields.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"
#include "mainwindow/itempanels/ItemValueChecks.h"
#include "platform/core/Error.h"

namespace CorvelModule {

void IncrementTXSerialNumber() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        CorvelSetup& setup = corvelSetup();
        if (setup.ContestOptionCheck[0].value() != 1 || setup.ContestOptionCheck[1].value() != 1)
            return;
        qint16 serial = -1;
        if (!TextToInteger(setup.ContestTXSerialNumber.text(), serial))
            serial = -1;
        if (serial < 0)
            return;
        // 32767 is the largest qint16, so the throw leaves the box unchanged.
        if (serial == 32767)
            throw platform::Error{platform::err::Overflow, QStringLiteral("Overflow")};
        setup.ContestTXSerialNumber.setText(QString::number(serial + 1));
    });
}

} // namespace CorvelModule
