// The validity rule of each item of the current QSO: the item's kind of rule
// or rule function (logdb/qso/QSOValidity.h) applied to the item boxes, or the
// window's own rule for the items whose check opens a panel or completes
// their box.
#include "logdb/Items.h"
#include "mainwindow/shared/QSOCommands.h"
#include "reference/myqth/MyQTHsTab.h"

#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "config/setup/CorvelSetup.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/QSOValidity.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "reference/BandTable.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/ItemAccess.h"
#include "reference/subdivisions/SubdivisionDatabases.h"

#include <cmath>

namespace {

// Rounding to whole seconds comes before the division, so a date-time stored a hair under a minute
// still counts as that minute: 59.9999999 seconds becomes 60 and gives minute 1, where a plain
// floor would give 0.
qint64 minuteOf(double date) { return static_cast<qint64>(std::floor(std::llround(date * 86400.0) / 60.0)); }

} // namespace

// The return value and the red mark are separate answers: the result says whether the item may be
// saved, the mark whether it is flagged. A warning flags the box and still returns true, so a
// caller that must tell a warning from a valid item has to read FieldError afterwards, as SaveQSO
// does for QSO_End.
bool QSOCommands::ValidField(int index) {
    const Common::ProcedureScope scope("CorvelMain");
    bool result = false;
    try {
        // The check stands before any use of the index on the rule table or the boxes. The throw
        // lands in the handler at the end, so a bad index is reported and gives false.
        if (index < 0 || index >= Item::Count)
            throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        auto text = [](int item) { return qsoItemPanels().Fieldbox[item].text(); };
        // The outcomes of the rules.
        auto error = [&](int item) {
            qsoItemPanels().SetFieldError(item, true);
            return result = false;
        };
        // Marks the box like an error but lets the save go on.
        auto warning = [&](int item) {
            qsoItemPanels().SetFieldError(item, true);
            return result = true;
        };
        auto valid = [&](int item) {
            qsoItemPanels().SetFieldError(item, false);
            return result = true;
        };
        // Accepts the item and leaves whatever mark its box already carries.
        auto untouched = [&] { return result = true; };
        auto fits = [&](int item) { return CorvelModule::ItemFits(item, text(item)); };
        auto lengthCheck = [&](int item) { return fits(item) ? valid(item) : error(item); };
        auto checked = [](const CheckBox& box) { return box.value() == 1; };
        CorvelSetup& setup = corvelSetup();

        const QString call = text(Item::Call);
        const bool ignored = CorvelModule::IgnoreQSO(call);

        if (CorvelModule::ItemRuleKindOf(index) != CorvelModule::ItemRuleKind::Custom) {
            switch (CorvelModule::CheckItem(index, text(index))) {
            case CorvelModule::ItemVerdict::Valid: return valid(index);
            case CorvelModule::ItemVerdict::Warning: return warning(index);
            case CorvelModule::ItemVerdict::Error: return error(index);
            case CorvelModule::ItemVerdict::Untouched: return untouched();
            }
        }
        // The rules that weigh the item against the QSO's other items, the
        // log and the options: the table's where it has one.
        if (CorvelModule::ItemRules()[static_cast<size_t>(index)].custom) {
            // The rule receives its surroundings as values and callbacks. The callbacks read the
            // boxes and databases when the rule calls them, while the plain values are fixed here,
            // before the rule runs.
            CorvelModule::ValidityContext context;
            context.text = text;
            context.callIgnored = ignored;
            // A closed or failing recordset counts as zero, so the rule can run before the table
            // is available.
            context.myQTHCount = [] {
                try {
                    if (myQTHsTab().QTHPosition.recordset().isOpen())
                        return myQTHsTab().QTHPosition.recordset().recordCount();
                } catch (const std::exception&) {
                }
                return 0;
            };
            context.subdivisionInvalidityCheck = checked(setup.EnableSubdivisionInvalidityCheck);
            context.isGridSquare = [](const QString& t) { return DXGridModule::IsGridSquare(t); };
            context.validLatitude = [](const QString& t) { return LatLonModule::ValidLatitude(t); };
            context.validLongitude = [](const QString& t) { return LatLonModule::ValidLongitude(t); };
            // Entry 0 of the selector does not count as a chosen band; FREQ_RX below treats
            // BAND_RX the same way.
            context.bandListed = qsoItemPanels().Fieldcombo[Item::Band].listIndex() >= 1;
            context.bandMarked = [] { return qsoItemPanels().FieldError(Item::Band); };
            context.bandOfFrequency = [](double mhz) { return CorvelModule::GetBandNameForFreq(mhz); };
            context.entityPrefix = [](const QString& code) { return CorvelModule::GetDXCCPrefix(code); };
            context.maintainARRLSection = checked(setup.MaintainARRLSectionCheck);
            context.arrlSectionSelector = qsoItemPanels().Fieldcombo[Item::ARRL_SECT].text();
            context.arrlSectionOf = [](qint16 entity, const QString& state, const QString& county, const QString& grid) {
                return CorvelModule::GetARRLSection(entity, state, county, grid, false);
            };
            const CorvelModule::ItemJudgement judgement = CorvelModule::JudgeItem(index, context);
            for (const QString& line : judgement.debugLines)
                Common::DebugLog(line);
            // Each mark names its own item, so one judgement can flag or clear boxes other than
            // the one being checked.
            for (const auto& [item, marked] : judgement.marks)
                qsoItemPanels().SetFieldError(item, marked);
            // The rule may hand back a normalised spelling. It replaces the typed text, and the
            // item is set as modified so that the change belongs to what the next save writes.
            if (judgement.normalForm) {
                qsoItemPanels().Fieldbox[index].setText(*judgement.normalForm);
                CorvelModule::SetFieldModified(index, true, true);
            }
            return result = judgement.saveable;
        }
        // The rules that open a panel or complete their box as they check it.
        switch (index) {
        // A receive frequency never blocks the save here. Empty, zero or negative values clear the
        // mark, unreadable text is a warning, and a conflict with the chosen band is flagged on
        // BAND_RX instead of on the frequency.
        case Item::FREQ_RX: {
            const QString t = text(Item::FREQ_RX).trimmed();
            double freq = 0;
            if (t.isEmpty())
                return valid(Item::FREQ_RX);
            if (!CorvelModule::ReadItemNumber(t, freq)) {
                Common::DebugLog(scope.name() + QStringLiteral(": invalid FreqRX = ") + text(Item::FREQ_RX));
                return warning(Item::FREQ_RX);
            }
            if (freq <= 0)
                return valid(Item::FREQ_RX);
            // Set before the band work, so an exception raised while marking or opening the panel
            // still returns true from the handler.
            result = true;
            const QString band = CorvelModule::GetBandNameForFreq(freq);
            // Two cases go on to flag the band: none is chosen, or the chosen one differs from the
            // band of the frequency. A matching band returns at once.
            if (qsoItemPanels().Fieldcombo[Item::BAND_RX].listIndex() < 1) {
                Common::DebugLog(scope.name() + QStringLiteral(": FreqRX = ") + text(Item::FREQ_RX) +
                                 QStringLiteral(", BandRX unspecified"));
            } else if (band != text(Item::BAND_RX).toUpper()) {
                Common::DebugLog(scope.name() + QStringLiteral(": CorvelMain.Fieldbox(BandRXField) = ") +
                                 text(Item::BAND_RX) + QStringLiteral(", theFreq = ") + QString::number(freq) +
                                 QStringLiteral(", theBandName = ") + band);
            } else {
                return result;
            }
            qsoItemPanels().SetNonCriticalFieldError(Item::BAND_RX, true);
            qsoItemPanels().ErrorTimer.setEnabled(true);
            // The panel opens only when validation after events is on, and not while a QSO is
            // being deleted.
            if (GridPostEventValidation && !DeleteQSOInProgress)
                qsoItemPanels().OpenFieldPanel(Item::BAND_RX, scope.name() + QStringLiteral(": enabling panel %1: BandRX error"));
            return result;
        }
        case Item::QSO_Begin:
        // Both items share one rule. It has no handler of its own, so its exceptions arrive below,
        // and it writes through the result reference so that the handler returns the outcome
        // reached so far.
        case Item::QSO_End:
            return validQSOTime(index, result);
        // An item of the custom kind with neither a table function nor a case above is checked for
        // length alone.
        default:
            return lengthCheck(index);
        }
    } catch (const std::exception& e) {
        // The result is still false unless a rule had already accepted the item before the
        // failure.
        scope.report(e);
        return result;
    }
}

