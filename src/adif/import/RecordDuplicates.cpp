// The record import's duplicate check and merge, subdivision flags and the
// award updates of the stored QSO.
#include "adif/import/DuplicateCheckLink.h"
#include "adif/import/RecordImport.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "adif/import/RecordSteps.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/window/CallsignProgressUI.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/dao/Collation.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace ADIF {

namespace {


// An empty value also matches Null, the layer's form of empty text.
QString equalsCriterion(int item, const QString& value) {
    const QString name = CorvelModule::QSOFieldName(item);
    if (value.isEmpty())
        return QStringLiteral("([") + name + QStringLiteral("] Is Null OR [") + name + QStringLiteral("] = '')");
    return CorvelModule::CriteriaEquals(name, value);
}

QString dateLiteral(double date) { return QLatin1Char('#') + platform::ole::isoDateTime(date) + QLatin1Char('#'); }

// The merge's candidates: the items a merge may take that the record gives
// (an empty imported value is never taken), with their fields' names.
struct MergeCandidates {
    std::vector<int> items;
    QStringList names;
};

MergeCandidates mergeCandidates(QSORecord& rec) {
    MergeCandidates c;
    DuplicateCheckLink& merge = Link<DuplicateCheckLink>::current();
    for (int item = 0; item < Item::Count; ++item) {
        if (!merge.DuplicateMergeField(item) || RecordSteps::Imported(rec, item).isEmpty())
            continue;
        c.items.push_back(item);
        c.names << CorvelModule::QSOFieldName(item);
    }
    return c;
}

// Items a merge takes from the record when the logged QSO (whose values of
// the candidates are `current`) lacks them, with their new values.
std::vector<std::pair<QString, dao::Value>> mergeTaken(QSORecord& rec, const MergeCandidates& candidates,
                                                       const std::vector<dao::Value>& current) {
    std::vector<std::pair<QString, dao::Value>> taken;
    for (size_t i = 0; i < candidates.items.size(); ++i) {
        const int item = candidates.items[i];
        const QString& name = candidates.names[static_cast<qsizetype>(i)];
        const QString imported = RecordSteps::Imported(rec, item);
        const dao::Value& held = current[i];
        bool take = false;
        dao::Value newValue;
        switch (CorvelModule::QSOFieldType(item)) {
        case CorvelModule::kTextType:
        case CorvelModule::kMemoType:
            // The layer stores empty text as Null: both count as lacking.
            take = (held.isNull() || held.toString().isEmpty()) && !imported.isEmpty();
            newValue = imported;
            break;
        case CorvelModule::kDateType: {
            double d = 0;
            const bool noDate = held.isNull() || held.toString().startsWith(platform::ole::kNoDateText);
            take = noDate && !imported.isEmpty() && Common::IsDate(imported) &&
                   platform::ole::parse(imported.trimmed(), d) &&
                   !platform::ole::isoDate(d).startsWith(platform::ole::kNoDateText);
            newValue = platform::ole::isoDateTime(d);
            break;
        }
        case CorvelModule::kLongType: {
            // -1 is the stored form of a missing Long.
            const bool lacking = held.isNull() || held.toString() == QLatin1String("0") ||
                                 held.toString() == QLatin1String("-1");
            double n = 0;
            take = lacking && RecordSteps::ReadImportedNumber(imported, n) && n != 0 && n == std::floor(n);
            newValue = static_cast<int>(n);
            break;
        }
        case CorvelModule::kDoubleType:
        case CorvelModule::kSingleType: {
            // (A number held as one is read as it is, without its text.)
            const bool number = held.type() == dao::Value::Type::Double || held.type() == dao::Value::Type::Single;
            const bool lacking = held.isNull() || (number ? held.toDouble() : held.toString().toDouble()) == 0;
            double n = 0;
            // Read with the locale that wrote it.
            take = lacking && RecordSteps::ReadImportedNumber(imported, n) && n != 0;
            newValue = n;
            break;
        }
        default:
            break;
        }
        if (!take)
            continue;
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("   harvesting ") + name + QStringLiteral(": ") + imported);
        taken.emplace_back(name, std::move(newValue));
    }
    return taken;
}

