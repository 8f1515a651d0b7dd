// The Log Page Display's Report and Adv buttons: the log report of the
// display in the Reports folder, with the grid's shown columns and the
// progress frame, and the advanced filter window.
#include "mainwindow/shared/LogPageDisplay.h"

#include "common/CommandLockScope.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/MainFrame.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/logpage/LogPageLayout.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"
#include "platform/ui/Dialogs.h"
#include "reports/LogReport.h"
#include "reports/ReportFile.h"
#include "reports/ReportProgressNotices.h"
#include "reports/awardreports/ContestAnalysis.h"
#include "tools/AdvancedFilter.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <cmath>

// Keeps the modifier keys for ReportLogCmd_Click, which receives no key state of its own. A mouse
// press arrives before its click, so the value is in place when the click reads it.
void LogPageDisplay::ReportLogCmd_MouseDown(int button, int shift, double x, double y) {
    Common::ProcedureScope scope("CorvelMain");
    Q_UNUSED(button);
    Q_UNUSED(x);
    Q_UNUSED(y);
    try {
        ReportLogShift = static_cast<qint16>(shift);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Either analyses the contest QSOs or writes the log report, depending on the keys held at the
// mouse press. An empty display stops the report but not the analysis, which is chosen before that
// check.
void LogPageDisplay::ReportLogCmd_Click() {
    Common::ProcedureScope scope("CorvelMain");
    if (logSession().lock().commandInProgress())
        return;
    // Taken outside the try, so it is still held while the catch block reports an error and resets
    // the pointer. The test for a running command has to come before it.
    Common::CommandLockScope lock(logSession().lock(), Common::LockPointer::Untouched);
    try {
        // Ctrl and Alt held (and not Shift): the contest analysis instead.
        if (ReportLogShift == kContestAnalysisShift) {
            logSession().lock().SetMousePointer(11);
            ContestModule::AnalyzeContestQSOs();
            logSession().lock().SetMousePointer(0);
            qsoItemPanels().FocusOnCurrentLabel();
            return;
        }
        // The report writes nothing for an empty display; the button says so.
        const dao::Recordset& display = CorvelModule::LogDisplayRecordset();
        // The open test comes first, so a closed recordset is not asked for its count.
        if (!display.isOpen() || display.recordCount() == 0) {
            platform::Dialogs::current().msgBox(QStringLiteral("the Log Page Display contains no QSOs"),
                                                platform::vbOKOnly, QStringLiteral("Log Report Generator"));
            return;
        }
        // Today as the operator's calendar has it.
        const QDateTime now = platform::Clock::current().nowUtc().toLocalTime();
        // The clock gives UTC, so the day is taken after conversion to local time. At 01:30 UTC,
        // five hours behind UTC, it is 20:30 the evening before, and that earlier day is used.
        const double today = platform::ole::fromDate(now.date().year(), now.date().month(), now.date().day());
        // The same day goes into the file name and the report, so the two agree even if midnight
        // passes while the report is written.
        const QString pathname = CorvelModule::LogReportPathname(Options::MyCallsign(), today);
        // A script's "appendreport" left set makes this report follow the
        // file's old content, unopened, as every report that does not clear it.
        logSession().lock().SetMousePointer(11);
        CorvelModule::GenerateLogReport(pathname, today);
        logSession().lock().SetMousePointer(0);
        qsoItemPanels().FocusOnCurrentLabel();
    } catch (const std::exception& e) {
        scope.report(e);
        // An exception skips the reset in the try block; without this line the pointer would stay
        // as set for the running command.
        logSession().lock().SetMousePointer(0);
    }
}

// The index is ignored, so each button of the array opens the same filter window.
void LogPageDisplay::AdvancedFilterCmd_Click(int index) {
    Common::ProcedureScope scope("CorvelMain");
    Q_UNUSED(index);
    try {
        qsoItemPanels().SetDefaultFocus();
        AdvancedFilter& window = advancedFilter();
        window.show();
        window.setWindowState(0);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Ties the report code to this display: it offers itself as the LogReportLink and follows the
// progress notices. Only the first link is installed. A later one connects too, but each handler
// checks that its own object is the installed one, so a notice is not acted on twice.
LogPageDisplay::ReportLink::ReportLink(LogPageDisplay& display) : display_(display) {
    if (!Link<LogReportLink>::installed())
        Link<LogReportLink>::install(this);
    ReportProgressNotices& frame = reportProgressNotices();
    notices_ = {
        QObject::connect(&frame, &ReportProgressNotices::frameShown,
                         [this, &frame](const QString& caption, const QString& toolTip) {
                             if (Link<LogReportLink>::installed() == this) {
                                 ShowReportProgress(caption, toolTip);
                                 // Must follow ShowReportProgress, which makes the Abort button
                                 // visible unconditionally; here it is hidden again for a report
                                 // that cannot be aborted.
                                 qsoCommands().AbortLogReportCmd.setVisible(frame.abortable());
                             }
                         }),
        QObject::connect(&frame, &ReportProgressNotices::progressChanged,
                         [this](int permille) {
                             if (Link<LogReportLink>::installed() == this)
                                 SetLogReportProgress(permille);
                         }),
        QObject::connect(&frame, &ReportProgressNotices::frameHidden,
                         [this] {
                             if (Link<LogReportLink>::installed() == this)
                                 HideReportProgress();
                         }),
        QObject::connect(&frame, &ReportProgressNotices::tabsHiddenChanged,
                         [this](bool hidden) {
                             // The notice tells whether the tabs are hidden, the frame expects
                             // whether they are visible, hence the negation.
                             if (Link<LogReportLink>::installed() == this)
                                 MainFrame::SetTabsVisible(!hidden);
                         }),
    };
}

LogPageDisplay::ReportLink::~ReportLink() {
    // The handlers are lambdas that hold this object's pointer and were connected without a
    // context object, so Qt does not drop them by itself. Left connected, the next notice would
    // call into a destroyed link.
    for (const QMetaObject::Connection& connection : notices_)
        QObject::disconnect(connection);
    Link<LogReportLink>::uninstall(this);
}

// Describes the grid's columns as the operator sees them, left to right, for the report. Hidden
// columns and those whose field matches no log item are left out, so the result can be shorter
// than the grid, or empty.
std::vector<LogReportLink::Column> LogPageDisplay::ReportLink::ShownColumns() {
    const platform::forms::DataGrid& grid = display_.LogGrid;
    // Each column by its display position, with the item its field holds.
    std::vector<std::pair<int, int>> byPosition; // position, column
    for (int column = 0; column < grid.columnCount(); ++column)
        byPosition.emplace_back(grid.columnPosition(column), column);
    // Columns can be moved, so the index is not the order on screen. Columns 0, 1, 2 shown at
    // positions 2, 0, 1 come out as 1, 2, 0. The stable sort keeps index order for equal
    // positions.
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Finds the item by field name, ignoring case; -1 means that no item has that name.
    const auto itemOf = [](const QString& field) {
        for (int i = 0; i < Item::Count; ++i)
            if (CorvelModule::QSOFieldName(i).compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // The width of a "1" in the grid's font, in twips as the column widths.
    const QFont font = grid.tableView() ? grid.tableView()->font() : QFont();
    // Pixels times twips per pixel: a "1" that is 7 pixels wide at 15 twips per pixel gives 105
    // twips. Column width and digit width thus reach LogReportColumnWidth in the same unit.
    const double digitTwips =
        QFontMetricsF(font).horizontalAdvance(QLatin1Char('1')) * platform::forms::twipsPerPixelX();
    const int freqColumn = CorvelModule::LogGridItemColumn(QStringLiteral("Freq"));
    std::vector<Column> columns;
    for (const auto& [position, column] : byPosition) {
        (void)position;
        if (!grid.columnVisible(column))
            continue;
        const int item = itemOf(grid.columnField(column));
        if (item < 0)
            continue;
        const Qt::Alignment a = grid.columnAlignment(column);
        // Coded as 2 for centred, 1 for right and 0 for the rest. The centre flag is tested first.
        const int alignment = (a & Qt::AlignHCenter) ? 2 : (a & Qt::AlignRight) ? 1 : 0;
        // The receive frequency borrows the format of the Freq column, so both frequencies print
        // alike. If the grid has no Freq column, the index is negative and the column's own format
        // is used.
        QString format =
            display_.ColumnFormats.numberFormat(item == Item::FREQ_RX && freqColumn >= 0 ? freqColumn : column);
        // A column left to the grid's text event has no number format.
        if (format == LogGridRules::kFormatTextEvent)
            format.clear();
        Column shown{item, grid.columnCaption(column),
                     CorvelModule::LogReportColumnWidth(grid.columnWidth(column), digitTwips), alignment, format};
        columns.push_back(shown);
    }
    return columns;
}

void LogPageDisplay::ReportLink::SetLogReportProgress(int permille) { qsoCommands().LogReportProgress.setValue(permille); }

// Prepares the frame completely before showing it, so the bar does not appear with the previous
// report's caption or value. The range is 0 to 1000 because progress arrives in thousandths: 250
// is a quarter done.
void LogPageDisplay::ReportLink::ShowReportProgress(const QString& caption, const QString& toolTip) {
    QSOCommands& commands = qsoCommands();
    commands.LogReportFrame.setCaption(caption);
    commands.LogReportProgress.setToolTipText(toolTip);
    commands.LogReportProgress.setMin(0);
    commands.LogReportProgress.setMax(1000);
    commands.LogReportProgress.setValue(0);
    commands.AbortLogReportCmd.setVisible(true);
    MainFrame::ShowReportFrame();
}

void LogPageDisplay::ReportLink::HideReportProgress() { MainFrame::HideReportFrame(); }
