/*
 * Does file and folder work through POSIX calls and Qt, and turns failures into numbered runtime
 * errors. Operations first examine the source, then the target's folder, and only then change
 * anything. Copies are built in a temporary file beside the target and renamed into place, so a
 * failed copy leaves an existing target as it was. Moves try a plain rename and fall back on that
 * copy between file systems. The small structs release descriptors and temporary files when an
 * error is thrown midway.
 */
#include "platform/sys/Files.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::sys {

namespace {

Error fileNotFound() { return Error(53, QStringLiteral("File not found")); }
Error fileExistsError() { return Error(58, QStringLiteral("File already exists")); }
Error accessError() { return Error(75, QStringLiteral("Path/File access error")); }
Error pathNotFound() { return Error(76, QStringLiteral("Path not found")); }

// The runtime error for a failed system call on a target (or a path on the
// way to it).
Error errorFor(int err) {
    switch (err) {
    // For a target, a missing name means a missing folder on the way, hence 76; sourceError
    // catches the same two codes earlier and gives 53.
    case ENOENT:
    case ENOTDIR:
        return pathNotFound();
    case EEXIST:
        return fileExistsError();
    case EACCES:
    case EPERM:
    case EROFS:
        return Error(70, QStringLiteral("Permission denied"));
    case ENOSPC:
    case EDQUOT:
        return Error(61, QStringLiteral("Disk full"));
    default:
        return accessError();
    }
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool statPath(const QString& path, struct stat& st, bool follow = true) {
    if (path.isEmpty())
        return false;
    const QByteArray p = native(path);
    // After a failed call errno holds the reason, so callers read it before doing anything else.
    // With follow false a symbolic link is examined itself, not what it points to.
    return (follow ? ::stat(p.constData(), &st) : ::lstat(p.constData(), &st)) == 0;
}

// Made absolute, so a bare "x.dat" yields the current folder and not an empty name.
QString parentOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// The folder a target goes into must exist: 76 otherwise.
void requireParentFolder(const QString& target) {
    struct stat st{};
    if (target.isEmpty() || !statPath(parentOf(target), st) || !S_ISDIR(st.st_mode))
        throw pathNotFound();
}

// Closes a descriptor and removes a temporary file unless released.
struct TempFile {
    // Path and descriptor are released separately: the descriptor is set to -1 once closed, the
    // path emptied once the file has been renamed.
    QByteArray path;
    int fd = -1;
    ~TempFile() {
        if (fd >= 0)
            ::close(fd);
        if (!path.isEmpty())
            ::unlink(path.constData());
    }
};

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        // A write may take only part of the data: if 40000 of 65536 bytes go out, the loop comes
        // round for the other 25536.
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of nothing sets no errno, so one is supplied; the caller's errorFor then
            // gives 75 instead of judging a stale value.
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Renames without replacing an existing target; answers 0 or the errno.
int renameNoReplace(const QByteArray& from, const QByteArray& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two codes mean the flag is unsupported. Any other, such as EEXIST for a taken
    // name, is the real answer and must not reach the fallback.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // File systems without the flag: a hard link fails on an existing name.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

// The error for a source that cannot be examined.
Error sourceError(int err) { return err == ENOENT || err == ENOTDIR ? fileNotFound() : errorFor(err); }

} // namespace

void copyFile(const QString& source, const QString& target, bool overwrite) {
    struct stat src{};
    if (!statPath(source, src))
        throw sourceError(errno);
    if (!S_ISREG(src.st_mode))
        throw accessError();
    requireParentFolder(target);
    struct stat dst{};
    if (statPath(target, dst)) {
        // Tested before the same-file check, so copying a file onto itself without overwrite gives
        // 58.
        if (!overwrite)
            throw fileExistsError();
        if (S_ISDIR(dst.st_mode))
            throw accessError();
        // Device and inode together identify a file, so this also catches another hard link or a
        // symbolic link to the source.
        if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino)
            return; // a file copied onto itself is already there
    }

    Fd in;
    in.fd = ::open(native(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0)
        throw errorFor(errno);

    TempFile tmp;
    // Placed in the target's folder because rename cannot cross file systems. For "log.adi" the
    // template is ".log.adi.copy-XXXXXX", whose X's mkostemp replaces.
    tmp.path = native(parentOf(target) + QStringLiteral("/.") + QFileInfo(target).fileName().left(100) +
                      QStringLiteral(".copy-XXXXXX"));
    tmp.fd = ::mkostemp(tmp.path.data(), O_CLOEXEC);
    if (tmp.fd < 0) {
        // errno is saved before other calls can change it, and the path is emptied because there
        // is no file for the destructor to remove.
        const int err = errno;
        tmp.path.clear();
        throw errorFor(err);
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw accessError();
        if (n == 0)
            break;
        if (!writeAll(tmp.fd, buffer, n))
            throw errorFor(errno);
    }
    ::fchmod(tmp.fd, src.st_mode & 07777);
    // Taken from the stat made before reading, and set after the last write, which would otherwise
    // move the modification time to now.
    const struct timespec times[2] = {src.st_atim, src.st_mtim};
    ::futimens(tmp.fd, times);
    // The data goes to disk before the rename, so the target's name does not come to stand for
    // contents not yet written. close is checked too, since it can report a late write error.
    if (::fsync(tmp.fd) != 0 || ::close(tmp.fd) != 0) {
        tmp.fd = -1;
        throw errorFor(errno);
    }
    tmp.fd = -1;

    const QByteArray to = native(target);
    // Without overwrite the rename checks again, so a target that appeared during the copy is kept
    // and 58 is thrown.
    const int err = overwrite ? (::rename(tmp.path.constData(), to.constData()) == 0 ? 0 : errno)
                              : renameNoReplace(tmp.path, to);
    if (err != 0)
        throw errorFor(err);
    tmp.path.clear(); // it is the target now
}

void moveFile(const QString& source, const QString& target, bool overwrite) {
    struct stat src{};
    // The link itself is examined, as rename moves a symbolic link and not the file behind it.
    if (!statPath(source, src, false))
        throw sourceError(errno);
    requireParentFolder(target);
    const QByteArray from = native(source);
    const QByteArray to = native(target);
    const int err = overwrite ? (::rename(from.constData(), to.constData()) == 0 ? 0 : errno)
                              : renameNoReplace(from, to);
    if (err == 0)
        return;
    if (err != EXDEV)
        throw errorFor(err);
    // Another file system: copy the file, then remove the source.
    if (!S_ISREG(src.st_mode))
        throw accessError();
    // The source is removed only after the copy is complete; if the removal fails, both files
    // exist and the error is thrown.
    copyFile(source, target, overwrite);
    if (::unlink(from.constData()) != 0)
        throw errorFor(errno);
}

void deleteFile(const QString& path) {
    struct stat st{};
    if (!statPath(path, st, false))
        throw sourceError(errno);
    // A symbolic link to a folder is not a folder here, so the link is removed and the folder
    // stays.
    if (S_ISDIR(st.st_mode))
        throw accessError();
    if (::unlink(native(path).constData()) != 0)
        throw errorFor(errno);
}

void deleteFolder(const QString& path, bool recursive) {
    struct stat st{};
    // Links are not followed, so a symbolic link to a folder is refused with 76.
    if (!statPath(path, st, false) || !S_ISDIR(st.st_mode))
        throw pathNotFound();
    if (recursive) {
        if (!QDir(path).removeRecursively())
            throw accessError();
        return;
    }
    // Systems may report a folder that is not empty with either code; both become 75.
    if (::rmdir(native(path).constData()) != 0)
        throw errno == ENOTEMPTY || errno == EEXIST ? accessError() : errorFor(errno);
}

void createFolder(const QString& path, bool parents) {
    if (path.isEmpty())
        throw pathNotFound();
    if (parents) {
        // With parents an existing folder counts as success; without, mkdir's EEXIST becomes 75.
        if (folderExists(path))
            return;
        // mkpath gives no reason for failing, so one is inferred: 75 if something other than a
        // folder holds the name, else 70.
        if (!QDir().mkpath(path))
            throw pathExists(path) ? accessError() : errorFor(EACCES);
        return;
    }
    if (::mkdir(native(path).constData(), 0777) != 0)
        throw errno == EEXIST ? accessError() : errorFor(errno);
}

bool fileExists(const QString& path) {
    struct stat st{};
    return statPath(path, st) && S_ISREG(st.st_mode);
}

bool lookUpFile(const QString& path) {
    // A system call would stop at the NUL and look up a shorter name than the one given.
    if (path.contains(QChar(u'\0')))
        throw Error(52, QStringLiteral("Bad file name or number"));
    struct stat st{};
    if (statPath(path, st))
        return S_ISREG(st.st_mode);
    // A name that cannot be resolved at all is an error; other failures, such as a missing file,
    // answer false.
    if (errno == ENAMETOOLONG || errno == ELOOP)
        throw Error(52, QStringLiteral("Bad file name or number"));
    return false;
}

bool lookUpFolder(const QString& path) {
    if (path.contains(QChar(u'\0')))
        throw Error(52, QStringLiteral("Bad file name or number"));
    struct stat st{};
    if (statPath(path, st))
        return S_ISDIR(st.st_mode);
    if (errno == ENAMETOOLONG || errno == ELOOP)
        throw Error(52, QStringLiteral("Bad file name or number"));
    return false;
}

bool folderExists(const QString& path) {
    struct stat st{};
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

bool pathExists(const QString& path) {
    struct stat st{};
    // Not following links makes a symbolic link count even when its target is gone.
    return statPath(path, st, false);
}

qint64 fileSize(const QString& path) {
    struct stat st{};
    if (!statPath(path, st) || !S_ISREG(st.st_mode))
        throw fileNotFound();
    return static_cast<qint64>(st.st_size);
}

QDateTime fileModified(const QString& path) {
    struct stat st{};
    if (!statPath(path, st))
        throw fileNotFound();
    // Nanoseconds are cut to whole milliseconds: 5 s and 250999999 ns give 5250.
    const qint64 ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

} // namespace platform::sys
