/*
 * Gathers an import's problems into counters, an error file, the progress window and the debug
 * log, and reads the text that stands before the first record. A rejected record passes through
 * IllegalRecord into ImportReport, so both kinds of problem take one path. The functions share the
 * program's one ImportState, which holds the error file, the input file, the counts and the unread
 * text. OpenImportErrorFile has to run before the reports that should reach the file. The two
 * header readers take lines up to the end-of-header tag and leave the rest in InputBuffer for the
 * record reading that follows.
 */
#include "adif/import/ImportReport.h"

#include "adif/import/ImportProgress.h"
#include "adif/import/ImportState.h"
#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "platform/forms/EventLoop.h"
#include "common/TextHelpers.h"

namespace ADIF {

namespace {

// Compared with the box's length before a line is added: at exactly 60,000 characters one more
// line still goes in, at 60,001 the notice does.
constexpr qsizetype kReportBoxLimit = 60000;
const char* const kUsernamePassword = "Username/password incorrect";

// Reads the next line of the input file into the buffer; false at its end.
bool nextHeaderLine() {
    // On false the buffer may still hold the previous line, so the header loops clear it
    // themselves.
    ImportState& s = importState();
    if (!s.InputFile || !s.InputFile->isOpen())
        return false;
    return s.InputFile->readLine(s.InputBuffer);
}

} // namespace

void ImportReport(QString& theData, bool fromFile) {
    try {
        if (!fromFile) {
            Common::DebugLog(QStringLiteral("ADIF.ImportReport DDE/TCP Import Error: ") + theData);
            return;
        }
        ImportState& s = importState();
        // Counting and the error file come before the limit test, so both stay complete after the
        // window has stopped taking lines.
        ++s.ErrorCount;
        if (s.ErrorFile && s.ErrorFile->isOpen()) {
            s.ErrorFile->write((theData + QStringLiteral("\r\n")).toUtf8());
            // Flushed line by line, so the problems found so far are handed to the system even if
            // the import ends abruptly.
            s.ErrorFile->flush();
        }
        if (s.ReportLimitReached)
            return;
        ImportProgress& window = importProgress();
        if (window.ImportReport.textLength() > kReportBoxLimit) {
            s.ReportLimitReached = true;
            // From here the notice stands in for the problem in the window, the debug log and the
            // caller's text; only the error file, when open, has the problem itself.
            theData = QStringLiteral("error report limit -- no further errors will be reported");
        }
        window.AppendReportLine(theData);
        Common::DebugLog(QStringLiteral("ADIF.ImportReport File Import Error: ") + theData);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.ImportReport, FromFile = ") +
                                   Common::TrueFalseText(fromFile) +
                                   QStringLiteral(", theData = ") + theData);
    }
}

void ImportReport(const QString& theData, bool fromFile) {
    // The copy takes the limit notice in place of the caller's text. Being a non-const variable,
    // it also selects the other overload, so this does not call itself.
    QString copy = theData;
    ImportReport(copy, fromFile);
}

