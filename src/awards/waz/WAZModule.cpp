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
#include "platform/forms/VbColor.h"
#include "reference/ModeTable.h"

#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kWazNoBand = 2, kWazNoMode = 14, kWazBandModesColumn = 23;
constexpr int kWazBandModesLength = 88;


QString wazDateTerm(double date) { return QStringLiteral("(QSO_BEGIN >=#") + platform::ole::isoDate(date) + QStringLiteral("#)"); }

QString wazCurrentZone() {
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::WAZ);
    if (!display.isOpen() || display.eof() || display.bof())
        return QString();
    return display.value(QStringLiteral("ZONE")).toString().trimmed();
}

} // namespace

namespace WAZModule {

QString GetWAZBandFilter(int bandColumn) {
    return QStringLiteral("(Band = ") + AwardCellFilters::Quoted(CorvelModule::BandProgressName(static_cast<qint16>(bandColumn))) +
           QStringLiteral(") and ") + wazDateTerm(WAZProgressTableDefinitions::WAZBandStartDate(bandColumn));
}

std::pair<QString, double> GetWAZModeFilterInfo(int modeColumn) {
    const double start = WAZProgressTableDefinitions::WAZModeStartDate(modeColumn);
    switch (modeColumn) {
    case 15: case 16: case 18: case 19: {
        static const char* const names[] = {"SSB", "CW", "", "AM", "SSTV"};
        return {QStringLiteral("(Mode = ") + AwardCellFilters::Quoted(QString::fromLatin1(names[modeColumn - 15])) +
                    QLatin1Char(')'),
                start};
    }
    // Each flagged list counts from its own column's start: the digital modes
    // from 2000, not from the RTTY column's date.
    case 17: case 20:
        return {AwardBandModeFilter::FlaggedModes(modeColumn == 17 ? &CorvelModule::ModeTableEntry::WAZRTTY
                                                                   : &CorvelModule::ModeTableEntry::WAZDigital),
                start};
    case kWazNoMode: return {QString(), WAZProgressTableDefinitions::WAZModeStartDate(kWazNoMode)};
    default:
        return {QStringLiteral("(Mode = ") + AwardCellFilters::Quoted(WAZModeName(modeColumn)) + QLatin1Char(')'),
                WAZProgressTableDefinitions::WAZModeStartDate(kWazNoMode)};
    }
}

QString GetWAZModeFilter(int modeColumn) {
    const auto [condition, start] = GetWAZModeFilterInfo(modeColumn);
    return condition + QStringLiteral(" and ") + wazDateTerm(start);
}

QString GetWAZBandModeFilter(int bandColumn, int modeColumn) {
    QStringList terms;
    double start = WAZProgressTableDefinitions::WAZModeStartDate(kWazNoMode);
    if (bandColumn != kWazNoBand) {
        terms << QStringLiteral("(Band = ") +
                     AwardCellFilters::Quoted(CorvelModule::BandProgressName(static_cast<qint16>(bandColumn))) +
                     QLatin1Char(')');
        start = std::max(start, WAZProgressTableDefinitions::WAZBandStartDate(bandColumn));
    }
    const auto [condition, modeStart] = GetWAZModeFilterInfo(modeColumn);
    if (!condition.isEmpty())
        terms << condition;
    start = std::max(start, modeStart);
    terms << wazDateTerm(start);
    return terms.join(QStringLiteral(" and "));
}

QString WAZProgressFilter(AwardProgressUI& ui, QString& description) {
    ProgressStatusFilter::Boxes boxes{};
    if (!AwardBandModeFilter::TickedBoxes(AwardDisplays::WAZ, boxes, description))
        return QStringLiteral("FALSE");
    const long band = AwardBandModeFilter::Selected(ui.WAZProgressBandFilterCombo, kWazNoBand);
    const long mode = AwardBandModeFilter::Selected(ui.WAZProgressModeFilterCombo, kWazNoMode);
    QString expression;
    if (band == kWazNoBand && mode == kWazNoMode) {
        description = QStringLiteral(" [Filter: by progress]");
        expression = ProgressStatusFilter::FieldTerms(QStringLiteral("MIXED"), boxes, true, "C");
    } else if (mode == kWazNoMode) {
        description = QStringLiteral(" [Filter: by band and progress]");
        expression = ProgressStatusFilter::FieldTerms(WAZProgressTableDefinitions::WAZFieldName(static_cast<int>(band)), boxes, true, "C");
    } else if (band == kWazNoBand) {
        description = QStringLiteral(" [Filter: by mode and progress]");
        expression = ProgressStatusFilter::FieldTerms(WAZProgressTableDefinitions::WAZFieldName(static_cast<int>(mode)), boxes, true, "C");
    } else {
        description = QStringLiteral(" [Filter: by band and mode and progress]");
        expression = ProgressStatusFilter::SlotTerms(
            QStringLiteral("BandModes"), WAZStatusString::GetIndex(static_cast<int>(band), static_cast<int>(mode)),
            kWazBandModesLength, boxes, "WQ", "C");
    }
    return expression.isEmpty() ? QStringLiteral("FALSE") : expression;
}

void ShowWAZDetail(AwardProgressUI& ui) {
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::WAZ);
    const bool rows = display.isOpen() && display.recordCount() > 0;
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
        if (!CorvelModule::LogOpen())
            return;
        platform::forms::FlexGrid& grid = ui.WAZDetailGrid;
        if (grid.rows() != 7 || grid.cols() != 11)
            FormatWAZDetailGrid();
        const QString zone = wazCurrentZone();
        if (zone.isEmpty()) {
            ui.WAZDetailFrame.setEnabled(false);
            ui.WAZDetailFrame.setCaption(QStringLiteral("No entry selected in WAZ Award Progress table"));
            for (int r = 1; r <= 6; ++r)
                for (int c = 1; c <= 10; ++c)
                    grid.setTextMatrix(r, c, QString());
            return;
        }
        ui.WAZDetailFrame.setEnabled(true);
        ui.WAZDetailFrame.setCaption(QStringLiteral("CQ Zone ") + zone + QStringLiteral(" Progress Details"));
        Common::DebugLog(QStringLiteral("WAZModule.UpdateWAZDetailGrid: CQ Zone ") + zone);
        const dao::Value bandModes =
            AwardDisplays::DisplayRecordset(AwardDisplays::WAZ).value(QStringLiteral("BandModes"));
        WAZStatusString::UpdateGrid(grid, bandModes.isNull() ? QString() : bandModes.toString());
        Common::DebugLog(QStringLiteral("WAZModule.UpdateWAZDetailGrid: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WAZModule.UpdateWAZDetailGrid"));
    }
}

} // namespace WAZModule
