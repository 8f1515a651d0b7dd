// Deleting the current QSO, or every QSO of the Log Page Display.
#include "logdb/Items.h"
#include "logdb/logfile/LogSession.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSOCommands.h"
#include "reports/CheckProgressTab.h"

#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/Options.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "interop/dde/DDEClientLinks.h"
#include "interop/siblings/PelvatchProgress.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/qso/QSOEditState.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/Error.h"
#include "platform/dao/Errors.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/locations/Geography.h"
#include "reference/ItemAccess.h"
#include "tools/QSOAudio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The items of a QSO that its deletion works with, read from its row just
// before the row is deleted.
struct DeletedQSOItems {
    // Indexed by the Item constants. The texts are copies, so they remain usable once the row is
    // gone and the recordset has moved or been closed.
    QString item[Item::Count];
    QString marathonCode;
    // The entity and zone as numbers, -1 when the text is not a usable number. Callers test for
    // greater than 0 before using either as an array index.
    qint16 entity = -1;
    qint16 zone = -1;

    const QString& operator[](int i) const { return item[i]; }
};

// Converts item text to a 16-bit number, with -1 standing for failure: " 291 " gives 291, while an
// empty text, "abc" and "40000" all give -1.
qint16 number16(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= -32768 && v <= 32767 ? static_cast<qint16>(v) : qint16(-1);
}

// Must be called while the row to be deleted is current. It reads every item, because the award
// recomputations run after the deletion and between them need many of the fields.
DeletedQSOItems takeDeletedItems(const dao::Recordset& rs) {
    DeletedQSOItems d;
    for (int i = 0; i < Item::Count; ++i)
        d.item[i] = CorvelModule::GetQSOField(rs, i);
    // The Marathon code depends on the entity together with the region, so it is worked out once
    // here for both deletion paths.
    d.marathonCode = MarathonProgressTableDefinitions::GetMarathonCode(d[Item::DXCCID], d[Item::APP_Varnoke_REGION]);
    d.entity = number16(d[Item::DXCCID]);
    d.zone = number16(d[Item::CQZ]);
    return d;
}

bool optionChecked(const platform::forms::CheckBox& box) { return box.value() == 1; }
// The award numbers as this code uses them: 0 is IOTA, 1 is VUCC, 2 is WAS and 3 is WPX.
bool realtime(int award) { return Options::RealtimeProgressDisplayCheck(award); }
// Only QSOs with one of these three DXCC codes take part in the WAS recomputation; the state item
// of other entities is ignored.
bool wasEntity(qint16 entity) { return entity == 6 || entity == 110 || entity == 291; }

// A value appended to a list of quoted values ("'a','b'").
void appendQuoted(QString& list, const QString& value) {
    // Quotes inside the value are doubled so that they do not end the literal: O'N becomes 'O''N'.
    // A second value is joined to the list with a comma.
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    quoted = QLatin1Char('\'') + quoted + QLatin1Char('\'');
    list += list.isEmpty() ? quoted : QLatin1Char(',') + quoted;
}

// Deletes the QSO's recording when the operator asked for that. The
// pathname comes from the QSO's item, which an imported record can set, so
// only a file inside the audio folder is ever deleted.
void deleteAudioRecording(const QString& pathname) {
    // The QSO's row is already deleted when this runs, so a problem with the recording is
    // swallowed and does not interrupt the rest of the deletion.
    try {
        if (qsoAudioConfig().QSOAudioAutoDelete.value() != 1)
            return;
        const QString path = pathname.trimmed();
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        // Canonical paths have links and ".." parts resolved, so the comparison is between real
        // locations. An audio folder that does not exist gives an empty text, and the recording is
        // then kept.
        const QString folder = QFileInfo(QSOAudioModule::GetQSOAudioPath()).canonicalFilePath();
        const QString file = QFileInfo(path).canonicalFilePath();
        // The added slash matters: without it a file in /logs/audio2 would count as lying inside
        // /logs/audio.
        if (folder.isEmpty() || !file.startsWith(folder + QLatin1Char('/'))) {
            Common::DebugLog(QStringLiteral("CorvelMain.DeleteQSO: audio file outside the audio folder kept: ") + path);
            return;
        }
        Common::DebugLog(QStringLiteral("CorvelMain.DeleteQSO: deleting audio file ") + path);
        // Removes the resolved path that was just compared, not the text taken from the item.
        QFile::remove(file);
    } catch (const std::exception&) {
    }
}

