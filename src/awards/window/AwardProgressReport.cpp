/*
 * Builds the plain-text progress reports of the award tabs and has the shell open the finished
 * file. Write takes its text from the grid's cells, so its columns follow the screen; WriteKeyList
 * walks a clone of the award's display recordset and numbers the keys. Both check the request
 * before creating anything, and both make the pathname from the callsign, the award and the local
 * date, so a second report on the same day replaces the first. They differ on failure: Write lets
 * exceptions reach its caller, WriteKeyList logs them itself.
 */
#include "awards/window/AwardProgressReport.h"

#include "awards/window/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace AwardProgressReport {

QString Write(const platform::forms::DataGrid& grid, int rows, const Request& request) {
    platform::Dialogs& dialogs = platform::Dialogs::current();
    const QString title = QStringLiteral("Varnoke: ") + request.award + QStringLiteral(" Progress Report");
    // Both refusals come before the file is opened, since opening truncates: a report already
    // written today survives a request that has nothing to list.
    if (request.statuses.isEmpty()) {
        dialogs.msgBox(QStringLiteral("no status boxes checked in the ") + request.panel + QStringLiteral(" panel"),
                       platform::vbOKOnly, title);
        return QString();
    }
    if (rows <= 0) {
        dialogs.msgBox(QStringLiteral("no ") + request.entries + QStringLiteral(" match the specified criteria"),
                       platform::vbOKOnly, title);
        return QString();
    }
    // The shown columns in their order on the screen.
    std::vector<int> columns;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.columnVisible(c))
            columns.push_back(c);
    // The vector keeps grid column indexes, which columnCaption and cellText expect, and only
    // their order changes. Visible columns 0, 1 and 3 at positions 2, 0 and 1 become 1, 3, 0.
    std::sort(columns.begin(), columns.end(),
              [&grid](int a, int b) { return grid.columnPosition(a) < grid.columnPosition(b); });
    // Runs parallel to columns, not to the grid's own indexes. A width is the longest trimmed
    // caption or cell plus two: caption "Zone" over cells of two characters gives 4 + 2 = 6.
    std::vector<int> widths;
    for (int c : columns) {
        int w = static_cast<int>(grid.columnCaption(c).trimmed().size());
        for (int r = 0; r < rows; ++r)
            w = std::max(w, static_cast<int>(grid.cellText(r, c).trimmed().size()));
        widths.push_back(w + 2);
    }

    const QString call = Options::MyCallsign();
    // One reading of the clock serves the file name and the heading, so the two cannot disagree
    // around midnight. The date is the local one.
    const double today = platform::ole::fromQDateTime(platform::Clock::current().nowUtc().toLocalTime());
    const QString pathname = CorvelModule::ReportFolderName() + QLatin1Char('/') + Common::Safefilename(call) +
                             QLatin1Char(' ') + request.award + QStringLiteral(" Progress ") +
                             platform::ole::isoDate(today) + QStringLiteral(".txt");
    QFile file(pathname);
    // Text mode turns each "\n" written below into the platform's line ending.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("cannot create the award progress report");
    QTextStream out(&file);
    out << call.toUpper() << ' ' << request.award << " Progress Report "
        << CorvelModule::ReportDateFormat(today, QString()) << "\n\n";
    for (const QString& line : request.head)
        out << line << '\n';
    out << "Status: " << request.statuses.join(QStringLiteral(", ")) << "\n\n";
    QString line;
    // leftJustified pads but does not cut, and no text exceeds its measured width, so at least two
    // blanks separate neighbouring columns.
    for (size_t i = 0; i < columns.size(); ++i)
        line += grid.columnCaption(columns[i]).trimmed().leftJustified(widths[i]);
    out << line.trimmed() << '\n';
    for (int r = 0; r < rows; ++r) {
        line.clear();
        for (size_t i = 0; i < columns.size(); ++i)
            line += grid.cellText(r, columns[i]).trimmed().leftJustified(widths[i]);
        out << line.trimmed() << '\n';
    }
    out << '\n' << rows << ' ' << request.entries << '\n';
    // The stream buffers its output and outlives the close, so it must be flushed first or the
    // shell could open an incomplete file.
    out.flush();
    file.close();
    Common::RunShellExecute(QStringLiteral("Open"), pathname, QString(), QString(), 1);
    return pathname;
}

