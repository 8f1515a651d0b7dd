/*
 * Routes callbook library calls to whichever backend is current: an installed one if there is one,
 * otherwise a default whose lookups throw error 48 naming the library file. Callers can ask
 * libraryPresent first, which goes through the same choice, and so avoid the throw.
 */
#include "platform/sys/CallbookCd.h"

#include "platform/core/Error.h"

namespace platform::sys::CallbookCd {

namespace {

constexpr int kDllLoadError = 48;

// Being noreturn lets the value-returning defaults below end without a return statement.
[[noreturn]] void missing(const char* library) {
    throw platform::Error(kDllLoadError, QStringLiteral("File not found: ") + QLatin1String(library));
}

Backend defaultBackend;
// Borrowed, not owned: an installed backend must outlive its use here.
Backend* installed = nullptr;

} // namespace

bool Backend::present(int) { return false; }
void Backend::sGetCallInfo(const QByteArray&, const QByteArray&, QByteArray&, qint16&) { missing("raccd32a.dll"); }
void Backend::sGetVersionNr(qint16&) { missing("raccd32a.dll"); }
qint16 Backend::LookupCallSign(const QByteArray&, const QByteArray&, qint16, QByteArray&) { missing("HAMCAL32.DLL"); }
qint16 Backend::QRZInit(const QByteArray&) { missing("qrz32.dll"); }
qint32 Backend::QRZSearch(qint16, const QByteArray&, const QByteArray&, const QByteArray&, QByteArray&, qint16) {
    missing("qrz32.dll");
}
qint32 Backend::QRZGetCount() { missing("qrz32.dll"); }
void Backend::QRZField(qint16, QByteArray&, qint16&) { missing("qrz32.dll"); }
qint32 Backend::QRZGetEmail(const QByteArray&, QByteArray&, qint32) { missing("qrz32.dll"); }
void Backend::QRZExit() { missing("qrz32.dll"); }

Backend& backend() { return installed ? *installed : defaultBackend; }
void install(Backend* b) { installed = b; }

bool libraryPresent(int kind) { return backend().present(kind); }

QString localPath(const QString& pathname) {
    // replace works in place, hence the copy; only separators change, so "data\x.dat" becomes
    // "data/x.dat".
    QString path = pathname;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace platform::sys::CallbookCd
