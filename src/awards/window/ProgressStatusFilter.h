#pragma once

#include <QString>

#include <array>

// The filter panel every award tab shares: six status boxes (0 Unworked,
// 1 Worked, 2 Requested, 3 Confirmed, 4 Verified, 5 Unverified), a band and
// a mode selector whose item data are field indexes of the award's progress
// table (-1 for any), and the award's own restrictions. The pieces below
// build the filter texts over a progress table from the panel's state.
namespace ProgressStatusFilter {

using Boxes = std::array<bool, 6>;

bool AnyBox(const Boxes& boxes);

// The terms of the ticked boxes over a single-letter status field, joined
// by " or ": "((F =' ') OR (F ='') OR (F Is Null))", "((F ='W') OR (F ='Q'))", "(F ='R')", "(F ='F')",
// "(F ='V')" and "(NOT (F ='V'))"; without the queued letter when the
// award's fields do not use it.
// confirmed: the letter of a confirmed cell on the award's scale (DXCC's
// "F", "C" for the awards whose cells hold " WRCV" or " WRCSV").
QString FieldTerms(const QString& field, const Boxes& boxes, bool withQueued = true, const char* confirmed = "F");

// A LIKE pattern of "?" as long as the status string, with the letter at the
// 1-based position.
QString SlotPattern(int position, QChar letter, int length);

// The terms of the ticked boxes over one slot of a band-mode status string
// field, joined by " OR " (unworked also takes an empty or missing string).
// worked and confirmed: the letters of a worked and a confirmed slot on the
// award's scale (DXCC's W alone and F, B or M; WAZ's W or Q and C).
QString SlotTerms(const QString& field, int position, int length, const Boxes& boxes, const char* worked = "W",
                  const char* confirmed = "FBM");

} // namespace ProgressStatusFilter
