// The WAZ tab's own rules: its filter over the band-mode status string,
// the detail grid and the Log Page Display conditions.
#include "awards/waz/WAZModule.h"

#include "awards/window/AwardBandModeFilter.h"
#include "awards/window/AwardCellFilters.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/window/ProgressStatusFilter.h"
#include "awards/waz/WAZStatusGrid.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/VbColor.h"
#include "reference/ModeTable.h"

#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// These repeat the values of NoBandColumn, NoModeColumn, BandModesColumn and kBandModesLength, and
// must change together with them.
constexpr int kWazNoBand = 2, kWazNoMode = 14, kWazBandModesColumn = 23;
constexpr int kWazBandModesLength = 88;


// The date goes in between # signs, the database's date literal, in ISO order so that day and
// month cannot be swapped by regional settings.
QString wazDateTerm(double date) { return QStringLiteral("(QSO_BEGIN >=#") + platform::ole::isoDate(date) + QStringLiteral("#)"); }

QString wazCurrentZone() {
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::WAZ);
    // Reading a field needs a current row, so a closed set or a position before the first or after
    // the last row gives an empty text, which UpdateWAZDetailGrid takes as no entry selected.
    if (!display.isOpen() || display.eof() || display.bof())
        return QString();
    return display.value(QStringLiteral("ZONE")).toString().trimmed();
}

// The ticked boxes' terms in the boxes' order, joined by " or ".
QString wazChosenTerms(const QString (&terms)[6], const ProgressStatusFilter::Boxes& boxes) {
    // With no box ticked the result is empty, which is no valid condition by itself;
    // WAZProgressFilter turns it into FALSE. Since the terms are joined only by "or", those
    // holding a bare OR need no outer parentheses.
    QStringList chosen;
    for (int i = 0; i < 6; ++i)
        if (boxes[static_cast<size_t>(i)])
            chosen << terms[i];
    return chosen.join(QStringLiteral(" or "));
}

// The status terms on the zone as a whole (MIXED) or on one band or mode
// column. An unworked cell is a blank, or (as a fresh row holds it) an
// empty or absent text.
QString wazCellTerms(const QString& field, bool wholeZone, const ProgressStatusFilter::Boxes& boxes) {
    const auto eq = [&field](const char* letter) {
        return QLatin1Char('(') + field + QStringLiteral(" = '") + QLatin1String(letter) + QStringLiteral("')");
    };
    // The order must follow the boxes: unworked, worked, R, C, V, not V. With the R and C boxes
    // ticked for M20 the result is "(M20 = 'R') or (M20 = 'C')". wholeZone changes only the case
    // of one joining word, never the meaning.
    const QString terms[6] = {
        eq(" ") + QStringLiteral(" OR (") + field + QStringLiteral(" = '') OR (") + field + QStringLiteral(" Is Null)"),
        QLatin1Char('(') + eq("W") + (wholeZone ? QStringLiteral(" or ") : QStringLiteral(" OR ")) + eq("Q") +
            QLatin1Char(')'),
        eq("R"),
        eq("C"),
        eq("V"),
        QStringLiteral("(NOT ") + eq("V") + QLatin1Char(')'),
    };
    return wazChosenTerms(terms, boxes);
}

// The status terms on one band-mode position of BandModes: a pattern of 88
// "?" with the letter at the position.
QString wazBandModeTerms(int band, int mode, const ProgressStatusFilter::Boxes& boxes) {
    const QString field = QStringLiteral("BandModes");
    const auto like = [&](const char* letter) {
        // In LIKE a "?" stands for exactly one character, so the pattern matches only a text of 88
        // characters with the letter in this slot. SetProgress places the letter, which keeps the
        // filter on the same positions as the code that writes the cells.
        const QString pattern = WAZStatusString::SetProgress(QString(kWazBandModesLength, QLatin1Char('?')), band, mode,
                                                             QLatin1String(letter));
        return QLatin1Char('(') + field + QStringLiteral(" LIKE '") + pattern + QStringLiteral("')");
    };
    // An empty or absent BandModes cannot match the 88-character pattern, so the unworked term
    // tests for both separately before looking for a blank in the slot.
    const QString terms[6] = {
        QLatin1Char('(') + field + QStringLiteral(" = '') OR (") + field + QStringLiteral(" Is Null) OR ") + like(" "),
        like("W") + QStringLiteral(" OR ") + like("Q"),
        like("R"),
        like("C"),
        like("V"),
        QStringLiteral("(NOT ") + like("V") + QLatin1Char(')'),
    };
    return wazChosenTerms(terms, boxes);
}

// The name of a band column 2 to 13 ("" for 2); any other column has no
// band and is refused.
QString wazBandName(int bandColumn) {
    // WAZBandName would return an empty text for a column out of range and so build a condition on
    // no band at all; throwing instead lets the calling filter report the error and return an
    // empty text.
    if (bandColumn < kWazNoBand || bandColumn > 13)
        throw std::out_of_range("Subscript out of range: band column " + std::to_string(bandColumn));
    return WAZModule::WAZBandName(bandColumn);
}

} // namespace

