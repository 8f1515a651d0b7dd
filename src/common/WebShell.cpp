/*
 * Routes documents, folders, web addresses, mail addresses and help pages to the platform layer,
 * which does the actual opening, and converts the text that goes into or comes out of addresses.
 * RunShellExecute picks a route from its arguments, and its path and file: routes share one helper
 * with OpenDocument that tells the operator about a failure. The opening functions catch
 * std::exception and pass it to ReportError, so such a failure reaches callers as false or as a
 * plain return. Addresses pass through MaskURLCredentials before they go into the debug log. The
 * text converters work on their arguments alone and can be called in any order.
 */
#include "common/WebShell.h"

#include "common/ErrorLog.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace Common {

namespace {

bool hasScheme(const QString& target, const char* scheme) {
    return target.startsWith(QLatin1String(scheme), Qt::CaseInsensitive);
}

// The first percent sign is literal and "%1" is the placeholder. The code is padded to two digits,
// so 10 gives "%0A". Callers pass codes up to 255; a larger one would produce more than two
// digits.
QString hex2(int code) { return QStringLiteral("%%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(); }

// Opens a web address in the configured or default browser; only http and https.
bool openWeb(const QString& url) { return platform::sys::openWebPage(url); }

} // namespace

void SetBrowserPathname(const QString& thePath) {
    DebugLog(QStringLiteral("Common.SetBrowserPathname, thePath = ") + thePath);
    platform::sys::setBrowserPath(thePath);
}

QString DocumentNotOpenedText(const QString& pathname) {
    const QFileInfo info(pathname);
    const QString full = QDir::toNativeSeparators(info.absoluteFilePath());
    // Existence is tested first because isFile() is also false for a missing path, which would
    // then be described as not being a file.
    if (!info.exists())
        return QStringLiteral("Unable to open ") + full + QStringLiteral(": the file does not exist");
    if (!info.isFile())
        return QStringLiteral("Unable to open ") + full + QStringLiteral(": it is not a file");
    if (platform::sys::isProgramFile(full))
        return QStringLiteral("Unable to open ") + full + QStringLiteral(": it is a program, which is not started");
    return QStringLiteral("No program on this desktop opened the file\n\n") + full +
           QStringLiteral("\n\nYou can open it from there with a program of your choice.");
}

namespace {

// The document handed over (as a local page in the browser when asPage), or
// the operator told where it is.
bool openOrTell(const QString& pathname, bool asPage, const QString& anchor) {
    try {
        // With asPage false the anchor is unused. Success returns at once, so everything below
        // handles a refusal that came back as false rather than as an exception.
        if (asPage ? platform::sys::openLocalPage(pathname, anchor) : platform::sys::openDocument(pathname))
            return true;
        DebugLog(QStringLiteral("Common.OpenDocument: not opened: ") + pathname);
        // No file named, none to point to.
        if (pathname.trimmed().isEmpty())
            return false;
        platform::Dialogs::current().msgBox(DocumentNotOpenedText(pathname), platform::vbOKOnly | platform::vbExclamation);
    } catch (const std::exception& e) {
        // An exception is reported here in place of the message box, then control falls through to
        // the same false result.
        ReportError(e, QStringLiteral("Common.OpenDocument"));
    }
    return false;
}

} // namespace

bool OpenDocument(const QString& pathname) { return openOrTell(pathname, false, QString()); }

bool RunShellExecute(const QString& verb, const QString& target, const QString& parameters, const QString& folder,
                     qint32 showCommand) {
    // The verb does not steer anything either: it appears only in the log text, and the route
    // depends on the target and the parameters.
    Q_UNUSED(showCommand);
    try {
        const QString t = target.trimmed();
        bool done = false;
        // Parameters are tested before the scheme, so a target that comes with parameters is
        // started as a program whatever it begins with. splitCommand keeps a double-quoted part
        // together: -f "a b" becomes the two arguments -f and a b.
        if (!parameters.isEmpty()) {
            // A program the caller chose, started with its arguments and no shell.
            done = QProcess::startDetached(t, QProcess::splitCommand(parameters), folder);
        } else if (hasScheme(t, "http:") || hasScheme(t, "https:")) {
            done = openWeb(t);
        } else if (hasScheme(t, "mailto:")) {
            // "mailto:" is 7 characters long, so mid(7) leaves what follows it, with percent
            // escapes decoded to plain text before it is handed over.
            done = platform::sys::openMail(QUrl::fromPercentEncoding(t.mid(7).toUtf8()));
        } else {
            // A document: its failure is the operator's to hear, with the path.
            if (hasScheme(t, "file:")) {
                const QUrl url(t, QUrl::TolerantMode);
                done = openOrTell(url.toLocalFile(), true, url.fragment(QUrl::FullyDecoded));
            } else {
                // Whatever matched no scheme above is treated as a pathname.
                done = openOrTell(t, false, QString());
            }
        }
        if (!done)
            DebugLog(QStringLiteral("Common.RunShellExecute: ") + verb + QStringLiteral(" was refused or failed for ") +
                     MaskURLCredentials(t));
        return done;
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.RunShellExecute"));
        return false;
    }
}

void OpenFolder(const QString& folder) {
    try {
        if (!platform::sys::openFolder(folder))
            DebugLog(QStringLiteral("Common.OpenFolder: not a folder, or it could not be opened: ") + folder);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.OpenFolder"));
    }
}

void Browse(const QString& url) {
    try {
        // The path is read for the wording of the log line; openWeb is called the same way in both
        // cases.
        const QString browser = platform::sys::browserPath();
        if (!browser.trimmed().isEmpty())
            DebugLog(QStringLiteral("Common.Browser: invoking browser ") + browser + QStringLiteral(", URL = ") +
                     MaskURLCredentials(url));
        else
            DebugLog(QStringLiteral("Common.Browser: default brower, URL = ") + MaskURLCredentials(url));
        if (!openWeb(url))
            DebugLog(QStringLiteral("Common.Browser: not opened (only http and https addresses open): ") +
                     MaskURLCredentials(url));
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.Browse"));
    }
}

void DisplayWiki(const QString& url) {
    try {
        if (url.trimmed().isEmpty())
            return;
        openWeb(url);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.DisplayWiki"));
    }
}

void InvokeHelp(const QString& topic) {
    try {
        // The split is at the first "#": "Page.htm#Anchor" gives the page "Page.htm" and the
        // anchor "Anchor". Without a "#" the whole topic is the page and the anchor stays empty.
        const qsizetype hash = topic.indexOf(u'#');
        const QString page = hash < 0 ? topic : topic.left(hash);
        const QString anchor = hash < 0 ? QString() : topic.mid(hash + 1);
        const QString helpFolder = platform::sys::readablePath(QStringLiteral("Help"));
        const QString helpFile = platform::sys::joinPath(helpFolder, page);
        // Checked before the browser is involved, so that a missing page gives the operator a
        // message; a failure to open an existing page is only logged.
        if (!QFileInfo(helpFile).isFile()) {
            platform::Dialogs::current().msgBox(QStringLiteral("missing help file: ") + helpFile, platform::vbOKOnly,
                                                QStringLiteral("Varnoke"));
            return;
        }
        if (!platform::sys::openLocalPage(helpFile, anchor))
            DebugLog(QStringLiteral("Common.InvokeHelp: could not open ") + HTTPFilename(helpFile) +
                     (anchor.isEmpty() ? QString() : u'#' + anchor));
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.InvokeHelp"));
    }
}

QString HTTPFilename(const QString& pathname) {
    QString path = pathname;
    path.replace(u'\\', u'/');
    path.replace(u' ', QStringLiteral("%20"));
    // "file://" + "/" + a Windows-style "C:/..." path, or + an absolute "/..." path.
    return path.startsWith(u'/') ? QStringLiteral("file://") + path : QStringLiteral("file:///") + path;
}

QString HTTP_Escape(const QString& text) {
    QString result;
    result.reserve(text.size() * 2);
    // One pass over the source text, so the percent signs written to the result are not escaped
    // again. Chained replacements would depend on their order.
    for (QChar c : text) {
        switch (c.unicode()) {
        case '<': result += QStringLiteral("%3C"); break;
        case '>': result += QStringLiteral("%3E"); break;
        case '#': result += QStringLiteral("%23"); break;
        // A percent sign already in the text is escaped too, so "a%20" becomes "a%2520" and
        // decodes back to "a%20". Text must therefore be escaped once only.
        case '%': result += QStringLiteral("%25"); break;
        case '{': result += QStringLiteral("%7B"); break;
        case '}': result += QStringLiteral("%7D"); break;
        case '|': result += QStringLiteral("%7C"); break;
        case '\\': result += QStringLiteral("%5C"); break;
        case '^': result += QStringLiteral("%5E"); break;
        case '~': result += QStringLiteral("%7E"); break;
        case '[': result += QStringLiteral("%5B"); break;
        case ']': result += QStringLiteral("%5D"); break;
        case '`': result += QStringLiteral("%60"); break;
        case ';': result += QStringLiteral("%3B"); break;
        case '/': result += QStringLiteral("%2F"); break;
        case '?': result += QStringLiteral("%3F"); break;
        case ':': result += QStringLiteral("%3a"); break;
        case '@': result += QStringLiteral("%40"); break;
        case '=': result += QStringLiteral("%3d"); break;
        case '&': result += QStringLiteral("%26"); break;
        case '$': result += QStringLiteral("%24"); break;
        case ' ': result += QStringLiteral("%20"); break;
        case '\r': result += QStringLiteral("%0D"); break;
        case '+': result += QStringLiteral("%2B"); break;
        default: result += c; break;
        }
    }
    return result;
}

QString Complete_HTTP_Escape(const QString& text) {
    // Latin-1 characters 160-191 that are escaped; 192-255 are all escaped except 215.
    static const QList<int> latinEscaped = {0xA2, 0xA3, 0xA5, 0xA6, 0xA7, 0xAA, 0xAB, 0xAC, 0xAF,
                                            0xB1, 0xB4, 0xB5, 0xBA, 0xBB, 0xBC, 0xBD, 0xBF};
    QString result;
    result.reserve(text.size() * 3);
    for (QChar c : text) {
        const int code = c.unicode();
        // Codes that match none of the ranges below, such as those above 255, keep this false and
        // are copied unchanged. That also keeps hex2 to two digits: "a-é" becomes "a%2D%E9".
        bool escape = false;
        if (code == 9 || code == 10 || code == 13)
            escape = true;
        else if (code >= 32 && code <= 126)
            escape = !((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'));
        else if (code >= 160 && code <= 191)
            escape = latinEscaped.contains(code);
        else if (code >= 192 && code <= 255)
            escape = code != 0xD7;
        if (escape)
            result += hex2(code);
        else
            result += c;
    }
    return result;
}

QString XML_Descape(const QString& text) {
    // Each reference is decoded once, left to right, so "&amp;lt;" gives
    // "&lt;" and "&amp;amp;" gives "&amp;".
    static const struct {
        const char16_t* reference;
        char16_t character;
    } references[] = {{u"&lt;", u'<'},    {u"&gt;", u'>'},    {u"&quot;", u'"'},
                      {u"&apos;", u'\''}, {u"&amp;", u'&'},   {u"&#039;", u'\''}};
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == u'&') {
            bool replaced = false;
            for (const auto& r : references) {
                const QStringView ref(r.reference);
                if (QStringView(text).mid(i).startsWith(ref)) {
                    result += QChar(r.character);
                    // Moving past the whole reference is what keeps its result from being decoded
                    // again: in "&amp;lt;" the index goes from 0 to 5, and "lt;" is then copied as
                    // plain text.
                    i += ref.size();
                    replaced = true;
                    break;
                }
            }
            if (replaced)
                continue;
        }
        // Also reached by an "&" that begins none of the listed references, so unknown references
        // stay as they were.
        result += text.at(i++);
    }
    return result;
}

QString MaskURLCredentials(const QString& url) {
    const qsizetype query = url.indexOf(u'?');
    if (query < 0)
        return url;
    const qsizetype fragment = url.indexOf(u'#', query);
    const qsizetype end = fragment < 0 ? url.size() : fragment;
    QStringList pairs = url.mid(query + 1, end - query - 1).split(u'&');
    for (QString& pair : pairs) {
        // The first "=" ends the name, so a value that itself contains "=" is masked whole. A pair
        // without "=" has no value and is left alone.
        const qsizetype eq = pair.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString name = pair.left(eq);
        const bool credential = name.compare(u"password", Qt::CaseInsensitive) == 0 || name == u"api" || name == u"KEY";
        // The pair is a reference into the list, so the join below picks up the change. The mask
        // has a fixed length and does not reveal how long the value was.
        if (credential && eq + 1 < pair.size())
            pair = name + QStringLiteral("=********");
    }
    return url.left(query + 1) + pairs.join(u'&') + url.mid(end);
}

} // namespace Common
