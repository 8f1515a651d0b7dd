// IOTA progress kept by QSO: the per-QSO raise of a group's cells (the QSO's
// IOTA item brought to its normal form) and the rebuild of one group from
// the log when a changed or deleted QSO may have set its cells.
#include "awards/iota/IOTAModule.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/NotificationWindow.h"
#include "awards/dxcc/ProgressUpdateChecks.h"
#include "awards/recompute/RecomputeActions.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/ShellLink.h"
#include "platform/ui/Dialogs.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/myqth/MyQTHModule.h"

#include <algorithm>

namespace {

using AwardTableKit::KeyedRow;

// Positions in the table's field order, the one seed writes; NAME, at 3, is not needed here. They
// also index the levels of a rebuild and are compared with the column found for a band, so a
// change of the field order has to reach all of these.
constexpr int kGroup = 0, kMixed = 1, kRsgb = 2, kHF = 4, kVHF = 5;

// Turns letters into values and back, which lets a raise compare the letter in a cell with a QSO's
// numeric status.
const AwardTableKit::StatusScale kIotaScale{IOTAModule::IOTAStatusValue,
                                            [](qint16 v) { return IOTAModule::IOTAStatusCharacter(v); }};

const char* const kSavingBroken = "IOTAModule.UpdateIOTAProgress: saving broken record, state = ";

// The row's three letters after the last raise, for the spot collector's
// notice (three blanks when the QSO counted for nothing).
QString& lastProgress() {
    // One text for the whole program: RaiseIOTAProgress writes it and NoticeIOTA reads it. It
    // tells of the latest raise only, so a notice has to be made before the next QSO is raised.
    static QString text;
    return text;
}

// Keeps each letter at its place in the three-character text: C, empty, C becomes "C C" and not
// "CC".
QString blankIfEmpty(const QString& letter) { return letter.isEmpty() ? QStringLiteral(" ") : letter; }

// Either case counts as deleted. Both the raise and the rebuild ask this before they write letters
// to a row.
bool deleted(const QString& rsgb) { return rsgb.toUpper() == QLatin1String("D"); }

// What the update and the rebuild read of a QSO.
struct IOTAItems {
    // The begin text is filled for the raise only; the rebuild gets its date as a value and leaves
    // this empty.
    QString call, band, begin, iota, myQTH;
    IOTAModule::IOTAConfirmationItems confirmation;
};

// The QSO's group and status once it passes the checks both share: a
// counted myQTH, a dated QSO from the start date, a group item that parses.
struct Contribution {
    // None covers several cases: an uncounted myQTH, no date, a date before the start, an empty
    // group item. RaiseIOTAProgress tells them apart afterwards. Status and column are filled in
    // for Counted alone.
    enum Outcome { None, InvalidCall, InvalidGroup, Counted } outcome = None;
    IOTAModule::IOTADesignator group;
    qint16 status = 0;
    int column = -1;
};

// The order of the checks decides what can be marked broken. The myQTH comes first, so a QSO from
// an uncounted one is not blamed for its callsign; the callsign comes before the date, so an
// invalid one is found even in an undated QSO or one without a group.
Contribution contributionOf(const IOTAItems& q, bool dated, double begin) {
    Contribution c;
    if (!MyQTHModule::GoodIOTAQTH(q.myQTH))
        return c;
    if (!CorvelModule::ValidCallsign(q.call)) {
        c.outcome = Contribution::InvalidCall;
        return c;
    }
    // The date is compared only if there is one, and a QSO exactly on the start date counts.
    if (!dated || begin < IOTAModule::IOTAAwardStartDate() || q.iota.trimmed().isEmpty())
        return c;
    c.group = IOTAModule::GetIota(q.iota);
    if (!c.group.valid) {
        c.outcome = Contribution::InvalidGroup;
        return c;
    }
    c.outcome = Contribution::Counted;
    // A counted QSO may still have status 0, and its band may belong to neither HF nor VHF; the
    // callers handle both.
    c.status = IOTAModule::IOTAConfirmationStatus(q.confirmation);
    c.column = IOTAProgressTableDefinitions::IOTABandCategoryProgressField(q.band);
    return c;
}

bool dateOf(const QString& text, double& date) { return Common::LocaleTextToDate(text.trimmed(), date); }

IOTAItems itemsOf(const dao::Recordset& qsos) {
    IOTAItems q;
    q.call = CorvelModule::GetQSOField(qsos, Item::Call);
    q.band = CorvelModule::GetQSOField(qsos, Item::Band);
    q.begin = CorvelModule::GetQSOField(qsos, Item::QSO_Begin);
    q.iota = CorvelModule::GetQSOField(qsos, Item::IOTA);
    q.myQTH = CorvelModule::GetQSOField(qsos, Item::MYQTHID);
    // Position i holds the item at position i of kIOTAConfirmationItems; rebuildFields keeps the
    // same order, so both paths hand the same array to IOTAConfirmationStatus.
    for (size_t i = 0; i < q.confirmation.size(); ++i)
        q.confirmation[i] = CorvelModule::GetQSOField(qsos, IOTAModule::kIOTAConfirmationItems[i]);
    return q;
}

// The items a group's rebuild reads, in the order of a group's values.
QStringList rebuildFields() {
    // The positions are a contract with the rebuild's apply step: 0 call, 1 band, 2 begin, 3
    // group, 4 myQTH, and the confirmation items from 5 on. An item added in the middle shifts the
    // numbers used there.
    QStringList fields;
    for (int item : {Item::Call, Item::Band, Item::QSO_Begin, Item::IOTA, Item::MYQTHID})
        fields << CorvelModule::QSOFieldName(item);
    for (int item : IOTAModule::kIOTAConfirmationItems)
        fields << CorvelModule::QSOFieldName(item);
    return fields;
}

// A value that is null or beyond the end reads as empty text, like an item left blank.
QString valueText(const std::vector<dao::Value>& values, size_t i) {
    return i < values.size() && !values[i].isNull() ? values[i].toString() : QString();
}

// Sets one row anew from the QSOs of its group, which can lower a letter where a raise cannot. The
// group must be in normal form, since each QSO's parsed group is compared with it. The callbacks
// hold the local levels by reference, so the rebuild has to run before this method returns.
void rebuildGroup(const QString& group) {
    // One level for each of the six columns, though only MIXED, HF and VHF are used. An HF QSO of
    // status 3 and a VHF one of status 4 leave MIXED 4, HF 3, VHF 4.
    std::array<qint16, 6> levels{};
    AwardTableKit::KeyRebuild rebuild;
    rebuild.award = AwardTables::IOTA;
    rebuild.key = group;
    rebuild.qsoField = CorvelModule::QSOFieldName(Item::IOTA);
    rebuild.qsoKeys = {group};
    rebuild.readFields = rebuildFields();
    // Only the status cells are emptied; the group, its RSGB status and its name come from the
    // reference and stay.
    rebuild.empty = [](KeyedRow& row) {
        for (int column : {kMixed, kHF, kVHF})
            row.set(column, QString());
    };
    rebuild.apply = [&levels, &group](const std::vector<dao::Value>& values) {
        IOTAItems q{valueText(values, 0), valueText(values, 1), QString(), valueText(values, 3), valueText(values, 4), {}};
        if (AwardUpdates::UncountedCall(q.call))
            return;
        bool dated = false;
        // A null begin, or one that does not convert to a number, leaves dated false, and
        // contributionOf then counts nothing.
        const double begin = values.size() > 2 && !values[2].isNull() ? values[2].toDouble(&dated) : 0;
        for (size_t i = 0; i < q.confirmation.size(); ++i)
            q.confirmation[i] = valueText(values, 5 + i);
        const Contribution c = contributionOf(q, dated, begin);
        // The item is parsed again for each QSO, so one that was read for this key but belongs to
        // another group adds nothing.
        if (c.outcome != Contribution::Counted || c.group.normal() != group)
            return;
        levels[kMixed] = std::max(levels[kMixed], c.status);
        // A band of neither category still counted for MIXED above; its column is no valid place
        // in the levels, hence the check.
        if (c.column == kHF || c.column == kVHF)
            levels[c.column] = std::max(levels[c.column], c.status);
    };
    rebuild.finish = [&levels](KeyedRow& row) {
        // A deleted group gets no letters, however many QSOs name it.
        if (deleted(row.cell(kRsgb)))
            return;
        for (int column : {kMixed, kHF, kVHF})
            if (levels[column] > 0)
                row.set(column, IOTAModule::IOTAStatusCharacter(levels[column]));
    };
    AwardTableKit::RebuildBar bar(QStringLiteral("Progress of recomputing IOTA"));
    // The progress callback comes from the bar, so the bar has to outlive the RebuildKey call.
    rebuild.progress = bar.progress();
    AwardTableKit::RebuildKey(rebuild, CorvelModule::GetLogDatabase());
    // The new letters may change which rows the tab's filters let through.
    awardTab(AwardDisplays::IOTA).filterAgain();
}

} // namespace

