// Enabling the current QSO's item panel as a whole, and the overflow marks
// of item labels.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemLayout.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/schema/FieldDefinitions.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/dao/jet/Vba.h"
#include "qsl/QSLTab.h"
#include "reference/ItemAccess.h"

namespace {

// Shared by EnableItemBoxes, which sets it, and GetFieldsEnabled, through which the layout code
// asks whether it may touch the panel.
struct ItemEnablingState {
    bool fieldsEnabled = false;
};

ItemEnablingState itemEnabling;

// The comparison is exact and case-sensitive; an empty status matches no letter.
bool statusIn(const QString& status, std::initializer_list<const char*> letters) {
    for (const char* letter : letters)
        if (status == QLatin1String(letter))
            return true;
    return false;
}

// The entity code item 3 begins with, rounded half to even (0 when none).
qint16 leadingEntityCode(const QString& text) {
    // 2.5 becomes 2 and 3.5 becomes 4. A number outside the qint16 range gives no value and
    // throws, which ends EnableItemBoxes before the entity selector and the buttons are set.
    const auto n = dao::jet::vba::roundToInteger(dao::jet::vba::val(text), -32768, 32767);
    if (!n)
        throw platform::Error(6, QStringLiteral("Overflow"));
    return static_cast<qint16>(*n);
}

} // namespace

namespace CorvelModule {

bool GetFieldsEnabled() { return itemEnabling.fieldsEnabled; }

void EnableItemBoxes(bool enabled) {
    Common::ProcedureScope("CorvelModule", "SetFieldEnable").guard([&] {
        // Set before the layout call below, because UpdateFieldVisibility returns at once while
        // this flag is false.
        itemEnabling.fieldsEnabled = enabled;
        QSOItemPanels& items = qsoItemPanels();
        for (int item = 0; item < kQSOFieldCount; ++item) {
            if (FieldIsCombo(static_cast<qint16>(item)) && items.Fieldcombo.exists(item))
                items.Fieldcombo[item].setEnabled(enabled);
            else
                items.Fieldbox[item].setEnabled(enabled);
            items.fieldlabel[item].setEnabled(enabled);
        }
        // Runs after the loop, so that the loop does not overwrite the labels and selectors the
        // layout enables or disables for the entity.
        UpdateFieldVisibility(leadingEntityCode(qsoItemPanels().Fieldbox[Item::DXCCID].text()));
        qsoItemPanels().DXCCEntityCombo.setEnabled(enabled);
        qsoItemPanels().DXCCEntityComboLabel.setEnabled(enabled);
        qsoCommands().DeleteCmd.setEnabled(enabled && logPageDisplay().LogFirstCmd.enabled());
        const QString card = qsoItemPanels().Fieldbox[Item::QSL_Rcvd].text();
        const QString eqsl = qsoItemPanels().Fieldbox[Item::APP_Varnoke_EQSL_QSL_RCVD].text();
        const QString lotw = qsoItemPanels().Fieldbox[Item::APP_Varnoke_LotW_QSL_RCVD].text();
        // An empty card status allows confirming only, "Y" verifying only, and "V" neither.
        qslTab().ConfirmCmd.setEnabled(enabled && !statusIn(card, {"V", "M", "B", "E", "S", "Y"}));
        qslTab().VerifyCmd.setEnabled(enabled && statusIn(card, {"S", "M", "B", "E", "Y"}));
        qslTab().RRCmd.setEnabled(enabled);
        qslTab().eQSL_CFMCmd.setEnabled(enabled && !statusIn(eqsl, {"V", "Y"}));
        qslTab().eQSL_VFYCmd.setEnabled(enabled && eqsl == QLatin1String("Y"));
        // LotW has "S" as a further status that can no longer be confirmed but can be verified;
        // for eQSL only "Y" can be verified.
        qslTab().LoTW_CFMCmd.setEnabled(enabled && !statusIn(lotw, {"V", "S", "Y"}));
        qslTab().LoTW_VFYCmd.setEnabled(enabled && statusIn(lotw, {"S", "Y"}));
    });
}

// Touches no control; UpdateFieldVisibility does nothing until EnableItemBoxes(true) runs again.
void ResetItemEnablingState() { itemEnabling = ItemEnablingState(); }

} // namespace CorvelModule
