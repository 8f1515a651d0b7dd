/*
 * Keeps the one results file of a running synchronisation and formats the lines that go into it. A
 * driver opens the file, sets the title and zeroes the counts; the ADIF writers then turn the
 * record being imported into a line through writeRecordLine, which puts the header or a separating
 * line before the first one. Whether a line is the first is read from the three counts, of which
 * the error count lives in the ADIF import state and the other two here. The low-level Write
 * throws when the file takes less than it was given, and the ADIF entry points catch and report
 * that, so an import is not broken off by it.
 */
#include "online/SyncResults.h"

#include "adif/ImportState.h"
#include "adif/ModeMap.h"
#include "common/ErrorLog.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "logdb/QSLTabLink.h"
#include "logdb/QSOTableDefinitions.h"

#include <QFile>
#include <memory>

namespace {

// The running synchronisation's results file and what its writers keep.
struct SyncResultsState {
    // Null while no file is open; Open replaces it only after the new file has opened.
    std::unique_ptr<QFile> file;
    QString title;
    // Confirmations and notes count towards deciding whether a line is the first, so they must be
    // zeroed together with the import's error count.
    qint32 confirmations = 0;
    qint32 notes = 0;
    qint16 lotwImportKind = 0;
};

// Built at the first call, so it can be used whatever the order in which the program's static
// objects are made.
SyncResultsState& results() {
    static SyncResultsState state;
    return state;
}

// Right-aligned in the width, cut to it.
QString column(const QString& text, int width) {
    // Cuts at the right end, then pads at the left: "20M" in width 6 becomes three blanks and
    // "20M", and in width 2 it becomes "20".
    const QString s = text.left(width);
    return QString(width - s.size(), u' ') + s;
}

// These widths serve both the header and the record lines, so captions and values stay aligned.
// The 2 keeps at least two blanks before a value that fills its field.
int callWidth() { return CorvelModule::QSOFieldSize(Item::Call) + 2; }
int bandWidth() { return CorvelModule::QSOFieldSize(Item::Band) + 2; }
int modeWidth() { return CorvelModule::QSOFieldSize(Item::Mode) + 2; }
int stationWidth() { return CorvelModule::QSOFieldSize(Item::STATION_CALLSIGN) + 6; }

bool syncAllInProgress() { return Link<QSLTabLink>::current().GetSyncAllInProgress(); }

// True until the first record line of the synchronisation is counted. It looks at the counts, not
// at the file, so text written directly with WriteLine does not change it.
bool nothingWritten() {
    return ADIF::importState().ErrorCount == 0 && results().confirmations == 0 && results().notes == 0;
}

enum class LineKind { Error, Confirmation, Note };

// One line for the record being imported.
void writeRecordLine(LineKind kind, const QString& message, const QString& bandText, const QString& service) {
    const ADIF::ImportedRecord& r = ADIF::importedRecord();
    const QString date = ADIF::ResultsDateText(r.ImportedQSODate.text);
    const QString time = ADIF::ResultsTimeText(r.ImportedTimeOn.text);
    QString mode = r.ImportedField[Item::Mode];
    QString submode = r.ImportedField[Item::APP_Varnoke_SUBMODE];
    // An error line keeps mode and submode as they were imported. The other kinds show the log's
    // own mode when the map knows the pair, and the submode is then emptied because that one mode
    // stands for both.
    if (kind != LineKind::Error) {
        const QString logMode = ADIF::ModeSubmodeToVarnokeMode(mode, submode);
        if (!logMode.isEmpty()) {
            mode = logMode;
            submode.clear();
        }
    }
    const QString band =
        kind == LineKind::Confirmation && !bandText.isEmpty() ? bandText : r.ImportedField[Item::Band];
    const QString& call = r.ImportedField[Item::Call];
    const QString& station = r.ImportedField[Item::STATION_CALLSIGN];
    // Must be read before count() runs; afterwards one of the counts is above 0 and no line would
    // ever be the first.
    const bool first = nothingWritten();
    auto count = [kind] {
        switch (kind) {
        case LineKind::Error: ++ADIF::importState().ErrorCount; break;
        case LineKind::Confirmation: ++results().confirmations; break;
        case LineKind::Note: ++results().notes; break;
        }
    };
    // In the shared file an empty line, not a header, sets this service's lines apart from what
    // stands before them. The count goes up before the record line is written, so a failed write
    // of that line does not make the next one the first again.
    if (syncAllInProgress()) {
        if (first)
            SyncResults::WriteLine(QString());
        count();
        QString prefix;
        switch (kind) {
        case LineKind::Error: prefix = QStringLiteral("LoTW Sync: "); break;
        case LineKind::Confirmation: prefix = QStringLiteral("LoTW Sync QSLs: "); break;
        case LineKind::Note: prefix = service + QStringLiteral(" Sync QSLs: "); break;
        }
        // The time is trimmed because a four-digit one carries three padding blanks. A
        // confirmation at 1405 on 2024-03-09 starts "LoTW Sync QSLs: 2024-03-09 14:05 ", then come
        // call, band, mode, a submode if there is one, station and message, with one blank between
        // them.
        QString line = prefix + date + u' ' + time.trimmed() + u' ' + call + u' ' + band + u' ' + mode + u' ';
        if (!submode.isEmpty())
            line += submode + u' ';
        line += station + u' ' + message;
        SyncResults::WriteLine(line);
        return;
    }
    // Passing false keeps the title the driver has set. The header function catches its own
    // failures, so the record line is still tried after a failed header.
    if (first)
        ADIF::GenerateResultsHeader(false);
    count();
    SyncResults::WriteLine(column(date, 12) + column(time, 10) + column(call, callWidth()) + column(band, bandWidth()) +
                           column(mode, modeWidth()) + column(submode, modeWidth()) + column(station, stationWidth()) +
                           QStringLiteral("    ") + (kind == LineKind::Error ? QStringLiteral("Error: ") : QString()) +
                           message);
}

} // namespace

