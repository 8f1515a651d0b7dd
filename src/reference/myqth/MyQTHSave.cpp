// The my QTHs tab's Save and New commands and the item length check.
#include "reference/myqth/MyQTHsTab.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/LogTables.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/SetupWindowLink.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "logdb/Items.h"
#include "platform/ui/Dialogs.h"
#include "reference/myqth/MyQTHModule.h"
#include "reference/myqth/MyQTHRecords.h"

#include <optional>

namespace {

const QString kInvalidCurrentQSO = QStringLiteral("the current QSO's invalid or missing essential items must be "
                                                  "corrected before another operation can be initiated");

void tellOperator(const QString& text) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, QStringLiteral("Varnoke"));
}

// "Y" and "y" count as yes; " Y", "Yes" and an empty text do not.
bool yesFlag(const QString& text) { return text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0; }

// Whether the main window is shown (the focus can go to a box).
bool pageShown(QWidget* page) { return page && page->isVisible(); }

} // namespace

// Goes through all the boxes instead of stopping at the first long one, so two overlong items give
// two messages. A text exactly as long as the limit passes. A failure counts as an error, which
// makes SaveQTH and NewQTHCmd_Click stop.
bool MyQTHsTab::QTHErrors() {
    bool found = false;
    try {
        for (int item = 0; item < kQTHItems; ++item) {
            const int size = CorvelModule::QTHTableDefinitions().at(static_cast<size_t>(item)).FieldSize;
            if (QTHFieldBox[item].text().size() > size) {
                tellOperator(QStringLiteral("the ") + QTHFieldLabel[item].caption() +
                             QStringLiteral(" field contains too many characters; the limit is ") +
                             QString::number(size));
                found = true;
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QTHErrors"));
        return true;
    }
    return found;
}

// The checks come before the command lock is taken and before the row is stored, so a refused save
// writes nothing. After that the row is stored, its edit is opened again and its award flags go
// into the cache. False covers both a refusal and a reported failure.
bool MyQTHsTab::SaveQTH() {
    Common::ProcedureScope scope("CorvelMain");
    scope.step(1);
    // Given back after the pointer on every way out, once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (logSession().lock().commandInProgress())
            return false;
        scope.step(2);
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            tellOperator(kInvalidCurrentQSO);
            return false;
        }
        scope.step(3);
        if (!CorvelModule::LogOpen()) {
            // While a log is still opening, the save is refused without a message.
            if (!CorvelModule::LogOpening())
                tellOperator(QStringLiteral("no log is currently open"));
            return false;
        }
        scope.step(4);
        const QString id = QTHFieldBox[0].text();
        if (id.isEmpty()) {
            tellOperator(QStringLiteral("the MyQTH cannot be saved unless a myQTH ID is specified"));
            return false;
        }
        scope.step(5);
        if (QTHErrors())
            return false;
        scope.step(6);
        // The ID also has to fit the MYQTHID item, whose width is looked up apart from the myQTH
        // table's own limit that QTHErrors checks.
        const int idSize = CorvelModule::FieldWidth(static_cast<qint16>(Item::MYQTHID));
        if (id.size() > idSize) {
            tellOperator(QStringLiteral("myQTH ID cannot be more than ") + QString::number(idSize) +
                         QStringLiteral(" characters in length"));
            return false;
        }
        scope.step(7);
        dao::Recordset& view = QTHPosition.recordset();
        const bool anyRows = view.isOpen() && view.recordCount() > 0;
        if (anyRows) {
            // The ID as stored, not as the open edit holds it.
            dao::Recordset copy = view.clone();
            // The search runs on a clone so that the view keeps its row and its open edit; the
            // bookmark first puts the clone on the same row.
            copy.setBookmark(view.bookmark());
            const dao::Value stored = copy.value(QStringLiteral("MYQTHID"));
            // An unchanged ID skips the search, which could otherwise find the row itself.
            // Changing "Home" to "Cabin" while another row holds "Cabin" is refused and empties
            // the ID box.
            if (stored.isNull() || stored.toString() != id) {
                copy.findFirst(CorvelModule::CriteriaEquals(QStringLiteral("MYQTHID"), id));
                if (!copy.noMatch()) {
                    copy.close();
                    tellOperator(QStringLiteral("a myQTH with ID ") + id + QStringLiteral(" is already defined"));
                    QTHFieldBox[0].setText(QString());
                    return false;
                }
            }
            copy.close();
        }
        scope.step(8);
        lock.emplace(logSession().lock());
        scope.step(9);
        // An edit is opened if there is none, updateRecord carries the boxes over to the row, and
        // update runs only if the edit is still open, since DAO raises an error for an update
        // without one.
        if (CorvelModule::QTHModified() && anyRows) {
            if (view.editMode() == dao::EditMode::None)
                view.edit();
            QTHPosition.updateRecord();
            if (view.editMode() != dao::EditMode::None)
                view.update();
        }
        scope.step(10);
        // Storing ends the edit, so it is opened again for the row that stays on show.
        if (view.isOpen() && view.recordCount() > 0 && view.editMode() == dao::EditMode::None)
            view.edit();
        scope.step(11);
        if (pageShown(MyQTHsPage))
            QTHFieldBox[11].setFocus();
        scope.step(12);
        // Empty boxes 23 and 27 count as yes, empty boxes 21 and 20 as no: with all four empty the
        // cached flags are VUCC false, WAS false, IOTA true and Marathon true. The result is not
        // looked at, so a full cache does not fail a save whose row is already stored.
        MyQTHModule::AddToCache(id, yesFlag(QTHFieldBox[21].text()), yesFlag(QTHFieldBox[20].text()),
                                yesFlag(QTHFieldBox[23].text()) || QTHFieldBox[23].text().isEmpty(),
                                yesFlag(QTHFieldBox[27].text()) || QTHFieldBox[27].text().isEmpty());
        scope.step(13);
        Link<DefaultMyQTHLink>::current().DefaultMyQTHID_Change();
        scope.step(14);
        logSession().lifeCycle().announceMyQTHsCounted(!view.isOpen() || view.recordCount() == 0);
        return true;
    } catch (const std::exception& e) {
        scope.report(e);
    }
    return false;
}

