// WAS progress kept by QSO: the status letters, the levels a QSO earns, the
// per-QSO raise of its state's row and the rebuild of one state from the log
// when a changed or deleted QSO may have set its cells.
#include "awards/was/WASModule.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/NotificationWindow.h"
#include "awards/dxcc/ProgressUpdateChecks.h"
#include "awards/recompute/RecomputeActions.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"
#include "reference/myqth/MyQTHModule.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace WASModule {
namespace {

using AwardTableKit::KeyedRow;

// The pair by which a row's raise reads the present letter and writes the new one. "S" reads as 3,
// so a submitted cell ranks level with a confirmed one.
const AwardTableKit::StatusScale kWasScale{WASModule::WASStatusValue, WASModule::WASStatusCharacter};

const char* const kSavingBroken = "WASModule.UpdateWASProgress: saving broken record, state = ";

// The items of a QSO the update reads, in the order of a rebuild group's
// values: the call, the entity, the state, the band, the mode, the
// propagation mode, the begin, the power, the myQTH and the confirmation
// items (kWASConfirmationItems).
enum Slot { CallSlot, EntitySlot, StateSlot, BandSlot, ModeSlot, PropSlot, BeginSlot, PowerSlot, MyQTHSlot, FirstLevelSlot };
// The order must be that of Slot, since the values are stored and read by position; an item added
// here needs its slot before FirstLevelSlot.
constexpr std::array<int, FirstLevelSlot> kQSOItems = {Item::Call,     Item::DXCCID,    Item::State,
                                                       Item::Band,     Item::Mode,      Item::PROP_MODE,
                                                       Item::QSO_Begin, Item::TX_Power, Item::MYQTHID};
// Nine items and the seven confirmation items make 16 slots. The mode is held twice, in ModeSlot
// and as the last confirmation item.
constexpr int kSlotCount = FirstLevelSlot + static_cast<int>(kWASConfirmationItems.size());

// The one form in which a QSO reaches contributionOf, whether it was read from a recordset, the
// item boxes or a rebuild's values. The begin is valid only while dated is true.
struct WASItems {
    std::array<QString, kSlotCount> text;
    bool dated = false;
    double begin = 0;