void WriteKeyList(const KeyListRequest& request) {
    // The recordset and the file are declared outside the try so that the handler at the end can
    // still close them.
    dao::Recordset rows;
    QFile file;
    try {
        platform::Dialogs& dialogs = platform::Dialogs::current();
        const QString program = CorvelModule::GetProgramName();
        if (request.statuses.isEmpty()) {
            dialogs.msgBox(QStringLiteral("no status boxes checked in the ") + request.award +
                               QStringLiteral(" Award Progress Filter panel"),
                           platform::vbOKOnly, program);
            return;
        }
        // The rows the grid shows, in its order.
        const AwardDisplays::Award award = request.award == QLatin1String("WPX")    ? AwardDisplays::WPX
                                           : request.award == QLatin1String("IOTA") ? AwardDisplays::IOTA
                                                                                    : AwardDisplays::WAS;
        // Any award name other than WPX or IOTA has selected the WAS recordset above, so serving a
        // further award means extending that choice.
        dao::Recordset& shown = AwardDisplays::DisplayRecordset(award);
        // A clone has a current record of its own, so the walk below does not move the tab's row.
        // If the display is closed, rows stays closed too and the next test reports it as nothing
        // found.
        if (shown.isOpen())
            rows = shown.clone();
        if (!rows.isOpen() || rows.recordCount() <= 0) {
            dialogs.msgBox(QStringLiteral("no ") + request.entries + QStringLiteral(" match the specified criteria"),
                           platform::vbOKOnly, program);
            return;
        }
        // Changed only after the refusals, whose early returns skip the reset at the end of the
        // function.
        logSession().lock().SetMousePointer(11);
        const double now = platform::ole::fromQDateTime(platform::Clock::current().nowUtc().toLocalTime());
        const QString call = Options::MyCallsign();
        const QString title = QLatin1Char(' ') + request.award + QStringLiteral(" Progress ");
        const QString pathname = CorvelModule::ReportFolderName() + QLatin1Char('/') + Common::Safefilename(call) +
                                 title + platform::ole::isoDate(now) + QStringLiteral(".txt");
        file.setFileName(pathname);
        // Opened without text mode because eol already holds the carriage return; with it, Windows
        // would write that character twice.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("unable to open " + pathname.toStdString() + " for output");
        QTextStream out(&file);
        const char* const eol = "\r\n";
        out << call.toUpper() << title << CorvelModule::ReportDateFormat(now, QString()) << eol << eol;
        // Lines supplied by the caller replace the band or mode line. Otherwise at most one is
        // written and the band wins: "20M" with "CW" gives only "Band = 20M", and "ANY" with
        // "MIXED" gives neither.
        if (!request.head.isEmpty() || !request.afterStatus.isEmpty()) {
            for (const QString& line : request.head)
                out << line << eol;
        } else if (request.band != QLatin1String("ANY")) {
            out << "Band = " << request.band << eol;
        } else if (request.mode != QLatin1String("MIXED")) {
            out << "Mode = " << request.mode << eol;
        }
        out << "Status = " << request.statuses.join(QStringLiteral(" or ")) << eol;
        for (const QString& line : request.afterStatus)
            out << line << eol;
        out << eol << eol;
        int count = 0;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            ++count;
            const dao::Value key = rows.value(request.keyField);
            // Number 7 is written as three blanks, then "   7: ". From 10000 on the number
            // outgrows its four places and shifts the key. A null key still uses up a number, with
            // nothing after the colon.
            out << "   " << QString::number(count).rightJustified(4) << ": " << (key.isNull() ? QString() : key.toString());
            if (!request.nameField.isEmpty()) {
                const dao::Value name = rows.value(request.nameField);
                out << "  " << (name.isNull() ? QString() : name.toString());
            }
            out << eol;
            // Pending events are handled between rows, so other handlers can run in mid-report;
            // the loop therefore keeps to its own clone.
            platform::forms::doEvents();
        }
        out.flush();
        file.close();
        rows.close();
        Common::RunShellExecute(QStringLiteral("Open"), pathname, QString(), QString(), 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, request.trace);
        file.close();
        // A failing close is swallowed here, as an exception leaving the handler would skip the
        // pointer reset below.
        try {
            rows.close();
        } catch (...) {
        }
    }
    // Reached after success and after a logged failure alike.
    logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
}

} // namespace AwardProgressReport
