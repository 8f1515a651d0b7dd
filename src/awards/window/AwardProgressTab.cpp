/*
 * Runs an award's progress tab from its descriptor: member pointers there pick the window's
 * controls, and optional callbacks replace or extend the default steps. A selector click passes
 * through filterAgain and progressFilter to filter, which applies the text to the award's display
 * recordset and sees to the layout. Details are shown on a row change only if a mouse press, click
 * or arrow key has set the navigated flag. wire installs the handlers, which must find the window
 * still alive when they run. Reports go to AwardProgressReport unless a linked generator takes
 * them.
 */
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardReportsLink.h"

#include "awards/window/AwardBandModeFilter.h"
#include "awards/window/AwardCellFilters.h"
#include "awards/window/AwardGridFormat.h"
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressReport.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"

#include <array>
#include <stdexcept>

AwardProgressTab::AwardProgressTab(AwardProgressUI& ui, const AwardKit::Descriptor& award) : ui_(ui), award_(award) {}

// Makes a new tab object at each call, so code that has only an award's id, such as the lambda in
// reportClick, can still reach the tab's methods.
AwardProgressTab awardTab(AwardKit::Award award) { return AwardProgressTab(awardProgressUI(), AwardKit::descriptor(award)); }

// Names the handler for the error log: prefix "WAZ" with "ProgressGrid_DblClick" gives
// "AwardProgressUI.WAZProgressGrid_DblClick".
QString AwardProgressTab::uiTrace(const char* handler) const {
    return QStringLiteral("AwardProgressUI.") + award_.uiPrefix + QString::fromLatin1(handler);
}

QString AwardProgressTab::moduleTrace(const QString& procedure) const { return award_.module + QLatin1Char('.') + procedure; }

// The text is kept per award outside the tab and returned by reference, so copies of a tab work on
// the same one: progressFilter passes it to the builder, updateCaption uses it and removeFilter
// empties it.
QString& AwardProgressTab::description() { return AwardFilterDescription(award_.id); }

QString AwardProgressTab::progressFilter() {
    const Common::ProcedureScope scope(award_.module, QStringLiteral("Get") + award_.uiPrefix + QStringLiteral("ProgressFilter"));
    // The guard's fallback is "FALSE", a condition no row meets. An empty text would instead show
    // the table unfiltered, as removeFilter does.
    return scope.guard(
        [&] {
            // An award's own builder replaces the band and mode filter altogether, and it too
            // receives the description.
            if (award_.progressFilter)
                return award_.progressFilter(ui_, description());
            return AwardBandModeFilter::Build(
                award_.id, AwardBandModeFilter::Selected(ui_.*award_.bandCombo, award_.noBand), award_.noBand,
                AwardBandModeFilter::Selected(ui_.*award_.modeCombo, award_.noMode), award_.noMode, description());
        },
        QStringLiteral("FALSE"));
}

void AwardProgressTab::filter(const QString& filter) {
    const Common::ProcedureScope scope(award_.module, QStringLiteral("Filter") + award_.uiPrefix + QStringLiteral("Progress"));
    scope.guard([&] {
        // Without an open log, or with the award's display off, the recordset and the grid are
        // left as they are.
        if (!CorvelModule::LogOpen() || !AwardKit::displayOn(award_))
            return;
        AwardDisplays::DeferredProgressRefresh::filtered(award_.id);
        AwardDisplays::ApplyFilter(award_.id, filter, scope.name());
        // Awards with layoutOnRebind are not laid out here. afterFilter comes last, so it meets
        // the rows already filtered and, for the other awards, the grid already formatted.
        if (!award_.layoutOnRebind)
            formatGrid();
        if (award_.afterFilter)
            award_.afterFilter(ui_);
    });
}

// The hold is asked first: when it takes the request, no filter is built and the description keeps
// its text.
void AwardProgressTab::filterAgain() {
    if (!AwardDisplays::DeferredProgressRefresh::holdFilter(award_.id))
        filter(progressFilter());
}

