/*
 * Writes the results file of a synchronisation, one line for each error, confirmation or note. The
 * three recording functions funnel into one line writer, and all share a single state: the open
 * file and its stream, the title and the counts. The file has to be open and the counts reset
 * before a run records anything, since the first counted line brings the header or, under Sync
 * All, an empty line. Recording without an open file ends in a reported error, while a plain line
 * is then dropped silently.
 */
#include "online/LoTWSyncResults.h"

#include "adif/export/ExportWriters.h"
#include "adif/import/ImportState.h"
#include "adif/ModeMap.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/ReportFiles.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/SyncRun.h"

#include <QFile>
#include <QTextStream>

#include <memory>

namespace ADIF {

namespace {

// The stream writes through a plain pointer to the file, so it must go first. Declaring it after
// the file ensures that on destruction, as members are destroyed in reverse order.
struct SyncResultsState {
    std::unique_ptr<QFile> file;
    std::unique_ptr<QTextStream> out;
    QString title;
    qint32 confirmationCount = 0;
    qint32 noteCount = 0;
    qint16 lotwImportKind = 0;
    bool confirmationImportRunning = false;
};

SyncResultsState& results() {
    static SyncResultsState state;
    return state;
}

// Written out in full because the file is opened without QIODevice::Text; with that flag Windows
// would expand the line feed a second time.
const QString kCrLf = QStringLiteral("\r\n");

// The column widths, from the text sizes of the items they show.
int callWidth() { return CorvelModule::FieldWidth(Item::Call) + 2; }
int bandWidth() { return CorvelModule::FieldWidth(Item::Band) + 2; }
int modeWidth() { return CorvelModule::FieldWidth(Item::Mode) + 2; }
int stationWidth() { return CorvelModule::FieldWidth(Item::STATION_CALLSIGN) + 6; }
constexpr int kDateWidth = 12;
constexpr int kTimeWidth = 10;

// Throws instead of returning null, so a record line without an open file surfaces as a reported
// error in the public functions, which catch it.
QTextStream& stream() {
    SyncResultsState& s = results();
    if (!s.out)
        throw std::runtime_error("no results file is open");
    return *s.out;
}

void endLine(QTextStream& out) { out << kCrLf; }

// QSO_DATE as yyyy-mm-dd.
QString dateText(QStringView d) {
    QString text;
    text.reserve(10);
    text += d.mid(0, 4);
    text += QLatin1Char('-');
    text += d.mid(4, 2);
    text += QLatin1Char('-');
    text += d.mid(6, 2);
    return text;
}

// TIME_ON as hh:nn (padded with three blanks in the aligned format) or hh:nn:ss.
QString timeText(QStringView t, bool padded) {
    QString text;
    text.reserve(8);
    text += t.mid(0, 2);
    text += QLatin1Char(':');
    text += t.mid(2, 2);
    // Four digits carry no seconds: "1234" becomes "12:34", and the three blanks bring it to the
    // eight characters of "12:34:56", which keeps the hours aligned in the column.
    if (t.size() <= 4) {
        if (padded)
            text += QLatin1String("   ");
        return text;
    }
    text += QLatin1Char(':');
    text += t.mid(4, 2);
    return text;
}

// The text right-aligned in a field of the width, cut to it (as
// Common::PrintField writes it).
void appendField(QString& line, QStringView text, int width) {
    // Cutting first keeps the padding below from going negative, which would shorten the line
    // already built. A ten-character date in a width of 12 gets two blanks before it.
    text = text.left(width);
    line.resize(line.size() + (width - text.size()), QLatin1Char(' '));
    line += text;
}

enum class LineKind { Error, Confirmation, Note };

// One line for the record, in the aligned or, during Sync
// All, the free format.
void writeRecordLine(const QSORecord& r, LineKind kind, const QString& message, const QString& bandText,
                     const QString& service) {
    SyncResultsState& s = results();
    ImportState& import = importState();
    const bool syncAll = SyncAll::InProgress();
    // All three counts have to be zero, so whichever kind of line comes first brings the heading,
    // and only once until the counts are reset.
    const bool first = import.ErrorCount == 0 && s.confirmationCount == 0 && s.noteCount == 0;
    if (first) {
        if (syncAll) {
            endLine(stream());
        } else {
            // Passing false keeps the title set earlier; true would replace it with a LoTW title,
            // even for a note that belongs to another service.
            GenerateResultsHeader(false);
        }
    }
    // Counted before it is written: a line the file refuses still counts.
    switch (kind) {
    case LineKind::Error: ++import.ErrorCount; break;
    case LineKind::Confirmation: ++s.confirmationCount; break;
    case LineKind::Note: ++s.noteCount; break;
    }
    QTextStream& out = stream();

    QString mode = r[Item::Mode];
    QString submode = r[Item::APP_Varnoke_SUBMODE];
    // Confirmations and notes show the mode as the log names it, and the submode is cleared
    // because that one name already covers the pair. An error keeps the record's own mode and
    // submode, as does a pair without a log mode.
    if (kind != LineKind::Error) {
        const QString logMode = ModeSubmodeToVarnokeMode(mode.toUpper(), submode.toUpper());
        if (!logMode.isEmpty()) {
            mode = logMode;
            submode.clear();
        }
    }
    // Only a confirmation can replace the band text; an empty replacement falls back to the
    // record's band.
    const QString band =
        kind == LineKind::Confirmation && !bandText.isEmpty() ? bandText : r[Item::Band];
    const QString& call = r[Item::Call];
    const QString& station = r[Item::STATION_CALLSIGN];
    // Date and time come from the record's import values, not from its QSO_Begin item, so a record
    // built by hand has to fill them, as NoteMarathonLowRisk does.
    const QString& date = r.import().ImportedQSODate.text;
    const QString& time = r.import().ImportedTimeOn.text;

    // Sync All mixes the lines of several services in one file, so each line names its source in
    // front and its fields are parted by single blanks instead of columns.
    if (syncAll) {
        QString prefix;
        switch (kind) {
        case LineKind::Error: prefix = QStringLiteral("LoTW Sync: "); break;
        case LineKind::Confirmation: prefix = QStringLiteral("LoTW Sync QSLs: "); break;
        case LineKind::Note: prefix = service + QStringLiteral(" Sync QSLs: "); break;
        }
        QString line = prefix + dateText(date) + QLatin1Char(' ') + timeText(time, false) + QLatin1Char(' ') + call +
                       QLatin1Char(' ') + band + QLatin1Char(' ') + mode + QLatin1Char(' ');
        if (!submode.isEmpty())
            line += submode + QLatin1Char(' ');
        line += station + QLatin1Char(' ') + message;
        out << line;
        endLine(out);
        return;
    }
    // The line is built whole and written at once.
    QString line;
    line.reserve(kDateWidth + kTimeWidth + callWidth() + bandWidth() + 2 * modeWidth() + stationWidth() + 13 +
                 message.size() + 2);
    appendField(line, dateText(date), kDateWidth);
    appendField(line, timeText(time, true), kTimeWidth);
    appendField(line, call, callWidth());
    appendField(line, band, bandWidth());
    appendField(line, mode, modeWidth());
    appendField(line, submode, modeWidth());
    appendField(line, station, stationWidth());
    line += QLatin1String("    ");
    if (kind == LineKind::Error)
        line += QLatin1String("Error: ");
    line += message;
    line += kCrLf;
    out << line;
}

} // namespace

// Any file already open is closed first, so a failed open leaves no results file at all rather
// than the previous one. The failure text is written only on failure and may be null.
bool OpenSyncResultsFile(const QString& pathname, bool append, QString* failure) {
    CloseSyncResultsFile();
    SyncResultsState& s = results();
    auto file = std::make_unique<QFile>(pathname);
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file->open(mode)) {
        if (failure)
            *failure = file->errorString();
        return false;
    }
    // The file moves into the shared state only once it is open, and before the stream is made on
    // it, so the stream's pointer refers to the object the state owns.
    s.file = std::move(file);
    s.out = std::make_unique<QTextStream>(s.file.get());
    return true;
}

