/*
 * Registers itself as Qt's handler for three address schemes when built and gives them back when
 * destroyed, keeping what arrives between in urls.
 */
#include "UrlCatcher.h"

#include "platform/sys/Shell.h"

#include <QDesktopServices>

namespace {
const char* const kSchemes[] = {"file", "http", "https"};
}

UrlCatcher::UrlCatcher() {
    platform::sys::setBrowserPath(QString());
    // Qt calls the handler by its name, so open has to stay a slot.
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
}

UrlCatcher::~UrlCatcher() {
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void UrlCatcher::open(const QUrl& url) { urls << url; }

QStringList UrlCatcher::paths() const {
    QStringList out;
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            out << url.toLocalFile();
    return out;
}