void AwardProgressTab::formatGrid() {
    const Common::ProcedureScope scope(award_.module, QStringLiteral("Format") + award_.uiPrefix + QStringLiteral("ProgressGrid"));
    scope.guard([&] {
        if (!AwardKit::displayOn(award_))
            return;
        // layoutGrid replaces the descriptor's column table, while afterFormat runs after either
        // route, so an adjustment needed in both cases belongs there.
        if (award_.layoutGrid) {
            award_.layoutGrid(ui_);
        } else {
            std::vector<AwardGridFormat::Column> shown;
            shown.reserve(award_.columns.size());
            for (const AwardKit::Column& column : award_.columns)
                shown.push_back({column.field, column.caption, column.chars});
            AwardGridFormat::Format(ui_.*award_.grid, shown, award_.keyColumns);
        }
        if (award_.afterFormat)
            award_.afterFormat(ui_);
    });
}

void AwardProgressTab::updateCaption() {
    const Common::ProcedureScope scope(award_.module,
                                       QStringLiteral("Update") + award_.uiPrefix + QStringLiteral("AwardProgressCaption"));
    scope.guard([&] {
        // The callback returns true when it has dealt with the caption; false, or no callback,
        // leads to the standard wording made from the singular and plural names.
        if (award_.caption && award_.caption(description()))
            return;
        AwardBandModeFilter::UpdateCaption(award_.id, award_.singular, award_.plural, description());
    });
}

void AwardProgressTab::clearFilter() { AwardDisplays::ClearAwardFilter(award_.id, award_.boxesAfterAll); }

void AwardProgressTab::removeFilter() {
    // The callback replaces the whole method, including the clearing of the description below.
    if (award_.removeFilter) {
        award_.removeFilter();
        return;
    }
    const Common::ProcedureScope scope(award_.module, QStringLiteral("Remove") + award_.uiPrefix + QStringLiteral("ProgressFilter"));
    scope.guard([&] {
        // With no log open the description is kept as well.
        if (!CorvelModule::LogOpen())
            return;
        // Shown unfiltered while the award is tracked; the caption's filter
        // text goes either way, to show at the caption's next update.
        if (AwardKit::displayOn(award_))
            AwardDisplays::ApplyFilter(award_.id, QString(), scope.name());
        description().clear();
    });
}

void AwardProgressTab::writeReport() {
    AwardProgressReport::Request request;
    request.award = award_.name;
    request.panel = award_.name + QStringLiteral(" Award Progress Filter");
    request.entries = award_.reportEntries;
    if (award_.reportHead)
        request.head = award_.reportHead(ui_);
    else
        request.head << QStringLiteral("Band: ") + (ui_.*award_.bandCombo).text()
                     << QStringLiteral("Mode: ") + (ui_.*award_.modeCombo).text();
    auto& boxes = ui_.*award_.statusBoxes;
    // Awards need not have all six boxes, so each index is tested before use. The captions are
    // collected in index order, which is the order of the report's status line.
    for (int i = 0; i < 6; ++i)
        if (boxes.exists(i) && boxes[i].value() == 1)
            request.statuses << boxes[i].caption();
    // A closed display counts as 0 rows, so Write tells the operator that nothing matches and
    // reads no cell. If no status is ticked either, that message comes first.
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(award_.id);
    AwardProgressReport::Write(ui_.*award_.grid, display.isOpen() ? display.recordCount() : 0, request);
}