// Writes what a merge takes into the logged QSO, the first of those meeting
// the criteria in QSO_Begin's order.
void mergeInto(QSORecord& rec, const QString& criteria, const std::vector<std::pair<QString, dao::Value>>& taken) {
    dao::Recordset logged = CorvelModule::GetLogDatabase().openRecordset(
        QStringLiteral("QSOs"), criteria, CorvelModule::QSOFieldName(Item::QSO_Begin));
    if (logged.recordCount() > 0) {
        logged.edit();
        for (const auto& [name, value] : taken)
            logged.setValue(name, value);
        logged.update();
        // The merged QSO counts for award progress like any changed QSO.
        logged.setBookmark(logged.lastModified());
        RecordSteps::ApplyAwardUpdates(logged, false);
        RefreshCallsignProgressFor(RecordSteps::Imported(rec, Item::Call));
    }
    logged.close();
}

// The hash the noted starts are kept under (FNV-1a over the UTF-16 of the
// texts as the log's text collation folds them, each closed by a 0): equal
// for triples the collation finds equal (Null as the empty text). ASCII is
// folded inline, as the collation folds it, without a copy.
void hashFolded(quint64& h, QStringView text) {
    auto add = [&h](char16_t unit) {
        h ^= unit;
        h *= 1099511628211ULL;
    };
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        for (const QChar c : text)
            add(c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + 32) : c.unicode());
    } else {
        for (const QChar c : dao::foldText(text))
            add(c.unicode());
    }
    add(0);
}

quint64 storedStartKey(QStringView call, QStringView band, QStringView mode) {
    quint64 h = 14695981039346656037ULL;
    hashFolded(h, call);
    hashFolded(h, band);
    hashFolded(h, mode);
    return h;
}

// Whether a noted start could meet the search's window (or, without one, its
// second): a little wider than the window, as the search's limits are whole
// seconds.
bool storedStartNear(const ImportState& s, quint64 key, double start, int rangeMinutes) {
    const auto found = s.StoredStarts.constFind(key);
    if (found == s.StoredStarts.constEnd())
        return false;
    const double reach = (rangeMinutes > 0 ? rangeMinutes / 1440.0 : 0.0) + 2.0 / 86400.0;
    const auto first = std::lower_bound(found->begin(), found->end(), start - reach);
    return first != found->end() && *first <= start + reach;
}

} // namespace

QString DuplicateCriteria(QSORecord& rec, double start, int rangeMinutes, const ImportOptions& options) {
    QString criteria = equalsCriterion(Item::Call, RecordSteps::Imported(rec, Item::Call)) + QStringLiteral(" AND ") +
                       equalsCriterion(Item::Band, RecordSteps::Imported(rec, Item::Band)) + QStringLiteral(" AND ") +
                       equalsCriterion(Item::Mode, RecordSteps::Imported(rec, Item::Mode));
    const QString begin = QLatin1Char('[') + CorvelModule::QSOFieldName(Item::QSO_Begin) + QLatin1Char(']');
    const double whole = start;
    if (rangeMinutes > 0)
        criteria += QStringLiteral(" AND ") + begin + QStringLiteral(" >= ") +
                    dateLiteral(whole - rangeMinutes / 1440.0) + QStringLiteral(" AND ") + begin +
                    QStringLiteral(" <= ") + dateLiteral(whole + rangeMinutes / 1440.0);
    else
        criteria += QStringLiteral(" AND ") + begin + QStringLiteral(" = ") + dateLiteral(whole);
    if (options.ImportDuplicatesCheckSubdivisions)
        criteria += QStringLiteral(" AND ") + equalsCriterion(Item::State, RecordSteps::Imported(rec, Item::State)) + QStringLiteral(" AND ") +
                    equalsCriterion(Item::CNTY, RecordSteps::Imported(rec, Item::CNTY));
    if (options.ImportDuplicateCheckGridsquares)
        criteria += QStringLiteral(" AND ") + equalsCriterion(Item::GRIDSQUARE, RecordSteps::Imported(rec, Item::GRIDSQUARE));
    return criteria;
}

