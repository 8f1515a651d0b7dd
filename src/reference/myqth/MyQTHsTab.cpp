/*
 * Lays out the my QTHs tab, connects its buttons to their handlers and carries out the Delete
 * command. The grid and the commands share the recordset behind QTHPosition, so moving its current
 * row changes which myQTH they act on. MyQTHCmd_Click is the common gate for Delete, Filter and
 * Report: it turns the click away while another command runs or the current QSO is invalid. Delete
 * first filters the Log Page Display to find QSOs that name the myQTH, then removes the row, and
 * last brings the ID list, the selector, the flag cache and the display filter back in line.
 */
#include "reference/myqth/MyQTHsTab.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/links/MyQTHsLink.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/myqth/MyQTHModule.h"

#include <optional>

MyQTHsTab::MyQTHsTab(QWidget* page) : MyQTHsPage(page) {}

// The tab's controls above the grid: the format and the commands in a row,
// the editor in three columns of ten rows, and a row with the award check
// boxes, the navigation, the search and the window's Config and Help.
void MyQTHsTab::build() {
    QWidget* page = MyQTHsPage;
    LatLonFrame.move(120, 30, 1560, 630);
    // The format buttons are children of the frame, so their positions count from its corner, not
    // from the page's.
    QTHLatLonFormat.add(0, LatLonFrame.widget(), QStringLiteral("DMS")).move(120, 285, 720, 255);
    QTHLatLonFormat.add(1, LatLonFrame.widget(), QStringLiteral("DD")).move(900, 285, 600, 255);
    constexpr double kButtonTop = 270;
    constexpr double kButtonWidth = 900;
    constexpr double kButtonHeight = 330;
    // The five command buttons stand 960 apart (900 wide plus a gap of 60): Delete at 1800, New at
    // 2760, Save at 3720, Filter at 4680 and Report at 5640. The last one ends at 6540, just short
    // of the frame at 6660, so a wider button or a sixth one needs that frame moved.
    MyQTHCmd.add(0, page, QStringLiteral("Delete")).move(1800, kButtonTop, kButtonWidth, kButtonHeight);
    NewQTHCmd.move(1800 + kButtonWidth + 60, kButtonTop, kButtonWidth, kButtonHeight);
    SaveQTHCmd.move(1800 + 2 * (kButtonWidth + 60), kButtonTop, kButtonWidth, kButtonHeight);
    MyQTHCmd.add(1, page, QStringLiteral("Filter")).move(1800 + 3 * (kButtonWidth + 60), kButtonTop, kButtonWidth,
                                                          kButtonHeight);
    MyQTHCmd[1].setToolTipText(QStringLiteral("show the QSOs made from the shown myQTH in the Log Page Display"));
    MyQTHCmd.add(2, page, QStringLiteral("Report")).move(1800 + 4 * (kButtonWidth + 60), kButtonTop, kButtonWidth,
                                                          kButtonHeight);
    MyQTHCmd[2].setToolTipText(QStringLiteral("report each myQTH's share of the QSOs in the Log Page Display"));
    // The index a button was added with is the one MyQTHCmd_Click chooses by, so the numbers here
    // and there have to change together.
    MyQTHCmd.bind(&CommandButton::onClick, [this](int index) { MyQTHCmd_Click(index); });
    UpdateLogFrame.move(6660, 30, 3840, 630);
    SetClrLogCmd.add(0, UpdateLogFrame.widget(), QStringLiteral("Set myQTH ID")).move(120, 240, 1680, kButtonHeight);
    SetClrLogCmd.add(1, UpdateLogFrame.widget(), QStringLiteral("Clear myQTH ID"))
        .move(1860, 240, 1860, kButtonHeight);
    SetClrLogCmd[1].setToolTipText(QStringLiteral("click to clear the myQTH ID of all QSOs in the Log Page Display"));
    SetClrLogCmd.bind(&CommandButton::onClick, [this](int index) { SetClrLogCmd_Click(index); });
    NewQTHCmd.setToolTipText(QStringLiteral("create a new myQTH; Ctrl-click copies the shown myQTH"));
    // The press comes before the click, so the Ctrl state is already kept when NewQTHCmd_Click
    // asks whether to copy.
    NewQTHCmd.onMouseDown = [this](int, int shift, double, double) { NewQTHCmd_MouseDown(shift); };
    NewQTHCmd.onClick = [this] { NewQTHCmd_Click(); };
    SaveQTHCmd.setEnabled(false);
    SaveQTHCmd.onClick = [this] { SaveQTHCmd_Click(); };
    QTHGrid.move(120, 4320, 9375, 2400);
    QTHGrid.setDataSource(QTHPosition);
    buildSelection();
    buildEditor();
}

