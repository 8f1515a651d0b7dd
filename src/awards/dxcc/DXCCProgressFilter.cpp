// The DXCC tab's filter: the panel turned into a filter over Progress, the
// filter applied to the shown entities, the panel reset, and the tab's caption.
#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/dxcc/DXCCProgressTab.h"
#include "awards/window/ProgressStatusFilter.h"
#include "awards/window/RealtimeProgressDisplay.h"
#include "common/ErrorLog.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "awards/dxcc/StatusStringGrid.h"

namespace {

// Gives -1 when nothing is selected. The filter takes any negative value as no choice of band or
// mode.
long selectedData(const platform::forms::ComboBox& combo) {
    const int index = combo.listIndex();
    return index < 0 ? -1 : combo.itemData(index);
}

QString progressFieldName(long field) {
    if (field < 0 || field >= ProgressTableDefinitions::kProgressFieldCount)
        return QString();
    return ProgressTableDefinitions::ProgressFields()[static_cast<size_t>(field)].FieldName;
}

} // namespace

namespace CorvelModule {

// The return value is the filter and the description is the caption's suffix, set on the way. The
// ticked status boxes say which statuses pass; the band and mode choices decide which field they
// are tested against.
QString DXCCProgressFilter(AwardProgressUI& ui, QString& description) {
    try {
        ProgressStatusFilter::Boxes boxes{};
        // A box missing from the control array counts as unticked.
        for (int i = 0; i < 6; ++i)
            boxes[static_cast<size_t>(i)] = ui.ProgressStatusCheck.exists(i) && ui.ProgressStatusCheck[i].value() == 1;
        QString expression;
        if (!ProgressStatusFilter::AnyBox(boxes)) {
            description = QStringLiteral(" [Filter: no progress specified]");
        } else {
            const long band = selectedData(ui.ProgressBandFilterCombo);
            const long mode = selectedData(ui.ProgressModeFilterCombo);
            // With neither band nor mode chosen, the entity's overall status is tested.
            if (band < 0 && mode < 0) {
                description = QStringLiteral(" [Filter: by progress]");
                expression = ProgressStatusFilter::FieldTerms(QStringLiteral("COUNTRYSTATUS"), boxes);
            } else if (mode < 0) {
                description = QStringLiteral(" [Filter: by band and progress]");
                expression = ProgressStatusFilter::FieldTerms(progressFieldName(band), boxes);
            } else if (band < 0) {
                description = QStringLiteral(" [Filter: by mode and progress]");
                expression = ProgressStatusFilter::FieldTerms(progressFieldName(mode), boxes);
            } else {
                description = QStringLiteral(" [Filter: by band, mode, and progress]");
                // BANDMODES holds one place per band and mode pair, counted from 1, with the 11
                // bands of one mode together. Band field 7 with mode field 15 gives 5 + 11 = 16;
                // fields 3 to 13 and 14 to 17 span places 1 to 44.
                const int position = static_cast<int>((band - 2) + 11 * (mode - 14));
                expression = ProgressStatusFilter::SlotTerms(QStringLiteral("BANDMODES"), position,
                                                             StatusString::Initialize().length(), boxes);
            }
        }
        // With no status ticked, or no terms produced, no entity is to be shown. An empty text
        // would do the opposite, since RemoveProgressFilter passes one to lift the filter, and it
        // would leave empty brackets below.
        if (expression.isEmpty())
            expression = QStringLiteral("FALSE");
        if (ui.IncludeDeletedCheck.value() == 1)
            return expression;
        // The brackets keep the Valid condition applied to the whole expression, even if its terms
        // are joined by "or".
        return QLatin1Char('(') + expression + QStringLiteral(") and (Valid=-1)");
    } catch (const std::exception& e) {
        // A failing DXCC filter shows every entity.
        Common::ReportError(e, QStringLiteral("CorvelModule.GetProgressFilter"));
        return QString();
    }
}

// Counts the rows of the display as it stands, so it belongs after the filter has been applied.
// With 12 rows, the deleted entities left out and a progress filter, it reads "Award Progress: 12
// current DXCC entities [Filter: by progress]".
bool DXCCCaption(const QString& description) {
    AwardProgressUI& ui = awardProgressUI();
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(AwardDisplays::DXCC);
    const int rows = display.isOpen() ? display.recordCount() : 0;
    const QString kind = ui.IncludeDeletedCheck.value() == 1 ? QStringLiteral(" all-time DXCC entities")
                                                             : QStringLiteral(" current DXCC entities");
    ui.ProgressFrame.setCaption(QStringLiteral("Award Progress: ") + QString::number(rows) + kind + description);
    return true;
}

void ResetDXCCPanel(AwardProgressUI& ui) {
    ui.DetailFrame.setVisible(true);
    // Ticked, the box makes DXCCProgressFilter leave out its Valid condition.
    ui.IncludeDeletedCheck.setValue(1);
}

QString GetProgressFilter() { return awardTab(AwardDisplays::DXCC).progressFilter(); }

// Does nothing while no log is open; an empty filter shows all entities again.
void FilterProgress(const QString& filter) {
    if (LogOpen())
        awardTab(AwardDisplays::DXCC).filter(filter);
}

// Lifts the filter directly, then shows the detail frame and empties the caption's suffix.
// ClearProgressFilter instead leaves the whole job to the tab.
void RemoveProgressFilter() {
    if (!LogOpen())
        return;
    FilterProgress(QString());
    awardProgressUI().DetailFrame.setVisible(true);
    SetProgressFilterSuffix(QString());
}

void ClearProgressFilter() {
    try {
        if (LogOpen())
            awardTab(AwardDisplays::DXCC).clearFilter();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ClearProgressFilter"));
    }
}

void BindSecondProgressDisplay(const dao::Recordset& progress, qint16& state) {
    // Set before the work starts: exceptions are not caught here, so the caller's variable then
    // tells which step failed.
    state = 1021;
    // The previous recordset is closed before its slot is overwritten, as the slot is the only
    // reference to it used here.
    CloseQuietly(ProgressDisplayRecordset(1));
    ProgressDisplayRecordset(1) = progress.openRecordset();
}

void UpdateAwardProgressCaption() { awardTab(AwardDisplays::DXCC).updateCaption(); }

} // namespace CorvelModule
