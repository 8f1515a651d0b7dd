// The award progress notes of a file import and the report path of the
// record import's award updates.
#include "adif/import/AwardNotes.h"

#include "adif/import/ImportReport.h"
#include "adif/import/ImportEnd.h"
#include "adif/import/RecordSteps.h"
#include "awards/AwardModules.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/DXCCProgressUpdate.h"
#include "awards/marathon/RegionModule.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/TextHelpers.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/qso/ZoneText.h"
#include "platform/core/OleDate.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/Geography.h"
#include "reference/ItemAccess.h"
#include "reference/myqth/MyQTHModule.h"

#include <QTextStream>

#include <optional>
#include <vector>

namespace ADIF {

namespace {

// The text a slot adds to a note.
QString slotText(int slot, const QString& band, const QString& mode) {
    // Slots 0, 3, 7, 10, 13, 15, 17 and 20 stand for an award's item as a whole and have fixed
    // texts. The slots after them name a band or a mode, and slot 6 names both: 20M and CW give
    // "20M-CW".
    switch (slot) {
    case 0: return QStringLiteral("DXCC Entity");
    case 3: return QStringLiteral("CQ zone");
    case 6: return band + QLatin1Char('-') + mode;
    case 7: return QStringLiteral("Marathon CQ country");
    case 10: return QStringLiteral("Marathon CQ zone");
    case 13: return QStringLiteral("IOTA Group");
    case 15: return QStringLiteral("VUCC Grid Square");
    case 17: return QStringLiteral("WAS State");
    case 20: return QStringLiteral("WPX Prefix");
    case 2: case 5: case 9: case 12: case 19: case 22: return mode;
    default: return band; // 1, 4, 8, 11, 14 (the category the award passes as its band), 16, 18, 21
    }
}

} // namespace

// One instance, built on the first call, is shared by AppendToMessage, NewMessages and WriteNotes.
// It holds the state of one award row at a time, so a row's notes must be written before the next
// row is read into it.
AwardNotes& awardNotes() {
    static AwardNotes notes;
    return notes;
}

// Brings status letters down to the levels NewMessages compares: empty, W, F and V. Letters of one
// level become equal, so a cell that goes from "C" to "F" counts as unchanged. A letter not
// listed, V among them, passes through as it is.
QString NormalizeProgress(const QString& status) {
    if (status == QLatin1String("W") || status == QLatin1String("R") || status == QLatin1String("Q"))
        return QStringLiteral("W");
    if (status == QLatin1String("Y") || status == QLatin1String("C") || status == QLatin1String("F"))
        return QStringLiteral("F");
    // A cell with a single blank means no progress and must become empty, because NewMessages
    // recognises the starting level by isEmpty().
    if (status == QLatin1String(" "))
        return QString();
    return status;
}

// Builds one sentence for each note kind out of several slots. For label "CQ zone 14", note 0 and
// band 20M, slot 3 starts "first CQ zone 14 QSO: CQ zone", and slot 4 then makes it "first CQ zone
// 14 QSO: CQ zone, 20M".
void AppendToMessage(int note, int slot, const QString& label, const QString& band, const QString& mode) {
    static const char* const kinds[] = {" QSO: ", " confirmation: ", " verification: "};
    // Both numbers are checked before use: note indexes kinds and ProgressMessages, and slot must
    // be one that slotText and the progress arrays know.
    if (note < 0 || note > 2 || slot < 0 || slot >= kAwardNoteSlots) {
        Common::ReportError(9, QStringLiteral("ADIF.AppendToMessage"));
        return;
    }
    QString& message = awardNotes().ProgressMessages[static_cast<size_t>(note)];
    const QString text = slotText(slot, band, mode);
    // An empty message marks the first slot of a row, and just that slot's label is used.
    // WriteNotes empties the messages before each row, otherwise this row would carry on the
    // sentence of the row before.
    if (message.isEmpty())
        message = QStringLiteral("first ") + label + QString::fromLatin1(kinds[note]) + text;
    else
        message += QStringLiteral(", ") + text;
}

// Compares one slot of PreviousProgress and UpdatedProgress, which the caller must have filled
// with normalized letters, then adds to the messages and counters what the change achieved.
void NewMessages(ImportContext& ctx, int slot, const QString& label, const QString& band, const QString& mode) {
    if (slot < 0 || slot >= kAwardNoteSlots) {
        Common::ReportError(9, QStringLiteral("ADIF.NewMessages"));
        return;
    }
    const AwardNotes& n = awardNotes();
    const QString before = n.PreviousProgress[static_cast<size_t>(slot)];
    const QString after = n.UpdatedProgress[static_cast<size_t>(slot)];
    // An unchanged level yields neither text nor count, so a further QSO on a band that is already
    // worked stays silent.
    if (before == after)
        return;
    // Bit n: note n (0 first QSO, 1 first confirmation, 2 first verification).
    int notes = 0;
    // Only steps upward get bits, and a jump gets the bits of the levels it passes: empty to V is
    // 0b111, W to V is 0b110. A step down or an unlisted letter leaves notes at 0, and the loop
    // below then does nothing.
    const bool fromNothing = before.isEmpty();
    const bool fromWorked = before == QLatin1String("W");
    const bool fromConfirmed = before == QLatin1String("F");
    if (fromNothing && after == QLatin1String("W"))
        notes = 0b001;
    else if (fromNothing && after == QLatin1String("F"))
        notes = 0b011;
    else if (fromNothing && after == QLatin1String("V"))
        notes = 0b111;
    else if (fromWorked && after == QLatin1String("F"))
        notes = 0b010;
    else if (fromWorked && after == QLatin1String("V"))
        notes = 0b110;
    else if (fromConfirmed && after == QLatin1String("V"))
        notes = 0b100;
    for (int note = 0; note < 3; ++note) {
        if (!(notes & (1 << note)))
            continue;
        AppendToMessage(note, slot, label, band, mode);
        qint16& count = ctx.state.ImportAwardProgressCounts[static_cast<size_t>(note)][static_cast<size_t>(slot)];
        // 32767 is the largest qint16, so a full counter stays there and an error is reported in
        // place of an overflow. The note's text has been added by then and is not affected.
        if (count == 32767)
            Common::ReportError(6, QStringLiteral("ADIF.NewMessages"));
        else
            ++count;
    }
}

namespace {

// The report's columns: right-aligned, each cut to its width, the widths of
// the call, band, mode and station callsign columns from their items' sizes.
constexpr int kReportDateWidth = 12;
constexpr int kReportTimeWidth = 10;
// The heading and the rows both go through reportColumns and thus through these functions, which
// keeps captions above their values when an item's size changes.
int reportCallWidth() { return CorvelModule::FieldWidth(Item::Call) + 2; }
int reportBandWidth() { return CorvelModule::FieldWidth(Item::Band) + 2; }
int reportModeWidth() { return CorvelModule::FieldWidth(Item::Mode) + 2; }
int reportStationWidth() { return CorvelModule::FieldWidth(Item::STATION_CALLSIGN) + 6; }

// Lays out one line of the report, used for the captions as well as for a QSO. The submode column
// borrows the mode's width, and the result text is left for the caller to add.
QString reportColumns(const QString& date, const QString& time, const QString& call, const QString& band,
                      const QString& mode, const QString& submode, const QString& station) {
    QString line;
    QTextStream out(&line);
    Common::PrintField(out, date, kReportDateWidth);
    Common::PrintField(out, time, kReportTimeWidth);
    Common::PrintField(out, call, reportCallWidth());
    Common::PrintField(out, band, reportBandWidth());
    Common::PrintField(out, mode, reportModeWidth());
    Common::PrintField(out, submode, reportModeWidth());
    Common::PrintField(out, station, reportStationWidth());
    // The line is taken as the return value before the stream is destroyed, so the stream's text
    // has to be in it by now.
    out.flush();
    return line;
}

} // namespace

// Writes one finished note as a report line for the QSO, with the report's heading before the
// first one. A standard exception is reported here and goes no further, so a failing report line
// does not end the import of the record.
void RecordImport(QSORecord& rec, ImportContext& ctx, const QString& note) {
    ImportState& s = ctx.state;
    const QSORecord& r = rec;
    try {
        if (!s.ProgressHeaderWritten) {
            // Set before the lines are written, so the heading is attempted once for this import
            // state even if one of its lines fails.
            s.ProgressHeaderWritten = true;
            AppendAwardProgressReportLine(QString());
            AppendAwardProgressReportLine(QStringLiteral("Import Award Progress Report"));
            AppendAwardProgressReportLine(QString());
            // The results heading: the imported file's header as the import
            // window shows it, then the column captions.
            QString title = s.ImportHeader;
            // Line ends at the end of the header would show as extra blank lines in the report. An
            // empty title ends the loop at once.
            while (title.endsWith(QLatin1Char('\n')) || title.endsWith(QLatin1Char('\r')))
                title.chop(1);
            AppendAwardProgressReportLine(QString());
            AppendAwardProgressReportLine(title);
            AppendAwardProgressReportLine(QString());
            AppendAwardProgressReportLine(QString());
            // The result caption has its own stream because reportColumns ends at the station
            // column. Heading and rows put the same four blanks before the last column.
            QString result;
            QTextStream resultColumn(&result);
            Common::PrintField(resultColumn, QStringLiteral("Result"), 6);
            resultColumn.flush();
            AppendAwardProgressReportLine(reportColumns(QStringLiteral("Date"), QStringLiteral("Time"),
                                                        QStringLiteral("Call"), QStringLiteral("Band"),
                                                        QStringLiteral("Mode"), QStringLiteral("Submode"),
                                                        QStringLiteral("Station Call")) +
                                          QStringLiteral("    ") + result);
            AppendAwardProgressReportLine(QString());
        }
        // The date text is cut by position as year, month and day: "19990131" becomes
        // "1999-01-31". QString::mid gives an empty text past the end, so a short date leaves gaps
        // between the dashes but does not fail.
        const QString date = r.import().ImportedQSODate.text;
        const QString time = r.import().ImportedTimeOn.text;
        const QString when = date.mid(0, 4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.mid(6, 2);
        AppendAwardProgressReportLine(reportColumns(when, ImportedTimeText(time, true), r[Item::Call], r[Item::Band],
                                                    r[Item::Mode], r[Item::APP_Varnoke_SUBMODE],
                                                    r[Item::STATION_CALLSIGN]) +
                                      QStringLiteral("    ") + note);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.RecordImport"));
    }
}

namespace noterows {

// One cell a note slot compares: a column of the award's row, or (bandModeBand
// set) one letter of the row's band-mode string in that column.
struct NoteCell {
    // The slot indexes the progress arrays, the counters and slotText; the column is the place in
    // the award's table the letter is read from. One row must not use a slot twice, as the later
    // cell would overwrite the earlier one.
    int slot;
    int column;
    // Whether the options ask for notes on this cell. A cell that is not selected is still read,
    // but NewMessages is not called for it, so it adds neither text nor count.
    bool selected;
    QString label;
    QString band;
    QString mode;
    // With -1 the column's text is the progress itself. From 0 up, this and bandModeMode go
    // together to WAZStatusString::GetProgress, which picks the letter.
    int bandModeBand = -1;
    int bandModeMode = -1;
};

// An award row the notes of a QSO compare before and after the QSO is
// applied, and which of its notes are written.
struct NotedRow {
    // The table, the key field and the key select the row. They are kept as text so that the same
    // row can be looked up a second time after the updates.
    QString table;
    QString keyField;
    QString key;
    std::vector<NoteCell> cells;
    // The row must exist before the QSO is applied (the awards whose rows the
    // QSO cannot add).
    bool mustExist = true;
    // Marathon rows lower this to 1 and so write the first-QSO note alone; the other awards keep
    // all three.
    int writtenNotes = 3; // notes 0 .. writtenNotes-1
    // Filled by the constructor of AwardNoteReading and needed by WriteNotes to tell a missing row
    // from a row with empty cells.
    bool foundBefore = false;
};

// Reads the row's cells into values (each slot emptied first); false when the
// row is not there.
bool readRow(const NotedRow& row, std::array<QString, kAwardNoteSlots>& values) {
    // When the row is missing the slots stay empty, which NewMessages takes as nothing worked yet.
    // That is how a VUCC or WPX row added by this QSO gets its first notes.
    for (const NoteCell& cell : row.cells)
        values[static_cast<size_t>(cell.slot)].clear();
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(row.table,
                                                                     CorvelModule::CriteriaEquals(row.keyField, row.key));
    const bool found = rs.recordCount() > 0;
    if (found) {
        for (const NoteCell& cell : row.cells) {
            QString text = AwardProgress::ProgressCell(rs, cell.column);
            // The band-mode column holds letters for many pairs, so the one for this band and mode
            // is taken out before NormalizeProgress, which knows single letters.
            if (cell.bandModeBand >= 0)
                text = WAZStatusString::GetProgress(text, cell.bandModeBand, cell.bandModeMode);
            values[static_cast<size_t>(cell.slot)] = NormalizeProgress(text);
        }
    }
    // Closed before returning, so that this reading holds no recordset open while
    // ApplyAwardUpdates runs between the two readings.
    rs.close();
    return found;
}

// present looks at the validity flag, while given asks ImportedFieldMissing. imported hands out
// the text without consulting either.
bool present(QSORecord& rec, int item) { return rec.import().ImportedFieldValid[static_cast<size_t>(item)]; }
QString imported(QSORecord& rec, int item) { return rec[static_cast<size_t>(item)]; }
bool given(QSORecord& rec, int item) { return !ImportedFieldMissing(rec, item); }

// Adds the entity's row with cells for the entity itself, the band and the mode. It asks for no
// display option and no start date, and the entity cell is always selected.
void addDXCC(QSORecord& rec, std::vector<NotedRow>& rows) {
    if (!given(rec, Item::DXCCID))
        return;
    const int bandColumn = present(rec, Item::Band) ? CorvelModule::BandProgressField(imported(rec, Item::Band)) : -1;
    int modeColumn = present(rec, Item::Mode) ? CorvelModule::ModeProgressField(imported(rec, Item::Mode)) : -1;
    QString mode = imported(rec, Item::Mode);
    // A mode with column 17 is compared in column 16 and appears in the note as RTTY, whatever
    // name the record gives it.
    if (modeColumn == 17) {
        modeColumn = 16;
        mode = QStringLiteral("RTTY");
    }
    // DXCC needs both columns: a missing or unknown band or mode drops the whole row. The other
    // awards drop just the cell concerned.
    if (bandColumn < 0 || modeColumn < 0)
        return;
    const QString band = imported(rec, Item::Band);
    const QString label = QStringLiteral("DXCC entity ") + CorvelModule::GetDXCCName(imported(rec, Item::DXCCPrefix));
    NotedRow row{QStringLiteral("Progress"), QStringLiteral("CountryCode"), imported(rec, Item::DXCCID), {}};
    row.cells = {{0, 19, true, label, band, mode},
                 {1, bandColumn, Options::AwardCheck(bandColumn), label, band, mode},
                 {2, modeColumn, Options::AwardCheck(modeColumn), label, band, mode}};
    rows.push_back(row);
}

void addWAZ(QSORecord& rec, std::vector<NotedRow>& rows, double start) {
    // start is an OLE date, a day number with the time as its fraction, so a QSO at the very start
    // of the given day still passes.
    if (!Options::WAZProgressDisplayCheck() || !given(rec, Item::CQZ) || start < platform::ole::fromDate(1945, 11, 14))
        return;
    // The key is the number as read, so a zone text that reads as 5 is looked up under "5" even if
    // it was written "05". The label keeps the record's own text.
    const std::optional<int> zone = CorvelModule::ParseZone(imported(rec, Item::CQZ), CorvelModule::ZoneReading::Digits);
    if (!zone)
        return;
    // Columns 2 and 14 serve as the marks for no band cell and no mode cell; the tests further
    // down leave those cells out.
    const int bandColumn = present(rec, Item::Band) ? WAZProgressTableDefinitions::WAZBandIndex(imported(rec, Item::Band), start) : 2;
    const int modeColumn = present(rec, Item::Mode) ? WAZProgressTableDefinitions::WAZModeIndex(imported(rec, Item::Mode), start) : 14;
    const QString mode = present(rec, Item::Mode) ? WAZProgressTableDefinitions::WAZModeFieldName(modeColumn) : QString();
    const QString band = imported(rec, Item::Band);
    const QString label = QStringLiteral("CQ zone ") + imported(rec, Item::CQZ);
    NotedRow row{QStringLiteral("WAZProgress"), QStringLiteral("ZONE"), QString::number(*zone), {}};
    row.cells.push_back({3, 1, Options::WAZMixedCheck(), label, band, mode});
    if (bandColumn != 2)
        row.cells.push_back({4, bandColumn, Options::WAZBandCheck(bandColumn), label, band, mode});
    if (modeColumn != 14)
        row.cells.push_back({5, modeColumn, Options::WAZModeCheck(modeColumn), label, band, mode});
    // The pair needs a real band and a real mode. Column 23 is read for all pairs; the two indexes
    // choose the letter within it, and GetIndex chooses the option that selects the pair.
    if (bandColumn != 2 && modeColumn != 14)
        row.cells.push_back({6, 23, Options::WAZBandModeCheck(WAZStatusString::GetIndex(bandColumn, modeColumn)), label,
                             band, mode, bandColumn, modeColumn});
    rows.push_back(row);
}

// Adds up to two rows, one for the country and one for the zone. The QSO must have at least one of
// these items, come from a suitable QTH and not lie before the Marathon start date.
void addMarathon(QSORecord& rec, std::vector<NotedRow>& rows, double start) {
    if (!Options::MarathonProgressDisplayCheck() || !MyQTHModule::GoodMarathonQTH(imported(rec, Item::MYQTHID)) ||
        start < MarathonProgressTableDefinitions::GetMarathonStartDate() ||
        !(present(rec, Item::CQZ) || present(rec, Item::DXCCID)))
        return;
    using namespace MarathonProgressTableDefinitions;
    // Here 4 and 17 are the marks for no band cell and no mode cell.
    const int bandColumn = present(rec, Item::Band) ? MarathonBandIndex(imported(rec, Item::Band), start) : 4;
    const int modeColumn = present(rec, Item::Mode) ? MarathonModeIndex(imported(rec, Item::Mode), start) : 17;
    const QString mode = present(rec, Item::Mode) ? MarathonModeFieldName(modeColumn) : QString();
    const QString band = imported(rec, Item::Band);
    // Takes the first slot of a group of three: 7 gives slots 7, 8 and 9 for the country, 10 gives
    // 10, 11 and 12 for the zone. Without a band the middle slot is left out and the mode keeps
    // its number.
    auto add = [&](const QString& key, const QString& label, int first) {
        NotedRow row{QStringLiteral("MarathonProgress"), QStringLiteral("CODE"), key, {}};
        row.writtenNotes = 1;
        row.cells.push_back({first, 3, Options::MarathonMixedCheck(), label, band, mode});
        if (bandColumn != 4)
            row.cells.push_back({first + 1, bandColumn, Options::MarathonBandCheck(bandColumn), label, band, mode});
        if (modeColumn != 17)
            row.cells.push_back({first + 2, modeColumn, Options::MarathonModeCheck(modeColumn), label, band, mode});
        rows.push_back(row);
    };
    if (given(rec, Item::DXCCID)) {
        const QString dxccId = imported(rec, Item::DXCCID);
        const QString region = imported(rec, Item::APP_Varnoke_REGION);
        QString name;
        // The name is taken from the most exact source there is: the region, then the record's
        // prefix, then the prefix found for the entity number. It goes into the label; the row is
        // found by the code made from number and region.
        if (!region.isEmpty())
            name = RegionModule::GetRegionNameFromPrefix(region);
        else if (given(rec, Item::DXCCPrefix))
            name = CorvelModule::GetDXCCName(imported(rec, Item::DXCCPrefix));
        else
            name = CorvelModule::GetDXCCName(CorvelModule::GetDXCCEntityPrefix(dxccId));
        add(GetMarathonCode(dxccId, region), QStringLiteral("Marathon CQ country ") + name, 7);
    }
    // The key is the letter Z followed by the zone text as it stands, "Z14" for zone 14, so it
    // depends on how that text is written.
    if (given(rec, Item::CQZ))
        add(QStringLiteral("Z") + imported(rec, Item::CQZ), QStringLiteral("Marathon CQ zone ") + imported(rec, Item::CQZ), 10);
}

void addIOTA(QSORecord& rec, std::vector<NotedRow>& rows, double start) {
    if (!Options::RealtimeProgressDisplayCheck(0) || !given(rec, Item::IOTA) ||
        !MyQTHModule::GoodIOTAQTH(imported(rec, Item::MYQTHID)) || start < platform::ole::fromDate(1945, 11, 15))
        return;
    using namespace IOTAProgressTableDefinitions;
    const QString group = imported(rec, Item::IOTA);
    // A band without an IOTA category gives -1, and the row then has the group cell alone.
    const int category = present(rec, Item::Band) ? IOTABandCategoryProgressField(imported(rec, Item::Band)) : -1;
    NotedRow row{QStringLiteral("IOTAProgress"), QStringLiteral("GROUP"), group, {}};
    row.cells.push_back({13, 1, Options::IOTABandCheck(0), QStringLiteral("IOTA Group ") + group, imported(rec, Item::Band),
                         imported(rec, Item::Mode)});
    // The band category's name travels as the cell's band, which slotText returns for slot 14.
    // This label shows just when slot 13 added nothing to the same note, since the first slot
    // supplies the label.
    if (category >= 0)
        row.cells.push_back({14, category, Options::IOTABandCheck(IOTABandCategoryIndex(category)), group,
                             IOTABandCategoryName(imported(rec, Item::Band)), imported(rec, Item::Mode)});
    rows.push_back(row);
}

void addVUCC(QSORecord& rec, std::vector<NotedRow>& rows, double start) {
    if (!Options::RealtimeProgressDisplayCheck(1) || !MyQTHModule::GoodVUCCQTH(imported(rec, Item::MYQTHID)) ||
        start < platform::ole::fromDate(1983, 1, 1))
        return;
    using namespace VUCCProgressTableDefinitions;
    int bandColumn = present(rec, Item::Band) ? VUCCBandIndex(imported(rec, Item::Band)) : -1;
    // A satellite QSO on a band that ExtendedVUCCBandIndex knows is compared in column 8 in place
    // of the band's own column, and also when VUCCBandIndex found none.
    if (ExtendedVUCCBandIndex(imported(rec, Item::Band)) != -1 && present(rec, Item::PROP_MODE) &&
        imported(rec, Item::PROP_MODE).compare(QLatin1String("SAT"), Qt::CaseInsensitive) == 0)
        bandColumn = 8;
    // A QSO can count for up to four grids, and each valid one gets its own row and its own notes.
    for (int item : {int(Item::GRIDSQUARE), int(Item::APP_Varnoke_Grid2), int(Item::APP_Varnoke_Grid3),
                     int(Item::APP_Varnoke_Grid4)}) {
        if (!present(rec, item) || !DXGridModule::IsGridSquare(imported(rec, item)))
            continue;
        // The row is kept for the four-character square, so "FN42ab" is looked up as "FN42".
        const QString key = imported(rec, item).left(4);
        const QString label = QStringLiteral("Grid square ") + key;
        NotedRow row{QStringLiteral("VUCCProgress"), QStringLiteral("GRID"), key, {}};
        // The QSO itself can add this grid's row. A row missing before is therefore compared as
        // empty and not skipped.
        row.mustExist = false;
        row.cells.push_back({15, 1, true, label, imported(rec, Item::Band), imported(rec, Item::Mode)});
        if (bandColumn >= 0)
            row.cells.push_back({16, bandColumn, Options::VUCCBandCheck(bandColumn), label, imported(rec, Item::Band),
                                 imported(rec, Item::Mode)});
        rows.push_back(row);
    }
}

// Takes the start as text because ValidWASQSO checks it together with the state; the remaining
// tests are the option, the state and the QTH.
void addWAS(QSORecord& rec, std::vector<NotedRow>& rows, const QString& startText) {
    if (!Options::RealtimeProgressDisplayCheck(2) || !given(rec, Item::State) ||
        !MyQTHModule::GoodWASQTH(imported(rec, Item::MYQTHID)) || !WASModule::ValidWASQSO(startText, imported(rec, Item::State)))
        return;
    using namespace WASProgressTableDefinitions;
    int bandColumn = present(rec, Item::Band) ? WASBandIndex(imported(rec, Item::Band)) : 2;
    // Satellite contacts use column 16 whatever the band is, even when no band was present and the
    // mark 2 had been set.
    if (present(rec, Item::PROP_MODE) && imported(rec, Item::PROP_MODE).compare(QLatin1String("SAT"), Qt::CaseInsensitive) == 0)
        bandColumn = 16;
    const int modeColumn = present(rec, Item::Mode) ? WASModeIndex(imported(rec, Item::Mode)) : 18;
    const QString label = QStringLiteral("US State ") + imported(rec, Item::State);
    const QString band = imported(rec, Item::Band);
    const QString mode = imported(rec, Item::Mode);
    NotedRow row{QStringLiteral("WASProgress"), QStringLiteral("STATE"), imported(rec, Item::State), {}};
    row.cells.push_back({17, 1, true, label, band, mode});
    if (bandColumn != 2)
        row.cells.push_back({18, bandColumn, Options::WASBandCheck(bandColumn), label, band, mode});
    if (modeColumn != 18)
        row.cells.push_back({19, modeColumn, Options::WASModeCheck(modeColumn), label, band, mode});
    rows.push_back(row);
}

void addWPX(QSORecord& rec, std::vector<NotedRow>& rows, double start) {
    if (!Options::RealtimeProgressDisplayCheck(3) || !given(rec, Item::PFX) || start < platform::ole::fromDate(1900, 1, 1))
        return;
    using namespace WPXProgressTableDefinitions;
    const int bandColumn = present(rec, Item::Band) ? WPXBandIndex(imported(rec, Item::Band)) : 2;
    const int modeColumn = present(rec, Item::Mode) ? WPXModeIndex(imported(rec, Item::Mode)) : 14;
    const QString label = QStringLiteral("WPX Prefix ") + imported(rec, Item::PFX);
    const QString band = imported(rec, Item::Band);
    const QString mode = imported(rec, Item::Mode);
    NotedRow row{QStringLiteral("WPXProgress"), QStringLiteral("PREFIX"), imported(rec, Item::PFX), {}};
    // As with VUCC, a prefix worked for the first time has no row yet, and its missing row counts
    // as empty.
    row.mustExist = false;
    row.cells.push_back({20, 1, true, label, band, mode});
    // The band options are numbered from column 3 and the mode options from column 14, so column 3
    // asks for band option 0 and column 15 for mode option 1.
    if (bandColumn != 2)
        row.cells.push_back({21, bandColumn, Options::WPXBandCheck(bandColumn - 3), label, band, mode});
    // The mixed column a "mixed" mode names has no mode box: nothing to note.
    if (modeColumn >= 15)
        row.cells.push_back({22, modeColumn, Options::WPXModeCheck(modeColumn - 14), label, band, mode});
    rows.push_back(row);
}

} // namespace noterows

// Entry i of before belongs to entry i of rows. Each entry has room for every slot, but just the
// slots of that row's cells are filled.
struct AwardNoteReading::Rows {
    std::vector<noterows::NotedRow> rows;
    std::vector<std::array<QString, kAwardNoteSlots>> before;
};

// Takes the reading before the QSO counts, so it has to be constructed before the award updates
// run. Rows whose conditions the QSO does not meet are not added and cost no query.
AwardNoteReading::AwardNoteReading(QSORecord& rec, double start, const QString& startText) : rows_(std::make_unique<Rows>()) {
    // The rows in the report's order: DXCC, WAZ, Marathon, IOTA, VUCC, WAS, WPX.
    using namespace noterows;
    std::vector<NotedRow>& rows = rows_->rows;
    addDXCC(rec, rows);
    addWAZ(rec, rows, start);
    addMarathon(rec, rows, start);
    addIOTA(rec, rows, start);
    addVUCC(rec, rows, start);
    addWAS(rec, rows, startText);
    addWPX(rec, rows, start);
    // Sized after the last row has been added, so that both vectors match and the loop can fill
    // them by index.
    rows_->before.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].foundBefore = readRow(rows[i], rows_->before[i]);
}

// Defined here, where Rows is a complete type, because the unique_ptr needs that to delete it.
AwardNoteReading::~AwardNoteReading() = default;

// Takes the second reading and turns the differences into report lines. It must run after the
// award updates, or both readings would be equal and no note would arise.
void AwardNoteReading::WriteNotes(QSORecord& rec, ImportContext& ctx) {
    using namespace noterows;
    AwardNotes& n = awardNotes();
    for (size_t i = 0; i < rows_->rows.size(); ++i) {
        const NotedRow& row = rows_->rows[i];
        // A row that the QSO cannot add but that was missing before has nothing to be compared
        // with. Treating it as empty would report progress as new without knowing the earlier
        // state.
        if (row.mustExist && !row.foundBefore)
            continue;
        if (!readRow(row, n.UpdatedProgress))
            continue;
        // The messages belong to one row; whatever the last row left must go before NewMessages
        // appends.
        n.ProgressMessages = {};
        for (const NoteCell& cell : row.cells) {
            n.PreviousProgress[static_cast<size_t>(cell.slot)] = rows_->before[i][static_cast<size_t>(cell.slot)];
            if (cell.selected)
                NewMessages(ctx, cell.slot, cell.label, cell.band, cell.mode);
        }
        // Each note kind becomes its own report line, in the order QSO, confirmation,
        // verification. Kinds beyond writtenNotes are not written, though NewMessages has counted
        // them.
        for (int note = 0; note < row.writtenNotes; ++note)
            if (!n.ProgressMessages[static_cast<size_t>(note)].isEmpty())
                RecordImport(rec, ctx, n.ProgressMessages[static_cast<size_t>(note)]);
    }
}

namespace RecordSteps {

// Wraps the award updates between two readings of the same rows. A cell at W before and F after,
// for instance, gives a first-confirmation note.
void ApplyAwardUpdatesWithNotes(QSORecord& rec, ImportContext& ctx, dao::Recordset& qso, double start, const QString& startText) {
    // The constructor does the first reading, so this object must exist before ApplyAwardUpdates
    // changes the rows.
    AwardNoteReading reading(rec, start, startText);
    // Every award takes the QSO, the report only adds notes.
    ApplyAwardUpdates(qso, false);
    reading.WriteNotes(rec, ctx);
}

} // namespace RecordSteps

} // namespace ADIF
