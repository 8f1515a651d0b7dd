/*
 * Writes the log, one line per call. DebugLog and ReportError both lead to WriteErrorLog, which
 * checks the size limit, opens the file, has the run header written once and passes the stamped
 * text to writeRawLine. The outermost call closes the file again, so it is held open only while a
 * line is being written. Flags, path and open file sit in one shared State, which the run header
 * uses too.
 */
#include "common/ErrorLog.h"

#include "common/ControlCharacters.h"
#include "common/Cp1252.h"
#include "common/ErrorLogInternal.h"
#include "common/Utc.h"
#include "platform/core/Error.h"
#include "platform/sys/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <new>

namespace Common::errorlog {

// Built on first use, so that logging works however early in the start-up it is called.
State& state() {
    static State s;
    return s;
}

QString defaultPathname() {
    return platform::sys::joinPath(platform::sys::programFolder(), QStringLiteral("ErrorLog.txt"));
}

void writeRawLine(const QString& raw) {
    // Only WriteErrorLog opens the file; a line that comes outside such a call is dropped.
    QFile* file = state().file;
    if (!file)
        return;
    // One line whatever the text holds: a line break or other control
    // character of outside input is written out, never taken as such.
    const QString text = EscapeControlCharacters(raw);
    QByteArray bytes;
    bytes.reserve(text.size() + 2);
    for (const QChar c : text)
        bytes.append(static_cast<char>(Cp1252::byteOf(c)));
    bytes.append("\r\n", 2);
    file->write(bytes);
}

} // namespace Common::errorlog

namespace Common {

using errorlog::state;

void SetDebug(bool on) { state().debug = on; }
bool GetDebug() { return state().debug; }
void SetErrorLogExists(bool exists) { state().logHasContent = exists; }
bool GetErrorLogExists() { return state().logHasContent; }

QString ErrorLogPathname() {
    // Until a path is set, the default is worked out anew on each call.
    return state().pathname.isEmpty() ? errorlog::defaultPathname() : state().pathname;
}

// The caller builds the text even when debugging is off, so a costly one is better put behind
// GetDebug, as GetFileFromURL does.
void DebugLog(const QString& text) {
    if (state().debug)
        WriteErrorLog(text);
}

void WriteErrorLog(const QString& text) {
    errorlog::State& s = state();
    const QString pathname = ErrorLogPathname();

    // Size limit: a file that cannot be examined (as a rule, one that does
    // not exist yet) is written; one past the limit is left alone.
    const QFileInfo info(pathname);
    // A file of exactly the limit still gets its line, so the log can end slightly above it. The
    // test is repeated for each line, and error reports stop as well as debug lines.
    if (info.exists() && info.size() > kErrorLogSizeLimit) {
        // Spares later DebugLog calls the file test. SetDebug can switch the flag on again, but
        // the next line would clear it here.
        s.debug = false;
        return;
    }

    // A nested call (from a hook of the run header) writes into the file the
    // outer call holds open and leaves closing it to that call.
    const bool opened = s.file == nullptr;
    if (opened) {
        auto* file = new QFile(pathname);
        // Append mode keeps the earlier runs. If the file cannot be opened, the line is lost
        // without notice, and depth has not been raised yet, so the state stays balanced.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            delete file;
            return;
        }
        s.file = file;
    }
    ++s.depth;

    // The file must be open by now, because the header is written through the same pointer. A
    // header hook that logs comes back into this function, and the in-progress flag stops it from
    // starting the header again.
    if (!s.headerWritten && !s.headerInProgress)
        errorlog::writeRunHeader();

    errorlog::writeRawLine(UTC::MillisecondDateTimeStamp() + QStringLiteral(" > ") + text);

    --s.depth;
    if (opened) {
        // The shared pointer is cleared before the file is closed and deleted, so the state does
        // not refer to a dead object and the next call opens a new one.
        QFile* file = s.file;
        s.file = nullptr;
        file->close();
        delete file;
    }
}

// For 53 and the trace name "X", the line reads "program error 53 in module X: File not found".
void ReportError(qint32 number, const QString& traceName) {
    WriteErrorLog(QStringLiteral("program error ") + QString::number(number) + QStringLiteral(" in module ") +
                  traceName + QStringLiteral(": ") + ErrorDescription(number));
}