namespace IOTAModule {

// Raises the cells of one QSO's group and tells whether a row was found and changed. The flag
// decides only whether a faulty QSO is marked broken; the cells stay untouched either way. The
// state numbers go into the error log and the broken marks, so they should keep their meaning.
AwardKit::Descriptor::Raised RaiseIOTAProgress(dao::Recordset& qsos, bool flagBroken) {
    using Raised = AwardKit::Descriptor::Raised;
    using End = Raised::End;
    // How the update ends in the debug log: "complete" or "complete (no
    // change)".
    const auto ended = [](End end, bool found = false, bool changed = false) {
        Raised r{found, changed};
        r.end = end;
        return r;
    };
    // Set before the first exit, so that a QSO that counts for nothing does not show the letters
    // of the one before.
    lastProgress() = QStringLiteral("   ");
    int state = 0;
    QString criteria;
    try {
        // Most QSOs name no group: only their callsign's check is left (a
        // recompute marks an invalid one), so the other items are not read
        // unless the debug log tells how the update ended.
        if (CorvelModule::GetQSOField(qsos, Item::IOTA).trimmed().isEmpty()) {
            // Same order as contributionOf: an uncounted myQTH ends the matter before the callsign
            // can be marked.
            if (!MyQTHModule::GoodIOTAQTH(CorvelModule::GetQSOField(qsos, Item::MYQTHID)))
                return ended(End::NoChange);
            const QString call = CorvelModule::GetQSOField(qsos, Item::Call);
            state = 2;
            if (!CorvelModule::ValidCallsign(call)) {
                if (flagBroken) {
                    state = 3;
                    CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 3,
                                                QStringLiteral("Broken: invalid callsign"));
                }
                return ended(End::NoChange);
            }
            state = 4;
            double begin = 0;
            // The begin is read only with the debug log on. Without it an undated QSO ends as
            // Complete here, with it as NoChange; no cell is touched in either case.
            const bool undated = Common::GetDebug() && !CorvelModule::MaritimeQSO(call) &&
                                 !CorvelModule::AeronauticalQSO(call) &&
                                 !dateOf(CorvelModule::GetQSOField(qsos, Item::QSO_Begin), begin);
            return ended(undated ? End::NoChange : End::Complete);
        }
        const IOTAItems q = itemsOf(qsos);
        double begin = 0;
        const bool dated = dateOf(q.begin, begin);
        state = 2;
        const Contribution c = contributionOf(q, dated, begin);
        // Of the reasons behind None, only the uncounted myQTH ends here; a missing date, an early
        // date and an empty group are sorted out further down.
        if (c.outcome == Contribution::None && !MyQTHModule::GoodIOTAQTH(q.myQTH))
            return ended(End::NoChange);
        if (c.outcome == Contribution::InvalidCall) {
            if (flagBroken) {
                state = 3;
                CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 3,
                                            QStringLiteral("Broken: invalid callsign"));
            }
            return ended(End::NoChange);
        }
        // A mobile call at sea or in the air is judged after its callsign's
        // check, so that a recompute still marks an invalid one.
        state = 3;
        // This also comes before the group's check, so a mobile call with an unreadable group is
        // not marked broken for it.
        if (CorvelModule::MaritimeQSO(q.call) || CorvelModule::AeronauticalQSO(q.call))
            return ended(End::Complete);
        state = 4;
        // No date ends as NoChange, whereas a date before the start ends as Complete below.
        if (!dated)
            return ended(End::NoChange);
        state = 5;
        if (c.outcome == Contribution::InvalidGroup) {
            if (flagBroken) {
                state = 6;
                CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 6,
                                            QStringLiteral("Broken: invalid IOTA group ") + q.iota);
            }
            return ended(End::NoChange);
        }
        // Before the start date, or no group: nothing to count.
        if (c.outcome != Contribution::Counted)
            return ended(End::Complete);
        const QString normal = c.group.normal();
        // Compared with the untrimmed item, so any difference in writing leads to a correction. It
        // comes before the status is looked at: a QSO that raises nothing still gets its group
        // corrected.
        if (q.iota != normal) {
            state = 7;
            Common::DebugLog(QStringLiteral("IOTAModule.UpdateIOTAProgress: correcting IOTA group from ") + q.iota +
                             QStringLiteral(" to ") + normal + QStringLiteral(", state = 7"));
            // An edit already under way is continued, not started a second time.
            if (qsos.editMode() == dao::EditMode::None)
                qsos.edit();
            qsos.setValue(CorvelModule::QSOFieldName(Item::IOTA), normal);
            CorvelModule::SaveQSOQuietly(qsos);
            CorvelModule::ReportRecomputeAction(
                QStringLiteral("corrected IOTA group from ") + q.iota + QStringLiteral(" to ") + normal, qsos);
        }
        // The group counts as found although its row was not looked up; there is nothing to raise.
        if (c.status == 0)
            return ended(End::Complete, true);
        state = 10;
        KeyedRow row(AwardTables::IOTA);
        if (!row.isOpen())
            return ended(End::NoChange);
        state = 11;
        // Kept for the error log alone; the search below takes the group itself.
        criteria = QStringLiteral("GROUP = '") + normal + QLatin1Char('\'');
        // The item parsed well, yet the table has no such group, which is a different fault from
        // an unreadable one and carries its own state, 13.
        if (!row.find(normal)) {
            state = 12;
            if (flagBroken) {
                state = 13;
                CorvelModule::MarkQSOBroken(qsos, QLatin1String(kSavingBroken), 13,
                                            QStringLiteral("Broken: unknown IOTA group ") + normal);
            }
            return ended(End::NoChange);
        }
        state = 14;
        // The row exists but must not gain letters, so the result is found without a change, and
        // the notice text stays blank.
        if (deleted(row.cell(kRsgb)))
            return ended(End::Complete, true);
        state = 15;
        bool changed = row.raise(kMixed, c.status, kIotaScale);
        // The raise stands to the left of the "or" on purpose: the other way round, a change of
        // MIXED would skip the raise of the band's cell.
        if (c.column == kHF || c.column == kVHF)
            changed = row.raise(c.column, c.status, kIotaScale) || changed;
        state = 18;
        row.save();
        state = 20;
        // Always in the order MIXED, HF, VHF: confirmed in the first two and empty in the third
        // gives "CC" and a blank.
        lastProgress() = blankIfEmpty(row.cell(kMixed)) + blankIfEmpty(row.cell(kHF)) + blankIfEmpty(row.cell(kVHF));
        state = 23;
        return ended(End::Complete, true, changed);
    } catch (const std::exception& e) {
        // The log names the routine UpdateIOTAProgress, so that is the name to search for.
        Common::ReportError(e, QStringLiteral("IOTAModule.UpdateIOTAProgress, state = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   GetQSOField(theRecordset, CallField) = ") +
                              CorvelModule::GetQSOField(qsos, Item::Call));
        Common::WriteErrorLog(QStringLiteral("   FlagBroken = ") + Common::TrueFalseText(flagBroken));
        Common::WriteErrorLog(QStringLiteral("   theCriteria = ") + criteria);
        // A failure between the two switches of a save leaves the spot
        // collector's notices on again.
        Link<SiblingProgressLink>::current().IgnorePLUpdate(false);
        return ended(End::Failed);
    }
}

