#pragma once

#include <QHash>
#include <QString>

#include <functional>

// The value language of a bulk modification: a template whose tags, item
// references and escaped angle brackets are worked out afresh for each QSO.
namespace CorvelModule {

// The 1-based position of the first occurrence of target in text at or
// after start that has no backslash right before it; 0 when there is none.
int FindUnescaped(int start, const QString& text, const QString& target);

// The text without its escaping backslashes: a backslash before "<" or ">"
// is dropped, except before "<filename>" when the item is a file item (69 or
// 117), where it separates the folder from the name. Any other backslash
// stays.
QString RemoveEscape(const QString& text, int item);

// The item names in lower case to their item numbers (the first item of a
// name), built once for a whole run.
QHash<QString, int> LowerCaseItemNames();

// What one QSO's expansion reads: each item's value as GetQSOField gives it,
// and today's UTC date "yyyy-mm-dd" for "<today>".
struct ModificationSource {
    std::function<QString(int item)> item;
    QString today;
    // The advanced window's Mod: no "<today>", but "<appendudi digits>",
    // "<current>" found escaped or not, and the references "distancemiles"
    // and "milesperwatt".
    bool window = false;
};

// The template worked out for one QSO whose target item is item, in the
// order <capitalized>, <today> (scripts), <appendudi ...> (the window),
// <filename> (file items only), <current>, <newline>, then the item
// references (an unknown name stays as written, brackets included) and the
// removal of the escapes. Each step works on what the steps before gave, so
// a value a tag inserts (the current value, a date) takes part in the later
// steps; an item's value that a reference inserts is only unescaped.
QString ExpandModificationValue(const QString& templ, int item, const ModificationSource& source,
                                const QHash<QString, int>& itemNames);

// A number of a modification value: in the user's locale form, or with "."
// as decimal mark as scripts are written.
bool ReadModificationNumber(const QString& text, double& value);

// The date-time offset of a QSO_Begin or QSO_End value: "+" or "-", a
// count and one of y, m, d, h, n, s. A valid offset with a whole count of 1
// or more moves the date (an OLE date) by that count; adding months or years
// keeps the day, clamped to the last day of a shorter month. False, and date
// unchanged, for any other text.
bool ApplyDateOffset(const QString& value, double& date);

} // namespace CorvelModule