    const QString& operator[](int slot) const { return text[static_cast<size_t>(slot)]; }
    WASConfirmationItems confirmation() const {
        WASConfirmationItems c;
        std::copy(text.begin() + FirstLevelSlot, text.end(), c.begin());
        return c;
    }
};

// The field order is the slot order, because a rebuild hands the values back as a plain list that
// itemsOf reads by position.
QStringList itemFields() {
    QStringList fields;
    for (int item : kQSOItems)
        fields << CorvelModule::QSOFieldName(item);
    for (int item : kWASConfirmationItems)
        fields << CorvelModule::QSOFieldName(item);
    return fields;
}

WASItems itemsOf(const dao::Recordset& qsos) {
    WASItems q;
    for (int i = 0; i < FirstLevelSlot; ++i)
        q.text[static_cast<size_t>(i)] = CorvelModule::GetQSOField(qsos, kQSOItems[static_cast<size_t>(i)]);
    for (size_t i = 0; i < kWASConfirmationItems.size(); ++i)
        q.text[FirstLevelSlot + i] = CorvelModule::GetQSOField(qsos, kWASConfirmationItems[i]);
    // The begin arrives as text in the local date format. Text that cannot be read leaves dated
    // false, and contributionOf then gives the QSO no credit.
    q.dated = Common::LocaleTextToDate(q[BeginSlot].trimmed(), q.begin);
    return q;
}

// The main window's current QSO as its item boxes show it.
WASItems currentQSOItems() {
    WASItems q;
    const auto box = [](int item) { return Link<ItemBoxesLink>::current().Fieldbox()[item].text(); };
    for (int i = 0; i < FirstLevelSlot; ++i)
        q.text[static_cast<size_t>(i)] = box(kQSOItems[static_cast<size_t>(i)]);
    for (size_t i = 0; i < kWASConfirmationItems.size(); ++i)
        q.text[FirstLevelSlot + i] = box(kWASConfirmationItems[i]);
    q.dated = Common::LocaleTextToDate(q[BeginSlot].trimmed(), q.begin);
    return q;
}

WASItems itemsOf(const std::vector<dao::Value>& values) {
    WASItems q;
    // Null values leave their text empty, and a list shorter than the slots leaves the rest empty.
    for (size_t i = 0; i < q.text.size() && i < values.size(); ++i)
        if (!values[i].isNull())
            q.text[i] = values[i].toString();
    if (values.size() > BeginSlot && !values[BeginSlot].isNull())
        q.begin = values[BeginSlot].toDouble(&q.dated);
    return q;
}

// The entity's leading whole number ("291" of "291.0"; 0 for none).
int entityOf(const QString& dxccId) {
    // Text that does not begin with a digit, such as "-6", leaves nothing to convert, and toInt
    // gives 0 for that as for a number too large.
    const QString t = dxccId.trimmed();
    int end = 0;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return t.left(end).toInt();
}

bool usEntity(const QString& dxccId) {
    const int entity = entityOf(dxccId);
    return entity == 6 || entity == 110 || entity == 291;
}

// What one QSO gives WAS: its state's code (empty when it gives nothing),
// its band and mode columns and its levels; invalidCall when the call is no
// callsign.
struct Contribution {
    // Filled in last, so an empty state tells that one of the checks refused the QSO. Band and
    // mode may be set even then, and must not be taken as a sign of credit.
    QString state;
    int band = kNoBandColumn;
    int mode = kNoModeColumn;
    // Starts at 0 in place of the type's own default of 1, so a refused QSO does not look worked.
    AwardConfirmationLevels levels{0, 0};
    bool invalidCall = false;
};

// The QSO as the update counts it, once the loop's skips (uncounted calls,
// other entities) are passed.
Contribution contributionOf(const WASItems& q, bool callChecked = true) {
    // The checks run from the call through power, band, state and date to the myQTH, and the first
    // that fails returns what is set so far. RaiseWASProgress, NoticeWAS, the rebuild and the card
    // advice all come through here, so a rule changed here changes them together.
    Contribution c;
    if (callChecked && !CorvelModule::ValidCallsign(q[CallSlot])) {
        c.invalidCall = true;
        return c;
    }
    if (Options::WASQRPCheck()) {
        double power = -1;
        // Power that cannot be read is put back to -1, whatever the conversion left, and so fails
        // the range test. With the QRP option on, a QSO without a power earns nothing.
        if (!Common::LocaleTextToNumber(q[PowerSlot], power))
            power = -1;
        if (power <= 0 || power > 5)
            return c;
    }
    const QString band = q[BandSlot].toUpper();
    // Comes before the satellite test, so a 60M QSO gives nothing even when its propagation mode
    // is SAT.
    if (band == QLatin1String("60M"))
        return c;
    const qint16 index = WASProgressTableDefinitions::GetStateIndex(q[StateSlot]);
    if (index == 0)
        return c;
    // An undated QSO is refused here, as is one before the state's start date; a QSO exactly at
    // that date counts.
    if (!q.dated || q.begin < WASProgressTableDefinitions::WASStateStartDate(index))
        return c;
    c.mode = WASProgressTableDefinitions::WASModeIndex(q[ModeSlot].toUpper());
    // The propagation mode wins over the band: a satellite QSO on 70CM raises the SAT cell and
    // leaves the 70CM cell alone.
    c.band = q[PropSlot].toUpper() == QLatin1String("SAT") ? kSatColumn
                                                            : WASProgressTableDefinitions::WASBandIndex(band);
    if (!MyQTHModule::GoodWASQTH(q[MyQTHSlot]))
        return c;
    // Asks for submitted QSOs to count as confirmed, so the levels that come out of here are 0, 1,
    // 2, 3 or 5 and never 4.
    c.levels = WASConfirmationStatus(q.confirmation(), true);
    c.state = WASProgressTableDefinitions::StateCode(index);
    return c;
}

// These modes have a column of their own and also count for DIGITAL, so whoever raises a mode cell
// must raise the second one too.
bool alsoDigital(int mode) { return mode == kRTTYColumn || mode == kFT8Column || mode == kFT4Column; }

// The highest level each cell of a state's row gets from the QSOs gathered,
// written into the emptied row as the per-QSO updates would have left it.
class StateLevels {
public:
    // Gathers in memory what RaiseWASProgress does cell by cell. A 20M SSB QSO at levels 3 and 3,
    // then a 20M RTTY QSO at 3 and 1, leave Mixed 3, 20M 3, PHONE 3, RTTY 1 and DIGITAL 1.
    void add(const Contribution& c) {
        raise(kMixedColumn, c.levels.MixedBandLevel);
        raise(c.band, c.levels.MixedBandLevel);
        raise(c.mode, c.levels.ModeLevel);
        if (alsoDigital(c.mode))
            raise(kDigitalColumn, c.levels.ModeLevel);
    }
    // Cells without a level are skipped and stay as the emptying left them. Column 0 holds the
    // state and is not touched.
    void write(KeyedRow& row) const {
        for (int column = 1; column < kColumnCount; ++column)
            if (cells_[static_cast<size_t>(column)] > 0)
                row.set(column, WASStatusCharacter(cells_[static_cast<size_t>(column)]));
    }

private:
    void raise(int column, qint16 level) {
        qint16& cell = cells_[static_cast<size_t>(column)];
        // A cell can only go up, so the order in which the QSOs are gathered makes no difference.
        cell = std::max(cell, level);
    }
    std::array<qint16, kColumnCount> cells_{};
};

// Empties the state's row and applies the state's QSOs again (DC's with
// MD's), showing its progress in the notification window's bar.
void rebuildState(const QString& code) {
    // Describes the work as a set of callbacks: the row is emptied, each QSO found by its state is
    // applied to the levels in memory, and the finish writes them into the row. The code must be
    // spelled as StateCode gives it, because the gathering compares the two exactly.
    AwardTableKit::KeyRebuild rebuild;
    rebuild.award = AwardTables::WAS;
    rebuild.key = code;
    rebuild.qsoField = CorvelModule::QSOFieldName(Item::State);
    rebuild.qsoKeys = {code};
    if (code == QLatin1String("MD"))
        rebuild.qsoKeys << QStringLiteral("DC");
    rebuild.readFields = itemFields();
    // Starts at column 1, so the row keeps its state and can still be found by it.
    rebuild.empty = [](KeyedRow& row) {
        for (int column = 1; column < kColumnCount; ++column)
            row.set(column, QString());
    };
    // Captured by reference in the callbacks, so it must live until RebuildKey has returned.
    StateLevels levels;
    rebuild.apply = [&levels, &code](const std::vector<dao::Value>& values) {
        const WASItems q = itemsOf(values);
        // The two tests that contributionOf leaves to its callers; without them a rebuild would
        // credit QSOs that the per-QSO update passes over.
        if (AwardUpdates::UncountedCall(q[CallSlot]) || !usEntity(q[EntitySlot]))
            return;
        const Contribution c = contributionOf(q);
        if (c.state == code)
            levels.add(c);
    };
    rebuild.finish = [&levels](KeyedRow& row) { levels.write(row); };
    {
        // The inner block ends the bar's life before the tab is filtered again.
        AwardTableKit::RebuildBar bar(QStringLiteral("Progress of recomputing WAS"));
        rebuild.progress = bar.progress();
        AwardTableKit::RebuildKey(rebuild, CorvelModule::GetLogDatabase());
    }
    // The rebuilt row may now meet, or no longer meet, the tab's filter.
    awardTab(AwardDisplays::WAS).filterAgain();
}

// The lowest level, on the DXCC scale, of the row's Mixed, band and mode
// cells; 0 for a QSO before the state's start date.
int rowLevel(const KeyedRow& row, double begin, qint16 index, int band, int mode) {
    if (begin < WASProgressTableDefinitions::WASStateStartDate(index))
        return 0;
    // The weakest of the three cells decides: with Mixed at V, the band at C and the mode at W,
    // the result is the level of W.
    return std::min({CorvelModule::ProgressValue(row.cell(kMixedColumn)), CorvelModule::ProgressValue(row.cell(band)),
                     CorvelModule::ProgressValue(row.cell(mode))});
}

} // namespace
} // namespace WASModule


