// The IOTA tab's filter, grid, caption and report.
#include "awards/IOTAModule.h"

#include "awards/AwardBandModeFilter.h"
#include "awards/AwardGridFormat.h"
#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressReport.h"
#include "awards/AwardProgressUI.h"
#include "awards/ProgressStatusFilter.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/LogFile.h"

namespace {

// The caption text for the last filter built: GetIOTAProgressFilter writes it,
// UpdateIOTAAwardProgressCaption shows it and ResetIOTAFilterDescription empties it.
QString& iotaFilterDescription() {
    static QString description;
    return description;
}

bool iotaDisplayOn() { return Options::RealtimeProgressDisplayCheck(0); }

// Gives -1 when the table is not open or cannot be counted, as distinct from 0 for an open but
// empty table; the caption reports an absent database only for 0.
int iotaTableRows() {
    const dao::Recordset progress = AwardDisplays::ProgressRecordset(AwardDisplays::IOTA);
    try {
        return progress.isOpen() ? progress.recordCount() : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace

namespace IOTAModule {

// Builds the filter from the panel and records its description as a side effect. With continent EU
// and deleted groups left out, the result is (([GROUP] like 'EU*') and (terms)) and ((RSGB Is
// Null) OR (RSGB <> 'D')), where terms stands for the status tests on MIXED.
QString GetIOTAProgressFilter() {
    try {
        AwardProgressUI& ui = awardProgressUI();
        ProgressStatusFilter::Boxes boxes{};
        for (int i = 0; i < 6; ++i)
            boxes[static_cast<size_t>(i)] =
                ui.IOTAProgressStatusCheck.exists(i) && ui.IOTAProgressStatusCheck[i].value() == 1;
        if (!ProgressStatusFilter::AnyBox(boxes)) {
            iotaFilterDescription() = QStringLiteral(" [Filter: no IOTA progress specified]");
            // FALSE matches no group, in line with no status being ticked. The catch below returns
            // it too, so an error selects no groups rather than all.
            return QStringLiteral("FALSE");
        }
        // Index 0 and no selection (-1) both mean no restriction, so a choice counts from index 1.
        const QString continent =
            ui.IOTAProgressContFilterCombo.listIndex() > 0 ? ui.IOTAProgressContFilterCombo.text() : QString();
        const QString category =
            ui.IOTAProgressCategoryFilterCombo.listIndex() > 0 ? ui.IOTAProgressCategoryFilterCombo.text() : QString();
        QString column = QStringLiteral("MIXED");
        // A continent takes precedence: with one chosen, the category is not used and the status
        // is tested on MIXED. Without one, HF and VHF name their own columns and any other
        // category falls back to MIXED.
        if (!continent.isEmpty()) {
            iotaFilterDescription() = QStringLiteral(" [Filter: by continent and progress]");
        } else if (category == QLatin1String("HF") || category == QLatin1String("VHF")) {
            column = category;
            iotaFilterDescription() = QStringLiteral(" [Filter: by ") + category + QStringLiteral(" and progress]");
        } else {
            iotaFilterDescription() = QStringLiteral(" [Filter: by Mixed and progress]");
        }
        QString expression = QLatin1Char('(') + ProgressStatusFilter::FieldTerms(column, boxes) + QLatin1Char(')');
        if (!continent.isEmpty()) {
            QString pattern = continent;
            // Doubling a quote keeps it from ending the SQL string early.
            pattern.replace(QLatin1Char('\''), QStringLiteral("''"));
            expression = QStringLiteral("([GROUP] like '") + pattern + QStringLiteral("*') and ") + expression;
        }
        // The null test is needed because in SQL a null compared with 'D' is not true, so groups
        // with no RSGB value would drop out.
        if (ui.IOTAIncludeDeletedCheck.value() != 1)
            expression = QLatin1Char('(') + expression + QStringLiteral(") and ((RSGB Is Null) OR (RSGB <> 'D'))");
        return expression;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.GetIOTAProgressFilter"));
        return QStringLiteral("FALSE");
    }
}

QString GetIOTAFilterDescription() { return iotaFilterDescription(); }
void ResetIOTAFilterDescription() { iotaFilterDescription().clear(); }

void UpdateIOTAAwardProgressCaption() {
    try {
        AwardProgressUI& ui = awardProgressUI();
        if (iotaTableRows() == 0) {
            ui.IOTAProgressFrame.setCaption(QStringLiteral("IOTA Award Progress: the IOTA database is not present"));
            return;
        }
        AwardBandModeFilter::UpdateCaption(AwardDisplays::IOTA, QStringLiteral("Group"), QStringLiteral("Groups"),
                                           iotaFilterDescription());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.UpdateIOTAAwardProgressCaption"));
    }
}

void FilterIOTAProgress(const QString& filter) {
    try {
        // The request is ignored without an open log or with the IOTA display option off;
        // otherwise the grid is formatted again once the filter is applied.
        if (!CorvelModule::LogOpen() || !iotaDisplayOn())
            return;
        AwardDisplays::ApplyFilter(AwardDisplays::IOTA, filter, QStringLiteral("IOTAModule.FilterIOTAProgress"));
        FormatIOTAProgressGrid();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.FilterIOTAProgress"));
    }
}

void FormatIOTAProgressGrid() {
    try {
        if (!iotaDisplayOn())
            return;
        AwardGridFormat::Format(awardProgressUI().IOTAProgressGrid,
                                {{0, QStringLiteral("Group")},
                                 {2, QStringLiteral("Status")},
                                 {1, QStringLiteral("Mixed")},
                                 {4, QStringLiteral("HF")},
                                 {5, QStringLiteral("VHF")}},
                                2);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("IOTAModule.FormatIOTAProgressGrid"));
    }
}

// The heading lines come from the controls as they stand at the call, while the entry count comes
// from the displayed recordset, so the two agree only if the panel still matches the applied
// filter.
void GenerateIOTAProgressTableReport() {
    AwardProgressUI& ui = awardProgressUI();
    AwardProgressReport::Request request;
    request.award = QStringLiteral("IOTA");
    request.panel = QStringLiteral("IOTA Award Progress Filter");
    request.entries = QStringLiteral("IOTA groups");
    request.head << QStringLiteral("Continent = ") + ui.IOTAProgressContFilterCombo.text()
                 << QStringLiteral("Band Categories = ") + ui.IOTAProgressCategoryFilterCombo.text()
                 << (ui.IOTAIncludeDeletedCheck.value() == 1 ? QStringLiteral("Deleted Groups Included")
                                                             : QStringLiteral("Deleted Groups Excluded"));
    for (int i = 0; i < 6; ++i)
        if (ui.IOTAProgressStatusCheck.exists(i) && ui.IOTAProgressStatusCheck[i].value() == 1)
            request.statuses << ui.IOTAProgressStatusCheck[i].caption();
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::IOTA);
    // A display that is not open is reported as 0 groups.
    AwardProgressReport::Write(ui.IOTAProgressGrid, display.isOpen() ? display.recordCount() : 0, request);
}

} // namespace IOTAModule
