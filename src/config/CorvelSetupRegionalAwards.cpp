// The configuration window's regional award options: the DOK and the region
// pick lists and the "?" buttons that open their selectors.
#include "config/CorvelSetup.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/Items.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/ItemLayout.h"
#include "logdb/QSOEditState.h"
#include "reference/RegionalAwards.h"
#include "mainwindow/QSOItemPanels.h"

namespace {

const QString kRegionalAwardApp = QStringLiteral("Varnoke");
const QString kRegionalAwardSection = QStringLiteral("Award");

// Ticked: the group's lists are loaded; when one cannot be, the option is
// stored as off and unticked. The buttons follow the outcome.
void applyRegionalAwardOption(platform::forms::CheckBox& box, const QString& key, bool (*initialize)(),
                              platform::forms::CommandButton& mainButton, platform::forms::CommandButton& captureButton) {
    // Follows the outcome rather than the tick: it turns false when the lists can't be loaded, and
    // the setting and both buttons are taken from it.
    bool on = box.value() == 1;
    // The lists are loaded only for a ticked box; unticking goes straight to storing "0".
    if (on && !initialize()) {
        on = false;
        box.setValue(0); // its own click stores 0 and disables the buttons as well
    }
    // After a failed load this repeats the "0" that the box's own click has stored, so both passes
    // end in the same state.
    Common::SaveSetting(kRegionalAwardApp, kRegionalAwardSection, key, on ? QStringLiteral("1") : QStringLiteral("0"));
    mainButton.setEnabled(on);
    captureButton.setEnabled(on);
}

} // namespace

void CorvelSetup::buildRegionalAwardOptions() {
    DOKCheck.move(120, 1860, 4200, 255);
    CQWAECheck.move(120, 2220, 4200, 255);
    DOKCheck.onClick = [this] { DOKCheck_Click(); };
    CQWAECheck.onClick = [this] { CQWAECheck_Click(); };
}

void CorvelSetup::DOKCheck_Click() {
    try {
        applyRegionalAwardOption(DOKCheck, QStringLiteral("DOK"), &RegionalAwardModule::InitializeDOK,
                                 qsoItemPanels().OpenDOKCmd, capture().OpenDOKCmd);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.DOKCheck_Click"));
    }
}

void CorvelSetup::CQWAECheck_Click() {
    try {
        applyRegionalAwardOption(CQWAECheck, QStringLiteral("CQWAERegion"), &RegionalAwardModule::InitializeCQWAE,
                                 qsoItemPanels().OpenCQWAECmd, capture().OpenCQWAECmd);
        // The region item's button and tool tips follow the option at once.
        bool isNumber = false;
        // An empty box, a text that is no number or one beyond 16 bits leaves isNumber false, and
        // entity 0 is used below.
        const qint16 entity = qsoItemPanels().Fieldbox[Item::DXCCID].text().trimmed().toShort(&isNumber);
        // Only the option has changed, not the entity, so the remembered entity is reset to -1
        // before the update is asked for.
        CorvelModule::SetLastFieldVisibilityDXCC(-1);
        CorvelModule::UpdateFieldVisibility(isNumber ? entity : 0);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.CQWAECheck_Click"));
    }
}

void CorvelSetup::RestoreRegionalAwardOptions() {
    try {
        // Each row ties a box to its key, its click handler and its two buttons. The members are
        // references, so the loop works on the live controls.
        const struct {
            platform::forms::CheckBox& box;
            const char* key;
            void (CorvelSetup::*click)();
            platform::forms::CommandButton& mainButton;
            platform::forms::CommandButton& captureButton;
        } options[] = {{DOKCheck, "DOK", &CorvelSetup::DOKCheck_Click, qsoItemPanels().OpenDOKCmd, capture().OpenDOKCmd},
                       {CQWAECheck, "CQWAERegion", &CorvelSetup::CQWAECheck_Click, qsoItemPanels().OpenCQWAECmd,
                        capture().OpenCQWAECmd}};
        for (const auto& o : options) {
            // Any stored number other than 1 counts as off, which keeps the comparison with the
            // box's value to 0 or 1.
            const int stored = Common::GetIntegerSetting(kRegionalAwardApp, kRegionalAwardSection,
                                                         QString::fromLatin1(o.key), QStringLiteral("0")) == 1
                                   ? 1
                                   : 0;
            // Setting a box to the value it already has raises no click, so the three cases are
            // kept apart. Stored 1 with the box at 0 is set and its click loads the lists; stored
            // 1 with the box at 1 needs the handler called directly. If loading fails in either
            // case, the handler stores "0", so the option stays off at the next start.
            if (o.box.value() != stored) {
                o.box.setValue(stored); // its click loads the lists
            } else if (stored == 1) {
                (this->*o.click)();
            } else {
                // Box and store agree on off, so no handler runs and the buttons are disabled
                // here, without writing the setting.
                o.mainButton.setEnabled(false);
                o.captureButton.setEnabled(false);
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.RestoreRegionalAwardOptions"));
    }
}