void SeedDuplicatePreCheck(ImportContext& ctx) {
    DuplicateCheckLink& table = Link<DuplicateCheckLink>::current();
    table.ClearDupCheckTable();
    ImportState& s = ctx.state;
    s.DupCheckTableSeeded = false;
    // One row per Call, Band and Mode of the log, read through the index
    // that starts with them; a case variant of a triple shares its slot.
    const std::vector<dao::GroupRow> triples = CorvelModule::GetLogDatabase().groupRows(
        QStringLiteral("QSOs"), QString(),
        {CorvelModule::QSOFieldName(Item::Call), CorvelModule::QSOFieldName(Item::Band),
         CorvelModule::QSOFieldName(Item::Mode)});
    auto text = [](const dao::Value& v) { return v.isNull() ? QString() : v.toString(); };
    platform::forms::TimeSlicedYield yield;
    for (const dao::GroupRow& triple : triples) {
        table.CheckDup(text(triple.keys[0]), text(triple.keys[1]), text(triple.keys[2]));
        yield.yield();
    }
    s.DupCheckTableSeeded = true;
    s.StoredStarts.clear();
    s.StoredStartsComplete = triples.empty();
    Common::DebugLog(QStringLiteral("ADIF.ImportQSOs: duplicate pre-check table seeded with ") +
                     QString::number(triples.size()) + QStringLiteral(" triples"));
}

