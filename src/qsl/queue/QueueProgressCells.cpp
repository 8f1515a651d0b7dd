/*
 * Works out which DXCC and WAZ progress cells a queued QSO turns to "Q", and writes them.
 * PlanQueueMarks only reads the cells and gathers pairs of column and letter; ApplyQueueMarks
 * later finds the rows again and stores the pairs. Both work through ProgressCells, where find()
 * sets the current row that cell() and write() then use. A cached ProgressCells answers from rows
 * held in memory and writes to the table and to those rows alike.
 */
#include "qsl/queue/QueueProgressCells.h"

#include "awards/kit/AwardNeedCodes.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/OleDate.h"
#include "qsl/queue/QSLTextHelpers.h"
#include "qsl/queue/QueuePass.h"
#include "reference/ModeTable.h"

namespace DXQSLModule {

namespace {

// The first QSO date WAZ counts.
const double kWAZStart = platform::ole::fromDate(1945, 11, 14);

dao::Recordset workingSet(ProgressCells::Table table) {
    dao::Recordset base = table == ProgressCells::DXCC ? CorvelModule::GetProgressRecordset()
                                                       : WAZModule::GetWAZProgressRecordset();
    if (base.isOpen()) {
        // A DAO filter acts on recordsets opened from this one, so it is emptied first; rows it
        // shuts out would otherwise be missing from the working set.
        base.setFilter(QString());
        return base.openRecordset();
    }
    return CorvelModule::GetLogDatabase().openRecordset(table == ProgressCells::DXCC ? QStringLiteral("Progress")
                                                                                      : QStringLiteral("WAZProgress"));
}

// The key of a row: the entity number of CountryCode, the zone of ZONE.
qint64 keyOf(const dao::Value& value) { return LeadingNumber(value.toString()); }

// A number item's text as a whole number; false when it is none.
bool wholeNumber(const QString& text, qint64& value) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok)
        return false;
    // The cast cuts off a fraction, so "14.7" gives 14. Empty text already failed the conversion
    // above and left value untouched.
    value = static_cast<qint64>(d);
    return true;
}

void raise(CellChanges& changes, int column, const QString& letter) {
    // The letter is the cell's present one: blank or "W" gives way to "Q", and a cell with another
    // letter gets no change at all.
    if (CellTakesQueued(letter))
        changes.emplace_back(column, QStringLiteral("Q"));
}

} // namespace

bool CellTakesQueued(const QString& letter) {
    const QString t = letter.trimmed();
    return t.isEmpty() || t == QLatin1String("W");
}

ProgressCells::ProgressCells(Table table, bool cached) : table_(table), cached_(cached) {
    rs_ = workingSet(table);
    // Without the cache the open recordset is searched by find() instead. An empty table stops
    // here too, since moveFirst() needs a record to go to.
    if (!cached_ || rs_.recordCount() == 0)
        return;
    const int fields = rs_.fieldCount();
    for (rs_.moveFirst(); !rs_.eof(); rs_.moveNext()) {
        Row row;
        // The bookmark lets write() return to this row, as cached lookups do not move the
        // recordset.
        row.mark = rs_.bookmark();
        row.cells.resize(static_cast<size_t>(fields));
        for (int i = 0; i < fields; ++i)
            row.cells[static_cast<size_t>(i)] = rs_.value(i).toString();
        const qint64 key = keyOf(rs_.value(0));
        // The first row of a repeated key wins, as findFirst() would choose it. The index is taken
        // before the push_back below, when the size is still this row's position.
        if (!byKey_.contains(key))
            byKey_.insert(key, static_cast<int>(rows_.size()));
        rows_.push_back(std::move(row));
    }
}

ProgressCells::~ProgressCells() { CorvelModule::CloseQuietly(rs_); }

bool ProgressCells::find(qint64 key) {
    // ZONE is a text field: the zone is looked for as its text.
    criteria_ = CorvelModule::CriteriaEquals(table_ == DXCC ? QStringLiteral("CountryCode") : QStringLiteral("ZONE"),
                                             QString::number(key));
    // Here current_ is a position in rows_; without the cache 0 merely says that the recordset
    // stands on the row. In both cases -1 means no row, which makes cell() return empty text and
    // write() do nothing.
    if (cached_) {
        current_ = byKey_.value(key, -1);
        return current_ >= 0;
    }
    rs_.findFirst(criteria_);
    current_ = rs_.noMatch() ? -1 : 0;
    return current_ >= 0;
}

