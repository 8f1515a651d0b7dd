// The my QTHs tab's grid and selection: grid events, the re-sort after a
// creation, the navigation buttons, the LoTW station location selector, the
// item boxes' mouse state and "Find myQTH ID".
#include "reference/myqth/MyQTHsTab.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/logfile/LogSession.h"
#include "platform/forms/EventLoop.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/myqth/MyQTHRecords.h"
#include "reference/myqth/QTHGrid.h"

#include "platform/forms/RecordsetModel.h"

#include <optional>

namespace {

// Both numbers index the tab's item arrays. Item 18 has a drop-down list next to its field box,
// and Enter in that list moves the focus to the box of item 24.
constexpr int kLoTWItem = 18;
constexpr int kDXCCIDItem = 24;
constexpr int kQTHSortIntervalMs = 250;

bool isYes(const QString& text) { return text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0; }

} // namespace

// The index given to each button here is the one QTHMoveCmd_Click switches on, so the caption
// order must match its cases: 0 first, 1 previous, 2 next, 3 last. The offsets leave room for the
// search box: button 3 starts at 4320 + 3 * 480 = 5760 and ends at 6210, short of 6300.
void MyQTHsTab::buildSelection() {
    QWidget* page = MyQTHsPage;
    static const char* const kMoveCaptions[] = {"|<", "<", ">", ">|"};
    // In the row under the editor, after the award check boxes.
    for (int b = 0; b < 4; ++b)
        QTHMoveCmd.add(b, page, QString::fromLatin1(kMoveCaptions[b])).move(4320 + b * 480, 3840, 450, 330);
    QTHMoveCmd.bind(&CommandButton::onClick, [this](int b) { QTHMoveCmd_Click(b); });
    MyQTHSearchCombo.move(6300, 3855, 1740, 300);
    MyQTHSearchCombo.setToolTipText(QStringLiteral("Find myQTH ID"));
    MyQTHSearchCombo.onClick = [this] { MyQTHSearchCombo_Click(); };
    ComboBox& lotw = QTHCombo.add(kLoTWItem, page, ComboBox::DropDownList, true);
    // The blank entry lets the operator choose no location, as a DropDownList takes no typed text.
    lotw.addItem(QString());
    QTHCombo.bind(&ComboBox::onClick, [this](int i) { QTHCombo_Click(i); });
    QTHCombo.bind(&ComboBox::onKeyPress, [this](int i, int& k) { QTHCombo_KeyPress(i, k); });

    QTHGrid.onClick = [this] { QTHGrid_Click(); };
    QTHGrid.onKeyDown = [this](int&, int) { QTHGrid_KeyDown(); };
    QTHGrid.onKeyPress = [this](int&) { QTHGrid_KeyPress(); };
    QTHGrid.onColMove = [this](int, int) { QTHGrid_ColMove(); };
    QTHGrid.onPostEvent = [this](int message) { QTHGrid_PostEvent(message); };
    QTHGrid.onColResize = [this](int) { QTHGrid_ColResize(); };
    // The hook passes row before column, while the handler takes column before row. Both are int,
    // so the compiler would not notice if the swap were lost.
    QTHGrid.onFetchCellTips = [this](int row, int column) { return QTHGrid_FetchCellTips(column, row); };
    QTHPosition.onAfterUpdate = [this] { QTHGrid_AfterUpdate(); };
    QTHSortTimer.onTimer = [this] { QTHSortTimer_Timer(); };
}

// Consumes QTHSortPending: the flag is lowered before the timer starts, so one pending sort is
// started by one click and later clicks leave the order alone.
void MyQTHsTab::QTHGrid_Click() {
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.QTHGrid_Click"));
        if (QTHSortPending) {
            QTHSortPending = false;
            startSortTimer();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHGrid_Click"));
    }
}

