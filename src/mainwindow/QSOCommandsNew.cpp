// Creating a new QSO, and Undo of the current QSO's unsaved changes.
#include "logdb/Items.h"
#include "mainwindow/QSOCommands.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "config/CorvelSetup.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/QSOEditWindow.h"
#include "platform/dao/Errors.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"
#include "mainwindow/LogPageDisplay.h"
#include "mainwindow/CorvelMain.h"
#include "mainwindow/QSOItemPanels.h"

#include <limits>

namespace {


// The highest QSO number the log holds (0 when none reads as a number).
qint64 highestQSONumber() {
    // Stays 0 when the table is empty or no row holds a readable positive number, and
    // nextQSONumber then hands out 1.
    qint64 highest = 0;
    // The table is opened on its own instead of going through the Log Page Display's recordset, so
    // the scan does not move the current QSO.
    dao::Recordset table = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"),
                                                                         dao::RecordsetType::Table, true);
    const QString field = CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER);
    for (int row = 0; row < table.recordCount(); ++row) {
        table.setAbsolutePosition(row);
        bool ok = false;
        const qint64 n = table.value(field).toLongLong(&ok);
        if (ok && n > highest)
            highest = n;
    }
    table.close();
    return highest;
}

// The next QSO number: LastQSONumber plus one. A setting that does not read
// as a number continues after the highest number in the log, so that no
// number repeats.
qint64 nextQSONumber() {
    const QString setting = CorvelModule::GetLogSetting(QStringLiteral("LastQSONumber"));
    bool ok = false;
    // Read in base 10, so the leading zeros that CreateNewQSO writes do no harm: "00000041" reads
    // as 41 and gives 42.
    const qint64 last = setting.trimmed().toLongLong(&ok);
    // The number is stored as a qint32, so the setting must fit one, and the upper test is strict
    // to leave room for the added one: 2147483646 still gives 2147483647, while 2147483647 itself
    // goes on to the scan of the log.
    if (ok && last >= std::numeric_limits<qint32>::min() && last < std::numeric_limits<qint32>::max())
        return last + 1;
    Common::WriteErrorLog(QStringLiteral("CorvelMain.CreateNewQSO: invalid LastQSONumber: ") + setting);
    return highestQSONumber() + 1;
}

} // namespace

// Runs CreateNewQSO with the command flag raised, then judges the outcome by two signs together:
// its result, and a log that has grown by exactly one QSO. The normal end and the catch both lower
// the flag and restore the pointer.
void QSOCommands::NewCmd_Click() {
    if (corvelMain().MainCommandInProgress())
        return;
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.NewCmd_Click: Start"));
        // CreateNewQSO runs doEvents, which can deliver another click before this one has
        // finished; with the flag already up, the test at the top turns that click away.
        corvelMain().SetCommandInProgress(true);
        corvelMain().SetMousePointer(11);
        const qint32 initialQSOCount = CorvelModule::LogSize();
        const bool newSucceeded = CreateNewQSO();
        const qint32 currentQSOCount = CorvelModule::LogSize();
        // With 120 QSOs before, only 121 afterwards together with a true result counts as success;
        // true with the count still at 120 goes to the branch below.
        if (currentQSOCount == initialQSOCount + 1 && newSucceeded) {
            SaveCmd[0].setCaption(QStringLiteral("Log"));
            if (qsoItemPanels().GetEditVisible())
                EditCmd_Click();
            RestoreSortPending = true;
        } else if (CorvelModule::LogOpen() && ValidFields(false)) {
            Common::WriteErrorLog(QStringLiteral("CorvelMain.NewCmd_Click: new QSO not created"));
            Common::WriteErrorLog(QStringLiteral("   InitialQSOCount = ") + QString::number(initialQSOCount));
            Common::WriteErrorLog(QStringLiteral("   CurrentQSOCount = ") + QString::number(currentQSOCount));
            Common::WriteErrorLog(QStringLiteral("   NewSucceeded = ") + Common::TrueFalseText(newSucceeded));
            const QString support = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                             QStringLiteral("SupportEmail"), QString());
            platform::Dialogs::current().msgBox(
                QStringLiteral("Varnoke is unable to create an empty database record into which to save this QSO; "
                               "please attach the errorlog.txt file from your Varnoke folder to an email message and "
                               "send it to ") +
                    (support.isEmpty() ? QStringLiteral("Varnoke's support") : support),
                platform::vbOKOnly, QStringLiteral("Varnoke program error"));
        }
        Common::DebugLog(QStringLiteral("CorvelMain.NewCmd_Click: Complete"));
        corvelMain().SetMousePointer(0);
        corvelMain().SetCommandInProgress(false);
    } catch (const std::exception& e) {
        // Without the reset of the flag on this path too, the test at the top would refuse later
        // clicks after a single failure.
        Common::ReportError(e, QStringLiteral("CorvelMain.NewCmd_Click"));
        corvelMain().SetMousePointer(0);
        RestoreSortPending = false;
        corvelMain().SetCommandInProgress(false);
    }
}

