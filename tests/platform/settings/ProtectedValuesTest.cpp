/*
 * Checks that protected settings come back intact while the files under the store's root do not
 * show them in clear. Each test gets its own temporary folder and a store rooted there, so the key
 * file made by a protected save is not shared between tests. The tests read back through the
 * store, look at the raw bytes and the file mode behind it, then damage the stored text or the key
 * file and expect nullopt, not wrong text.
 */
#include "platform/core/Error.h"
#include "platform/settings/SettingsStore.h"
#include "support/TempDir.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::SettingsStore;

namespace {

struct ProtectedValuesTest : ::testing::Test {
    // Must stay declared before store: members are built in this order and destroyed in reverse,
    // so the folder is there when the store takes its path.
    testsupport::TempDir dir;
    SettingsStore store{dir.path()};

    // Every byte the store keeps, in every file under its root.
    QByteArray everything() const {
        QByteArray all;
        // QDir::Hidden takes in dot files, which QDir::Files alone skips; a clear copy kept in one
        // would otherwise go unnoticed.
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }

    mode_t keyFileMode() const {
        struct stat st{};
        ::stat(QFile::encodeName(store.keyFilePath()).constData(), &st);
        // Drops the file type bits, so a regular file with rw------- gives exactly 0600. If stat
        // fails, the zeroed struct gives 0, which fails the comparison.
        return st.st_mode & 07777;
    }
};

} // namespace

TEST_F(ProtectedValuesTest, SecretsRoundTripAndAreNeverStoredInClear) {
    const QString secret = QString::fromUtf8("s3cr3t-Pässwörd=;[x]");
    store.setProtected("Varnoke", "LoTWPasswords", "W1AW", secret);
    store.setProtected("Varnoke", "Callbook", "QRZPassword", "");

    EXPECT_EQ(store.protectedValue("VARNOKE", "lotwpasswords", "w1aw"), secret);
    EXPECT_EQ(store.protectedValue("Varnoke", "Callbook", "QRZPassword"), QString(""));
    EXPECT_EQ(store.protectedValue("Varnoke", "Callbook", "Missing"), std::nullopt);

    const QByteArray all = everything();
    EXPECT_FALSE(all.contains(secret.toUtf8()));
    // Looks for the plain ASCII start as well, because INI escaping of the umlauts or the
    // punctuation could hide the whole secret from the check above and still leave this part
    // readable.
    EXPECT_FALSE(all.contains("s3cr3t"));
    const QString stored = *store.getSetting("Varnoke", "LoTWPasswords", "W1AW");
    EXPECT_TRUE(SettingsStore::isProtectedText(stored));

    // A fresh nonce every time: the same secret never gives the same text.
    store.setProtected("Varnoke", "LoTWPasswords", "W1AW", secret);
    EXPECT_NE(*store.getSetting("Varnoke", "LoTWPasswords", "W1AW"), stored);
    EXPECT_EQ(store.protectedValue("Varnoke", "LoTWPasswords", "W1AW"), secret);
}

TEST_F(ProtectedValuesTest, KeyFileIsPrivateAndAnUnsafeOneIsRefused) {
    store.setProtected("Varnoke", "eQSLPasswords", "K1ABC", "pw");
    ASSERT_TRUE(QFileInfo::exists(store.keyFilePath()));
    EXPECT_EQ(keyFileMode(), 0600u);

    ::chmod(QFile::encodeName(store.keyFilePath()).constData(), 0640);
    EXPECT_EQ(store.protectedValue("Varnoke", "eQSLPasswords", "K1ABC"), std::nullopt);
    try {
        store.setProtected("Varnoke", "eQSLPasswords", "K1ABC", "other");
        ADD_FAILURE() << "an unsafe key file was used";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 70);
    }
    ::chmod(QFile::encodeName(store.keyFilePath()).constData(), 0600);
    // With the mode put back the first value reads again, so the refused save changed neither the
    // key nor the stored text.
    EXPECT_EQ(store.protectedValue("Varnoke", "eQSLPasswords", "K1ABC"), QString("pw"));
}

TEST_F(ProtectedValuesTest, AnythingThatDoesNotDecryptReadsAsAbsent) {
    store.setProtected("Varnoke", "Callbook", "HamQTHPassword", "secret");
    const QString good = *store.getSetting("Varnoke", "Callbook", "HamQTHPassword");

    QString flipped = good;
    // Base64 ends in at most two padding characters, so the fifth from the end is data. Swapping A
    // for B, or else putting A, ensures that the character really changes.
    const qsizetype at = flipped.size() - 5;
    flipped[at] = flipped[at] == u'A' ? u'B' : u'A';
    const QStringList bad = {flipped, good.left(good.size() - 8), "enc1:", "enc1:!!notbase64!!", "enc1:AAAA",
                             "secret" /* clear text is not a protected value */};
    for (const QString& stored : bad) {
        store.saveSetting("Varnoke", "Callbook", "HamQTHPassword", stored);
        EXPECT_EQ(store.protectedValue("Varnoke", "Callbook", "HamQTHPassword"), std::nullopt)
            << stored.toStdString();
    }

    // A value made under another key (a replaced key file) is absent too.
    store.saveSetting("Varnoke", "Callbook", "HamQTHPassword", good);
    ASSERT_TRUE(QFile::remove(store.keyFilePath()));
    // Saved under another name so that the value made with the old key stays in place for the next
    // check.
    store.setProtected("Varnoke", "Callbook", "Other", "x"); // makes a new key
    EXPECT_EQ(store.protectedValue("Varnoke", "Callbook", "HamQTHPassword"), std::nullopt);
    EXPECT_EQ(store.protectedValue("Varnoke", "Callbook", "Other"), QString("x"));
}

TEST_F(ProtectedValuesTest, SecretsKeptOutsideTheStoreUseTheSameKey) {
    const QString secret = QStringLiteral("<W1AW|ABCD-1234>");
    const QString form = store.protectText(secret);
    EXPECT_TRUE(SettingsStore::isProtectedText(form));
    EXPECT_FALSE(form.contains(QStringLiteral("ABCD")));
    EXPECT_EQ(store.unprotectText(form), secret);
    // A clear text, a damaged form and another user's key give nothing.
    EXPECT_EQ(store.unprotectText(secret), std::nullopt);
    // Keeps the length and changes just the last four characters, so the refusal cannot come from
    // the size.
    EXPECT_EQ(store.unprotectText(form.left(form.size() - 4) + QStringLiteral("AAAA")), std::nullopt);
    testsupport::TempDir other;
    EXPECT_EQ(SettingsStore(other.path()).unprotectText(form), std::nullopt);
}
