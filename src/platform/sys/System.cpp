/*
 * Wraps Qt and POSIX calls for sleeping, the environment, user and host names and the locale's
 * character set in a few free functions.
 */
#include "platform/sys/System.h"

#include <QSysInfo>
#include <QThread>

#include <langinfo.h>
#include <pwd.h>
#include <unistd.h>

namespace platform::sys {

void sleepMs(int milliseconds) {
    // A negative count cast to unsigned long would become an enormous wait, so zero and below
    // return at once.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

QString environment(const QString& name) { return qEnvironmentVariable(name.toLocal8Bit().constData()); }

QString userName() {
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString hostName() { return QSysInfo::machineHostName(); }

QString localeCodeset() {
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset ? QString::fromLatin1(codeset) : QString();
}

} // namespace platform::sys
