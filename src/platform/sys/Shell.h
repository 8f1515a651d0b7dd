#pragma once

#include <QString>

// Handing documents, web pages and mail addresses to the programs the desktop
// associates with them (QDesktopServices), or to a configured browser.
// Every call answers true when the hand-over was made; none shows a dialog.
namespace platform::sys {

// The browser program to start for web and help pages; empty means the
// desktop's default browser.
void setBrowserPath(const QString& path);
QString browserPath();

// Opens an existing regular file with its associated program. Refused (false):
// an absent path, a folder, a file with any execute permission, and files the
// desktop would run as programs (.desktop, .exe, .sh and similar).
bool openDocument(const QString& path);

// Opens an existing folder in the desktop's file manager. Refused (false):
// a blank or absent path, or a path that is not a folder.
bool openFolder(const QString& path);

// Opens an http or https address (any other scheme is refused) in the
// configured browser, started with the address as its one argument, or in
// the desktop's default browser.
bool openWebPage(const QString& url);

// Opens a local page (a help page) as a file:// address with an optional
// anchor, in the configured or default browser. The same refusals as
// openDocument apply to the file.
bool openLocalPage(const QString& path, const QString& anchor = QString());

// Opens a new mail to the address in the mail program ("mailto:" with the
// address percent-encoded, so it cannot add headers). Refused when blank.
bool openMail(const QString& address);

// True when a file would be refused by openDocument for being a program.
bool isProgramFile(const QString& path);

} // namespace platform::sys