namespace RecordSteps {

bool HandleDuplicate(QSORecord& rec, ImportContext& ctx, dao::Recordset& rs, double start, bool fromFile, const ImportOptions& options,
                     int& step) {
    QSORecord& r = rec;
    Common::DebugLog(QStringLiteral("ADIF.ImportRecord checking duplicates"));
    if (!r.import().ImportedFieldValid[Item::Mode])
        r[Item::Mode].clear();
    // The pre-check table: a clear slot proves the triple unseen, when the
    // table holds every QSO of the log (a file import seeded it); the triple
    // is registered either way, so later records of the file meet it.
    step = 439;
    DuplicateCheckLink& table = Link<DuplicateCheckLink>::current();
    const bool possible = table.CheckDup(r[Item::Call], r[Item::Band], r[Item::Mode]);
    if (!possible && ctx.state.DupCheckTableSeeded) {
        Common::DebugLog(QStringLiteral("ADIF.ImportRecord duplicate checking complete"));
        return false;
    }
    bool ok = false;
    int range = options.DupCheckRange.trimmed().toInt(&ok);
    if (!ok || range < -32768 || range > 32767)
        range = 0;
    // Every QSO of the log stored by this import, none near the start: no
    // QSO can meet the search.
    const ImportState& state = ctx.state;
    const bool unmet = fromFile && state.StoredStartsComplete &&
                       !storedStartNear(state, storedStartKey(r[Item::Call], r[Item::Band], r[Item::Mode]), start, range);
    if (unmet && !Common::GetDebug()) {
        Common::DebugLog(QStringLiteral("ADIF.ImportRecord duplicate checking complete"));
        return false;
    }
    // The whole log is searched (not only what the display shows), through
    // the index on Call, Band, Mode and QSO_Begin.
    step = 440;
    const QString criteria = DuplicateCriteria(rec, start, range, options);
    if (Common::GetDebug()) {
        // The window's limits; none without a window (the start must match).
        const bool window = range > 0;
        Common::DebugLog(QStringLiteral("ADI.ImportRecord, CheckDuplicates Criteria = ") + criteria +
                         QStringLiteral(", RangeStart = ") +
                         (window ? Common::ShortDateTimeText(start - range / 1440.0) : QString()) +
                         QStringLiteral(", RangeEnd = ") +
                         (window ? Common::ShortDateTimeText(start + range / 1440.0) : QString()));
        if (unmet) {
            Common::DebugLog(QStringLiteral("ADIF.ImportRecord duplicate checking complete"));
            return false;
        }
    }
    // One statement finds the first matching QSO (the earliest) through
    // that index; a merge reads with it the logged values of the items the
    // record could give, and opens the QSO as a row only to write what it
    // takes (most repeats bring nothing new).
    step = 441;
    dao::Database log = CorvelModule::GetLogDatabase();
    const bool merging = fromFile && options.ImportDuplicateCheckMerge;
    const MergeCandidates candidates = merging ? mergeCandidates(rec) : MergeCandidates{};
    const std::optional<std::vector<dao::Value>> first =
        log.firstRow(QStringLiteral("QSOs"), criteria, CorvelModule::QSOFieldName(Item::QSO_Begin), candidates.names);
    if (!first) {
        step = 446;
        Common::DebugLog(QStringLiteral("ADIF.ImportRecord duplicate checking complete"));
        return false;
    }
    rs.cancelUpdate();
    if (fromFile) {
        step = 442;
        ImportState& s = ctx.state;
        ++s.DuplicateCount;
        importProgress().ImportDuplicatesIgnored.setCaption(QString::number(s.DuplicateCount));
        ImportReport(QStringLiteral("duplicate: ") + r.import().ImportedRecordText, fromFile);
        if (merging) {
            step = 443;
            const std::vector<std::pair<QString, dao::Value>> taken = mergeTaken(rec, candidates, *first);
            step = 444;
            if (!taken.empty())
                mergeInto(rec, criteria, taken);
        }
    }
    step = 445;
    return true;
}

void NoteStoredStart(ImportContext& ctx, const dao::Recordset& rs) {
    const std::array<int, Item::Count>& fields = CorvelModule::QSOFieldOrdinals(rs);
    const dao::Value& begin = rs.valueInPlace(fields[static_cast<size_t>(Item::QSO_Begin)]);
    if (begin.isNull())
        return; // never within a search's limits
    const double start = begin.toDouble();
    // (Each value is hashed before the next is read: a value in place lasts
    // until the next read.)
    quint64 key = 14695981039346656037ULL;
    for (const int item : {Item::Call, Item::Band, Item::Mode}) {
        const dao::Value& v = rs.valueInPlace(fields[static_cast<size_t>(item)]);
        if (const QString* t = v.textPtr())
            hashFolded(key, *t);
        else
            hashFolded(key, v.toString());
    }
    // (In order, so that a triple logged many times is searched by halves;
    // a file in time order appends.)
    std::vector<double>& starts = ctx.state.StoredStarts[key];
    starts.insert(std::upper_bound(starts.begin(), starts.end(), start), start);
}

void WriteSubdivisionFlags(QSORecord& rec, ImportContext& /*ctx*/, dao::Recordset& rs, const SubdivisionCheck& check, bool fromFile) {
    const QString code = check.code.size() >= 2 ? check.code : QStringLiteral("NN");
    WriteRowItem(rs, Item::PrimaryInvalid, code.left(1));
    WriteRowItem(rs, Item::SecondaryInvalid, code.mid(1, 1));
    if (code[0] != QLatin1Char('N'))
        ImportReport(QStringLiteral("invalid primary administrative subdivision: ") + check.primary +
                         QStringLiteral(": ") + rec.import().ImportedRecordText,
                     fromFile);
    if (code[1] != QLatin1Char('N'))
        ImportReport(QStringLiteral("invalid secondary administrative subdivision: ") + check.secondary +
                         QStringLiteral(": ") + rec.import().ImportedRecordText,
                     fromFile);
}

void ApplyAwardUpdates(dao::Recordset& qso, bool notify) {
    CorvelModule::UpdateProgress(qso, true, notify, false);
    WAZModule::UpdateWAZProgress(qso, true, notify, true);
    MarathonModule::UpdateMarathonProgress(qso, true, notify);
    IOTAModule::UpdateIOTAProgress(qso, true, notify);
    VUCCModule::UpdateVUCCProgress(qso, true, notify);
    WASModule::UpdateWASProgress(qso, true, notify);
    WPXModule::UpdateWPXProgress(qso, true, notify, true);
}

} // namespace RecordSteps

} // namespace ADIF