// Flushes and drops the stream before closing the file, since buffered text can only be written
// while the file is open. Title, counts and import kind are left as they are, and with nothing
// open the call has no effect.
void CloseSyncResultsFile() {
    SyncResultsState& s = results();
    try {
        if (s.out)
            s.out->flush();
        s.out.reset();
        if (s.file)
            s.file->close();
    } catch (const std::exception&) {
    }
    s.file.reset();
}

void FlushSyncResultsFile() {
    SyncResultsState& s = results();
    if (s.out)
        s.out->flush();
}

bool SyncResultsFileOpen() { return results().out != nullptr; }

QString SyncResultsFilename() { return results().file ? results().file->fileName() : QString(); }

// Not counted, so a line written here does not stop the first record line from bringing the
// header.
void WriteSyncResultsLine(const QString& line) {
    SyncResultsState& s = results();
    if (!s.out)
        return;
    *s.out << line;
    endLine(*s.out);
}

QString GetResultsTitle() { return results().title; }
void SetResultsTitle(const QString& title) { results().title = title; }

// The error count lives in the import state and the other two here; all three have to be cleared
// together, or the next run's first line comes without its header.
void ResetSyncResultsCounts() {
    importState().ErrorCount = 0;
    results().confirmationCount = 0;
    results().noteCount = 0;
}

qint32 GetImportConfirmationCount() { return results().confirmationCount; }
qint32 GetImportNoteCount() { return results().noteCount; }