// Declared ahead because DeleteQSO calls it before its definition. The definition stands in a
// second unnamed namespace further down, which within one source file is the same namespace.
void recomputeAfterDeletion(const DeletedQSOItems& d);

// Runs the filter command of the display's last-filter code again; each
// command validates the current QSO and reads the filter box anew. A code
// without a command of its own only gives the focus back.
void RestoreDisplayFilter(LogPageDisplay& display) {
    // The code survives the deletion and tells which filter was last used. The commands called
    // here return early while a command is in progress, so the caller must have released the lock
    // first.
    const int code = display.GetLastFilter();
    switch (code) {
    case 1:
        display.FilterCallCmd_Click();
        break;
    case 2:
        // Codes 2 and 10 run the same date command and differ only in the shift value set
        // beforehand, which stands in for the keys held during a real click.
        display.SetFilterDateShift(2);
        display.FilterDateCmd_Click();
        break;
    case 3:
        display.FilterDXCCCmd_Click();
        break;
    case 4:
        display.FilterBrokenCmd_Click();
        break;
    case 5:
        display.FilterLotWCmd_Click();
        break;
    case 8:
        display.FilterSelectCmd_Click();
        break;
    case 9:
        display.FilterInvalid();
        break;
    case 10:
        display.SetFilterDateShift(0);
        display.FilterDateCmd_Click();
        break;
    case 11:
        display.FilterSinceCmd_Click();
        break;
    default:
        // The SQL filter buttons (one code per button).
        if (code >= 12 && code <= 27)
            display.FilterSQLCmd_Click(code - 12);
        else
            qsoItemPanels().FocusOnCurrentLabel();
        break;
    }
}

} // namespace

// Keeps the modifier keys for the click that follows, which passes them to DeleteQSO; a mask of
// exactly 2 there selects the bulk deletion.
void QSOCommands::DeleteCmd_MouseDown(int button, int shift, double x, double y) {
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    DeleteCmdShift = static_cast<qint16>(shift);
}

// Takes the command lock and calls DeleteQSO, which releases it on each of its own ways out. The
// lock is released here only if an exception escapes.
void QSOCommands::DeleteCmd_Click() {
    const Common::ProcedureScope scope("CorvelMain");
    if (logSession().lock().commandInProgress())
        return;
    try {
        if (!logPageDisplay().LogPosition.recordset().isOpen() || logPageDisplay().LogPosition.recordset().recordCount() == 0)
            return;
    } catch (const std::exception&) {
        // A recordset that cannot even be counted is treated like an empty display: there is
        // nothing to delete, and no error is shown.
        return;
    }
    try {
        logSession().lock().SetCommandInProgress(true);
        RestoreSortPending = false;
        SaveRefused = false;
        Common::DebugLog(QStringLiteral("CorvelMain.DeleteCmd_click: start"));
        DeleteQSO(DeleteCmdShift, true);
        Common::DebugLog(QStringLiteral("CorvelMain.DeleteCmd_click: complete"));
    } catch (const std::exception& e) {
        scope.report(e);
        logSession().lock().SetCommandInProgress(false);
    }
}

// The current row's unsaved edits are dropped: the QSO (or every QSO of the
// display) is about to go, and what its deletion recomputes is what the
// log holds for it, so nothing made up for the boxes is written first.
void QSOCommands::DiscardCurrentQSOEdits() {
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    // Cancelling is valid only with an edit pending. The item boxes are then reloaded from the
    // stored row, so that they no longer show the discarded text.
    if (rs.editMode() != dao::EditMode::None)
        rs.cancelUpdate();
    logPageDisplay().LogPosition.updateControls();
}

