// The initialisation of a new QSO from its callsign.
#include "mainwindow/QSOEditState.h"
#include "mainwindow/QSOItemNumbers.h"

#include "common/ErrorLog.h"
#include "common/Utc.h"
#include "config/CorvelSetup.h"
#include "interop/DDEClient.h"
#include "mainwindow/CorvelMain.h"
#include "platform/core/OleDate.h"
#include "reference/CallsignLookup.h"

namespace CorvelModule {

// Fills only items that are still empty, so entries made by hand survive. Without a callsign
// nothing changes, and the QSO is not marked active or modified.
void InitializeQSO() {
    try {
        CorvelMain& main = corvelMain();
        const QString call = main.Fieldbox[1].text().trimmed().toUpper();
        if (call.isEmpty())
            return;
        auto fill = [&main](int item, const QString& value) {
            if (main.Fieldbox[item].text().trimmed().isEmpty() && !value.isEmpty())
                main.Fieldbox[item].setText(value);
        };
        // Must come before Lookup, which is given the text of this box as its third argument.
        if (main.Fieldbox[QSOItems::kBeginItem].text().trimmed().isEmpty())
            main.Fieldbox[QSOItems::kBeginItem].setText(platform::ole::isoDateTime(UTC::CurrentTime()));
        Lookup(call, false, main.Fieldbox[QSOItems::kBeginItem].text());
        DDEClient& result = ddeClient();
        // The answer is read from the DDE client's boxes. An empty prefix is taken as no match,
        // and the five entity items then stay as they are.
        if (!result.DXCCPrefix.text().isEmpty()) {
            fill(3, result.DXCCID.text());
            fill(2, result.DXCCPrefix.text());
            fill(22, result.Cont.text());
            fill(23, result.ITU.text());
            fill(24, result.CQ.text());
        }
        fill(50, corvelSetup().MyCallsign.text());
        SetMainQSOActive(true);
        SetModified(true, QStringLiteral("CorvelModule.InitializeQSO"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeQSO"));
    }
}

} // namespace CorvelModule
