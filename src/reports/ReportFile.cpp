/*
 * Writes text and HTML reports through one shared file object, and answers whether a pathname may
 * be written and whether a finished report is opened. A report runs from an open function through
 * writeLine or the stream to CloseReportFile or finish, and a second open is refused until then.
 * Text lines go out as UTF-8 through the stream, HTML lines as Windows-1252 bytes straight to the
 * file, so the stream is flushed where the two meet.
 */
#include "reports/ReportFile.h"

#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sys/Shell.h"
#include "reports/LogReportAbort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cmath>
#include <stdexcept>

namespace CorvelModule {

namespace {
// Read both when a report is opened and when it is closed, so it has to keep its value in between;
// otherwise an appended report could lose its separator.
bool reportAppendFlag = false;

// The text as Windows-1252 bytes, a character outside that page written as
// a numeric character reference.
QByteArray cp1252WithReferences(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int code = Common::Cp1252::code(c);
        // Control characters from 0x80 to 0x9F that map to themselves are written as references:
        // U+0081 becomes &#129;, while the euro sign, U+20AC, goes out as the byte 0x80.
        // Ampersands and angle brackets pass unchanged, so markup in the text stays markup.
        if (code >= 0 && !(code >= 0x80 && code <= 0x9F && c.unicode() == code)) {
            out.append(static_cast<char>(code));
            continue;
        }
        char32_t point = c.unicode();
        // A surrogate pair becomes one reference: D83D DE00 is written as &#128512;, and the
        // second half is skipped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            point = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        }
        out.append("&#").append(QByteArray::number(static_cast<quint32>(point))).append(';');
    }
    return out;
}
} // namespace

// The file is declared first so that it is destroyed last; the stream still has its device when it
// goes.
struct ReportFile::Impl {
    QFile file;
    QTextStream stream;
};

ReportFile::ReportFile() : impl_(new Impl) {}
ReportFile::~ReportFile() { delete impl_; }

ReportFile& ReportFile::instance() {
    static ReportFile file;
    return file;
}

// False means either that a report is still open, which is left untouched, or that the file could
// not be opened.
bool ReportFile::open(const QString& pathname, bool append) {
    if (impl_->file.isOpen())
        return false;
    impl_->file.setFileName(pathname);
    // The file is opened without the Text flag, because the line ends are written as "\r\n" here
    // and Windows would otherwise turn them into "\r\r\n".
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!impl_->file.open(mode))
        return false;
    impl_->stream.setDevice(&impl_->file);
    // Starts with a clean status, since finish takes the stream's status as the verdict on this
    // report.
    impl_->stream.resetStatus();
    impl_->stream.setEncoding(QStringConverter::Utf8);
    html_ = false;
    return true;
}

bool ReportFile::isOpen() const { return impl_->file.isOpen(); }

QString ReportFile::pathname() const { return impl_->file.fileName(); }

void ReportFile::setHtml(bool html) {
    // Text still buffered has to reach the file before HTML lines are written past the stream.
    impl_->stream.flush();
    html_ = html;
}

QTextStream& ReportFile::stream() { return impl_->stream; }

void ReportFile::endLine() { impl_->stream << "\r\n"; }

void ReportFile::writeLine(const QString& text) {
    if (!impl_->file.isOpen())
        throw std::runtime_error("the report file is not open");
    if (!html_) {
        // A failed write is not noticed here; it stays in the stream's status until finish looks
        // at it.
        impl_->stream << text << "\r\n";
        return;
    }
    // Callers can also write through stream() or endLine in HTML mode; flushing first keeps their
    // text ahead of this line.
    impl_->stream.flush();
    QByteArray bytes = cp1252WithReferences(text);
    bytes.append("\r\n");
    if (impl_->file.write(bytes) != bytes.size())
        throw std::runtime_error(impl_->file.errorString().toStdString());
}

