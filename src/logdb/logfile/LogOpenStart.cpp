/*
 * Brings a log whose recordsets are already bound into its starting state, and clears out rows
 * left by entries that were never saved. ApplyStartState drives the sequence: callsigns,
 * announcements, sort, the move to the last QSO, filters, and finally the questions and notices
 * for the operator. It gives up early if the log is no longer open after the sort, or if the last
 * QSO cannot be opened for editing. RemoveInterruptedEntries is a separate step that works
 * directly on the QSOs table. The context c carries the pathname, the options of this opening and
 * the number of the step reached.
 */
#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/AwardProgressLink.h"
#include "logdb/links/CheckProgressLink.h"
#include "logdb/logfile/ContentMigration.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogGridLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/logfile/LogOpenSteps.h"
#include "logdb/logfile/LogUpdateTexts.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "logdb/ShellNotices.h"
#include "platform/dao/Recordset.h"
#include "platform/ui/Dialogs.h"

namespace CorvelModule::OpenLogSteps {

namespace {

// One non-blank callsign is enough for the log's settings to replace all three options, blanks
// included: with only a station call stored, the operator and owner callsigns become empty. If all
// three are blank, the options keep their present values. Trimming makes a setting of mere spaces
// count as blank.
void applyDefaultCallsigns(Context& c) {
    c.state = 1500;
    const QString station = GetLogSetting(QStringLiteral("LogStationCall")).trimmed();
    const QString op = GetLogSetting(QStringLiteral("LogOperatorCall")).trimmed();
    const QString owner = GetLogSetting(QStringLiteral("LogOwnerCall")).trimmed();
    c.state = 1501;
    if (!station.isEmpty() || !op.isEmpty() || !owner.isEmpty()) {
        c.state = 1502;
        Common::DebugLog(QStringLiteral("   LogStationCall = ") + station);
        Common::DebugLog(QStringLiteral("   LogoperatorCall = ") + op);
        Common::DebugLog(QStringLiteral("   LogownerCall = ") + owner);
        logSession().lifeCycle().announceDefaultCallsigns(c.pathname, true);
        Options::SetMyCallsign(station);
        Options::SetOperatorCallsign(op);
        Options::SetOwnerCallsign(owner);
    } else {
        c.state = 1503;
        logSession().lifeCycle().announceDefaultCallsigns(c.pathname, false);
    }
    c.state = 1504;
}

// States 2006-2010: the current QSO is the last row of the display. Returns
// false after the exclusive-use exit.
bool positionOnLastQSO(Context& c) {
    CurrentQSOLink& qso = Link<CurrentQSOLink>::current();
    c.state = 2006;
    int count = 0;
    try {
        // If the count fails it stays 0, and the display is handled as an empty one.
        count = logSession().display().displayRecordset().recordCount();
    } catch (const std::exception&) {
    }
    if (count != 0) {
        c.state = 2009;
        // Opening the last row for editing also shows whether the log can be written. An exception
        // from any call in this block, not just from edit, leads to the exclusive-use exit.
        try {
            dao::Recordset rs = logSession().display().displayRecordset();
            currentQSONotices().enableItemBoxes(true);
            rs.moveLast();
            Link<LogGridLink>::current().ScrollLogGrid(0, count + 1);
            // absolutePosition counts from 0: on the last of 250 rows it is 249, and the display
            // shows 250.
            logDisplayNotices().setAbsoluteNumber(QString::number(rs.absolutePosition() + 1));
            rs.edit();
        } catch (const std::exception&) {
            ExclusiveUseExit(c);
            return false;
        }
        // Kept outside the try block, so a failure to set the focus is not taken for a log in use
        // elsewhere.
        currentQSONotices().focusDefaultBox();
    } else {
        c.state = 2007;
        currentQSONotices().enableItemBoxes(false);
        // An empty log gets a new QSO only when the caller asked for one; otherwise the item boxes
        // stay disabled and the number is blank.
        if (c.createQSOWhenEmpty) {
            c.state = 2008;
            qso.NewCmd_Click();
            try {
                logDisplayNotices().setAbsoluteNumber(QString::number(logSession().display().displayRecordset().absolutePosition() + 1));
            } catch (const std::exception&) {
                // Without a current row there is no position to read, so the number is left blank.
                logDisplayNotices().setAbsoluteNumber(QString());
            }
        } else {
            logDisplayNotices().setAbsoluteNumber(QString());
        }
    }
    c.state = 2010;
    logDisplayNotices().updatePopupLogMenu();
    return true;
}

// QSOs without a callsign, as an interrupted entry of an older release left
// them (without the mark of an entry in progress). They are shown once, as
// the opening ends, in the Log Page Display with a filter caption naming
// them, so that the operator finishes or deletes them; nothing is deleted
// here. The count reads only the rows the filter selects.
void showUnfinishedQSOs() {
    try {
        // The brackets let the field name stand in the criteria whatever characters it has. Both
        // tests are needed, because a comparison with '' does not match Null.
        const QString call = QLatin1Char('[') + QSOFieldName(Item::Call) + QLatin1Char(']');
        const QString filter = QLatin1Char('(') + call + QStringLiteral(" Is Null) OR (") + call + QStringLiteral(" = '')");
        dao::Recordset unfinished = GetLogDatabase().openRecordset(QStringLiteral("QSOs"), filter);
        const int count = unfinished.recordCount();
        unfinished.close();
        if (count == 0)
            return;
        Common::WriteErrorLog(QStringLiteral("CorvelModule.OpenLog: ") + QString::number(count) +
                              QStringLiteral(" unfinished QSOs without a callsign"));
        Link<LogDisplayFilterLink>::current().FilterDisplay(
            filter, QStringLiteral("Filter: ") + QString::number(count) +
                        (count == 1 ? QStringLiteral(" unfinished QSO") : QStringLiteral(" unfinished QSOs")) +
                        QStringLiteral(" without a callsign, left by an interrupted entry: finish or delete"),
            false);
    } catch (const std::exception& e) {
        // A failure here is only reported; the opening carries on, as this display is an extra.
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenLog: unfinished QSOs"));
    }
}

} // namespace

void RemoveInterruptedEntries(Context& c) {
    try {
        // Selects only rows whose BROKEN field equals kUnsavedEntryMark, so saved QSOs are not
        // touched. Rows without a callsign that lack the mark are left for showUnfinishedQSOs.
        dao::Recordset rs = GetLogDatabase().openRecordset(
            QStringLiteral("QSOs"), CriteriaEquals(QSOFieldName(Item::BROKEN), kUnsavedEntryMark), QString());
        QStringList told;
        // The count is tested as well as eof, so an empty selection never enters the loop.
        while (rs.recordCount() > 0 && !rs.eof()) {
            const auto item = [&rs](int i) { return rs.value(QSOFieldName(i)).toString().trimmed(); };
            const QString call = item(Item::Call);
            const QString begin = item(Item::QSO_Begin);
            // Logged before the deletion, because this line is the only record that keeps the
            // number, band and mode of the removed row.
            Common::WriteErrorLog(QStringLiteral("CorvelModule.OpenLog: removed the row of an entry interrupted before "
                                                 "it was saved: QSO number ") +
                                  item(Item::APP_Varnoke_QSO_NUMBER) + QStringLiteral(", call ") + call +
                                  QStringLiteral(", begin ") + begin + QStringLiteral(", band ") + item(Item::Band) +
                                  QStringLiteral(", mode ") + item(Item::Mode));
            // Rows without a callsign are removed and logged but not named to the operator. A
            // begin that is empty or starts with 4000 is left out, so such an entry is listed by
            // its callsign alone.
            if (!call.isEmpty())
                told << call + (begin.isEmpty() || begin.startsWith(QLatin1String("4000")) ? QString()
                                                                                         : QStringLiteral(", begun ") + begin);
            rs.deleteRow();
            // Deleting leaves the recordset on the removed row; the move is needed to reach the
            // next one.
            rs.moveNext();
        }
        rs.close();
        // One message covers all the removed entries, one per line, and appears after the
        // recordset is closed.
        if (!told.isEmpty())
            platform::Dialogs::current().msgBox(
                QStringLiteral("Varnoke ended while ") +
                    (told.size() == 1 ? QStringLiteral("a QSO was being entered; it was never saved, so it is not in "
                                                       "the log ")
                                      : QStringLiteral("QSOs were being entered; they were never saved, so they are "
                                                       "not in the log ")) +
                    c.pathname + QStringLiteral(":") + kCrLf2 + told.join(QStringLiteral("\r\n")) + kCrLf2 +
                    QStringLiteral("Enter again what you logged; until the next Recompute the award progress may "
                                   "still count what was entered."),
                platform::vbOKOnly, GetProgramName());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenLog: interrupted entries"));
    }
}

void BindAwardDisplays(Context& c) { logSession().lifeCycle().bindAwardDisplays(c.pathname, c.state); }

void RestoreStatusFilters(Context& c) {
    c.state = 2020;
    logSession().lifeCycle().restoreAwardFilters();
}

void ApplyStartState(Context& c) {
    LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
    CurrentQSOLink& qso = Link<CurrentQSOLink>::current();
    applyDefaultCallsigns(c);

    // Runs before positionOnLastQSO makes a row current.
    qso.ResetOriginalValues();
    c.state = 2000;
    if (c.notifySiblings) {
        logSession().lifeCycle().announceLogToSiblings();
        c.state = 2002;
    }
    SaveConfigurationText(QStringLiteral("LogPathname"), Options::LogPathname(),
                          QStringLiteral("CorvelSetup.SaveLogPathname"));
    c.state = 2003;
    logSession().lifeCycle().announceLogTablesReady(c.pathname);
    c.state = 2004;
    UpdateCaption(QString());
    c.state = 2005;
    UpdateLog();
    filters.RestoreSort(false);
    // The steps above can end with the log closed; everything below needs its recordsets.
    if (!LogOpen())
        return;

    // On false, ExclusiveUseExit has already run, so nothing further may touch the log.
    if (!positionOnLastQSO(c))
        return;

    RestoreStatusFilters(c);
    c.state = 2021;
    if (c.fieldsAdded)
        platform::Dialogs::current().msgBox(QStringLiteral("You may now restart Pelvatch and Quindle"));
    c.state = 2022;
    Link<AwardProgressLink>::current().InitializeDXCCCredit(c.pathname);

    c.state = 2023;
    logDisplayNotices().updateLogGridRowStyle();
    logSession().display().announceQSOsChanged();
    // Lifts the suppression that BindLogPageDisplay switched on before binding the display, now
    // that the grid is filled and placed.
    logSession().display().ignoreDisplayReposition(false);
    currentQSONotices().focusDefaultSpecifiedLabel();
    EnableLogActions(true, QString(), false);
    filters.LogLastCmd_Click();
    // Comes after the move to the last QSO, since it may replace the whole view with a filtered
    // one.
    showUnfinishedQSOs();
    // The question stands last in the condition, so it appears only when the program is past its
    // own start, a recompute is flagged and the log is still open. Answering No leaves the flag as
    // it is here.
    if (!Link<ShellLink>::current().GetInitializing() && GetDXCCRecomputeFlag() && LogOpen() &&
        platform::Dialogs::current().msgBox(
            QStringLiteral("due to a DXCC database update, this log's progress tables must be Recomputed; do it now?"),
            platform::vbYesNo) == platform::vbYes) {
        // The recompute runs in view, on the main window's Check Progress tab.
        shellNotices().showTab(2);
        Link<CheckProgressLink>::current().RunRecomputeNow();
    }
    Common::DebugLog(QStringLiteral("CorvelModule.OpenLog complete"));
}

} // namespace CorvelModule::OpenLogSteps
