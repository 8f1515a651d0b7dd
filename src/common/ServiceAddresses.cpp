/*
 * Builds the addresses of the online services from stored settings and decides whether a base
 * address may carry a password. The base address is read and trimmed first, and the other
 * functions take it as a text and parse it anew with QUrl. The set of plain http addresses already
 * warned about is the state they share for the run.
 */
#include "common/ServiceAddresses.h"

#include "common/MessageWindows.h"
#include "common/Settings.h"

#include <QSet>
#include <QUrl>

namespace Common {

namespace {

QSet<QString>& plainHttpTold() {
    static QSet<QString> told;
    return told;
}

bool isThisMachine(const QString& host) {
    return host == u"127.0.0.1" || host == u"::1" || host.compare(u"localhost", Qt::CaseInsensitive) == 0;
}

} // namespace

QString ServiceBaseURL(const QString& key, const QString& defaultURL) {
    QString url = GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Services"), key, defaultURL).trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString ServiceSiteName(const QString& baseURL) {
    const QUrl url(baseURL);
    return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
}

bool ServiceMayCarryCredentials(const QString& baseURL, const QString& title) {
    const QUrl url(baseURL);
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    if (!isThisMachine(url.host()) && !plainHttpTold().contains(baseURL)) {
        // The operator set this service to plain http: say once what that means.
        plainHttpTold().insert(baseURL);
        MessageModule::DisplayMessageBox(QStringLiteral("The address of ") + ServiceSiteName(baseURL) +
                                             QStringLiteral(" begins with http://: the password you set for it travels "
                                                            "over the network unencrypted."),
                                         0, title);
    }
    return true;
}

QString SuiteWebAddress(const QString& path) {
    const QString host = GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                          QStringLiteral("SuiteWebHost"), QStringLiteral("www.ostrim.example"));
    return QStringLiteral("https://") + host + path;
}

void ResetServiceAddressNotices() { plainHttpTold().clear(); }

} // namespace Common
