// The operator's edits of the current QSO's items as far as the QSO's life
// cycle needs them: the snapshot's capture, the modified flag, the selectors
// that feed their item boxes, and the focus.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemPanelsWiring.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/qso/QSOEditState.h"
#include "reference/ItemAccess.h"
#include "mainwindow/shared/QSOCommands.h"

#include <QLineEdit>
#include <algorithm>

void ItemPanelsWiring::WireItemEditing(QSOItemPanels& panels) {
    QSOItemPanels* p = &panels;
    for (int item = 0; item < Item::Count; ++item) {
        QLineEdit* line = p->Fieldbox[item].lineEdit();
        if (!line)
            continue;
        QObject::connect(line, &QLineEdit::textEdited, line, [p, item] { p->Fieldbox_Edited(item); });
    }
}

void QSOItemPanels::Fieldbox_Edited(int item) {
    Common::ProcedureScope("CorvelMain").guard([&] {
        const QString text = Fieldbox[item].text();
        qsoCommands().SetCurrentValue(item, item == Item::Call ? text.toUpper() : text);
        SetFieldError(item, false);
        // A grid square's mark (which turns uploaded statuses to "M") comes
        // from its key release, once the text is a square or blank.
        if (item != Item::GRIDSQUARE && (item < Item::APP_Varnoke_Grid2 || item > Item::APP_Varnoke_Grid4))
            CorvelModule::SetFieldModified(item, true, true);
        if (!qsoCommands().CreatingNewQSO)
            CorvelModule::SetModified(true, QStringLiteral("CorvelMain.Fieldbox_Change"));
    });
}