namespace WAZModule {

QString GetWAZBandFilter(int bandColumn) {
    try {
        Common::DebugLog(QStringLiteral("WAZModule.GetWAZBandFilter"));
        // The start date belongs to the band column, so the 20, 80, 40, 15 and 10 m filters move
        // with the 5-band option.
        const QString filter = QStringLiteral("(Band = ") + AwardCellFilters::Quoted(wazBandName(bandColumn)) +
                               QStringLiteral(") and ") + wazDateTerm(WAZProgressTableDefinitions::WAZBandStartDate(bandColumn));
        Common::DebugLog(QStringLiteral("   GetWAZBandFilter = ") + filter);
        return filter;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.GetWAZBandFilter"));
        return QString();
    }
}

std::pair<QString, double> GetWAZModeFilterInfo(int modeColumn) {
    try {
        Common::DebugLog(QStringLiteral("WAZModule.GetWAZModeFilterInfo"));
        // Used by the columns 15 to 20 only; NOMODE and the default case below take the start date
        // of NOMODE instead.
        const double start = WAZProgressTableDefinitions::WAZModeStartDate(modeColumn);
        switch (modeColumn) {
        case 15: case 16: case 18: case 19:
            return {QStringLiteral("(Mode = ") + AwardCellFilters::Quoted(WAZModeName(modeColumn)) + QLatin1Char(')'),
                    start};
        // Each flagged list counts from its own column's start: the digital modes
        // from 2000, not from the RTTY column's date.
        case 17: case 20:
            // RTTY and digital each cover several modes, so the condition comes from the flags in
            // the mode table and not from the column's name.
            return {AwardBandModeFilter::FlaggedModes(modeColumn == 17 ? &CorvelModule::ModeTableEntry::WAZRTTY
                                                                       : &CorvelModule::ModeTableEntry::WAZDigital),
                    start};
        case kWazNoMode: return {QString(), WAZProgressTableDefinitions::WAZModeStartDate(kWazNoMode)};
        // Satellite (21) and EME (22) land here and are compared by their names from WAZModeName,
        // "Sat" and "EME".
        default:
            return {QStringLiteral("(Mode = ") + AwardCellFilters::Quoted(WAZModeName(modeColumn)) + QLatin1Char(')'),
                    WAZProgressTableDefinitions::WAZModeStartDate(kWazNoMode)};
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.GetWAZModeFilterInfo"));
        return {QString(), WAZProgressTableDefinitions::WAZModeStartDate(kWazNoMode)};
    }
}

QString GetWAZModeFilter(int modeColumn) {
    try {
        Common::DebugLog(QStringLiteral("WAZModule.GetWAZModeFilter"));
        const auto [condition, start] = GetWAZModeFilterInfo(modeColumn);
        return condition + QStringLiteral(" and ") + wazDateTerm(start);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.GetWAZModeFilter"));
        return QString();
    }
}

QString GetWAZBandModeFilter(int bandColumn, int modeColumn) {
    try {
        Common::DebugLog(QStringLiteral("WAZModule.GetWAZBandModeFilter"));
        QStringList terms;
        // Starts from the NOMODE date and is only ever moved later, so the QSO has to satisfy the
        // band's and the mode's start together. For 20M (from 1973) with digital (from 2000), the
        // filter asks for 2000.
        double start = WAZProgressTableDefinitions::WAZModeStartDate(kWazNoMode);
        if (bandColumn != kWazNoBand) {
            terms << QStringLiteral("(Band = ") + AwardCellFilters::Quoted(wazBandName(bandColumn)) + QLatin1Char(')');
            start = std::max(start, WAZProgressTableDefinitions::WAZBandStartDate(bandColumn));
        }
        const auto [condition, modeStart] = GetWAZModeFilterInfo(modeColumn);
        // NOMODE has no condition; leaving it out of the list keeps the join from producing a
        // stray " and ". The date term is added last, once both starts are known.
        if (!condition.isEmpty())
            terms << condition;
        start = std::max(start, modeStart);
        terms << wazDateTerm(start);
        return terms.join(QStringLiteral(" and "));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.GetWAZBandModeFilter"));
        return QString();
    }
}

QString WAZProgressFilter(AwardProgressUI& ui, QString& description) {
    ProgressStatusFilter::Boxes boxes{};
    // FALSE is a filter that matches no row, so the table shows nothing; the description is then
    // whatever TickedBoxes left in it.
    if (!AwardBandModeFilter::TickedBoxes(AwardDisplays::WAZ, boxes, description))
        return QStringLiteral("FALSE");
    const long band = AwardBandModeFilter::Selected(ui.WAZProgressBandFilterCombo, kWazNoBand);
    const long mode = AwardBandModeFilter::Selected(ui.WAZProgressModeFilterCombo, kWazNoMode);
    QString expression;
    // The combos yield column numbers, and 2 and 14 mean no restriction. The four cases pick the
    // cell to test: MIXED for the whole zone, the band's or the mode's own column, or one slot of
    // BandModes when both are chosen.
    if (band == kWazNoBand && mode == kWazNoMode) {
        description = QStringLiteral(" [Filter: by progress]");
        expression = wazCellTerms(QStringLiteral("MIXED"), true, boxes);
    } else if (mode == kWazNoMode) {
        description = QStringLiteral(" [Filter: by band and progress]");
        // The selected number doubles as the table column: band 7 tests the field M20. The mode
        // case below works the same way, 16 testing CW.
        expression = wazCellTerms(WAZProgressTableDefinitions::WAZFieldName(static_cast<int>(band)), false, boxes);
    } else if (band == kWazNoBand) {
        description = QStringLiteral(" [Filter: by mode and progress]");
        expression = wazCellTerms(WAZProgressTableDefinitions::WAZFieldName(static_cast<int>(mode)), false, boxes);
    } else {
        description = QStringLiteral(" [Filter: by band and mode and progress]");
        expression = wazBandModeTerms(static_cast<int>(band), static_cast<int>(mode), boxes);
    }
    // An empty filter would commonly mean no filter and show every zone, so an empty expression is
    // replaced by one that matches none.
    return expression.isEmpty() ? QStringLiteral("FALSE") : expression;
}

void ShowWAZDetail(AwardProgressUI& ui) {
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::WAZ);
    const bool rows = display.isOpen() && display.recordCount() > 0;
    // The frame is shown or hidden first, and the grid is filled only when there are rows for it
    // to describe.
    ui.WAZDetailFrame.setVisible(rows);
    if (rows)
        UpdateWAZDetailGrid();
}

void FormatWAZDetailGrid() {
    try {
        AwardProgressUI& ui = awardProgressUI();
        platform::forms::FlexGrid& grid = ui.WAZDetailGrid;
        WAZStatusString::FormatGrid(grid, Options::DisplayRATBoldCheck());
        // Its frame holds the grid as its columns sized it, with the grid's
        // margin on both sides (the window's layout sees to the height).
        const double width = 2 * grid.left() + grid.width();
        // Only widens the frame: with a left margin of 5 and a grid 300 wide it needs 310, and a
        // frame already wider keeps its width.
        if (ui.WAZDetailFrame.width() < width)
            ui.WAZDetailFrame.setWidth(width);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.FormatWAZDetailGrid"));
    }
}

void UpdateWAZDetailGrid() {
    try {
        if (!Options::WAZProgressDisplayCheck())
            return;
        Common::DebugLog(QStringLiteral("WAZModule.UpdateWAZDetailGrid"));
        AwardProgressUI& ui = awardProgressUI();
        ui.WAZProgressGrid.repaintRows();
        // Pending events run here and their handlers may change the log or the display, so both
        // are examined after this call and not before it.
        platform::forms::doEvents();
        // With no log, or no zone shown, the frame keeps what it showed.
        const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::WAZ);
        if (!CorvelModule::LogOpen() || !display.isOpen() || display.recordCount() == 0)
            return;
        platform::forms::FlexGrid& grid = ui.WAZDetailGrid;
        // The grid's shape tells whether it has been formatted: anything but 7 rows by 11 columns
        // is set up first, and later updates skip that work.
        if (grid.rows() != 7 || grid.cols() != 11)
            FormatWAZDetailGrid();
        const QString zone = wazCurrentZone();
        // Having rows does not mean that one is current, so the zone can still be empty here. The
        // frame is then disabled with a notice, and the grid is updated from an empty status text,
        // not left showing the previous zone.
        if (zone.isEmpty()) {
            ui.WAZDetailFrame.setEnabled(false);
            ui.WAZDetailFrame.setCaption(QStringLiteral("No entry selected in WAZ Award Progress table"));
        } else {
            ui.WAZDetailFrame.setEnabled(true);
            ui.WAZDetailFrame.setCaption(QStringLiteral("CQ Zone ") + zone + QStringLiteral(" Progress Details"));
        }
        Common::DebugLog(QStringLiteral("WAZModule.UpdateWAZDetailGrid: CQ Zone ") + zone);
        QString bandModes;
        if (!zone.isEmpty()) {
            // A zone row may hold no BandModes text yet; null is passed on as an empty string, the
            // same input as when no zone is selected.
            const dao::Value value = display.value(QStringLiteral("BandModes"));
            bandModes = value.isNull() ? QString() : value.toString();
        }
        WAZStatusString::UpdateGrid(grid, bandModes);
        Common::DebugLog(QStringLiteral("WAZModule.UpdateWAZDetailGrid: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.UpdateWAZDetailGrid"));
    }
}

} // namespace WAZModule
