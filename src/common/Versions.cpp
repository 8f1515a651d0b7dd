#include "common/Versions.h"

#include "common/ErrorLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

// The version this build was made as; the build may define it, else it is the
// project's version.
#ifndef VARNOKE_VERSION_MAJOR
#define VARNOKE_VERSION_MAJOR 1
#define VARNOKE_VERSION_MINOR 0
#define VARNOKE_VERSION_REVISION 0
#endif

namespace Common {

namespace {

std::function<QString(const QString&)> fileVersionReader;

QString defaultFileVersion(const QString& pathname) {
    if (!QCoreApplication::instance())
        return QString();
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (!self.isEmpty() && QFileInfo(pathname).canonicalFilePath() == self) {
        const ProgramVersion v = RunningVersion();
        return QStringLiteral("%1.%2.0.%3").arg(v.major).arg(v.minor).arg(v.revision);
    }
    return QString();
}

// Splits a dotted version into at most five parts: the text is given a
// closing "." and each part runs up to the next "."; empty parts count.
QStringList splitVersion(QString text, bool onlyWhenMissing) {
    if (!onlyWhenMissing || !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    QStringList parts;
    int start = 0;
    while (parts.size() < 5) {
        const int dot = text.indexOf(QLatin1Char('.'), start);
        if (dot < 0)
            break;
        parts << text.mid(start, dot - start);
        start = dot + 1;
    }
    return parts;
}

// A part read as a 16-bit number; throws the runtime's type mismatch (13) or
// overflow (6) as the number conversion would.
qint16 partNumber(const QString& part) {
    bool ok = false;
    const qlonglong n = part.trimmed().toLongLong(&ok);
    if (!ok)
        throw 13;
    if (n < -32768 || n > 32767)
        throw 6;
    return static_cast<qint16>(n);
}

} // namespace

ProgramVersion RunningVersion() {
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    if (parts.size() == 3) {
        bool ok1 = false, ok2 = false, ok3 = false;
        const ProgramVersion v{parts[0].toInt(&ok1), parts[1].toInt(&ok2), parts[2].toInt(&ok3)};
        if (ok1 && ok2 && ok3)
            return v;
    }
    return {VARNOKE_VERSION_MAJOR, VARNOKE_VERSION_MINOR, VARNOKE_VERSION_REVISION};
}

QString Version() {
    const ProgramVersion v = RunningVersion();
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

QString GetVersionValue(const QString& version) {
    const QStringList p = splitVersion(version, false);
    switch (p.size()) {
    case 1: return p[0];
    case 2: return p[0] + p[1];
    case 3: return p[0] + p[1] + p[2];
    case 4:
    case 5: return p[0] + p[1] + p[3];
    default: return QString();
    }
}

FileVersionInfo GetFileVersion(const QString& pathname) {
    FileVersionInfo info;
    const QString name = pathname.trimmed();
    if (name.isEmpty())
        return info;
    const QFileInfo file(name);
    if (!file.exists() || file.isDir())
        return info;
    const QString version = fileVersionReader ? fileVersionReader(name) : defaultFileVersion(name);
    if (version.trimmed().isEmpty()) {
        info.VersionText = QStringLiteral("?");
        return info;
    }
    try {
        const QStringList p = splitVersion(version, true);
        info.Major = partNumber(p.value(0));
        switch (p.size()) {
        case 1:
            info.VersionText = p[0];
            break;
        case 2:
            info.VersionText = p[0] + QLatin1Char('.') + p[1];
            info.Minor = partNumber(p[1]);
            break;
        case 3:
            info.VersionText = p[0] + QLatin1Char('.') + p[1] + QLatin1Char('.') + p[2];
            info.Minor = partNumber(p[1]);
            info.Revision = partNumber(p[2]);
            break;
        default:
            info.VersionText = p[0] + QLatin1Char('.') + p[1] + QLatin1Char('.') + p[3];
            info.Minor = partNumber(p[1]);
            info.Revision = partNumber(p[3]);
            break;
        }
    } catch (int number) {
        ReportError(number, QStringLiteral("Common.GetFileVersion"));
        WriteErrorLog(QStringLiteral("   filename = ") + name);
        WriteErrorLog(QStringLiteral("   version  = ") + version);
    }
    return info;
}

void SetFileVersionReader(std::function<QString(const QString&)> reader) { fileVersionReader = std::move(reader); }

} // namespace Common
