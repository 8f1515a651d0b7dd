// The WPX tab: its filter, grid, caption and report, and its handlers.
#include "awards/AwardBandModeFilter.h"
#include "awards/AwardCellFilters.h"
#include "awards/AwardGridFormat.h"
#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressReport.h"
#include "awards/AwardProgressUI.h"
#include "awards/WPXModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogFile.h"

namespace {

constexpr int kWpxNoBand = 2, kWpxNoMode = 14;

QString& wpxFilterDescription() {
    static QString description;
    return description;
}

bool wpxDisplayOn() { return Options::RealtimeProgressDisplayCheck(3); }

dao::Recordset& wpxTabDisplay() { return AwardDisplays::DisplayRecordset(AwardDisplays::WPX); }

QString wpxCurrentPrefix() {
    const dao::Recordset& display = wpxTabDisplay();
    if (!display.isOpen() || display.eof() || display.bof())
        return QString();
    return display.value(QStringLiteral("PREFIX")).toString().trimmed();
}

QString wpxTipPhrase(int column) {
    if (column == 1)
        return QStringLiteral("for Mixed");
    if (column >= 3 && column <= 13)
        return QStringLiteral("on ") + WPXProgressTableDefinitions::WPXBandFieldName(column).toLower();
    static const char* const modes[] = {"in Phone", "in CW", "in Digital"};
    if (column >= 15 && column <= 17)
        return QString::fromLatin1(modes[column - 15]);
    return QString();
}

} // namespace

namespace WPXProgressTableDefinitions {

QString WPXBandFieldName(int column) {
    static const char* const names[] = {"160M", "80M", "60M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M"};
    return column >= 3 && column <= 13 ? QString::fromLatin1(names[column - 3]) : QString();
}

QString WPXModeFieldName(int column) {
    static const char* const names[] = {"SSB", "CW", "Digital"};
    return column >= 15 && column <= 17 ? QString::fromLatin1(names[column - 15]) : QString();
}

} // namespace WPXProgressTableDefinitions

namespace WPXModule {

QString GetWPXBandFilter(int bandColumn) {
    const QString band = WPXProgressTableDefinitions::WPXBandFieldName(bandColumn);
    return band.isEmpty() ? QString() : QStringLiteral("(Band = ") + AwardCellFilters::Quoted(band) + QLatin1Char(')');
}

QString GetWPXModeFilterInfo(int modeColumn) {
    switch (modeColumn) {
    case 15: return QStringLiteral("(Mode = 'SSB')");
    case 16: return QStringLiteral("(Mode = 'CW')");
    case 17: return AwardBandModeFilter::FlaggedModes(&CorvelModule::ModeTableEntry::WPXDigital);
    default: return QString();
    }
}

QString GetWPXProgressFilter() {
    try {
        AwardProgressUI& ui = awardProgressUI();
        return AwardBandModeFilter::Build(AwardDisplays::WPX,
                                          AwardBandModeFilter::Selected(ui.WPXProgressBandFilterCombo, kWpxNoBand), kWpxNoBand,
                                          AwardBandModeFilter::Selected(ui.WPXProgressModeFilterCombo, kWpxNoMode), kWpxNoMode,
                                          wpxFilterDescription());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.GetWPXProgressFilter"));
        return QStringLiteral("FALSE");
    }
}

void ResetWPXFilterDescription() { wpxFilterDescription().clear(); }

void UpdateWPXAwardProgressCaption() {
    try {
        AwardBandModeFilter::UpdateCaption(AwardDisplays::WPX, QStringLiteral("Prefix"), QStringLiteral("Prefixes"),
                                           wpxFilterDescription());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.UpdateWPXAwardProgressCaption"));
    }
}

void FilterWPXProgress(const QString& filter) {
    try {
        if (!CorvelModule::LogOpen() || !wpxDisplayOn())
            return;
        AwardDisplays::ApplyFilter(AwardDisplays::WPX, filter, QStringLiteral("WPXModule.FilterWPXProgress"));
        FormatWPXProgressGrid();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.FilterWPXProgress"));
    }
}

void FormatWPXProgressGrid() {
    try {
        if (!wpxDisplayOn())
            return;
        std::vector<AwardGridFormat::Column> shown = {{0, QStringLiteral("Prefix")}, {1, QStringLiteral("Mixed")},
                                                      {15, QStringLiteral("SSB")},   {16, QStringLiteral("CW")},
                                                      {17, QStringLiteral("Digi")}};
        for (int c = 3; c <= 13; ++c)
            shown.push_back({c, WPXProgressTableDefinitions::WPXBandFieldName(c).toLower()});
        AwardGridFormat::Format(awardProgressUI().WPXProgressGrid, shown, 1);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WPXModule.FormatWPXProgressGrid"));
    }
}

void GenerateWPXProgressTableReport() {
    AwardProgressUI& ui = awardProgressUI();
    AwardProgressReport::Request request;
    request.award = QStringLiteral("WPX");
    request.panel = QStringLiteral("WPX Award Progress Filter");
    request.entries = QStringLiteral("WPX Prefixes");
    request.head << QStringLiteral("Band: ") + ui.WPXProgressBandFilterCombo.text()
                 << QStringLiteral("Mode: ") + ui.WPXProgressModeFilterCombo.text();
    for (int i = 0; i < 6; ++i)
        if (ui.WPXProgressStatusCheck.exists(i) && ui.WPXProgressStatusCheck[i].value() == 1)
            request.statuses << ui.WPXProgressStatusCheck[i].caption();
    const dao::Recordset& display = wpxTabDisplay();
    AwardProgressReport::Write(ui.WPXProgressGrid, display.isOpen() ? display.recordCount() : 0, request);
}

} // namespace WPXModule

