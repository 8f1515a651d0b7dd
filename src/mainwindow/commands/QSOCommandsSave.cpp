// Saving the current QSO: the Log/Save buttons and the write of the row.
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/QSOCommands.h"
#include "reports/CheckProgressTab.h"
#include "reports/CallsignPopups.h"
#include "awards/window/CallsignProgressUI.h"
#include "platform/forms/DefaultInstance.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/Options.h"
#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleText.h"
#include "common/Utc.h"
#include "config/setup/CorvelSetup.h"
#include "config/qslsetup/QSLSetup.h"
#include "interop/siblings/XcvrHandshake.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "online/OnlineModules.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"

#include <optional>

namespace {


// A closed recordset or one that throws counts as no records, which callers treat like an empty
// display.
int recordsShown() {
    try {
        return logPageDisplay().LogPosition.recordset().isOpen() ? logPageDisplay().LogPosition.recordset().recordCount() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// The row of the Log Page Display's current QSO; 0 when none is stored.
qint64 currentRow() {
    try {
        const dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        // A row still being added has no stored row to return to, so it counts as none, like a
        // position before the first or after the last row.
        if (!rs.isOpen() || rs.bof() || rs.eof() || rs.editMode() == dao::EditMode::Add)
            return 0;
        return rs.bookmark().rowid;
    } catch (const std::exception&) {
        return 0;
    }
}

void message(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, CorvelModule::GetProgramName());
}

} // namespace

// Keeps the modifier keys of the press for the click that follows, since the click event does not
// carry them. The value 2, the Ctrl key, asks for an empty record after the save, and 4 asks for
// the filter to be removed.
void QSOCommands::SaveCmd_MouseDown(int index, int button, int shift, double x, double y) {
    Q_UNUSED(index);
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    SaveCmdShift = static_cast<qint16>(shift);
}

void QSOCommands::SaveCmd_Click(int index) {
    // SaveQSO lets pending events run while it works, so a second click can arrive in the middle
    // of a save; it is dropped here. The lock taken below lasts until this method returns.
    if (logSession().lock().commandInProgress() || !SaveCmd.exists(index) || !SaveCmd[index].enabled())
        return;
    Common::CommandLockScope lock(logSession().lock());
    SaveCommand(index);
}

// Returns whether a row was written. False also covers a QSO with nothing to write, so a refusal
// is told apart by SaveRefused, which SaveQSO sets and this method clears once it has acted on it.
bool QSOCommands::SaveCommand(int index) {
    const Common::ProcedureScope scope("CorvelMain");
    bool written = false;
    try {
        Common::DebugLog(scope.name());
        // The modifiers belong to button 0. Other indexes drop any value left from an earlier
        // press.
        if (index > 0)
            SaveCmdShift = 0;
        // Copied because SaveQSO resets SaveCmdShift once it has appended the empty record, and
        // the steps after the save still need the value.
        const qint16 keyState = SaveCmdShift;
        // The button's caption is the record of whether the QSO is new, so its text is part of the
        // logic. It is read before the save because the end of this method changes it to "Save".
        const bool newQSO = SaveCmd[0].caption() == QStringLiteral("Log");
        if (newQSO)
            DDEClientModule::SyncIcom();

        bool uploadToClubLog = false;
        bool uploadToQRZ = false;
        // Uploads are made for a new QSO only, and not when it is marked credit-only or its
        // callsign is on the ignored side. Saving an edited QSO again therefore sends nothing.
        if (qsoItemPanels().Fieldbox[Item::APP_Varnoke_CreditOnly].text() != QStringLiteral("Y") && newQSO &&
            !CorvelModule::IgnoreQSO(qsoItemPanels().Fieldbox[Item::Call].text())) {
            uploadToClubLog = Options::ClubLogAutoUploadCheck();
            uploadToQRZ = Options::QRZAutoUploadCheck();
        }
        Common::DebugLog(scope.name() + QStringLiteral(": initiating SaveQSO"));
        written = SaveQSO(uploadToClubLog, uploadToQRZ);
        Common::DebugLog(scope.name() + QStringLiteral(": SaveQSOComplete"));

        if (index == 0) {
            if (keyState == 4) {
                if (ValidFields(false)) {
                    // Removing the filter moves the display over other rows. Validity checks and
                    // row lookups are off meanwhile, so that those passing rows are not treated as
                    // the user's current QSO, and both must be switched on again afterwards.
                    SetValidityCheckingEnabled(false);
                    // The rows the filter's removal moves over start no lookup.
                    logPageDisplay().SetSuppressRowChangeLookup(true);
                    logPageDisplay().FilterClear(false);
                    logPageDisplay().SetSuppressRowChangeLookup(false);
                    SetValidityCheckingEnabled(true);
                    // Under the chronological sort, the newest QSO into view.
                    if (logPageDisplay().SortUTCButton.value()) {
                        try {
                            dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
                            // Chronological sort 1 has the newest QSO in the first row. Otherwise
                            // it is in the last one, and the grid is also scrolled by more than
                            // the row count to bring the end into view.
                            if (CorvelModule::GetChronSort() == 1) {
                                rs.moveFirst();
                            } else {
                                rs.moveLast();
                                logPageDisplay().LogGrid.scroll(0, rs.recordCount() + 1);
                            }
                        } catch (const std::exception&) {
                        }
                    }
                }
            } else if (keyState == 2) {
                qsoItemPanels().SafeFocus(qsoItemPanels().Fieldbox[Item::Call], true);
            }
        }
        // A refused save skips the re-sort, which could move the display away from the QSO the
        // user still has to correct.
        if (RestoreSortPending && !SaveRefused) {
            RestoreSortPending = false;
            // The empty record a Ctrl-save appended stays the current QSO:
            // the re-sort puts the saved QSO in its place in the order.
            const qint64 appended = index == 0 && keyState == 2 ? currentRow() : 0;
            CorvelModule::RestoreSort(false);
            if (appended != 0 && currentRow() != appended && CorvelModule::MoveLogDisplayToRow(appended)) {
                // The move back to the appended record ends any edit, so one is opened again to
                // let typing continue there.
                dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
                if (rs.editMode() == dao::EditMode::None)
                    rs.edit();
            }
        }
        // A refused save keeps the caption "Log" of a new QSO, so that its
        // next save still makes the handshake and the uploads.
        const bool refused = SaveRefused;
        // Both flags serve a single save, so they are cleared whatever its outcome; the refusal
        // was copied first because the caption depends on it.
        RestoreSortPending = false;
        SaveRefused = false;
        if (!refused)
            SaveCmd[0].setCaption(QStringLiteral("Save"));
    } catch (const std::exception& e) {
        // The flags are cleared here too, so a failure cannot leak into the next save. The return
        // value stays true if the row had been written before the exception.
        Common::ReportError(e, scope.name() + QStringLiteral(", Index = ") + QString::number(index));
        SaveRefused = false;
        RestoreSortPending = false;
    }
    return written;
}

// The order is fixed: settle the end time, check the items, write the row, upload it, write the
// upload marks, refresh the displays, then position on the next record. Each refusal sets
// SaveRefused, because the false result alone could also mean that nothing was modified.
bool QSOCommands::SaveQSO(bool uploadToClubLog, bool uploadToQRZ) {
    bool written = false;
    const Common::ProcedureScope scope("CorvelMain");
    try {
        Common::DebugLog(scope.name() + QStringLiteral(": Start"));
        SaveRefused = false;
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        // With no record on display there is no current QSO to check, and this whole block is
        // passed over.
        if (recordsShown() >= 1) {
            auto refuseEndTime = [this, &scope] {
                SaveRefused = true;
                qsoItemPanels().ErrorTimer.setEnabled(true);
                message(QStringLiteral("the QSO cannot be saved because its 'QSO End' item is invalid; either correct "
                                       "the 'QSO End' item, or delete the QSO"));
                Common::DebugLog(scope.name() + QStringLiteral(": Invalid fields"));
            };
            // The empty end is filled before any check, since ValidField would refuse it. The
            // option decides between the two ways of setting it.
            if (qsoItemPanels().Fieldbox[Item::QSO_End].text().isEmpty()) {
                if (Options::AutoSetDateTimeCheck())
                    CorvelModule::SetQSOEndTime();
                else
                    CorvelModule::DefaultQSOEndTime();
            } else if (!ValidField(Item::QSO_End)) {
                refuseEndTime();
                return false;
            } else if (qsoItemPanels().FieldError(Item::QSO_End)) {
                // An end before the begin: the end becomes the begin.
                double begin = 0;
                double end = 0;
                // ValidField accepted the end but left it marked. Both times are read again to
                // confirm that the order is the cause: a begin of 12:30 with an end of 12:10 is
                // repaired to 12:30, and anything else is refused.
                if (Common::LocaleTextToDate(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), begin) &&
                    Common::LocaleTextToDate(qsoItemPanels().Fieldbox[Item::QSO_End].text(), end) && begin > end) {
                    CorvelModule::DefaultQSOEndTime();
                } else {
                    refuseEndTime();
                    return false;
                }
            }
            // The request is good for one use and is cleared before the call, so that a later save
            // does not repeat it. It runs ahead of ValidFields, which then judges the initialised
            // items.
            if (qsoItemPanels().Fieldbox[Item::DXCCPrefix].text().isEmpty() && InitializeBeforeSave) {
                InitializeBeforeSave = false;
                CorvelModule::InitializeCurrentQSO();
            }
            if (!ValidFields(false)) {
                SaveRefused = true;
                message(QStringLiteral("the QSO cannot be saved because the item(s) flashing in red font are either "
                                       "invalid or missing; either correct these items, or delete the QSO") +
                        QStringLiteral("\r\n\r\n") +
                        QStringLiteral("if the call item is flashing in red font, you can instead disable the 'Flag "
                                       "Invalid Callsigns' option on the Configuration window's General tab"));
                Common::DebugLog(scope.name() + QStringLiteral(": Invalid fields"));
                return false;
            }
            // Taken after the repairs above, so it holds the end time as settled, not as typed.
            LastSavedQSOEnd = qsoItemPanels().Fieldbox[Item::QSO_End].text();
        }

        // The award displays are filtered again once, when the save's award
        // updates and the realtime refilters below are done.
        std::optional<AwardDisplays::DeferredProgressRefresh> refresh;
        // Held in an optional so that it can be ended at a chosen point further down; the early
        // returns end it as well.
        refresh.emplace(AwardDisplays::DeferredProgressRefresh::Spots::Sent);
        // The row is written before any online service hears of the QSO, and
        // a row that could not be written is never reported as saved. The
        // uploads send the QSO as stored.
        std::optional<QSORecord> stored;
        // An unmodified QSO leaves stored empty and written false, which also rules out the
        // uploads below.
        if (CorvelModule::RecordModified()) {
            if (rs.editMode() == dao::EditMode::None)
                rs.edit();
            // The mark is blanked in the recordset, after the row is open for editing, so that the
            // cleared value goes out with this write.
            if (qsoItemPanels().Fieldbox[Item::BROKEN].text().toUpper() == QStringLiteral("Y"))
                rs.setValue(CorvelModule::QSOFieldName(Item::BROKEN), dao::Value(QString()));
            Common::DebugLog(scope.name() + QStringLiteral(": saving modified record"));
            QString failure;
            stored = StoreTypedQSO(scope.name() + QStringLiteral(": saving modified record"), &failure);
            written = stored.has_value();
            // The boxes are left alone and the save counts as refused, so a new QSO keeps its
            // "Log" caption and its uploads are still made when the next attempt succeeds.
            if (!written) {
                SaveRefused = true;
                message(QStringLiteral("the QSO could not be saved to the log (") + failure +
                        QStringLiteral("); its items are kept as entered, so that you can correct them and save "
                                       "again"));
                return false;
            }
            CorvelModule::AudibleFeedback();
        }

        if (written && (uploadToClubLog || uploadToQRZ)) {
            bool statusChanged = false;
            // One UTC time is taken for both services, so their upload dates agree.
            const QString now = platform::ole::isoDateTime(UTC::CurrentTime());
            // A service's marks go into the item boxes (the row's next write)
            // and into the record the next upload sends.
            auto mark = [&stored](int item, const QString& text) {
                qsoItemPanels().Fieldbox[item].setText(text);
                (*stored)[item] = text;
            };
            if (uploadToClubLog) {
                Common::DebugLog(scope.name() + QStringLiteral(": initiating Club Log upload"));
                // The marks are set only when the service reports success. A failed upload leaves
                // the status as it was and does not undo the saved row.
                if (ClubLogModule::UploadLoggedQSO(*stored)) {
                    mark(Item::APP_Varnoke_ClubLog, QStringLiteral("Y"));
                    mark(Item::APP_Varnoke_ClubLogDate, now);
                    // A confirmation already received is kept: "Y" stays, while an empty value or
                    // any other becomes "R".
                    if ((*stored)[Item::APP_Varnoke_ClubLog_QSL_Rcvd] != QStringLiteral("Y"))
                        mark(Item::APP_Varnoke_ClubLog_QSL_Rcvd, QStringLiteral("R"));
                    statusChanged = true;
                }
            }
            if (uploadToQRZ) {
                Common::DebugLog(scope.name() + QStringLiteral(": initiating QRZ upload"));
                if (QRZModule::UploadLoggedQSO(*stored)) {
                    mark(Item::QRZcom_QSO_Upload_Status, QStringLiteral("Y"));
                    mark(Item::QRZcom_QSO_Upload_Date, now);
                    // Read straight after the upload it belongs to, as it refers to the latest
                    // one.
                    mark(Item::APP_Varnoke_QRZcom_LogID, QRZModule::GetLastQRZLogID());
                    if ((*stored)[Item::APP_Varnoke_QRZcom_QSL_Rcvd] != QStringLiteral("Y"))
                        mark(Item::APP_Varnoke_QRZcom_QSL_Rcvd, QStringLiteral("R"));
                    statusChanged = true;
                }
            }
            // The upload status is a write of its own, without after-save work.
            if (statusChanged) {
                // The earlier setting is put back instead of plain false, because a caller may
                // already have switched the after-save work off.
                const bool skipping = SkipAfterLogGridUpdateProcessing;
                SetSkipAfterLogGridUpdateProcessing(true);
                // The result is not used: the QSO itself is already in the log, so a failure here
                // does not turn the save into a refused one.
                StoreTypedQSO(scope.name() + QStringLiteral(": saving upload status"));
                SetSkipAfterLogGridUpdateProcessing(skipping);
            }
        }

        checkProgressTab().UpdateProgressFilters();
        // Ended here and not at the end of the method, so the award displays are up to date before
        // the boxes are emptied for a next QSO.
        refresh.reset();
        CorvelModule::SetMainQSOActive(false);
        // The Callsign Progress window showing this QSO's callsign follows
        // the save.
        if (platform::forms::hasDefaultInstance<CallsignProgressUI>()) {
            // The callsign is read while the boxes still show the saved QSO. The window is asked
            // for only if it exists, and updated only if it is visible with this same callsign.
            const QString call = qsoItemPanels().Fieldbox[Item::Call].text();
            if (callsignProgressUI().visible() && callsignProgressUI().Callsign.text() == call)
                CorvelModule::UpdateCallsignProgress(call);
        }

        // The Ctrl-save: an empty record is appended and becomes the current QSO. The modifier is
        // cleared first so that the next save is an ordinary one.
        if (SaveCmdShift == 2) {
            SaveCmdShift = 0;
            rs.addNew();
            CorvelModule::SetFieldEnable(true);
            for (int item = 0; item < Item::Count; ++item) {
                // A selector goes back to its first entry, or to -1 when its list is empty, and
                // the box takes the selector's text so that the two agree. Boxes without a
                // selector are blanked.
                if (CorvelModule::FieldIsCombo(static_cast<qint16>(item)) && qsoItemPanels().Fieldcombo.exists(item)) {
                    ComboBox& selector = qsoItemPanels().Fieldcombo[item];
                    selector.setListIndex(selector.listCount() > 0 ? 0 : -1);
                    qsoItemPanels().Fieldbox[item].setText(selector.text());
                } else {
                    qsoItemPanels().Fieldbox[item].setText(QString());
                }
            }
            // Set after addNew, so it goes into the new row and not into the one just saved. It
            // tells an entry still in progress from a QSO the user has saved.
            rs.setValue(CorvelModule::QSOFieldName(Item::BROKEN), dao::Value(CorvelModule::kUnsavedEntryMark));
            Common::DebugLog(scope.name() + QStringLiteral(": creating empty new record"));
            CorvelModule::StoreEntryInProgress(scope.name() + QStringLiteral(": creating empty new record"));
            // Pending events may move the display, so the new row is found again through its
            // bookmark afterwards and then opened for editing.
            platform::forms::doEvents();
            rs.setBookmark(rs.lastModified());
            if (rs.editMode() == dao::EditMode::None)
                rs.edit();
            CorvelModule::UpdateCaption(QString());
            CorvelModule::EnableLogActions(true, QString(), false);
        } else if (recordsShown() >= 1) {
            // An ordinary save returns to the row it wrote and reopens it for further changes.
            // Failing to do so is ignored, since the save itself is complete by now.
            try {
                rs.setBookmark(rs.lastModified());
                if (rs.editMode() == dao::EditMode::None)
                    rs.edit();
            } catch (const std::exception&) {
            }
        }
        qsoItemPanels().FocusOnCurrentLabel();
        Common::DebugLog(scope.name() + QStringLiteral(": Complete"));
    } catch (const std::exception& e) {
        // An exception after the write, for example during an upload, does not count as a refusal.
        // The caller then changes the caption to "Save", and saving again does not upload the QSO
        // a second time.
        scope.report(e);
        InitializeBeforeSave = false;
        RestoreSortPending = false;
        // Only a save whose row was written counts as done.
        SaveRefused = !written;
        CorvelModule::LogCurrentFieldBoxes();
        qsoItemPanels().SetDefaultFocus();
    }
    return written;
}
