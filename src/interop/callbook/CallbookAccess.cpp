/*
 * Runs callbook lookups: it asks the primary callbook, falls back to a secondary one when that
 * fails, and tidies the resulting record. Lookup drives this: fromSource calls the routine for a
 * callbook code, a failure text left in the shared transfer state overrides the record's own
 * error, and normalise settles the address fields. The functions share the single State behind
 * state(), which is why a nested Lookup is refused and why SetCallbook swaps the primary code
 * during a fallback and then restores it. Initialize loads the stored secondary choice and
 * prepares the callbook window's timers.
 */
#include "interop/callbook/CallbookAccess.h"

#include "adif/import/ProvinceCorrections.h"
#include "adif/USCounty.h"
#include "common/Callsigns.h"
#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "common/ServiceAddresses.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "interop/callbook/CallbookState.h"
#include "interop/dde/DDEClient.h"
#include "interop/callbook/CallbookWindow.h"
#include "interop/dde/DDEClientLinks.h"
#include "platform/sys/CallbookCd.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/locations/Geography.h"

#include <QFileInfo>
#include <cmath>

namespace CallbookAccess::detail {

// One State for the whole program, built at the first call, so it does not depend on the order in
// which static objects are set up.
State& state() {
    static State s;
    return s;
}

// Follows the origin of the running lookup: an unattended one writes to the callbook window,
// because a message box would hold it up until somebody answered.
void TellFailure(const QString& text, const QString& title) {
    if (state().origin == LookupOrigin::Unattended)
        callbook().DisplayMessage(text);
    else
        platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

QString FromCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    // The cast matters where char is signed: byte 0xE9 would otherwise arrive as -23 instead of
    // 233.
    for (const char b : bytes)
        text += Common::Cp1252::toUnicode(static_cast<unsigned char>(b));
    return text;
}

QByteArray ToCp1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // One byte is written per UTF-16 unit, so the result has exactly text.size() bytes.
    for (const QChar c : text)
        bytes += static_cast<char>(Common::Cp1252::byteOf(c));
    return bytes;
}

bool ReadNumber(const QString& text, double& value) {
    if (!LocaleInfo::GetLocaleDecimalSeparator().isEmpty())
        return Common::LocaleTextToNumber(text, value);
    // The locale's separators are not known yet: the standard form.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

namespace {
QString localeDecimal() {
    const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}
} // namespace

// Writes the given number of significant digits but avoids exponent form: 1234567 with 6 digits
// would read 1.23457e+06 and becomes 1234567.000000 instead. The locale's separator goes in last,
// since Qt formats with a point.
QString GeneralNumber(double value, int digits) {
    QString text = QString::number(value, 'g', digits);
    if (text.contains(QLatin1Char('e')))
        text = QString::number(value, 'f', 6);
    return text.replace(QLatin1Char('.'), localeDecimal());
}

QString SixDecimals(double value) {
    QString text = QString::number(value, 'f', 6);
    // Six decimals are always present at first, so the stripping cannot go past the point:
    // 100.000000 shrinks to "100." and then to 100, and 42.500000 to 42.5.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), localeDecimal());
}

// The separator comes only with a country, so a caller can append the result without leaving a
// stray separator behind.
QString IncludeCountry(const QString& country, const QString& separator) {
    return country.isEmpty() ? QString() : separator + country;
}

bool GridCentrePosition(const QString& grid, QString& latitude, QString& longitude) {
    // On failure both output texts stay as the caller passed them.
    if (!DXGridModule::IsGridSquare(grid))
        return false;
    const LatLonModule::Location centre = DXGridModule::GetGridCenterLocation(grid);
    // Minutes and seconds become fractions of a degree: 41 degrees 30 minutes give 41.5.
    auto value = [](const LatLonModule::Angle& a) { return a.Degrees + a.Minutes / 60.0 + a.Seconds / 3600.0; };
    latitude = SixDecimals(value(centre.Latitude) * -centre.Latitude.Sign);
    longitude = SixDecimals(value(centre.Longitude) * centre.Longitude.Sign);
    return true;
}

} // namespace CallbookAccess::detail

