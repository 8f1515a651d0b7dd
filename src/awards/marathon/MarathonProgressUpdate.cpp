// CQ DX Marathon progress kept by QSO: which QSOs count for the tracked year,
// the country and zone rows a QSO raises to "W", the rows a new table starts
// with, and the rebuild of one row from the log when a changed or deleted QSO
// may have raised it.
#include "awards/marathon/MarathonModule.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/kit/AwardTableKit.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/NotificationWindow.h"
#include "awards/dxcc/ProgressUpdateChecks.h"
#include "awards/marathon/RegionModule.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/OleDate.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"
#include "reference/entities/MobileCallsigns.h"
#include "reference/myqth/MyQTHModule.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <array>
#include <cmath>

namespace MarathonModule {
namespace {

using AwardTableKit::KeyedRow;

const AwardTableKit::StatusScale kMarathonScale{MarathonStatusValue, MarathonStatusCharacter};

constexpr int kMixedColumn = 3, kFirstCell = 3, kColumnCount = 21;

// The items of a QSO the update reads, in the order of a rebuild group's
// values; the begin comes last and is not read by a rebuild, whose QSOs are
// those of the tracked year.
enum Slot {
    CallSlot, EntitySlot, RegionSlot, ZoneSlot, BandSlot, ModeSlot, QSLSlot, PowerSlot, MyQTHSlot, SatSlot, PropSlot,
    WAZVerifiedSlot, ZoneRiskSlot, CountryRiskSlot, BeginSlot, kSlotCount
};
constexpr std::array<int, kSlotCount> kQSOItems = {
    Item::Call,     Item::DXCCID,    Item::APP_Varnoke_REGION, Item::CQZ,         Item::Band,
    Item::Mode,     Item::QSL_Rcvd,  Item::TX_Power,           Item::MYQTHID,     Item::SAT_NAME,
    Item::PROP_MODE, Item::WAZVerified, Item::MarathonZoneRisk, Item::MarathonCountryRisk, Item::QSO_Begin};

struct MarathonItems {
    std::array<QString, kSlotCount> text;
    bool dated = false;
    double begin = 0;
    const QString& operator[](int slot) const { return text[static_cast<size_t>(slot)]; }
};

// The QSO's begin as stored (a date), or read from its text.
void readBegin(const dao::Recordset& qsos, MarathonItems& q) {
    const dao::Value v = qsos.value(CorvelModule::QSOFieldName(Item::QSO_Begin));
    q.dated = !v.isNull() && v.type() == dao::Value::Type::Date;
    if (q.dated) {
        q.begin = v.toDouble();
        return;
    }
    q.text[BeginSlot] = CorvelModule::GetQSOField(qsos, Item::QSO_Begin);
    q.dated = Common::LocaleTextToDate(q[BeginSlot].trimmed(), q.begin);
}

MarathonItems itemsOf(const dao::Recordset& qsos) {
    MarathonItems q;
    for (int i = 0; i < BeginSlot; ++i)
        q.text[static_cast<size_t>(i)] = CorvelModule::GetQSOField(qsos, kQSOItems[static_cast<size_t>(i)]);
    readBegin(qsos, q);
    return q;
}

// The power limit of the Marathon's option, when it names one: a QSO above
// it does not count.
std::optional<double> powerLimit() {
    double limit = 0;
    const QString max = Options::MaxPower().trimmed();
    if (Common::LocaleTextToNumber(max, limit) && std::round(limit) >= 0 && std::round(limit) <= 32767)
        return std::round(limit);
    return std::nullopt;
}

// The slots a rebuild of one row reads: those that decide whether a QSO
// counts, and those that decide the row's level. A zone's row does not look
// at the QSO's entity, region, card or country risk, an entity's not at its
// zone or zone risk, and the power only matters under a limit: the fewer the
// items, the fewer the groups the rebuild's query makes.
std::vector<int> rebuildSlots(bool zone) {
    std::vector<int> read;
    const bool powered = powerLimit().has_value();
    for (int slot = 0; slot < BeginSlot; ++slot) {
        const bool countryOnly =
            slot == EntitySlot || slot == RegionSlot || slot == QSLSlot || slot == CountryRiskSlot;
        const bool zoneOnly = slot == ZoneSlot || slot == ZoneRiskSlot;
        if ((zone && countryOnly) || (!zone && zoneOnly) || (slot == PowerSlot && !powered))
            continue;
        read.push_back(slot);
    }
    return read;
}

// A rebuild's group: its QSOs lie in the tracked year (the query's range);
// the values are those of the slots read.
MarathonItems itemsOf(const std::vector<dao::Value>& values, const std::vector<int>& readSlots) {
    MarathonItems q;
    for (size_t i = 0; i < values.size() && i < readSlots.size(); ++i)
        if (!values[i].isNull())
            q.text[static_cast<size_t>(readSlots[i])] = values[i].toString();
    q.dated = true;
    q.begin = MarathonProgressTableDefinitions::GetMarathonStartDate();
    return q;
}

QStringList rebuildFields(const std::vector<int>& readSlots) {
    QStringList fields;
    for (const int slot : readSlots)
        fields << CorvelModule::QSOFieldName(kQSOItems[static_cast<size_t>(slot)]);
    return fields;
}

// Why a QSO does not count for the Marathon ("" when it counts), as the
// trace gives it after "ignored "; invalidCall when its call is no callsign.
struct Verdict {
    bool counts = false;
    bool invalidCall = false;
    QString reason;
};

Verdict judge(const MarathonItems& q) {
    Verdict v;
    const QString& call = q[CallSlot];
    if (CorvelModule::IgnoreQSO(call)) {
        v.reason = QStringLiteral("Ignore ") + call;
    } else if (!MyQTHModule::GoodMarathonQTH(q[MyQTHSlot])) {
        v.reason = QStringLiteral("myQTHID = ") + q[MyQTHSlot];
    } else if (!q[SatSlot].trimmed().isEmpty()) {
        v.reason = QStringLiteral("SatName = ") + q[SatSlot];
    } else if (!MarathonPropagationPasses(q[PropSlot])) {
        v.reason = QStringLiteral("PropMode = ") + q[PropSlot];
    } else if (!CorvelModule::ValidCallsign(call)) {
        v.invalidCall = true;
        v.reason = QStringLiteral("Invalid Callsign = ") + call;
    } else if (CorvelModule::MaritimeQSO(call) || CorvelModule::AeronauticalQSO(call)) {
        v.reason = QString();
    } else if (!q.dated) {
        v.reason = QStringLiteral("Invalid Date");
    } else if (q.begin < MarathonProgressTableDefinitions::GetMarathonStartDate() ||
               // A QSO of the next year, logged before the tracked year is
               // moved on, would show as worked in a table that names the
               // year before: it counts for no year's table until then.
               q.begin >= MarathonProgressTableDefinitions::GetMarathonEndDate()) {
        v.reason = QStringLiteral("(band, mode, or date)");
    } else {
        if (const std::optional<double> limited = powerLimit()) {
            const double limit = *limited;
            // An empty power is the number field's 0.
            double power = 0;
            const QString text = q[PowerSlot].trimmed();
            if (!text.isEmpty() && !Common::LocaleTextToNumber(text, power))
                power = -1;
            if (power < 0) {
                v.reason = QStringLiteral("TXPower = ") + QString::number(power);
                return v;
            }
            if (power > limit) {
                v.reason = QStringLiteral("TXPower ") + text + QStringLiteral(" exceeds ") + QString::number(limit);
                return v;
            }
        }
        v.counts = true;
    }
    return v;
}

// The rows a counted QSO raises and the levels it gives them; entity and
// region as the spot collector's notice names them.
struct Contribution {
    QString countryCode;
    QString zoneCode;
    int entity = 0;
    QString region;
    int band = 4;
    int mode = 17;
    qint16 countryLevel = 0;
    qint16 zoneLevel = 0;
};

// The rows' codes alone (a rebuild passes over the QSOs of other rows
// before it judges them).
void codesOf(const MarathonItems& q, Contribution& c) {
    const QString dxcc = q[EntitySlot].trimmed();
    bool numeric = false;
    c.entity = static_cast<int>(dxcc.toDouble(&numeric));
    if (!numeric)
        c.entity = 0;
    c.region = q[RegionSlot].trimmed().toUpper();
    c.countryCode = dxcc;
    if (c.region == QLatin1String("YU8") && c.entity == 296) {
        c.entity = 522;
        c.countryCode = QStringLiteral("522");
        c.region.clear();
    }
    if (!c.region.isEmpty() && c.entity >= 0 && c.entity <= 999) {
        const qint16 entity = static_cast<qint16>(c.entity);
        const qint16 count = RegionModule::GetRegionCount(entity);
        for (qint16 position = 1; position <= count; ++position)
            if (RegionModule::GetRegionCode(RegionModule::GetRegionIDFromList(entity, position)).toUpper() == c.region) {
                c.countryCode = MarathonProgressTableDefinitions::GetMarathonCode(c.countryCode, c.region);
                break;
            }
    }
    if (c.countryCode == QString::number(c.entity))
        c.region.clear();
    bool zoneNumeric = false;
    const int zone = q[ZoneSlot].trimmed().toShort(&zoneNumeric);
    if (zoneNumeric && zone >= 1 && zone <= 40)
        c.zoneCode = QStringLiteral("Z") + QString::number(zone);
}

// The cells and levels, given the codes.
void cellsOf(const MarathonItems& q, Contribution& c) {
    c.band = MarathonProgressTableDefinitions::MarathonBandIndex(q[BandSlot].toUpper(), q.begin);
    c.mode = MarathonProgressTableDefinitions::MarathonModeIndex(q[ModeSlot].toUpper(), q.begin);
    const auto risky = [](const QString& risk) { return risk == QLatin1String("H") || risk == QLatin1String("I"); };
    const bool wazInvalid = q[WAZVerifiedSlot] == QLatin1String("I");
    c.countryLevel = risky(q[CountryRiskSlot]) || wazInvalid ||
                             (q[QSLSlot] == QLatin1String("I") && q[RegionSlot].trimmed().isEmpty())
                         ? 0
                         : 1;
    c.zoneLevel = risky(q[ZoneRiskSlot]) || wazInvalid ? 0 : 1;
}

Contribution contributionOf(const MarathonItems& q) {
    Contribution c;
    codesOf(q, c);
    cellsOf(q, c);
    return c;
}

const char* const kTrace = "MarathonModule.UpdateMarathonProgress: ";

// A QSO of an invalid call marked broken and listed in the recompute's
// report.
void markInvalidCall(dao::Recordset& qsos) {
    CorvelModule::MarkQSOBroken(qsos, QLatin1String(kTrace) + QStringLiteral("saving broken record, state = "), 3,
                                QStringLiteral("Broken: invalid callsign"));
}

// Raises the row's Mixed, band and mode cells to the level; true when one
// rose (the row is then saved).
bool raiseRow(KeyedRow& row, const Contribution& c, qint16 level) {
    bool changed = row.raise(kMixedColumn, level, kMarathonScale);
    changed = row.raise(c.band, level, kMarathonScale) || changed;
    changed = row.raise(c.mode, level, kMarathonScale) || changed;
    row.save();
    return changed;
}

// The highest level each cell of one row gets from the QSOs gathered.
class RowLevels {
public:
    void add(const Contribution& c, qint16 level) {
        for (const int column : {kMixedColumn, c.band, c.mode})
            cells_[static_cast<size_t>(column)] = std::max(cells_[static_cast<size_t>(column)], level);
    }
    bool has(int column) const {
        return column >= 0 && column < kColumnCount && cells_[static_cast<size_t>(column)] > 0;
    }
    void write(KeyedRow& row) const {
        for (int column = kFirstCell; column < kColumnCount; ++column)
            if (cells_[static_cast<size_t>(column)] > 0)
                row.set(column, MarathonStatusCharacter(cells_[static_cast<size_t>(column)]));
    }

private:
    std::array<qint16, kColumnCount> cells_{};
};

// Empties the code's row and applies the code's QSOs of the tracked year
// again: a zone's by its CQZ, a country's by its entity (522's with
// Serbia's QSOs in YU8, which count for it), on the QSOs' indexes.
// Kept (c): only the code's own row is raised, not the QSOs' other rows
// (their zones', their countries'): the rebuild's time goal on a long log
// is met by reading only the few QSOs that set the row's own cells, and
// raising the other rows needs every QSO of the code (80 times longer for
// the busiest entity of a 100,000-QSO year). Those rows, raised by each
// QSO's own update, are left as they are.
void rebuildCode(const QString& code) {
    AwardTableKit::KeyRebuild rebuild;
    rebuild.award = AwardTables::Marathon;
    rebuild.key = code;
    const bool zone = code.startsWith(QLatin1Char('Z'), Qt::CaseInsensitive);
    if (zone) {
        const int number = code.mid(1).toInt();
        rebuild.qsoField = CorvelModule::QSOFieldName(Item::CQZ);
        rebuild.qsoKeys = {QString::number(number)};
        if (number < 10)
            rebuild.qsoKeys << QStringLiteral("0") + QString::number(number);
    } else {
        rebuild.qsoField = CorvelModule::QSOFieldName(Item::DXCCID);
        rebuild.qsoKeys = {code.section(QLatin1Char('-'), 0, 0)};
        if (code == QLatin1String("522"))
            rebuild.qsoKeys << QStringLiteral("296");
    }
    const std::vector<int> readSlots = rebuildSlots(zone);
    rebuild.readFields = rebuildFields(readSlots);
    rebuild.where = AwardTableKit::BeginSpan(CorvelModule::QSOFieldName(Item::QSO_Begin),
                                             MarathonProgressTableDefinitions::GetMarathonStartDate(),
                                             MarathonProgressTableDefinitions::GetMarathonEndDate());
    rebuild.gateField = CorvelModule::QSOFieldName(Item::Call);
    rebuild.gate = [](const QString& call) {
        return !CorvelModule::IgnoreQSO(call) && CorvelModule::ValidCallsign(call) && !CorvelModule::MaritimeQSO(call) &&
               !CorvelModule::AeronauticalQSO(call);
    };
    rebuild.empty = [](KeyedRow& row) {
        for (int column = kFirstCell; column < kColumnCount; ++column)
            row.set(column, QString());
    };
    RowLevels levels;
    rebuild.apply = [&](const std::vector<dao::Value>& values) {
        const MarathonItems q = itemsOf(values, readSlots);
        Contribution c;
        codesOf(q, c);
        if ((zone ? c.zoneCode : c.countryCode).compare(code, Qt::CaseInsensitive) != 0 || !judge(q).counts)
            return;
        cellsOf(q, c);
        levels.add(c, zone ? c.zoneLevel : c.countryLevel);
    };
    rebuild.finish = [&levels](KeyedRow& row) { levels.write(row); };
    // A QSO raises only the Mixed cell and those of its band and mode: the
    // QSOs of one band and mode (on the index, whatever their other items)
    // are read one by one until their cells are set, most of them not at
    // all.
    rebuild.index = zone ? QStringLiteral("CQZoneProgress") : QStringLiteral("EntityProgress");
    rebuild.settleKeys = 2;
    rebuild.settled = [&levels](const std::vector<dao::Value>& keys) {
        const auto text = [](const dao::Value& v) { return v.isNull() ? QString() : v.toString().toUpper(); };
        const double start = MarathonProgressTableDefinitions::GetMarathonStartDate();
        return levels.has(kMixedColumn) &&
               levels.has(MarathonProgressTableDefinitions::MarathonBandIndex(text(keys[0]), start)) &&
               levels.has(MarathonProgressTableDefinitions::MarathonModeIndex(text(keys[1]), start));
    };
    {
        AwardTableKit::RebuildBar bar(QStringLiteral("Progress of recomputing Marathon"));
        rebuild.progress = bar.progress();
        AwardTableKit::RebuildKey(rebuild, CorvelModule::GetLogDatabase());
    }
    awardTab(AwardDisplays::Marathon).filterAgain();
}

QStringList seededRow(const QString& code, const QString& name, const QString& sortName) {
    QStringList row{code, name, sortName};
    while (row.size() < kColumnCount)
        row << QString();
    return row;
}

} // namespace

qint16 MarathonStatusValue(const QString& letter) {
    static const char* const worked[] = {"W", "V", "S", "C", "R", "X", "Q"};
    return std::any_of(std::begin(worked), std::end(worked), [&letter](const char* w) { return letter == QLatin1String(w); })
               ? 1
               : 0;
}

QString MarathonStatusCharacter(qint16 level) {
    return level >= 0 && level <= 4 ? QString(QLatin1Char(" WRCV"[level])) : QString();
}

namespace {
AwardKit::Descriptor::Raised raiseMarathon(dao::Recordset& qsos, bool flagBroken, int& state);
} // namespace

AwardKit::Descriptor::Raised RaiseMarathonProgress(dao::Recordset& qsos, bool flagBroken) {
    int state = 0;
    try {
        return raiseMarathon(qsos, flagBroken, state);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonModule.UpdateMarathonProgress, State = ") + QString::number(state));
        Common::WriteErrorLog(QStringLiteral("   GetQSOField(theRecordset, CallField) = ") +
                              CorvelModule::GetQSOField(qsos, Item::Call));
        Common::WriteErrorLog(QStringLiteral("   FlagBroken = ") + Common::TrueFalseText(flagBroken));
        return {};
    }
}

namespace {

AwardKit::Descriptor::Raised raiseMarathon(dao::Recordset& qsos, bool flagBroken, int& state) {
    state = 2;
    // Most QSOs of a long log are of other years: their date and the items
    // that may mark their call broken are all that is read of them.
    if (!Common::GetDebug()) {
        MarathonItems early;
        readBegin(qsos, early);
        if (!early.dated || early.begin < MarathonProgressTableDefinitions::GetMarathonStartDate() ||
            early.begin >= MarathonProgressTableDefinitions::GetMarathonEndDate()) {
            if (flagBroken) {
                for (const int slot : {CallSlot, MyQTHSlot, SatSlot, PropSlot})
                    early.text[static_cast<size_t>(slot)] =
                        CorvelModule::GetQSOField(qsos, kQSOItems[static_cast<size_t>(slot)]);
                if (judge(early).invalidCall)
                    markInvalidCall(qsos);
            }
            return {};
        }
    }
    const MarathonItems q = itemsOf(qsos);
    const bool tracing = Common::GetDebug();
    if (tracing)
        Common::DebugLog(QLatin1String(kTrace) + QStringLiteral("Call = ") + q[CallSlot] + QStringLiteral(", Satellite = ") +
                         q[SatSlot] + QStringLiteral(", PropMode = ") + q[PropSlot]);
    const Verdict verdict = judge(q);
    if (!verdict.counts) {
        if (verdict.invalidCall && flagBroken)
            markInvalidCall(qsos);
        if (tracing)
            Common::DebugLog(QLatin1String(kTrace) + QStringLiteral("ignored ") + verdict.reason);
        return {};
    }
    state = 5;
    const Contribution c = contributionOf(q);
    state = 11;
    KeyedRow row(AwardTables::Marathon);
    if (!row.isOpen())
        return {};
    state = 13;
    bool changed = false;
    if (!c.countryCode.isEmpty() && row.find(c.countryCode))
        changed = raiseRow(row, c, c.countryLevel);
    if (!c.zoneCode.isEmpty()) {
        if (row.find(c.zoneCode))
            changed = raiseRow(row, c, c.zoneLevel) || changed;
        else if (flagBroken)
            CorvelModule::MarkQSOBroken(qsos, QStringLiteral("MarathonModule.FindMarathonProgressEntry: saving broken record"),
                                        9, QString());
    }
    if (tracing)
        Common::DebugLog(QLatin1String(kTrace) + QStringLiteral("complete"));
    // The spot collector hears of a QSO only when a row rose.
    return {changed, changed};
}

} // namespace

ProgressNotice NoticeMarathon(const dao::Recordset& qsos) {
    const MarathonItems q = itemsOf(qsos);
    const Contribution c = contributionOf(q);
    return {QString(), q[BandSlot].toUpper(), q[ModeSlot].toUpper(),
            {CorvelModule::GetQSOField(qsos, Item::DXCCPrefix), QString::number(c.entity), c.region, q[ZoneSlot]},
            QString(), QString()};
}

void RebuildMarathonCode(const QString& code) {
    const QString upper = code.trimmed().toUpper();
    if (upper.isEmpty() || upper == QLatin1String("Z"))
        return;
    AwardTableKit::RebuildGuard guard(GetRecomputeInProgress, SetRecomputeInProgress);
    if (guard.entered())
        rebuildCode(upper);
}

void RecomputeMarathonZoneProgress(const QString& given, const QString& begin, const QString& qslRcvd,
                                   const QString& band, const QString& mode) {
    (void)qslRcvd, (void)band, (void)mode;
    // The rows' codes are upper case (the regions' codes as the CQ-WAE file
    // has them); a QSO's region may be typed in lower case.
    const QString code = given.trimmed().toUpper();
    if (!Options::AutoProgressRecomputeCheck() || code.isEmpty() || code == QLatin1String("Z"))
        return;
    AwardTableKit::RunKeyRecompute(
        GetRecomputeInProgress, SetRecomputeInProgress, QStringLiteral("MarathonModule"),
        QStringLiteral("RecomputeMarathonZoneProgress"), [&](AwardTableKit::KeyRecompute& frame) {
            Common::DebugLog(QStringLiteral("RecomputeMarathonZoneProgress, MarathonCode = ") + code);
            if (!Options::MarathonProgressDisplayCheck())
                return;
            frame.state = 3;
            KeyedRow row(AwardTables::Marathon);
            // A code without its row, or a begin that is no date (told),
            // ends the run at once, without its end.
            if (!row.isOpen() || !row.find(code))
                return frame.leave();
            double date = 0;
            if (!frame.begins(begin, date))
                return frame.leave();
            frame.state = 9;
            if (Common::GetDebug()) {
                // The QSOs of the code, as the rebuild selects them.
                const int dash = code.indexOf(QLatin1Char('-'));
                const QString filter =
                    dash >= 0 ? QStringLiteral("(DXCCID='") + code.left(dash) + QStringLiteral("') and (APP_Varnoke_REGION='") +
                                    code.mid(dash + 1) + QStringLiteral("')")
                    : code.startsWith(QLatin1Char('Z')) ? QStringLiteral("CQZ='") + code.mid(1) + QLatin1Char('\'')
                                                        : QStringLiteral("DXCCID='") + code + QLatin1Char('\'');
                Common::DebugLog(QStringLiteral("RecomputeMarathonZoneProgress, LogRecordset.Filter = ") + filter);
            }
            frame.rebuild(QStringLiteral("Marathon"), QStringLiteral("Marathon code ") + code, [&] { rebuildCode(code); });
        });
}

namespace {

// Appends the seeded rows in their order; a failure leaves those appended
// before it.
void collectSeedRows(dao::Database& db, SeedPlace& at, std::vector<QStringList>& rows) {
    const int year = MarathonProgressTableDefinitions::GetMarathonYear();
    at = {1, 0};
    if (db.hasTable(QStringLiteral("Progress"))) {
        struct Entity {
            QString code, prefix;
        };
        std::vector<Entity> entities;
        dao::Recordset progress = db.openRecordset(QStringLiteral("Progress"));
        while (!progress.eof()) {
            const QString code = progress.value(QStringLiteral("CountryCode")).toString();
            const int number = code.toInt();
            const bool deletedButCounted =
                (year <= 2010 && (number == 85 || number == 255)) || (year <= 2012 && number == 151);
            if (progress.value(QStringLiteral("Valid")).toBool() || deletedButCounted)
                entities.push_back({code, progress.value(QStringLiteral("Prefix")).toString()});
            progress.moveNext();
        }
        progress.close();
        std::stable_sort(entities.begin(), entities.end(), [](const Entity& a, const Entity& b) {
            return a.prefix.compare(b.prefix, Qt::CaseInsensitive) < 0;
        });
        for (const Entity& e : entities)
            rows.push_back(seededRow(e.code, e.prefix, e.prefix));
    }
    // Kosovo counts as entity 522, which has its own row.
    for (qint16 region = 0; region < 100; ++region) {
        at = {5, region};
        const RegionModule::RegionInfo r = RegionModule::GetRegionInfo(region);
        if (r.InUse && r.CQ && r.Code != QLatin1String("YU8"))
            rows.push_back(seededRow(
                MarathonProgressTableDefinitions::GetMarathonCode(QString::number(r.DXCCID), r.Code), r.Code, r.Code));
    }
    for (int zone = 1; zone <= 40; ++zone) {
        at = {7, zone};
        rows.push_back(seededRow(QStringLiteral("Z") + QString::number(zone), QStringLiteral("Zone ") + QString::number(zone),
                                 QStringLiteral("ZZZZZZZZ") + QString::number(zone).rightJustified(2, QLatin1Char('0'))));
    }
}

} // namespace

std::vector<QStringList> MarathonSeedRows(dao::Database& db, SeedPlace* place) {
    SeedPlace ignored;
    std::vector<QStringList> rows;
    collectSeedRows(db, place ? *place : ignored, rows);
    return rows;
}

void SeedMarathonProgress(dao::Database& db) {
    SeedPlace place;
    try {
        Common::DebugLog(QStringLiteral("MarathonModule.InitializeMarathonProgressTable: start"));
        // The rows met before a failure are added all the same.
        std::vector<QStringList> rows;
        std::exception_ptr failure;
        try {
            collectSeedRows(db, place, rows);
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        if (!failure)
            place = {8, 0};
        if (Common::GetDebug())
            for (const QStringList& row : rows)
                Common::DebugLog(QStringLiteral("MarathonModule.AddMarathonProgressTableEntry adding ") + row.value(0));
        // A row that cannot be added is reported and left out; the others
        // are added all the same.
        AwardTableKit::SeedRows(AwardTables::Marathon, db, rows,
                                [](const std::exception& e, int state, const QStringList&) {
                                    Common::ReportError(e, QStringLiteral("MarathonModule.AddMarathonProgressTableEntry, State = ") +
                                                               QString::number(state));
                                });
        if (failure)
            std::rethrow_exception(failure);
        Common::DebugLog(QStringLiteral("MarathonModule.InitializeMarathonProgressTable: complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("MarathonModule.InitializeMarathonProgressTable, State = ") +
                                   QString::number(place.state) + QStringLiteral(", I = ") + QString::number(place.i));
        dao::Recordset progress = AwardTables::ProgressRecordset(AwardTables::Marathon);
        CorvelModule::CloseQuietly(progress);
    }
}

void CreateMarathonProgressTableInLog() {
    if (AwardTableKit::CreateInLog(AwardTables::Marathon))
        ClearMarathonProgressFilter();
}

QString DestroyMarathonProgressTableInLog() { return AwardTableKit::DropFromLog(AwardTables::Marathon); }

bool MarathonPropagationPasses(const QString& propMode) {
    static const char* const modes[] = {"aur", "aue", "bs", "es", "fai", "f2", "ion",
                                        "ms",  "rs",  "tep", "tr", "gwave", "los"};
    const QString p = propMode.trimmed().toLower();
    if (p.isEmpty())
        return Options::IgnorePropagationModeCheck();
    return std::any_of(std::begin(modes), std::end(modes), [&p](const char* m) { return p == QLatin1String(m); });
}

} // namespace MarathonModule