// QSO_Begin and QSO_End: a date and time, completed when typed with bare
// digits for the time; not before 1930, not more than an hour ahead of UTC;
// an end before the begin is a warning.
bool QSOCommands::validQSOTime(int index, bool& result) {
    auto error = [&] {
        qsoItemPanels().SetFieldError(index, true);
        return result = false;
    };
    QString itemText = qsoItemPanels().Fieldbox[index].text();
    // An empty time is an error, which is why SaveQSO fills in an empty end before it validates
    // the items.
    if (itemText.isEmpty())
        return error();
    // The fallback matters: every text contains the empty string, so an empty separator would skip
    // the completion below.
    QString separator = LocaleInfo::GetLocaleTimeSeparator();
    if (separator.isEmpty())
        separator = QStringLiteral(":");
    // Text that already holds the separator goes straight to the date check as typed.
    if (!itemText.contains(separator)) {
        const QString trimmed = itemText.trimmed();
        // The last space divides date from time, so dates with spaces work: "5 Mar 2024 1230"
        // gives "5 Mar 2024" and "1230". Trimming first keeps a trailing space from being taken
        // for the divider.
        const qsizetype space = trimmed.lastIndexOf(QLatin1Char(' '));
        const bool hasTime = space >= 0;
        const QString datePart = hasTime ? trimmed.left(space).trimmed() : trimmed;
        const QString timePart = hasTime ? trimmed.mid(space + 1).trimmed() : QString();
        if (timePart.size() > 6)
            return error();
        QString hh = QStringLiteral("00"), nn = QStringLiteral("00"), ss = QStringLiteral("00");
        // An odd number of digits means a one-digit hour: "9" becomes 09:00:00, "930" 09:30:00 and
        // "93015" 09:30:15. No time at all leaves midnight. The characters are not checked here;
        // the date conversion below rejects text that makes no time.
        switch (timePart.size()) {
        case 1: hh = QLatin1Char('0') + timePart; break;
        case 2: hh = timePart; break;
        case 3: hh = QLatin1Char('0') + timePart.left(1); nn = timePart.mid(1, 2); break;
        case 4: hh = timePart.left(2); nn = timePart.mid(2, 2); break;
        case 5: hh = QLatin1Char('0') + timePart.left(1); nn = timePart.mid(1, 2); ss = timePart.mid(3, 2); break;
        case 6: hh = timePart.left(2); nn = timePart.mid(2, 2); ss = timePart.mid(4, 2); break;
        default: break;
        }
        const QString completed = datePart + QLatin1Char(' ') + hh + separator + nn + separator + ss;
        double date = 0;
        if (!Common::LocaleTextToDate(completed, date))
            return error();
        // The completed text has the separator that the typed text lacked, so hasTime decides
        // here: a date without a time is checked as midnight, but its box stays as typed.
        if (completed != itemText && hasTime) {
            // The box shows the date-time in the user's general date form,
            // which the save reads back as the same date-time.
            qsoItemPanels().Fieldbox[index].setText(Common::GeneralDateTimeText(date));
            CorvelModule::SetFieldModified(index, true, false);
            // The next QSO is offered the time in the user's short date form,
            // as every other carried begin is.
            CorvelModule::SetPrevFieldValue(index, Common::ShortDateTimeText(date));
            // The box is read again so that the checks below judge the text that will be saved.
            itemText = qsoItemPanels().Fieldbox[index].text();
        }
    }
    double when = 0;
    if (!Common::LocaleTextToDate(itemText, when) || platform::ole::toParts(when).year < 1930)
        return error();
    // An unreadable begin skips this comparison, and an end equal to the begin passes. The mark
    // with a true result is what lets SaveQSO replace the end instead of refusing it.
    if (index == Item::QSO_End) {
        double begin = 0;
        if (Common::LocaleTextToDate(qsoItemPanels().Fieldbox[Item::QSO_Begin].text(), begin) && when < begin) {
            qsoItemPanels().SetFieldError(Item::QSO_End, true);
            return result = true;
        }
    }
    // Whole minutes are compared, so seconds do not matter: at 12:00:00 UTC, 13:00:59 is 60
    // minutes ahead and passes, while 13:01:00 is 61 and fails.
    if (minuteOf(when) - minuteOf(UTC::CurrentTime()) > 60)
        return error();
    qsoItemPanels().SetFieldError(index, false);
    return result = true;
}