// Defers the sort to QTHSortTimer_Timer, 250 ms later, so the recordset is not reordered while the
// grid is still handling the click.
void MyQTHsTab::startSortTimer() {
    QTHSortTimer.setInterval(kQTHSortIntervalMs);
    QTHSortTimer.setEnabled(true);
}

// A key press marks the record modified whether or not it changes any text. QTHGrid_AfterUpdate
// reads the flag and lowers it again.
void MyQTHsTab::QTHGrid_KeyDown() { CorvelModule::SetQTHModified(true); }

void MyQTHsTab::QTHGrid_KeyPress() { CorvelModule::SetQTHModified(true); }

void MyQTHsTab::QTHGrid_AfterUpdate() {
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.QTHGrid_AfterUpdate start"));
        // This test must come before the flag is lowered below, or the default myQTH link would
        // not hear of the change.
        if (CorvelModule::QTHModified())
            Link<DefaultMyQTHLink>::current().DefaultMyQTHID_Change();
        CorvelModule::SetQTHModified(false);
        dao::Recordset& view = QTHPosition.recordset();
        // Goes back to the record just saved before the ID is read from its box; an invalid
        // bookmark means there is no such record to return to.
        if (view.isOpen() && view.lastModified().isValid())
            view.setBookmark(view.lastModified());
        const QString id = QTHFieldBox[0].text();
        // A repeated update of the same ID stops here unless a sort is pending. Past this point
        // LastUpdatedQTHID names the record that the delayed sort is given.
        if (id == LastUpdatedQTHID && !QTHSortPending)
            return;
        LastUpdatedQTHID = id;
        // Blank is read differently by item: in 21 and 20 it counts as no, in 23 and 27 as yes. A
        // record with all four blank is therefore cached as false, false, true, true.
        MyQTHModule::AddToCache(id, isYes(QTHFieldBox[21].text()), isYes(QTHFieldBox[20].text()),
                                isYes(QTHFieldBox[23].text()) || QTHFieldBox[23].text().isEmpty(),
                                isYes(QTHFieldBox[27].text()) || QTHFieldBox[27].text().isEmpty());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHGrid_AfterUpdate"));
    }
}

// Moves made while the program itself formats the grid are not saved. The others are posted as
// message 0, so the order is saved from QTHGrid_PostEvent and not from inside the move event.
void MyQTHsTab::QTHGrid_ColMove() {
    if (!CorvelModule::FormattingQTHGrid())
        QTHGrid.postMsg(0);
}

void MyQTHsTab::QTHGrid_PostEvent(int message) {
    if (message == 0)
        CorvelModule::SaveQTHOrder(QTHGrid);
}

void MyQTHsTab::QTHGrid_ColResize() {
    if (!CorvelModule::FormattingQTHGrid())
        CorvelModule::SaveQTHGridColumnWidths(QTHGrid);
}

QString MyQTHsTab::QTHGrid_FetchCellTips(int column, int row) {
    try {
        if (!Options::TooltipsCheckbox())
            return QString();
        // Without a model n is 0, so column 0 is refused because 0 > -1, while column -1 goes on
        // to the general tip. Any column that reaches the last return therefore has a model behind
        // it.
        const int n = QTHGrid.model() ? QTHGrid.model()->columnCount() : 0;
        if (column > n - 1)
            return QString();
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelMain.QTHGrid_FetchCellTips: row ") + QString::number(row) +
                             QStringLiteral(", column ") + QString::number(column));
        dao::Recordset& view = QTHPosition.recordset();
        if (!view.isOpen() || view.recordCount() == 0)
            return QString();
        // Must stay ahead of the negative test below, which would otherwise swallow column -1.
        if (column == -1)
            return QStringLiteral("myQTH table: click to select a myQTH");
        if (column < 0 || row < 0)
            return QString();
        return CorvelModule::QTHCellTip(QTHGrid.model()->fieldName(column), QTHGrid.cellText(row, column));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHGrid_FetchCellTips"));
    }
    return QString();
}

