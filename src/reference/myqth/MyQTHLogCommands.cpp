// The my QTHs tab's commands on the Log Page Display's QSOs: setting or
// clearing their myQTH ID, filtering them by the shown myQTH, and the
// "My QTHs" report.
#include "reference/myqth/MyQTHsTab.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "common/Link.h"
#include "logdb/ShellNotices.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/myqth/MyQTHModule.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <optional>

namespace {

constexpr int kBusyPointer = 11;
constexpr int kPlainPointer = 0;
constexpr int kMyQTHFilterCode = 30;

void say(const QString& text, const QString& title = QStringLiteral("Varnoke")) {
    platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

// Any answer other than Yes counts as a refusal.
bool ask(const QString& question) {
    return platform::Dialogs::current().msgBox(question, platform::vbYesNo, QStringLiteral("Varnoke")) ==
           platform::vbYes;
}

// The command gate: nothing while a command runs; an invalid current QSO
// sends the operator to it.
bool commandGate() {
    // Looks at the lock without taking it; the caller takes it after the gate has passed.
    if (logSession().lock().commandInProgress())
        return false;
    if (!Link<CurrentQSOLink>::current().ValidFields(false)) {
        // The tab is switched before the message appears, so the operator already sees the QSO to
        // be corrected.
        shellNotices().showTab(0);
        say(QStringLiteral("the current QSO's invalid or missing essential items must be corrected before another "
                           "operation can be initiated"));
        return false;
    }
    return true;
}

QString cut(const QString& text, int width) { return text.left(width); }
// Cuts before padding, so a cell has exactly the given width and the columns stay aligned: "QSOs"
// in 6 becomes two spaces and "QSOs". The largest share, "100.0%", just fills its 6 places.
QString right(const QString& text, int width) { return cut(text, width).rightJustified(width); }
QString left(const QString& text, int width) { return cut(text, width).leftJustified(width); }

} // namespace

namespace CorvelModule {

// Builds the text from its arguments alone, without touching the log or a file. counts is matched
// to ids by position. total is the number of QSOs displayed and not the sum of counts, so QSOs
// whose myQTH ID is not in the list lower the shares, which then add up to less than 100%.
QStringList MyQTHsReportLines(const QString& callsign, const QString& date, const QStringList& ids,
                              const QList<int>& counts, int total) {
    QStringList lines;
    lines << callsign.toUpper() + QStringLiteral(" My QTHs Report ") + date << QString() << QString();
    // The ID column follows the longest ID: with one of 8 characters, w + 2 makes the column 10
    // wide, heading included.
    int w = 0;
    for (const QString& id : ids)
        w = std::max(w, static_cast<int>(id.size()));
    lines << right(QStringLiteral("#"), 6) + QStringLiteral("  ") + left(QStringLiteral("QTH ID"), w + 2) +
                 right(QStringLiteral("QSOs"), 6) + QStringLiteral("  ") + right(QStringLiteral("%"), 6)
          << QString();
    // The decimal mark follows the system's settings, so the same share may read 37.5% or 37,5%.
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    for (int n = 0; n < ids.size(); ++n) {
        // An ID without a matching count is listed with 0 QSOs instead of reading past the end of
        // counts.
        const int k = n < counts.size() ? counts[n] : 0;
        // Multiplying by 100.0 keeps the division in floating point: 3 of 8 gives 37.5%. With a
        // total of 0 a dash stands in, which avoids dividing by zero.
        const QString share = total > 0 ? locale.toString(k * 100.0 / total, 'f', 1) + QStringLiteral("%")
                                        : QStringLiteral("-");
        lines << right(QString::number(n + 1), 6) + QStringLiteral("  ") + left(ids[n], w + 2) +
                     right(QString::number(k), 6) + QStringLiteral("  ") + right(share, 6);
    }
    // Explains the dashes, so it is left out when there are no rows to carry them.
    if (total == 0 && !ids.isEmpty())
        lines << QString() << QStringLiteral("the Log Page Display holds no QSOs, so no shares can be given");
    return lines;
}

} // namespace CorvelModule

// Index 0 sets and 1 clears; any other index does nothing.
void MyQTHsTab::SetClrLogCmd_Click(int index) {
    try {
        if (index == 0)
            SetLogCmd_Click();
        else if (index == 1)
            ClrLogCmd_Click();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelMain.SetClrLogCmd_Click"));
    }
}

void MyQTHsTab::SetLogCmd_Click() { SetMyQTHIDOfDisplayedQSOs(true); }

void MyQTHsTab::ClrLogCmd_Click() { SetMyQTHIDOfDisplayedQSOs(false); }

// Setting and clearing share this path: gate, lock, checks, question, then a walk over a clone of
// the displayed QSOs and a rebuild of the display. Nothing is written until the operator has said
// yes. The operation is not one transaction: QSOs updated before a failure keep their new value.
void MyQTHsTab::SetMyQTHIDOfDisplayedQSOs(bool setting) {
    Common::ProcedureScope scope(QStringLiteral("CorvelMain"),
                                 setting ? QStringLiteral("SetLogCmd_Click") : QStringLiteral("ClrLogCmd_Click"));
    if (!commandGate())
        return;
    // Number of the step reached, raised ahead of the work it covers, so that an error report on
    // setting can tell where the command stopped.
    int state = 0;
    // Declared outside the try so that the handler can close it when the walk is broken off.
    dao::Recordset walk;
    // Given back on every way out, after the pointer at the end.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        // The lock is told to leave the mouse pointer alone; this method turns it busy itself,
        // after the question has been answered.
        lock.emplace(logSession().lock(), Common::LockPointer::Untouched);
        // Stays empty when clearing, and the walk below turns an empty ID into a null value.
        const QString id = setting ? QTHFieldBox[0].text() : QString();
        if (setting) {
            if (id.isEmpty()) {
                say(QStringLiteral("the current myQTH ID is empty"));
                return;
            }
            state = 1;
            const int size = CorvelModule::FieldWidth(static_cast<qint16>(Item::MYQTHID));
            // An ID exactly as long as the field is accepted. Checking here refuses a longer one
            // before the first QSO is edited.
            if (id.size() > size) {
                say(QStringLiteral("myQTH ID cannot be more than ") + QString::number(size) +
                    QStringLiteral(" characters in length"));
                return;
            }
        }
        state = 2;
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        const dao::Recordset shown = logSession().display().displayRecordset();
        if (!shown.isOpen() || shown.recordCount() == 0) {
            say(QStringLiteral("the Log Page Display is currently empty"));
            return;
        }
        state = 3;
        if (!ask(setting ? QStringLiteral("Set the myQTH ID in every QSO in the Log Page Display to ") + id +
                               QStringLiteral(" ?")
                         : QStringLiteral("Clear the myQTH ID in every QSO in the Log Page Display?")))
            return;
        logSession().lock().SetMousePointer(kBusyPointer);
        state = 4;
        // The filter, its caption and keepCurrent are all read before the walk, because the
        // display is restored from them afterwards.
        const QString filter = filters.GetLogFilter();
        QString caption;
        if (!filter.isEmpty()) {
            const QString frame = filters.FilterCaption();
            // Drops the first 8 characters of the filter caption: one of 20 characters leaves 12,
            // and one of 8 or fewer leaves an empty caption.
            caption = frame.size() >= 9 ? frame.mid(8) : QString();
        }
        state = 5;
        // True when the current QSO has a begin time, read before the events processed during the
        // walk can change the box.
        const bool keepCurrent = !Link<ItemBoxesLink>::current().Fieldbox()[Item::QSO_Begin].text().isEmpty();
        state = 6;
        // The clone has its own current record, so walking it does not move the display's
        // position. It starts without a dependable position, hence the moveFirst before the loop.
        walk = shown.clone();
        state = 7;
        Common::DebugLog(setting ? QStringLiteral("CorvelMain.SetLogCmd: setting myQTH fields")
                                 : QStringLiteral("CorvelMain.ClrLogCmd: clearing myQTH fields"));
        const QString field = CorvelModule::QSOFieldName(Item::MYQTHID);
        walk.moveFirst();
        while (!walk.eof()) {
            state = 8;
            walk.edit();
            // Clearing stores null and not an empty string.
            walk.setValue(field, id.isEmpty() ? dao::Value() : dao::Value(id));
            state = 9;
            // When the update is refused, the pending edit is dropped so the walk can move on.
            // That QSO keeps its old ID and the others are still handled.
            if (!CorvelModule::UpdateQSORecordset(walk))
                walk.cancelUpdate();
            walk.moveNext();
            // Keeps the window responsive during a long walk. Other commands can be clicked
            // meanwhile, and the lock held here is what makes those that test commandInProgress
            // return.
            platform::forms::doEvents();
        }
        state = 10;
        // The clone is closed before the display is rebuilt, so it is not left open on the old set
        // of QSOs.
        CorvelModule::CloseQuietly(walk);
        // Tells the two cases apart in an error report: 12 with a filter to restore, 13 without.
        // Both go through RestoreDisplay.
        state = filter.isEmpty() ? 13 : 12;
        filters.RestoreDisplay(filter, caption, keepCurrent);
        state = 14;
    } catch (const std::exception& e) {
        // Setting reports the step it reached.
        if (setting)
            scope.step(state);
        scope.report(e);
        CorvelModule::CloseQuietly(walk);
    }
    // Reached after success and after a reported failure. The early returns skip it without harm,
    // since they all come before the pointer turns busy.
    logSession().lock().SetMousePointer(kPlainPointer);
}

