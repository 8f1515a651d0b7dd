/*
 * Counts, for each tracked award, the progress cells that hold a request, and lays the counts out
 * as labelled lines with a blank line after each award. The counting helpers work on recordsets
 * cloned from the award modules' own, so their filters can be set here without disturbing the
 * originals. The options decide which awards appear and which columns of a table are counted. The
 * caller's state number is moved along during the work, so an error can be traced to the count
 * that raised it.
 */
#include "reports/QSLAgingSummary.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/EventLoop.h"

#include <QTextStream>

#include <functional>

namespace qslagingsummary {

// The columns first..last of a table whose option box (by column) is ticked.
struct Cells {
    // Both ends are included, and they are column positions in the progress table, so a change in
    // a table's layout has to be followed in the ranges given below.
    int first;
    int last;
    // Receives the table column, not an option index; where the two differ, the caller's lambda
    // does the shift.
    std::function<bool(int column)> tracked;
};

bool requested(const dao::Recordset& rows, int column) {
    const dao::Value v = rows.value(column);
    const QString* text = v.textPtr();
    // The match is exact: a lower-case "r" or a longer text is not a request.
    return text ? *text == QLatin1String("R") : v.toString() == QLatin1String("R");
}

// The rows of the table with Mixed "R": a recordset opened beside the
// module's with that filter alone.
qint64 mixedRequested(const dao::Recordset& module) {
    // A table that is not open counts as having no requests, so its award is still printed, with
    // zeros.
    if (!module.isOpen())
        return 0;
    dao::Recordset beside = module.clone();
    beside.setFilter(QStringLiteral("MIXED='R'"));
    dao::Recordset rows = beside.openRecordset();
    const qint64 count = rows.recordCount();
    rows.close();
    beside.close();
    return count;
}

// One count per kind of cells, each over every row of the table (every row
// read once per kind, pending events run before each).
std::vector<qint64> requestedCells(const dao::Recordset& module, const std::vector<Cells>& kinds,
                                   const std::function<void(int kind)>& onKind = {}) {
    // Sized before the open check, so callers may index one count per kind even when the table is
    // closed.
    std::vector<qint64> counts(kinds.size(), 0);
    if (!module.isOpen())
        return counts;
    dao::Recordset beside = module.clone();
    beside.setFilter(QString());
    dao::Recordset rows = beside.openRecordset();
    beside.close();
    platform::forms::TimeSlicedYield yield;
    for (size_t k = 0; k < kinds.size(); ++k) {
        // Called before the kind is examined, so the state moves on even for a kind without ticked
        // columns.
        if (onKind)
            onKind(static_cast<int>(k));
        // The ticked columns are settled once per kind. The options are not asked again for each
        // row, and a change made while events run does not affect a count halfway through.
        std::vector<int> columns;
        for (int c = kinds[k].first; c <= kinds[k].last; ++c)
            if (kinds[k].tracked(c))
                columns.push_back(c);
        if (columns.empty() || rows.isEmpty())
            continue;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            yield.yield();
            // Each requested cell adds one, so a row with "R" in three ticked columns adds 3:
            // these are counts of cells, not of rows.
            for (const int c : columns)
                counts[k] += requested(rows, c);
        }
    }
    rows.close();
    return counts;
}

// The WAZ band-mode slots of 80 m ... 10 m by SSB ... digital that hold "R"
// and whose band-mode box is ticked.
qint64 requestedBandModes(const dao::Recordset& module) {
    if (!module.isOpen())
        return 0;
    dao::Recordset beside = module.clone();
    beside.setFilter(QString());
    dao::Recordset rows = beside.openRecordset();
    beside.close();
    // A table without this field gives a negative index and a count of 0.
    const int field = rows.fieldIndex(QStringLiteral("BandModes"));
    qint64 count = 0;
    platform::forms::TimeSlicedYield yield;
    if (field >= 0 && !rows.isEmpty()) {
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            yield.yield();
            const QString bandModes = rows.value(field).toString();
            // Eight bands by six modes make 48 slots per row, all packed into the one BandModes
            // text. The option is asked just for slots that hold "R".
            for (int band = 4; band <= 11; ++band)
                for (int mode = 15; mode <= 20; ++mode)
                    if (WAZStatusString::GetProgress(bandModes, band, mode) == QLatin1String("R") &&
                        Options::WAZBandModeCheck(WAZStatusString::GetIndex(band, mode)))
                        ++count;
        }
    }
    rows.close();
    return count;
}

} // namespace qslagingsummary

