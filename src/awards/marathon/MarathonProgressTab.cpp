// The Marathon tab: its filter, grid, caption and report, and its handlers
// (the code rules of its Log Page Display filters, the tips, the year
// prompts of Report and Submission).
#include "awards/window/AwardBandModeFilter.h"
#include "awards/window/AwardCellFilters.h"
#include "awards/window/AwardGridFormat.h"
#include "awards/AwardModules.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressReport.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/AwardReportsLink.h"
#include "awards/marathon/MarathonModule.h"
#include "awards/marathon/MarathonSetup.h"
#include "awards/window/ProgressStatusFilter.h"
#include "awards/marathon/RegionModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/links/LogDisplayLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/CurrentQSOSettle.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ModeTable.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The NOBAND and NOMODE field indexes. The selectors are read as field indexes too, so these two
// values mean "nothing picked", and any other value can go straight to the progress table as a
// field number.
constexpr int kMarathonNoBand = 4, kMarathonNoMode = 17;

dao::Recordset& marathonTabDisplay() { return AwardDisplays::DisplayRecordset(AwardDisplays::Marathon); }

// The caller's op has to end with the opening "#" of the date literal, since just the closing one
// is added here: ">=#" gives "(QSO_BEGIN >=#2024-01-01#)" when the Marathon starts on 1 January
// 2024. An op without it would leave the date unquoted.
QString marathonStartTerm(const char* op) {
    return QStringLiteral("(QSO_BEGIN ") + QString::fromLatin1(op) +
           platform::ole::isoDate(MarathonProgressTableDefinitions::GetMarathonStartDate()) + QStringLiteral("#)");
}

// The latest year the prompts accept. It is taken in UTC, so a new year becomes valid at 0000 UTC
// whatever the local date is.
int marathonUtcYear() { return platform::Clock::current().nowUtc().date().year(); }

// A typed year: 0 after a message when it is no year up to this one, -1
// when nothing was typed.
int marathonAskYear(const QString& prompt, const QString& title, const QString& preset) {
    // Trimmed first, so an answer of blanks counts as nothing typed and ends quietly with -1
    // instead of the message. Both callers stop on any result of 0 or less.
    const QString answer = platform::Dialogs::current().inputBox(prompt, title, preset).trimmed();
    if (answer.isEmpty())
        return -1;
    bool ok = false;
    const int year = answer.toInt(&ok);
    // The ok test catches text such as "20x4", for which toInt gives 0. The limits are inclusive:
    // with 2024 as the UTC year, 1900 and 2024 pass while 1899 and 2025 bring the message.
    if (!ok || year < 1900 || year > marathonUtcYear()) {
        platform::Dialogs::current().msgBox(QStringLiteral("Invalid year"), platform::vbOKOnly, title);
        return 0;
    }
    return year;
}

// A selector picked: the other one back on its first entry (the guard
// holds its own click off meanwhile), then the display filtered again.
void marathonSelectorClick(AwardProgressUI& ui, platform::forms::ComboBox& other, const char* first, const char* handler) {
    // Band and mode exclude each other, because the table has a cell per band and a cell per mode
    // but none for a pair. Each selector's handler therefore resets the other selector through
    // this function.
    try {
        if (ui.MarathonSelectorGuard)
            return;
        // Set before the other selector is touched. Otherwise its click handler would run this
        // function in turn and put the selector the user has just picked back on its first entry.
        ui.MarathonSelectorGuard = true;
        Common::SetCombo(other, QString::fromLatin1(first));
        // Lets events still waiting from the reset be handled while the guard is up. If the guard
        // fell first, a late click would undo the user's choice.
        platform::forms::doEvents();
        ui.MarathonSelectorGuard = false;
        // Runs after both selectors have settled, so MarathonProgressFilter does not see a band
        // and a mode together and answer with "FALSE".
        awardTab(AwardDisplays::Marathon).filterAgain();
    } catch (const std::exception& e) {
        // Lowered on failure as well; a guard left up would make both selectors ignore every later
        // pick.
        ui.MarathonSelectorGuard = false;
        Common::ReportError(e, QStringLiteral("AwardProgressUI.") + QString::fromLatin1(handler));
    }
}

} // namespace

