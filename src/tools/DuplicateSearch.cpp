#include "tools/DuplicateSearch.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Value.h"
#include "tools/BatchFrame.h"
#include "tools/DuplicateCheck.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace CorvelModule {

namespace {

bool dupAbort = false;

constexpr int kItemCount = 126;
constexpr double kMinute = 1.0 / 1440.0;

// A stored value that a merge counts as missing: Null (the layer stores an
// empty text so), an empty text, the no-date date, or 0 (a negative number,
// an antenna's elevation of -1 among them, is a value).
bool missing(const dao::Value& v, dao::FieldType type) {
    if (v.isNull())
        return true;
    switch (type) {
    case dao::FieldType::Text:
    case dao::FieldType::Memo:
        return v.toString().isEmpty();
    case dao::FieldType::Date:
        return v.toDouble() == platform::ole::kNoDate;
    case dao::FieldType::Long:
    case dao::FieldType::Integer: {
        return v.toLongLong() == 0;
    }
    default:
        return v.toDouble() == 0;
    }
}

// Fills each empty, unset or zero item of the group's first QSO that a
// merge may take with the value of the first later member that has one.
void mergeGroup(dao::Recordset& group, BatchFrame& frame) {
    std::array<dao::Value, kItemCount> taken;
    std::array<bool, kItemCount> filled{};
    std::array<bool, kItemCount> firstHad{};
    bool first = true;
    for (group.moveFirst(); !group.eof(); group.moveNext()) {
        for (int item = 0; item < kItemCount; ++item) {
            if (filled[item] || !DuplicateMergeField(item))
                continue;
            const auto type = static_cast<dao::FieldType>(QSOFieldType(item));
            dao::Value v = group.value(QSOFieldName(item));
            if (missing(v, type))
                continue;
            filled[item] = true;
            firstHad[item] = first;
            taken[item] = std::move(v);
        }
        first = false;
        frame.yield();
    }
    group.moveFirst();
    bool editing = false;
    for (int item = 0; item < kItemCount; ++item) {
        if (!filled[item] || firstHad[item])
            continue;
        if (!editing)
            group.edit();
        editing = true;
        group.setValue(QSOFieldName(item), taken[item]);
    }
    if (editing)
        group.update();
}

// The positions in the walk of the QSOs whose group the search must query:
// those the pre-check finds seen before (it is asked of every QSO with a
// call, band, mode and date, in the walk's order, as the search goes) and
// that have another QSO of the same call, band and mode (under the log's
// text collation) within the range, or whose own date the criteria may not
// find (not a whole second). One read of the walk, a sort, and a look at
// each QSO's neighbours: the group query, whose answer decides, runs only
// for QSOs that may have duplicates, however full the pre-check's table.
// The dates are compared two seconds wider than the criteria (whose
// bounds are whole seconds), and calls, bands and modes through a hash of
// their folds, which may join two of them but never parts one: every QSO
// the query would find with another is among them.
std::vector<qint64> rowsToQuery(dao::Recordset& rows, int range, BatchFrame& frame,
                                const std::function<void(qint64)>& read) {
    struct Seen {
        quint64 key;
        double begin;
        qint64 at;
    };
    const QString call = QSOFieldName(Item::Call);
    const QString band = QSOFieldName(Item::Band);
    const QString mode = QSOFieldName(Item::Mode);
    const QString begin = QSOFieldName(Item::QSO_Begin);
    std::vector<Seen> seen;
    std::vector<qint64> hits;
    qint64 at = 0;
    for (rows.moveFirst(); !rows.eof() && !dupAbort; rows.moveNext(), ++at) {
        const QString theCall = rows.value(call).toString();
        const QString theBand = rows.value(band).toString();
        const QString theMode = rows.value(mode).toString();
        const dao::Value theBegin = rows.value(begin);
        if (theCall.trimmed().isEmpty() || theBand.trimmed().isEmpty() || theMode.trimmed().isEmpty() ||
            theBegin.isNull())
            continue;
        const quint64 key = (quint64(qHash(dao::foldText(theCall), 37)) * 0x9E3779B97F4A7C15ull) ^
                            (quint64(qHash(dao::foldText(theBand), 41)) * 0xC2B2AE3D27D4EB4Full) ^
                            quint64(qHash(dao::foldText(theMode), 43));
        seen.push_back({key, theBegin.toDouble(), at});
        if (CheckDup(theCall, theBand, theMode))
            hits.push_back(static_cast<qint64>(seen.size() - 1));
        read(at + 1);
        frame.yield();
    }
    if (dupAbort || hits.empty())
        return {};
    std::vector<qint64> order(seen.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<qint64>(i);
    std::sort(order.begin(), order.end(), [&seen](qint64 a, qint64 b) {
        const Seen& x = seen[size_t(a)];
        const Seen& y = seen[size_t(b)];
        return x.key != y.key ? x.key < y.key : x.begin != y.begin ? x.begin < y.begin : a < b;
    });
    std::vector<qint64> place(seen.size());
    for (size_t i = 0; i < order.size(); ++i)
        place[size_t(order[i])] = static_cast<qint64>(i);
    const double reach = range * kMinute + 2.0 / 86400.0;
    const auto near = [&](qint64 from, qint64 to) {
        if (to < 0 || to >= static_cast<qint64>(order.size()))
            return false;
        const Seen& x = seen[size_t(order[size_t(from)])];
        const Seen& y = seen[size_t(order[size_t(to)])];
        return x.key == y.key && std::abs(x.begin - y.begin) <= reach;
    };
    std::vector<qint64> queried;
    for (const qint64 hit : hits) {
        const Seen& q = seen[size_t(hit)];
        const double seconds = q.begin * 86400.0;
        const bool wholeSecond = std::abs(seconds - std::round(seconds)) < 1e-3;
        const qint64 p = place[size_t(hit)];
        if (near(p, p - 1) || near(p, p + 1) || (range == 0 && !wholeSecond))
            queried.push_back(q.at);
    }
    return queried;
}

} // namespace

int DuplicateRangeMinutes(const QString& text) {
    bool ok = false;
    const int minutes = text.trimmed().toInt(&ok);
    return ok && minutes >= 0 && minutes <= 32767 ? minutes : 0;
}

void AbortDupCheck() { dupAbort = true; }
bool DupCheckAborted() { return dupAbort; }

qint64 FlagDuplicateQSOs(const DuplicateSearchWindow& window) {
    dupAbort = false;
    BatchFrame frame(QStringLiteral("FlagDuplicateQSOs"), QStringLiteral("this operation"), BatchFrame::Ending::Own);
    if (!frame.proceed())
        return -1;
    auto show = [&window](const QString& caption) {
        if (window.caption)
            window.caption(caption);
    };
    auto progress = [&window](qint64 done, qint64 total) {
        if (window.progress)
            window.progress(total > 0 ? static_cast<int>(1000 * done / total) : 0);
    };
    try {
        const QString call = QSOFieldName(Item::Call);
        const QString band = QSOFieldName(Item::Band);
        const QString mode = QSOFieldName(Item::Mode);
        const QString begin = QSOFieldName(Item::QSO_Begin);
        const QString select = QSOFieldName(Item::APP_Varnoke_SELECT);
        dao::Recordset& rows = frame.walk({call, band, mode, begin});
        if (rows.isEmpty()) {
            frame.endBeforeWalk();
            return 0;
        }
        progress(0, 1);
        show(QStringLiteral("Clearing Select items"));
        // The whole log's marks go in one statement.
        GetLogDatabase().setFieldWhere(QStringLiteral("QSOs"), select + QStringLiteral(" = 'Y'"), select,
                                       dao::Value(QString()));
        frame.yield();

        ClearDupCheckTable();
        show(QStringLiteral("Checking for duplicate QSOs"));
        progress(0, 1);
        const int range = DuplicateRangeMinutes(window.range ? window.range() : QString());
        // The first half of the progress is the reading of the walk, the
        // second the groups queried.
        const qint64 total = rows.recordCount();
        const std::vector<qint64> queried =
            rowsToQuery(rows, range, frame, [&](qint64 done) { progress(done, 2 * total); });
        qint64 marked = 0;
        for (const qint64 position : queried) {
            if (dupAbort)
                break;
            rows.setAbsolutePosition(static_cast<int>(position));
            const QString theCall = rows.value(call).toString();
            const QString theBand = rows.value(band).toString();
            const QString theMode = rows.value(mode).toString();
            const double at = rows.value(begin).toDouble();
            // Every value is bound when the criteria are translated; the
            // group query runs on the Call, Band, Mode, QSO_Begin index.
            QString criteria = QStringLiteral("(") + CriteriaEquals(call, theCall) + QStringLiteral(") and (") +
                               CriteriaEquals(band, theBand) + QStringLiteral(") and (") +
                               CriteriaEquals(mode, theMode) + QStringLiteral(") and (");
            if (range == 0)
                criteria += begin + QStringLiteral(" = #") + platform::ole::isoDateTime(at) + QStringLiteral("#)");
            else
                criteria += begin + QStringLiteral(" between #") +
                            platform::ole::isoDateTime(at - range * kMinute) + QStringLiteral("# and #") +
                            platform::ole::isoDateTime(at + range * kMinute) + QStringLiteral("#)");
            if (Common::GetDebug())
                Common::WriteErrorLog(QStringLiteral("CorvelModule.FlagDuplicateQSOs, Criteria = ") + criteria);
            rows.setFilter(criteria);
            dao::Recordset group = rows.openRecordset();
            const int n = group.isEmpty() ? 0 : group.recordCount();
            if (n == 0) {
                Common::WriteErrorLog(
                    QStringLiteral("CorvelModule.FlagDuplicateQSOs, duplicate search failure, Call = ") + theCall +
                    QStringLiteral(", Band = ") + theBand + QStringLiteral(", Mode = ") + theMode +
                    QStringLiteral(", Date = ") + platform::ole::isoDateTime(at));
                Common::WriteErrorLog(QStringLiteral("   Criteria = ") + criteria);
            } else if (n >= 2) {
                if (window.merge && window.merge())
                    mergeGroup(group, frame);
                group.moveFirst();
                for (group.moveNext(); !group.eof(); group.moveNext()) {
                    if (group.value(select).toString() == QStringLiteral("Y"))
                        continue;
                    group.edit();
                    group.setValue(select, dao::Value(QStringLiteral("Y")));
                    group.update();
                    ++marked;
                    frame.yield();
                }
            }
            group.close();
            progress(total + position + 1, 2 * total);
            frame.yield();
        }
        rows.setFilter(QString());
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        logSession().display().setLastFilter(8);
        filters.FilterDisplay(QStringLiteral("APP_Varnoke_SELECT='Y'"),
                              QStringLiteral("Filter: Select = 'Y' (duplicates)"), false);
        frame.yield();
        UpdateCaption(QString());
        return marked;
    } catch (const std::exception& e) {
        frame.fail(e);
        return -1;
    }
}

} // namespace CorvelModule