void SetLotWImportKind(qint16 kind) { results().lotwImportKind = kind; }
qint16 GetLotWImportKind() { return results().lotwImportKind; }
void SetLotWConfirmationImportRunning(bool running) { results().confirmationImportRunning = running; }
bool LotWConfirmationImportRunning() { return results().confirmationImportRunning; }

// With newTitle the title is stamped with the current UTC time and the header is written in every
// case. Without it the stored title is reused. The column widths are those of writeRecordLine, so
// a width changed in one place has to change in the other.
void GenerateResultsHeader(bool newTitle) {
    SyncResultsState& s = results();
    try {
        // For this import kind the header is held back while the confirmation import runs, so the
        // record lines then follow without one.
        if (!newTitle && s.lotwImportKind == 5 && s.confirmationImportRunning)
            return;
        // The title is stored before the stream is asked for, so it is replaced even when no file
        // is open and the header itself fails.
        if (newTitle)
            s.title = QStringLiteral("Update from LoTW  ") +
                      CorvelModule::ReportDateFormat(UTC::CurrentTime(), QStringLiteral(" hh:nn:ss")) +
                      QStringLiteral(" UTC");
        QTextStream& out = stream();
        endLine(out);
        out << s.title;
        endLine(out);
        endLine(out);
        endLine(out);
        Common::PrintField(out, QStringLiteral("Date"), kDateWidth);
        Common::PrintField(out, QStringLiteral("Time"), kTimeWidth);
        Common::PrintField(out, QStringLiteral("Call"), callWidth());
        Common::PrintField(out, QStringLiteral("Band"), bandWidth());
        Common::PrintField(out, QStringLiteral("Mode"), modeWidth());
        Common::PrintField(out, QStringLiteral("Submode"), modeWidth());
        Common::PrintField(out, QStringLiteral("Station Call"), stationWidth());
        out << QStringLiteral("    ");
        Common::PrintField(out, QStringLiteral("Result"), 6);
        endLine(out);
        endLine(out);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.GenerateResultsHeader, CurrentImportMode = ") +
                                   QString::number(importState().CurrentImportMode));
    }
}

// A failure to write the line is reported here and not passed on, so it does not end the import of
// the record.
void LotWImportError(const QSORecord& record, const QString& message) {
    const Common::ProcedureScope scope("ADIF", "LotWImportError");
    try {
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("ADIF.LotWImportError: ") + message);
        writeRecordLine(record, LineKind::Error, message, QString(), QString());
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

void RecordConfirmation(const QSORecord& record, const QString& message, const QString& bandText) {
    const Common::ProcedureScope scope("ADIF", "RecordConfirmation");
    try {
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("ADIF.RecordConfirmation, Message = ") + message);
        writeRecordLine(record, LineKind::Confirmation, message, bandText, QString());
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// The service name shows only in the Sync All format, as in "QRZ Sync QSLs: "; in the aligned
// format the reader learns it from the title.
void RecordNote(const QSORecord& record, const QString& message, const QString& service) {
    const Common::ProcedureScope scope("ADIF", "RecordNote");
    try {
        writeRecordLine(record, LineKind::Note, message, QString(), service);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

// Builds a temporary record for the note, with date and time taken from the logged QSO's start.
void NoteMarathonLowRisk(const dao::Recordset& qso, const QString& service, const QString& message,
                         const QSORecord* serviceRecord) {
    QSORecord r;
    const QString begin = CorvelModule::GetQSOField(qso, Item::QSO_Begin);
    r.import().ImportedQSODate.set(ADIFDateText(begin));
    r.import().ImportedTimeOn.set(ADIFTimeText(begin));
    // When the service sent a record, its call, band and mode are shown, with no submode; the
    // station callsign still comes from the logged QSO.
    if (serviceRecord) {
        for (int item : {Item::Call, Item::Band, Item::Mode})
            r[static_cast<size_t>(item)] = (*serviceRecord)[item];
        r[static_cast<size_t>(Item::STATION_CALLSIGN)] = CorvelModule::GetQSOField(qso, Item::STATION_CALLSIGN);
    } else {
        for (int item : {Item::Call, Item::Band, Item::Mode, Item::APP_Varnoke_SUBMODE, Item::STATION_CALLSIGN})
            r[static_cast<size_t>(item)] = CorvelModule::GetQSOField(qso, item);
    }
    // Set before the note is recorded, because that note may be the first line and then prints
    // this title in the header. If the header is already out, only a later one shows the new
    // title.
    SetResultsTitle(QStringLiteral("Update from ") + service + QStringLiteral("  ") +
                    CorvelModule::ReportDateFormat(UTC::CurrentTime(), QStringLiteral(" hh:nn:ss")) +
                    QStringLiteral(" UTC"));
    RecordNote(r, message, service);
}

// Closing first is needed: the assignment replaces members in declaration order and would delete
// the file while the stream still points at it.
void ResetSyncResultsState() {
    CloseSyncResultsFile();
    results() = SyncResultsState();
}

} // namespace ADIF