namespace MarathonModule {

QString GetMarathonBandFilter(int column) {
    // The list is matched to columns from 5 upwards, so its order must follow the fields M160 to
    // M2. Column 10 is the sixth entry, "20M". Inserting or moving a band here shifts the filter
    // of each column after it.
    const QString band = AwardCellFilters::ColumnName(
        {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"}, 5, column);
    // With no band the whole result is empty, without the start date, so a caller joining it with
    // " and " must check the column first, as ShowMarathonCellInLog does.
    const QString filter =
        band.isEmpty() ? QString() : AwardCellFilters::BandTerm(band) + QStringLiteral(" and ") + marathonStartTerm(">=#");
    Common::DebugLog(QStringLiteral("MarathonModule.GetMarathonBandFilter"));
    Common::DebugLog(QStringLiteral("   GetMarathonBandFilter = ") + filter);
    return filter;
}

QString GetMarathonModeFilter(int column) {
    Common::DebugLog(QStringLiteral("MarathonModule.GetMarathonModeFilter"));
    Common::DebugLog(QStringLiteral("MarathonModule.GetMarathonModeFilterInfo"));
    QString condition;
    switch (column) {
    case 18: condition = QStringLiteral("(Mode in ('SSB','AM','FM','DIGVOICE'))"); break;
    case 19: condition = QStringLiteral("(Mode = 'CW')"); break;
    case 20: {
        // The modes the mode table counts as RTTY or digital for WAZ, in its order.
        const CorvelModule::ModeTableData& modes = CorvelModule::ModeTable();
        // Built from the mode table at each call, so a change to a mode's WAZ flags takes effect
        // at the next double-click. The table counts from 1, hence the loop's bounds.
        QStringList terms;
        for (int i = 1; i <= modes.count(); ++i)
            if (modes[i].WAZRTTY || modes[i].WAZDigital)
                terms << QStringLiteral("(Mode = ") + AwardCellFilters::Quoted(modes[i].Name) + QLatin1Char(')');
        // Two or more terms need the outer parentheses because "and" binds tighter than "or": in
        // "(Mode = 'A') or (Mode = 'B') and (QSO_BEGIN ...)" the start date would limit just the
        // second mode. A single term already has its own pair, and no terms leave the condition
        // empty.
        condition = terms.join(QStringLiteral(" or "));
        if (terms.size() > 1)
            condition = QLatin1Char('(') + condition + QLatin1Char(')');
        break;
    }
    default:
        condition = QStringLiteral("(Mode = ") +
                    AwardCellFilters::Quoted(MarathonProgressTableDefinitions::MarathonModeFieldName(column)) +
                    QLatin1Char(')');
        break;
    }
    // No mode counts as digital: no filter at all (the caller says so).
    return condition.isEmpty() ? QString() : condition + QStringLiteral(" and ") + marathonStartTerm(">=#");
}

// The form of the code picks the field. "Z14" gives a CQZ condition for 14, "279-GM/S" a region
// condition for GM/S, and "291" a DXCCID condition. For a region the entity number before the dash
// is dropped, so the region alone selects the QSOs.
QString GetMarathonCodeFilter(const QString& code) {
    if (code.startsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
        return QStringLiteral("(CQZ = ") + AwardCellFilters::Quoted(code.mid(1)) + QLatin1Char(')');
    const int dash = code.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        return QStringLiteral("(APP_Varnoke_REGION = ") + AwardCellFilters::Quoted(code.mid(dash + 1)) + QLatin1Char(')');
    return QStringLiteral("(DXCCID = ") + AwardCellFilters::Quoted(code) + QLatin1Char(')');
}

// Tells zone, region and entity apart by the same tests, in the same order, as
// GetMarathonCodeFilter; a new form of code has to be added to both, or a cell's tip and its log
// filter will disagree.
QString GetMarathonCodeName(const QString& code) {
    if (code.startsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
        return QStringLiteral("CQ zone ") + code.mid(1);
    const int dash = code.indexOf(QLatin1Char('-'));
    const QString name = dash >= 0 ? RegionModule::GetRegionNameFromPrefix(code.mid(dash + 1))
                                   : CorvelModule::GetDXCCEntity(code);
    return name.isEmpty() ? QStringLiteral("CQ zone ") : name;
}

QString MarathonProgressFilter(AwardProgressUI& ui, QString& description) {
    const long band = AwardBandModeFilter::Selected(ui.MarathonProgressBandFilterCombo, kMarathonNoBand);
    const long mode = AwardBandModeFilter::Selected(ui.MarathonProgressModeFilterCombo, kMarathonNoMode);
    // A band together with a mode has no field to test, so the filter is "FALSE", which matches no
    // row, and the description names both selectors. The selectors' click handlers normally
    // prevent this state.
    if (band != kMarathonNoBand && mode != kMarathonNoMode) {
        description = QStringLiteral(" [Filter: by band and mode and progress]");
        return QStringLiteral("FALSE");
    }
    // A check box that does not exist counts as unchecked, so the filter can be asked for before
    // the boxes are there.
    const bool unworked = ui.MarathonProgressStatusCheck.exists(0) && ui.MarathonProgressStatusCheck[0].value() == 1;
    const bool worked = ui.MarathonProgressStatusCheck.exists(1) && ui.MarathonProgressStatusCheck[1].value() == 1;
    const dao::Recordset progress = AwardDisplays::ProgressRecordset(AwardDisplays::Marathon);
    // MIXED is tested unless a selector names another field. The field's name is read from the
    // progress table by its index, so the filter uses the table's own spelling.
    QString field = QStringLiteral("MIXED");
    if (band != kMarathonNoBand) {
        field = progress.field(static_cast<int>(band)).name;
        description = QStringLiteral(" [Filter: by band and progress]");
    } else if (mode != kMarathonNoMode) {
        field = progress.field(static_cast<int>(mode)).name;
        description = QStringLiteral(" [Filter: by mode and progress]");
    } else {
        description = QStringLiteral(" [Filter: by progress]");
    }
    // With both boxes clear nothing is wanted, so no row may match. The description has been set
    // by then, so the caption still says what the filter was based on.
    if (!unworked && !worked)
        return QStringLiteral("FALSE");
    // The braces clear every box, and just the first two are filled, because the Marathon panel
    // offers Unworked and Worked and no confirmation levels.
    ProgressStatusFilter::Boxes boxes{};
    boxes[0] = unworked;
    boxes[1] = worked;
    return ProgressStatusFilter::FieldTerms(field, boxes, false);
}

bool MarathonCaption(const QString& filterSuffix) {
    const QString year = QString::number(MarathonProgressTableDefinitions::GetMarathonYear());
    AwardProgressUI& ui = awardProgressUI();
    try {
        // The count is that of the displayed rows, so it follows the filter. The throw below sends
        // the closed display down the same path as a count that fails: the caption then has the
        // year but neither count nor filter description.
        const dao::Recordset& display = marathonTabDisplay();
        // No rows bound (tracking off): a count that cannot be read.
        if (!display.isOpen())
            throw std::runtime_error("no Marathon rows are shown");
        const int rows = display.recordCount();
        ui.MarathonProgressFrame.setCaption(year + QStringLiteral(" Marathon Award Progress: ") + QString::number(rows) +
                                            (rows == 1 ? QStringLiteral(" low or nominal risk Country or Zone")
                                                       : QStringLiteral(" low and nominal risk Countries and Zones")) +
                                            filterSuffix);
    } catch (const std::exception&) {
        ui.MarathonProgressFrame.setCaption(year + QStringLiteral(" Marathon Award Progress"));
    }
    return true;
}

void AlignMarathonGridColumns(AwardProgressUI& ui) {
    platform::forms::DataGrid& grid = ui.MarathonProgressGrid;
    // The name is left-aligned in 0.6 of its field's 16 characters (or of
    // its caption); the status letters stand to the right of their columns.
    const QFontMetrics metrics(QApplication::font());
    // The wider of the caption and sixteen capital A's is taken before the 0.6 is applied. With an
    // A 7 pixels wide and a narrower caption that is 112, and 112 * 0.6 = 67.2 rounds to 67
    // pixels, which are then turned into the grid's twips.
    const int name = std::max(metrics.horizontalAdvance(QStringLiteral("   Name")),
                              16 * metrics.horizontalAdvance(QLatin1Char('A')));
    grid.setColumnWidth(1, platform::forms::pixelsToTwipsX(static_cast<int>(std::lround(name * 0.6))));
    // Starts at MIXED, leaving CODE, NAME and SORTNAME as they are, and ends at DIGITAL or at the
    // grid's last column if it has fewer. Columns already right-aligned are skipped, so repeating
    // the call after a layout sets nothing twice.
    for (int field = 3; field < std::min(grid.columnCount(), 21); ++field)
        if (grid.columnAlignment(field) != (Qt::AlignRight | Qt::AlignVCenter))
            grid.setColumnAlignment(field, Qt::AlignRight | Qt::AlignVCenter);
}

QString GetMarathonSetupYear() { return marathonSetup().MarathonYear.text(); }

// Read as a double, so "2024.7" yields 2024, the fraction being cut off. The range test comes
// before the cast because converting a double outside int's range is undefined in C++; a NaN fails
// both comparisons and gives 0.
int MarathonSetupYearNumber() {
    bool ok = false;
    const double year = GetMarathonSetupYear().trimmed().toDouble(&ok);
    return ok && year > -2147483648.0 && year < 2147483648.0 ? static_cast<int>(year) : 0;
}

bool GenerateMarathonProgressReport(int year, bool submission, bool awardWindow, int verifyShift,
                                    const QString& pathname) {
    // The link is handed a local copy, so the caller's pathname stays as it was whatever the
    // report does with its argument.
    QString path = pathname;
    return Link<AwardReportsLink>::current().GenerateMarathonReport(year, submission, awardWindow, verifyShift, path);
}

} // namespace MarathonModule

void AwardProgressUI::wireMarathonTab() {
    // The wiring shared by the award tabs comes first, so the positions, tips and handlers
    // assigned below are the ones that remain where both set the same thing.
    AwardProgressTab(*this, AwardKit::descriptor(AwardDisplays::Marathon)).wire();
    MarathonProgressReportCmd.move(8760, 480, 975, 288);
    MarathonProgressReportCmd.setToolTipText(
        QStringLiteral("click to generate a report for the current year showing the Marathon CQ countries and zones "
                       "matching the Progress Filter's Band, Mode, Unworked, and Worked selectors; CTRL-click to "
                       "specify the year; ALT-click to verify each entry"));
    MarathonProgressSubmissionCmd.move(7560, 480, 975, 288);
    MarathonProgressSubmissionCmd.setToolTipText(
        QStringLiteral("click to generate a current year CQ DX Marathon submission containing CQ countries and zones "
                       "matching the Progress Filter's Band and Mode selectors; CTRL-click to specify the year"));
    // A click handler receives no key state, so the mask is kept at the mouse press that precedes
    // the click, and the click handler reads it from the member. Each button has its own member,
    // so one button's CTRL cannot leak into the other's click.
    MarathonProgressReportCmd.onMouseDown = [this](int, int shift, double, double) { MarathonReportShift = shift; };
    MarathonProgressSubmissionCmd.onMouseDown = [this](int, int shift, double, double) {
        MarathonSubmissionShift = shift;
    };
    MarathonProgressReportCmd.onClick = [this] { MarathonProgressReportCmd_Click(); };
    MarathonProgressSubmissionCmd.onClick = [this] { MarathonProgressSubmissionCmd_Click(); };
    MarathonProgressBandFilterCombo.onClick = [this] { MarathonProgressBandFilterCombo_Click(); };
    MarathonProgressModeFilterCombo.onClick = [this] { MarathonProgressModeFilterCombo_Click(); };
}

// "MIXED" and "ANY" are the first entries of the mode and band selectors, the ones that stand for
// no choice. They must match the entries' text for the reset to find them.
void AwardProgressUI::MarathonProgressBandFilterCombo_Click() {
    marathonSelectorClick(*this, MarathonProgressModeFilterCombo, "MIXED", "MarathonProgressBandFilterCombo_Click");
}

void AwardProgressUI::MarathonProgressModeFilterCombo_Click() {
    marathonSelectorClick(*this, MarathonProgressBandFilterCombo, "ANY", "MarathonProgressModeFilterCombo_Click");
}

// Traced for column 10 and code "Z14" in 2024: the code gives the zone condition, the band filter
// adds 20M and QSO_BEGIN from 2024-01-01, and the log shows the QSOs meeting all three. The name
// and MIXED columns take the start date alone; a double-click on the remaining columns does
// nothing.
void MarathonModule::ShowMarathonCellInLog(int c, const QString& code) {
    QString condition = MarathonModule::GetMarathonCodeFilter(code);
    if (c >= 5 && c <= 16) {
        condition += QStringLiteral(" and ") + MarathonModule::GetMarathonBandFilter(c);
    } else if (c >= 18 && c <= 20) {
        const QString mode = MarathonModule::GetMarathonModeFilter(c);
        if (mode.isEmpty()) {
            // No digital mode in the table means no QSO can count for the cell. "FALSE" shows an
            // empty log with the reason as its caption; leaving out the mode condition would show
            // the entry's QSOs in every mode.
            AwardCellFilters::ShowInLog(QStringLiteral("FALSE"),
                                        QStringLiteral("Filter: no modes count for ") +
                                            MarathonProgressTableDefinitions::MarathonModeFieldName(c),
                                        QStringLiteral("QSL_RCVD"));
            return;
        }
        condition += QStringLiteral(" and ") + mode;
    } else if (c == 1 || c == 3) {
        condition += QStringLiteral(" and ") + marathonStartTerm(">= #");
    } else {
        return;
    }
    // The myQTH term is passed apart from the condition, so the caption text shows the cell's own
    // condition without it.
    AwardCellFilters::ShowInLog(condition, QStringLiteral("Filter: ") + condition, QStringLiteral("QSL_RCVD"),
                                AwardCellFilters::MyQTHTerm(QStringLiteral("MarathonValid"), true));
}

namespace MarathonModule {

QString MarathonCellTip(platform::forms::DataGrid& grid, int row, int column) {
    // The checks of the tip's first four steps are behind it.
    int state = 4;
    try {
        const QString name = GetMarathonCodeName(grid.cellText(row, 0).trimmed());
        // The state goes into the error report to tell which step failed: 4 is the name lookup, 5
        // reading the cell and its phrase, and 6 onwards choosing the text. Keep the numbers in
        // step when adding one.
        state = 5;
        const QString s = grid.cellText(row, column).trimmed();
        const QString phrase = AwardKit::tipPhrase(AwardKit::descriptor(AwardDisplays::Marathon), column);
        state = 6;
        if (grid.columnField(column).toUpper() == QLatin1String("NAME"))
            return s + QStringLiteral(" - ") + name;
        state = 7;
        const QString letter = s.toUpper();
        // Just "W" and an empty cell get a worked or not worked tip; any other letter falls
        // through to no tip. The cell was trimmed, so a blank " " counts as empty.
        if (letter == QLatin1String("W"))
            return s + QStringLiteral(" - ") + name + QStringLiteral(" is worked ") + phrase +
                   QStringLiteral("; double-click to filter the Log Page Display");
        if (letter.isEmpty())
            return s + QStringLiteral(" - ") + name + QStringLiteral(" is not worked ") + phrase +
                   QStringLiteral("; double-click to filter the Log Page Display");
        state = 8;
        return QString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.MarathonProgressGrid_FetchCellTips theState = ") +
                                   QString::number(state));
        return QString();
    }
}

} // namespace MarathonModule

void AwardProgressUI::MarathonProgressReportCmd_Click() {
    AwardCellFilters::TrapFocus(FocusTrap);
    // Copied before any dialog opens, since another mouse press during a prompt could overwrite
    // the member.
    const int shift = MarathonReportShift;
    try {
        if (logSession().lock().commandInProgress())
            return;
        if (!CorvelModule::CurrentQSOItemsValid(QStringLiteral("Varnoke: Marathon ProgressReport"), platform::vbYesNo))
            return;
        // The year is asked before the main window is held.
        int year = MarathonProgressTableDefinitions::GetMarathonYear();
        // Bit 2 of the mask is CTRL. Without it the tracked Marathon year is reported; with it the
        // prompt starts from the current UTC year. The full mask goes on to the report, which
        // needs it for the ALT-click verification.
        if (shift & 2) {
            year = marathonAskYear(QStringLiteral("Report progress for what year?"),
                                   QStringLiteral("CQ DX Marathon Progress Report"), QString::number(marathonUtcYear()));
            if (year <= 0)
                return;
        }
        // Held from here to the end of the block. When the report throws, the scope is released
        // during unwinding, before the outer handler shows its error message.
        CommandInProgressScope command;
        try {
            MarathonModule::GenerateMarathonProgressReport(year, false, true, shift, QString());
        } catch (...) {
            // The log grid is shown again on failure as on success, and the rethrow leaves the
            // reporting to the outer handler.
            logDisplayNotices().showLogGrid();
            throw;
        }
        logDisplayNotices().showLogGrid();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.MarathonProgressReportCmd_Click"));
    }
}

void AwardProgressUI::MarathonProgressSubmissionCmd_Click() {
    AwardCellFilters::TrapFocus(FocusTrap);
    const int shift = MarathonSubmissionShift;
    AwardCellFilters::RunReport(
        QStringLiteral("Varnoke: Marathon Submission"),
        QStringLiteral("AwardProgressUI.MarathonProgressSubmissionCmd_Click"), [shift] {
            platform::Dialogs& dialogs = platform::Dialogs::current();
            LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
            // The question comes up just when a filter is set. Answering No does not cancel: the
            // submission goes ahead with the log still filtered.
            if (!filters.GetLogFilter().isEmpty() &&
                dialogs.msgBox(QStringLiteral("the log is currently filtered; do you wish this filter removed so that "
                                              "all relevant QSOs are considered?"),
                               platform::vbYesNo, QStringLiteral("Varnoke")) == platform::vbYes)
                filters.FilterClear(false);
            bool ok = false;
            // Text that is no whole number becomes 0. Without CTRL the range test then rejects it
            // with the message; with CTRL the value is merely the prompt's preset, and
            // marathonAskYear checks what the user enters.
            int y = MarathonModule::GetMarathonSetupYear().trimmed().toInt(&ok);
            if (!ok)
                y = 0;
            int year = y;
            if (!(shift & 2)) {
                if (y < 1900 || y > marathonUtcYear()) {
                    dialogs.msgBox(QStringLiteral("the Year specified in the 'Marathon Year and Score Sheet' window is "
                                                  "invalid"),
                                   platform::vbOKOnly, QStringLiteral("CQ DX Marathon Submission"));
                    return;
                }
            } else {
                year = marathonAskYear(QStringLiteral("Generate submission for what year?"),
                               QStringLiteral("CQ DX Marathon Submission"), QString::number(y));
                if (year <= 0)
                    return;
            }
            try {
                // Unlike the progress report this asks for a submission, and it passes 0 as the
                // key mask, so an ALT held during the click has no effect here.
                MarathonModule::GenerateMarathonProgressReport(year, true, true, 0, QString());
            } catch (...) {
                logDisplayNotices().showLogGrid();
                throw;
            }
            logDisplayNotices().showLogGrid();
        });
}