QString ProgressCells::cell(int column) const {
    if (current_ < 0)
        return QString();
    if (cached_) {
        const std::vector<QString>& cells = rows_[static_cast<size_t>(current_)].cells;
        return column >= 0 && column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : QString();
    }
    return column < rs_.fieldCount() ? rs_.value(column).toString() : QString();
}

void ProgressCells::write(const CellChanges& changes) {
    if (current_ < 0 || changes.empty())
        return;
    // The recordset still stands wherever the loading or the last write left it, so it must be
    // moved before edit().
    if (cached_)
        rs_.setBookmark(rows_[static_cast<size_t>(current_)].mark);
    rs_.edit();
    for (const auto& [column, letter] : changes)
        rs_.setValue(column, dao::Value(letter));
    rs_.update();
    // The copies follow only once update() has returned, so a failed write does not show in them,
    // and the next QSO with this key reads "Q" instead of "W".
    if (cached_)
        for (const auto& [column, letter] : changes)
            rows_[static_cast<size_t>(current_)].cells[static_cast<size_t>(column)] = letter;
}

double QSODateOf(const QString& begin) {
    double date = 0;
    // Text that does not parse gives kNoDate rather than 0, which would be a real date.
    return platform::ole::parse(begin, date) ? date : platform::ole::kNoDate;
}

QString QSOMomentText(double date) { return PanelFormat::FormatDate(date, QStringLiteral("ddddd hh:nn")); }