void IllegalRecord(const QSORecord& rec, const QString& reason, bool fromFile) {
    const Common::ProcedureScope scope("ADIF", "IllegalRecord");
    try {
        ImportState& s = importState();
        // Kept for single records too, while the count and its caption belong to file imports.
        s.LastIllegalReason = reason;
        if (fromFile) {
            ++s.IllegalCount;
            importProgress().ImportIllegalsIgnored.setCaption(QString::number(s.IllegalCount));
        }
        // An illegal record from a file therefore raises ErrorCount as well as IllegalCount.
        ImportReport(QStringLiteral("Illegal - ") + reason + QStringLiteral(": ") + rec.import().ImportedRecordText,
                     fromFile);
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

QString ImportReportingFilename(const QString& pathname, const QString& suffix) {
    if (pathname.isEmpty())
        return {};
    // Searches backwards, so only the last extension goes: "logs/my.log.adi" with "_error.txt"
    // gives "logs/my.log_error.txt".
    for (qsizetype i = pathname.size() - 1; i >= 0; --i) {
        const QChar c = pathname[i];
        if (c == QLatin1Char('.'))
            return pathname.left(i) + suffix;
        // A dot in a folder name is no extension: "v1.2/log" stops at the slash and becomes
        // "v1.2/log_error.txt".
        if (c == QLatin1Char('\\') || c == QLatin1Char('/'))
            break;
    }
    return pathname + suffix;
}

QString OpenImportErrorFile(const QString& importPathname) {
    ImportState& s = importState();
    // An earlier error file is closed first, so a failed open leaves ErrorFile empty and
    // ImportReport writes to no file.
    CloseImportErrorFile();
    const QString name = ImportReportingFilename(importPathname, QStringLiteral("_error.txt"));
    auto file = std::make_unique<QFile>(name);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Common::WriteErrorLog(QStringLiteral("ADIF.OpenImportErrorFile: cannot write ") + name);
        const QString why = file->errorString();
        // An empty result means success, so a failure without a description still needs some text.
        return why.isEmpty() ? QStringLiteral("unknown error") : why;
    }
    s.ErrorFile = std::move(file);
    return QString();
}

void CloseImportErrorFile() {
    ImportState& s = importState();
    if (s.ErrorFile) {
        s.ErrorFile->close();
        s.ErrorFile.reset();
    }
}

QString GetHeader() {
    QString header;
    const Common::ProcedureScope scope("ADIF", "GetHeader");
    try {
        ImportState& s = importState();
        if (!nextHeaderLine())
            return {};
        if (s.InputBuffer.startsWith(QLatin1Char('<')))
            return {};
        platform::forms::TimeSlicedYield yield;
        for (;;) {
            const qsizetype eoh = s.InputBuffer.indexOf(QLatin1String("<eoh>"), 0, Qt::CaseInsensitive);
            if (eoh >= 0) {
                header += s.InputBuffer.left(eoh);
                // The tag is five characters long: in "abc<EOH><CALL:4>" it is found at 3, the
                // header gets "abc" and removing 8 characters leaves "<CALL:4>".
                s.InputBuffer.remove(0, eoh + 5);
                return header;
            }
            header += s.InputBuffer + QStringLiteral("\r\n");
            if (!nextHeaderLine()) {
                // Without this the last header line would stay in the buffer and be taken for
                // record text.
                s.InputBuffer.clear();
                ImportReport(QStringLiteral("the file's header is not ended by <eoh>; no QSOs were read"), true);
                return {};
            }
            yield.yield();
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
    return {};
}

HeaderOrError GetHeaderOrError() {
    HeaderOrError result;
    const Common::ProcedureScope scope("ADIF", "GetHeaderOrError");
    try {
        ImportState& s = importState();
        const QString refusal = QString::fromLatin1(kUsernamePassword);
        if (!nextHeaderLine())
            return result;
        if (s.InputBuffer.startsWith(QLatin1Char('<'))) {
            // The refusing line stays in the buffer, so the caller has to test Error before it
            // reads records.
            if (s.InputBuffer.contains(refusal, Qt::CaseInsensitive))
                result.Error = refusal;
            return result;
        }
        QString header;
        platform::forms::TimeSlicedYield yield;
        for (;;) {
            const qsizetype eoh = s.InputBuffer.indexOf(QLatin1String("<eoh>"), 0, Qt::CaseInsensitive);
            if (eoh >= 0) {
                result.Header = header + s.InputBuffer.left(eoh);
                s.InputBuffer.remove(0, eoh + 5);
                return result;
            }
            // Tested after the end tag, so a line holding both ends the header normally. On a
            // refusal the lines gathered so far are dropped and Header stays empty.
            if (s.InputBuffer.contains(refusal, Qt::CaseInsensitive)) {
                result.Error = refusal;
                return result;
            }
            header += s.InputBuffer + QStringLiteral("\r\n");
            if (!nextHeaderLine()) {
                s.InputBuffer.clear();
                // Both members are empty here, and unlike GetHeader nothing is reported.
                return result;
            }
            yield.yield();
        }
    } catch (const std::exception& e) {
        scope.report(e);
    }
    return result;
}

} // namespace ADIF
