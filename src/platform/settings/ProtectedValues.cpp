// Protected values: XSalsa20-Poly1305 (libsodium secretbox) under a random
// per-user key kept in a file of its own, mode 0600, beside the settings.
// Stored form: "enc1:" + base64(nonce || authenticated ciphertext).
#include "platform/core/Error.h"
#include "platform/settings/SettingsStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// isProtectedText goes by this prefix alone and unprotectText cuts it off by its length, so values
// already stored can no longer be read if it changes.
const QString kPrefix = QStringLiteral("enc1:");

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key from memory when it goes out of use.
struct KeyHolder {
    Key key{};
    // Runs on every way out of the scope, exceptions included. The key is filled in place through
    // a reference, so no second copy is left outside the holder.
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

void ensureSodium() {
    // Initialised on the first call only and the result kept: after a failure, later calls throw
    // again without another try.
    static const int ready = sodium_init();
    if (ready < 0)
        throw Error(75, QStringLiteral("The protection library could not start"));
}

// What is wrong with the key file at the path, or nullopt when it is
// usable or absent.
std::optional<QString> problemOf(const QString& path) {
    struct stat st{};
    // lstat looks at a symbolic link itself, so a link fails the plain-file test below, just as
    // O_NOFOLLOW makes loadKey refuse it.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? std::nullopt
                               : std::optional<QString>(QStringLiteral("cannot be examined (%1)")
                                                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("is not a plain file");
    if (st.st_uid != geteuid())
        return QStringLiteral("belongs to another user");
    // One group or other bit is enough, even execute. The message shows the low twelve bits in
    // octal, padded to four digits: st_mode 0100644 reads "0644".
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("can be read or written by other users (mode %1)")
            .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (st.st_size != static_cast<off_t>(crypto_secretbox_KEYBYTES))
        return QStringLiteral("does not hold a key");
    return std::nullopt;
}

// Examines the path afresh after a failed load. The fallback text serves when that finds nothing
// wrong, as with mode 0200, which passes the tests in problemOf but cannot be opened for reading
// by an ordinary user.
Error unsafeKeyFile(const QString& path) {
    return Error(70, QStringLiteral("Permission denied: the key file ") + path + u' ' +
                         problemOf(path).value_or(QStringLiteral("cannot be read")));
}

// Reads the key from an open descriptor after checking that the file is a
// regular file of ours that nobody else can read.
bool readKey(int fd, Key& key) {
    struct stat st{};
    // Tests the open descriptor, not the path, so the file examined is the one read below even if
    // the path changes hands in between. The rules are those of problemOf, and the two need to
    // stay in step for the error text to fit.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0 || st.st_size != static_cast<off_t>(key.size()))
        return false;
    size_t got = 0;
    while (got < key.size()) {
        const ssize_t n = ::read(fd, key.data() + got, key.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended early. The key may then be partly filled, so callers must not
        // use it after false.
        if (n <= 0)
            return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

bool loadKey(const QString& path, Key& key) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = readKey(fd, key);
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a new key file: written in full under a temporary name (mode 0600
// from the start), then linked to its name, which fails if another process
// made one first; then whichever file won is read.
void createKey(const QString& folder, const QString& path, Key& key) {
    if (!QDir().mkpath(folder))
        throw Error(75, QStringLiteral("Path/File access error"));
    QByteArray tmpl = QFile::encodeName(folder + QStringLiteral("/.protection.key.XXXXXX"));
    // mkostemp writes the real name into tmpl, which link and unlink use below. A hard link cannot
    // cross file systems, so the temporary file has to be on the same one as the key file.
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        throw Error(75, QStringLiteral("Path/File access error"));
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    Key fresh{};
    randombytes_buf(fresh.data(), fresh.size());
    // The data is flushed before the link below, so the final name is not given to a file whose
    // writing failed.
    const bool written = writeAll(fd, fresh.data(), fresh.size()) && ::fsync(fd) == 0;
    sodium_memzero(fresh.data(), fresh.size());
    ::close(fd);
    if (written) {
        const QByteArray target = QFile::encodeName(path);
        // EEXIST is no failure: another process made the key first, and its file is kept.
        if (::link(tmpl.constData(), target.constData()) != 0 && errno != EEXIST) {
            ::unlink(tmpl.constData());
            throw Error(75, QStringLiteral("Path/File access error"));
        }
    }
    ::unlink(tmpl.constData());
    if (!written)
        throw Error(75, QStringLiteral("Path/File access error"));
    // The key comes from the file, not from the fresh bytes: a process that lost the race must
    // encrypt with the winner's key, or its values could not be opened later.
    if (!loadKey(path, key))
        throw unsafeKeyFile(path);
}

} // namespace

bool SettingsStore::isProtectedText(const QString& stored) { return stored.startsWith(kPrefix); }

void SettingsStore::setProtected(const QString& app, const QString& section, const QString& key,
                                 const QString& secret) {
    // Tested before protectText runs, so a call with an empty name does not create a key file.
    if (app.isEmpty() || section.isEmpty() || key.isEmpty())
        throw Error(5, QStringLiteral("Invalid procedure call or argument"));
    saveSetting(app, section, key, protectText(secret));
}

QString SettingsStore::protectText(const QString& secret) const {
    ensureSodium();
    KeyHolder k;
    const QString path = keyFilePath();
    struct stat st{};
    const QByteArray native = QFile::encodeName(path);
    // A key is made only when the file is absent. One that is there but unusable stops the call,
    // since a new key would leave values stored under the old one unreadable.
    if (::lstat(native.constData(), &st) != 0 && errno == ENOENT)
        createKey(root_, path, k.key);
    else if (!loadKey(path, k.key))
        throw unsafeKeyFile(path);

    QByteArray clear = secret.toUtf8();
    // The nonce takes 24 bytes, the authentication tag 16, and the ciphertext is as long as the
    // clear text: 5 bytes of UTF-8 make 45, which is 60 base64 characters after the prefix.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(box.data());
    // Must be filled before the encryption, which reads it from the same buffer. A new nonce for
    // each call is what lets one key serve many values; the same secret stored twice gives
    // different text.
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.constData()),
                          static_cast<unsigned long long>(clear.size()), out, k.key.data());
    sodium_memzero(clear.data(), static_cast<size_t>(clear.size()));
    return kPrefix + QString::fromLatin1(box.toBase64());
}

std::optional<QString> SettingsStore::protectedValue(const QString& app, const QString& section,
                                                     const QString& key) const {
    // A missing setting, one stored as plain text and one that cannot be decrypted all give
    // nullopt.
    const auto stored = getSetting(app, section, key);
    if (!stored)
        return std::nullopt;
    return unprotectText(*stored);
}

std::optional<QString> SettingsStore::unprotectText(const QString& stored) const {
    if (!isProtectedText(stored))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // At least 40 bytes are needed, or the sizes worked out below would be negative. Exactly 40 is
    // an empty secret.
    if (!decoded || decoded.decoded.size() < qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    // Reading reports a library that cannot start as nullopt, where protectText lets the error
    // through.
    try {
        ensureSodium();
    } catch (const Error&) {
        return std::nullopt;
    }
    KeyHolder k;
    // No key is made here: a new one could not open what is already stored.
    if (!loadKey(keyFilePath(), k.key))
        return std::nullopt;
    const QByteArray& box = decoded.decoded;
    const auto* in = reinterpret_cast<const unsigned char*>(box.constData());
    const qsizetype cipherSize = box.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray clear(cipherSize - qsizetype(crypto_secretbox_MACBYTES), '\0');
    // For the 45-byte box, cipherSize is 21 and the clear text 5. A nonzero result means the tag
    // does not match, from another key or changed data, and nothing of the text is returned.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), in + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(cipherSize), in, k.key.data()) != 0)
        return std::nullopt;
    QString text = QString::fromUtf8(clear);
    sodium_memzero(clear.data(), static_cast<size_t>(clear.size()));
    return text;
}

std::optional<QString> SettingsStore::keyFileProblem() const { return problemOf(keyFilePath()); }

} // namespace platform