void MyQTHsTab::FilterQTHCmd() {
    const Common::ProcedureScope scope("CorvelMain");
    // Given back once a failure is reported.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        const QString id = QTHFieldBox[0].text();
        // An ID of blanks alone is treated as empty, but any other ID is passed to the filter
        // untrimmed.
        if (id.trimmed().isEmpty())
            return;
        LogDisplayFilterLink& display = Link<LogDisplayFilterLink>::current();
        logSession().display().setLastFilter(kMyQTHFilterCode);
        lock.emplace(logSession().lock());
        display.FilterQTH(id);
        // The caption and the log actions are refreshed after the filter is in place and while the
        // lock is still held; a failure above skips both.
        CorvelModule::UpdateCaption(QString());
        CorvelModule::EnableLogActions(true, QString(), false);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void MyQTHsTab::QTHReportCmd() {
    const Common::ProcedureScope scope("CorvelMain");
    const QString title = QStringLiteral("My QTHs report");
    // Given back after the caption and the log actions are brought up to date.
    std::optional<Common::CommandLockScope<CommandLock>> lock;
    try {
        if (MyQTHModule::GetMyQTHRecordCount() == 0) {
            say(QStringLiteral("No MyQTHs have been defined"), title);
        } else {
            // Read once, so the date in the file name and the one in the heading come from the
            // same moment, in local time.
            const QDateTime now = platform::Clock::current().nowUtc().toLocalTime();
            const QString path = CorvelModule::ReportFolderName() + QLatin1Char('/') +
                                 Common::Safefilename(Options::MyCallsign()) + QStringLiteral(" My QTHs ") +
                                 now.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt");
            QFile file(path);
            // Opened before any counting, so a path that cannot be written ends the command early.
            // Truncate means a second report on the same day replaces the first, as the name
            // carries only the callsign and the date.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
                say(QStringLiteral("Unable to open the file ") + path +
                    QStringLiteral(" for output; a My QTHs report cannot be generated"));
            } else {
                lock.emplace(logSession().lock());
                const dao::Recordset shown = logSession().display().displayRecordset();
                const int total = shown.isOpen() ? shown.recordCount() : 0;
                QStringList ids;
                QList<int> counts;
                // Walks a clone so that the myQTH shown on the tab stays the current one.
                dao::Recordset qths = QTHPosition.recordset().clone();
                const QString field = CorvelModule::QSOFieldName(Item::MYQTHID);
                if (qths.recordCount() > 0) {
                    qths.moveFirst();
                    while (!qths.eof()) {
                        const dao::Value v = qths.value(QStringLiteral("MYQTHID"));
                        const QString id = v.isNull() ? QString() : v.toString();
                        int k = 0;
                        if (shown.isOpen() && total > 0) {
                            dao::Recordset matching = shown.clone();
                            // A filter set on a recordset takes effect in the recordsets opened
                            // from it, so the count comes from counted and not from matching. A
                            // fresh clone for each ID keeps one ID's filter from reaching the
                            // next.
                            matching.setFilter(CorvelModule::CriteriaEquals(field, id));
                            dao::Recordset counted = matching.openRecordset();
                            k = counted.recordCount();
                            counted.close();
                            matching.close();
                        }
                        // The ID and its count are added together, which keeps the two lists in
                        // step for MyQTHsReportLines.
                        ids << id;
                        counts << k;
                        qths.moveNext();
                        platform::forms::doEvents();
                    }
                }
                qths.close();
                QTextStream out(&file);
                const QStringList lines = CorvelModule::MyQTHsReportLines(
                    Options::MyCallsign(), CorvelModule::ReportDateFormat(platform::ole::fromQDateTime(now), QString()),
                    ids, counts, total);
                for (const QString& line : lines)
                    out << line << "\r\n";
                // Closing writes out what is still buffered, so it must come before the shell
                // opens the file.
                file.close();
                Common::RunShellExecute(QStringLiteral("Open"), path);
            }
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
    // Runs on every path, including an empty myQTH list, a file that would not open and a reported
    // failure.
    CorvelModule::UpdateCaption(QString());
    CorvelModule::EnableLogActions(true, QString(), false);
}