void RebuildIOTAGroup(const QString& group) {
    // Works on the same recompute flag as RecomputeIOTAProgress; if the guard is not entered, the
    // call ends without a word.
    AwardTableKit::RebuildGuard guard(GetRecomputeInProgress, SetRecomputeInProgress);
    if (guard.entered())
        rebuildGroup(group);
}

// How far the row has come for a QSO's band: the lower of MIXED and the band's own cell. MIXED 4
// with HF 3 gives 3 for an HF QSO, but 4 for a band of neither category.
int IOTARowLevel(const QString& mixed, const QString& hf, const QString& vhf, int bandColumn, bool beforeStart) {
    if (beforeStart)
        return 0;
    int level = CorvelModule::ProgressValue(mixed);
    if (bandColumn == kHF)
        level = std::min(level, int(CorvelModule::ProgressValue(hf)));
    else if (bandColumn == kVHF)
        level = std::min(level, int(CorvelModule::ProgressValue(vhf)));
    return level;
}

// The level below which the row is rebuilt for a QSO with these items; RecomputeIOTAProgress
// compares it with IOTARowLevel. Letters are matched exactly, upper case only.
int IOTAThreshold(const QString& qslRcvd, const QString& lotwRcvd, const QString& clubLogRcvd,
                  const QString& iotaVerified) {
    // The IOTA item outranks the others: V or S settles the result before the QSL, LoTW and Club
    // Log items are looked at.
    if (iotaVerified == QLatin1String("V"))
        return 100;
    if (iotaVerified == QLatin1String("S"))
        return 4;
    auto is = [](const QString& text, std::initializer_list<const char*> letters) {
        return std::any_of(letters.begin(), letters.end(), [&](const char* l) { return text == QLatin1String(l); });
    };
    // A QSL letter in none of the lists leaves 0, which no level from 0 up falls below, unless an
    // online item sets more.
    int threshold = 0;
    if (qslRcvd.isEmpty() || qslRcvd == QLatin1String("R"))
        threshold = 3;
    else if (is(qslRcvd, {"Y", "S", "V", "E", "B", "M"}))
        threshold = 4;
    else if (is(qslRcvd, {"X", "I"}))
        threshold = 100;
    for (const QString* online : {&lotwRcvd, &clubLogRcvd}) {
        if (threshold >= 100)
            break;
        if (is(*online, {"Y", "S", "V"}))
            threshold = 4;
        else if (is(*online, {"X", "I"}))
            threshold = 100;
    }
    return threshold;
}

} // namespace IOTAModule

