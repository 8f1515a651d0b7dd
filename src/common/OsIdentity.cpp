/*
 * Turns os-release text and uname fields into a name, a build number and a word length, held in
 * one record that the getters copy from. ReadOSSources does the system access and
 * GetOSVersion(sources) only parses what it is given, so a made-up OSSources follows the same path
 * as a real machine. The getters never trigger detection: before GetOSVersion runs, and after
 * ResetOSIdentity, they return the defaults. The record has no lock, so filling it must not
 * overlap with reads on another thread.
 */
#include "common/OsIdentity.h"

#include "common/ErrorLog.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <sys/utsname.h>

namespace Common {

namespace {

struct OSIdentity {
    qint32 platform = 0;
    QString name = QStringLiteral("Unknown");
    qint32 build = 0;
    qint16 wordLength = 16;
};

OSIdentity identity;

// The value of KEY=value in os-release text; quotes and backslash escapes
// of the shell syntax are removed.
QString osReleaseValue(const QString& text, const QString& key) {
    // The first matching line wins. A missing key and an empty value both come back as empty text,
    // so callers can't tell them apart.
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // The equals sign is part of the match, so VERSION does not pick up a VERSION_ID line.
        if (!line.startsWith(key + QLatin1Char('=')))
            continue;
        QString value = line.mid(key.size() + 1);
        // The length test keeps a lone quote from counting as its own closing quote.
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        QString out;
        for (int i = 0; i < value.size(); ++i) {
            // The backslash is dropped and the character after it is copied unexamined, so a
            // doubled backslash yields one. A backslash at the very end is kept.
            if (value[i] == QLatin1Char('\\') && i + 1 < value.size())
                ++i;
            out += value[i];
        }
        return out;
    }
    return QString();
}

// The 64-bit fields let packedKernelVersion multiply first and test the 32-bit limit afterwards.
struct KernelVersion {
    qint64 major = 0, minor = 0, patch = 0;
};

// The leading major.minor.patch numbers of a kernel release; zeros when it has none.
KernelVersion kernelVersion(const QString& release) {
    // Minor and patch are optional, and an absent group converts to 0: "6.1.0-18-amd64" gives 6,
    // 1, 0 and "6" gives 6, 0, 0.
    static const QRegularExpression re(QStringLiteral(R"(^(\d+)(?:\.(\d+))?(?:\.(\d+))?)"));
    const QRegularExpressionMatch m = re.match(release);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toLongLong(), m.captured(2).toLongLong(), m.captured(3).toLongLong()};
}

// major*10000 + minor*100 + patch of a kernel release; 0 when it has no number.
qint32 packedKernelVersion(const KernelVersion& v) {
    // Capping minor and patch at 99 stops them from carrying into the next field: 5.4.250 gives
    // 50499, not 50650.
    const qint64 value = v.major * 10000 + qMin<qint64>(99, v.minor) * 100 + qMin<qint64>(99, v.patch);
    return value > 0x7FFFFFFF ? 0 : static_cast<qint32>(value);
}

} // namespace

OSSources ReadOSSources() {
    OSSources s;
    // The first file that opens is used, even if it is empty.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            s.osRelease = QString::fromUtf8(file.readAll());
            break;
        }
    }
    struct utsname u {};
    // If uname fails, its three texts stay empty, which later leads to build 0 and word length 16.
    if (uname(&u) == 0) {
        s.kernelName = QString::fromLocal8Bit(u.sysname);
        s.kernelRelease = QString::fromLocal8Bit(u.release);
        s.machine = QString::fromLocal8Bit(u.machine);
    }
    return s;
}

void GetOSVersion() { GetOSVersion(ReadOSSources()); }

void GetOSVersion(const OSSources& sources) {
    DebugLog(QStringLiteral("Common.GetOSVersion"));
    const KernelVersion kernel = kernelVersion(sources.kernelRelease);
    // Set before the name below, which includes this number.
    identity.platform = 2;
    identity.build = packedKernelVersion(kernel);
    // The kernel's major and minor numbers stand for the system's version numbers.
    identity.name = QStringLiteral("unknown (") + QString::number(identity.platform) + QLatin1Char('.') +
                    QString::number(kernel.major) + QLatin1Char('.') + QString::number(kernel.minor) +
                    QLatin1Char(')');
    // Clears the result of an earlier call, since the word length is left alone further down when
    // the machine text is empty.
    identity.wordLength = 16;

    const QString prettyName = osReleaseValue(sources.osRelease, QStringLiteral("PRETTY_NAME"));
    DebugLog(QStringLiteral("   uname.sysname = ") + sources.kernelName);
    DebugLog(QStringLiteral("   uname.release = ") + sources.kernelRelease);
    DebugLog(QStringLiteral("   uname.machine = ") + sources.machine);
    DebugLog(QStringLiteral("   os-release PRETTY_NAME = ") + prettyName);

    QString name = prettyName;
    // VERSION only extends NAME; without a NAME it is ignored.
    if (name.isEmpty()) {
        name = osReleaseValue(sources.osRelease, QStringLiteral("NAME"));
        const QString version = osReleaseValue(sources.osRelease, QStringLiteral("VERSION"));
        if (!name.isEmpty() && !version.isEmpty())
            name += QLatin1Char(' ') + version;
    }
    // Without a distribution name the name of the version numbers above stays.
    if (!name.isEmpty()) {
        identity.name = name;
        if (!sources.kernelName.isEmpty())
            identity.name += QStringLiteral(" [") + sources.kernelName + QLatin1Char(' ') + sources.kernelRelease +
                             QLatin1Char(']');
    }

    const QString machine = sources.machine.toLower();
    // "x86_64" and "aarch64" carry their width in the name; s390x is 64-bit without showing it.
    // Others, such as "i686", count as 32.
    if (!machine.isEmpty())
        identity.wordLength = (machine.contains(QLatin1String("64")) || machine == QLatin1String("s390x")) ? 64 : 32;

    DebugLog(QStringLiteral("Common.GetOSVersion complete"));
}

void ResetOSIdentity() { identity = OSIdentity(); }

qint32 GetOSPlatform() { return identity.platform; }
qint32 GetOSBuild() { return identity.build; }
QString GetOSName() { return identity.name; }
qint16 GetOSWordLength() { return identity.wordLength; }

QString CSDVersionTrim(const QString& text) {
    if (text.isEmpty())
        return QString();
    int begin = 0, end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    // Blanks go before the NUL cut, so blanks just ahead of a NUL survive: "ab", a blank, a NUL
    // and a blank give "ab" with one blank.
    const QString trimmed = text.mid(begin, end - begin);
    const int nul = trimmed.indexOf(QChar(0));
    return nul < 0 ? trimmed : trimmed.left(nul);
}

} // namespace Common