void MyQTHsTab::MyQTHCmd_Click(int index) {
    try {
        // Tests the command lock without taking it; DeleteQTHCmd takes it for itself. A click
        // during another command is dropped without a message.
        if (logSession().lock().commandInProgress())
            return;
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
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

// Runs in a fixed order: look for QSOs that use the myQTH, choose the row to go to, delete, then
// refresh whatever depended on the old rows. The early returns come before the deletion, so they
// leave the myQTH in place.
void MyQTHsTab::DeleteQTHCmd() {
    Common::ProcedureScope scope("CorvelMain");
    scope.step(1);
    // Given back before the operator is told why the myQTH stays, or once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    const QString title = QStringLiteral("Varnoke");
    const QString deleteTitle = title + QStringLiteral(" Delete QTH");
    try {
        platform::Dialogs& dialogs = platform::Dialogs::current();
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        if (Link<ItemBoxesLink>::current().GetEditVisible()) {
            if (dialogs.msgBox(QStringLiteral("The current QSO has not been unlocked for modification, and deleting a "
                                              "my QTH might modify the QSO; proceed ?"),
                               platform::vbYesNo, title) != platform::vbYes)
                return;
            // Unlocks the current QSO before going on, since the deletion may change its myQTH;
            // answering no ends the command with nothing changed.
            Link<CurrentQSOLink>::current().EditCmd_Click();
        }
        scope.step(2);
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        // Read before the filtering below replaces it; the end of the command uses it to decide
        // whether the operator must be told that a filter was cleared.
        const int lastFilter = logSession().display().lastFilter();
        dao::Recordset& view = QTHPosition.recordset();

        // A myQTH that QSOs name stays; the Log Page Display shows them.
        scope.step(3);
        const QString id = QTHFieldBox.exists(0) ? QTHFieldBox[0].text() : QString();
        // A row without an ID skips the search for QSOs and can be deleted directly.
        if (!id.isEmpty()) {
            filters.FilterDisplay(CorvelModule::CriteriaEquals(QStringLiteral("MYQTHID"), id),
                                  QStringLiteral("Filter: myQTH=") + id, false);
            const dao::Recordset shownQSOs = logSession().display().displayRecordset();
            const int n = shownQSOs.isOpen() ? shownQSOs.recordCount() : 0;
            // The filter is left on here so that the operator sees the QSOs that keep the myQTH in
            // place. The lock goes back before the message box, which would otherwise hold it
            // until it is closed.
            if (n > 0) {
                lock.reset();
                shellNotices().showTab(0);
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
        scope.step(4);
        bool deleted = false;
        // Without a current row there is nothing to delete, but the refresh further down still
        // runs.
        if (view.isOpen() && view.recordCount() > 0 && !view.eof() && !view.bof()) {
            const bool editing = view.editMode() != dao::EditMode::None;
            if (editing)
                view.cancelUpdate();
            dao::Bookmark target;
            // A row that was open for editing sends the view to the first row afterwards; the
            // previous row is looked up only when no edit was open.
            bool toFirst = editing;
            if (!editing) {
                const dao::Bookmark shown = view.bookmark();
                // With rows A, B and C and C shown, the target becomes B. With A shown, the step
                // back runs off the start and the first remaining row is used.
                view.movePrevious();
                if (view.bof())
                    toFirst = true;
                else
                    target = view.bookmark();
                // Back to the shown row, because deleteRow removes whichever row is current.
                view.setBookmark(shown);
            }
            scope.step(5);
            // With the confirmation option off the question is skipped and the row goes at once.
            if (!Options::ConfirmDeleteCheck() ||
                dialogs.msgBox(QStringLiteral("Delete current QTH?"), platform::vbYesNo, title) == platform::vbYes) {
                view.deleteRow();
                deleted = true;
            }
            scope.step(6);
            if (view.recordCount() > 0) {
                if (toFirst || !target.isValid())
                    view.moveFirst();
                else
                    view.setBookmark(target);
                // The tab keeps its shown row open for editing, so the row arrived at is opened
                // too.
                view.edit();
                logSession().display().setMyQTHFieldsEnabled(true);
            } else {
                // The last myQTH is gone: the table is closed, opened again and sorted by ID, and
                // the flag cache is emptied as a whole.
                CorvelModule::CloseQTHRecordset();
                CorvelModule::OpenQTHRecordset(Options::LogPathname());
                CorvelModule::SortQTHRecordset(QStringLiteral("MYQTHID"), QString());
                MyQTHModule::ClearCache();
            }
        }
        scope.step(7);
        MyQTHsLink& link = ::Link<MyQTHsLink>::current();
        // The edit that was pending belonged to the old row, so the modified mark is dropped. The
        // ID list must be rebuilt because it goes by position: after B is deleted from A, B, C,
        // the ID C moves from slot 2 to slot 1.
        CorvelModule::SetQTHModified(false);
        link.InitializeQTHList();
        link.SyncMyQTHCombo();
        scope.step(8);
        // Uses the ID read at the start, as the boxes may show another myQTH by now. If the cache
        // was just emptied, DeleteFromCache returns without doing anything.
        if (deleted) {
            currentQSONotices().forgetDeletedMyQTH(id);
            MyQTHModule::DeleteFromCache(id);
        }
        scope.step(9);
        // Removes the filter that the search for QSOs put on, whether or not the row was deleted.
        logSession().display().setLastFilter(0);
        filters.FilterDisplay(QString(), QStringLiteral("Filter: None "), false);
        platform::forms::doEvents();
        CorvelModule::UpdateCaption(QString());
        // Told only if a filter was set before the command began; the command's own filter needs
        // no message.
        if (lastFilter != 0)
            dialogs.msgBox(QStringLiteral("the Log Page Display Filter has been cleared"), platform::vbOKOnly,
                           deleteTitle);
        scope.step(10);
        // Fetched anew rather than through the earlier reference, since the recordset may have
        // been closed and opened again. The announcement passes true when no myQTH row is left.
        dao::Recordset& shown = QTHPosition.recordset();
        logSession().lifeCycle().announceMyQTHsCounted(!shown.isOpen() || shown.recordCount() == 0);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}
