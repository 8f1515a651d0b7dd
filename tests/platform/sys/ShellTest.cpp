/*
 * Checks the functions that hand documents, web pages and mail addresses to the desktop, and the
 * setting that names a browser program. The fixture registers one catcher object as Qt's handler
 * for six URL schemes, so a successful open adds an entry to its list and a refused one leaves the
 * list as it was. The tests therefore look at both the returned bool and the list. With a browser
 * path set, the address goes to that program instead; a shell script plays its part and writes its
 * arguments to a file, which the test waits for.
 */
#include "platform/sys/Shell.h"
#include "support/TempDir.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform::sys;

namespace {

// Stands in for the desktop: records every address handed over.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt finds this slot by the text "open" given to setUrlHandler, so its name and its one QUrl
    // parameter must stay as they are.
    void open(const QUrl& url) { urls << url; }
};

struct ShellTest : ::testing::Test {
    testsupport::TempDir dir;
    UrlCatcher catcher;
    void SetUp() override {
        // Schemes that have to be refused are registered too: one let through by mistake lands in
        // the catcher, where the size checks see it.
        for (const char* scheme : {"file", "http", "https", "mailto", "ftp", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        // An empty path means that no browser is configured, so web pages go to the URL handlers.
        setBrowserPath(QString());
    }
    void TearDown() override {
        // Handlers and browser path belong to the whole process, so both are put back for the
        // tests that follow.
        for (const char* scheme : {"file", "http", "https", "mailto", "ftp", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
        setBrowserPath(QString());
    }
};

} // namespace

TEST_F(ShellTest, OpensOnlyExistingDocumentsThatAreNotPrograms) {
    testsupport::writeFile(dir.file("report.txt"), "r");
    testsupport::writeFile(dir.file("script.txt"), "#!/bin/sh");
    // The name is as plain as report.txt; the owner's execute bit and the "#!" line set this file
    // apart.
    QFile::setPermissions(dir.file("script.txt"), QFile::ReadOwner | QFile::ExeOwner);
    // These files hold just "x" and get no execute bit here, so the extension must refuse them,
    // also in capitals as in setup.EXE.
    for (const char* name : {"run.desktop", "setup.EXE", "x.sh", "tool.jar"})
        testsupport::writeFile(dir.file(name), "x");

    EXPECT_TRUE(openDocument(dir.file("report.txt")));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(dir.file("report.txt")));

    for (const QString& refused : {dir.file("missing.txt"), dir.path(), dir.file("script.txt"), dir.file("run.desktop"),
                                   dir.file("setup.EXE"), dir.file("x.sh"), dir.file("tool.jar"), QString(), QString("  ")})
        EXPECT_FALSE(openDocument(refused)) << refused.toStdString();
    EXPECT_EQ(catcher.urls.size(), 1);

    EXPECT_TRUE(openLocalPage(dir.file("report.txt"), "Log Tab"));
    ASSERT_EQ(catcher.urls.size(), 2);
    // The tab's name travels as the URL's fragment, blank included, and leaves the file path
    // unchanged.
    EXPECT_EQ(catcher.urls[1].fragment(), "Log Tab");
    EXPECT_EQ(catcher.urls[1].toLocalFile(), dir.file("report.txt"));
    EXPECT_FALSE(openLocalPage(dir.file("missing.htm"), "x"));
}

TEST_F(ShellTest, OpensOnlyWebPagesAndPlainMailAddresses) {
    EXPECT_TRUE(openWebPage("https://lotw.arrl.org/lotwuser/default"));
    EXPECT_TRUE(openWebPage("http://example.com/a?b=c&password=x"));
    for (const char* refused : {"ftp://example.com/x", "file:///etc/passwd", "javascript:alert(1)", "", "example.com",
                                "http://", "mailto:a@b.c"})
        EXPECT_FALSE(openWebPage(refused)) << refused;
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[1].query(), "b=c&password=x");

    EXPECT_TRUE(openMail("k1abc@example.com?subject=x&bcc=evil@example.com"));
    ASSERT_EQ(catcher.urls.size(), 3);
    const QUrl mail = catcher.urls[2];
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_FALSE(mail.hasQuery()); // the "?" is part of the address, not a header
    EXPECT_EQ(mail.path(QUrl::FullyDecoded), "k1abc@example.com?subject=x&bcc=evil@example.com");
    EXPECT_FALSE(openMail("  "));
}

TEST_F(ShellTest, AConfiguredBrowserGetsTheAddressAsItsOneArgument) {
    const QString script = dir.file("browser");
    // The arguments are written one per line to args.tmp, which is then renamed to args.txt, so
    // the waiting loop never meets a half-written file.
    testsupport::writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                  "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setBrowserPath(script);

    // Read by a shell, this address would be cut at the semicolon and "$(id)" replaced, and the
    // comparison with the script's one argument would fail.
    const QString url = "https://example.com/x?q=a;touch%20" + dir.file("pwned") + "&r=$(id)";
    ASSERT_TRUE(openWebPage(url));
    QElapsedTimer t;
    t.start();
    // openWebPage can return before the script has written its file, so this waits up to ten
    // seconds in steps of 20 ms; after that, opening the file fails the test.
    while (!QFile::exists(dir.file("args.txt")) && t.elapsed() < 10000)
        QThread::msleep(20);
    QFile args(dir.file("args.txt"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = args.readAll().split('\n');
    ASSERT_EQ(lines.size(), 2); // one argument, then the final line break
    EXPECT_EQ(QUrl::fromEncoded(lines[0]), QUrl(url));
    EXPECT_FALSE(QFile::exists(dir.file("pwned")));
    EXPECT_TRUE(catcher.urls.isEmpty()); // the desktop was not asked

    setBrowserPath(dir.file("no-such-browser"));
    // A browser that cannot be started gives false, although the catcher is still registered for
    // https and would have taken the address.
    EXPECT_FALSE(openWebPage("https://example.com/"));
}

#include "ShellTest.moc"
