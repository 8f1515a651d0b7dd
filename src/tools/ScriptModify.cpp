// The script's modify command: one item given a new value, worked out from a
// template for each QSO that the script's filter shows.
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/schema/FieldDefinitions.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/WriteBatch.h"
#include "platform/forms/EventLoop.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/ItemAccess.h"
#include "reference/subdivisions/SubdivisionDatabases.h"
#include "tools/ModificationValue.h"
#include "tools/advanced/modifier/ModifierRules.h"
#include "tools/RecomputeRelevance.h"
#include "tools/ScriptDisplayLink.h"
#include "tools/ScriptRun.h"

#include <QSet>

#include <cmath>

namespace CorvelModule {

namespace {

// How a value is checked and stored, the first kind that fits the item.
enum class ModifyKind { Subdivision, Selector, StartEnd, Frequency, Distance, Date, Double, Long, Text, Memo };

// Ordered so that an item with its own rule is settled first, then one with a selector list, and
// only then by the field type of the table. The order matters: an item with a list is held to that
// list whatever its type, so a text item with a combo becomes Selector and never reaches the width
// check of Text.
ModifyKind modifyKindOf(int item) {
    switch (item) {
    case Item::State:
    case Item::CNTY:
        return ModifyKind::Subdivision;
    case Item::QSO_Begin:
    case Item::QSO_End:
        return ModifyKind::StartEnd;
    case Item::Freq:
    case Item::FREQ_RX:
        return ModifyKind::Frequency;
    case Item::DISTANCE:
        return ModifyKind::Distance;
    default:
        break;
    }
    // These four keep the check of their field type and take values outside a list, even where
    // FieldIsCombo answers true for them.
    const bool ownType = item == Item::QSLMsg || item == Item::SAT_NAME || item == Item::SAT_MODE ||
                         item == Item::MS_SHOWER;
    if (!ownType && FieldIsCombo(static_cast<qint16>(item)))
        return ModifyKind::Selector;
    switch (QSOFieldType(item)) {
    case kDateType: return ModifyKind::Date;
    case kDoubleType: return ModifyKind::Double;
    case kLongType: return ModifyKind::Long;
    case kTextType: return ModifyKind::Text;
    default: return ModifyKind::Memo;
    }
}

// The value "''" stands for.
QString clearedValue(int item, ModifyKind kind) {
    // The result takes the place of the template and goes through the same checks as a typed
    // value. A Double clears to 0 but a Long to -1, the same values modifyRow gives an expanded
    // text that comes out blank. The empty text for StartEnd makes checkBeforeLoop end the command
    // silently, so a QSO's start or end cannot be cleared.
    switch (kind) {
    case ModifyKind::Frequency:
    case ModifyKind::Distance:
    case ModifyKind::Double: return QStringLiteral("0");
    case ModifyKind::StartEnd: return QString();
    case ModifyKind::Date: return platform::ole::kNoDateText;
    case ModifyKind::Long: return QStringLiteral("-1");
    default: break;
    }
    return QSOFieldType(item) == kDateType ? platform::ole::kNoDateText : QString();
}

bool readNumber(const QString& text, double& value) { return ReadModificationNumber(text, value); }

bool readDate(const QString& text, double& value) {
    return Common::IsDate(text) && Common::LocaleTextToDate(text, value);
}

int yearOf(double date) { return platform::ole::toParts(date).year; }

bool isOperator(QChar c) { return QStringLiteral("/*xX+-").contains(c); }


// The subdivision lines of the items that make a QSO's subdivisions invalid.
QString subdivisionLine(int item, const QString& letters, const QString& entity, const QString& state,
                        const QString& county) {
    const QString prefix = QStringLiteral("the primary administrative subdivision for a QSO with ") + entity +
                           QStringLiteral(" was set to ") + state;
    // The first letter tells whether the primary subdivision is invalid, the second whether the
    // secondary one is: YY both, YN the primary alone, NY the secondary alone. The caller leaves
    // out NN and an empty result, so the last return of the State and entity branches stands for
    // NY.
    if (item == Item::State) {
        if (letters == QLatin1String("YY"))
            return prefix + QStringLiteral(", which is not valid for this DXCC entity and makes the QSO's secondary "
                                           "administrative subdivision (") +
                   county + QStringLiteral(") invalid");
        if (letters == QLatin1String("YN"))
            return prefix + QStringLiteral(", which is not valid for this DXCC entity");
        return prefix + QStringLiteral(", which is valid for this DXCC entity and but makes the QSO's secondary "
                                       "administrative subdivision (") +
               county + QStringLiteral(") invalid");
    }
    if (item == Item::CNTY) {
        // After a county is written, YN faults only the state and not the new county; the empty
        // line makes the caller report nothing.
        if (letters == QLatin1String("YN"))
            return QString();
        return QStringLiteral("the secondary administrative subdivision for a QSO with ") + state +
               QStringLiteral(" in ") + entity + QStringLiteral(" was set to ") + county +
               QStringLiteral(", which is not valid for this DXCC entity and primary administrative subsystem");
    }
    const QString changed = QStringLiteral("a QSO's DXCC entity was changed to ") + entity;
    if (letters == QLatin1String("YY"))
        return changed + QStringLiteral(", which made both its primary administrative subdivision (") + state +
               QStringLiteral(") and its secondary administrative subdivision (") + county +
               QStringLiteral(") invalid");
    if (letters == QLatin1String("YN"))
        return changed + QStringLiteral(", which made its primary administrative subdivision (") + state +
               QStringLiteral(") invalid");
    return changed + QStringLiteral(", which made its secondary administrative subdivision (") + county +
           QStringLiteral(") invalid");
}

// One command's fixed parts, worked out once before the loop.
struct ModifyCommand {
    int item = -1;
    QString name; // as the line wrote it, lower-cased
    QString templ;
    ModifyKind kind = ModifyKind::Memo;
    QChar op;                 // the operation's character, or none
    QSet<QString> selector;   // a selector item's entries, lower-cased
    QHash<QString, int> itemNames;
    // Taken once in UTC, so a run that passes midnight still gives its QSOs the same date.
    QString today;
};

// The check of the whole value before any QSO is touched: an empty result
// passes, else the line that refuses it.
QString checkBeforeLoop(ModifyCommand& c, bool& silentEnd) {
    const QString& v = c.templ;
    const QString tail = QStringLiteral(" for the QSO item ") + c.name + QStringLiteral("; no QSOs modified");
    // Positions count from 1, so a result above 0 means found. A template with an unescaped < and
    // a later unescaped > takes text from the QSO, so nothing can be judged yet: it passes here
    // with op left null, and modifyRow checks the expanded value row by row.
    const int lt = FindUnescaped(1, v, QStringLiteral("<"));
    if (lt > 0 && FindUnescaped(lt + 1, v, QStringLiteral(">")) > 0)
        return QString();
    double number = 0;
    switch (c.kind) {
    case ModifyKind::Subdivision:
    case ModifyKind::Memo:
        return QString();
    case ModifyKind::Selector:
        return c.selector.contains(v.toLower()) ? QString()
                                                : v + QStringLiteral(" is not a valid value") + tail;
    case ModifyKind::StartEnd: {
        // An offset needs a sign, a count and a unit, three characters at least, as in +1h.
        // Anything shorter, the cleared empty text included, ends the command with no line and no
        // QSO touched.
        if (v.size() <= 2) {
            silentEnd = true;
            return QString();
        }
        // Only the sign is noted here. The count and unit are tested in modifyRow, so a bad offset
        // shows up at the first QSO and not before the loop.
        if (v.at(0) == QLatin1Char('+') || v.at(0) == QLatin1Char('-')) {
            c.op = v.at(0);
            return QString();
        }
        double date = 0;
        if (readDate(v, date) && yearOf(date) >= 1930)
            return QString();
        return v + QStringLiteral(" is not a valid date as required") + tail;
    }
    case ModifyKind::Frequency:
        // Tested before readNumber, so a leading sign means arithmetic: -5 lowers the stored
        // frequency by 5 and is not read as the number minus five.
        if (v.size() >= 2 && isOperator(v.at(0))) {
            c.op = v.at(0);
            return QString();
        }
        return readNumber(v, number) ? QString() : v + QStringLiteral(" is not appropriate") + tail;
    case ModifyKind::Distance:
    case ModifyKind::Double:
        return readNumber(v, number) ? QString() : v + QStringLiteral(" is not appropriate") + tail;
    case ModifyKind::Long:
        return Common::IsLong(v) ? QString() : v + QStringLiteral(" is not appropriate") + tail;
    case ModifyKind::Date: {
        double date = 0;
        if (!readDate(v, date))
            return v + QStringLiteral(" is not a date as us required") + tail;
        if (yearOf(date) < 1930)
            return v + QStringLiteral(" is not a date after 1930-01-01 as is required") + tail;
        return QString();
    }
    case ModifyKind::Text:
        return v.size() > QSOFieldSize(c.item) ? v + QStringLiteral(" is too large") + tail : QString();
    }
    return QString();
}

// A date value of one QSO: empty when it is one, else the refusing line.
QString checkDate(const QString& out, const QString& name, double& date) {
    if (!readDate(out, date))
        return out + QStringLiteral(" is not a valid date, as is required for ") + name;
    if (yearOf(date) < 1930)
        return out + QStringLiteral(" is not a date after 1930-01-01, as is required for ") + name;
    return QString();
}

// One QSO: its value checked, worked out and written into the row in edit
// mode. Empty when the row is ready to be stored, else the refusing line
// (the row then left as it was).
QString modifyRow(const ModifyCommand& c, dao::Recordset& row, ScriptRun& run) {
    const ModificationSource source{[&row](int i) { return GetQSOField(row, i); }, c.today};
    QString out = ExpandModificationValue(c.templ, c.item, source, c.itemNames);
    const QString& name = c.name;
    // The expanded text is what gets stored unless a case below replaces it: Subdivision,
    // Selector, Text and Memo keep it, while the number and date kinds put a typed value in its
    // place.
    dao::Value value(out);
    double frequency = 0;
    switch (c.kind) {
    case ModifyKind::Subdivision:
    case ModifyKind::Memo:
        break;
    case ModifyKind::Selector:
        // Compared in lower case against lower-cased entries, but passed on in the case the
        // template gave: with an entry CW, the value cw is accepted and handed on as cw.
        if (!c.selector.contains(out.toLower()))
            return out + QStringLiteral(" is not a valid value for the QSO item ") + name;
        break;
    case ModifyKind::Text:
        if (out.size() > QSOFieldSize(c.item))
            return out + QStringLiteral(" is too large for ") + name + QStringLiteral(", whose width is ") +
                   QString::number(QSOFieldSize(c.item));
        break;
    case ModifyKind::Frequency: {
        // Without an operation taken from the template the value must be a
        // number; an empty one stands for 0.
        if (c.op.isNull()) {
            if (out.trimmed().isEmpty())
                out = QStringLiteral("0");
            else if (!readNumber(out, frequency))
                return out + QStringLiteral(" is not a frequency, as is required for ") + name;
        }
        // A value led by an operation's character combines with the stored
        // frequency, whether the template or its references gave it.
        if (out.size() >= 2 && isOperator(out.at(0))) {
            double operand = 0;
            // The character is cut off before the number is read, so * and / work although they
            // are no part of a number. With 14025 stored, /1000 gives the operand 1000 and 14025 /
            // 1000 = 14.025.
            if (!readNumber(out.mid(1).trimmed(), operand))
                return out.mid(1) + QStringLiteral("\" is not a valid number");
            if (out.at(0) == QLatin1Char('/') && operand == 0)
                return QStringLiteral("can't divide by 0");
            double stored = 0;
            // A stored frequency that cannot be read counts as 0: +7 then gives 7, and *2 gives 0.
            if (!readNumber(GetQSOField(row, c.item), stored))
                stored = 0;
            switch (out.at(0).unicode()) {
            case '+': frequency = stored + operand; break;
            case '-': frequency = stored - operand; break;
            case '/': frequency = stored / operand; break;
            default: frequency = stored * operand; break;
            }
        } else if (!readNumber(out, frequency)) {
            return out + QStringLiteral(" is not a frequency, as is required for ") + name;
        }
        value = dao::Value(frequency);
        break;
    }
    case ModifyKind::StartEnd: {
        double date = 0;
        if (!c.op.isNull()) {
            // An offset moves the QSO's own date. Without one of the six
            // units it is no offset, and the date item cannot take the text:
            // the run ends there. One with a unit that cannot be applied (a
            // count below 1, no date to move) is refused.
            const QString offset = out.mid(1).trimmed();
            // The size test comes first because back() needs a non-empty text. With +2h the offset
            // is 2h, long enough and ending in a unit; with +90 the last character is 0, so the
            // throw leaves the loop in ScriptModifyCommand instead of returning a refusing line.
            if (offset.size() < 2 || !QStringLiteral("ymdhns").contains(offset.back().toLower()))
                throw platform::Error(platform::err::TypeMismatch,
                                      out + QStringLiteral(" cannot be stored in ") + name);
            if (!readDate(GetQSOField(row, c.item), date) || !ApplyDateOffset(out, date))
                return out + QStringLiteral(" is not a valid date, as is required for ") + name;
        } else {
            if (out.trimmed().isEmpty())
                return name + QStringLiteral(" cannot be cleared");
            if (const QString refused = checkDate(out, name, date); !refused.isEmpty())
                return refused;
        }
        value = dao::Value::date(date);
        break;
    }
    case ModifyKind::Date: {
        // This start value is what a blank text stores, so a Date item can be cleared where a
        // start or end cannot.
        double date = platform::ole::kNoDate;
        if (!out.trimmed().isEmpty())
            if (const QString refused = checkDate(out, name, date); !refused.isEmpty())
                return refused;
        value = dao::Value::date(date);
        break;
    }
    case ModifyKind::Distance:
    case ModifyKind::Double: {
        double number = 0;
        if (!out.trimmed().isEmpty() && !readNumber(out, number))
            return out +
                   (c.kind == ModifyKind::Distance ? QStringLiteral(" is not a valid distance, as is required for ")
                                                   : QStringLiteral(" is not a valid number, as is required for ")) +
                   name;
        value = dao::Value(number);
        break;
    }
    case ModifyKind::Long: {
        const QString text = out.trimmed().isEmpty() ? QStringLiteral("-1") : out.trimmed();
        if (!Common::IsLong(text))
            return out + QStringLiteral(" is not a valid integer, as is required for ") + name;
        value = dao::Value(text.toInt());
        break;
    }
    }

    // The only write to the row in this method, placed after the checks so that a refusal above
    // leaves the row unchanged. The frequency argument is 0 unless the Frequency case set it, and
    // there it equals value.
    const ModifierOutcome written = WriteItemAndDependents(row, c.item, value, frequency, ModifyVariant::Script);
    // An invalid subdivision is reported but does not refuse the QSO: the result stays empty, so
    // the caller goes on to store the row. The items are read after the write, so that the line
    // describes the QSO as changed.
    if (!written.letters.isEmpty() && written.letters != QLatin1String("NN")) {
        const int entity = GetQSOField(row, Item::DXCCID).trimmed().toInt();
        const QString entityName =
            entity == 291 ? QStringLiteral("the United States") : GetDXCCEntity(QString::number(entity));
        const QString line = subdivisionLine(c.item, written.letters, entityName, GetQSOField(row, Item::State),
                                             GetQSOField(row, Item::CNTY));
        if (!line.isEmpty())
            run.fail(line);
    }
    return QString();
}

} // namespace

QString QSOCountText(qint64 count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" QSO") : QStringLiteral(" QSOs"));
}