void AwardProgressUI::wireWPXTab() {
    WPXProgressReportCmd.move(8880, 720, 855, 288);
    WPXProgressReportCmd.setToolTipText(
        QStringLiteral("click to generate a report showing the WPX Prefixes matching the Progress Filter"));
    WPXProgressGrid.onClick = [this] { WPXProgressGrid_Click(); };
    WPXProgressGrid.onKeyPress = [this](int& keyAscii) { WPXProgressGrid_KeyPress(keyAscii); };
    WPXProgressGrid.onDblClick = [this] { WPXProgressGrid_DblClick(); };
    WPXProgressGrid.onFetchCellTips = [this](int row, int column) { return WPXProgressGrid_FetchCellTips(row, column); };
    WPXProgressBandFilterCombo.onClick = [this] { WPXProgressBandFilterCombo_Click(); };
    WPXProgressModeFilterCombo.onClick = [this] { WPXProgressModeFilterCombo_Click(); };
    WPXProgressReportCmd.onClick = [this] { WPXProgressReportCmd_Click(); };
}

void AwardProgressUI::WPXProgressGrid_Click() { CorvelModule::UpdateAwardProgressWindowCaption(QString()); }

void AwardProgressUI::WPXProgressGrid_KeyPress(int keyAscii) {
    try {
        AwardCellFilters::JumpByKey(wpxTabDisplay(), QStringLiteral("PREFIX"), keyAscii, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WPXProgressGrid_KeyPress, KeyAscii = ") +
                                   QString::number(keyAscii));
    }
}

void AwardProgressUI::WPXProgressGrid_DblClick() {
    try {
        if (WPXProgressGrid.selStartCol() >= 0 && WPXProgressGrid.selStartCol() == WPXProgressGrid.selEndCol())
            return;
        const int c = WPXProgressGrid.col();
        const QString prefix = wpxCurrentPrefix();
        if (prefix.isEmpty())
            return;
        QString filter = QStringLiteral("(PFX = ") + AwardCellFilters::Quoted(prefix) + QLatin1Char(')');
        QString caption;
        if (c >= 3 && c <= 13) {
            filter += QStringLiteral(" and ") + WPXModule::GetWPXBandFilter(c);
        } else if (c >= 15 && c <= 17) {
            const QString mode = WPXModule::GetWPXModeFilterInfo(c);
            if (mode.isEmpty()) {
                filter = QStringLiteral("FALSE");
                caption = QStringLiteral("Filter: no modes count for ") + WPXProgressTableDefinitions::WPXModeFieldName(c);
            } else {
                filter += QStringLiteral(" and ") + mode;
            }
        } else if (c != 0 && c != 1) {
            return;
        }
        if (caption.isEmpty())
            caption = QStringLiteral("Filter: ") + filter;
        AwardCellFilters::ShowInLog(filter, caption, QStringLiteral("WPXVerified"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WPXProgressGrid_DblClick"));
    }
}

QString AwardProgressUI::WPXProgressGrid_FetchCellTips(int row, int column) {
    try {
        const dao::Recordset& display = wpxTabDisplay();
        if (!display.isOpen() || display.recordCount() == 0 || column >= WPXProgressGrid.columnCount() ||
            !Options::TooltipsCheckbox())
            return QString();
        if (column == -1)
            return QStringLiteral("WPX Award Progress table: click to select an entry, double-click a cell to filter "
                                  "the Log Page Display");
        if (column < 0 || row < 0)
            return QString();
        const QString cell = WPXProgressGrid.cellText(row, column).trimmed();
        if (WPXProgressGrid.columnField(column).compare(QLatin1String("PREFIX"), Qt::CaseInsensitive) == 0)
            return cell + QStringLiteral(" - WPX Prefix");
        return AwardCellFilters::StatusTip(cell, WPXProgressGrid.cellText(row, 0).trimmed(), QStringLiteral("WPX"),
                                           wpxTipPhrase(column));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WPXProgressGrid_FetchCellTips"));
        return QString();
    }
}

void AwardProgressUI::WPXProgressBandFilterCombo_Click() {
    try {
        if (WPXProgressBandFilterCombo.listIndex() > 0 && WPXProgressModeFilterCombo.listCount() > 0)
            WPXProgressModeFilterCombo.setListIndex(0);
        WPXModule::FilterWPXProgress(WPXModule::GetWPXProgressFilter());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WPXProgressBandFilterCombo_Click"));
    }
}

void AwardProgressUI::WPXProgressModeFilterCombo_Click() {
    try {
        if (WPXProgressModeFilterCombo.listIndex() > 0 && WPXProgressBandFilterCombo.listCount() > 0)
            WPXProgressBandFilterCombo.setListIndex(0);
        WPXModule::FilterWPXProgress(WPXModule::GetWPXProgressFilter());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("AwardProgressUI.WPXProgressModeFilterCombo_Click"));
    }
}

void AwardProgressUI::WPXProgressReportCmd_Click() {
    AwardCellFilters::TrapFocus(FocusTrap);
    AwardCellFilters::RunReport(QStringLiteral("Varnoke: WPX Progress Report"),
                                QStringLiteral("AwardProgressUI.WPXProgressReportCmd_Click"),
                                [] { WPXModule::GenerateWPXProgressTableReport(); });
}