void ReportFile::close() {
    if (!impl_->file.isOpen())
        return;
    impl_->stream.flush();
    // The stream lets go of the file before it closes, so nothing can be written through it until
    // the next open.
    impl_->stream.setDevice(nullptr);
    impl_->file.close();
    html_ = false;
}

// Unlike close, this tells the caller when the report did not reach the file completely.
void ReportFile::finish() {
    if (!impl_->file.isOpen())
        throw std::runtime_error("the report file is not open");
    impl_->stream.flush();
    const bool written = impl_->stream.status() == QTextStream::Ok && impl_->file.error() == QFileDevice::NoError &&
                         impl_->file.flush();
    // Closing the file resets its error text, so the reason is copied first. The error is thrown
    // only after the close, which leaves the shared file free for the next report.
    const QString why = impl_->file.errorString();
    close();
    if (!written)
        throw platform::Error(platform::err::DeviceIOError,
                              QStringLiteral("Device I/O error: the report file could not be written: ") + why);
}

ReportFile& TheReportFile() { return ReportFile::instance(); }

bool OpenReportFile(const QString& pathname) {
    try {
        return TheReportFile().open(pathname, reportAppendFlag);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenReportFile"));
        return false;
    }
}

bool OpenReportFileForOutput(const QString& pathname) {
    try {
        return TheReportFile().open(pathname, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenReportFile"));
        return false;
    }
}

// Leaves five empty lines after a report when others may follow it in the same file.
void AppendSeparator() {
    try {
        if (!reportAppendFlag)
            return;
        for (int i = 0; i < 5; ++i)
            TheReportFile().writeLine(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AppendSeparator"));
    }
}

void CloseReportFile(const QString& pathname) {
    try {
        // The separator has to come before the close, because writeLine throws once the file is
        // closed.
        AppendSeparator();
        TheReportFile().close();
        // While reports are being appended, or after the log report was aborted, the file is
        // closed without being shown.
        if (!reportAppendFlag && !GetAbortLogReport())
            OpenFinishedReport(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CloseReportFile"));
    }
}

namespace reportpaths {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif

// The pathname with its links resolved, as far as it exists: a file that is
// still to be written is named through its folder's resolved path.
QString resolved(const QString& pathname) {
    const QFileInfo info(pathname);
    if (info.exists())
        return info.canonicalFilePath();
    // If reports is a link to /data/reports, a new reports/x.txt becomes /data/reports/x.txt.
    // Without this a file not yet written could pass under its link name in the comparisons.
    const QString folder = info.absoluteDir().canonicalPath();
    if (!folder.isEmpty())
        return folder + QLatin1Char('/') + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

bool samePath(const QString& a, const QString& b) { return !b.isEmpty() && a.compare(b, pathCase) == 0; }

bool inFolder(const QString& path, const QString& folder) {
    // The added slash keeps a folder /cfg from also matching /cfgold/x.txt.
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'), pathCase);
}

// Always returns false, so that a check can store its reason and return in one statement; the
// reason pointer may be null.
bool refuse(QString* reason, const QString& text) {
    if (reason)
        *reason = text;
    return false;
}

} // namespace reportpaths

void OpenFinishedReport(const QString& pathname) {
    try {
        static const QStringList reportSuffixes = {QStringLiteral("txt"), QStringLiteral("htm"),
                                                   QStringLiteral("adi"), QStringLiteral("csv")};
        // Only the part after the last dot counts: "log.TXT" is opened, "log.txt.exe" is not.
        if (!reportSuffixes.contains(QFileInfo(pathname).suffix(), Qt::CaseInsensitive)) {
            Common::DebugLog(QStringLiteral("CorvelModule.OpenFinishedReport: not a report file, left closed: ") +
                             pathname);
            return;
        }
        Common::RunShellExecute(QStringLiteral("Open"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenFinishedReport"));
    }
}

// Both sides of each comparison are resolved first, so a link or a relative name for a protected
// file is recognised. The first check that fails gives the reason; on success the reason is left
// as it was.
bool ReportPathAllowed(const QString& pathname, QString* reason, const QStringList& alsoRefused) {
    using namespace reportpaths;
    if (pathname.trimmed().isEmpty())
        return refuse(reason, QStringLiteral("no report pathname was given"));
    const QString path = resolved(pathname);
    if (QFileInfo(path).isDir())
        return refuse(reason, pathname + QStringLiteral(" is a folder"));
    const QString log = GetLogPathname().trimmed().isEmpty() ? QString() : resolved(GetLogPathname());
    // The suffixes name the files SQLite keeps beside a database; overwriting one could damage the
    // log as surely as overwriting the log itself.
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        if (!log.isEmpty() && samePath(path, log + suffix))
            return refuse(reason, pathname + QStringLiteral(" is the open log's file"));
    }
    for (const QString& file : alsoRefused)
        if (!file.isEmpty() && samePath(path, resolved(file)))
            return refuse(reason, pathname + QStringLiteral(" is in use by the script"));
    if (samePath(path, resolved(Common::ErrorLogPathname())))
        return refuse(reason, pathname + QStringLiteral(" is the error log"));
    const QString settings = resolved(platform::SettingsStore().rootFolder());
    if (samePath(path, settings) || inFolder(path, settings))
        return refuse(reason, pathname + QStringLiteral(" is in the settings folder"));
    if (platform::sys::isProgramFile(path))
        return refuse(reason, pathname + QStringLiteral(" is a program file"));
    return true;
}

QString AlignText(int alignment, const QString& text, int width) {
    try {
        // Characters, not UTF-16 units: a surrogate pair is one.
        qsizetype length = text.size();
        for (const QChar c : text)
            if (c.isLowSurrogate())
                --length;
        const qsizetype slack = width - length;
        // Text that is too long is not cut: the error is reported and the result is empty, so
        // callers shorten it first.
        if (slack < 0) {
            Common::ReportError(5, QStringLiteral("CorvelModule.AlignText"));
            return QString();
        }
        const auto blanks = [](qsizetype n) { return QString(n, QLatin1Char(' ')); };
        switch (alignment) {
        case kAlignLeft:
            return text + blanks(slack);
        case kAlignRight:
            // One blank stays to the right of the text unless it fills the width: "12" in 6 gives
            // three blanks, the text and one blank.
            return slack == 0 ? text : blanks(slack - 1) + text + QLatin1Char(' ');
        case kAlignCentre: {
            // Half the slack, an exact half going to the even neighbour.
            qsizetype lead = slack / 2;
            // A slack of 5 puts 2 blanks before and 3 after; a slack of 3 puts 2 before and 1
            // after.
            if (slack % 2 == 1 && lead % 2 == 1)
                ++lead;
            return blanks(lead) + text + blanks(slack - lead);
        }
        default:
            return QString();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AlignText"));
        return QString();
    }
}

// The time is made local before it becomes an OLE date, whose whole part is the day and whose
// fraction is the time of day.
double ReportLocalNow() {
    return platform::ole::fromQDateTime(platform::Clock::current().nowUtc().toLocalTime());
}

// Rounding down drops the time, so the same callsign, name and extension give one pathname all
// day, and a later report opened without append replaces the earlier one. Only the callsign is
// made fit for a file name; the name is used as given, and the extension brings its own dot.
QString DefaultReportPathname(const QString& callsign, const QString& name, double now, const QString& extension) {
    return ReportFolderName() + QLatin1Char('/') + Common::Safefilename(callsign) + QLatin1Char(' ') + name +
           QLatin1Char(' ') + platform::ole::isoDate(std::floor(now)) + extension;
}

bool GetReportAppendFlag() { return reportAppendFlag; }
void SetReportAppendFlag(bool append) { reportAppendFlag = append; }

} // namespace CorvelModule