// Deletes the current QSO, or with a shift of 2 the whole display, and then runs a common set of
// final operations. The caller holds the command lock; this method releases it on success, on
// refusal and on failure.
void QSOCommands::DeleteQSO(qint16 shift, bool confirmDeletion) {
    const Common::ProcedureScope scope("CorvelMain");
    // These locals carry the outcome to the end. atFirst and prevRecord say where to stand after a
    // single deletion, reopened says that neither applies any more, and recomputeDisabled makes
    // the error handler switch the option back on.
    bool atFirst = false;
    bool reopened = false;
    bool recomputeDisabled = false;
    dao::Bookmark prevRecord;
    CorvelSetup& setup = corvelSetup();
    try {
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        QString call;
        // The callsign serves only the log line and the question, so a failure to read it leaves
        // it empty and the deletion goes on.
        try {
            call = CorvelModule::GetQSOField(rs, Item::Call);
        } catch (const std::exception&) {
        }
        Common::DebugLog(scope.name() + QStringLiteral(": ConfirmDeletion = ") + Common::TrueFalseText(confirmDeletion) +
                         QStringLiteral(", theCall = ") + call);

        // The log is opened again when it is emptied, or after a bulk deletion.
        auto reopenLog = [&] {
            // Closing the log ends the recordset that rs and prevRecord belong to, so code that
            // follows tests reopened before using them.
            CorvelModule::CloseLog();
            CorvelModule::OpenLog(setup.LogPathname.text(), false, true, QString());
            reopened = true;
        };

        // The comparison is with the whole mask, not with a bit: Ctrl alone selects the bulk
        // deletion, while Ctrl with another key, such as a mask of 3, deletes a single QSO.
        if (shift != 2) {
            Common::DebugLog(scope.name() + QStringLiteral(": delete single QSO with ") + call);
            // The question appears only if the caller wants it and either the QSO is still locked
            // or the option asks for confirmation. The bulk deletion below asks in any case.
            if (confirmDeletion && (qsoItemPanels().GetEditVisible() || optionChecked(setup.ConfirmDeleteCheck)) &&
                platform::Dialogs::current().msgBox(QStringLiteral("Delete current QSO with ") + call +
                                                        QStringLiteral("?"),
                                                    platform::vbYesNo, CorvelModule::GetProgramName()) !=
                    platform::vbYes) {
                // Nothing has been changed at this point, so releasing the lock is enough and the
                // final operations are skipped.
                logSession().lock().SetCommandInProgress(false);
                return;
            }
            DeleteQSOInProgress = true;
            // Must come before the cursor moves below, since leaving a row with an edit pending
            // could write that edit.
            DiscardCurrentQSOEdits();
            Common::DebugLog(scope.name() + QStringLiteral(": unsaved changes discarded"));

            // Works out where to stand afterwards, because the deleted row's own position will be
            // gone. With rows A, B, C and B current, it steps back to A, bookmarks it and returns
            // to B. With A current, stepping back reaches BOF, so it returns to A and notes
            // atFirst; the later moveFirst then lands on B. Each branch leaves the row to be
            // deleted current.
            if (rs.recordCount() == 1) {
                atFirst = true;
                Common::DebugLog(scope.name() + QStringLiteral(": LogPosition.Recordset.RecordCount = 1"));
            } else {
                if (!rs.bof()) {
                    Common::DebugLog(scope.name() + QStringLiteral(": not initially at BOF"));
                    rs.movePrevious();
                }
                if (rs.bof()) {
                    atFirst = true;
                    Common::DebugLog(scope.name() + QStringLiteral(": now at BOF"));
                    rs.moveFirst();
                } else {
                    Common::DebugLog(scope.name() + QStringLiteral(": setting PrevRecord"));
                    prevRecord = rs.bookmark();
                    rs.moveNext();
                }
            }
            // Last chance to read the row: everything below that needs its values uses this copy.
            const DeletedQSOItems d = takeDeletedItems(rs);
            logSession().lock().SetMousePointer(11);
            // The recording is dealt with only after the row has gone, so a deletion that throws
            // leaves the recording in place.
            rs.deleteRow();
            CorvelModule::CheckpointLog();
            platform::forms::doEvents();
            Common::DebugLog(scope.name() + QStringLiteral(": QSO deleted"));
            deleteAudioRecording(d[Item::APP_Varnoke_AudioFile]);
            CorvelModule::SetMainQSOActive(false);
            // Tested after the delete and before the recomputation, so that the award code finds
            // an open log even when the last QSO was removed.
            if (rs.recordCount() == 0) {
                Common::DebugLog(scope.name() + QStringLiteral(": post-delete LogRecordset is now empty"));
                reopenLog();
            }
            // Runs after the deletion so that the award progress is worked out from a log that no
            // longer holds this QSO.
            if (optionChecked(setup.AutoProgressRecomputeCheck))
                recomputeAfterDeletion(d);
            // After a reopening, the remembered position belongs to a closed recordset, so only
            // the number label is cleared. Otherwise the cursor goes to the predecessor, or to the
            // first row, and that row is opened for editing.
            if (reopened) {
                logPageDisplay().AbsoluteNumberLabel.setCaption(QString());
            } else {
                if (atFirst)
                    rs.moveFirst();
                else
                    rs.setBookmark(prevRecord);
                Common::DebugLog(scope.name() + QStringLiteral(": LogPosition restored"));
                rs.edit();
                CorvelModule::SetFieldEnable(true);
                qsoItemPanels().SetDefaultFocus();
            }
        } else {
            // Set before the question here, unlike in the single deletion, because a refusal also
            // passes through the final operations, which clear it.
            DeleteQSOInProgress = true;
            const int count = rs.isOpen() ? rs.recordCount() : 0;
            if (count > 0 &&
                platform::Dialogs::current().msgBox(QStringLiteral("Delete ") + QString::number(count) +
                                                        QStringLiteral(" Log Page QSOs?"),
                                                    platform::vbYesNo, CorvelModule::GetProgramName()) ==
                    platform::vbYes) {
                DiscardCurrentQSOEdits();
                // Recomputing for each QSO is limited to five. With six or more the operator is
                // told to recompute by hand and the option is switched off for the duration; if it
                // was off already, no message appears.
                if (count > 5 && optionChecked(setup.AutoProgressRecomputeCheck)) {
                    const QString start = QStringLiteral(
                        "Automatic Progress Recomputation will be disabled during this operation -- after its "
                        "completion, ");
                    platform::Dialogs::current().msgBox(
                        DDEClientModule::ServerConnected(DDEClientModule::kPelvatch)
                            ? start + QStringLiteral("click the Recompute button on the 'Check Progress' tab of "
                                                     "Varnoke's Main window, and then click the Recomp button on the "
                                                     "'Spot Database' tab of Pelvatch's Config window")
                            : start + QStringLiteral("rclick the Recompute button on the 'Check Progress' tab of "
                                                     "Varnoke's Main window"),
                        platform::vbOKOnly, CorvelModule::GetProgramName());
                    // Noted before the option is changed, so that the error handler switches it
                    // back on whatever fails from here.
                    recomputeDisabled = true;
                    setup.AutoProgressRecomputeCheck.setValue(0);
                }
                logSession().lock().SetMousePointer(11);
                // One to five QSOs with the option on are deleted and recomputed one at a time.
                // Larger displays, or the option off, take the faster path without recomputation.
                if (optionChecked(setup.AutoProgressRecomputeCheck) && !recomputeDisabled)
                    DeleteEachQSO();
                else
                    DeleteAllQSOsAtOnce();
                // Done even if every deletion succeeded: the display held the QSOs just removed,
                // and a fresh opening shows what remains in the log.
                reopenLog();
                qsoItemPanels().ClearFieldErrors();
                CorvelModule::SetModified(false, QStringLiteral("Corvelmain.CorvelMain.DeleteQSO #1"));
                if (recomputeDisabled) {
                    setup.AutoProgressRecomputeCheck.setValue(1);
                    recomputeDisabled = false;
                }
                CorvelModule::EnableLogActions(true, QString(), false);
                logPageDisplay().AbsoluteNumberLabel.setCaption(QString());
                qsoItemPanels().FocusOnCurrentLabel();
                logSession().lock().SetMousePointer(0);
            }
        }

        // The final operations.
        checkProgressTab().UpdateProgressFilters();
        // From here on both deletion paths and a refused bulk deletion run the same steps, so each
        // step has to tolerate a display in which nothing was deleted.
        CorvelModule::SetMainQSOActive(false);
        qsoItemPanels().ClearFieldErrors();
        Common::DebugLog(scope.name() + QStringLiteral(": ClearFieldErrors complete"));
        CorvelModule::SetModified(false, QStringLiteral("Corvelmain.CorvelMain.DeleteQSO #2"));
        // The lock is shown only when the option asks for it and the first tab is in front.
        ShowEditLock(optionChecked(setup.RequireEditCheck) && MainFrame::CurrentTab() == 0);
        ResetOriginalValues();
        // The flag and the command lock are both cleared before the filter is restored, so that
        // the filter commands run as ordinary commands and not as part of a deletion.
        DeleteQSOInProgress = false;
        CorvelModule::EnableLogActions(true, QString(), false);
        logSession().lock().SetMousePointer(0);
        logSession().lock().SetCommandInProgress(false);
        Common::DebugLog(scope.name() + QStringLiteral(": final operations complete"));
        // The display's filter is run again (after the command bracket, which
        // the filter commands wait for): a reopened log shows every QSO, and
        // the filter then narrows it as before.
        LogPageDisplay& display = logPageDisplay();
        // Without an active filter only the focus is returned; with one, the filter command sets
        // the display up again.
        if (display.LogFiltered()) {
            Common::DebugLog(scope.name() + QStringLiteral(": restoring filter: ") +
                             QString::number(display.GetLastFilter()));
            RestoreDisplayFilter(display);
        } else {
            qsoItemPanels().FocusOnCurrentLabel();
        }
        CorvelModule::UpdateCaption(QString());
        Common::DebugLog(scope.name() + QStringLiteral(": complete:"));
    } catch (const std::exception& e) {
        // This error means that the pending edit was refused, which the operator can put right, so
        // it gets an instruction in place of an error report.
        if (Common::ErrorNumber(e) == dao::err::CancelledByObject)
            platform::Dialogs::current().msgBox(
                QStringLiteral("click 'OK' and then correct the flashing invalid field(s) before deleting this QSO"),
                platform::vbOKOnly, CorvelModule::GetProgramName());
        else
            scope.report(e);
        // An option the bulk deletion switched off is switched on again.
        if (recomputeDisabled)
            setup.AutoProgressRecomputeCheck.setValue(1);
        logSession().lock().SetCommandInProgress(false);
        logSession().lock().SetMousePointer(0);
        DeleteQSOInProgress = false;
    }
}