namespace CallbookAccess {

using detail::state;

namespace {

const QString kApp = QStringLiteral("Varnoke");

// The QRZ service's name in the sources' names.
const QString kQRZName = QStringLiteral("QRZ.com");

// Closes the RAC QSL-manager file.
void closeQSLManagerFile() {
    state().qslManagerFile.reset();
    // Cleared together with the file, so that no old length remains once the file is gone.
    state().qslManagerLength = 0;
}

CallbookRecord notInstalled() {
    CallbookRecord r;
    r.ErrorNumber = -5;
    r.ErrorText = QStringLiteral("the selected callbook is not installed");
    return r;
}

// The record of the source, or -5 for a code that has none.
CallbookRecord fromSource(qint16 kind, const QString& callsign) {
    // Code 5 and codes outside 0 to 7 stop here, ahead of the override, which therefore sees only
    // codes that have a source.
    if (kind < 0 || kind > 7 || kind == 5)
        return notInstalled();
    if (state().sourceOverride)
        return state().sourceOverride(kind, callsign);
    switch (kind) {
    case 0: return InternetLookup(callsign);
    case 1: return RACLookup(callsign);
    case 2: return HamCallLookup(callsign);
    case 3: return QRZLookup(callsign);
    case 4: return QRZSubLookup(callsign);
    case 6: return HamCallOnlineLookup(callsign);
    case 7: return HamQTHLookup(callsign);
    default: return notInstalled();
    }
}

// The normalisation of the final record.
void normalise(CallbookRecord& r, const QString& callsign) {
    // The comparison at the end is case-sensitive against an upper-case callsign, so a manager's
    // callsign is upper-cased first.
    if (Common::IsCallsign(r.QSLVia))
        r.QSLVia = r.QSLVia.toUpper();
    const QString s = r.State.trimmed();
    // County takes the form "state,county": MA and Middlesex give MA,Middlesex. One that already
    // holds a comma is left alone. The correction below receives this joined form.
    if (!r.County.isEmpty() && !r.County.contains(QLatin1Char(',')) && !s.isEmpty())
        r.County = s + QLatin1Char(',') + r.County;
    if (!r.County.isEmpty() && !s.isEmpty())
        r.County = ADIF::CorrectUSCounty(s, r.County, QString());
    // Boston with state MA becomes "Boston, MA". A second pass would append the state again, so
    // Lookup normalises once, after the last source has answered.
    if (!r.QTH.trimmed().isEmpty() && !s.isEmpty())
        r.QTH += QStringLiteral(", ") + s;
    // Entity 1 is Canada; a source that gave the province as the state still fills Province this
    // way.
    if (r.DXCCID == 1) {
        if (r.Province.isEmpty())
            r.Province = r.State;
        r.Province = ADIF::CorrectCanadianProvince(r.Province);
    }
    // Reached only when no state was appended above, so the QTH does not get both.
    if (s.isEmpty() && !r.QTH.trimmed().isEmpty() && !r.Province.isEmpty())
        r.QTH += QStringLiteral(", ") + r.Province;
    // A leading "VIA" or "QSL VIA" is dropped in any letter case: "QSL via bureau" leaves
    // "bureau". A station named as its own manager ends with an empty field.
    QString via = r.QSLVia.trimmed();
    if (via.size() > 2 && via.left(3).toUpper() == u"VIA")
        via = via.mid(3).trimmed();
    else if (via.size() > 6 && via.left(7).toUpper() == u"QSL VIA")
        via = via.mid(7).trimmed();
    r.QSLVia = via == callsign.trimmed().toUpper() ? QString() : via;
}

} // namespace

void Initialize() {
    try {
        Callbook& window = callbook();
        window.load();
        window.TimeoutTimer.setEnabled(false);
        window.TimeoutTimer.setInterval(state().tickMs);
        window.MessageDisplayTimer.setEnabled(false);
        window.MessageDisplayTimer.setInterval(10000);
        state().qrzLibraryInitialized = false;
        const QString stored = Common::GetStringSetting(kApp, QStringLiteral("Configuration"),
                                                        QStringLiteral("SecondaryCallbook"), QStringLiteral("-1"));
        // The number at the start of the text, 0 when it starts with none.
        qsizetype end = 0;
        // A sign counts only in first place: "-1" is read whole, "7 x" gives 7, and a lone "-"
        // converts to 0.
        while (end < stored.size() && (stored[end].isDigit() || (end == 0 && (stored[end] == u'-' || stored[end] == u'+'))))
            ++end;
        const double number = stored.left(end).toDouble();
        state().secondaryCallbook = static_cast<qint16>(std::nearbyint(number));
        QString text;
        // A code that is not in the list leaves the text empty, and Lookup asks no secondary
        // callbook while the combo's text is blank.
        for (const SecondaryEntry& entry : SecondaryCallbookList())
            if (entry.kind == state().secondaryCallbook) {
                text = entry.text;
                break;
            }
        Options::SetSecondaryCallbookCombo(text);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.Initialize"));
    }
}

// The row order is the index that SetSecondaryCallbook receives, and it differs from the codes:
// row 4 is HamCall Online, code 6. The setting stores the code, so reordering rows keeps saved
// choices valid as long as the combo shows the same order.
std::vector<SecondaryEntry> SecondaryCallbookList() {
    return {{QString(), -1},
            {QStringLiteral("RAC (PC)"), 1},
            {QStringLiteral("HamCall (PC)"), 2},
            {QStringLiteral("QRZ (PC)"), 3},
            {QStringLiteral("HamCall Online"), 6},
            {QStringLiteral("HamQTH"), 7},
            {kQRZName + QStringLiteral(" XML Data"), 4},
            {Name(0), 0}};
}

void SetSecondaryCallbook(qint16 listIndex) {
    try {
        const std::vector<SecondaryEntry> list = SecondaryCallbookList();
        // An index outside the list, such as -1 for no selection, leaves both the choice and the
        // stored setting as they were.
        if (listIndex < 0 || listIndex >= static_cast<qint16>(list.size()))
            return;
        state().secondaryCallbook = list[static_cast<size_t>(listIndex)].kind;
        Common::SaveSetting(kApp, QStringLiteral("Configuration"), QStringLiteral("SecondaryCallbook"),
                            QString::number(state().secondaryCallbook));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.SetSecondaryCallbook"));
    }
}

qint16 GetSecondaryCallbook() { return state().secondaryCallbook; }

// Makes kind the primary callbook and, for RAC (1) alone, opens its QSL-manager file. The code is
// stored first and stands even when the file is missing or cannot be opened; the state then holds
// no file and a length of 0. Lookup also calls this to switch to the secondary callbook and back.
void SetCallbook(qint16 kind) {
    try {
        state().primaryCallbook = kind;
        if (kind != 1) {
            closeQSLManagerFile();
            return;
        }
        closeQSLManagerFile();
        if (state().pathnames[1].isEmpty()) {
            // No folder named: nothing to look for beside the working folder.
            state().qslManagerPathname.clear();
            Common::DebugLog(QStringLiteral("CallbookAccess.SetCallbook: no RAC callbook folder named"));
            return;
        }
        // The parts are joined as they stand, so the stored folder must end with its own
        // backslash.
        state().qslManagerPathname = state().pathnames[1] + QStringLiteral("data\\qslmgr.dat");
        const QString path = platform::sys::CallbookCd::localPath(state().qslManagerPathname);
        closeQSLManagerFile();
        const QFileInfo file(path);
        if (!file.exists()) {
            Common::DebugLog(QStringLiteral("CallbookAccess.SetCallbook: RAC QSL Manager database not present"));
            return;
        }
        auto handle = std::make_unique<QFile>(path);
        if (!handle->open(QIODevice::ReadOnly)) {
            platform::Dialogs::current().msgBox(QStringLiteral("Error when accessing RAC callbook database ") +
                                                    state().qslManagerPathname + QStringLiteral(" - ") +
                                                    handle->errorString(),
                                                platform::vbOKOnly);
            return;
        }
        // The length is kept in 32 bits, so a larger size is held at 2147483647 instead of
        // wrapping round.
        state().qslManagerLength = static_cast<qint32>(std::min<qint64>(handle->size(), INT32_MAX));
        // Handed over only after a successful open, so a file held in the state has been opened
        // for reading.
        state().qslManagerFile = std::move(handle);
        Common::DebugLog(QStringLiteral("CallbookAccess.SetCallbook: RAC QSL Manager database length = ") +
                         QString::number(state().qslManagerLength));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.SetCallbook"));
    }
}

qint16 GetPrimaryCallbook() { return state().primaryCallbook; }

// SetCallbook reads slot 1 when it runs, so the RAC folder must be set before that call; storing a
// path here does not reopen the file.
void SetCallbookPathname(qint16 index, const QString& pathname) {
    if (index < 1 || index > 3) {
        Common::ReportError(9, QStringLiteral("CallbookAccess.SetCallbookPathname"));
        return;
    }
    state().pathnames[static_cast<size_t>(index)] = pathname;
}

// A bad index gives an empty text and, unlike in the setter, no error report.
QString GetCallbookPathname(qint16 index) {
    return index >= 1 && index <= 3 ? state().pathnames[static_cast<size_t>(index)] : QString();
}

bool DLLPresent() {
    const qint16 kind = state().primaryCallbook;
    // Codes 1 to 3 are the PC callbooks, which depend on a library on this machine.
    if (kind >= 1 && kind <= 3)
        return platform::sys::CallbookCd::libraryPresent(kind);
    return kind == 0 || (kind >= 4 && kind <= 7);
}

// Gives 0 for a callbook other than RAC and -1 when the RAC library call throws, since version
// then keeps its starting value. Installed relies on that -1 to tell that RAC is absent.
qint16 GetVersion() {
    if (state().primaryCallbook != 1)
        return 0;
    qint16 version = -1;
    try {
        platform::sys::CallbookCd::backend().sGetVersionNr(version);
    } catch (const std::exception&) {
        // No library: no version.
    }
    return version;
}

bool Installed() {
    switch (state().primaryCallbook) {
    case 0: case 4: case 6: case 7: return true;
    case 1: return GetVersion() != -1;
    case 2: case 3: return DLLPresent();
    default: return false;
    }
}

// Codes above 7 pass this test, so Lookup checks for them separately before it calls an installed
// lookup source.
bool GetCallbookEnabled() { return state().primaryCallbook != -1 && state().primaryCallbook != 5; }

// Empty for a code without a source; GetSelectedCallbookName turns that into "none".
QString Name(qint16 kind) {
    switch (kind) {
    case 0: return kQRZName + QStringLiteral(" via Wickmere");
    case 1: return QStringLiteral("RAC");
    case 2: return QStringLiteral("HamCall");
    case 3: return QStringLiteral("QRZ");
    case 4: return kQRZName + QStringLiteral(" Subscription");
    case 6: return QStringLiteral("HamCall Online");
    case 7: return QStringLiteral("HamQTH");
    default: return QString();
    }
}

QString GetSelectedCallbookName() {
    const QString name = Name(state().primaryCallbook);
    return name.isEmpty() ? QStringLiteral("none") : name;
}

bool QRZGeolocKnown() {
    const bool secondary = Options::SecondaryCallbookCheck();
    auto selected = [&](qint16 kind) {
        // The secondary callbook counts only while its option is on, as in Lookup.
        return state().primaryCallbook == kind || (secondary && state().secondaryCallbook == kind);
    };
    // The route finder tells how QRZ located the station from version 4.8.5 on.
    return selected(4) || (selected(0) && DDEClientModule::ServerConnected(DDEClientModule::kWickmere) &&
                           DDEClientModule::LeadingNumber(ddeClient().WickmereVersion.text()) >= 485);
}

// Failures come back in the record: -8 while another lookup runs, -5 for a code without a source,
// 21 for a failed transfer, or the source's own error. Exceptions are reported here and do not
// reach the caller.
CallbookRecord Lookup(const QString& callsign, LookupOrigin origin) {
    CallbookRecord record;
    detail::State& s = state();
    // Two lookups would share the transfer state and the primary code, so the second is refused
    // before it touches either.
    if (s.lookupInProgress) {
        Common::DebugLog(QStringLiteral("CallbookAccess.Lookup: refused while another lookup runs, ") + callsign);
        record.ErrorNumber = -8;
        record.ErrorText = QStringLiteral("a callbook lookup is already in progress");
        return record;
    }
    // An installed lookup source replaces everything below: there is no fallback, no normalising
    // and no in-progress mark.
    if (s.lookupSource) {
        Common::DebugLog(QStringLiteral("CallbookAccess.Lookup: ") + callsign);
        if (!GetCallbookEnabled() || s.primaryCallbook > 7)
            return notInstalled();
        return s.lookupSource(s.primaryCallbook, callsign);
    }
    s.lookupInProgress = true;
    // An open UnattendedLookups scope outranks the origin the caller passed.
    s.origin = s.unattendedScopes > 0 ? LookupOrigin::Unattended : origin;
    const qint16 primary = s.primaryCallbook;
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.Lookup: ") + callsign);
        s.transfer.FailureText.clear();
        s.transfer.Aborted = false;
        record = fromSource(primary, callsign);
        // A transfer failure wins over whatever the source put in the record, and the non-zero
        // number also opens the way to the secondary callbook.
        if (!s.transfer.FailureText.isEmpty()) {
            record.ErrorNumber = 21;
            record.ErrorText = s.transfer.FailureText;
        }
        const QString secondaryText = Options::SecondaryCallbookCombo().trimmed();
        // A lookup the operator aborted asks no second callbook.
        if ((!record.ErrorText.isEmpty() || record.ErrorNumber != 0) && !s.transfer.Aborted &&
            Options::SecondaryCallbookCheck() &&
            s.secondaryCallbook != -1 && s.secondaryCallbook != primary && !secondaryText.isEmpty()) {
            Common::DebugLog(QStringLiteral("   primary callbook lookup failed: ") + record.ErrorText + QLatin1Char('(') +
                             QString::number(record.ErrorNumber) + QStringLiteral("); checking secondary ") +
                             Options::SecondaryCallbookCombo());
            // Error 1101 moves on to the secondary without a notice, whatever the option says.
            if (record.ErrorNumber != 1101 && Options::NotifyPrimaryCallbookAccessFailureCheck())
                callbook().DisplayMessage(QStringLiteral("primary callbook lookup failed: ") + record.ErrorText +
                                          QStringLiteral("; checking secondary callbook"));
            const qint16 secondary = s.secondaryCallbook;
            // The secondary becomes the primary for the time of its lookup, so that code reading
            // state().primaryCallbook, such as GetVersion, and the RAC manager file match the
            // source being asked.
            SetCallbook(secondary);
            if (secondary < 0 || secondary > 7 || secondary == 5) {
                record.ErrorNumber = -5;
                record.ErrorText = QStringLiteral("the selected callbook is not installed");
            } else {
                // Without this the primary's failure text would mark a good answer from the
                // secondary as error 21.
                s.transfer.FailureText.clear();
                record = fromSource(secondary, callsign);
                if (!s.transfer.FailureText.isEmpty()) {
                    record.ErrorNumber = 21;
                    record.ErrorText = s.transfer.FailureText;
                }
                if (secondary == 0)
                    SleepForQRZPacing();
            }
            // Puts the operator's choice back, which also reopens the RAC manager file when the
            // primary is RAC.
            SetCallbook(primary);
        }
        if (!record.IOTA.isEmpty() && !Common::IsIOTATag(record.IOTA))
            record.IOTA.clear();
        normalise(record, callsign);
        Common::DebugLog(QStringLiteral("CallbookAccess.Lookup: complete"));
    } catch (const std::exception& e) {
        // A half-filled record is discarded, and the primary is restored if the exception struck
        // during the fallback.
        Common::ReportError(e, QStringLiteral("CallbookAccess.Lookup"));
        record = CallbookRecord();
        if (s.primaryCallbook != primary)
            SetCallbook(primary);
    }
    // Placed after the catch so that both outcomes clear the mark; left set, it would have later
    // lookups refused with -8.
    s.lookupInProgress = false;
    s.origin = LookupOrigin::MainWindow;
    return record;
}

