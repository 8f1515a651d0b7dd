#include "tools/DuplicateSearch.h"

#include "common/ErrorLog.h"
#include "logdb/Items.h"
#include "logdb/LogDisplayFilterLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"
#include "logdb/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Value.h"
#include "tools/BatchFrame.h"
#include "tools/DuplicateCheck.h"

#include <array>

namespace CorvelModule {

namespace {

bool dupAbort = false;

constexpr int kItemCount = 126;
constexpr double kMinute = 1.0 / 1440.0;

// A stored value that a merge counts as missing: Null (the layer stores an
// empty text so), an empty text, the no-date date, 0, or -1 for a Long.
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
        const qint64 n = v.toLongLong();
        return n == 0 || n == -1;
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
        if (rows.isEmpty())
            return 0;
        progress(0, 1);
        show(QStringLiteral("Clearing Select items"));
        // The whole log's marks go in one statement.
        GetLogDatabase().setFieldWhere(QStringLiteral("QSOs"), select + QStringLiteral(" = 'Y'"), select,
                                       dao::Value(QString()));
        frame.yield();

        ClearDupCheckTable();
        show(QStringLiteral("Checking for duplicate QSOs"));
        progress(0, 1);
        const qint64 total = rows.recordCount();
        qint64 visited = 0;
        qint64 marked = 0;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const QString theCall = rows.value(call).toString();
            const QString theBand = rows.value(band).toString();
            const QString theMode = rows.value(mode).toString();
            const dao::Value theBegin = rows.value(begin);
            if (!theCall.trimmed().isEmpty() && !theBand.trimmed().isEmpty() && !theMode.trimmed().isEmpty() &&
                !theBegin.isNull() && CheckDup(theCall, theBand, theMode)) {
                const int range = DuplicateRangeMinutes(window.range ? window.range() : QString());
                const double at = theBegin.toDouble();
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
            }
            progress(++visited, total);
            frame.yield();
            if (dupAbort)
                break;
        }
        rows.setFilter(QString());
        LogDisplayFilterLink& filters = Link<LogDisplayFilterLink>::current();
        filters.SetLastFilter(8);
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
