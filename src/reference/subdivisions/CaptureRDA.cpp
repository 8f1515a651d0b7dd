/*
 * Fills the Capture window's location items from the district found for its callsign. The entity
 * and oblast are filled first where empty, and whether they then match the district decides if the
 * remaining items are completed or all are overwritten.
 */
#include "reference/subdivisions/CaptureRDA.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/CaptureItemsLink.h"
#include "reference/locations/LocationDatabases.h"

namespace CorvelModule {

void SetCaptureFromRDA() {
    try {
        CaptureItemsLink& c = Link<CaptureItemsLink>::current();
        const QString district = RDADatabaseModule::GetRDA(c.Callsign().text(), GetCurrentTime());
        if (district.size() != 5)
            return;
        const RDADatabaseModule::OblastLocationInfo oblast = RDADatabaseModule::GetOblastLocationInfo(district);
        if (!oblast.Found)
            return;
        // The first two characters of the district name the oblast: "AB-12" gives "AB", and the
        // whole text goes to the county item.
        const QString primary = district.left(2);
        const QString secondary = district;
        if (c.DXCC().text().isEmpty())
            Common::SetCombo(c.DXCC(), oblast.DXCCPrefix);
        if (c.State().text().isEmpty())
            Common::SetCombo(c.State(), primary);
        // The items are read again after the fills above, so entries just filled in count towards
        // the match. A matching entity beside a different oblast still takes the other branch,
        // which replaces all seven items.
        if (c.DXCC().text() == oblast.DXCCPrefix && c.State().text() == primary) {
            if (c.County().text().isEmpty())
                Common::SetCombo(c.County(), secondary);
            if (c.Cont().text().isEmpty())
                Common::SetCombo(c.ContCombo(), oblast.Cont);
            if (c.CQ().text().isEmpty())
                c.CQ().setText(oblast.CQ);
            if (c.ITU().text().isEmpty())
                c.ITU().setText(oblast.ITU);
            if (c.IOTA().text().isEmpty())
                c.IOTA().setText(oblast.IOTA);
        } else {
            Common::SetCombo(c.DXCC(), oblast.DXCCPrefix);
            Common::SetCombo(c.State(), primary);
            Common::SetCombo(c.County(), secondary);
            Common::SetCombo(c.ContCombo(), oblast.Cont);
            c.CQ().setText(oblast.CQ);
            c.ITU().setText(oblast.ITU);
            c.IOTA().setText(oblast.IOTA);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.SetCaptureFromRDA"));
    }
}

} // namespace CorvelModule
