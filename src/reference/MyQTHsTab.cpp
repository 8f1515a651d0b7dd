/*
 * Builds the controls of the my QTHs tab and carries out its Delete command. A click reaches
 * MyQTHCmd_Click with the button's index; it turns the click away while another command runs or
 * the current QSO is invalid, then dispatches. DeleteQTHCmd filters the Log Page Display by the
 * shown ID, stops when QSOs still name it, otherwise deletes the row and brings the ID list,
 * combo, flag cache, display filter and caption back in step. The shell's command-in-progress flag
 * is held across that work.
 */
#include "reference/MyQTHsTab.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/ItemBoxesLink.h"
#include "logdb/LogDisplayLink.h"
#include "logdb/LogFile.h"
#include "logdb/LogTables.h"
#include "logdb/MyQTHsLink.h"
#include "logdb/QSOEditState.h"
#include "logdb/SetupWindowLink.h"
#include "logdb/ShellLink.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/MyQTHModule.h"

MyQTHsTab::MyQTHsTab(QWidget* page) : MyQTHsPage(page) {}

void MyQTHsTab::build() {
    QWidget* page = MyQTHsPage;
    QTHLatLonFormat.add(0, page, QStringLiteral("DMS")).move(120, 120, 900, 255);
    QTHLatLonFormat.add(1, page, QStringLiteral("DD")).move(1080, 120, 900, 255);
    MyQTHCmd.add(0, page, QStringLiteral("Delete")).move(2160, 60, 1020, 375);
    MyQTHCmd.add(1, page, QStringLiteral("Filter")).move(5400, 60, 1020, 375);
    MyQTHCmd[1].setToolTipText(QStringLiteral("show the QSOs made from the shown myQTH in the Log Page Display"));
    MyQTHCmd.add(2, page, QStringLiteral("Report")).move(6480, 60, 1020, 375);
    MyQTHCmd[2].setToolTipText(QStringLiteral("report each myQTH's share of the QSOs in the Log Page Display"));
    // The index handed to the handler is the one given to add above, so the numbers tested in
    // MyQTHCmd_Click must change together with these.
    MyQTHCmd.bind(&CommandButton::onClick, [this](int index) { MyQTHCmd_Click(index); });
    // The frame "Update QSOs in Log Page Display".
    SetClrLogCmd.add(0, page, QStringLiteral("Set myQTH ID")).move(7560, 60, 1500, 375);
    SetClrLogCmd.add(1, page, QStringLiteral("Clear myQTH ID")).move(9120, 60, 1500, 375);
    SetClrLogCmd[1].setToolTipText(QStringLiteral("click to clear the myQTH ID of all QSOs in the Log Page Display"));
    SetClrLogCmd.bind(&CommandButton::onClick, [this](int index) { SetClrLogCmd_Click(index); });
    NewQTHCmd.move(3240, 60, 1020, 375);
    NewQTHCmd.setToolTipText(QStringLiteral("create a new myQTH; Ctrl-click copies the shown myQTH"));
    // The click handler receives no modifier keys, so the shift state that tells a Ctrl-click from
    // a plain one is passed on from the mouse press.
    NewQTHCmd.onMouseDown = [this](int, int shift, double, double) { NewQTHCmd_MouseDown(shift); };
    NewQTHCmd.onClick = [this] { NewQTHCmd_Click(); };
    SaveQTHCmd.move(4320, 60, 1020, 375);
    // Starts disabled because nothing is unsaved yet; afterwards the button follows
    // SetQTHModified.
    SaveQTHCmd.setEnabled(false);
    SaveQTHCmd.onClick = [this] { SaveQTHCmd_Click(); };
    QTHGrid.move(120, 4320, 9375, 2400);
    QTHGrid.setDataSource(QTHPosition);
    buildSelection();
    buildEditor();
}

void MyQTHsTab::MyQTHCmd_Click(int index) {
    try {
        ShellLink& main = Link<ShellLink>::current();
        // Needed because DeleteQTHCmd pumps events before it has finished: a click delivered then
        // would otherwise start a second command inside the first.
        if (main.MainCommandInProgress())
            return;
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            main.SetTab(0);
            platform::Dialogs::current().msgBox(QStringLiteral("the current QSO's invalid or missing essential items "
                                                               "must be corrected before another operation can be "
                                                               "initiated"),
                                                platform::vbOKOnly, QStringLiteral("Varnoke"));
            return;
        }
        if (index == 0)
            DeleteQTHCmd();
        else if (index == 1)
            FilterQTHCmd();
        else if (index == 2)
            QTHReportCmd();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.MyQTHCmd_Click"));
    }
}

