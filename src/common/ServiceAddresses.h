#pragma once

#include <QString>

// The addresses of the online services: each service's base address (scheme,
// host and optional port) is a setting of section "Services", and the
// program never picks plain http by itself.
namespace Common {

// The base address the setting Services\<key> names, else the default, with
// blanks and trailing "/" removed.
QString ServiceBaseURL(const QString& key, const QString& defaultURL);
// The host (and ":port" when one is given) of a base address, as messages
// name the site.
QString ServiceSiteName(const QString& baseURL);
// The base address may carry the service's credentials: https, or plain
// http to this machine or to a base address the operator set to http, which
// is told once per run and address in a message window titled title.
bool ServiceMayCarryCredentials(const QString& baseURL, const QString& title);
// An address on the suite's web site: https, the host of the setting
// Configuration\SuiteWebHost (default www.ostrim.example), then the path.
QString SuiteWebAddress(const QString& path);

// The once-per-run notices forgotten (tests).
void ResetServiceAddressNotices();

} // namespace Common