void AwardProgressTab::writeKeyListReport() {
    AwardProgressReport::KeyListRequest request;
    request.award = award_.name;
    request.keyField = award_.keyField;
    request.entries = award_.reportEntries;
    // Filled in for IOTA too, though WriteKeyList ignores both as soon as head or afterStatus
    // holds a line.
    request.band = (ui_.*award_.bandCombo).text();
    request.mode = (ui_.*award_.modeCombo).text();
    // The IOTA list names each group and its panel's selectors; its
    // "Unverified" box takes no part.
    const bool iota = award_.id == AwardDisplays::IOTA;
    if (iota && award_.reportHead) {
        // reportHead has to return at least one line here, because takeLast needs a non-empty
        // list. Of three lines, two stay above the status line and the third moves below it.
        request.head = award_.reportHead(ui_);
        request.afterStatus << request.head.takeLast(); // the deleted groups' line
        request.nameField = QStringLiteral("NAME");
    }
    auto& boxes = ui_.*award_.statusBoxes;
    // For IOTA the loop stops after index 4, which leaves out the box at index 5.
    for (int i = 0; i < (iota ? 5 : 6); ++i)
        if (boxes.exists(i) && boxes[i].value() == 1)
            request.statuses << boxes[i].caption();
    // For "WAS" this builds "WASModule.GenerateWASProgressTableReport", the name under which
    // WriteKeyList logs a failure.
    const QString module = award_.name + QStringLiteral("Module.Generate") + award_.name;
    request.trace = module + QStringLiteral("ProgressTableReport");
    AwardProgressReport::WriteKeyList(request);
}

// The handlers capture a copy and not this object, which may be a temporary from awardTab that is
// gone by the time a click arrives.
void AwardProgressTab::wire() {
    // Called while the window is made: the handlers keep this view of it.
    AwardProgressTab tab = *this;
    platform::forms::DataGrid& grid = ui_.*award_.grid;
    grid.onClick = [tab]() mutable { tab.gridClick(); };
    grid.onKeyPress = [tab](int& keyAscii) mutable { tab.gridKeyPress(keyAscii); };
    // Without showCellInLog the grid gets no double-click handler from here.
    if (award_.showCellInLog)
        grid.onDblClick = [tab]() mutable { tab.gridDblClick(); };
    if (award_.navigated) {
        // The grid moves to the row under the mouse as the button goes down,
        // before its click arrives: the press marks the pick, so that the
        // row clicked is the one whose details are painted.
        bool AwardProgressUI::*navigated = award_.navigated;
        AwardProgressUI* ui = &ui_;
        grid.onMouseDown = [ui, navigated](int button, int, double, double) {
            if (button == 1)
                ui->*navigated = true;
        };
        // Keys take the same route as the mouse: the key press sets the flag, and the reposition
        // that follows uses it up in rowChange.
        grid.onKeyDown = [tab](int& keyCode, int) mutable { tab.gridKeyDown(keyCode); };
        (ui_.*award_.position).onReposition = [tab]() mutable { tab.rowChange(); };
    }
    grid.onFetchCellTips = [tab](int row, int column) mutable { return tab.cellTip(row, column); };
    if (award_.exclusiveSelectors) {
        (ui_.*award_.bandCombo).onClick = [tab]() mutable { tab.selectorClick(true); };
        (ui_.*award_.modeCombo).onClick = [tab]() mutable { tab.selectorClick(false); };
    }
    // The DXCC tab places and explains its Report button itself; its list's
    // order follows the keys held at the last press (Ctrl: by entity name).
    if (award_.id == AwardDisplays::DXCC) {
        AwardProgressUI* ui = &ui_;
        ui_.ProgressReportCmd.onMouseDown = [ui](int, int shift, double, double) { ui->ProgressReportShift = shift; };
        // The menu entry carries 2, the same value reportClick looks for in ProgressReportShift.
        ui_.ProgressReportCmd.setShiftMenu({{QStringLiteral("Report in entity-name order"), 2}});
        ui_.ProgressReportCmd.onClick = [tab]() mutable { tab.reportClick(); };
    }
    // An empty tip ends the wiring: the button is neither placed nor given a handler below. Wiring
    // meant for every award must therefore stand above this test.
    if (award_.reportTip.isEmpty())
        return;
    platform::forms::CommandButton& report = ui_.*award_.reportCmd;
    report.move(8880, 720, 855, 288);
    report.setToolTipText(award_.reportTip);
    report.onClick = [tab]() mutable { tab.reportClick(); };
}