// The scopes are counted, not flagged, so the end of an inner one does not end an outer one.
UnattendedLookups::UnattendedLookups() { ++state().unattendedScopes; }
UnattendedLookups::~UnattendedLookups() { --state().unattendedScopes; }

void SetLookupSource(std::function<CallbookRecord(qint16 kind, const QString& callsign)> source) {
    state().lookupSource = std::move(source);
}

// Replaces only the single source calls, so fallback, error handling and normalising still run,
// unlike with SetLookupSource. An empty function brings the real sources back.
void SetSourceOverride(std::function<CallbookRecord(qint16 kind, const QString& callsign)> source) {
    state().sourceOverride = std::move(source);
}

// Zero or negative values select 250 ms and 1000 ms. Initialize copies the tick into TimeoutTimer,
// so a tick meant for that timer must be set before it runs.
void SetWaitTimings(int sliceMs, int tickMs) {
    state().waitSliceMs = sliceMs > 0 ? sliceMs : 250;
    state().tickMs = tickMs > 0 ? tickMs : 1000;
}

// The fresh State also drops pathnames, callbook choices, timings and installed sources. Call it
// outside any UnattendedLookups scope, whose destructor would otherwise lower the new count.
void ResetCallbookAccessState() {
    detail::State& s = state();
    s.qslManagerFile.reset();
    s = detail::State();
    Common::ResetServiceAddressNotices();
}

} // namespace CallbookAccess
