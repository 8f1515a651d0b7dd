// Storing the current QSO: its item boxes as a QSO record through the log's
// store path (logdb/qso/QSOStorePath.h), the boxes showing the stored texts.
#include "mainwindow/shared/QSOStore.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSOStorePath.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "common/TextHelpers.h"

namespace {

// The boxes of the items the normaliser changed show its texts (a bound box
// writes its text into the current row's edit buffer).
void showChanged(const QSORecord& qso, const CorvelModule::ItemSet& changed) {
    QSOItemPanels& items = qsoItemPanels();
    for (int item = 0; item < Item::Count; ++item)
        if (changed.test(static_cast<size_t>(item)) && items.Fieldbox[item].text() != qso[item])
            items.Fieldbox[item].setText(qso[item]);
}

// Set while StoreEntryInProgress stores.
bool storingEntryInProgress = false;

} // namespace

namespace CorvelModule {

QSORecord QSOFromCurrentItemBoxes() {
    QSORecord qso;
    const auto& boxes = qsoItemPanels().Fieldbox;
    for (int item = 0; item < Item::Count; ++item)
        if (boxes.exists(item))
            qso[item] = boxes[item].text();
    return qso;
}

void CapitalizeFieldBoxes() {
    Common::ProcedureScope("CorvelModule").guard([] {
        QSORecord qso = QSOFromCurrentItemBoxes();
        showChanged(qso, CapitalizeQSO(qso));
    });
}

QSORecord NormalizeFieldboxes() {
    const Common::ProcedureScope scope("CorvelModule");
    QSORecord qso = QSOFromCurrentItemBoxes();
    try {
        showChanged(qso, NormalizeQSO(qso, NormalizeFor::Boxes));
    } catch (const std::exception& e) {
        scope.report(e);
        LogCurrentFieldBoxes();
    }
    return qso;
}

bool StoreEntryInProgress(const QString& callerInfo, QString* failure) {
    storingEntryInProgress = true;
    const bool stored = StoreCurrentQSO(callerInfo, failure);
    storingEntryInProgress = false;
    return stored;
}

bool StoreCurrentQSO(const QString& callerInfo, QString* failure) {
    return StoreCurrentQSORecord(callerInfo, failure).has_value();
}

std::optional<QSORecord> StoreCurrentQSORecord(const QString& callerInfo, QString* failure, bool checkpoint) {
    const Common::ProcedureScope scope("CorvelModule", "UpdateLogPositionRecordset");
    try {
        Common::DebugLog(scope.name());
        QSORecord qso = NormalizeFieldboxes();
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        if (rs.editMode() == dao::EditMode::None) {
            Common::DebugLog(scope.name() + QStringLiteral(": CallerInfo = ") + callerInfo +
                             QStringLiteral(", CorvelMain.LogPosition.Recordset.EditMode = dbEditNone"));
            rs.edit();
        }
        if (!storingEntryInProgress && rs.value(QSOFieldName(Item::BROKEN)).toString() == kUnsavedEntryMark) {
            logPageDisplay().LogPosition.setBoundText(QSOFieldName(Item::BROKEN), QString());
            qso[Item::BROKEN].clear();
        }
        // The bound boxes wrote their edits into the row as they were typed
        // (those that could not be written then are written now), so only
        // what the store path itself changes is left to write; a row without
        // edits (a new, empty one) is stored as it stands.
        logPageDisplay().LogPosition.writeEdits();
        StoreQSOOrThrow(rs, qso, {NormalizeFor::Boxes, false, checkpoint});
        Common::DebugLog(scope.name() + QStringLiteral(": complete"));
        return qso;
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(": CallerInfo = ") + callerInfo);
        const QString description = Common::ErrorDescription(e);
        try {
            const dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
            Common::WriteErrorLog(QStringLiteral("   CorvelMain.LogPosition.Recordset.BOF = ") + Common::TrueFalseText(rs.bof()));
            Common::WriteErrorLog(QStringLiteral("   CorvelMain.LogPosition.Recordset.EOF = ") + Common::TrueFalseText(rs.eof()));
        } catch (const std::exception&) {
        }
        LogCurrentFieldBoxes();
        // The row keeps its edit mode and the boxes their values, so that a
        // later store can complete it. A caller that takes the failure tells
        // the operator itself; otherwise the operator is told here.
        if (failure) {
            *failure = description;
        } else {
            try {
                platform::Dialogs::current().msgBox(
                    QStringLiteral("the QSO could not be stored in the log (") + description +
                        QStringLiteral("); its items are kept as entered, so that you can correct them and save again"),
                    platform::vbOKOnly, GetProgramName());
            } catch (const std::exception&) {
            }
        }
        return std::nullopt;
    }
}

} // namespace CorvelModule