qint32 ErrorNumber(const std::exception& e) {
    if (const auto* pe = dynamic_cast<const platform::Error*>(&e))
        return pe->number();
    // This type carries no number of its own, so the standard "Out of memory" entry, 7, is used.
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return 7;
    return 51;
}

// Only the number is passed on, so the log shows the standard text for it, even where a
// platform::Error has a description of its own.
void ReportError(const std::exception& e, const QString& traceName) { ReportError(ErrorNumber(e), traceName); }

QString ErrorDescription(const std::exception& e) {
    if (const auto* p = dynamic_cast<const platform::Error*>(&e))
        return p->description();
    // Without a text of its own, an exception gets the entry for 7 or 51.
    return ErrorDescription(ErrorNumber(e));
}

// The table is built once, on the first call, and is only read after that.
QString ErrorDescription(qint32 number) {
    // Runtime and database engine failures the program meets.
    static const QHash<qint32, const char*> texts = {
        {3, "Return without GoSub"},
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {10, "This array is fixed or temporarily locked"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {14, "Out of string space"},
        {16, "Expression too complex"},
        {17, "Can't perform requested operation"},
        {18, "User interrupt occurred"},
        {20, "Resume without error"},
        {28, "Out of stack space"},
        {35, "Sub or Function not defined"},
        {48, "Error in loading DLL"},
        {51, "Internal error"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {54, "Bad file mode"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {59, "Bad record length"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {63, "Bad record number"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {74, "Can't rename with different drive"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {92, "For loop not initialized"},
        {93, "Invalid pattern string"},
        {94, "Invalid use of Null"},
        {380, "Invalid property value"},
        {381, "Invalid property array index"},
        {424, "Object required"},
        {429, "ActiveX component can't create object"},
        {438, "Object doesn't support this property or method"},
        {440, "Automation error"},
        {445, "Object doesn't support this action"},
        {449, "Argument not optional"},
        {450, "Wrong number of arguments or invalid property assignment"},
        {457, "This key is already associated with an element of this collection"},
        {462, "The remote server machine does not exist or is unavailable"},
        {481, "Invalid picture"},
        {482, "Printer error"},
        {3010, "Table already exists"},
        {3011, "The database engine could not find the object"},
        {3012, "Object already exists"},
        {3020, "Update or CancelUpdate without AddNew or Edit"},
        {3021, "No current record"},
        {3022, "The changes you requested to the table were not successful because they would create duplicate "
               "values in the index, primary key, or relationship"},
        {3024, "Could not find file"},
        {3027, "Cannot update. Database or object is read-only"},
        {3034, "You tried to commit or rollback a transaction without first beginning a transaction"},
        {3044, "Not a valid path"},
        {3049, "Cannot open database. The database engine is out of resources, or the file may be corrupt"},
        {3051, "The database engine cannot open the file. It is already opened exclusively by another user, or "
               "you need permission to view its data"},
        {3061, "Too few parameters"},
        {3075, "Syntax error in query expression"},
        {3078, "The database engine cannot find the input table or query. Make sure it exists and that its name "
               "is spelled correctly"},
        {3163, "The field is too small to accept the amount of data you attempted to add"},
        {3191, "Cannot define field more than once"},
        {3197, "The database engine stopped the process because you and another user are attempting to change "
               "the same data at the same time"},
        {3211, "The database engine could not lock the table because it is already in use by another person or "
               "process"},
        {3219, "Invalid operation"},
        {3251, "Operation is not supported for this type of object"},
        {3260, "Could not update; currently locked"},
        {3262, "Could not lock table; currently in use by another person or process"},
        {3265, "Item not found in this collection"},
        {3270, "Property not found"},
        {3343, "Unrecognized database format"},
        {3420, "Object invalid or no longer set"},
    };
    // A number without an entry, such as 4, gets the generic text, so the caller has words to show
    // in either case.
    const auto it = texts.constFind(number);
    return it == texts.constEnd() ? QStringLiteral("Application-defined or object-defined error")
                                  : QString::fromLatin1(it.value());
}

} // namespace Common
