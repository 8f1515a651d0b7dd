// The rebuild of one entity's DXCC progress row after an edit or a delete
// took away a QSO that may have given a cell its level.
//
// The row is raised again from the entity's QSOs taken in groups: one group
// per combination of band, mode, confirmation letters, satellite and
// propagation fields (and power while only QRP QSOs count). A raise takes the
// highest letter any QSO earns, so one QSO of a group that counts raises what
// all of them would. The groups are walked on the log's index on DXCCID with
// the columns the raise reads, one seek per group, each group's last entry
// standing for it; while only QRP QSOs count the log counts the groups in one
// statement instead, with the first and last callsign of its QSOs dated for
// DXCC and of those dated for CW DXCC. A group whose sample QSO leaves open
// whether it counts has its own QSOs read until one does.
//
// The Callsign Progress window, when it shows the QSO's callsign, is counted
// again from that callsign's QSOs, whether the entity was rebuilt or not.
#include "awards/dxcc/DXCCProgressUpdate.h"

#include "awards/AwardModules.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/CallsignProgressLink.h"
#include "awards/window/CallsignProgressUI.h"
#include "awards/dxcc/DXCCProgressFields.h"
#include "awards/NotificationWindow.h"
#include "awards/dxcc/PartialDXCCCredit.h"
#include "awards/dxcc/StatusStringGrid.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Database.h"
#include "platform/dao/Errors.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"
#include "reference/entities/MobileCallsigns.h"
#include "common/TextHelpers.h"

#include <QThread>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace {

constexpr int kRebuildBandModesField = 18, kRebuildCountryStatusField = 19;

// The log's index on the entity's progress columns: DXCCID, the eight group
// keys, TX_Power, QSO_Begin and Call (logdb/schema/QSOIndexes).
const QString kEntityProgressIndex = QStringLiteral("EntityProgress");
constexpr int kGroupKeys = 8;
enum IndexColumn { kIndexPower = 9, kIndexBegin = 10, kIndexCall = 11 };

// The callsign of a QSO dated on or after the date, Null for the others: its
// extremes in a group are two QSOs of that date class to test.
QString callFrom(const char* date) {
    return QStringLiteral("IIf([%1] >= %2, [%3], Null)")
        .arg(CorvelModule::QSOFieldName(Item::QSO_Begin), QLatin1String(date), CorvelModule::QSOFieldName(Item::Call));
}

// The keys, in the order of the log's index on the entity's progress columns
// (so that its groups stream from the index alone).
QStringList groupFields(bool qrp) {
    QStringList fields;
    for (int item : {Item::Band, Item::Mode, Item::QSL_Rcvd, Item::QSL_Sent, Item::APP_Varnoke_LotW_QSL_RCVD,
                     Item::APP_Varnoke_EQSL_QSL_RCVD, Item::SAT_NAME, Item::PROP_MODE})
        fields << CorvelModule::QSOFieldName(item);
    if (qrp)
        fields << CorvelModule::QSOFieldName(Item::TX_Power);
    return fields;
}

// A value as the QSO's item text reads it (GetQSOField).
QString itemText(const dao::Value& v, int item) {
    if (!v.isNull())
        return v.toString();
    const qint16 t = CorvelModule::QSOFieldType(item);
    return t == CorvelModule::kDoubleType || t == CorvelModule::kSingleType ? QStringLiteral("0") : QString();
}

// The filter of one group's QSOs: the entity and every key of the group.
QString groupFilter(const QString& code, const std::vector<dao::Value>& keys, const QStringList& fields) {
    QString filter = CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::DXCCID), code);
    for (int i = 0; i < fields.size(); ++i) {
        const dao::Value& v = keys[static_cast<size_t>(i)];
        filter += QStringLiteral(" And ");
        if (v.isNull())
            filter += QLatin1Char('[') + fields[i] + QStringLiteral("] Is Null");
        else if (v.isNumeric())
            filter += QLatin1Char('[') + fields[i] + QStringLiteral("] = ") + QString::number(v.toDouble(), 'g', 17);
        else
            filter += CorvelModule::CriteriaEquals(fields[i], v.toString());
    }
    return filter;
}

// One group of the entity's QSOs: its keys (the group fields' values) and
// what its samples tell: some QSO counts for DXCC (a callsign that counts,
// dated 1945-11-15 or later), and some such QSO also counts for CW DXCC
// (dated 1975 or later). Open: the samples leave that undecided, and the
// group's QSOs are to be read.
struct Group {
    std::vector<dao::Value> keys;
    bool dxcc = false, cw = false;
    bool dxccOpen = false, cwOpen = false;
};