void MyQTHsTab::QTHSortTimer_Timer() {
    try {
        // Stopping the timer first makes it fire once per start, and a sort that throws is not
        // tried again on the next tick.
        QTHSortTimer.setEnabled(false);
        Common::DebugLog(QStringLiteral("CorvelMain.QTHSortTimer_Timer start"));
        CorvelModule::SortQTHRecordset(QStringLiteral("MYQTHID"), LastUpdatedQTHID);
        Common::DebugLog(QStringLiteral("CorvelMain.QTHSortTimer_Timer complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHSortTimer_Timer"));
    }
}

void MyQTHsTab::QTHMoveCmd_Click(int index) {
    // A click that arrives while another command holds the lock is dropped, not queued.
    if (logSession().lock().commandInProgress())
        return;
    const Common::ProcedureScope scope("CorvelMain");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        dao::Recordset& view = QTHPosition.recordset();
        if (view.isOpen()) {
            const bool any = view.recordCount() > 0;
            switch (index) {
            case 0:
                if (any)
                    view.moveFirst();
                break;
            case 1:
                // Stepping back from the first record lands on bof, which has no current record,
                // so moveFirst returns to the first one. The next button does the same at the
                // other end with eof and moveLast.
                if (any && !view.bof()) {
                    view.movePrevious();
                    if (view.bof())
                        view.moveFirst();
                }
                break;
            case 2:
                if (any && !view.eof()) {
                    view.moveNext();
                    if (view.eof())
                        view.moveLast();
                }
                break;
            case 3:
                if (any)
                    view.moveLast();
                break;
            default:
                break;
            }
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void MyQTHsTab::QTHCombo_Click(int item) {
    try {
        // One-shot flag: it swallows a single click event for this item and is lowered at once, so
        // the operator's next choice is handled.
        if (IgnoreQTHComboClick.at(item)) {
            IgnoreQTHComboClick.at(item) = false;
            return;
        }
        const QString chosen = QTHCombo[item].text();
        // Done before the equality test so the label's colour is right even when the text has not
        // changed. A choice exactly FieldSize long is not marked.
        setLabelRed(item, chosen.size() > CorvelModule::QTHTableDefinitions().at(item).FieldSize);
        if (QTHFieldBox[item].text() == chosen)
            return;
        // Raised before the text is written, so it is already in place if writing the text sets
        // off a change event.
        IgnoreQTHFieldChange.at(item) = true;
        QTHFieldBox[item].setText(chosen);
        platform::forms::doEvents();
        CorvelModule::SetQTHModified(true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHCombo_Click"));
    }
}

void MyQTHsTab::QTHCombo_KeyPress(int item, int& keyAscii) {
    try {
        // Zeroing the key consumes Enter; the focus then moves on as if the operator had finished
        // the item.
        if (item == kLoTWItem && keyAscii == 13) {
            keyAscii = 0;
            QTHFieldBox[kDXCCIDItem].setFocus();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHCombo_KeyPress"));
    }
}

void MyQTHsTab::QTHFieldBox_MouseDown(int item, int button) {
    (void)item;
    // One value serves all the item boxes; -1, set on release, means no button is held.
    QTHFieldMouseButton = button;
}

void MyQTHsTab::QTHFieldBox_MouseUp(int item) {
    (void)item;
    QTHFieldMouseButton = -1;
}

void MyQTHsTab::MyQTHSearchCombo_Click() {
    try {
        const QString id = MyQTHSearchCombo.text();
        if (id.isEmpty())
            return;
        dao::Recordset& view = QTHPosition.recordset();
        if (!view.isOpen() || view.recordCount() == 0)
            return;
        // Searches the tab's own recordset and not a clone, so a match becomes the tab's current
        // myQTH.
        view.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("MYQTHID"), id));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.MyQTHSearchCombo_Click"));
    }
}