namespace SyncResults {

// The open file is closed before the new one is tried, so after a false return no file is open and
// later writes do nothing. Without append, an existing file's content is lost.
bool Open(const QString& pathname, bool append) {
    Close();
    auto file = std::make_unique<QFile>(pathname);
    if (!file->open(append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    results().file = std::move(file);
    return true;
}

// May be called with nothing open, and more than once.
void Close() {
    if (results().file) {
        results().file->close();
        results().file.reset();
    }
}

bool IsOpen() { return results().file && results().file->isOpen(); }

QString Pathname() { return IsOpen() ? results().file->fileName() : QString(); }

// Without an open file the text is dropped silently; a short write throws, so callers outside the
// ADIF functions must be ready for an exception. The flush hands each piece to the system at once,
// so the file can be read while the run goes on.
void Write(const QString& text) {
    if (!IsOpen())
        return;
    const QByteArray bytes = text.toUtf8();
    if (results().file->write(bytes) != bytes.size())
        throw std::runtime_error("the results file could not be written");
    results().file->flush();
}

// The file is opened without Qt's text mode, so the CR LF given here reaches the file unchanged on
// each platform.
void WriteLine(const QString& text) { Write(text + QStringLiteral("\r\n")); }

QString Title() { return results().title; }
void SetTitle(const QString& title) { results().title = title; }

void ResetCounts() {
    ADIF::importState().ErrorCount = 0;
    results().confirmations = 0;
    results().notes = 0;
}

qint32 ConfirmationCount() { return results().confirmations; }
qint32 NoteCount() { return results().notes; }
void SetLotWImportKind(qint16 kind) { results().lotwImportKind = kind; }
qint16 LotWImportKind() { return results().lotwImportKind; }

// The import's error count is not touched here. ResetCounts is still needed before the next record
// line can count as the first.
void Reset() {
    Close();
    results() = SyncResultsState();
}

} // namespace SyncResults

namespace ADIF {

// "20240309" becomes "2024-03-09". Nothing is checked: parts that are not there stay empty, so an
// empty date gives "--".
QString ResultsDateText(const QString& d) { return d.mid(0, 4) + u'-' + d.mid(4, 2) + u'-' + d.mid(6, 2); }

// Both forms are 8 characters wide, so the times line up in their column: "1405" gives "14:05" and
// three blanks, "140530" gives "14:05:30".
QString ResultsTimeText(const QString& t) {
    if (t.size() <= 4)
        return t.mid(0, 2) + u':' + t.mid(2, 2) + QStringLiteral("   ");
    return t.mid(0, 2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2);
}

// For kind 5 the driver has to ask for the header itself with newTitle, since the call made before
// a first record line returns at once. The title is stored before it is written, so a later header
// without newTitle repeats the same time.
void GenerateResultsHeader(bool newTitle) {
    try {
        if (!newTitle && SyncResults::LotWImportKind() == 5)
            return;
        if (newTitle)
            SyncResults::SetTitle(QStringLiteral("Update from LoTW  ") +
                                  CorvelModule::ReportDateFormat(UTC::CurrentTime(), QStringLiteral("hh:nn:ss")) +
                                  QStringLiteral(" UTC"));
        SyncResults::WriteLine(QString());
        SyncResults::WriteLine(SyncResults::Title());
        SyncResults::WriteLine(QString());
        SyncResults::WriteLine(QString());
        // The captions use the widths and the order of the record line in writeRecordLine; a
        // column changed in one must be changed in the other. The four blanks stand before the
        // result there too.
        SyncResults::WriteLine(column(QStringLiteral("Date"), 12) + column(QStringLiteral("Time"), 10) +
                               column(QStringLiteral("Call"), callWidth()) + column(QStringLiteral("Band"), bandWidth()) +
                               column(QStringLiteral("Mode"), modeWidth()) +
                               column(QStringLiteral("Submode"), modeWidth()) +
                               column(QStringLiteral("Station Call"), stationWidth()) + QStringLiteral("    ") +
                               column(QStringLiteral("Result"), 6));
        SyncResults::WriteLine(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.GenerateResultsHeader, CurrentImportMode = ") +
                                   QString::number(importState().CurrentImportMode));
    }
}

// A failure is reported here and goes no further, so the import carries on with its next record
// even when the line could not be written.
void RecordConfirmation(const QString& message, const QString& bandText) {
    try {
        Common::DebugLog(QStringLiteral("ADIF.RecordConfirmation, Message = ") + message);
        writeRecordLine(LineKind::Confirmation, message, bandText, QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.RecordConfirmation"));
    }
}

void RecordNote(const QString& message, const QString& service) {
    try {
        writeRecordLine(LineKind::Note, message, QString(), service);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.RecordNote"));
    }
}

void LotWImportError(const QString& message) {
    try {
        Common::DebugLog(QStringLiteral("ADIF.LotWImportError: ") + message);
        writeRecordLine(LineKind::Error, message, QString(), QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.LotWImportError"));
    }
}

} // namespace ADIF