bool sampleCounts(const dao::Value& call) { return !call.isNull() && CorvelModule::CallCountsForDXCC(call.toString()); }

// The groups counted in one statement, with each date class's first and last
// callsign as its samples.
std::vector<Group> countedGroups(dao::Database& db, const QString& code, const QStringList& fields) {
    std::vector<Group> groups;
    for (dao::GroupRow& g :
         db.groupRows(QStringLiteral("QSOs"), CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::DXCCID), code),
                      fields, {}, {callFrom("#1945-11-15#"), callFrom("#1975-01-01#")})) {
        Group group;
        group.keys = std::move(g.keys);
        group.cw = sampleCounts(g.least[1]) || sampleCounts(g.greatest[1]);
        group.dxcc = group.cw || sampleCounts(g.least[0]) || sampleCounts(g.greatest[0]);
        group.dxccOpen = !group.dxcc && !g.least[0].isNull();
        group.cwOpen = !group.cw && !g.least[1].isNull();
        groups.push_back(std::move(group));
    }
    return groups;
}

// The groups walked on the index, each with its last entry as its sample;
// false when the log lacks the index.
bool walkedGroups(dao::Database& db, const QString& code, std::vector<Group>& groups) {
    std::vector<std::vector<dao::Value>> entries;
    try {
        entries = db.lastOfGroups(QStringLiteral("QSOs"), kEntityProgressIndex, dao::Value(code), kGroupKeys);
    } catch (const platform::Error& e) {
        if (e.number() == dao::err::NoIndex)
            return false;
        throw;
    }
    static const double dxccFrom = platform::ole::fromDate(1945, 11, 15), cwFrom = platform::ole::fromDate(1975, 1, 1);
    for (std::vector<dao::Value>& entry : entries) {
        Group group;
        const dao::Value& begin = entry[kIndexBegin];
        bool dated = false;
        const double when = begin.isNumeric() ? begin.toDouble(&dated) : 0;
        const bool counts = dated && when >= dxccFrom && sampleCounts(entry[kIndexCall]);
        group.dxcc = counts;
        group.cw = counts && when >= cwFrom;
        group.dxccOpen = !group.dxcc;
        group.cwOpen = !group.cw;
        group.keys.assign(entry.begin() + 1, entry.begin() + 1 + kGroupKeys);
        groups.push_back(std::move(group));
    }
    return true;
}

// Decides what the samples left open from the group's QSOs read in turn, as
// the per-QSO update reads them.
void readOpenGroup(dao::Database& db, const QString& code, Group& g, const QStringList& fields, bool cwMatters) {
    if (!(!g.dxcc && g.dxccOpen) && !(cwMatters && !g.cw && g.cwOpen))
        return;
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"), groupFilter(code, g.keys, fields));
    for (; !qsos.eof() && !(g.cw || (g.dxcc && !cwMatters)); qsos.moveNext()) {
        const QString begin = CorvelModule::GetQSOField(qsos, Item::QSO_Begin);
        double date = 0;
        if (!Common::LocaleTextToDate(begin.trimmed(), date) || !CorvelModule::ValidDXCCQSOString(begin) ||
            !CorvelModule::CallCountsForDXCC(CorvelModule::GetQSOField(qsos, Item::Call)))
            continue;
        g.dxcc = true;
        g.cw = CorvelModule::ValidCWQSOString(begin);
    }
    qsos.close();
}

// The QRP rule on a group's power, as the per-QSO update reads it.
bool powerCounts(const dao::Value& power) {
    const QString text = itemText(power, Item::TX_Power).trimmed();
    bool read = false;
    double watts = text.toDouble(&read);
    if (!read && !Common::LocaleTextToNumber(text, watts))
        watts = -1;
    return watts > 0 && watts <= 5;
}