namespace CorvelModule {

// The label is set to the left in 30 places and the count to the right in 6, so the numbers line
// up down the summary; labels should stay shorter than 30 characters.
QString AgingSummaryLine(const QString& label, qint64 count) {
    QString line;
    QTextStream out(&line);
    Common::PrintLeftField(out, label, 30);
    Common::PrintRightField(out, QString::number(count), 6, 0);
    out.flush();
    return line;
}

QStringList QSLAgingSummaryLines(int* state) {
    using namespace qslagingsummary;
    int ignored = 0;
    // Lets the code below assign the state without testing the pointer; a caller who passes null
    // has the numbers go to a local variable.
    int& at = state ? *state : ignored;
    QStringList lines;
    const auto block = [&lines](std::initializer_list<std::pair<const char*, qint64>> counts) {
        for (const auto& [label, count] : counts)
            lines << AgingSummaryLine(QString::fromLatin1(label), count);
        lines << QString();
    };
    const auto award = [](int column) { return Options::AwardCheck(column); };

    at = 3;
    {
        at = 4;
        const dao::Recordset progress = GetProgressRecordset();
        qint64 entities = 0;
        if (progress.isOpen()) {
            // An entity none of whose mode cells is confirmed ("F" or "V") and
            // at least one of which is requested.
            dao::Recordset beside = progress.clone();
            beside.setFilter(QString());
            dao::Recordset rows = beside.openRecordset();
            beside.close();
            platform::forms::TimeSlicedYield yield;
            if (!rows.isEmpty()) {
                for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                    yield.yield();
                    bool confirmed = false, wanted = false;
                    // The flags gather over the three cells and the row is judged afterwards.
                    // Cells R, empty, R count as one entity; R, F, empty count as none, since the
                    // F already confirms it.
                    for (const int c : {14, 15, 16}) {
                        const QString cell = rows.value(c).toString();
                        confirmed = confirmed || cell == QLatin1String("F") || cell == QLatin1String("V");
                        wanted = wanted || cell == QLatin1String("R");
                    }
                    entities += wanted && !confirmed;
                }
            }
            rows.close();
        }
        // The kind index is added to 5, giving states 5 and 6 for bands and modes. The option
        // index here is the table column itself, without a shift.
        const std::vector<qint64> cells =
            requestedCells(progress, {{3, 13, award}, {14, 17, award}}, [&at](int kind) { at = 5 + kind; });
        at = 7;
        block({{"   missing DXCC entities:", entities},
               {"   missing DXCC entity-bands:", cells[0]},
               {"   missing DXCC entity-modes:", cells[1]}});
    }
    at = 10;
    if (Options::RealtimeProgressDisplayCheck(0)) {
        at = 11;
        block({{"   missing IOTA groups:", mixedRequested(IOTAModule::GetIOTAProgressRecordset())}});
    }
    if (Options::RealtimeProgressDisplayCheck(1)) {
        at = 15;
        const dao::Recordset vucc = VUCCModule::GetVUCCProgressRecordset();
        at = 16;
        const auto cells = requestedCells(vucc, {{2, 8, [](int c) { return Options::VUCCBandCheck(c); }}});
        at = 17;
        block({{"   missing VUCC grid-bands:", cells[0]}});
    }
    if (Options::RealtimeProgressDisplayCheck(2)) {
        at = 20;
        const dao::Recordset was = WASModule::GetWASProgressRecordset();
        // The mixed count is skipped, and 0 printed, when its own option is off; the band and mode
        // counts do not depend on it.
        const qint64 states = Options::WASCheck() ? mixedRequested(was) : 0;
        at = 21;
        const auto cells = requestedCells(was,
                                          {{3, 16, [](int c) { return Options::WASBandCheck(c); }},
                                           {19, 25, [](int c) { return Options::WASModeCheck(c); }}},
                                          [&at](int kind) { at = 21 + kind; });
        at = 23;
        block({{"   missing WAS states:", states},
               {"   missing WAS state-bands:", cells[0]},
               {"   missing WAS state-modes:", cells[1]}});
    }
    if (Options::WAZProgressDisplayCheck()) {
        at = 25;
        const dao::Recordset waz = WAZModule::GetWAZProgressRecordset();
        const qint64 zones = Options::WAZMixedCheck() ? mixedRequested(waz) : 0;
        at = 26;
        // Sets states 26 and 27 for the two kinds. The band-mode count that follows runs under 27
        // as well, so that number in a log can mean either.
        const auto cells = requestedCells(waz,
                                          {{3, 12, [](int c) { return Options::WAZBandCheck(c); }},
                                           {15, 22, [](int c) { return Options::WAZModeCheck(c); }}},
                                          [&at](int kind) { at = 26 + kind; });
        at = 27;
        const qint64 bandModes = requestedBandModes(waz);
        at = 28;
        block({{"   missing WAZ zones:", zones},
               {"   missing WAZ zone-bands:", cells[0]},
               {"   missing WAZ zone-modes:", cells[1]},
               {"   missing WAZ zone-band-modes:", bandModes}});
    }
    if (Options::RealtimeProgressDisplayCheck(3)) {
        at = 30;
        const dao::Recordset wpx = WPXModule::GetWPXProgressRecordset();
        const qint64 prefixes = Options::WPXCheck() ? mixedRequested(wpx) : 0;
        at = 31;
        // The WPX options are numbered apart from the table columns: band columns 3 to 13 ask for
        // options 0 to 10, mode columns 15 to 17 for options 1 to 3.
        const auto cells = requestedCells(wpx,
                                          {{3, 13, [](int c) { return Options::WPXBandCheck(c - 3); }},
                                           {15, 17, [](int c) { return Options::WPXModeCheck(c - 14); }}},
                                          [&at](int kind) { at = 31 + kind; });
        at = 33;
        block({{"   missing WPX prefixes:", prefixes},
               {"   missing WPX prefix-bands:", cells[0]},
               {"   missing WPX prefix-modes:", cells[1]}});
    }
    return lines;
}

} // namespace CorvelModule
