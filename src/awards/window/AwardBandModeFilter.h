#pragma once

#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/ProgressStatusFilter.h"
#include "reference/ModeTable.h"

#include <QString>

namespace platform::forms {
class ComboBox;
}

// The filter of an award tab whose panel tests one column: Mixed, the
// chosen band column or the chosen mode column (never both), for the ticked
// status boxes; with its caption description.
namespace AwardBandModeFilter {

// The selected entry's item data, `none` when nothing is selected.
long Selected(const platform::forms::ComboBox& combo, long none);

// The award's ticked status boxes from `first` on; false, with the
// description " [Filter: no <award> progress specified]", when none is.
bool TickedBoxes(AwardDisplays::Award award, ProgressStatusFilter::Boxes& boxes, QString& description, int first = 0);

// "FALSE" and " [Filter: no <award> progress specified]" without a ticked
// box; else the status terms over MIXED, the band or the mode column with
// " [Filter: by progress]", " [Filter: by band and progress]" or
// " [Filter: by mode and progress]"; a confirmed cell is "C" (the " WRCSV"
// scale of WAS and WPX). Boxes before `firstBox` are not read.
QString Build(AwardDisplays::Award award, long band, long noBand, long mode, long noMode, QString& description,
              int firstBox = 0);

// "<award> Award Progress: 3 States" and the description, on the frame of
// the award's tab (singular or plural noun by the shown rows).
void UpdateCaption(AwardDisplays::Award award, const QString& singular, const QString& plural,
                   const QString& description);

// The modes of the mode table that carry a flag, as "(Mode = 'A')" terms
// joined by " or " (in parentheses when several); "" when none.
QString FlaggedModes(bool CorvelModule::ModeTableEntry::*flag);

} // namespace AwardBandModeFilter