// Every item of the new row empty: a selector's first entry, every other
// box the empty text; the entity selector back to its first entry.
void QSOCommands::ClearNewQSOItems() {
    for (int item = 0; item < Item::Count; ++item) {
        if (CorvelModule::FieldIsCombo(static_cast<qint16>(item)) && qsoItemPanels().Fieldcombo.exists(item)) {
            ComboBox& selector = qsoItemPanels().Fieldcombo[item];
            // A selector without entries has no first entry to take, so its item's box is left as
            // it stands.
            if (selector.listCount() == 0)
                continue;
            selector.setListIndex(0);
            // Lets whatever the new selection set off run first. The box is then compared with the
            // selector and written only when the two differ, which spares a needless change of its
            // text.
            platform::forms::doEvents();
            qsoItemPanels().SetIgnoreFieldBoxChange(item, false);
            if (qsoItemPanels().Fieldbox[item].text() != selector.text())
                qsoItemPanels().Fieldbox[item].setText(selector.text());
        } else {
            qsoItemPanels().Fieldbox[item].setText(QString());
        }
    }
    // An index of 0 or -1 needs no reset, so the selector is changed only when a later entry is
    // chosen.
    if (qsoItemPanels().DXCCEntityCombo.listIndex() > 0) {
        qsoItemPanels().DXCCEntityCombo.setListIndex(0);
        platform::forms::doEvents();
    }
}

