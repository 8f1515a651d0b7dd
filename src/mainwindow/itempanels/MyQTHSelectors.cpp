// Refilling every myQTH ID selector of the program from the sorted myQTH
// view, and bringing the current QSO's myQTH, the default myQTH ID and the
// default import myQTH ID into agreement with the table.
#include "mainwindow/itempanels/MyQTHSelectors.h"

#include "adif/import/ImportQSOsTab.h"
#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/EventLoop.h"
#include "reference/myqth/MyQTHRecords.h"
#include "reference/myqth/MyQTHsTab.h"
#include "tools/AdvancedFilter.h"

namespace CorvelModule {

// The scope's step number tells the error report how far the refill came; an exception skips the
// steps after it. The order matters: all lists are filled before the stored IDs are looked up in
// them.
void SyncMyQTHCombo() {
    Common::ProcedureScope scope("CorvelModule");
    using platform::forms::ComboBox;
    scope.step(0);
    try {
        CorvelSetup& setup = corvelSetup();
        QSOItemPanels& items = qsoItemPanels();
        MyQTHsTab& tab = myQTHsTab();
        ComboBox& qsoSelector = items.Fieldcombo[Item::MYQTHID];
        ComboBox& defaultSelector = setup.DefaultMyQTHIDCombo;
        ComboBox& importSelector = importQSOsTab().ImportQTHIDCombo;
        ComboBox& searchSelector = tab.MyQTHSearchCombo;
        Common::DebugLog(QStringLiteral("CorvelModule.SyncMyQTHCombo: DefaultMyQTHID = ") + defaultSelector.text());
        if (items.GetEditVisible())
            qsoCommands().EditCmd_Click();
        // Choosing an entry runs the selector's click reaction, which would write the entry into
        // the current QSO's item. The flag holds that back during the refill.
        items.SetIgnoreFieldComboClick(Item::MYQTHID, true);

        scope.step(1);
        // These four selectors begin with an empty entry, so row i of the view stands at index i +
        // 1. The search selector has none, and its row i stands at index i.
        ComboBox* withEmpty[] = {&qsoSelector, &capture().myQTHid, &defaultSelector, &importSelector};
        for (ComboBox* c : withEmpty)
            c->clear();
        searchSelector.clear();
        scope.step(2);
        for (ComboBox* c : withEmpty)
            c->addItem(QString());
        scope.step(3);
        dao::Recordset& view = tab.QTHPosition.recordset();
        // A view that is not open counts as no rows, which leaves the four selectors with their
        // empty entry alone.
        const int n = view.isOpen() ? view.recordCount() : 0;
        for (int i = 0; i < n; ++i) {
            // Stops before QTHIDListEntry is asked for an index of kMaxMyQTHs or more.
            if (i >= kMaxMyQTHs)
                throw platform::Error(9, QStringLiteral("Subscript out of range"));
            const QString id = QTHIDListEntry(i);
            for (ComboBox* c : withEmpty)
                c->addItem(id);
            searchSelector.addItem(id);
        }

        scope.step(4);
        // Read from the log's settings and not from the selector, whose earlier choice went with
        // the clearing above.
        const QString d = GetLogSetting(QStringLiteral("DefaultMyQTHID"));
        Common::DebugLog(QStringLiteral("   DefaultMyQTHID = ") + d);
        if (d.isEmpty()) {
            scope.step(5);
            defaultSelector.setListIndex(0);
        } else {
            scope.step(6);
            if (!Common::SetCombo(defaultSelector, d)) {
                Common::DebugLog(QStringLiteral("   ") + d + QStringLiteral(" Is Invalid"));
                // With one myQTH its ID stands at index 1, after the empty entry, and is stored as
                // the new default. With none, or with two or more, there is no single replacement,
                // so the default is emptied.
                if (n == 1) {
                    scope.step(7);
                    defaultSelector.setListIndex(1);
                    UpdateLogSetting(QStringLiteral("DefaultMyQTHID"), defaultSelector.list(1));
                } else {
                    scope.step(8);
                    defaultSelector.setListIndex(0);
                    UpdateLogSetting(QStringLiteral("DefaultMyQTHID"), QString());
                }
            }
            Common::DebugLog(QStringLiteral("   DefaultMyQTHID = ") + defaultSelector.text());
        }

        scope.step(9);
        // The selector follows the item box, not the other way round. An ID missing from the list
        // shows as the empty entry, while the item's text is left as it is.
        if (!Common::SetCombo(qsoSelector, items.Fieldbox[Item::MYQTHID].text()))
            qsoSelector.setListIndex(0);
        // Lets waiting events run while the clicks are still ignored; with the flag lifted first,
        // a late click could change the item.
        platform::forms::doEvents();
        scope.step(10);
        items.SetIgnoreFieldComboClick(Item::MYQTHID, false);

        scope.step(20);
        const QString m = GetLogSetting(QStringLiteral("DefaultImportQTHID"));
        if (m.isEmpty()) {
            scope.step(21);
            importSelector.setListIndex(0);
        } else {
            scope.step(22);
            // Follows the same rule as the default ID: a single myQTH replaces an unknown one,
            // otherwise the setting is emptied.
            if (!Common::SetCombo(importSelector, m)) {
                if (n == 1) {
                    scope.step(23);
                    importSelector.setListIndex(1);
                    UpdateLogSetting(QStringLiteral("DefaultImportQTHID"), importSelector.list(1));
                } else {
                    scope.step(24);
                    UpdateLogSetting(QStringLiteral("DefaultImportQTHID"), QString());
                    // Here an unknown ID leaves nothing selected, index -1, unlike an empty
                    // setting, which selects the empty entry at index 0.
                    importSelector.setListIndex(-1);
                }
            }
        }
        // The advanced window's modifier offers the same IDs.
        advancedFilter().modifier.SyncMyQTHCombo();
        Common::DebugLog(QStringLiteral("CorvelModule.SyncMyQTHCombo complete"));
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

} // namespace CorvelModule