// Raises the entity's emptied row (current in progress) from its QSOs'
// groups. False when the row's code is not one the QSOs' DXCCID names
// exactly: the caller then replays the QSOs one by one.
bool raiseFromGroups(dao::Database& db, dao::Recordset& progress, const QString& code) {
    if (code.isEmpty() || CorvelModule::DXCCCodeOf(code) != code)
        return false;
    enum Key { kBand, kMode, kQSLRcvd, kQSLSent, kLotW, kEQSL, kSatName, kPropMode, kTXPower };
    const bool qrp = Options::DXCCQRPCheck();
    const QStringList fields = groupFields(qrp);
    std::vector<Group> groups;
    if (qrp || !walkedGroups(db, code, groups))
        groups = countedGroups(db, code, fields);
    std::array<dao::Value, 17> before;
    for (int field = 3; field <= kRebuildCountryStatusField; ++field)
        before[static_cast<size_t>(field - 3)] = progress.value(field);
    progress.edit();
    for (Group& g : groups) {
        const auto key = [&g](Key k) { return g.keys[static_cast<size_t>(k)]; };
        if (!itemText(key(kSatName), Item::SAT_NAME).trimmed().isEmpty() ||
            itemText(key(kPropMode), Item::PROP_MODE).toUpper().trimmed() == QLatin1String("SAT") ||
            (qrp && !powerCounts(key(kTXPower))))
            continue;
        const qint16 bandField = CorvelModule::BandProgressField(itemText(key(kBand), Item::Band).toUpper());
        const qint16 modeField = CorvelModule::ModeProgressField(itemText(key(kMode), Item::Mode).toUpper());
        readOpenGroup(db, code, g, fields, bandField != -1 && modeField == 15);
        if (!g.dxcc)
            continue;
        CorvelModule::SetProgressUpdated();
        bool partialCredit = false;
        const qint16 level = CorvelModule::DXCCQSOLevel(
            itemText(key(kQSLRcvd), Item::QSL_Rcvd), itemText(key(kQSLSent), Item::QSL_Sent),
            itemText(key(kLotW), Item::APP_Varnoke_LotW_QSL_RCVD), itemText(key(kEQSL), Item::APP_Varnoke_EQSL_QSL_RCVD),
            partialCredit);
        if (partialCredit)
            CorvelModule::ActivatePartialDXCCCredit();
        if (bandField != -1)
            CorvelModule::RaiseProgressCells(progress, level, bandField, modeField, g.cw);
    }
    bool raised = false;
    for (int field = 3; field <= kRebuildCountryStatusField && !raised; ++field)
        raised = !(progress.value(field) == before[static_cast<size_t>(field - 3)]);
    if (raised)
        progress.update();
    else
        progress.cancelUpdate();
    return true;
}

// The entity's QSOs replayed one by one through the per-QSO update.
void raiseFromQSOs(dao::Database& db, const QString& code, const std::function<void(int)>& advanced) {
    dao::Recordset qsos =
        db.openRecordset(QStringLiteral("QSOs"), CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::DXCCID), code));
    int done = 0;
    while (!qsos.eof()) {
        platform::forms::doEvents();
        CorvelModule::UpdateProgress(qsos, false, false, true);
        qsos.moveNext();
        advanced(++done);
    }
    qsos.close();
}

// The level a QSO's letter could have given a cell, plus one: a cell at this
// level or above did not need the QSO. -1 leaves the threshold as it is.
int letterThreshold(int service, const QString& letter) {
    if (letter.isEmpty() || letter == QLatin1String("R"))
        return 3;
    if (letter == QLatin1String("Y"))
        return 4;
    if (letter == QLatin1String("S"))
        return service == 2 ? -1 : 4;
    if (letter == QLatin1String("V") || letter == QLatin1String("X") || letter == QLatin1String("I"))
        return 100;
    if (letter == QLatin1String("E") || letter == QLatin1String("B") || letter == QLatin1String("M"))
        return service == 0 ? 100 : -1;
    return -1;
}

// Whether the entity's row (current in progress) may owe a cell to a QSO of
// these values; errors reading the row count as empty cells.
bool rebuildNeeded(const dao::Recordset& progress, const QString& qslRcvd, const QString& lotwRcvd,
                   const QString& eqslRcvd, const QString& band, const QString& mode) {
    const qint16 bandField = CorvelModule::BandProgressField(band);
    const qint16 modeField = CorvelModule::ModeProgressField(mode);
    if (bandField < 0 || modeField < 0)
        return true;
    int present = 0;
    try {
        present = std::min({CorvelModule::ProgressValue(CorvelModule::GetProgressField(progress, bandField)),
                            CorvelModule::ProgressValue(CorvelModule::GetProgressField(progress, modeField)),
                            CorvelModule::ProgressValue(StatusString::GetProgress(
                                CorvelModule::GetProgressField(progress, kRebuildBandModesField), bandField, modeField))});
    } catch (const std::exception&) {
        present = 0;
    }
    int threshold = 0;
    threshold = std::max(threshold, letterThreshold(0, qslRcvd));
    threshold = std::max(threshold, letterThreshold(1, lotwRcvd));
    if (Options::CounteQSLCheck())
        threshold = std::max(threshold, letterThreshold(2, eqslRcvd));
    return present < threshold;
}

