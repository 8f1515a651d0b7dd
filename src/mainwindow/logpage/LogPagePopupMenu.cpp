// The log grid's "QSO actions" pop-up menu: opening it on a row, its
// enabling rules, and the QSY, spot, file, audio and clipboard actions.
#include "mainwindow/shared/LogPageDisplay.h"

#include "capture/Capture.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/WebShell.h"
#include "interop/dde/DDEClientRequests.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/qso/QSOEditState.h"
#include "online/tqsl/TQSL.h"
#include "online/eqsl/eQSLClient.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/links/ShellLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/QSOEditWindow.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"
#include "platform/sys/Clipboard.h"
#include "qsl/SWLWindow.h"
#include "reports/CallsignPopups.h"
#include "reference/entities/EntityDatabase.h"

#include <QLocale>
#include <QTableView>

namespace {

// A frequency text in MHz as a number; 0 when it is no number.
double megaHertzValue(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

// In these modes UpdatePopupLogMenu holds the queueing command to the same rule as the uploads: an
// empty queue and a call that may be uploaded.
bool onlineQSLMode(int mode) {
    return mode == QSLTabLink::kQSLModeEQSL || mode == QSLTabLink::kQSLModeLotW ||
           mode == QSLTabLink::kQSLModeClubLog || mode == QSLTabLink::kQSLModeQRZ;
}

} // namespace

// Switches the log-dependent commands off first and back on only where a rule allows it, so the
// early return for a closed log leaves them disabled. The captions and the file, audio and
// self-addressed items do not depend on that check and are set before it.
void LogPageDisplay::UpdatePopupLogMenu() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        for (Menu* item : {&popAddToQueue, &popSWLAddToQueue, &popeQSLUpload, &popLotWUpload, &popClubLogUpload,
                           &popQRZUpload, &popPrintMedia, &popPrintQSLCard, &popQSY, &popSpot, &popSpotNotes})
            item->setEnabled(false);
        popPrintSelfAddressedMedia.setEnabled(true);
        QSOItemPanels& panels = qsoItemPanels();
        popDisplayFile.setEnabled(!panels.Fieldbox[Item::APP_Varnoke_FILE].text().trimmed().isEmpty());
        popPlayAudio.setEnabled(!panels.Fieldbox[Item::APP_Varnoke_AudioFile].text().trimmed().isEmpty());
        UpdateeQSLDisplayMenu();
        popLotWUpload.setCaption(LOTW::LoTWUploadMenuCaption());
        // The QRZ commands name the logbook they reach.
        const QString qrzCall = Options::QRZLogbookStationCallsignCombo();
        popQRZUpload.setCaption(qrzCall.isEmpty() ? QStringLiteral("Upload to QRZ")
                                                  : QStringLiteral("Upload to QRZ: ") + qrzCall);
        popQRZDelete.setCaption(qrzCall.isEmpty() ? QStringLiteral("Delete from QRZ")
                                                  : QStringLiteral("Delete from QRZ: ") + qrzCall);
        UpdateClubLogUploadMenu();
        if (!CorvelModule::LogOpen())
            return;
        for (Menu* item : {&popQSY, &popSpot, &popSpotNotes, &popSWLAddToQueue})
            item->setEnabled(true);
        // U is false only when the call starts with "!" and the option to upload such QSOs is off.
        const bool bang = panels.Fieldbox[Item::Call].text().startsWith(QLatin1Char('!'));
        const bool U = Options::UploadCallsignExclamationQSOs() || !bang;
        int queued = 0;
        try {
            // The counter may be unset or may throw; both count as an empty queue, so the menu
            // still opens with the upload and print commands available.
            const std::function<qint32()>& counter = CorvelModule::GetQSLQueueCounter();
            queued = counter ? counter() : 0;
        } catch (const std::exception&) {
            queued = 0;
        }
        const bool queueEmpty = queued <= 0;
        // With entries waiting, say 3, these four items keep the disabled state given at the top.
        if (queueEmpty) {
            for (Menu* item : {&popeQSLUpload, &popLotWUpload})
                item->setEnabled(U);
            popPrintMedia.setEnabled(true);
            popPrintQSLCard.setEnabled(true);
        }
        popClubLogUpload.setEnabled(queueEmpty && U);
        popQRZUpload.setEnabled(queueEmpty && U);
        // For the online modes queueing needs an empty queue and U. For the others the queue may
        // already hold entries, and a call with "!" is refused whatever the upload option says.
        if (onlineQSLMode(::Link<QSLTabLink>::current().QSLModeIndex()))
            popAddToQueue.setEnabled(queueEmpty && U);
        else
            popAddToQueue.setEnabled(!bang);
    });
}

