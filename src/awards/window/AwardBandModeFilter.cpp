/*
 * Turns the choices on an award tab's filter panel into a filter text over one column of the
 * progress table, and writes the matching caption. The selectors' item data are field numbers of
 * that table, so a chosen band or mode leads straight to its field name. "FALSE" stands for a
 * filter that matches nothing, and the description passed by reference tells the user why or by
 * what the rows were chosen.
 */
#include "awards/window/AwardBandModeFilter.h"

#include "awards/window/AwardCellFilters.h"
#include "awards/kit/AwardKit.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/ProgressStatusFilter.h"

#include <QStringList>

namespace AwardBandModeFilter {

long Selected(const platform::forms::ComboBox& combo, long none) {
    const int index = combo.listIndex();
    return index < 0 ? none : combo.itemData(index);
}

bool TickedBoxes(AwardDisplays::Award award, ProgressStatusFilter::Boxes& ticked, QString& description, int first) {
    auto& boxes = AwardDisplays::StatusBoxes(award);
    // Cleared first, so boxes before the first index stay unticked in the result. The existence
    // test lets a panel lack some of the six boxes.
    ticked = {};
    for (int i = first; i < 6; ++i)
        ticked[static_cast<size_t>(i)] = boxes.exists(i) && boxes[i].value() == 1;
    if (ProgressStatusFilter::AnyBox(ticked))
        return true;
    description = QStringLiteral(" [Filter: no ") + AwardDisplays::Name(award) + QStringLiteral(" progress specified]");
    return false;
}

QString Build(AwardDisplays::Award award, long band, long noBand, long mode, long noMode, QString& description,
              int firstBox) {
    ProgressStatusFilter::Boxes ticked{};
    if (!TickedBoxes(award, ticked, description, firstBox))
        return QStringLiteral("FALSE");
    // A band and a mode both chosen make no term (the panel never leaves
    // both chosen); the description stays as it was.
    if (band != noBand && mode != noMode)
        return QStringLiteral("FALSE");
    // Used only for its field names; the current row does not matter. With WAS, for example, band
    // code 3 takes the name of field 3.
    const dao::Recordset progress = AwardDisplays::ProgressRecordset(award);
    QString field = QStringLiteral("MIXED");
    if (band != noBand) {
        description = QStringLiteral(" [Filter: by band and progress]");
        field = progress.field(static_cast<int>(band)).name;
    } else if (mode != noMode) {
        description = QStringLiteral(" [Filter: by mode and progress]");
        field = progress.field(static_cast<int>(mode)).name;
    } else {
        description = QStringLiteral(" [Filter: by progress]");
    }
    // WAS and WPX cells hold " WRCSV": a confirmed cell reads "C".
    const QString terms = ProgressStatusFilter::FieldTerms(field, ticked, true, "C");
    // Empty terms become "FALSE", so the caller gets a filter that matches no row instead of an
    // empty text.
    return terms.isEmpty() ? QStringLiteral("FALSE") : terms;
}

void UpdateCaption(AwardDisplays::Award award, const QString& singular, const QString& plural,
                   const QString& description) {
    AwardProgressUI& ui = awardProgressUI();
    // DXCC leaves before its descriptor is asked for a frame, so its caption is not touched here.
    if (award == AwardDisplays::DXCC)
        return;
    platform::forms::Frame* frame = &(ui.*AwardKit::descriptor(award).frame);
    const dao::Recordset& display = AwardDisplays::DisplayRecordset(award);
    // The whole row count: a 16-bit count would show 0 past 32,767 rows.
    const int rows = display.isOpen() ? display.recordCount() : 0;
    // Only exactly one row takes the singular noun; a closed display counts as 0 and takes the
    // plural.
    frame->setCaption(AwardDisplays::Name(award) + QStringLiteral(" Award Progress: ") + QString::number(rows) +
                      QLatin1Char(' ') + (rows == 1 ? singular : plural) + description);
}

QString FlaggedModes(bool CorvelModule::ModeTableEntry::*flag) {
    const CorvelModule::ModeTableData& modes = CorvelModule::ModeTable();
    QStringList terms;
    // The mode table is counted from 1, so the last entry is at count() itself.
    for (int i = 1; i <= modes.count(); ++i)
        if (modes[i].*flag)
            terms << QStringLiteral("(Mode = ") + AwardCellFilters::Quoted(modes[i].Name) + QLatin1Char(')');
    const QString joined = terms.join(QStringLiteral(" or "));
    // Callers join this text to other terms with "and", which binds tighter than "or"; without the
    // outer parentheses only the first mode would be tied to the rest of the filter.
    return terms.size() > 1 ? QLatin1Char('(') + joined + QLatin1Char(')') : joined;
}

} // namespace AwardBandModeFilter