// Whether the Callsign Progress window shows the callsign (the option on and
// its callsign the same text); errors read as no.
bool callsignProgressShown(const QString& callsign) {
    try {
        return Options::DisplayCallsignProgressCheck() && !callsign.isEmpty() &&
               platform::forms::hasDefaultInstance<CallsignProgressUI>() &&
               callsignProgressUI().Callsign.text() == callsign;
    } catch (const std::exception&) {
        return false;
    }
}

// The window's status string emptied (44 blanks); errors are ignored.
void clearCallsignProgress() {
    try {
        callsignProgressUI().StatusString.setText(StatusString::Initialize());
    } catch (const std::exception&) {
    }
}

// The notification window's progress bar over a rebuild's QSOs: set up with
// its tip, advanced, hidden again at the end.
class RebuildBar {
public:
    RebuildBar(bool shown, const QString& tip) : shown_(shown) {
        if (!shown_)
            return;
        platform::forms::ProgressBar& bar = notificationWindow().RecomputeProgress;
        bar.setToolTipText(tip);
        bar.setMin(0);
        bar.setMax(1000);
        bar.setValue(0);
        bar.setVisible(true);
    }
    ~RebuildBar() {
        if (!shown_)
            return;
        try {
            notificationWindow().RecomputeProgress.setVisible(false);
        } catch (const std::exception&) {
        }
    }
    void show(int done, int count) {
        if (shown_ && count > 0)
            notificationWindow().RecomputeProgress.setValue(std::min(1000.0, 1000.0 * done / count));
    }
    RebuildBar(const RebuildBar&) = delete;
    RebuildBar& operator=(const RebuildBar&) = delete;

private:
    bool shown_;
};

// The window's status string counted again from every QSO of the callsign,
// whatever its entity, as the previous-QSO display counts it.
void recountCallsignProgress(dao::Database& db, const QString& callsign, bool showBar) {
    CallsignProgressUI& window = callsignProgressUI();
    QString status = StatusString::Initialize();
    window.StatusString.setText(status);
    dao::Recordset qsos =
        db.openRecordset(QStringLiteral("QSOs"), CorvelModule::CriteriaEquals(CorvelModule::QSOFieldName(Item::Call), callsign));
    const int count = qsos.recordCount();
    if (count > 0)
        Common::DebugLog(QStringLiteral("RecomputeDXCCEntityProgress Recomputing callsign progress for ") + callsign +
                         QStringLiteral("; ") + QString::number(count) + QStringLiteral(" QSOs to update"));
    RebuildBar bar(showBar && count > 0, QStringLiteral("Progress of recomputing ") + callsign);
    CallsignProgressLink& cells = Link<CallsignProgressLink>::current();
    int done = 0;
    for (; !qsos.eof(); qsos.moveNext()) {
        platform::forms::doEvents();
        const auto item = [&qsos](int i) { return CorvelModule::GetQSOField(qsos, i); };
        const QString band = item(Item::Band), mode = item(Item::Mode);
        const QString rcvd = item(Item::QSL_Rcvd).toUpper(), sent = item(Item::QSL_Sent).toUpper();
        const QString lotw = item(Item::APP_Varnoke_LotW_QSL_RCVD).toUpper();
        const QString eqsl = item(Item::APP_Varnoke_EQSL_QSL_RCVD).toUpper();
        status = cells.UpdateCallsignProgress(band, mode, rcvd, sent, lotw, eqsl, status);
        // The user's digital mode counts in the digital row too.
        if (CorvelModule::ModeProgressField(mode) == 17)
            status = cells.UpdateCallsignProgress(band, QStringLiteral("RTTY"), rcvd, sent, lotw, eqsl, status);
        bar.show(++done, count);
    }
    qsos.close();
    window.StatusString.setText(status);
}