QueueMarks PlanQueueMarks(const QSORecord& qso, ProgressCells* dxcc, ProgressCells* waz, bool addAll, int* state) {
    // Records the step under way in the caller's variable, if there is one, so that after an
    // exception it still holds the last step reached.
    auto step = [state](int number) {
        if (state)
            *state = number;
    };
    QueueMarks marks;
    const QString call = addAll ? qso[Item::Call].trimmed() : qso[Item::Call];
    const double date = QSODateOf(qso[Item::QSO_Begin]);
    if (dxcc && dxcc->isOpen() && !qso[Item::DXCCID].isEmpty()) {
        const qint64 entity = LeadingNumber(qso[Item::DXCCID]);
        step(8);
        if (!dxcc->find(entity)) {
            // Entity 0 is passed over silently; other codes without a row are reported, and the
            // WAZ part below still runs.
            if (entity != 0)
                PassMessage(QStringLiteral("can't find DXCC code ") + QString::number(entity) + QStringLiteral(" for ") +
                            call + QStringLiteral(" @ ") + QSOMomentText(date));
        } else {
            step(9);
            const QString& mode = qso[Item::Mode];
            const int m = CorvelModule::ModeProgressField(mode);
            const int b = CorvelModule::BandProgressField(qso[Item::Band]);
            marks.dxccColumns = true;
            marks.dxccBand = b;
            marks.dxccMode = m;
            const bool worked = dxcc->cell(kDXCCStatusColumn) == QLatin1String("W");
            // With addAll, or for a band without a column, the entity's status alone decides.
            // Otherwise the band's cell must be "W" as well: status "W" with a blank band cell is
            // needed with addAll, but not without it.
            const bool entityFlag = addAll || b == -1 ? worked : worked && dxcc->cell(b) == QLatin1String("W");
            const bool digital = CorvelModule::CountsForDXCCDIGI(mode);
            bool modeFlag = false;
            if (m != -1) {
                step(10);
                if (Options::AwardCheck(m))
                    modeFlag = dxcc->cell(m) == QLatin1String("W");
                step(11);
                // The digital column is a second chance for a digital mode whose own cell did not
                // set the flag. A mode without a column (m is -1) gets neither test.
                if (!modeFlag && Options::AwardCheck(kDXCCDigitalColumn) && digital)
                    modeFlag = dxcc->cell(kDXCCDigitalColumn) == QLatin1String("W");
            }
            step(12);
            const bool bandFlag = b != -1 && Options::AwardCheck(b) && dxcc->cell(b) == QLatin1String("W");
            if (modeFlag) {
                // The flag may come from the digital column alone, so raise() looks at each cell
                // again. With a blank mode cell and "W" in the digital one, both turn to "Q".
                raise(marks.dxcc, m, dxcc->cell(m));
                if (digital && m != kDXCCDigitalColumn)
                    raise(marks.dxcc, kDXCCDigitalColumn, dxcc->cell(kDXCCDigitalColumn));
            }
            // The entity flag queues the band's cell even when that band's award check is off, but
            // only without addAll.
            if (b != -1 && (bandFlag || (!addAll && entityFlag)))
                raise(marks.dxcc, b, dxcc->cell(b));
            marks.entity = entity;
            marks.needed = entityFlag || bandFlag || modeFlag;
        }
    }
    qint64 zone = -1;
    if (waz && waz->isOpen())
        step(17);
    // Zone 0 is looked up only without addAll; text that is no number skips WAZ altogether.
    if (waz && waz->isOpen() && wholeNumber(qso[Item::CQZ], zone) && (addAll ? zone > 0 : zone >= 0)) {
        step(18);
        if (!waz->find(zone)) {
            PassMessage(QStringLiteral("can't find CQ Zone ") + QString::number(zone) + QStringLiteral(" for ") + call +
                        QStringLiteral(" @ ") + QSOMomentText(date));
        } else if (step(19); date >= kWAZStart) {
            step(20);
            const bool mixedFlag = waz->cell(kWAZMixedColumn) == QLatin1String("W") && Options::WAZMixedCheck();
            const int b = WAZProgressTableDefinitions::WAZBandIndex(qso[Item::Band], date);
            const int m = WAZProgressTableDefinitions::WAZModeIndex(qso[Item::Mode], date);
            marks.wazColumns = true;
            marks.wazBand = b;
            marks.wazMode = m;
            bool modeFlag = false, bandFlag = false, bandModeFlag = false;
            const QString bandModes = waz->cell(kWAZBandModesColumn);
            // When either index falls short, the three flags stay false and only the mixed cell
            // can still be queued.
            if (b > 2 && m > 14) {
                step(21);
                modeFlag = Options::WAZModeCheck(m) && waz->cell(m) == QLatin1String("W");
                bandFlag = Options::WAZBandCheck(b) && waz->cell(b) == QLatin1String("W");
                bandModeFlag = Options::WAZBandModeCheck(WAZStatusString::GetIndex(b, m)) &&
                               WAZStatusString::GetProgress(bandModes, b, m) == QLatin1String("W");
            }
            const bool mixedWorked = waz->cell(kWAZMixedColumn) == QLatin1String("W");
            // No raise() is needed here, because each of these flags already implies that its cell
            // holds "W".
            if (modeFlag)
                marks.waz.emplace_back(m, QStringLiteral("Q"));
            if (bandFlag)
                marks.waz.emplace_back(b, QStringLiteral("Q"));
            // One column holds the letters of all band and mode pairs, so the whole text is
            // written back with this pair's letter changed.
            if (bandModeFlag)
                marks.waz.emplace_back(kWAZBandModesColumn, WAZStatusString::SetProgress(bandModes, b, m, QStringLiteral("Q")));
            // A worked mixed cell follows any other flag to "Q", even when the mixed check itself
            // is off.
            if (mixedWorked && (mixedFlag || modeFlag || bandFlag || bandModeFlag))
                marks.waz.emplace_back(kWAZMixedColumn, QStringLiteral("Q"));
            marks.zone = zone;
            marks.needed = marks.needed || bandFlag || modeFlag || mixedFlag;
        }
    }
    return marks;
}

void ApplyQueueMarks(const QueueMarks& marks, ProgressCells* dxcc, ProgressCells* waz, int* state) {
    // The row is looked up again because the current row may have changed since planning; if it is
    // not found, nothing is written.
    if (dxcc && !marks.dxcc.empty() && dxcc->find(marks.entity)) {
        if (state)
            *state = 13;
        dxcc->write(marks.dxcc);
    }
    if (waz && !marks.waz.empty() && waz->find(marks.zone)) {
        if (state)
            *state = 22;
        waz->write(marks.waz);
    }
}

} // namespace DXQSLModule