// Makes the pressed row current before the menu shows, because the menu's commands work on the
// current QSO and not on a row passed to them.
void LogPageDisplay::OpenPopupMenuAtPressedRow() {
    Common::ProcedureScope("CorvelMain", "LogGrid_MouseUp").guard([&] {
        // The row under the press, found by the view (not by the row height).
        const int row = LogGrid.rowAt(LogGridMouseDownY);
        if (row < 0 || row >= LogGrid.rowCount())
            return;
        QTableView* view = LogGrid.tableView();
        // Without a current cell the view's column is -1, which would give an invalid index, so
        // column 0 is used instead.
        const int column = std::max(0, view->currentIndex().column());
        view->setCurrentIndex(view->model()->index(row, column));
        // The view's current index is read back instead of assumed: if it did not reach the
        // pressed row, the menu would act on a different QSO, so it stays closed.
        if (view->currentIndex().row() != row)
            return; // the move was refused
        popQSO.popup(LogGrid.widget());
    });
}

// Brings the current record to rest before a command uses it: a modified record is stored, an edit
// without changes is cancelled, and otherwise nothing happens. The result is that of
// StoreCurrentQSO in the first case and true in the other two. The trace names the calling command
// in the debug log. The log is not checked here, so callers make sure first that it is open.
bool LogPageDisplay::CommitPendingEdits(const QString& trace) {
    dao::Recordset& rs = LogPosition.recordset();
    if (CorvelModule::RecordModified()) {
        if (rs.editMode() == dao::EditMode::None)
            rs.edit();
        rs.setValue(CorvelModule::QSOFieldName(Item::BROKEN), dao::Value(QString()));
        const QString saving = trace + QStringLiteral(": saving modified record");
        Common::DebugLog(saving);
        return CorvelModule::StoreCurrentQSO(saving);
    }
    // Nothing was modified, so the open edit is dropped and the bound controls are refreshed from
    // the record.
    if (rs.editMode() != dao::EditMode::None) {
        rs.cancelUpdate();
        LogPosition.updateControls();
    }
    return true;
}

// Sends the frequency and mode as the item boxes show them, without storing the QSO first. An
// empty, unreadable, zero or negative frequency sends nothing.
void LogPageDisplay::popQSY_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        QSOItemPanels& panels = qsoItemPanels();
        bool ok = false;
        const float mhz = panels.Fieldbox[Item::Freq].text().trimmed().toFloat(&ok);
        // Single precision, as the frequency is kept: 14.025 MHz is 14025 kHz.
        const float kHz = ok ? mhz * 1000.0f : 0.0f;
        // Any comparison with NaN is false, so the negated form refuses a NaN along with zero and
        // negative values; kHz <= 0 would let it through.
        if (!(kHz > 0))
            return;
        // Seven digits, as a single is kept, written without an exponent
        // (a 10 GHz frequency is 10368100 kHz, not 1.03681e+07).
        const double digits = QString::number(kHz, 'g', 7).toDouble();
        // The shortest form leaves out trailing zeros: 7.0745 MHz goes out as 7074.5 and 14.025
        // MHz as 14025.
        DDEClientModule::XCVRFreqMode(QString::number(digits, 'f', QLocale::FloatingPointShortest),
                                      panels.Fieldbox[Item::Mode].text());
    });
}

namespace {

// The current QSO's item boxes handed to the Capture window's spotting:
// shift 0 spots at once, 2 asks for the notes first; source 1 reads the
// reference tags from the main window.
void spotCurrentQSO(int shift) {
    QSOItemPanels& panels = qsoItemPanels();
    auto box = [&panels](int item) { return panels.Fieldbox[item].text(); };
    capture().SpotCapture(box(Item::Call), box(Item::Freq), box(Item::FREQ_RX), box(Item::Mode),
                          box(Item::GRIDSQUARE), shift, 1);
}

} // namespace

void LogPageDisplay::popSpot_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] { spotCurrentQSO(0); });
}

void LogPageDisplay::popSpotNotes_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] { spotCurrentQSO(2); });
}

// Shared by the file and audio commands, which differ in the item that holds the path. The trace
// serves both the debug line of a save and the report of a failure, so either one names the
// command that was clicked.
void LogPageDisplay::OpenQSOFile(int item, const QString& trace) {
    try {
        if (!CorvelModule::LogOpen())
            return;
        // A save that failed has told why; the file is opened all the same.
        CommitPendingEdits(trace);
        // The path is read after the commit, since a cancelled edit refreshes the controls and
        // could change what the box shows.
        const QString path = qsoItemPanels().Fieldbox[item].text().trimmed();
        if (path.isEmpty())
            return;
        // Opens an existing document only: a program or a desktop launcher
        // named by the item (which an import may have set) is refused.
        Common::RunShellExecute(QStringLiteral("Open"), path, QString(), QString(), 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

void LogPageDisplay::popDisplayFile_Click() {
    OpenQSOFile(Item::APP_Varnoke_FILE, QStringLiteral("CorvelMain.popDisplayFile_Click"));
}

void LogPageDisplay::popDisplayeQSL_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        if (!CorvelModule::LogOpen())
            return;
        // A save that failed has told why; the card of the QSO is shown all the same.
        CommitPendingEdits(QStringLiteral("CorvelMain.popDisplayeQSL_Click"));
        eQSL::DisplayQSL(false);
    });
}

void LogPageDisplay::popPlayAudio_Click() {
    OpenQSOFile(Item::APP_Varnoke_AudioFile, QStringLiteral("CorvelMain.popPlayAudio_Click"));
}