namespace {

// The incremental recompute of every award row the deleted QSO fed, and one
// recompute request to the spot collector.
void recomputeAfterDeletion(const DeletedQSOItems& d) {
    // Works in two strands: it recomputes each award table concerned, and it collects a filter
    // expression naming the same entity, zone, grid and so on, with which the spot collector then
    // refreshes its own entries in one pass.
    CorvelSetup& setup = corvelSetup();
    // Opens the update that CompletePelvatchProgressUpdate closes at the end; the recomputations
    // and the request fall between the two.
    DDEClientModule::StartPelvatchProgressUpdate();
    CorvelModule::RecomputeDXCCEntityProgress(d[Item::DXCCPrefix], d[Item::QSL_Rcvd],
                                              d[Item::APP_Varnoke_LotW_QSL_RCVD], d[Item::APP_Varnoke_EQSL_QSL_RCVD],
                                              d[Item::Band], d[Item::Mode], d[Item::Call], false);
    QString filter = DDEClientModule::GetPLEntityPrefixFilter(d[Item::DXCCPrefix]);
    // FALSE is neutral under OR. A QSO without a usable prefix can therefore still have further
    // terms appended: FALSE OR the zone term selects just the zone.
    if (filter.isEmpty())
        filter = QStringLiteral("FALSE");
    // Zones feed both WAZ and Marathon, so either option is enough to recompute both.
    if (optionChecked(setup.WAZProgressDisplayCheck) || optionChecked(setup.MarathonProgressDisplayCheck)) {
        WAZModule::RecomputeWAZZoneProgress(d[Item::CQZ], d[Item::QSO_Begin], d[Item::QSL_Rcvd],
                                            d[Item::APP_Varnoke_EQSL_QSL_RCVD], d[Item::APP_Varnoke_LotW_QSL_RCVD],
                                            d[Item::Band], d[Item::Mode], d[Item::WAZVerified]);
        MarathonModule::RecomputeMarathonZoneProgress(d.marathonCode, d[Item::QSO_Begin], d[Item::QSL_Rcvd],
                                                      d[Item::Band], d[Item::Mode]);
        // The second Marathon call is for the zone. Zones share the code space of the entities and
        // are told apart by the letter, so zone 14 is passed as Z14.
        MarathonModule::RecomputeMarathonZoneProgress(QStringLiteral("Z") + d[Item::CQZ], d[Item::QSO_Begin],
                                                      d[Item::QSL_Rcvd], d[Item::Band], d[Item::Mode]);
        if (!d[Item::CQZ].isEmpty())
            filter += QStringLiteral(" OR ") + DDEClientModule::GetPLCQZoneFilter(d[Item::CQZ]);
    }
    // The recomputation also runs for an empty IOTA item, but the filter gets a term only when
    // there is a value to look for. The WAS and WPX blocks below follow the same pattern.
    if (realtime(0)) {
        IOTAModule::RecomputeIOTAProgress(d[Item::IOTA], d[Item::QSL_Rcvd], d[Item::APP_Varnoke_LotW_QSL_RCVD],
                                          d[Item::APP_Varnoke_ClubLog_QSL_Rcvd], d[Item::IOTAVerified], d[Item::Band],
                                          d[Item::QSO_Begin]);
        if (!d[Item::IOTA].isEmpty())
            filter += QStringLiteral(" OR ") + DDEClientModule::GetPLIOTAFilter(d[Item::IOTA]);
    }
    // An index of -1 marks a band that does not count for VUCC, for which neither the table nor
    // the filter is touched.
    if (realtime(1) && VUCCProgressTableDefinitions::ExtendedVUCCBandIndex(d[Item::Band]) != -1) {
        VUCCModule::RecomputeVUCCProgressGrids(
            d[Item::GRIDSQUARE], d[Item::APP_Varnoke_Grid2], d[Item::APP_Varnoke_Grid3], d[Item::APP_Varnoke_Grid4],
            d[Item::QSO_Begin], d[Item::QSL_Rcvd], d[Item::APP_Varnoke_EQSL_QSL_RCVD],
            d[Item::APP_Varnoke_LotW_QSL_RCVD], d[Item::Band], d[Item::PROP_MODE], d[Item::VUCCVerified]);
        // A QSO can carry up to four grids; one filled item is enough to add the term, which
        // covers all four.
        if (!d[Item::GRIDSQUARE].isEmpty() || !d[Item::APP_Varnoke_Grid2].isEmpty() ||
            !d[Item::APP_Varnoke_Grid3].isEmpty() || !d[Item::APP_Varnoke_Grid4].isEmpty())
            filter += QStringLiteral(" OR ") +
                      DDEClientModule::GetPLGridFilter(d[Item::GRIDSQUARE], d[Item::APP_Varnoke_Grid2],
                                                       d[Item::APP_Varnoke_Grid3], d[Item::APP_Varnoke_Grid4]);
    }
    // Uses the number taken from the DXCC item. An unreadable code is -1 and matches none of the
    // three entities.
    if (realtime(2) && wasEntity(d.entity)) {
        WASModule::RecomputeWASStateProgress(d[Item::State], d[Item::QSO_Begin], d[Item::QSL_Rcvd],
                                             d[Item::APP_Varnoke_EQSL_QSL_RCVD], d[Item::APP_Varnoke_LotW_QSL_RCVD],
                                             d[Item::Band], d[Item::Mode], d[Item::PROP_MODE], d[Item::WASVerified]);
        if (!d[Item::State].isEmpty())
            filter += QStringLiteral(" OR ") + DDEClientModule::GetPLStateFilter(d[Item::State]);
    }
    if (realtime(3)) {
        WPXModule::RecomputeWPXPrefixProgress(d[Item::PFX], d[Item::QSO_Begin], d[Item::QSL_Rcvd],
                                              d[Item::APP_Varnoke_EQSL_QSL_RCVD], d[Item::APP_Varnoke_LotW_QSL_RCVD],
                                              d[Item::Band], d[Item::Mode], d[Item::WPXVerified]);
        if (!d[Item::PFX].isEmpty())
            filter += QStringLiteral(" OR ") + DDEClientModule::GetPLWPXFilter(d[Item::PFX]);
    }
    // Sent once with all the terms, after the award tables have been brought up to date.
    DDEClientModule::PelvatchRecomputeProgress(filter);
    DDEClientModule::CompletePelvatchProgressUpdate();
    Common::DebugLog(QStringLiteral(
        "CorvelMain.DeleteQSO: empty recordset RecomputeDXCCEntityProgress and RecomputeWAZZoneProgress completed"));
}

} // namespace