// Reads the current record of the display recordset, not the grid's cells. The result is empty
// when the recordset is closed or stands before its first or after its last row, and callers treat
// that as no entry picked.
QString AwardProgressTab::currentKey() const {
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(award_.id);
    if (!display.isOpen() || display.eof() || display.bof())
        return QString();
    return display.value(award_.keyField).toString().trimmed();
}

bool AwardProgressTab::pickedCell(int& column, QString& key, int lastColumn) const {
    const platform::forms::DataGrid& grid = ui_.*award_.grid;
    // A selection that starts and ends in the same column is a picked column, not a cell, so it
    // yields nothing.
    if (grid.selStartCol() >= 0 && grid.selStartCol() == grid.selEndCol())
        return false;
    column = grid.col();
    // A negative lastColumn switches the range check off. With 6, column 7 throws, and
    // gridDblClick logs it.
    if (lastColumn >= 0 && (column < 0 || column > lastColumn))
        throw std::out_of_range("no such " + award_.name.toStdString() + " column");
    key = currentKey();
    // False here means there is no current entry; column has been set by then, so callers must go
    // by the result.
    return !key.isEmpty();
}

void AwardProgressTab::gridClick() {
    if (award_.navigated)
        ui_.*award_.navigated = true;
    CorvelModule::UpdateAwardProgressWindowCaption(QString());
}

void AwardProgressTab::gridKeyDown(int keyCode) {
    // 38 and 40 are the key codes of the up and down arrows. Other keys leave the flag alone.
    if (award_.navigated && (keyCode == 38 || keyCode == 40))
        ui_.*award_.navigated = true;
}

// The recordset also repositions when code moves it, for example while a filter is applied. The
// flag separates those moves from the operator's own.
void AwardProgressTab::rowChange() {
    if (!award_.navigated || !(ui_.*award_.navigated) || !AwardKit::displayOn(award_))
        return;
    // Cleared before the details are shown, so a reposition raised meanwhile returns at the test
    // above and does not start them again.
    ui_.*award_.navigated = false;
    award_.showDetail();
}

void AwardProgressTab::gridDblClick() {
    try {
        int column = 0;
        QString key;
        // pickedCell fills column and key, and its out_of_range for a bad column ends in the
        // handler below, not in the event loop.
        if (award_.showCellInLog && pickedCell(column, key, award_.lastColumn))
            award_.showCellInLog(column, key);
    } catch (const std::exception& e) {
        Common::ReportError(e, uiTrace("ProgressGrid_DblClick"));
    }
}

void AwardProgressTab::gridKeyPress(int keyAscii) {
    try {
        // Awards with jumpNeedsOption ignore typing while their display is off; for the others the
        // key goes to JumpByKey in either case.
        if (award_.jumpNeedsOption && !AwardKit::displayOn(award_))
            return;
        AwardCellFilters::JumpByKey(AwardDisplays::DisplayRecordset(award_.id), award_.jumpField, keyAscii,
                                    award_.jumpLetters);
    } catch (const std::exception& e) {
        // The key code is added to the trace, so the log entry for a typed "A" ends in "KeyAscii =
        // 65".
        Common::ReportError(e, uiTrace("ProgressGrid_KeyPress, KeyAscii = ") + QString::number(keyAscii));
    }
}