void MyQTHsTab::DeleteQTHCmd() {
    // Step number for the error report: an exception thrown by deleteRow, for instance, is logged
    // with State = 5.
    int state = 1;
    const QString title = QStringLiteral("Varnoke");
    const QString deleteTitle = title + QStringLiteral(" Delete QTH");
    try {
        platform::Dialogs& dialogs = platform::Dialogs::current();
        ShellLink& main = Link<ShellLink>::current();
        LogDisplayLink& display = Link<LogDisplayLink>::current();
        // Asked before the in-progress flag is set, so answering No can return with nothing to
        // undo. Answering Yes unlocks the QSO first, as the deletion may alter its stored previous
        // myQTH value.
        if (Link<ItemBoxesLink>::current().GetEditVisible()) {
            if (dialogs.msgBox(QStringLiteral("The current QSO has not been unlocked for modification, and deleting a "
                                              "my QTH might modify the QSO; proceed ?"),
                               platform::vbYesNo, title) != platform::vbYes)
                return;
            Link<CurrentQSOLink>::current().EditCmd_Click();
        }
        state = 2;
        // From here on each way out has to clear the flag again: the refusal below, the normal end
        // and the catch block do so. A new early return must do the same, or later commands stay
        // blocked.
        main.SetCommandInProgress(true);
        // Read before SetLastFilter(0) wipes it; a nonzero value decides at the end whether the
        // user is told that a filter was cleared.
        const int lastFilter = display.GetLastFilter();
        dao::Recordset& view = QTHPosition.recordset();

        // A myQTH that QSOs name stays; the Log Page Display shows them.
        state = 3;
        const QString id = QTHFieldBox.exists(0) ? QTHFieldBox[0].text() : QString();
        if (!id.isEmpty()) {
            display.FilterDisplay(CorvelModule::CriteriaEquals(QStringLiteral("MYQTHID"), id),
                                  QStringLiteral("Filter: myQTH=") + id, false);
            const dao::Recordset shownQSOs = display.LogPositionRecordset();
            const int n = shownQSOs.isOpen() ? shownQSOs.recordCount() : 0;
            // On refusal the filter is left on, so the user is taken straight to the QSOs that
            // need changing.
            if (n > 0) {
                main.SetCommandInProgress(false);
                main.SetTab(0);
                dialogs.msgBox(QStringLiteral("the Log Page Display contains ") + QString::number(n) +
                                   (n == 1 ? QStringLiteral(" QSO") : QStringLiteral(" QSOs")) +
                                   QStringLiteral("  whose myQTH is '") + id +
                                   QStringLiteral("'; you can't delete this QTH until those QSOs have been "
                                                  "modified or deleted"),
                               platform::vbOKOnly, deleteTitle);
                return;
            }
        }

        // Where to go afterwards: the row before the deleted one, or the first.
        state = 4;
        bool deleted = false;
        if (view.isOpen() && view.recordCount() > 0 && !view.eof() && !view.bof()) {
            // A pending edit is dropped before the row is deleted; in that case no neighbour is
            // looked up and the view goes to the first row.
            const bool editing = view.editMode() != dao::EditMode::None;
            if (editing)
                view.cancelUpdate();
            dao::Bookmark target;
            bool toFirst = editing;
            if (!editing) {
                // With rows A, B, C and B shown, the target becomes A. With A shown, movePrevious
                // runs off the start, bof is true and the first remaining row is used instead.
                const dao::Bookmark shown = view.bookmark();
                view.movePrevious();
                if (view.bof())
                    toFirst = true;
                else
                    target = view.bookmark();
                // The search moved the current row, and deleteRow acts on the current row, so the
                // shown myQTH must be restored first.
                view.setBookmark(shown);
            }
            state = 5;
            // With the confirm option off the question is skipped and the row is deleted at once.
            if (!Options::ConfirmDeleteCheck() ||
                dialogs.msgBox(QStringLiteral("Delete current QTH?"), platform::vbYesNo, title) == platform::vbYes) {
                view.deleteRow();
                deleted = true;
            }
            state = 6;
            if (view.recordCount() > 0) {
                if (toFirst || !target.isValid())
                    view.moveFirst();
                else
                    view.setBookmark(target);
                view.edit();
                ::Link<MyQTHsLink>::current().SetQTHFieldEnable(true);
            } else {
                // No row is left to move to, so the recordset is reopened from the log and sorted
                // by ID again; with no myQTH remaining, the whole flag cache can go.
                CorvelModule::CloseQTHRecordset();
                CorvelModule::OpenQTHRecordset(Options::LogPathname());
                CorvelModule::SortQTHRecordset(QStringLiteral("MYQTHID"), QString());
                MyQTHModule::ClearCache();
            }
        }
        state = 7;
        MyQTHsLink& link = ::Link<MyQTHsLink>::current();
        // The unsaved changes belonged to the row just left, so the flag is reset before the list,
        // which is read from the sorted view, is rebuilt.
        CorvelModule::SetQTHModified(false);
        link.InitializeQTHList();
        link.SyncMyQTHCombo();
        state = 8;
        // Only after a real deletion: if the user declined, the ID still exists and its remembered
        // value and cached flags remain valid.
        if (deleted) {
            Link<CurrentQSOLink>::current().ClearDeletedMyQTHPrevFieldValue(id);
            MyQTHModule::DeleteFromCache(id);
        }
        state = 9;
        // Drops the ID filter that was applied above for the QSO check, along with any filter the
        // user had before.
        display.SetLastFilter(0);
        display.FilterDisplay(QString(), QStringLiteral("Filter: None "), false);
        platform::forms::doEvents();
        CorvelModule::UpdateCaption(QString());
        if (lastFilter != 0)
            dialogs.msgBox(QStringLiteral("the Log Page Display Filter has been cleared"), platform::vbOKOnly,
                           deleteTitle);
        state = 10;
        // Fetched anew rather than reusing the earlier reference, since the recordset may have
        // been closed and reopened in between.
        dao::Recordset& shown = QTHPosition.recordset();
        Link<SetupWindowLink>::current().SetNoMyQTHsLabelVisible(!shown.isOpen() || shown.recordCount() == 0);
        main.SetCommandInProgress(false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.DeleteQTHCmd, State = ") + QString::number(state));
        Link<ShellLink>::current().SetCommandInProgress(false);
    }
}
