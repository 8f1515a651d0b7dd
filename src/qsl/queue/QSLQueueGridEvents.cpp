// The queue grid's events: the double-click that opens an entry's QSO or the
// QSL editor, the edits of ENABLED and QSL_SENT_VIA and what follows them,
// and the four navigation buttons.
#include "common/CommandLockScope.h"
#include "common/ProcedureScope.h"
#include "qsl/QSLTab.h"
#include "qsl/address/QSLWriteBack.h"

#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/links/LogGridLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "logdb/SiblingRequests.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLCompletion.h"
#include "qsl/queue/QSLQueue.h"
#include "qsl/queue/QSLQueueFields.h"

#include <optional>

namespace {

// An index out of range, a closed recordset, a missing current row or a failed read all come back
// from GetQueueField as empty text, so callers here test the text and need not expect an
// exception.
QString queueText(const dao::Recordset& rs, int field) { return DXQSLModule::GetQueueField(rs, field); }

// The entry's QSO in the Log Page Display made current; false when the
// display does not hold it.
bool showEntryQSO(const QString& criteria) {
    dao::Recordset& display = CorvelModule::LogDisplayRecordset();
    // A search that throws counts as not found, so the caller goes on to its next attempt. On
    // success the display's own cursor has moved to the QSO; that move is the result the caller
    // wants, besides the true.
    try {
        if (!display.isOpen() || display.recordCount() == 0)
            return false;
        display.findFirst(criteria);
        return !display.noMatch();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void QSLTab::makeGridControls() {
    const char* const captions[] = {"|<", "<", ">", ">|"};
    const char* const tips[] = {"select the first entry in the QSL Queue", "select the previous entry in the QSL Queue",
                                "select the next entry in the QSL Queue", "select the last entry in the QSL Queue"};
    for (int index = 0; index < 4; ++index) {
        CommandButton& nav = QSLNavCmd.add(index, PrintQueueFrame.widget(), QString::fromLatin1(captions[index]));
        // The buttons stand side by side in steps of 480 with a width of 420, so their left edges
        // are 3360, 3840, 4320 and 4800 with a gap of 60 between neighbours.
        nav.move(3360 + index * 480, 4380, 420, 300);
        nav.setToolTipText(QString::fromLatin1(tips[index]));
    }
    // The index handed on is the one given to add above, and the switch in QSLNavCmd_Click relies
    // on it. Reordering the captions without that switch would make a button move to the wrong
    // entry.
    QSLNavCmd.bind(&CommandButton::onClick, [this](int index) { QSLNavCmd_Click(index); });
    QSLGrid.onMouseDown = [this](int button, int shift, double x, double y) { QSLGrid_MouseDown(button, shift, x, y); };
    QSLGrid.onDblClick = [this] { QSLGrid_DblClick(); };
    // The key code comes by reference, and setting it to 0 discards the typed character before the
    // grid acts on it.
    QSLGrid.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    QSLGrid.onAfterColUpdate = [this](int column) { QSLGrid_AfterColUpdate(column); };
    // The editor gets a callback instead of access to the queue: it hands back the bookmark it
    // received in SetDestinationQSL together with the edited texts, and UpdateQSLInfo writes them
    // to that entry.
    addressEditor().SetQueueWriteBack([](const dao::Bookmark& entry, const QString& address, const QString& manager,
                                         const QString& sentVia, const QString& message) {
        return DXQSLModule::UpdateQSLInfo(entry, address, manager, sentVia, message);
    });
}

void QSLTab::QSLGrid_MouseDown(int button, int shift, double x, double y) {
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    // The double-click event carries no arguments, so the modifier state of the latest mouse press
    // is kept here for QSLGrid_DblClick to read.
    QSLGridShift = static_cast<qint16>(shift);
}

// The modifier state is tested first, then the grid's column selection. State 2 looks up the
// entry's QSO in the log. Otherwise a double-click without a selected column opens the address
// editor, and one with a single selected column sorts the queue by it.
void QSLTab::QSLGrid_DblClick() {
    try {
        dao::Recordset& rs = QSLPosition.recordset();
        if (!rs.isOpen() || rs.recordCount() == 0 || rs.eof() || rs.bof())
            return;
        // The whole state is compared, not one bit of it, so a combined state such as 3 or 6 does
        // not take this branch.
        if (QSLGridShift == 2) {
            double begin = 0;
            if (!platform::ole::parse(queueText(rs, DXQSLModule::QueueField::QSO_BEGIN), begin))
                return;
            // Band and mode are passed empty here, whereas QSLGrid_AfterColUpdate passes both:
            // this search only positions a display, while that one selects a QSO to be written to.
            const QString criteria = DXQSLModule::EntryQSOCriteria(queueText(rs, DXQSLModule::QueueField::CALL), begin,
                                                                   QString(), QString(), false);
            LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
            // The display is searched as it stands first, so a filter that already shows the QSO
            // is kept. Only after a miss is the filter cleared and the same criteria tried again.
            if (!showEntryQSO(criteria)) {
                display.FilterClear(false);
                if (!showEntryQSO(criteria)) {
                    dao::Recordset& log = CorvelModule::LogDisplayRecordset();
                    try {
                        if (log.isOpen() && log.recordCount() > 0) {
                            // With no match even in the unfiltered log, the display is left at its
                            // last QSO and the grid is scrolled to the end. The return then skips
                            // showTab, so the user stays where the double-click was made.
                            log.moveLast();
                            Link<LogGridLink>::current().ScrollLogGrid(0, log.recordCount() + 1);
                        }
                    } catch (const std::exception&) {
                    }
                    return;
                }
            }
            shellNotices().showTab(0);
            return;
        }
        // A negative start column means that no column is selected, so the double-click is taken
        // as meant for the entry and not for a heading.
        const int selected = QSLGrid.selStartCol();
        if (selected < 0) {
            UpdateAddressEditor();
            // The prefix lookup comes in addition to the editor, not in place of it.
            if (QSLGridShift == 4)
                siblingRequests().prefixLookup(queueText(rs, DXQSLModule::QueueField::CALL),
                                                           queueText(rs, DXQSLModule::QueueField::DXCC), true, false,
                                                           QString());
            return;
        }
        if (QSLGrid.selEndCol() == selected) {
            // The selection gives a column number in the grid, while SortByColumn wants a queue
            // field index. FindField translates through the column's position and returns -1 when
            // nothing matches, in which case no sort takes place.
            const int column = DXQSLModule::FindField(QSLGrid.columnPosition(selected));
            if (column >= 0)
                DXQSLModule::SortByColumn(column);
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QSLGrid_DblClick"));
    }
}

// The current entry is copied into the editor's fields first, and SetDestinationQSL then ties the
// editor to that entry. Later changes come back through the callback installed in
// makeGridControls, not through this method.
void QSLTab::UpdateAddressEditor() {
    try {
        Common::DebugLog(QStringLiteral("CorvelMain.UpdateAddressEditor start"));
        dao::Recordset& rs = QSLPosition.recordset();
        if (!rs.isOpen() || rs.recordCount() == 0 || rs.eof() || rs.bof()) {
            platform::Dialogs::current().msgBox(QStringLiteral("A QSL Queue Entry has not been selected"),
                                                platform::vbOKOnly, QStringLiteral("Varnoke"));
            Common::DebugLog(QStringLiteral("CorvelMain.UpdateAddressEditor no record selected"));
            return;
        }
        AddressEditor& editor = addressEditor();
        editor.Address.setText(queueText(rs, DXQSLModule::QueueField::ADDRESS));
        editor.QSLMessage.setText(queueText(rs, DXQSLModule::QueueField::NOTES));
        const QString via = queueText(rs, DXQSLModule::QueueField::QSL_SENT_VIA).toUpper();
        // Only B, D and E have a choice in the editor. Other letters, such as the R that
        // AddNeededSentVia can return, and an empty field select the empty text.
        const QString choice = via == QLatin1String("B")   ? QStringLiteral("Buro")
                               : via == QLatin1String("D") ? QStringLiteral("Direct")
                               : via == QLatin1String("E") ? QStringLiteral("EFT")
                                                           : QString();
        Common::SetCombo(editor.SentViaCombo, choice);
        // The bookmark is what ties a later save to this entry, even if the grid has moved to
        // another row by then.
        editor.SetDestinationQSL(rs.bookmark(), queueText(rs, DXQSLModule::QueueField::CALL),
                                 queueText(rs, DXQSLModule::QueueField::VIA),
                                 queueText(rs, DXQSLModule::QueueField::QSO_BEGIN));
        editor.show();
        editor.setWindowState(0);
        siblingRequests().requestQSLInfo(queueText(rs, DXQSLModule::QueueField::CALL));
        // Save is disabled last, after the fields have been filled and the QSL information
        // requested, so the editor starts with it disabled whatever those steps did to the button.
        editor.SaveCmd.setEnabled(false);
        Common::DebugLog(QStringLiteral("CorvelMain.UpdateAddressEditor complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.UpdateAddressEditor"));
    }
}

void QSLTab::QSLGrid_AfterColUpdate(int colIndex) {
    // Declared outside the try block so that the handler can close it when an edit of the logged
    // QSO fails halfway.
    dao::Recordset qso;
    try {
        Common::DebugLog(QStringLiteral("QSLGrid_AfterColUpdate"));
        // The field is found by the column's bound name and not by its index. Edits of columns
        // other than QSL_SENT_VIA and ENABLED have no further effect here.
        const QString field = QSLGrid.columnField(colIndex).toUpper();
        dao::Recordset& rs = QSLPosition.recordset();
        if (!rs.isOpen() || rs.eof() || rs.bof())
            return;
        if (field == QLatin1String("QSL_SENT_VIA")) {
            // The logged QSO is not touched while the current QSO has invalid fields; the user is
            // taken to tab 0 to correct them.
            if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
                shellNotices().showTab(0);
                platform::Dialogs::current().msgBox(
                    QStringLiteral("Cannot update logged QSO: you must correct the items with flashing red labels in "
                                   "the current QSO first"),
                    platform::vbOKOnly, CorvelModule::GetProgramName());
                return;
            }
            const QString call = queueText(rs, DXQSLModule::QueueField::CALL);
            double begin = 0;
            // Without a callsign and a readable start time the QSO cannot be identified, so the
            // method stops before any search.
            if (call.trimmed().isEmpty() ||
                !platform::ole::parse(queueText(rs, DXQSLModule::QueueField::QSO_BEGIN), begin))
                return;
            qso = DXQSLModule::FindEntryQSO(DXQSLModule::EntryQSOCriteria(
                call, begin, queueText(rs, DXQSLModule::QueueField::BAND), queueText(rs, DXQSLModule::QueueField::MODE),
                true));
            if (qso.isOpen()) {
                const QString via = queueText(rs, DXQSLModule::QueueField::QSL_SENT_VIA);
                qso.edit();
                // An empty choice is stored as a default-constructed value, not as an empty text.
                qso.setValue(CorvelModule::QSOFieldName(Item::QSL_SENT_VIA), via.isEmpty() ? dao::Value() : dao::Value(via));
                qso.update();
                qso.close();
            }
            // The announcement is made whether or not a QSO was found and updated.
            logSession().display().announceQSOsChanged();
            return;
        }
        if (field != QLatin1String("ENABLED"))
            return;
        // One enabled entry per address carries UNIQUE_ADDRESS "Y"; addresses
        // compare as equal texts, letter case aside (no pattern: an address
        // is the operator's text). The other entries are looked at in the
        // queue's order, so the mark goes to the first of them as shown.
        const QString address = queueText(rs, DXQSLModule::QueueField::ADDRESS);
        // The edited entry is recognised by its row id, so it is not counted among the others
        // although its address naturally matches.
        const qint64 edited = rs.bookmark().rowid;
        const bool enabled = queueText(rs, DXQSLModule::QueueField::ENABLED).toUpper() == QLatin1String("Y");
        // The clone has a cursor of its own. Walking rs itself would move the grid's current
        // entry, and the edit below would then reach the wrong row.
        dao::Recordset others = rs.clone();
        bool otherEnabled = false, otherMarked = false;
        std::optional<dao::Bookmark> firstOther;
        for (others.moveFirst(); !others.eof(); others.moveNext()) {
            if (others.bookmark().rowid == edited ||
                queueText(others, DXQSLModule::QueueField::ENABLED).toUpper() != QLatin1String("Y") ||
                queueText(others, DXQSLModule::QueueField::ADDRESS).compare(address, Qt::CaseInsensitive) != 0)
                continue;
            otherEnabled = true;
            if (!firstOther)
                firstOther = others.bookmark();
            otherMarked = otherMarked || queueText(others, DXQSLModule::QueueField::UNIQUE_ADDRESS).toUpper() == u"Y";
        }
        rs.edit();
        // With entries 1, 2 and 3 at one address and the mark on 1, disabling 1 writes N to it and
        // the step below marks 2. Enabling 1 again writes N once more, because 2 is enabled and
        // keeps the mark.
        rs.setValue(QStringLiteral("UNIQUE_ADDRESS"),
                    dao::Value(enabled && !otherEnabled ? QStringLiteral("Y") : QStringLiteral("N")));
        rs.update();
        // The mark is handed over only when the edited entry was disabled, enabled ones remain and
        // none of those is marked. If one already carries it, a second Y would break the
        // one-mark-per-address rule.
        if (!enabled && otherEnabled && !otherMarked && firstOther) {
            others.setBookmark(*firstOther);
            others.edit();
            others.setValue(QStringLiteral("UNIQUE_ADDRESS"), dao::Value(QStringLiteral("Y")));
            others.update();
        }
        others.close();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.QSLGrid_AfterColUpdate"));
        CorvelModule::CloseQuietly(qso);
    }
}

void QSLTab::QSLNavCmd_Click(int index) {
    const Common::ProcedureScope scope("CorvelMain", "QSLQSLNavCmd_Click");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        // A click during another command is dropped, not queued. The test has to come before this
        // method takes the lock itself.
        if (logSession().lock().commandInProgress())
            return;
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        dao::Recordset& rs = QSLPosition.recordset();
        if (rs.isOpen() && rs.recordCount() > 0) {
            switch (index) {
            case 0: rs.moveFirst(); break;
            case 1:
                if (!rs.bof()) {
                    rs.movePrevious();
                    // Stepping before the first entry would leave no current row, which the other
                    // handlers treat as no entry selected, so the cursor is put back on the first
                    // one. The next button does the same at the far end.
                    if (rs.bof())
                        rs.moveFirst();
                }
                break;
            case 2:
                if (!rs.eof()) {
                    rs.moveNext();
                    if (rs.eof())
                        rs.moveLast();
                }
                break;
            // This is index 3, the last of the four buttons.
            default: rs.moveLast(); break;
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", Index = ") + QString::number(index));
    }
}