QString AwardProgressTab::cellTip(int row, int column) {
    try {
        const dao::Recordset& display = AwardDisplays::DisplayRecordset(award_.id);
        platform::forms::DataGrid& grid = ui_.*award_.grid;
        // Column -1 passes this test on purpose, as it asks for the tip of the table as a whole.
        // That tip too appears only if there are rows and tooltips are switched on.
        if (!display.isOpen() || display.recordCount() == 0 || column >= grid.columnCount() ||
            !Options::TooltipsCheckbox())
            return QString();
        if (column == -1)
            return award_.title + QStringLiteral(" Award Progress table: click to select an entry, double-click a cell "
                                                "to filter the Log Page Display");
        // Comes after the -1 case, so what is turned away here is a position that belongs to no
        // cell.
        if (column < 0 || row < 0)
            return QString();
        if (award_.cellTip)
            return award_.cellTip(grid, row, column);
        const QString cell = grid.cellText(row, column).trimmed();
        // The subject is made from column index 0 of the row, whichever column the mouse is over,
        // so that column has to identify the entry.
        const QString subject = award_.subject(grid.cellText(row, 0).trimmed());
        // Over the key column a non-empty keyTip is appended directly to the cell's text.
        // Otherwise a cell "14" with the subject "zone 14" reads "14 - zone 14".
        if (grid.columnField(column).compare(award_.keyField, Qt::CaseInsensitive) == 0)
            return cell + (award_.keyTip.isEmpty() ? QStringLiteral(" - ") + subject : award_.keyTip);
        return AwardCellFilters::StatusTip(cell, subject, award_.name, AwardKit::tipPhrase(award_, column));
    } catch (const std::exception& e) {
        Common::ReportError(e, uiTrace("ProgressGrid_FetchCellTips"));
        // A failure is logged and simply shows no tip.
        return QString();
    }
}

void AwardProgressTab::selectorClick(bool band) {
    platform::forms::ComboBox& picked = ui_.*(band ? award_.bandCombo : award_.modeCombo);
    platform::forms::ComboBox& other = ui_.*(band ? award_.modeCombo : award_.bandCombo);
    try {
        // Keeps at most one selector off its first entry. With the mode at 2, picking band 3 sets
        // the mode to 0, while picking band 0 leaves it at 2. Should setListIndex raise the other
        // box's click, that handler sees index 0 and does not reset this one. An empty list has no
        // entry 0 to select, hence the count test.
        if (picked.listIndex() > 0 && other.listCount() > 0)
            other.setListIndex(0);
        // Runs after the other box is reset, so the filter is built from the final pair of
        // selections.
        filterAgain();
    } catch (const std::exception& e) {
        Common::ReportError(e, uiTrace(band ? "ProgressBandFilterCombo_Click" : "ProgressModeFilterCombo_Click"));
    }
}

void AwardProgressTab::reportClick() {
    AwardCellFilters::TrapFocus(ui_.FocusTrap);
    const AwardKit::Award id = award_.id;
    // Ctrl alone at the last press on Report lists the entities by name.
    const bool byName = ui_.ProgressReportShift == 2;
    AwardCellFilters::RunReport(QStringLiteral("Varnoke: ") + award_.name + QStringLiteral(" Progress Report"),
                                uiTrace("ProgressReportCmd_Click"), [id, byName] {
                                    // A generator returns true when it has taken the report over.
                                    // On false, control falls through the remaining tests to
                                    // writeReport, so DXCC, WAZ and VUCC still get the plain grid
                                    // report.
                                    if (id == AwardDisplays::DXCC &&
                                        Link<AwardReportsLink>::current().GenerateDXCCProgressTableReport(byName))
                                        return;
                                    if (id == AwardDisplays::WAZ &&
                                        Link<AwardReportsLink>::current().GenerateWAZProgressTableReport())
                                        return;
                                    if (id == AwardDisplays::VUCC &&
                                        Link<AwardReportsLink>::current().GenerateVUCCProgressTableReport())
                                        return;
                                    // These three list keys from the recordset instead of grid
                                    // cells, and they never reach writeReport.
                                    if (id == AwardDisplays::WAS || id == AwardDisplays::WPX ||
                                        id == AwardDisplays::IOTA) {
                                        awardTab(id).writeKeyListReport();
                                        return;
                                    }
                                    awardTab(id).writeReport();
                                });
}