// Settles the current QSO's edits, adds an empty row, makes sure that row is the current one, and
// only then numbers it and leaves it open for editing. The state variable holds the last step
// reached, so that the catch can report where a failure happened. A false result can come before
// anything was added (no log, invalid fields, failed save) or after the add.
bool QSOCommands::CreateNewQSO() {
    qint16 state = 0;
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.CreateNewQSO: Start"));
        if (!CorvelModule::LogOpen()) {
            Common::DebugLog(QStringLiteral("CorvelMain.CreateNewQSO: log not open"));
            return false;
        }
        state = 1;
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        // An empty log has no current QSO to complete or save, so this whole step falls away.
        if (rs.recordCount() >= 1) {
            state = 2;
            // An end time already entered is kept unless it is invalid or marked as an error, in
            // which case the default replaces it. An empty one is set by SetQSOEndTime when the
            // automatic date and time box is ticked, and by the default otherwise.
            if (!qsoItemPanels().Fieldbox[Item::QSO_End].text().isEmpty()) {
                if (!ValidField(Item::QSO_End) || qsoItemPanels().FieldError(Item::QSO_End))
                    CorvelModule::DefaultQSOEndTime();
            } else if (corvelSetup().AutoSetDateTimeCheck.value() == 1) {
                CorvelModule::SetQSOEndTime();
            } else {
                CorvelModule::DefaultQSOEndTime();
            }
            // Taken once the end time is settled and before ClearNewQSOItems empties the box,
            // after which the value could no longer be read here.
            LastSavedQSOEnd = qsoItemPanels().Fieldbox[Item::QSO_End].text();
            // Tested after the end time has been filled in, so that an end time left empty does
            // not by itself block the save. Refusing here, before addNew, keeps the QSO current
            // with its edits.
            if (!ValidFields(false)) {
                Common::DebugLog(QStringLiteral("CorvelMain.CreateNewQSO: invalid fields in current record"));
                return false;
            }
            state = 3;
            if (CorvelModule::RecordModified()) {
                // A DAO row accepts setValue only while it is being edited or added, so the edit
                // is opened unless one is under way.
                if (rs.editMode() == dao::EditMode::None)
                    rs.edit();
                // The row has just passed ValidFields, so its BROKEN item is emptied in the same
                // write.
                rs.setValue(CorvelModule::QSOFieldName(Item::BROKEN), dao::Value(QString()));
                Common::DebugLog(QStringLiteral("CorvelMain.CreateNewQSO: saving modified record"));
                // A QSO that could not be written stays current with its edits.
                if (!CorvelModule::UpdateLogPositionRecordset(
                        QStringLiteral("CorvelMain.CreateNewQSO: saving modified record")))
                    return false;
                CorvelModule::AudibleFeedback();
            } else if (rs.editMode() != dao::EditMode::None) {
                // An edit is open but nothing was changed: it is dropped and the boxes are
                // reloaded from the row, so that no edit is pending when addNew is called.
                rs.cancelUpdate();
                logPageDisplay().LogPosition.updateControls();
            }
        }
        state = 4;
        // An empty row may not match the filter, so the filter goes before the row is added, but
        // after the edits of the current QSO have been dealt with.
        if (CorvelModule::GetLogFiltered()) {
            Common::DebugLog(QStringLiteral("CorvelMain.NewCmd: clearing Log Page Display filter"));
            logPageDisplay().FilterClear(false);
        }
        // Stays raised while the boxes and the row are being prepared. Every way out below,
        // including the catch, has to lower it again.
        CreatingNewQSO = true;
        qsoItemPanels().ClearFieldErrors();
        try {
            rs.addNew();
        } catch (const platform::Error& e) {
            // Only this one error gets a second attempt: the pending edit is written and addNew is
            // called once more. Other errors, and a failure of the second addNew, go to the outer
            // catch.
            if (e.number() != dao::err::CancelledByObject)
                throw;
            Common::DebugLog(QStringLiteral("CorvelMain.CreateNewQSO: Add New failed due to 3426"));
            if (rs.editMode() == dao::EditMode::None && rs.recordCount() > 0)
                rs.edit();
            Common::DebugLog(QStringLiteral("CorvelMain.NewCmd: saving modified record in AddNewFailure"));
            CorvelModule::UpdateLogPositionRecordset(QStringLiteral("CorvelMain.NewCmd: saving modified record in AddNewFailure"));
            rs.addNew();
        }
        state = 5;
        CorvelModule::SetFieldEnable(true);
        // Emptied while the row is still being added and before the write below. The original
        // values are reset only afterwards, so that they are taken with the boxes already empty.
        ClearNewQSOItems();
        state = 6;
        ResetOriginalValues();
        state = 7;
        Common::DebugLog(QStringLiteral("CorvelMain.CreateNewQSO: saving empty new record"));
        // Lowered right before the write, so that the value logged in the failure branch below
        // belongs to this write and not to an earlier one.
        LogGridAfterUpdateFired = false;
        CorvelModule::UpdateLogPositionRecordset(QStringLiteral("CorvelMain.CreateNewQSO: saving empty new record"));
        platform::forms::doEvents();
        Common::DebugLog(QStringLiteral("CorvelMain.CreateNewQSO: new record cleared and updated"));

        // The new record must be the current row: the written row, with the
        // item boxes empty.
        state = 8;
        // After a DAO update that ends an addNew, the row that was current before can be current
        // again. The bookmark of the last modified row is what identifies the new one.
        const dao::Bookmark written = rs.lastModified();
        bool current = false;
        try {
            state = 9;
            const QString begin = qsoItemPanels().Fieldbox[Item::QSO_Begin].text();
            // The order of the tests matters: the bookmark is read only once bof and eof are ruled
            // out, since reading it without a current row raises an error. A begin date of
            // 4000-01-01 counts as empty.
            current = written.isValid() && rs.editMode() != dao::EditMode::Add && !rs.bof() && !rs.eof() &&
                      rs.bookmark() == written && qsoItemPanels().Fieldbox[Item::Call].text().isEmpty() &&
                      qsoItemPanels().Fieldbox[Item::Band].text().isEmpty() && qsoItemPanels().Fieldbox[Item::Mode].text().isEmpty() &&
                      (begin.isEmpty() || begin == QStringLiteral("4000-01-01"));
        } catch (const std::exception&) {
            // A position that cannot be read is treated like a wrong one, which leads to the move
            // by bookmark below.
            current = false;
        }
        if (!current) {
            state = 10;
            Common::DebugLog(QStringLiteral("CorvelMain.CreateNewQSO: newly-created QSO not selected"));
            bool found = false;
            // Moving by bookmark makes sense only when the bookmark is valid and the add has been
            // completed; otherwise the new row counts as not found.
            if (written.isValid() && rs.editMode() != dao::EditMode::Add) {
                try {
                    rs.setBookmark(written);
                    found = true;
                } catch (const std::exception&) {
                }
            }
            if (!found) {
                state = 11;
                Common::ReportError(0, QStringLiteral("CorvelMain.CreateNewQSO: unable to create new QSO"));
                Common::WriteErrorLog(QStringLiteral("   LogGridAfterUpdateFired = ") + Common::TrueFalseText(LogGridAfterUpdateFired));
                Common::WriteErrorLog(QStringLiteral("   CallField = ") + qsoItemPanels().Fieldbox[Item::Call].text());
                Common::WriteErrorLog(QStringLiteral("   BandField = ") + qsoItemPanels().Fieldbox[Item::Band].text());
                Common::WriteErrorLog(QStringLiteral("   ModeField = ") + qsoItemPanels().Fieldbox[Item::Mode].text());
                // Drops an add that is still pending, so that the recordset is usable again before
                // the actions are enabled.
                if (rs.editMode() == dao::EditMode::Add)
                    rs.cancelUpdate();
                CorvelModule::UpdateCaption(QString());
                qsoItemPanels().FocusOnDefaultSpecifiedLabel();
                logPageDisplay().SetRowColFocus(1);
                CorvelModule::EnableLogActions(true, QString(), false);
                platform::forms::doEvents();
                CreatingNewQSO = false;
                return false;
            }
            state = 12;
            // The move changed the current row, so the boxes are emptied again for the row now
            // selected.
            ClearNewQSOItems();
            state = 14;
        }
        state = 16;
        if (rs.editMode() == dao::EditMode::None)
            rs.edit();
        state = 17;
        // Text and memo columns get an empty text of their own; columns of other types are left
        // untouched.
        for (int item = 0; item < CorvelModule::kQSOFieldCount; ++item) {
            const qint16 type = CorvelModule::QSOFieldType(item);
            if (type == CorvelModule::kTextType || type == CorvelModule::kMemoType)
                rs.setValue(CorvelModule::QSOFieldName(item), dao::Value(QString()));
        }
        // The number is drawn only now that the row exists and is current, so the failures above
        // use none up. The setting is advanced before the row is written: if that write fails, a
        // number is skipped instead of being given out twice.
        const qint64 number = nextQSONumber();
        // Padded with zeros to eight digits: 42 becomes "00000042". Longer numbers are not cut.
        const QString numberText = QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
        CorvelModule::UpdateLogSetting(QStringLiteral("LastQSONumber"), numberText);
        rs.setValue(CorvelModule::QSOFieldName(Item::APP_Varnoke_QSO_NUMBER), dao::Value(static_cast<qint32>(number)));
        rs.update();
        state = 18;
        // The update ended the edit, so it is opened again for what the user enters next, and the
        // boxes are then reloaded from the stored row.
        if (rs.editMode() == dao::EditMode::None)
            rs.edit();
        logPageDisplay().LogPosition.updateControls();
        state = 19;
        CorvelModule::UpdateCaption(QString());
        state = 20;
        qsoItemPanels().FocusOnSpecifiedLabel(-1);
        qsoItemPanels().SafeFocus(qsoItemPanels().Fieldbox[Item::Call], true);
        logPageDisplay().SetRowColFocus(1);
        CorvelModule::EnableLogActions(true, QString(), false);
        platform::forms::doEvents();
        CreatingNewQSO = false;
        Common::DebugLog(QStringLiteral("CorvelMain.CreateNewQSO: Complete"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.CreateNewQSO, state = ") + QString::number(state));
        CreatingNewQSO = false;
        CorvelModule::LogFieldBoxes();
        CorvelModule::EnableLogActions(true, QString(), false);
        return false;
    }
}

// Undo reloads the boxes from the current row and then lowers the flags that mark the QSO as
// changed and active. Nothing is written to the log here.
void QSOCommands::RevertCmd_Click() {
    if (corvelMain().MainCommandInProgress())
        return;
    try {
        corvelMain().SetCommandInProgress(true);
        corvelMain().SetMousePointer(11);
        logPageDisplay().LogPosition.updateControls();
        // Comes after the reload, because filling the boxes may itself count as a change; the
        // original values are then reset to match what was reloaded.
        CorvelModule::SetModified(false, QStringLiteral("CorvelMain.RevertCmd_Click"));
        CorvelModule::SetMainQSOActive(false);
        ResetOriginalValues();
        // A zOrder of 0 brings a control to the front. An item's box and its selector are laid out
        // on the same spot, so the order decides which one is seen.
        for (int item : {Item::State, Item::CNTY})
            qsoItemPanels().Fieldbox[item].zOrder(0);
        qsoItemPanels().FocusOnCurrentLabel();
        corvelMain().SetMousePointer(0);
        corvelMain().SetCommandInProgress(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.RevertCmd_Click"));
        corvelMain().SetCommandInProgress(false);
        corvelMain().SetMousePointer(0);
    }
}
