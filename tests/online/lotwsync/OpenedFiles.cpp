/*
 * Registers itself with Qt as the handler of file URLs while it lives, so that opening one merely
 * appends it to a list.
 */
#include "OpenedFiles.h"

#include <QDesktopServices>

OpenedFiles::OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }

OpenedFiles::~OpenedFiles() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

QStringList OpenedFiles::paths() const {
    QStringList out;
    for (const QUrl& url : opened_)
        out << url.toLocalFile();
    return out;
}

void OpenedFiles::open(const QUrl& url) { opened_.append(url); }