// Splits the line into item and template, checks what can be checked once, then walks the
// displayed QSOs, with modifyRow preparing a row and UpdateQSORecordset storing it. The first
// value that modifyRow refuses stops the command; a row the database refuses is only counted and
// passed over. The script's filter must be in force beforehand, since the QSOs it shows are the
// ones changed.
void ScriptModifyCommand(const QString& line, ScriptRun& run) {
    if (!run.FilterEstablished) {
        run.fail(QStringLiteral("Ignored: no valid filter established"));
        return;
    }
    const QString rest = line.trimmed();
    // The first blank parts the item from its value, so the value may hold blanks itself: "qslmsg
    // Thanks for the QSO" gives the name qslmsg and the template "Thanks for the QSO". A line
    // without a value ends silently.
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (rest.isEmpty() || blank < 0)
        return;
    ModifyCommand c;
    c.name = rest.left(blank).toLower();
    c.itemNames = LowerCaseItemNames();
    c.item = c.itemNames.value(c.name, -1);
    if (c.item < 0) {
        run.fail(c.name + QStringLiteral(" is not a valid QSO item; no QSOs modified"), true);
        return;
    }
    // Only switched on here, never off, so a need raised by an earlier command of the script
    // lasts.
    if (FieldChangeMayRequireRecompute(c.item))
        run.RecomputeRequired = true;
    c.kind = modifyKindOf(c.item);
    c.templ = rest.mid(blank + 1).trimmed();
    if (c.templ == QLatin1String("''"))
        c.templ = clearedValue(c.item, c.kind);
    if (c.kind == ModifyKind::Selector) {
        // The accepted values are the entries of the item's own box. Without such a box the set
        // stays empty, and checkBeforeLoop refuses a plain value.
        platform::forms::ControlArray<platform::forms::ComboBox>& combos = Link<ItemBoxesLink>::current().Fieldcombo();
        if (combos.exists(c.item))
            for (int i = 0; i < combos[c.item].listCount(); ++i)
                c.selector.insert(combos[c.item].list(i).toLower());
    }
    bool silentEnd = false;
    if (const QString refused = checkBeforeLoop(c, silentEnd); !refused.isEmpty()) {
        run.fail(refused, true);
        return;
    }
    if (silentEnd)
        return;
    dao::Recordset& display = LogDisplayRecordset();
    if (!display.isOpen() || display.recordCount() == 0) {
        run.log.result(QStringLiteral("no QSOs selected, so none modified"));
        return;
    }
    c.today = platform::ole::isoDate(UTC::CurrentTime());

    qint64 modified = 0;
    qint64 refusedRows = 0;
    bool aborted = false;
    {
        const dao::Database log = GetLogDatabase();
        dao::Recordset rows = display.clone();
        dao::WriteBatch batch(log);
        platform::forms::TimeSlicedYield yield;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            // A refusal ends the command but not the closing steps: the break still reaches
            // batch.end(), rows.close() and the filter below, and only the summary is left out.
            // The number in the failure line counts the QSOs stored before the refused one.
            const QString refused = modifyRow(c, rows, run);
            if (!refused.isEmpty()) {
                run.log.write(QStringLiteral("   ") + refused);
                run.fail(QStringLiteral("command aborted after modifying ") + QString::number(modified) +
                             QStringLiteral(" QSOs"),
                         true);
                aborted = true;
                break;
            }
            if (UpdateQSORecordset(rows)) {
                ++modified;
            } else {
                // The database refused the row: it keeps its old values and
                // is not counted. Kept (b): counting it would report a QSO
                // left unchanged as modified.
                rows.cancelUpdate();
                ++refusedRows;
            }
            // Events handled during the yield may close the log or open another, so the open
            // database is compared with the one taken before the loop. On a mismatch the method
            // returns at once, and the filter is not applied to whatever log is open by then.
            if (yield.yield() && (!LogOpen() || !(GetLogDatabase() == log))) {
                run.fail(QStringLiteral("the log was closed; command aborted after modifying ") +
                             QString::number(modified) + QStringLiteral(" QSOs"),
                         true);
                return;
            }
        }
        batch.end();
        rows.close();
    }
    // The new values may no longer fit the script's filter, so it is applied again before the
    // display is counted. Ten QSOs chosen by an item's old value and given a new one log "Modified
    // 10 QSOs" and then "Selected 0 QSOs".
    Link<ScriptDisplayLink>::current().FilterSQLExpression(run.ScriptFilterExpression);
    if (aborted)
        return;
    run.log.write(QStringLiteral("   Modified ") + QSOCountText(modified));
    if (refusedRows > 0) {
        run.log.write(QStringLiteral("   ") + QSOCountText(refusedRows) + QStringLiteral(" could not be stored"));
        run.ScriptFailed = true;
    }
    const dao::Recordset& shown = LogDisplayRecordset();
    run.log.result(QStringLiteral("Selected ") + QSOCountText(shown.isOpen() ? shown.recordCount() : 0));
}

} // namespace CorvelModule
