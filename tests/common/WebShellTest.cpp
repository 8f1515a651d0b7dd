/*
 * Checks the escaping of web texts, the building and masking of URLs, and the opening of pages and
 * documents. UrlCatcher stands in for the desktop and records what would be opened, while scripted
 * dialogs answer the message boxes and the log probe shows what was reported. The browser path is
 * emptied in tests that open pages, so that these go through the desktop services.
 */
#include "common/WebShell.h"

#include "ErrorLogProbe.h"
#include "platform/sys/Shell.h"
#include "support/DialogScript.h"
#include "support/TempDir.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include "support/Text.h"

#include <gtest/gtest.h>

using namespace Common;

namespace {

using testsupport::u;

// Catches what the desktop would open, so no program is started.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // One slot serves the three schemes and is found by the name "open", which must match the slot
    // below. The handlers hold for the whole process, so the destructor removes each of them
    // again.
    UrlCatcher() {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlCatcher() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

TEST(WebShell, HttpEscape) {
    // The colon and the equals sign are coded with lower-case hex digits and the other characters
    // with upper-case ones; the texts are compared exactly, so the case matters.
    EXPECT_EQ(HTTP_Escape(u("a:b=c d")), u("a%3ab%3dc%20d"));
    EXPECT_EQ(HTTP_Escape(u("x+y")), u("x%2By"));
    // Tab and line feed pass unchanged, but a carriage return is coded.
    EXPECT_EQ(HTTP_Escape(u("l\nt\tc\r")), u("l\nt\tc%0D"));
    EXPECT_EQ(HTTP_Escape(u("<>#%{}|\\^~[]`;/?@&$")), u("%3C%3E%23%25%7B%7D%7C%5C%5E%7E%5B%5D%60%3B%2F%3F%40%26%24"));
    EXPECT_EQ(HTTP_Escape(u("!\"'()*,-._ü")), u("!\"'()*,-._ü"));
}

TEST(WebShell, CompleteHttpEscape) {
    EXPECT_EQ(Complete_HTTP_Escape(u("~")), u("%7E"));
    EXPECT_EQ(Complete_HTTP_Escape(u("AZaz09")), u("AZaz09"));
    // The multiplication sign stays as it is, although its neighbours in Latin-1 are coded, among
    // them the division sign as %F7 below.
    EXPECT_EQ(Complete_HTTP_Escape(u("×")), u("×"));
    EXPECT_EQ(Complete_HTTP_Escape(u("ÿ")), u("%FF"));
    EXPECT_EQ(Complete_HTTP_Escape(u("a b&c")), u("a%20b%26c"));
    // The code is the single Latin-1 byte FC, not the two UTF-8 bytes C3 BC.
    EXPECT_EQ(Complete_HTTP_Escape(u("Dürer")), u("D%FCrer"));
    EXPECT_EQ(Complete_HTTP_Escape(u("-._\t\n\r")), u("%2D%2E%5F%09%0A%0D"));
    EXPECT_EQ(Complete_HTTP_Escape(u("¢¡©°÷€\x7f")), u("%A2¡©°%F7€\x7f"));
}

TEST(WebShell, XmlReferencesAreDecodedOnce) {
    // The result of one replacement must not be decoded again: "&amp;lt;" ends as "&lt;".
    // Replacing "&amp;" before the others would turn it into "<".
    EXPECT_EQ(XML_Descape(u("&amp;lt;")), u("&lt;"));
    EXPECT_EQ(XML_Descape(u("&amp;amp;")), u("&amp;"));
    EXPECT_EQ(XML_Descape(u("&amp;#039;")), u("&#039;"));
    // Only the three-digit form "&#039;" is decoded; this shorter one stays as text.
    EXPECT_EQ(XML_Descape(u("&#39;")), u("&#39;"));
    EXPECT_EQ(XML_Descape(u("&lt;b&gt; &quot;O&apos;Brien&#039;s&quot; &amp; co &x")),
              u("<b> \"O'Brien's\" & co &x"));
}

TEST(WebShell, FileUrlsAndMasking) {
    EXPECT_EQ(HTTPFilename(QString()), u("file:///"));
    // Backslashes become slashes and blanks become %20, in the fragment as well, while the "#"
    // keeps its meaning.
    EXPECT_EQ(HTTPFilename(u("C:\\Programs\\My Log\\Help\\a.htm#Log Tab")),
              u("file:///C:/Programs/My%20Log/Help/a.htm#Log%20Tab"));
    // A leading slash is not doubled, and an existing "%41" is kept, not coded a second time.
    EXPECT_EQ(HTTPFilename(u("/opt/my log/x%41.htm")), u("file:///opt/my%20log/x%41.htm"));
    // The mask has eight characters whatever the length of the value. "KEY" is masked but "key" is
    // not, so letter case counts there, and an empty password stays empty.
    EXPECT_EQ(MaskURLCredentials(u("https://h/p?login=me&Password=pw&api=k1&KEY=k2&key=k3&password=#top")),
              u("https://h/p?login=me&Password=********&api=********&KEY=********&key=k3&password=#top"));
    EXPECT_EQ(MaskURLCredentials(u("https://h/p")), u("https://h/p"));
}

TEST(WebShell, BrowseAndWikiOpenOnlyWebPages) {
    ErrorLogProbe log(true);
    UrlCatcher catcher;
    platform::sys::setBrowserPath(QString());
    // Four calls but two pages: a blank address and one with the javascript scheme open nothing.
    // The page receives the full address with its password, while the log line shows the masked
    // one.
    Browse(u("https://example.org/x?password=pw"));
    DisplayWiki(u("   "));
    DisplayWiki(u("http://example.org/wiki"));
    Browse(u("javascript:alert(1)"));
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened.at(0).toString(), u("https://example.org/x?password=pw"));
    EXPECT_EQ(catcher.opened.at(1).toString(), u("http://example.org/wiki"));
    EXPECT_TRUE(log.contains(u("Common.Browser: default brower, URL = https://example.org/x?password=********")));
    EXPECT_FALSE(log.contains(u("=pw")));
}

TEST(WebShell, ShellOpensDocumentsButNotPrograms) {
    ErrorLogProbe log(true);
    UrlCatcher catcher;
    testsupport::TempDir dir;
    QFile doc(dir.file(u("report.txt")));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();
    QFile program(dir.file(u("run.sh")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // The owner's execute permission marks the file as a program on systems that use such
    // permissions.
    program.setPermissions(program.permissions() | QFile::ExeOwner);

    // A refused document is named to the operator.
    testsupport::DialogScript dialogs;
    // One answer for each of the two refusals, the program and the absent file; the document opens
    // without a box.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    EXPECT_TRUE(RunShellExecute(u("Open"), doc.fileName(), QString(), QString(), 1));
    EXPECT_FALSE(RunShellExecute(u("Open"), program.fileName(), QString(), QString(), 1));
    EXPECT_FALSE(RunShellExecute(u("Open"), dir.file(u("absent.txt")), QString(), QString(), 1));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.at(0).toLocalFile(), doc.fileName());
    EXPECT_EQ(log.count(u("Common.RunShellExecute: Open was refused or failed for ")), 2);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, u("Unable to open ") + program.fileName() + u(": it is a program, which is not started"));
    EXPECT_EQ(dialogs.calls()[1].text, u("Unable to open ") + dir.file(u("absent.txt")) + u(": the file does not exist"));
}

// With no program of the desktop to open them, a report and the same
// report as a page are each named with their full path; a blank target
// names nothing.
TEST(WebShell, ADocumentTheDesktopDoesNotOpenIsNamedWithItsFullPath) {
    // No UrlCatcher is set up here, so the request reaches the real desktop services and must fail
    // there for the test to pass.
    ErrorLogProbe log(true);
    platform::sys::setBrowserPath(QString());
    testsupport::TempDir dir;
    QFile doc(dir.file(u("my report.txt")));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write("report\r\n");
    doc.close();
    const QString full = QFileInfo(doc.fileName()).absoluteFilePath();
    const QString named = u("No program on this desktop opened the file\n\n") + full +
                          u("\n\nYou can open it from there with a program of your choice.");
    testsupport::DialogScript dialogs;
    // Three answers serve four calls, because the blank target returns false without showing a
    // box.
    dialogs.answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK).answerMsgBox(platform::vbOK);
    EXPECT_FALSE(RunShellExecute(u("Open"), doc.fileName()));
    // The file name has a blank, so this URL carries %20; the message must still show the plain
    // path, the same as for the direct call.
    EXPECT_FALSE(RunShellExecute(u("Open"), HTTPFilename(doc.fileName()), QString(), QString(), 1));
    EXPECT_FALSE(OpenDocument(doc.fileName()));
    EXPECT_FALSE(RunShellExecute(u("Open"), u("  ")));
    ASSERT_EQ(dialogs.calls().size(), 3u);
    for (const auto& call : dialogs.calls()) {
        EXPECT_EQ(call.text, named);
        EXPECT_EQ(call.buttons(), platform::vbOKOnly);
    }
}

#include "WebShellTest.moc"
