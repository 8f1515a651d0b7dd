// Entity names in the log grid's prefix column.
#include "mainwindow/shared/EntityNames.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "platform/core/Error.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"
#include "reference/entities/EntityDatabase.h"
#include "common/TextHelpers.h"

#include <vector>

namespace {

// Fills the grid's prefix column with texts that name the entity beside its prefix.
// DisplayEntityNames reads the progress recordset row by row and stores each pair twice: in
// PrefixNames, which serves the grid, and in one list that lasts as long as the program.
// RestoreEntityNames refills PrefixNames from that list without reading the log, so it brings back
// what the latest DisplayEntityNames call collected.
struct EntityNameItem {
    QString value;
    QString displayText;
};

struct EntityNamesState {
    std::vector<EntityNameItem> items;
};

EntityNamesState& entityNamesState() {
    static EntityNamesState state;
    return state;
}

bool gridHasPrefixColumn() {
    return logPageDisplay().LogGrid.model()->columnOf(CorvelModule::QSOFieldName(Item::DXCCPrefix)) >= 0;
}

} // namespace

namespace CorvelModule {

void DisplayEntityNames(bool enabled) {
    Common::ProcedureScope scope("CorvelModule");
    scope.step(0);
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.DisplayEntityNames: Enabled = ") +
                         Common::TrueFalseText(enabled));
        EntityNamesState& names = entityNamesState();
        // Emptied before the tests below, so each early return leaves no old names for
        // RestoreEntityNames.
        names.items.clear();
        LogPageDisplay& display = logPageDisplay();
        if (!enabled) {
            scope.step(1);
            if (display.PrefixNames.show(false))
                display.LogGrid.repaintRows();
            return;
        }
        scope.step(2);
        if (!gridHasPrefixColumn())
            return;
        // Names are switched on before the log is tested: without an open log the column stays in
        // this mode with no entries.
        display.PrefixNames.show(true);
        display.PrefixNames.clear();
        display.LogGrid.repaintRows();
        if (!LogOpen())
            return;
        dao::Recordset progress = GetProgressRecordset();
        if (!progress.isOpen() || progress.recordCount() == 0)
            return;
        scope.step(3);
        const QString filter = progress.filter();
        // In DAO a filter acts on recordsets opened from the one that carries it. It is lifted
        // while rows is opened, so rows also holds the entities it would hide, and is then put
        // back for other users of progress.
        progress.setFilter(QString());
        dao::Recordset rows = progress.openRecordset();
        progress.setFilter(filter);
        scope.step(4);
        // Needs at least one row, which the recordCount test above ensures.
        rows.moveFirst();
        scope.step(5);
        // The window stays responsive while a large log's names are built.
        platform::forms::TimeSlicedYield yield;
        while (!rows.eof()) {
            scope.step(6);
            const dao::Value code = rows.value(QStringLiteral("CountryCode"));
            // A null code becomes empty text and is still looked up and added.
            const QString codeText = code.isNull() ? QString() : code.toString();
            const QString name = GetDXCCEntity(codeText);
            const QString prefix = GetDXCCEntityPrefix(codeText);
            scope.step(7);
            display.PrefixNames.add(prefix, prefix + QStringLiteral(" - ") + name);
            scope.step(8);
            // The row past the limit throws after it has joined PrefixNames but before it joins
            // the list; the catch repaints the names added so far and reports.
            if (static_cast<int>(names.items.size()) >= kMaxEntityNameItems)
                throw platform::Error(9, QStringLiteral("Subscript out of range"));
            names.items.push_back({prefix, prefix + QStringLiteral(" - ") + name});
            scope.step(9);
            rows.moveNext();
            yield.yield();
        }
        scope.step(10);
        rows.close();
        display.LogGrid.repaintRows();
    } catch (const std::exception& e) {
        logPageDisplay().LogGrid.repaintRows();
        scope.report(e);
    }
}

void RestoreEntityNames() {
    Common::ProcedureScope("CorvelModule").guard([&] {
        Common::DebugLog(QStringLiteral("CorvelModule.RestoreEntityNames"));
        LogPageDisplay& display = logPageDisplay();
        display.PrefixNames.show(true);
        display.PrefixNames.clear();
        platform::forms::TimeSlicedYield yield;
        // A copy: an event run between the items may rebuild the list.
        const std::vector<EntityNameItem> items = entityNamesState().items;
        for (const EntityNameItem& item : items) {
            display.PrefixNames.add(item.value, item.displayText);
            yield.yield();
        }
        display.LogGrid.repaintRows();
    });
}

// One item per row read, with no check for repeats: two rows with the same prefix count as two.
int GetEntityNameItemCount() { return static_cast<int>(entityNamesState().items.size()); }

void ResetEntityNamesState() { entityNamesState().items.clear(); }

} // namespace CorvelModule