ProgressNotice IOTAModule::NoticeIOTA(const dao::Recordset& qsos) {
    // Parsed afresh from the record, while the letters come from the last raise: both belong
    // together only if that raise was for this QSO.
    const QString group = GetIota(CorvelModule::GetQSOField(qsos, Item::IOTA)).normal();
    return {QString(), CorvelModule::GetQSOField(qsos, Item::Band).toUpper(), QString(), {group}, lastProgress(), {}};
}

void IOTAModule::RecomputeIOTAProgress(const QString& group, const QString& qslRcvd, const QString& lotwRcvd,
                                       const QString& clubLogRcvd, const QString& iotaVerified, const QString& band,
                                       const QString& begin) {
    // An empty group has no row to rebuild, so it is dropped before a recompute is begun.
    if (!Options::AutoProgressRecomputeCheck() || !AwardTables::DisplayOptionOn(AwardTables::IOTA) || group.isEmpty())
        return;
    AwardTableKit::RunKeyRecompute(
        GetRecomputeInProgress, SetRecomputeInProgress, QStringLiteral("IOTAModule"),
        QStringLiteral("RecomputeIOTAProgress"), [&](AwardTableKit::KeyRecompute& frame) {
            Common::DebugLog(QStringLiteral("IOTAModule.RecomputeIOTAProgress, IOTA = ") + group);
            frame.state = 2;
            KeyedRow row(AwardTables::IOTA);
            // The group is looked up as given, without being brought to normal form; without a row
            // there is nothing to do.
            if (!row.isOpen() || !row.find(group))
                return;
            frame.state = 3;
            double date = 0;
            if (!frame.begins(begin, date))
                return;
            frame.state = 4;
            // A band of neither category may still have raised MIXED: its row
            // level is MIXED's alone.
            const int column = IOTAProgressTableDefinitions::IOTABandCategoryProgressField(band);
            frame.state = 5;
            const int level = IOTARowLevel(row.cell(kMixed), row.cell(kHF), row.cell(kVHF), column,
                                           date < IOTAAwardStartDate());
            frame.state = 6;
            // The rebuild reads the group's QSOs, so it runs only if needed: level 3 against
            // threshold 4 rebuilds, level 4 against 4 leaves the row as it is.
            if (level < IOTAThreshold(qslRcvd, lotwRcvd, clubLogRcvd, iotaVerified)) {
                frame.state = 9;
                // The key is taken from the row itself, so the rebuild uses the table's own
                // writing of the group.
                frame.rebuild(QStringLiteral("IOTA"), group, [&] { rebuildGroup(row.cell(kGroup)); });
            }
        });
}