// The flags of a rebuild, given back however it ends: the command lock as the
// caller held it, the recompute flags clear, the default pointer.
class EntityRebuildFlags {
public:
    EntityRebuildFlags() { CorvelModule::SetEntityRecomputeRunning(true); }
    void begin(const QString& prefix) {
        CorvelModule::SetRecomputeInProgress(true);
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        hold();
        notify(QStringLiteral("Recomputing award progress for ") + prefix);
    }
    // The callsign window's recount alone: the pointer, the lock and the notice.
    void beginCallsign(const QString& callsign) {
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        hold();
        notify(QStringLiteral("Recomputing callsign progress for ") + callsign);
    }
    ~EntityRebuildFlags() {
        try {
            if (notified_)
                CorvelModule::RemoveUserNotification();
            logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
            CorvelModule::SetRecomputeInProgress(false);
            CorvelModule::SetEntityRecomputeRunning(false);
            // The lock as the caller held it, unless its holder gave it up
            // while the rebuild ran (a notice's yield).
            lock_.reset();
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.RecomputeDXCCEntityProgress (release)"));
        }
    }
    EntityRebuildFlags(const EntityRebuildFlags&) = delete;
    EntityRebuildFlags& operator=(const EntityRebuildFlags&) = delete;

private:
    void notify(const QString& message) {
        CorvelModule::NotifyUser(QStringLiteral("Varnoke Automatic Progress Update"), message);
        notified_ = true;
    }

    void hold() {
        if (!lock_)
            lock_.emplace();
    }

    std::optional<CommandInProgressScope> lock_;
    bool notified_ = false;
};

QString rebuildTitle() { return CorvelModule::GetProgramName() + QStringLiteral(": RecomputeDXCCEntityProgress"); }

// Empties the row (fields 3 to 19), trying again 1 ms apart; false after 11 failures.
bool clearRow(dao::Recordset& progress) {
    for (int retries = 0;; ++retries) {
        try {
            if (progress.editMode() != dao::EditMode::None)
                progress.cancelUpdate();
            progress.edit();
            for (int field = 3; field <= 17; ++field)
                progress.setValue(field, QString());
            progress.setValue(kRebuildCountryStatusField, QString());
            progress.setValue(kRebuildBandModesField, StatusString::Initialize());
            StatusString::UpdateGrid(awardProgressUI().DetailGrid, StatusString::Initialize(), Options::UserMode1Combo());
            progress.update();
            return true;
        } catch (const std::exception&) {
            Common::DebugLog(QStringLiteral("RecomputeDXCCEntityProgress can't update ProgressRecordset, Retries = ") +
                             QString::number(retries));
            if (retries + 1 > 10) {
                try {
                    if (progress.editMode() != dao::EditMode::None)
                        progress.cancelUpdate();
                } catch (const std::exception&) {
                }
                return false;
            }
            QThread::msleep(1);
            platform::forms::doEvents();
        }
    }
}

} // namespace

