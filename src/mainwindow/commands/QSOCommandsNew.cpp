// Creating a new QSO, and Undo of the current QSO's unsaved changes.
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/QSOCommands.h"

#include "common/Options.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOAdd.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSONumbers.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "platform/dao/Errors.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"

namespace {


// The QSO that was current when New began, to go back to when New fails.
struct PreviousRow {
    bool any = false;
    dao::Bookmark mark;
};

PreviousRow previousRowOf(dao::Recordset& rs) {
    PreviousRow row;
    try {
        if (rs.recordCount() == 0 || rs.bof() || rs.eof() || rs.editMode() == dao::EditMode::Add)
            return row;
        row.mark = rs.bookmark();
        row.any = true;
    } catch (const std::exception&) {
    }
    return row;
}

// Makes that QSO current again: by its bookmark, or by its row when the
// display was opened anew meanwhile (a filter removed).
bool returnToRow(dao::Recordset& rs, const PreviousRow& row) {
    if (!row.any || !rs.isOpen())
        return false;
    try {
        rs.setBookmark(row.mark);
        return true;
    } catch (const std::exception&) {
    }
    return CorvelModule::MoveLogDisplayToRow(row.mark.rowid);
}

// What New tells the operator when it stored nothing of the new QSO.
QString nothingStored(const QString& what, const QString& why) {
    return what + QStringLiteral(" (") + why +
           QStringLiteral("); nothing of it was stored, and the QSO that was current is shown as the log holds it");
}

} // namespace

void QSOCommands::NewCmd_Click() {
    if (logSession().lock().commandInProgress())
        return;
    const Common::ProcedureScope scope("CorvelMain");
    try {
        Common::DebugLog(scope.name() + QStringLiteral(": Start"));
        Common::CommandLockScope lock(logSession().lock());
        NewQSOCommand();
        Common::DebugLog(scope.name() + QStringLiteral(": Complete"));
    } catch (const std::exception& e) {
        scope.report(e);
        RestoreSortPending = false;
    }
}

bool QSOCommands::CreateNewQSOForEntry() {
    // The result alone decides: the log's row count would also count a row
    // another program added meanwhile.
    if (!CreateNewQSO())
        return false;
    SaveCmd[0].setCaption(QStringLiteral("Log"));
    if (qsoItemPanels().GetEditVisible())
        EditCmd_Click();
    RestoreSortPending = true;
    return true;
}

bool QSOCommands::NewQSOCommand() {
    if (CreateNewQSOForEntry())
        return true;
    if (!NewQSOFailure.isEmpty()) {
        Common::WriteErrorLog(QStringLiteral("CorvelMain.NewCmd_Click: new QSO not created: ") + NewQSOFailure);
        platform::Dialogs::current().msgBox(QStringLiteral("the new QSO could not be created: ") + NewQSOFailure,
                                            platform::vbOKOnly, CorvelModule::GetProgramName());
    }
    return false;
}

// Every item of the new row empty: a selector's first entry, every other
// box the empty text; the entity selector back to its first entry.
void QSOCommands::ClearNewQSOItems() {
    for (int item = 0; item < Item::Count; ++item) {
        if (CorvelModule::FieldIsCombo(static_cast<qint16>(item)) && qsoItemPanels().Fieldcombo.exists(item)) {
            ComboBox& selector = qsoItemPanels().Fieldcombo[item];
            if (selector.listCount() == 0)
                continue;
            selector.setListIndex(0);
            platform::forms::doEvents();
            qsoItemPanels().SetIgnoreFieldBoxChange(item, false);
            if (qsoItemPanels().Fieldbox[item].text() != selector.text())
                qsoItemPanels().Fieldbox[item].setText(selector.text());
        } else {
            qsoItemPanels().Fieldbox[item].setText(QString());
        }
    }
    if (qsoItemPanels().DXCCEntityCombo.listIndex() > 0) {
        qsoItemPanels().DXCCEntityCombo.setListIndex(0);
        platform::forms::doEvents();
    }
}