namespace WASModule {

QString WASStatusCharacter(qint16 level) {
    if (level < 0) {
        Common::ReportError(5, QStringLiteral("WASModule.WASStatusCharacter"));
        return QString();
    }
    // The upper bound is tested before indexing, as the text has just the six letters 0 to 5.
    return level > 5 ? QString() : QString(QLatin1Char(" WRCSV"[level]));
}

QString WASStatusName(qint16 level) {
    static const char* const names[] = {"Unworked", "Worked", "Requested", "Confirmed", "Submitted", "Verified"};
    return level < 0 || level > 5 ? QString() : QString::fromLatin1(names[level]);
}

// Not the exact reverse of WASStatusCharacter: level 4 is written as "S" and read back as 3. A
// blank or empty cell reads as 0, so a first worked QSO raises it.
qint16 WASStatusValue(const QString& letter) {
    if (letter == QLatin1String("V"))
        return 5;
    if (letter == QLatin1String("S") || letter == QLatin1String("C"))
        return 3;
    if (letter == QLatin1String("R"))
        return 2;
    if (letter == QLatin1String("W") || letter == QLatin1String("X") || letter == QLatin1String("Q"))
        return 1;
    return 0;
}

// The WAS verified item decides alone when it is V, S or I. Otherwise the card, LotW and, with its
// option, eQSL each give a level and the highest wins. An "I" on one source alone is thus
// outweighed: a card of "I" with an empty LotW item gives 0 against 1, hence 1.
AwardConfirmationLevels WASConfirmationStatus(const WASConfirmationItems& items, bool countSubmittedAsConfirmed) {
    const QString& verified = items[0];
    if (verified == QLatin1String("V"))
        return {5, 5};
    if (verified == QLatin1String("S"))
        return countSubmittedAsConfirmed ? AwardConfirmationLevels{3, 3} : AwardConfirmationLevels{4, 4};
    if (verified == QLatin1String("I"))
        return {0, 0};
    const QString& card = items[1];
    qint16 cardLevel = 1;
    if (card == QLatin1String("I") || card == QLatin1String("X"))
        cardLevel = 0;
    else if (card == QLatin1String("R"))
        cardLevel = items[2] == QLatin1String("Y") ? 2 : 1;
    else
        for (const char* c : {"Y", "S", "V", "E", "B", "M"})
            if (card == QLatin1String(c))
                cardLevel = 3;
    qint16 lotwBand = 1, lotwMode = 1;
    const QString lotw = items[3].toUpper();
    if (lotw == QLatin1String("I") || lotw == QLatin1String("X")) {
        lotwBand = lotwMode = 0;
    } else if (lotw == QLatin1String("Y") || lotw == QLatin1String("S") || lotw == QLatin1String("V")) {
        const QString parts = items[4].toUpper();
        // LotW credit needs an "S" among the confirmation's parts; without it, a received LotW
        // confirmation leaves both levels at 1.
        if (parts.contains(QLatin1Char('S'))) {
            lotwBand = 3;
            // The one case in which the two levels part: for RTTY, parts "S" without "M" give 3
            // for Mixed and band but 1 for the mode. The same parts with CW give 3 and 3.
            const bool rtty = WASProgressTableDefinitions::WASModeIndex(items[6]) == kRTTYColumn;
            lotwMode = rtty && !parts.contains(QLatin1Char('M')) ? 1 : 3;
        }
    }
    AwardConfirmationLevels levels{std::max(cardLevel, lotwBand), std::max(cardLevel, lotwMode)};
    if (Options::CounteQSLCheck()) {
        const QString eqsl = items[5].toUpper();
        const qint16 eqslLevel = eqsl == QLatin1String("I") || eqsl == QLatin1String("X")                             ? 0
                                 : eqsl == QLatin1String("Y") || eqsl == QLatin1String("S") || eqsl == QLatin1String("V") ? 3
                                                                                                                   : 1;
        // eQSL raises both levels alike, so with the option on, a received eQSL also lifts the
        // RTTY mode level that LotW left at 1.
        levels.MixedBandLevel = std::max(levels.MixedBandLevel, eqslLevel);
        levels.ModeLevel = std::max(levels.ModeLevel, eqslLevel);
    }
    return levels;
}

AwardConfirmationLevels WASConfirmationStatus(const dao::Recordset& qsos, bool countSubmittedAsConfirmed) {
    WASConfirmationItems items;
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = CorvelModule::GetQSOField(qsos, kWASConfirmationItems[i]);
    return WASConfirmationStatus(items, countSubmittedAsConfirmed);
}

bool ValidWASQSO(const QString& begin, const QString& state) {
    try {
        const qint16 index = WASProgressTableDefinitions::GetStateIndex(state);
        if (index == 0)
            return false;
        double date = 0;
        // Unlike contributionOf, this test accepts a QSO whose begin cannot be read, as long as
        // its state is known; an error gives false.
        if (!Common::LocaleTextToDate(begin.trimmed(), date))
            return true;
        return date >= WASProgressTableDefinitions::WASStateStartDate(index);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.ValidWASQSO"));
        return false;
    }
}

bool CountsForWAS(const dao::Recordset& qsos) { return usEntity(CorvelModule::GetQSOField(qsos, Item::DXCCID)); }

QString WASTraceItems(const dao::Recordset& qsos) {
    return CorvelModule::GetQSOField(qsos, Item::Call) + QStringLiteral(", thePropMode = ") +
           CorvelModule::GetQSOField(qsos, Item::PROP_MODE).toUpper();
}

AwardKit::Descriptor::Raised RaiseWASProgress(dao::Recordset& qsos, bool flagBroken) {
    using End = AwardKit::Descriptor::Raised::End;
    // The step reached and the state row's search, for the error log.
    int state = 2;
    QString criteria;
    try {
        const WASItems q = itemsOf(qsos);
        // Works the credit out before the row is opened, so a QSO refused here never touches the
        // table.
        const Contribution c = contributionOf(q);
        if (c.invalidCall) {
            if (flagBroken)
                CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 3,
                                            QStringLiteral("Broken: invalid callsign"));
            return {false, false, End::NoChange};
        }
        state = 3;
        // A maritime or aeronautical mobile ends complete, whatever else it holds.
        if (CorvelModule::MaritimeQSO(q[CallSlot]) || CorvelModule::AeronauticalQSO(q[CallSlot]))
            return {};
        state = 4;
        if (c.state.isEmpty())
            return {false, false, End::NoChange};
        state = 10;
        // A pending edit of the row is cancelled when it goes out of scope.
        KeyedRow row(AwardTables::WAS);
        if (!row.isOpen())
            return {};
        // The search text is built for the error log; the search below takes the state code
        // itself. It stays empty when the row wanted is already current.
        if (row.cell(0) != c.state)
            criteria = QStringLiteral("STATE = '") + c.state + QLatin1Char('\'');
        state = 11;
        // Besides finding the row, this leaves it current, which NoticeWAS relies on when it reads
        // the letters afterwards. A state without a row marks the QSO broken when flagBroken asks
        // for it.
        if (!row.find(c.state)) {
            if (flagBroken) {
                state = 12;
                CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 12, QString());
            }
            return {};
        }
        state = 15;
        bool changed = row.raise(kMixedColumn, c.levels.MixedBandLevel, kWasScale);
        // The raise stands to the left of "||" so that it always runs; with changed first, a
        // raised Mixed cell would keep the band and mode cells from being raised.
        changed = row.raise(c.band, c.levels.MixedBandLevel, kWasScale) || changed;
        changed = row.raise(c.mode, c.levels.ModeLevel, kWasScale) || changed;
        state = 30;
        if (alsoDigital(c.mode))
            changed = row.raise(kDigitalColumn, c.levels.ModeLevel, kWasScale) || changed;
        state = 40;
        // One save covers the three or four raises, and comes only after the last of them, since
        // an unsaved edit is dropped with the row.
        row.save();
        return {true, changed};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.UpdateWASProgress, state = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   GetQSOField(theRecordset, CallField) = ") +
                              CorvelModule::GetQSOField(qsos, Item::Call));
        Common::WriteErrorLog(QStringLiteral("   FlagBroken = ") + (flagBroken ? QStringLiteral("True") : QStringLiteral("False")));
        Common::WriteErrorLog(QStringLiteral("   theCriteria = ") + criteria);
        // The notices go again, whatever a failed save of a broken QSO left.
        Link<SiblingProgressLink>::current().IgnorePLUpdate(false);
        return {false, false, End::Failed};
    }
}

