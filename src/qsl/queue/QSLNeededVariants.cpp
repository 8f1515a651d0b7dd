// The same-call and same-manager variants of a needed QSO: the other QSOs of
// the Log Page Display with its base callsign or its QSL manager.
#include "qsl/queue/QSLNeededVariants.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/QSORowStore.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/forms/EventLoop.h"
#include "qsl/queue/DXQSLModule.h"
#include "qsl/queue/QSLQueueFill.h"
#include "qsl/queue/QSLSelection.h"
#include "reference/subdivisions/SubdivisionSelectors.h"

#include <algorithm>
#include <optional>

namespace DXQSLModule {

namespace {

// Returns the pointer by reference, so the constructor and destructor can set it through this
// function. It is one pointer for the whole program and not guarded, so the scopes belong on one
// thread.
VariantCandidates*& currentCandidates() {
    static VariantCandidates* candidates = nullptr;
    return candidates;
}

// The keys under which a callsign (or a QSL manager) is found: itself, the
// part after its last "/" and the part before its first "/".
QStringList keysOf(const QString& text) {
    // Upper case here matches the upper case used in the lookup. For example, "vp9/k1abc/p" gives
    // the keys "VP9/K1ABC/P", "P" and "VP9"; the middle part is not a key.
    const QString upper = text.toUpper();
    QStringList keys{upper};
    const int first = upper.indexOf(QLatin1Char('/'));
    if (first >= 0) {
        keys << upper.mid(upper.lastIndexOf(QLatin1Char('/')) + 1) << upper.left(first);
        // Without this, a text whose parts are equal would store the same row twice under one key.
        keys.removeDuplicates();
    }
    return keys;
}

// The part of the selection for one key over one field.
QString selectionPart(const QString& field, const QString& key) {
    // The key is needed in two forms. Quotes are doubled in both, as they would end the text in
    // the criterion, but wildcards are escaped only for LIKE, since "=" compares them literally.
    QString literal = key;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    QString pattern = CorvelModule::EscapeLikeWildcards(key);
    pattern.replace(QLatin1Char('\''), QStringLiteral("''"));
    // For the key K1ABC this matches K1ABC itself, anything ending in /K1ABC and anything starting
    // with K1ABC/. These are the same three cases that keysOf indexes, and the two must stay in
    // step, or the filtered and the indexed search would find different QSOs.
    return QLatin1Char('(') + field + QStringLiteral(" = '") + literal + QStringLiteral("' OR ") + field +
           QStringLiteral(" LIKE '*/") + pattern + QStringLiteral("' OR ") + field + QStringLiteral(" LIKE '") + pattern +
           QStringLiteral("/*')");
}

} // namespace

// The new object becomes the current one and remembers the one before it, so scopes can be nested.
VariantCandidates::VariantCandidates(bool indexed) : indexed_(indexed), previous_(currentCandidates()) {
    currentCandidates() = this;
}

// Puts the earlier object back, which is right only when scopes end in the reverse order of their
// start. It also closes the clone, so a recordset handed out by the indexed search must not be
// used after this.
VariantCandidates::~VariantCandidates() {
    currentCandidates() = previous_;
    CorvelModule::CloseQuietly(display_);
}

VariantCandidates* VariantCandidates::current() { return currentCandidates(); }

void VariantCandidates::build() {
    // Set before the display is read, so an empty display is not scanned again on the next search.
    built_ = true;
    // A clone has a current row of its own, so the walk below does not move the log display.
    display_ = CorvelModule::LogDisplayRecordset().clone();
    if (display_.recordCount() == 0)
        return;
    const int call = display_.fieldIndex(CorvelModule::QSOFieldName(Item::Call));
    const int via = display_.fieldIndex(CorvelModule::QSOFieldName(Item::QSL_Via));
    int position = 0;
    // The position is the row's index in rows_. The maps hold these small numbers instead of
    // bookmarks, which makes sorting and removing duplicates simple.
    for (display_.moveFirst(); !display_.eof(); display_.moveNext(), ++position) {
        rows_.push_back(display_.bookmark());
        for (const QString& key : keysOf(display_.value(call).toString()))
            byCall_[key].push_back(position);
        const QString manager = display_.value(via).toString();
        if (!manager.isEmpty())
            for (const QString& key : keysOf(manager))
                byManager_[key].push_back(position);
    }
}

// Joins up to two parts with OR. The result is empty when only the manager is asked for and there
// is none, and callers must catch that, since an empty filter would select every QSO.
QString VariantCandidates::Selection(const QString& base, const QString& manager, bool sameCall, bool sameManager) {
    using CorvelModule::QSOFieldName;
    QStringList parts;
    if (sameCall)
        parts << selectionPart(QSOFieldName(Item::Call), base);
    if (sameManager && !manager.isEmpty())
        parts << selectionPart(QSOFieldName(Item::QSL_Via), manager);
    return parts.join(QStringLiteral(" OR "));
}

// Fills rows with the bookmarks of the matching QSOs and returns the recordset they belong to. The
// filtered way opens a new recordset, which the caller must close. The indexed way returns the
// shared clone, which stays with this object.
dao::Recordset VariantCandidates::candidates(const QString& base, const QString& manager, bool sameCall,
                                             bool sameManager, std::vector<dao::Bookmark>& rows) {
    rows.clear();
    // A key that holds "/" is not one of the keys the index keeps.
    const bool indexable = !base.contains(QLatin1Char('/')) && !manager.contains(QLatin1Char('/'));
    if (!indexed_ || !indexable) {
        dao::Recordset display = CorvelModule::LogDisplayRecordset();
        // In DAO a filter takes effect in the recordset opened from the filtered one. It is
        // therefore set just for that call and put back on success and on failure alike, so the
        // log display does not keep it.
        const QString saved = display.filter();
        display.setFilter(Selection(base, manager, sameCall, sameManager));
        dao::Recordset matching;
        try {
            matching = display.openRecordset();
        } catch (...) {
            display.setFilter(saved);
            throw;
        }
        display.setFilter(saved);
        if (matching.recordCount() > 0)
            for (matching.moveFirst(); !matching.eof(); matching.moveNext())
                rows.push_back(matching.bookmark());
        return matching;
    }
    // The index is built at the first search that can use it, so a run that needs no variants does
    // not pay for the scan.
    if (!built_)
        build();
    std::vector<int> positions;
    auto add = [&positions](const QHash<QString, std::vector<int>>& map, const QString& key) {
        const auto it = map.constFind(key.toUpper());
        if (it != map.cend())
            positions.insert(positions.end(), it->begin(), it->end());
    };
    if (sameCall)
        add(byCall_, base);
    if (sameManager && !manager.isEmpty())
        add(byManager_, manager);
    // A QSO can match by call and by manager, and would then be queued twice. Sorting brings equal
    // positions together for unique and also gives the rows in display order: 2, 7 by call and 2,
    // 5 by manager become 2, 5, 7.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int position : positions)
        rows.push_back(rows_[static_cast<size_t>(position)]);
    return display_;
}

// Picks the search keys from the options, fetches the candidates and queues each one that is still
// unrequested and unconfirmed for the current destination. The log row is changed only after the
// queue has taken the QSO. Exceptions are reported here and do not reach the caller.
void GenerateNeededQSLVariants(const QSORecord& qso) {
    int state = 0;
    QString criteria;
    dao::Recordset candidates;
    bool ownCandidates = false;
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.GenerateNeededQSLVariants: start"));
        const bool sameCall = Options::AddNeededAllQSOs();
        const bool sameManager = Options::AddNeededAllQSOsMgr();
        if (sameCall || sameManager) {
            if (Common::GetDebug())
                Common::DebugLog(QStringLiteral("   QSLSetup.AddNeededAllQSOs.Value = ") +
                                 QString::number(sameCall ? 1 : 0) +
                                 QStringLiteral(", QSLSetup.AddNeededAllQSOsMgr.Value = ") +
                                 QString::number(sameManager ? 1 : 0));
            state = 1;
            QString manager;
            if (!qso[Item::QSL_Via].isEmpty()) {
                // Only a manager that is a callsign can serve as a key. Any other text is dropped,
                // and the search then goes by the call alone, if that option is on.
                manager = Common::BaseCallsign(qso[Item::QSL_Via]);
                if (!Common::IsCallsign(manager))
                    manager.clear();
            }
            const QString base = Common::BaseCallsign(qso[Item::Call]);
            criteria = VariantCandidates::Selection(base, manager, sameCall, sameManager);
            Common::DebugLog(QStringLiteral("   theCriteria = ") + criteria);
            state = 2;
            if (criteria.isEmpty()) {
                // No manager key: the selection matches no QSO.
                Common::DebugLog(QStringLiteral("   LogRecordset.Recordcount = 0"));
                Common::DebugLog(QStringLiteral("DXQSLModule.GenerateNeededQSLVariants: complete"));
                return;
            }
            // A caller that queues many QSOs can keep its own object alive, and its index is then
            // used again for each of them. Otherwise one without an index is made for this call
            // only, as a full scan would not pay off for a single search.
            std::optional<VariantCandidates> single;
            if (!VariantCandidates::current())
                single.emplace(false);
            std::vector<dao::Bookmark> rows;
            candidates = VariantCandidates::current()->candidates(base, manager, sameCall, sameManager, rows);
            // Tells whether the recordset was opened for this call or is the shared clone. Closing
            // the clone here would break the next search of the object that owns it.
            ownCandidates = !(candidates == VariantCandidates::current()->indexedDisplay());
            Common::DebugLog(QStringLiteral("   LogRecordset.Recordcount = ") + QString::number(rows.size()));
            const int destination = GetCurrentQSLMode();
            const QString via = AddNeededSentVia();
            platform::forms::TimeSlicedYield yield;
            QSORecord::RowReader reader(candidates);
            for (const dao::Bookmark& row : rows) {
                state = 3;
                candidates.setBookmark(row);
                state = 4;
                if (QSLUnrequestedUnconfirmedInCurrentMode(candidates)) {
                    state = 5;
                    QSORecord candidate = reader.read(candidates);
                    // Set on the copy first, so the queue entry is made with the new value. The
                    // log row gets it further down, and only if the QSO was not refused.
                    if (!via.isEmpty())
                        candidate[Item::QSL_SENT_VIA] = via;
                    if (Common::GetDebug())
                        Common::DebugLog(QStringLiteral("   AddToQSL ") + candidate[Item::Call] + QLatin1Char(' ') +
                                         candidate[Item::Band] + QLatin1Char(' ') + candidate[Item::Mode]);
                    state = 9;
                    if (AddToQSL(candidate, true, false) != QueueOutcome::Refused) {
                        state = 10;
                        candidates.edit();
                        if (!via.isEmpty())
                            candidates.setValue(CorvelModule::QSOFieldName(Item::QSL_SENT_VIA), dao::Value(via));
                        // The received item is changed for card destinations only.
                        if (CardQSLMode(destination) && destination >= 0 && destination <= 8)
                            candidates.setValue(CorvelModule::QSOFieldName(Item::QSL_Rcvd),
                                                dao::Value(RequestedReceivedLetter(candidate[Item::QSL_Rcvd])));
                        state = 11;
                        CorvelModule::UpdateQSORecordset(candidates);
                    }
                }
                state = 12;
                yield.yield();
                // The yield above lets events run, which gives a stop request the chance to
                // arrive. The flag is looked at after each row, queued or not, and the variants
                // already queued stay in the queue.
                if (GetStopAddFlag())
                    break;
            }
            state = 13;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.GenerateNeededQSLVariants, State = ") +
                                   QString::number(state) + QStringLiteral(", theCriteria = ") + criteria);
    }
    // Placed after the handler, so a recordset opened for this call is also closed when a row
    // failed.
    if (ownCandidates)
        CorvelModule::CloseQuietly(candidates);
    Common::DebugLog(QStringLiteral("DXQSLModule.GenerateNeededQSLVariants: complete"));
}

} // namespace DXQSLModule
