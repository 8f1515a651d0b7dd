// The Log Page Display's Report and Adv buttons: the log report of the
// display in the Reports folder, with the grid's shown columns and the
// progress frame, and the advanced filter window.
#include "mainwindow/logpage/LogPageDisplay.h"

#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "mainwindow/frame/CorvelMain.h"
#include "mainwindow/commands/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/RecordsetModel.h"
#include "reports/LogReport.h"
#include "reports/awardreports/ContestAnalysis.h"
#include "tools/AdvancedFilter.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QTableView>
#include <cmath>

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

void LogPageDisplay::ReportLogCmd_Click() {
    Common::ProcedureScope scope("CorvelMain");
    CorvelMain& main = corvelMain();
    if (main.MainCommandInProgress())
        return;
    try {
        main.SetCommandInProgress(true);
        // Ctrl and Alt held (and not Shift): the contest analysis instead.
        if (ReportLogShift == kContestAnalysisShift) {
            main.SetMousePointer(11);
            ContestModule::AnalyzeContestQSOs();
            main.SetMousePointer(0);
            qsoItemPanels().FocusOnCurrentLabel();
            main.SetCommandInProgress(false);
            return;
        }
        // Today as the operator's calendar has it.
        const QDateTime now = platform::Clock::current().nowUtc().toLocalTime();
        const double today = platform::ole::fromDate(now.date().year(), now.date().month(), now.date().day());
        const QString pathname = CorvelModule::LogReportPathname(Options::MyCallsign(), today);
        main.SetMousePointer(11);
        CorvelModule::GenerateLogReport(pathname, today);
        main.SetMousePointer(0);
        qsoItemPanels().FocusOnCurrentLabel();
        main.SetCommandInProgress(false);
    } catch (const std::exception& e) {
        scope.report(e);
        main.SetMousePointer(0);
        main.SetCommandInProgress(false);
    }
}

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

LogPageDisplay::ReportLink::ReportLink(LogPageDisplay& display) : display_(display) {
    if (!Link<LogReportLink>::installed())
        Link<LogReportLink>::install(this);
}

LogPageDisplay::ReportLink::~ReportLink() { Link<LogReportLink>::uninstall(this); }

std::vector<LogReportLink::Column> LogPageDisplay::ReportLink::ShownColumns() {
    std::vector<Column> columns;
    const QTableView* view = display_.LogGrid.tableView();
    const QHeaderView* header = view->horizontalHeader();
    const QAbstractItemModel* model = view->model();
    // Characters as wide as the grid shows them: the column's width over the
    // width of a "1", plus one.
    const double digit = QFontMetricsF(view->font()).horizontalAdvance(QLatin1Char('1'));
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical) || !model)
            continue;
        const QString caption = model->headerData(logical, Qt::Horizontal).toString();
        // The item by the column's field: the layout may give it another caption.
        const QString field = display_.LogGrid.model() ? display_.LogGrid.model()->fieldName(logical) : caption;
        int item = -1;
        for (int i = 0; i < Item::Count && item < 0; ++i)
            if (CorvelModule::QSOFieldName(i).compare(field, Qt::CaseInsensitive) == 0)
                item = i;
        if (item < 0)
            continue;
        const int width = static_cast<int>(std::nearbyint(header->sectionSize(logical) / digit + 1));
        const int alignment = (model->headerData(logical, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
                               Qt::AlignRight) ? 1 : 0;
        columns.push_back({item, caption, width, alignment});
    }
    return columns;
}

void LogPageDisplay::ReportLink::ShowLogReportProgress(int qsoCount) {
    // The frame stands on the Log QSOs tab, which stays shown under it.
    QSOCommands& commands = qsoCommands();
    commands.LogReportFrame.setCaption(QStringLiteral("Generating Log Report (") + QString::number(qsoCount) +
                                       QStringLiteral(" QSOs)"));
    commands.LogReportProgress.setToolTipText(QStringLiteral("Progress of Log Report generation"));
    commands.LogReportProgress.setMin(0);
    commands.LogReportProgress.setMax(1000);
    commands.LogReportProgress.setValue(0);
    commands.AbortLogReportCmd.setVisible(true);
    commands.LogReportFrame.setVisible(true);
}

void LogPageDisplay::ReportLink::SetLogReportProgress(int permille) { qsoCommands().LogReportProgress.setValue(permille); }

void LogPageDisplay::ReportLink::HideLogReportProgress() { qsoCommands().LogReportFrame.setVisible(false); }

void LogPageDisplay::ReportLink::ShowReportProgress(const QString& caption, const QString& toolTip) {
    // The frame stands on the Log QSOs tab: a report started from another
    // tab shows that tab meanwhile.
    // The program's own switch (SelectTab): the tab control alone would
    // take it back while the run holds the command lock.
    CorvelMain& main = corvelMain();
    tabBeforeReport_ = main.TabbedDialog.tab();
    if (tabBeforeReport_ != 0)
        main.SelectTab(0);
    QSOCommands& commands = qsoCommands();
    commands.LogReportFrame.setCaption(caption);
    commands.LogReportProgress.setToolTipText(toolTip);
    commands.LogReportProgress.setMin(0);
    commands.LogReportProgress.setMax(1000);
    commands.LogReportProgress.setValue(0);
    commands.AbortLogReportCmd.setVisible(true);
    commands.LogReportFrame.setVisible(true);
}

void LogPageDisplay::ReportLink::HideReportProgress() {
    qsoCommands().LogReportFrame.setVisible(false);
    if (tabBeforeReport_ > 0)
        corvelMain().SelectTab(tabBeforeReport_);
    tabBeforeReport_ = -1;
}
