/*
 * Settles where the sockets live and refuses a folder that other users could reach. socketFolder
 * picks a path from the environment, makes the folder if needed and then examines what is really
 * there; socketPath joins that folder with an application name. The server asks for the folder
 * first and builds a path only when usable() holds.
 */
#include "platform/dde/Folder.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dde {

SocketFolder socketFolder() {
    QString dir = qEnvironmentVariable("VARNOKE_DDE_DIR");
    if (dir.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        dir = !runtime.isEmpty() ? runtime + QStringLiteral("/varnoke-dde")
                                 : QDir::tempPath() + QStringLiteral("/varnoke-dde-") + QString::number(::getuid());
    }
    const QByteArray native = QFile::encodeName(dir);
    // EEXIST is no failure, as the folder outlasts a run; whatever already has the name is judged
    // by the checks below.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {QString(), QStringLiteral("the folder %1 cannot be made: %2").arg(dir, QString::fromLocal8Bit(std::strerror(errno)))};
    struct stat st {};
    // lstat reports a link itself, where stat would describe its target and the link test below
    // could not fire.
    if (::lstat(native.constData(), &st) != 0)
        return {QString(), QStringLiteral("the folder %1 cannot be read: %2").arg(dir, QString::fromLocal8Bit(std::strerror(errno)))};
    if (S_ISLNK(st.st_mode))
        return {QString(), QStringLiteral("the folder %1 is a symbolic link").arg(dir)};
    if (!S_ISDIR(st.st_mode))
        return {QString(), QStringLiteral("%1 is not a folder").arg(dir)};
    if (st.st_uid != ::getuid())
        return {QString(), QStringLiteral("the folder %1 belongs to another user").arg(dir)};
    // Mode 0750 leaves 050 under this mask and is refused; 0700 leaves 0.
    if ((st.st_mode & 077) != 0)
        return {QString(), QStringLiteral("the folder %1 is open to other users (mode %2)")
                               .arg(dir, QString::number(st.st_mode & 0777, 8))};
    return {dir, QString()};
}

QString socketPath(const QString& folder, const QString& application) {
    return folder + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(application)) +
           QStringLiteral(".sock");
}

} // namespace platform::dde
