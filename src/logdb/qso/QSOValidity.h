#pragma once

#include "logdb/Items.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The validity rule of each of the 126 QSO items. Most items follow one of a
// few kinds of rule that look only at the item's own text; the others
// (Custom) weigh it against other items, the reference databases or the
// options: by their rule function on the QSO's texts and a context, or, for
// the three whose check opens a panel or completes their box, by the QSO
// window itself.
namespace CorvelModule {

enum class ItemRuleKind : quint8 {
    Length,       // fits its field (a text item no longer than its size)
    Required,     // not empty, and fits
    Recommended,  // a warning when empty; otherwise fits
    Free,         // always valid
    Number,       // empty, or a number (the row's form or the locale's)
    SingleNumber, // empty, or a number of the single-precision range
    WholeNumber,  // empty, or a whole number of 32 bits (a fraction rounded)
    IndexFigure,  // a whole number (empty counts as 0) of at most 4 characters, as the QSL queue holds it
    ServiceDate,  // empty, or a date the locale reads from 1930 on
    Custom        // a rule of its own (ItemRule::custom, or the window's)
};

// What an item's rule of its own weighs beside the item's text.
struct ValidityContext {
    // The QSO's items as typed.
    std::function<QString(int item)> text;
    // The callsign is one the awards ignore (a maritime or aeronautical station, ...).
    bool callIgnored = false;
    // The myQTHs the log defines.
    std::function<int()> myQTHCount;
    // "Enable subdivision invalidity check": a state or county flagged invalid is marked.
    bool subdivisionInvalidityCheck = false;
    // The readings of the location databases: a grid square, a latitude and
    // a longitude in one of the forms the program takes.
    std::function<bool(const QString&)> isGridSquare;
    std::function<bool(const QString&)> validLatitude;
    std::function<bool(const QString&)> validLongitude;
    // The Band selector holds one of the band table's bands.
    bool bandListed = false;
    // The band item is marked as the check stands (its rule runs first).
    std::function<bool()> bandMarked;
    // The band table's band of a frequency in MHz ("" for none).
    std::function<QString(double mhz)> bandOfFrequency;
    // The entity database's prefix of a DXCC entity code ("" for none).
    std::function<QString(const QString& code)> entityPrefix;
    // "Maintain ARRL section": the section is checked against the selector's
    // text and the one the location gives.
    bool maintainARRLSection = false;
    QString arrlSectionSelector;
    std::function<QString(qint16 entity, const QString& state, const QString& county, const QString& grid)>
        arrlSectionOf;
};

// What a rule of its own finds: whether the QSO may be saved, the items it
// marks (true) or clears (false) in that order, and the form the item's text
// is rewritten to, if any.
struct ItemJudgement {
    bool saveable = true;
    std::vector<std::pair<int, bool>> marks;
    std::optional<QString> normalForm;
    // The lines the check writes to the debug log.
    std::vector<QString> debugLines;
};

using ItemRuleFunction = ItemJudgement (*)(int item, const ValidityContext& context);

struct ItemRule {
    ItemRuleKind kind;
    // A Custom item's rule when it needs nothing of the window but the
    // context; null for those the QSO window judges itself.
    ItemRuleFunction custom = nullptr;
};

// The rules in item order.
const std::array<ItemRule, Item::Count>& ItemRules();
inline ItemRuleKind ItemRuleKindOf(int item) { return ItemRules()[static_cast<size_t>(item)].kind; }

enum class ItemVerdict {
    Valid,    // the item's mark is cleared
    Warning,  // the item is marked, the QSO may still be saved
    Error,    // the item is marked and the QSO cannot be saved
    Untouched // the item's mark stays as it is, the QSO may be saved
};

// The verdict of an item whose rule is not Custom on its text (Valid for a
// Custom one).
ItemVerdict CheckItem(int item, const QString& text);

// The judgement of a Custom item that has a rule function (ItemRule::custom).
ItemJudgement JudgeItem(int item, const ValidityContext& context);

// Whether the text fits the item's field (a text item no longer than its size).
bool ItemFits(int item, const QString& text);

// The readings the rules share: a number in the row's form ("." decimal
// mark) or else the locale's; a whole number of 32 bits (a fraction rounded,
// an exact half to the even one); a number of the single-precision range.
bool ReadItemNumber(const QString& text, double& value);
bool ReadItemLong(const QString& text, qint64& value);
bool ReadItemSingle(const QString& text, double& value);

} // namespace CorvelModule
