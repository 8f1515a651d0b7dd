#pragma once

#include "platform/net/Download.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// Handing documents, web pages and help pages to the programs the desktop
// associates with them, the escapes of texts that go into web addresses,
// the decoding of XML character references, and the download of a web
// resource into a file with the fixed table of failure texts.
namespace Common {

// Failure codes of a download (GetFileFromURL / GetFileErrorDescription).
namespace DownloadCode {
using namespace platform::net::DownloadCode;
} // namespace DownloadCode

// The browser program for web and help pages; empty means the desktop's default.
void SetBrowserPathname(const QString& thePath);

// Performs the verb ("Open") on the target. An http(s) address opens in the
// browser; a file:// address or a path opens an existing document that is
// not a program (OpenDocument: a document that does not open is named to the
// operator with its full path); with parameters the target is a program the
// caller chose (the browser, the signing program) and is started with the
// parameters as its arguments, without a shell. The show command is accepted
// for compatibility (1 normal, 7 minimized). Refusals are written to the
// debug log. True when the hand-over was made.
bool RunShellExecute(const QString& verb, const QString& target, const QString& parameters = QString(),
                     const QString& folder = QString(), qint32 showCommand = 1);

// Opens a document the program wrote for the operator (a report, a results
// file, a script's log) with the program the desktop associates with it.
// When the desktop has no such program, or refuses or fails to start it, the
// operator is told so with the file's full path, so that the file can be
// opened by hand; false then. RunShellExecute does the same for a file://
// address, which opens as a local page in the browser.
bool OpenDocument(const QString& pathname);

// The message OpenDocument shows when the document does not open.
QString DocumentNotOpenedText(const QString& pathname);

// Opens an existing folder (the Reports folder) in the desktop's file
// manager; anything else is refused, and the refusal written to the debug log.
void OpenFolder(const QString& folder);

// Opens an http or https address in the configured or the default browser.
void Browse(const QString& url);
// As Browse without debug line; nothing for a blank address.
void DisplayWiki(const QString& url);
// Opens a page of the program's Help folder ("Page.htm#Anchor") in the
// configured or default browser, or shows "missing help file: " + the
// page's pathname when the page is not there.
void InvokeHelp(const QString& topic);

// "file://" address of a local pathname (blanks as %20, "\" as "/").
QString HTTPFilename(const QString& pathname);
// Query-value escape of 24 characters.
QString HTTP_Escape(const QString& text);
// Escapes every non-alphanumeric printable ASCII character, tab, CR, LF and a
// set of Latin-1 characters as %XX of their Latin-1 code.
QString Complete_HTTP_Escape(const QString& text);
// Replaces &lt; &gt; &quot; &apos; &amp; &#039; (each reference decoded once).
QString XML_Descape(const QString& text);

// Downloads the URL into the file (TLS peers verified, no cached copy).
// Empty on success, else a failure text of GetFileErrorDescription (a reply
// cut short also says how much of it arrived), or "Program Error". With an
// abort signal (the progress window's Abort, polled while the download
// waits) the operator's input is handled during the wait and an abort ends
// the download with "aborted"; the caller holds off other commands meanwhile.
QString GetFileFromURL(const QString& theURL, const QString& theFile, const QString& displayText = QString(),
                       const std::function<bool()>& aborted = {});
// The text of a failure code; INET_E_DOWNLOAD_FAILURE also sets the download-failure flag.
QString GetFileErrorDescription(qint32 code);
// The most recent download ended with INET_E_DOWNLOAD_FAILURE (an error
// status other than 400, 401, 403 and 404).
bool DownloadErrorOccurred();
// The page the server answered the most recent failed download with (empty
// when it failed without one).
QByteArray LastDownloadErrorPage();
// What the server answered the most recent download with: its status and
// kind of content (nothing when it did not answer).
platform::net::DownloadReply LastDownloadReply();
// A short account of a reply for the operator: its status, its kind as its
// body shows it (an HTML page, XML, JSON, text, an empty reply, a reply
// that is not text; the content type decides only between a page and XML)
// and its first words, the markup of a page left out ("HTTP status 200, an
// HTML page: "Service unavailable"").
QString DescribeReply(const platform::net::DownloadReply& reply, const QByteArray& body);
// Writes that page to the file and opens it as a local page in the browser,
// so that the operator reads the service's own explanation without the
// request's address (and the credentials it carries) going to the browser.
bool ShowLastDownloadErrorPage(const QString& pathname);

// The URL with the values of its query parameters password (any case), api
// and KEY replaced by "********" (an empty value stays empty).
QString MaskURLCredentials(const QString& url);

} // namespace Common
