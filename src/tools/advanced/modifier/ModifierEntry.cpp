/*
 * Decides how a new item value is entered and whether a typed text can be used. EntryControlFor
 * picks the control; CheckModifierText sorts the item into a family and returns the value to use
 * with the text of the tool tip, or a refused TextCheck. The functions touch no control and no
 * record, so the panel can call them on each change of the text. Acceptance here is about form;
 * the limits of type and width are tested by CheckModifierValue in ModifierRules.cpp.
 */
#include "tools/advanced/modifier/ModifierEntry.h"

#include "common/LocaleText.h"
#include "common/PanelFormats.h"
#include "common/TextHelpers.h"
#include "logdb/Items.h"
#include "reference/ItemAccess.h"

#include <cfenv>
#include <cmath>

namespace AdvancedModifier {

namespace {

const QString kInAll = QStringLiteral(" in all QSOs in the Log Page Display");

// The groups of items that share one rule for typed text; Free is the group without a rule.
enum class Family { DateTime, Date, Callsign, Free };

// An item not listed falls into Free and so is accepted as typed. A new date item has to be added
// here to get date checking.
Family familyOf(int item) {
    switch (item) {
    case Item::QSO_Begin:
    case Item::QSO_End:
    case Item::APP_Varnoke_ClubLogDate:
        return Family::DateTime;
    case Item::QSLSDATE:
    case Item::QSLRDATE:
    case Item::APP_Varnoke_EQSL_QSLSDATE:
    case Item::APP_Varnoke_EQSL_QSLRDATE:
    case Item::APP_Varnoke_LotW_QSLSDATE:
    case Item::APP_Varnoke_LotW_QSLRDATE:
        return Family::Date;
    case Item::Call:
        return Family::Callsign;
    default:
        return Family::Free;
    }
}

// A "<" with the first ">" after it.
bool tagForm(const QString& text) {
    // The search for ">" starts at the beginning of the text, so "a>b<c>" is refused although a
    // complete tag follows. Without a ">" the index is -1, which is never greater than lt.
    const qsizetype lt = text.indexOf(QLatin1Char('<'));
    return lt >= 0 && text.indexOf(QLatin1Char('>')) > lt;
}

TextCheck accept(const QString& value, const QString& toolTip) { return {true, value, toolTip}; }

QString setForm(const QString& name, const QString& value) {
    return QStringLiteral("Set ") + name + QStringLiteral(" to '") + value + QStringLiteral("'") + kInAll;
}

// The count of an interval as a 16-bit whole number, a half rounded to the
// even one; 0 for a text that is no number or lies outside the range.
int intervalCount(const QString& text) {
    double value = 0;
    if (!PanelFormat::ReadNumber(text, value))
        return 0;
    // nearbyint follows the thread's rounding mode, so the mode is set for this one call and then
    // put back for the other code on the thread. For example 2.5 gives 2 and 3.5 gives 4.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    // The range is tested before the cast, as converting a double too large for int is undefined.
    // 40000 gives 0, which the caller refuses.
    return rounded < -32768 || rounded > 32767 ? 0 : static_cast<int>(rounded);
}

QString unitWord(QChar letter) {
    switch (letter.unicode()) {
    case 'y': return QStringLiteral("year");
    case 'm': return QStringLiteral("month");
    case 'd': return QStringLiteral("day");
    case 'h': return QStringLiteral("hour");
    case 'n': return QStringLiteral("minute");
    case 's': return QStringLiteral("second");
    default: return QString();
    }
}

TextCheck checkDateTime(const QString& name, const QString& text) {
    if (Common::IsDate(text))
        return accept(text, setForm(name, text));
    // An interval needs a sign, a digit and a unit, so a shorter text gets a null sign and can
    // pass only as a tag.
    const QChar sign = text.size() >= 3 ? text.at(0) : QChar();
    if (sign != QLatin1Char('+') && sign != QLatin1Char('-'))
        return tagForm(text) ? accept(text, setForm(name, text)) : TextCheck{};
    const QString rest = text.mid(1).trimmed();
    // Has to come before the interval reading, which would take the final "s" as the unit and
    // "second" as the count, and refuse it.
    if (sign == QLatin1Char('-') && rest.toLower() == QLatin1String("seconds"))
        return accept(text, QStringLiteral("set seconds to 00 in ") + name + kInAll);
    if (rest.size() < 2)
        return {};
    const QString unit = unitWord(rest.back().toLower());
    if (unit.isEmpty())
        return {};
    // Zero covers unreadable, out-of-range and rounded-away counts alike: "+0.4d" is refused.
    // "+2h" gives the count 2 and the tip "Add 2 hours to" the item.
    const int count = intervalCount(rest.chopped(1));
    if (count == 0)
        return {};
    const QString amount = QString::number(count) + QLatin1Char(' ') + unit +
                           (count > 1 ? QStringLiteral("s") : QString());
    if (sign == QLatin1Char('+'))
        return accept(text, QStringLiteral("Add ") + amount + QStringLiteral(" to ") + name + kInAll);
    return accept(text, QStringLiteral("Subtract ") + amount + QStringLiteral(" from ") + name + kInAll);
}

TextCheck checkDateEntry(const QString& name, const QString& text) {
    // An empty text is a valid entry here and means clearing the date.
    if (text.trimmed().isEmpty())
        return accept(QString(), QStringLiteral("clear ") + name + kInAll);
    double date = 0;
    // The value is rewritten in ISO form, so the tool tip shows how the typed date was understood.
    // Date-times above keep the text as typed.
    if (Common::IsDate(text) && Common::LocaleTextToDate(text, date)) {
        const QString iso = PanelFormat::FormatDate(date, PanelFormat::kISODate);
        return accept(iso, setForm(name, iso));
    }
    return tagForm(text) ? accept(text, setForm(name, text)) : TextCheck{};
}

} // namespace

EntryControl EntryControlFor(int item) {
    switch (item) {
    case Item::QSLMsg:
    case Item::SAT_NAME:
    case Item::SAT_MODE:
    case Item::MS_SHOWER:
        return EntryControl::EditableList;
    case Item::State:
    case Item::CNTY:
        return EntryControl::Text;
    default:
        // State and CNTY are caught above, so they get the text box whatever FieldIsCombo says of
        // them.
        return CorvelModule::FieldIsCombo(static_cast<qint16>(item)) ? EntryControl::ValueList : EntryControl::Text;
    }
}

QString ListToolTip(const QString& name, const QString& value) {
    return QStringLiteral("For all records in Log Page Display, set ") + name + QStringLiteral(" to '") + value +
           QStringLiteral("'");
}

TextCheck CheckModifierText(int item, const QString& name, const QString& text) {
    switch (familyOf(item)) {
    case Family::DateTime: return checkDateTime(name, text);
    case Family::Date: return checkDateEntry(name, text);
    case Family::Callsign:
        if (text.isEmpty())
            return {};
        // The same trimmed, upper-case text goes into the value and the tool tip, so the question
        // shown matches what is written: " ab " becomes "AB".
        return accept(text.trimmed().toUpper(), setForm(name, text.trimmed().toUpper()));
    case Family::Free: break;
    }
    // Free text is accepted as typed, spaces and empty text included.
    return accept(text, setForm(name, text));
}

} // namespace AdvancedModifier
