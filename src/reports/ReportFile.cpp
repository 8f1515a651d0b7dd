#include "reports/ReportFile.h"

#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "platform/core/Clock.h"
#include "platform/core/OleDate.h"
#include "reports/LogReportAbort.h"

#include <QFile>
#include <QTextStream>

#include <cmath>

namespace CorvelModule {

namespace {
bool reportAppendFlag = false;

// The text as Windows-1252 bytes, a character outside that page written as
// a numeric character reference.
QByteArray cp1252WithReferences(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int code = Common::Cp1252::code(c);
        if (code >= 0 && !(code >= 0x80 && code <= 0x9F && c.unicode() == code)) {
            out.append(static_cast<char>(code));
            continue;
        }
        char32_t point = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            point = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        }
        out.append("&#").append(QByteArray::number(static_cast<quint32>(point))).append(';');
    }
    return out;
}
} // namespace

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

bool ReportFile::open(const QString& pathname, bool append) {
    if (impl_->file.isOpen())
        return false;
    impl_->file.setFileName(pathname);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!impl_->file.open(mode))
        return false;
    impl_->stream.setDevice(&impl_->file);
    impl_->stream.setEncoding(QStringConverter::Utf8);
    html_ = false;
    return true;
}

bool ReportFile::isOpen() const { return impl_->file.isOpen(); }

QString ReportFile::pathname() const { return impl_->file.fileName(); }

void ReportFile::setHtml(bool html) {
    impl_->stream.flush();
    html_ = html;
}

QTextStream& ReportFile::stream() { return impl_->stream; }

void ReportFile::endLine() { impl_->stream << "\r\n"; }

void ReportFile::writeLine(const QString& text) {
    if (!impl_->file.isOpen())
        throw std::runtime_error("the report file is not open");
    if (!html_) {
        impl_->stream << text << "\r\n";
        return;
    }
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
    impl_->stream.setDevice(nullptr);
    impl_->file.close();
    html_ = false;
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
        AppendSeparator();
        TheReportFile().close();
        if (!reportAppendFlag && !GetAbortLogReport())
            Common::RunShellExecute(QStringLiteral("Open"), pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CloseReportFile"));
    }
}

double ReportLocalNow() {
    return platform::ole::fromQDateTime(platform::Clock::current().nowUtc().toLocalTime());
}

QString DefaultReportPathname(const QString& callsign, const QString& name, double now, const QString& extension) {
    return ReportFolderName() + QLatin1Char('/') + Common::Safefilename(callsign) + QLatin1Char(' ') + name +
           QLatin1Char(' ') + platform::ole::isoDate(std::floor(now)) + extension;
}

bool GetReportAppendFlag() { return reportAppendFlag; }
void SetReportAppendFlag(bool append) { reportAppendFlag = append; }

} // namespace CorvelModule
