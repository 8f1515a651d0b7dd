#include "platform/sys/System.h"

#include <QSysInfo>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace platform::sys {

void sleepMs(int milliseconds) {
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

} // namespace platform::sys
