// Selector lists that depend on options which change while the program runs.
#include "logdb/Items.h"
#include "mainwindow/itempanels/ItemPanels.h"

#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "config/setup/CorvelSetup.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

namespace CorvelModule {

// Can be run again whenever the option changes: the list is emptied and rebuilt from the current
// setting, so entries neither pile up nor linger.
void InitializeQSLRcvdCombo() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        QSOItemPanels& items = qsoItemPanels();
        platform::forms::ComboBox& selector = items.Fieldcombo[Item::QSL_Rcvd];
        selector.clear();
        for (const char* entry : {"", "R", "Y", "S", "V", "I", "X"})
            selector.addItem(QString::fromLatin1(entry));
        // Read once and used for both the extra entries and the visibility of keys 12 to 14, which
        // keeps the two in agreement. A key that does not exist is skipped.
        const bool partialCredit = Options::DXCCPartialCreditCheck();
        if (partialCredit)
            for (const char* entry : {"E", "B", "M"})
                selector.addItem(QString::fromLatin1(entry));
        for (int key = 12; key <= 14; ++key)
            if (qsoItemPanels().QSLKey.exists(key))
                qsoItemPanels().QSLKey[key].setVisible(partialCredit);
    });
}

} // namespace CorvelModule
