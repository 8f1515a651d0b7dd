// The DXCC tab's filter: the panel turned into a filter over Progress, the
// filter applied to the shown entities, the panel reset, and the tab's caption.
#include "awards/AwardModules.h"
#include "awards/AwardProgressDisplays.h"
#include "awards/AwardProgressUI.h"
#include "awards/ProgressStatusFilter.h"
#include "awards/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "logdb/CheckProgressLink.h"
#include "logdb/LogFile.h"
#include "logdb/ProgressTableDefinitions.h"
#include "awards/StatusStringGrid.h"

namespace {

// Gives -1 when nothing is chosen. GetProgressFilter takes any negative value as no choice, so an
// entry whose item data is negative also means no restriction.
long selectedData(const platform::forms::ComboBox& combo) {
    const int index = combo.listIndex();
    return index < 0 ? -1 : combo.itemData(index);
}

// The range check comes before the index, so a number outside the Progress fields gives an empty
// name instead of reading past the table.
QString progressFieldName(long field) {
    if (field < 0 || field >= ProgressTableDefinitions::kProgressFieldCount)
        return QString();
    return ProgressTableDefinitions::ProgressFields()[static_cast<size_t>(field)].FieldName;
}

} // namespace

namespace CorvelModule {

// Builds the filter text from the panel and, as a side effect, sets the caption suffix to match;
// the caption itself changes only when UpdateAwardProgressCaption runs. With no band or mode the
// status terms test COUNTRYSTATUS, with one of them that field, and with both a single position of
// BANDMODES.
QString GetProgressFilter() {
    try {
        AwardProgressUI& ui = awardProgressUI();
        ProgressStatusFilter::Boxes boxes{};
        for (int i = 0; i < 6; ++i)
            boxes[static_cast<size_t>(i)] = ui.ProgressStatusCheck.exists(i) && ui.ProgressStatusCheck[i].value() == 1;
        QString expression;
        if (!ProgressStatusFilter::AnyBox(boxes)) {
            SetProgressFilterSuffix(QStringLiteral(" [Filter: no progress specified]"));
        } else {
            const long band = selectedData(ui.ProgressBandFilterCombo);
            const long mode = selectedData(ui.ProgressModeFilterCombo);
            if (band < 0 && mode < 0) {
                SetProgressFilterSuffix(QStringLiteral(" [Filter: by progress]"));
                expression = ProgressStatusFilter::FieldTerms(QStringLiteral("COUNTRYSTATUS"), boxes);
            } else if (mode < 0) {
                SetProgressFilterSuffix(QStringLiteral(" [Filter: by band and progress]"));
                expression = ProgressStatusFilter::FieldTerms(progressFieldName(band), boxes);
            } else if (band < 0) {
                SetProgressFilterSuffix(QStringLiteral(" [Filter: by mode and progress]"));
                expression = ProgressStatusFilter::FieldTerms(progressFieldName(mode), boxes);
            } else {
                SetProgressFilterSuffix(QStringLiteral(" [Filter: by band, mode, and progress]"));
                // Positions count from 1 with eleven bands to a mode, since band fields start at 3
                // and mode fields at 14. Band 3 with mode 14 gives 1, band 13 with mode 14 gives
                // 11, and band 3 with mode 15 gives 12.
                const int position = static_cast<int>((band - 2) + 11 * (mode - 14));
                expression = ProgressStatusFilter::SlotTerms(QStringLiteral("BANDMODES"), position,
                                                             StatusString::Initialize().length(), boxes);
            }
        }
        // With no status box ticked the expression is still empty here. FALSE makes the filter
        // match no entity, whereas an empty filter is what RemoveProgressFilter uses to lift the
        // restriction.
        if (expression.isEmpty())
            expression = QStringLiteral("FALSE");
        if (ui.IncludeDeletedCheck.value() == 1)
            return expression;
        // The parentheses make the test apply to the whole expression. Valid is compared with -1,
        // the value of a true Boolean in DAO.
        return QLatin1Char('(') + expression + QStringLiteral(") and (Valid=-1)");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetProgressFilter"));
        return QString();
    }
}

void FilterProgress(const QString& filter) {
    if (!LogOpen())
        return;
    AwardDisplays::ApplyFilter(AwardDisplays::DXCC, filter, QStringLiteral("CorvelModule.FilterProgress"));
}

// Drops the filter but leaves the band, mode and status controls and the frame's caption as they
// are; ClearProgressFilter resets those too.
void RemoveProgressFilter() {
    if (!LogOpen())
        return;
    FilterProgress(QString());
    awardProgressUI().DetailFrame.setVisible(true);
    SetProgressFilterSuffix(QString());
}

void ClearProgressFilter() {
    try {
        if (!LogOpen())
            return;
        FilterProgress(QString());
        AwardProgressUI& ui = awardProgressUI();
        ui.DetailFrame.setVisible(true);
        CheckProgressLink& checkProgress = Link<CheckProgressLink>::current();
        // The flag is up only while the controls are set from code. The inner catch takes it down
        // before rethrowing, so a failed reset cannot leave it up.
        checkProgress.SetIgnoreProgressFilterFlag(true);
        try {
            for (int i = 0; i < 6; ++i)
                if (ui.ProgressStatusCheck.exists(i))
                    ui.ProgressStatusCheck[i].setValue(i < 5 ? 1 : 0);
            ui.IncludeDeletedCheck.setValue(1);
            if (ui.ProgressBandFilterCombo.listCount() > 0)
                ui.ProgressBandFilterCombo.setListIndex(0);
            if (ui.ProgressModeFilterCombo.listCount() > 0)
                ui.ProgressModeFilterCombo.setListIndex(0);
        } catch (...) {
            checkProgress.SetIgnoreProgressFilterFlag(false);
            throw;
        }
        checkProgress.SetIgnoreProgressFilterFlag(false);
        SetProgressFilterSuffix(QString());
        // Comes after the suffix is cleared, because the caption includes it.
        UpdateAwardProgressCaption();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ClearProgressFilter"));
    }
}

void UpdateAwardProgressCaption() {
    try {
        AwardProgressUI& ui = awardProgressUI();
        const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::DXCC);
        // A display that is not open counts as 0 rows. With 340 rows, deleted entities left out
        // and only a band chosen, the caption reads: Award Progress: 340 current DXCC entities
        // [Filter: by band and progress].
        const int rows = display.isOpen() ? display.recordCount() : 0;
        const QString kind = ui.IncludeDeletedCheck.value() == 1 ? QStringLiteral(" all-time DXCC entities")
                                                                 : QStringLiteral(" current DXCC entities");
        ui.ProgressFrame.setCaption(QStringLiteral("Award Progress: ") + QString::number(rows) + kind +
                                    GetProgressFilterSuffix());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateAwardProgressCaption"));
    }
}

} // namespace CorvelModule