bool QSOCommands::SettleCurrentQSO(CurrentQSO current, Common::ProcedureScope& scope) {
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    if (rs.recordCount() < 1)
        return true;
    // A stored QSO that is only shown: nothing of it is written, so its
    // end time is not settled and its items are not checked.
    const bool leftAsStored = current == CurrentQSO::LeaveStoredQSO && !CorvelModule::RecordModified() &&
                              SaveCmd[0].caption() != QLatin1String("Log") &&
                              !qsoItemPanels().Fieldbox[Item::Call].text().trimmed().isEmpty();
    scope.step(2);
    if (leftAsStored) {
        Common::DebugLog(scope.name() + QStringLiteral(": leaving the current QSO as stored"));
    } else {
        if (!qsoItemPanels().Fieldbox[Item::QSO_End].text().isEmpty()) {
            if (!ValidField(Item::QSO_End) || qsoItemPanels().FieldError(Item::QSO_End))
                CorvelModule::DefaultQSOEndTime();
        } else if (Options::AutoSetDateTimeCheck()) {
            CorvelModule::SetQSOEndTime();
        } else {
            CorvelModule::DefaultQSOEndTime();
        }
        LastSavedQSOEnd = qsoItemPanels().Fieldbox[Item::QSO_End].text();
        if (!ValidFields(false)) {
            Common::DebugLog(scope.name() + QStringLiteral(": invalid fields in current record"));
            return false;
        }
    }
    scope.step(3);
    if (CorvelModule::RecordModified()) {
        if (rs.editMode() == dao::EditMode::None)
            rs.edit();
        rs.setValue(CorvelModule::QSOFieldName(Item::BROKEN), dao::Value(QString()));
        Common::DebugLog(scope.name() + QStringLiteral(": saving modified record"));
        // A QSO that could not be written stays current with its
        // edits; the store has told the operator.
        if (!CorvelModule::StoreCurrentQSO(
                scope.name() + QStringLiteral(": saving modified record")))
            return false;
        CorvelModule::AudibleFeedback();
    } else if (rs.editMode() != dao::EditMode::None) {
        rs.cancelUpdate();
        logPageDisplay().LogPosition.updateControls();
    }
    return true;
}