// The bulk deletion through a second recordset over the same QSOs, so that
// the item boxes are not moved row by row; no recompute, no recording
// deleted.
void QSOCommands::DeleteAllQSOsAtOnce() {
    dao::Recordset all = logPageDisplay().LogPosition.recordset().openRecordset();
    try {
        // In DAO, the record count of such a recordset covers only the rows visited so far. Going
        // to the last row makes it complete before the loop relies on it.
        all.moveLast();
        all.moveFirst();
        while (all.recordCount() > 0) {
            // A deleted row stays current until the cursor moves, so the loop has to move on
            // before the next delete. Running past the end wraps to the first row, which picks up
            // rows that lay before the cursor.
            all.deleteRow();
            if (all.recordCount() > 0) {
                all.moveNext();
                if (all.eof())
                    all.moveFirst();
            }
            platform::forms::doEvents();
        }
    } catch (...) {
        // The rows removed before the failure stay removed, so they are checkpointed as in the
        // normal ending. The exception then goes on to DeleteQSO, which reports it and releases
        // the lock.
        all.close();
        CorvelModule::CheckpointLog();
        throw;
    }
    all.close();
    CorvelModule::CheckpointLog();
}

// The bulk deletion of at most five QSOs: each QSO deleted and recomputed
// for, what they took away gathered into one request to the spot collector.
void QSOCommands::DeleteEachQSO() {
    CorvelSetup& setup = corvelSetup();
    dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
    // Bounds the later walk through the entity array, which then stops at the highest code met
    // instead of covering all 1000.
    qint16 highestEntity = 0;
    // Takes the first row until none is left. Unlike DeleteAllQSOsAtOnce it works on the display's
    // own recordset, so the boxes follow along, and it deletes recordings too.
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        const DeletedQSOItems d = takeDeletedItems(rs);
        if (d.entity > highestEntity)
            highestEntity = d.entity;
        rs.deleteRow();
        CorvelModule::CheckpointLog();
        deleteAudioRecording(d[Item::APP_Varnoke_AudioFile]);
        // Tested anew for each QSO: if the option goes off during the run, the remaining QSOs are
        // still deleted, but without recomputation.
        if (!optionChecked(setup.AutoProgressRecomputeCheck))
            continue;
        // The entity and zone index member arrays below, so values beyond 1000 and 40 are refused
        // here. The value -1 passes, and the tests for greater than 0 keep it from being used as
        // an index.
        if (d.entity > 1000 || d.zone > 40)
            throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        CorvelModule::RecomputeDXCCEntityProgress(
            d[Item::DXCCPrefix], d[Item::QSL_Rcvd], d[Item::APP_Varnoke_LotW_QSL_RCVD],
            d[Item::APP_Varnoke_EQSL_QSL_RCVD], d[Item::Band], d[Item::Mode], d[Item::Call], false);
        // Indexing by entity removes duplicates: three QSOs with the same entity leave one prefix
        // and later give one filter term.
        if (d.entity > 0)
            DeletedEntityPrefixes[d.entity] = d[Item::DXCCPrefix];
        // The award tables are recomputed here whatever the progress display options say. Those
        // options are consulted only further down, when the terms for the spot collector are put
        // together.
        WAZModule::RecomputeWAZZoneProgress(d[Item::CQZ], d[Item::QSO_Begin], d[Item::QSL_Rcvd],
                                            d[Item::APP_Varnoke_EQSL_QSL_RCVD], d[Item::APP_Varnoke_LotW_QSL_RCVD],
                                            d[Item::Band], d[Item::Mode], d[Item::WAZVerified]);
        if (d.zone > 0)
            DeletedCQZones[d.zone] = true;
        MarathonModule::RecomputeMarathonZoneProgress(d.marathonCode, d[Item::QSO_Begin], d[Item::QSL_Rcvd],
                                                      d[Item::Band], d[Item::Mode]);
        MarathonModule::RecomputeMarathonZoneProgress(QStringLiteral("Z") + d[Item::CQZ], d[Item::QSO_Begin],
                                                      d[Item::QSL_Rcvd], d[Item::Band], d[Item::Mode]);
        if (!d[Item::IOTA].isEmpty()) {
            IOTAModule::RecomputeIOTAProgress(d[Item::IOTA], d[Item::QSL_Rcvd], d[Item::APP_Varnoke_LotW_QSL_RCVD],
                                              d[Item::APP_Varnoke_ClubLog_QSL_Rcvd], d[Item::IOTAVerified],
                                              d[Item::Band], d[Item::QSO_Begin]);
            if (!DeletedIOTAList.contains(d[Item::IOTA]))
                appendQuoted(DeletedIOTAList, d[Item::IOTA]);
        }
        if (VUCCProgressTableDefinitions::ExtendedVUCCBandIndex(d[Item::Band]) != -1) {
            VUCCModule::RecomputeVUCCProgressGrids(
                d[Item::GRIDSQUARE], d[Item::APP_Varnoke_Grid2], d[Item::APP_Varnoke_Grid3], d[Item::APP_Varnoke_Grid4],
                d[Item::QSO_Begin], d[Item::QSL_Rcvd], d[Item::APP_Varnoke_EQSL_QSL_RCVD],
                d[Item::APP_Varnoke_LotW_QSL_RCVD], d[Item::Band], d[Item::PROP_MODE], d[Item::VUCCVerified]);
            // Grids are collected by their first four characters, so FN42ab and FN42xy both count
            // as FN42 and are listed once. Items that are not valid grid squares are left out.
            for (const int grid :
                 {Item::GRIDSQUARE, Item::APP_Varnoke_Grid2, Item::APP_Varnoke_Grid3, Item::APP_Varnoke_Grid4})
                if (DXGridModule::IsGridSquare(d[grid]) && !DeletedGridList.contains(d[grid].left(4)))
                    appendQuoted(DeletedGridList, d[grid].left(4));
        }
        if (!d[Item::State].isEmpty() && wasEntity(d.entity)) {
            WASModule::RecomputeWASStateProgress(d[Item::State], d[Item::QSO_Begin], d[Item::QSL_Rcvd],
                                                 d[Item::APP_Varnoke_EQSL_QSL_RCVD], d[Item::APP_Varnoke_LotW_QSL_RCVD],
                                                 d[Item::Band], d[Item::Mode], d[Item::PROP_MODE],
                                                 d[Item::WASVerified]);
            // States are noted by index, and an index of 0 or less means the text is not a known
            // state. The recomputation above has run with the text as it stands.
            const qint16 state = WASProgressTableDefinitions::GetStateIndex(d[Item::State]);
            if (state > 0)
                DeletedStates[state] = true;
        }
        if (!d[Item::PFX].isEmpty()) {
            WPXModule::RecomputeWPXPrefixProgress(
                d[Item::PFX], d[Item::QSO_Begin], d[Item::QSL_Rcvd], d[Item::APP_Varnoke_EQSL_QSL_RCVD],
                d[Item::APP_Varnoke_LotW_QSL_RCVD], d[Item::Band], d[Item::Mode], d[Item::WPXVerified]);
            // The search is for the value with its quotes. A bare W1 would be found inside 'W10'
            // and wrongly taken as already listed.
            QString quoted;
            appendQuoted(quoted, d[Item::PFX]);
            if (!DeletedWPXList.contains(quoted))
                appendQuoted(DeletedWPXList, d[Item::PFX]);
        }
        // Keeps the window responsive between QSOs; the command lock, still held, makes a further
        // click on the delete or callbook button return at once.
        platform::forms::doEvents();
    }

    // Starts only when all rows are gone, so the spot collector gets a single request for the
    // whole run and not one per QSO.
    DDEClientModule::StartPelvatchProgressUpdate();
    QString filter;
    auto add = [&filter](const QString& term) { filter = filter.isEmpty() ? term : filter + QStringLiteral("OR") + term; };
    for (int entity = 1; entity <= highestEntity; ++entity) {
        // Gaps are normal, since only the codes of deleted QSOs have a prefix.
        if (DeletedEntityPrefixes[entity].isEmpty())
            continue;
        add(DDEClientModule::GetPLEntityPrefixFilter(DeletedEntityPrefixes[entity]));
        // The collections are members and outlive this call. Each is emptied once it has been
        // used, or its values would turn up again in the next bulk deletion.
        DeletedEntityPrefixes[entity].clear();
    }
    const bool zones = optionChecked(setup.WAZProgressDisplayCheck) || optionChecked(setup.MarathonProgressDisplayCheck);
    for (int zone = 1; zone <= 40; ++zone) {
        if (!DeletedCQZones[zone])
            continue;
        // The flag is reset before the option is tested, so a zone is forgotten even when no term
        // is added for it. The lists and states below are likewise cleared whether or not their
        // award is displayed.
        DeletedCQZones[zone] = false;
        if (zones)
            add(DDEClientModule::GetPLCQZoneFilter(QString::number(zone)));
    }
    if (!DeletedIOTAList.isEmpty()) {
        if (realtime(0))
            add(DDEClientModule::GetPLIOTAListFilter(DeletedIOTAList));
        DeletedIOTAList.clear();
    }
    if (!DeletedGridList.isEmpty()) {
        if (realtime(1))
            add(DDEClientModule::GetPLGridListFilter(DeletedGridList));
        DeletedGridList.clear();
    }
    // State indexes start at 1. The index is turned back into its abbreviation for the filter, so
    // different spellings of one state that share an index give one term.
    for (int state = 1; state <= CorvelModule::kStateCount; ++state) {
        if (!DeletedStates[state])
            continue;
        DeletedStates[state] = false;
        if (realtime(2))
            add(DDEClientModule::GetPLStateFilter(CorvelModule::StateAbbreviation(state)));
    }
    if (!DeletedWPXList.isEmpty()) {
        if (realtime(3))
            add(DDEClientModule::GetPLWPXListFilter(DeletedWPXList));
        DeletedWPXList.clear();
    }
    DDEClientModule::PelvatchRecomputeProgress(filter);
    DDEClientModule::CompletePelvatchProgressUpdate();
}