namespace CorvelModule {

void RecomputeDXCCEntityProgress(const QString& dxccPrefix, const QString& qslRcvd, const QString& lotwRcvd,
                                 const QString& eqslRcvd, const QString& band, const QString& mode,
                                 const QString& callsign, bool suppressQuindleUpdate) {
    int state = 1;
    try {
        Common::DebugLog(QStringLiteral("RecomputeDXCCEntityProgress, EntityPrefix = ") + dxccPrefix +
                         QStringLiteral(", OriginalBand = ") + band + QStringLiteral(", OriginalMode = ") + mode +
                         QStringLiteral(", OriginalCall = ") + callsign + QStringLiteral(", SuppressQuindleUpdate = ") +
                         Common::TrueFalseText(suppressQuindleUpdate));
        if (!Options::AutoProgressRecomputeCheck()) {
            Common::DebugLog(QStringLiteral("   AutoProgressRecomputeCheck disabled"));
            return;
        }
        if (dxccPrefix.isEmpty()) {
            Common::DebugLog(QStringLiteral("   EntityPrefix length is 0"));
            return;
        }
        if (GetEntityRecomputeRunning()) {
            Common::DebugLog(QStringLiteral("   RecomputeDXCCProgressFlag is set"));
            return;
        }
        EntityRebuildFlags flags;
        state = 2;
        dao::Recordset progress = GetProgressRecordset();
        progress.findFirst(CriteriaEquals(QStringLiteral("Prefix"), dxccPrefix));
        if (progress.noMatch()) {
            const QString text = QStringLiteral("The DXCC progress table contains no entry for DXCC prefix ") + dxccPrefix;
            platform::Dialogs::current().msgBox(text, platform::vbOKOnly, rebuildTitle());
            Common::DebugLog(QStringLiteral("   ") + text);
            return;
        }
        state = 5;
        dao::Database db = GetLogDatabase();
        if (!rebuildNeeded(progress, qslRcvd, lotwRcvd, eqslRcvd, band, mode)) {
            Common::DebugLog(QStringLiteral("   recompute not required"));
            if (callsignProgressShown(callsign)) {
                state = 20;
                flags.beginCallsign(callsign);
                recountCallsignProgress(db, callsign, true);
            }
            Common::DebugLog(QStringLiteral("RecomputeDXCCEntityProgress: complete"));
            return;
        }
        state = 40;
        Common::DebugLog(QStringLiteral("   recompute required"));
        flags.begin(dxccPrefix);
        const QString code = progress.value(0).toString();
        const dao::Bookmark row = progress.bookmark();
        Common::DebugLog(QStringLiteral("   clearing progress table record for ") + GetProgressField(progress, 1));
        if (!clearRow(progress)) {
            Common::DebugLog(QStringLiteral("RecomputeDXCCEntityProgress can't update ProgressRecordset after retrying"));
            platform::Dialogs::current().msgBox(
                QStringLiteral("Unable to update entity progress: please invoke the Recompute function on the Main "
                               "window's 'Check Progress' tab"),
                platform::vbOKOnly, rebuildTitle());
            return;
        }
        Common::DebugLog(QStringLiteral("   progress table record cleared for ") + GetProgressField(progress, 1));
        const bool callsignShown = callsignProgressShown(callsign);
        if (callsignShown)
            clearCallsignProgress();
        state = 50;
        const QString entityQSOs = CriteriaEquals(QSOFieldName(Item::DXCCID), code);
        // The entity's QSOs are counted only where the count shows: the
        // debug line and the bar of the per-QSO replay. Counting a busy
        // entity walks every entry of its index range (half a million for
        // the busiest of a log of a million QSOs), which the groups' raise
        // does not need: whether it has any QSO is one seek.
        std::optional<qint64> counted;
        const auto count = [&]() -> qint64 {
            if (!counted) {
                counted = 0;
                for (const dao::GroupRow& all : db.groupRows(QStringLiteral("QSOs"), entityQSOs, {}))
                    *counted += all.count;
            }
            return *counted;
        };
        SiblingProgressLink& siblings = Link<SiblingProgressLink>::current();
        if (db.hasRows(QStringLiteral("QSOs"), entityQSOs)) {
            if (Common::GetDebug())
                Common::DebugLog(QStringLiteral("RecomputeDXCCEntityProgress Recomputing award progress for ") +
                                 dxccPrefix + QStringLiteral("; ") + QString::number(count()) +
                                 QStringLiteral(" QSOs to update"));
            RebuildBar bar(true, QStringLiteral("Progress of recomputing ") + dxccPrefix);
            // The per-QSO update finds the row by the QSOs' DXCCID: the
            // groups raise it in place only when that is this row.
            progress.findFirst(CriteriaEquals(QStringLiteral("CountryCode"), DXCCCodeOf(code)));
            const bool sameRow = !progress.noMatch() && progress.bookmark() == row;
            progress.setBookmark(row);
            if (!sameRow || !raiseFromGroups(db, progress, code)) {
                const int total = static_cast<int>(count());
                raiseFromQSOs(db, code, [&bar, total](int done) { bar.show(done, total); });
            }
            // The bar full, whatever the count.
            bar.show(1, 1);
            state = 55;
            progress.setBookmark(row);
            awardProgressUI().ProgressGrid.repaintRows();
            platform::forms::doEvents();
            UpdateDetailGrid();
            siblings.QuindleUpdateStatus(code, GetProgressField(progress, kRebuildBandModesField));
        } else {
            state = 55;
            progress.setBookmark(row);
            siblings.QuindleUpdateStatus(code, GetProgressField(progress, kRebuildBandModesField));
            Common::DebugLog(QStringLiteral("RecomputeDXCCEntityProgress Recomputing award progress for ") + dxccPrefix +
                             QStringLiteral(" but no QSOs to update"));
        }
        if (callsignShown)
            recountCallsignProgress(db, callsign, false);
        Common::DebugLog(QStringLiteral("RecomputeDXCCEntityProgress: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.RecomputeDXCCEntityProgress, State = ") +
                                   QString::number(state) + QStringLiteral(", EntityPrefix = ") + dxccPrefix +
                                   QStringLiteral(", OriginalBand = ") + band + QStringLiteral(", OriginalMode = ") +
                                   mode + QStringLiteral(", OriginalCall = ") + callsign);
    }
}

} // namespace CorvelModule