bool QSOCommands::CreateNewQSO(CurrentQSO current) {
    Common::ProcedureScope scope("CorvelMain");
    const auto state = [&] { return scope.reached().value_or(0); };
    NewQSOFailure.clear();
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    PreviousRow previous;
    // A failure once the new row is begun: nothing of it is stored, and the
    // QSO that was current is current again, its boxes showing it as stored.
    const auto failNew = [&](const QString& why) {
        Common::WriteErrorLog(scope.name() + QStringLiteral(": new QSO not created, state = ") +
                              QString::number(state()) + QStringLiteral(": ") + why);
        bool back = false;
        try {
            logPageDisplay().LogPosition.updateControls();
            if (rs.isOpen() && rs.editMode() != dao::EditMode::None)
                rs.cancelUpdate();
            back = returnToRow(rs, previous);
            logPageDisplay().LogPosition.updateControls();
            // No new QSO is under way any longer: the entity selector and the
            // QSO panel's caption show the QSO that is current again, which
            // the boxes' reactions left alone while the new one was begun.
            CreatingNewQSO = false;
            qsoItemPanels().ShowEntityOfCurrentQSO();
        } catch (const std::exception& e) {
            Common::ReportError(e, scope.name() + QStringLiteral(": returning to the current QSO"));
        }
        try {
            CorvelModule::SetModified(false, scope.name());
            ResetOriginalValues();
            CorvelModule::SetFieldEnable(back);
            CorvelModule::UpdateCaption(QString());
            qsoItemPanels().FocusOnDefaultSpecifiedLabel();
            logPageDisplay().SetRowColFocus(1);
        } catch (const std::exception& e) {
            Common::ReportError(e, scope.name() + QStringLiteral(": returning to the current QSO"));
        }
        CreatingNewQSO = false;
        CorvelModule::EnableLogActions(true, QString(), false);
        NewQSOFailure = why;
        return false;
    };
    try {
        Common::DebugLog(scope.name() + QStringLiteral(": Start"));
        if (!CorvelModule::LogOpen()) {
            Common::DebugLog(scope.name() + QStringLiteral(": log not open"));
            return false;
        }
        scope.step(1);
        if (!SettleCurrentQSO(current, scope))
            return false;
        if (rs.recordCount() >= 1)
            previous = previousRowOf(rs);
        scope.step(4);
        if (logPageDisplay().LogFiltered()) {
            Common::DebugLog(QStringLiteral("CorvelMain.NewCmd: clearing Log Page Display filter"));
            logPageDisplay().SetSuppressRowChangeLookup(true);
            logPageDisplay().FilterClear(false);
            logPageDisplay().SetSuppressRowChangeLookup(false);
        }
        CreatingNewQSO = true;
        qsoItemPanels().ClearFieldErrors();
        try {
            rs.addNew();
        } catch (const platform::Error& e) {
            if (e.number() != dao::err::CancelledByObject)
                throw;
            Common::DebugLog(scope.name() + QStringLiteral(": Add New failed due to 3426"));
            if (rs.editMode() == dao::EditMode::None && rs.recordCount() > 0)
                rs.edit();
            Common::DebugLog(QStringLiteral("CorvelMain.NewCmd: saving modified record in AddNewFailure"));
            // A QSO that could not be written stays current with its edits;
            // the store has told the operator.
            if (!CorvelModule::StoreCurrentQSO(
                    QStringLiteral("CorvelMain.NewCmd: saving modified record in AddNewFailure"))) {
                CreatingNewQSO = false;
                CorvelModule::EnableLogActions(true, QString(), false);
                return false;
            }
            rs.addNew();
        }
        scope.step(5);
        CorvelModule::SetFieldEnable(true);
        ClearNewQSOItems();
        scope.step(6);
        ResetOriginalValues();

        // The QSO number is taken first, so that a number is never given
        // twice; the row then goes into the log whole, in one write, text
        // items empty and numbered.
        scope.step(7);
        QString why;
        const qint64 number = CorvelModule::TakeNextQSONumber(QStringLiteral("CorvelMain.CreateNewQSO"), &why);
        if (number < 0)
            return failNew(nothingStored(QStringLiteral("its QSO number could not be stored"), why));
        const QString numberText = QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
        for (int item = 0; item < CorvelModule::kQSOFieldCount; ++item) {
            const qint16 type = CorvelModule::QSOFieldType(item);
            if (type == CorvelModule::kTextType || type == CorvelModule::kMemoType)
                rs.setValue(CorvelModule::QSOFieldName(item), dao::Value(QString()));
        }
        qsoItemPanels().Fieldbox[Item::APP_Varnoke_QSO_NUMBER].setText(QString::number(number));
        rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER), dao::Value(static_cast<qint32>(number)));
        // Until a save writes it, the row is the entry in progress, which the
        // next opening removes should the program end before then.
        rs.setValue(CorvelModule::QSOFieldName(Item::BROKEN), dao::Value(CorvelModule::kUnsavedEntryMark));
        Common::DebugLog(scope.name() + QStringLiteral(": saving empty new record"));
        LogGridAfterUpdateFired = false;
        if (!CorvelModule::StoreEntryInProgress(scope.name() + QStringLiteral(": saving empty new record"), &why))
            return failNew(nothingStored(QStringLiteral("it could not be stored in the log"), why));
        platform::forms::doEvents();
        Common::DebugLog(scope.name() + QStringLiteral(": new record cleared and updated"));

        // The new record must be the current row: the written row, with the
        // item boxes empty.
        scope.step(8);
        const dao::Bookmark written = rs.lastModified();
        bool current = false;
        try {
            scope.step(9);
            const QString begin = qsoItemPanels().Fieldbox[Item::QSO_Begin].text();
            current = written.isValid() && rs.editMode() != dao::EditMode::Add && !rs.bof() && !rs.eof() &&
                      rs.bookmark() == written && qsoItemPanels().Fieldbox[Item::Call].text().isEmpty() &&
                      qsoItemPanels().Fieldbox[Item::Band].text().isEmpty() && qsoItemPanels().Fieldbox[Item::Mode].text().isEmpty() &&
                      (begin.isEmpty() || begin == platform::ole::kNoDateText);
        } catch (const std::exception&) {
            current = false;
        }
        if (!current) {
            scope.step(10);
            Common::DebugLog(scope.name() + QStringLiteral(": newly-created QSO not selected"));
            bool found = false;
            if (written.isValid() && rs.editMode() != dao::EditMode::Add) {
                try {
                    rs.setBookmark(written);
                    found = true;
                } catch (const std::exception&) {
                }
            }
            if (!found) {
                scope.step(11);
                Common::ReportError(0, scope.name() + QStringLiteral(": unable to create new QSO"));
                Common::WriteErrorLog(QStringLiteral("   LogGridAfterUpdateFired = ") + Common::TrueFalseText(LogGridAfterUpdateFired));
                Common::WriteErrorLog(QStringLiteral("   CallField = ") + qsoItemPanels().Fieldbox[Item::Call].text());
                Common::WriteErrorLog(QStringLiteral("   BandField = ") + qsoItemPanels().Fieldbox[Item::Band].text());
                Common::WriteErrorLog(QStringLiteral("   ModeField = ") + qsoItemPanels().Fieldbox[Item::Mode].text());
                // The empty row stays in the log, where the next opening
                // reports it among the unfinished QSOs.
                return failNew(QStringLiteral("its empty row was stored as QSO number ") + numberText +
                               QStringLiteral(" but could not be made current; the QSO that was current is shown "
                                              "again"));
            }
            scope.step(12);
            ClearNewQSOItems();
            scope.step(14);
        }
        scope.step(16);
        if (rs.editMode() == dao::EditMode::None)
            rs.edit();
        logPageDisplay().LogPosition.updateControls();
        scope.step(19);
        CorvelModule::UpdateCaption(QString());
        scope.step(20);
        qsoItemPanels().FocusOnSpecifiedLabel(-1);
        qsoItemPanels().SafeFocus(qsoItemPanels().Fieldbox[Item::Call], true);
        logPageDisplay().SetRowColFocus(1);
        CorvelModule::EnableLogActions(true, QString(), false);
        platform::forms::doEvents();
        CreatingNewQSO = false;
        Common::DebugLog(scope.name() + QStringLiteral(": Complete"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", state = ") + QString::number(state()));
        CorvelModule::LogFieldBoxes();
        if (state() < 4) {
            CreatingNewQSO = false;
            CorvelModule::EnableLogActions(true, QString(), false);
            NewQSOFailure = Common::ErrorDescription(e);
            return false;
        }
        return failNew(nothingStored(QStringLiteral("an error occurred"), Common::ErrorDescription(e)));
    }
}

void QSOCommands::RevertCmd_Click() {
    if (logSession().lock().commandInProgress())
        return;
    const Common::ProcedureScope scope("CorvelMain");
    scope.guard([&] {
        Common::CommandLockScope lock(logSession().lock());
        logPageDisplay().LogPosition.updateControls();
        CorvelModule::SetModified(false, scope.name());
        CorvelModule::SetMainQSOActive(false);
        ResetOriginalValues();
        for (int item : {Item::State, Item::CNTY})
            qsoItemPanels().Fieldbox[item].zOrder(0);
        qsoItemPanels().FocusOnCurrentLabel();
    });
}
