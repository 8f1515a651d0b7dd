#pragma once

#include "logdb/qso/QSORecord.h"
#include "platform/dao/Recordset.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

// The award progress cells the queue's filling marks "Q" (queued for a QSL):
// the rows of the DXCC table Progress (by CountryCode) and of WAZProgress (by
// ZONE), found by key and written as the queue's entries are made.
namespace DXQSLModule {

// Cells by column: Progress 3-13 bands, 14 PHONE, 15 CW, 16 RTTY, 17 the
// user digital mode, 19 CountryStatus; WAZProgress 1 MIXED, 2 NOBAND, 3-13
// bands, 14 NOMODE, 15-22 modes, 23 BandModes.
inline constexpr int kDXCCDigitalColumn = 16;
inline constexpr int kDXCCStatusColumn = 19;
inline constexpr int kWAZMixedColumn = 1;
inline constexpr int kWAZBandModesColumn = 23;

using CellChanges = std::vector<std::pair<int, QString>>;

// The letter a cell takes when it is marked queued: "Q" from "W" (worked)
// or from an empty cell; any other letter stays (a cell is never lowered).
bool CellTakesQueued(const QString& letter);

class ProgressCells {
public:
    enum Table { DXCC, WAZ };
    // A working set over the whole table, opened from the award display's
    // recordset (its filter cleared) or, without one, from the log. cached:
    // the rows are read once and found by key; otherwise each find is a
    // search of the working set.
    ProgressCells(Table table, bool cached);
    ~ProgressCells();
    ProgressCells(const ProgressCells&) = delete;
    ProgressCells& operator=(const ProgressCells&) = delete;

    bool isOpen() const { return rs_.isOpen(); }
    // Makes the row of the key (an entity number, a zone) current; false
    // when the table has none.
    bool find(qint64 key);
    // A cell of the current row ("" for Null).
    QString cell(int column) const;
    // Writes the changes into the current row and stores it.
    void write(const CellChanges& changes);
    // The search that found (or missed) the current row, for error traces.
    QString criteria() const { return criteria_; }

private:
    struct Row {
        dao::Bookmark mark;
        std::vector<QString> cells;
    };
    Table table_;
    bool cached_;
    dao::Recordset rs_;
    std::vector<Row> rows_;
    QHash<qint64, int> byKey_;
    int current_ = -1;
    QString criteria_;
};

// The cells a QSO queued one by one (the log grid's pop-up, Quick QSL, Add
// Requested; with addAll Add All) marks, found before it is queued and
// written only once it has an entry.
struct QueueMarks {
    bool needed = false;
    qint64 entity = -1;
    CellChanges dxcc;
    qint64 zone = -1;
    CellChanges waz;
    // The cell columns worked out for the QSO, for the passes' traces: the
    // DXCC band and mode columns once its entity row was found, the WAZ band
    // and mode columns once its zone row was found for a dated QSO.
    bool dxccColumns = false;
    int dxccBand = -1;
    int dxccMode = -1;
    bool wazColumns = false;
    int wazBand = -1;
    int wazMode = -1;
};
// The marks of the QSO: its DXCC cells for the card destinations (dxcc set),
// its WAZ cells while WAZ is tracked (waz set); the needed flag. A missing
// progress row is told. state, when given, follows the steps for the
// pass's error trace: 8 the DXCC lookup, 9 its row found, 10 the mode flag,
// 11 the digital test, 12 the band flag, 17 the WAZ part, 18 the WAZ lookup,
// 19 the date test, 20 the flags, 21 the band and mode checks; ApplyQueueMarks
// 13 the DXCC row written, 22 the WAZ row written.
QueueMarks PlanQueueMarks(const QSORecord& qso, ProgressCells* dxcc, ProgressCells* waz, bool addAll,
                          int* state = nullptr);
void ApplyQueueMarks(const QueueMarks& marks, ProgressCells* dxcc, ProgressCells* waz, int* state = nullptr);

// The QSO date of a begin text; 4000-01-01 when it is no date.
double QSODateOf(const QString& begin);
// The date and time as the fill passes' messages show them ("ddddd hh:nn").
QString QSOMomentText(double date);

} // namespace DXQSLModule