ProgressNotice NoticeWAS(const dao::Recordset& qsos) {
    const WASItems q = itemsOf(qsos);
    // Worked out again from the QSO and not passed on from the raise, so it must be called while
    // the QSO's items are still those that were raised.
    const Contribution c = contributionOf(q);
    ProgressNotice notice{QString(), q[BandSlot].toUpper(), q[ModeSlot].toUpper(), {c.state}, QString(), QString()};
    const KeyedRow row(AwardTables::WAS);
    // Reads the current row without searching, so it belongs directly after the raise. An FT8 QSO
    // with Mixed "C", its band "W" and DIGITAL "W" gives "CWW".
    notice.progress = row.cell(kMixedColumn) + row.cell(c.band) + row.cell(alsoDigital(c.mode) ? kDigitalColumn : c.mode);
    return notice;
}

QString WASVerificationNeeded() {
    QString result;
    try {
        const WASItems q = currentQSOItems();
        if (AwardUpdates::UncountedCall(q[CallSlot]))
            return QString();
        // The entity box's number, rounded (0 when it is none).
        bool isNumber = false;
        const double entity = q[EntitySlot].trimmed().toDouble(&isNumber);
        // The bound is tested before rounding so that the result fits a long of 32 bits. Rounding
        // also means that 290.6 counts as 291 here, where entityOf would read 290.
        const long rounded = isNumber && std::fabs(entity) < 1e9 ? std::lround(entity) : 0;
        if (rounded != 6 && rounded != 110 && rounded != 291)
            return QString();
        // The advice does not judge the callsign itself.
        const Contribution c = contributionOf(q, false);
        if (c.state.isEmpty())
            return QString();
        KeyedRow row(AwardTables::WAS);
        // The row has to be searched for, since the current QSO's state need not be the row last
        // raised.
        if (!row.isOpen() || !row.find(c.state))
            return QString();
        // A cell never written (Null) gives no reason.
        const auto short_of_verified = [&row](int column) {
            const dao::Value v = row.recordset().value(column);
            return !v.isNull() && v.toString() != QLatin1String("V");
        };
        // The reasons are gathered in the order Mixed, band, mode, each needing its own pursuit
        // option and a cell that is not yet "V"; a confirmed cell still gives a reason.
        if (Options::WASCheck() && short_of_verified(kMixedColumn))
            result = c.state;
        // A QSO without a band column ends the advice here, before its mode is looked at.
        if (c.band == kNoBandColumn)
            return result;
        const QString bandName = c.band == kSatColumn ? QStringLiteral("Sat") : q[BandSlot].toUpper();
        if (Options::WASBandCheck(c.band) && short_of_verified(c.band))
            result = CorvelModule::AppendVerificationExplanation(result, c.state + QLatin1Char('-') + bandName);
        if (c.mode == kNoModeColumn)
            return result;
        // Shows the mode as the box holds it and not the column's name, so an SSB QSO short in the
        // PHONE cell reads "MD-SSB".
        if (Options::WASModeCheck(c.mode) && short_of_verified(c.mode))
            result = CorvelModule::AppendVerificationExplanation(result, c.state + QLatin1Char('-') + q[ModeSlot]);
        return result;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("WASModule.WASVerificationNeeded"));
        // Keeps the reasons gathered before the error instead of dropping them.
        return result;
    }
}