void MyQTHsTab::SaveQTHCmd_Click() {
    try {
        SaveQTH();
        // NewQTHCmd_Click leaves the sort pending so that the new row keeps its place while it is
        // filled in. The flag is cleared first, so one new row starts the timer once.
        if (QTHSortPending) {
            QTHSortPending = false;
            startSortTimer();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SaveQTHCmd_Click"));
    }
}

// The click handler receives no key state, so the one from the mouse press is kept for it.
void MyQTHsTab::NewQTHCmd_MouseDown(int shift) { NewQTHShift = shift; }

void MyQTHsTab::NewQTHCmd_Click() {
    const Common::ProcedureScope scope("CorvelMain");
    // Given back with the pointer once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> holding;
    try {
        dao::Recordset& view = QTHPosition.recordset();
        if (view.isOpen() && view.recordCount() >= CorvelModule::kMaxMyQTHs) {
            tellOperator(QStringLiteral("you have already created the maximum number of QTHs"));
            return;
        }
        if (QTHErrors() || logSession().lock().commandInProgress())
            return;
        if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
            shellNotices().showTab(0);
            tellOperator(kInvalidCurrentQSO);
            return;
        }
        holding.emplace(logSession().lock());
        QStringList copied;
        // Shift state 2 is Ctrl. The texts are gathered before the view moves, because filling the
        // new row overwrites the boxes.
        if (NewQTHShift == 2)
            for (int item = 0; item < kQTHItems; ++item)
                copied << QTHFieldBox[item].text();
        if (view.isOpen() && view.recordCount() > 0) {
            // The row being left is stored if it was modified; otherwise its open edit is dropped
            // and the boxes are refreshed from the row.
            if (CorvelModule::QTHModified()) {
                if (view.editMode() == dao::EditMode::None)
                    view.edit();
                QTHPosition.updateRecord();
                if (view.editMode() != dao::EditMode::None)
                    view.update();
            } else if (view.editMode() != dao::EditMode::None) {
                view.cancelUpdate();
                QTHPosition.updateControls();
            }
        }
        // Off until the new row is complete, so a failure on the way leaves no sort pending.
        QTHSortPending = false;
        view.addNew();
        CorvelModule::SetQTHFieldEnable(true);
        // The row takes every item, also where the box already shows the text.
        for (int item = 0; item < kQTHItems; ++item) {
            // A copy takes every item but the ID, which has to be unique. Without Ctrl the items
            // start empty except 23 and 27, which get "N" because SaveQTH reads an empty box there
            // as yes.
            QString text = copied.isEmpty() || item == 0 ? QString() : copied[item];
            if (copied.isEmpty() && (item == 23 || item == 27))
                text = QStringLiteral("N");
            QTHPosition.setBoundText(CorvelModule::QTHTableDefinitions().at(static_cast<size_t>(item)).FieldName, text);
            QTHFieldBox[item].setText(text);
        }
        // The row is stored at once, still without an ID, and then edited like an existing one;
        // SaveQTH refuses it until an ID is typed.
        QTHPosition.updateRecord();
        if (view.editMode() != dao::EditMode::None)
            view.update();
        // Relies on the added row standing last in the view until the next sort.
        view.moveLast();
        view.edit();
        if (pageShown(MyQTHsPage))
            QTHFieldBox[0].setFocus();
        QTHSortPending = true;
        logSession().lifeCycle().announceMyQTHsCounted(view.recordCount() == 0);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}