// Puts a one-line description of the current record on the clipboard, taking its values from the
// recordset and not from the item boxes. The clipboard is emptied first, so a QSO without a call
// leaves it empty instead of holding an earlier text.
void LogPageDisplay::popClipboard_Click() {
    Common::ProcedureScope("CorvelMain").guard([&] {
        platform::sys::clearClipboard();
        const dao::Recordset& rs = LogPosition.recordset();
        using CorvelModule::GetQSOField;
        const QString call = GetQSOField(rs, Item::Call).trimmed();
        if (call.isEmpty())
            return;
        const double tx = megaHertzValue(GetQSOField(rs, Item::Freq));
        const double rx = megaHertzValue(GetQSOField(rs, Item::FREQ_RX));
        // A missing or unreadable receive frequency reads as 0 and means no split, as do two equal
        // frequencies. The difference serves only as a yes or no and is never printed.
        const double split = rx == 0 ? 0 : tx - rx;
        bool ok = false;
        // Text that is no number gives 3 decimals, and numbers are held to 3-6: "2" becomes 3 and
        // "8" becomes 6.
        int decimals = Options::FreqDecimals().trimmed().toInt(&ok);
        if (!ok)
            decimals = 3;
        decimals = std::clamp(decimals, 3, 6);
        QString date, time;
        try {
            // A null start, or one that cannot be read, leaves date and time empty, and the text
            // is still built with those places blank.
            const dao::Value begin = rs.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
            if (!begin.isNull()) {
                const double when = begin.toDouble();
                date = platform::ole::isoDate(when);
                // In an ISO text such as "2024-05-01 12:34:56" the time starts at index 11 and is
                // 8 characters long.
                time = platform::ole::isoDateTime(when).mid(11, 8);
            }
        } catch (const std::exception&) {
        }
        const QString entity = CorvelModule::GetDXCCEntity(GetQSOField(rs, Item::DXCCID));
        const QString prefix = GetQSOField(rs, Item::DXCCPrefix).trimmed();
        const QString mode = GetQSOField(rs, Item::Mode).trimmed();
        const QString tail = QStringLiteral(" in ") + mode + QStringLiteral(" at ") + date + QLatin1Char(' ') + time +
                             QStringLiteral("Z (") + prefix + QStringLiteral(": ") + entity + QLatin1Char(')');
        // With Freq 14.195, FREQ_RX 14.200 and 3 decimals the call is followed by " on 14.200 (QSX
        // 14.195)"; without a split only the transmit frequency follows, as in " on 14.195".
        const QString text = split != 0 ? call + QStringLiteral(" on ") + QString::number(rx, 'f', decimals) +
                                              QStringLiteral(" (QSX ") + QString::number(tx, 'f', decimals) +
                                              QLatin1Char(')') + tail
                                        : call + QStringLiteral(" on ") + QString::number(tx, 'f', decimals) + tail;
        platform::sys::setClipboardText(text);
    });
}

// The handlers keep a bare pointer to this display, so it has to live as long as the two menu
// items can be clicked.
void LogPageDisplay::BuildCallsignPopups() {
    popCallsignProgress.onClick = [this] { popCallsignProgress_Click(); };
    popDisplayNeed.onClick = [this] { popDisplayNeed_Click(); };
}

// Refused while another command runs (the pop-up must not end that
// command's lock).
void LogPageDisplay::popCallsignProgress_Click() {
    Common::ProcedureScope scope("CorvelMain");
    try {
        // Needs only the call and takes it as it stands in the box; unlike popDisplayNeed_Click it
        // settles no edit first.
        CorvelModule::ShowCallsignProgress(qsoItemPanels().Fieldbox[Item::Call].text());
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Settles the current QSO before reading the boxes, so that the need is worked out from the QSO as
// it stands after any pending edit was dealt with.
void LogPageDisplay::popDisplayNeed_Click() {
    Common::ProcedureScope scope("CorvelMain");
    try {
        if (!CorvelModule::LogOpen())
            return;
        CorvelModule::SettleCurrentQSO(QStringLiteral("CorvelMain.popDisplayNeed_Click: saving modified record"));
        QSOItemPanels& panels = qsoItemPanels();
        const auto box = [&panels](int item) { return panels.Fieldbox[item].text(); };
        // The values are matched by position and all are texts, so two that were swapped would
        // still compile. Keep this order in step with what ShowConfirmationNeed takes.
        CorvelModule::ShowConfirmationNeed({box(Item::Call), box(Item::DXCCID), box(Item::Band), box(Item::Mode),
                                            box(Item::CQZ), box(Item::APP_Varnoke_REGION), box(Item::IOTA),
                                            box(Item::GRIDSQUARE), box(Item::APP_Varnoke_Grid2),
                                            box(Item::APP_Varnoke_Grid3), box(Item::APP_Varnoke_Grid4),
                                            box(Item::State), box(Item::PFX), box(Item::QSO_Begin)});
    } catch (const std::exception& e) {
        scope.report(e);
    }
}