void RebuildWASState(const QString& state) {
    const qint16 index = WASProgressTableDefinitions::GetStateIndex(state);
    if (index == 0)
        return;
    // The guard uses the recompute flag shared with RecomputeWASStateProgress. While a recompute
    // is already under way it is not entered, and this call does nothing.
    AwardTableKit::RebuildGuard guard(GetRecomputeInProgress, SetRecomputeInProgress);
    if (guard.entered())
        rebuildState(WASProgressTableDefinitions::StateCode(index));
}

void RecomputeWASStateProgress(const QString& state, const QString& begin, const QString& qslRcvd,
                               const QString& eqslRcvd, const QString& lotwRcvd, const QString& band,
                               const QString& mode, const QString& propMode, const QString& wasVerified) {
    // Runs only with automatic recomputing switched on and WAS tracked; a QSO without a state has
    // no row to rebuild.
    if (!Options::AutoProgressRecomputeCheck() || !Options::RealtimeProgressDisplayCheck(2) || state.isEmpty())
        return;
    AwardTableKit::RunKeyRecompute(
        GetRecomputeInProgress, SetRecomputeInProgress, QStringLiteral("WASModule"),
        QStringLiteral("RecomputeWASStateProgress"), [&](AwardTableKit::KeyRecompute& frame) {
            // The step numbers mark how far the recompute got.
            frame.state = 0;
            const bool eqslCounts = Options::CounteQSLCheck();
            Common::DebugLog(QStringLiteral("RecomputeWASStateProgress, State = ") + state +
                             QStringLiteral(", eQSLVUCC = ") + (eqslCounts ? QStringLiteral("True") : QStringLiteral("False")));
            frame.state = 1;
            // The state's row: DC (that exact text) is Maryland's; the
            // search, as the database compares texts, ignores case.
            const QString code = state == QLatin1String("DC") ? QStringLiteral("MD") : state;
            KeyedRow row(AwardTables::WAS);
            frame.state = 3;
            if (!row.isOpen() || !row.find(code)) {
                frame.refuse(QStringLiteral("The WAS progress table contains no entry for state ") + code);
                return;
            }
            // The row's own spelling is taken because the search ignores case while the rebuild
            // compares exactly: for "md" the row gives "MD", and without it none of the state's
            // QSOs would be credited.
            const QString key = row.cell(0);
            const qint16 index = WASProgressTableDefinitions::GetStateIndex(key);
            double date = 0;
            if (!frame.begins(begin, date))
                return;
            frame.state = 5;
            const int bandColumn = propMode == QLatin1String("SAT") ? kSatColumn
                                                                    : WASProgressTableDefinitions::WASBandIndex(band);
            const int modeColumn = WASProgressTableDefinitions::WASModeIndex(mode);
            frame.state = 6;
            // Worked out from the confirmation items handed in for the QSO, with the eQSL option
            // telling whether the eQSL one counts.
            const int threshold =
                AwardTableKit::ChangedQSOThreshold({wasVerified, qslRcvd, eqslRcvd, lotwRcvd, eqslCounts});
            frame.state = 8;
            // Rebuilds when the weakest of the QSO's Mixed, band and mode cells lies below the
            // threshold. When all three have reached it, the costly pass over the state's QSOs is
            // left out.
            if (rowLevel(row, date, index, bandColumn, modeColumn) < threshold) {
                frame.state = 9;
                frame.rebuild(QStringLiteral("WAS"), code, [&] { rebuildState(key); });
            }
        });
}

} // namespace WASModule
