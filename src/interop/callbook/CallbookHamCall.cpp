// HamCall entries (the CD-ROM library's and HamCall Online's marker text):
// decoding and finishing; the HamCall Online lookup.
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/callbook/CallbookState.h"
#include "interop/callbook/CallbookWindow.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "reference/entities/CallsignLookup.h"
#include "reference/locations/Geography.h"

namespace CallbookAccess {

using detail::state;

namespace {

// Turns the marker text of a HamCall entry into a CallbookRecord in two steps: decoding splits the
// bytes at their marker values and stores each piece, then finishing builds the address and
// reconciles country, grid and position. The record type read during decoding is handed from the
// first step to the second and decides which address form is built, so the order matters. The
// online lookup checks the account, runs the shared web transfer, sorts out refusals and then
// applies both steps to the raw reply. Its failures come back as error numbers in the record,
// exceptions included.
const QString kHamCallOnlineTitle = QStringLiteral("Varnoke HamCall Online authentication");
constexpr unsigned char kCallMarker = 181;


// Assigns one decoded value by its marker. Markers without a case are dropped, and a marker that
// occurs twice leaves its last value in the record.
void store(CallbookRecord& r, QString& recordType, int marker, const QString& value) {
    switch (marker) {
    case 181: r.Callsign = value; break;
    case 182: r.Extra14 = value; break;
    case 183: recordType = value.toUpper(); break;
    case 184: {
        // ExtractFirstName rewrites its argument, so it is given a copy and the decoded value
        // stays as it was.
        QString name = value;
        r.FirstName = ExtractFirstName(name);
        break;
    }
    case 186: r.Name = value; break;
    case 188: r.Street = value; break;
    case 191: r.QTH = value; break;
    case 192: r.State = value; break;
    case 193: r.PostalCode = value; break;
    case 194: r.Extra21 = value; break;
    case 195: r.Extra15 = value; break;
    case 196: r.Extra16 = value; break;
    case 198: r.County = value; break;
    case 199: r.Extra20 = value; break;
    // The numbers are brought into the user's number format here because CBPosition and CBGrid
    // read the position in that format.
    case 200: r.Latitude = LocaleInfo::ConvertLocaleNumericString(value); break;
    case 201: r.Longitude = LocaleInfo::ConvertLocaleNumericString(value); break;
    case 202: r.Grid = value; break;
    case 203: r.Extra19 = value; break;
    case 204: r.Extra23 = value; break;
    case 205: r.Extra24 = value; break;
    case 207: r.Email = value; break;
    case 208: r.QSLVia = value; break;
    case 209: r.Country = value.toUpper(); break;
    case 212: r.Extra27 = value; break;
    case 218: r.IOTA = value; break;
    default: break;
    }
}

} // namespace

// Reads a marker byte (181 or above) followed by its value, up to the next marker or a zero byte.
// The bytes 181 "K1ABC" 186 "Smith" 0 give Callsign K1ABC, taken from offset 1 with length 5, and
// then Name Smith. A value can hold the bytes 1 to 180, since anything higher starts a new field.
void DecodeHamCallRecord(const QByteArray& text, CallbookRecord& r, QString& recordType, HamCallScan* scan) {
    QByteArray t = text;
    // The added zero ends the scan and also makes t[0] valid for an empty text, which then decodes
    // to an empty callsign.
    t.append('\0');
    if (static_cast<unsigned char>(t[0]) != kCallMarker)
        t.prepend(static_cast<char>(kCallMarker));
    qsizetype i = 0;
    while (i < t.size()) {
        if (scan)
            scan->position = i + 1;
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == 0)
            break;
        if (c < kCallMarker) {
            ++i;
            continue;
        }
        const qsizetype start = ++i;
        while (i < t.size() && static_cast<unsigned char>(t[i]) >= 1 && static_cast<unsigned char>(t[i]) < kCallMarker)
            ++i;
        const QString value = detail::FromCp1252(t.mid(start, i - start));
        // Recorded before the value is stored, so that a failure while storing is reported with
        // the field that caused it. The position is already that of the byte after the value.
        if (scan)
            *scan = HamCallScan{c, value, i + 1};
        store(r, recordType, c, value);
    }
}

// Expects a decoded record. Type A is tested before type I, so a type holding both letters is
// treated as A; with neither letter no address is built, but grid, position and first name are
// still completed.
void FinishHamCallRecord(CallbookRecord& r, const QString& recordType, const QString& callsign) {
    const QString crlf = QStringLiteral("\r\n");
    if (recordType.contains(QLatin1Char('A'))) {
        const QString country = CorvelModule::GetCountry(callsign).toUpper();
        // The country derived from the callsign only fills a gap; one given by the entry stays.
        // The Canada test below uses the derived country either way.
        if (r.Country.isEmpty())
            r.Country = country;
        if (country == u"CANADA")
            r.Province = r.State;
        r.Address = ReformatQTH(RemoveCommas(r.FirstName) + QLatin1Char(' ') + RemoveCommas(r.Name) +
                                QStringLiteral(", ") + RemoveCommas(r.Street)) +
                    crlf + RemoveCommas(r.QTH) + QStringLiteral(", ") + RemoveCommas(r.State) + QLatin1Char(' ') +
                    RemoveCommas(r.PostalCode) + detail::IncludeCountry(r.Country);
        // State and county are emptied only after the address and, for Canada, the province have
        // taken the state; clearing them earlier would lose it.
        r.State.clear();
        r.County.clear();
    } else if (recordType.contains(QLatin1Char('I'))) {
        // Set before the address is put together, because IncludeCountry is given this value.
        r.Country = QStringLiteral("USA");
        r.Address = ReformatQTH(r.FirstName + QLatin1Char(' ') + r.Name + QStringLiteral(", ") + r.Street) + crlf +
                    r.QTH + QStringLiteral(", ") + r.State + QLatin1Char(' ') + r.PostalCode + detail::IncludeCountry(r.Country);
    }
    if (r.Grid.trimmed().isEmpty()) {
        r.Grid = CBGrid(r.Latitude, r.Longitude);
    } else {
        if (!r.Latitude.trimmed().isEmpty() && !r.Longitude.trimmed().isEmpty()) {
            double longitude = 0;
            if (detail::ReadNumber(r.Longitude, longitude)) {
                // Tests whether the grid fits the position with its longitude sign reversed. For
                // latitude 40.51, longitude -75.04 and grid MN70mm, the negated 75.04 gives MN70mm
                // as well, so the grid lies in the wrong hemisphere. The squares are compared
                // whole, ignoring case; a longitude that cannot be read leaves the grid alone.
                const QString negated = detail::GeneralNumber(-static_cast<float>(longitude), 7);
                const QString other = CBGrid(r.Latitude, negated);
                if (other.toUpper() == r.Grid.toUpper() && Link<CurrentQSOLink>::current().CorrectCallbookErrors()) {
                    r.Grid.clear();
                    // The box belongs to the main window's entry, so lookups of other origins
                    // clear the grid in the record alone.
                    if (state().origin == LookupOrigin::MainWindow) {
                        auto& boxes = Link<ItemBoxesLink>::current().Fieldbox();
                        if (boxes.exists(Item::GRIDSQUARE))
                            boxes[Item::GRIDSQUARE].setText(QString());
                    }
                }
            }
        } else {
            // Reached when at least one coordinate is missing; the position is then taken from the
            // centre of the grid square.
            detail::GridCentrePosition(r.Grid.trimmed(), r.Latitude, r.Longitude);
        }
        // Gives a six-character square its usual case: fn20LM becomes FN20lm. Other lengths, and a
        // grid just cleared, pass unchanged.
        if (r.Grid.size() == 6)
            r.Grid = r.Grid.left(4).toUpper() + r.Grid.right(2).toLower();
    }
    // Comes after the address, because ExtractFirstName also rewrites the Name it is given.
    if (r.FirstName.isEmpty())
        r.FirstName = ExtractFirstName(r.Name);
}

// Returns early with -6 for an overlong callsign, -5 for a missing account or unreadable answer,
// 1101 for an unknown callsign and -9 for an error reported by the service.
CallbookRecord HamCallOnlineLookup(const QString& callsign) {
    detail::State& s = state();
    CallbookRecord r;
    HamCallScan scan;
    QByteArray body;
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.HamCallOnlineLookup: ") + callsign);
        const QString call = WithoutCallAreaSuffix(callsign);
        r.Callsign = call;
        if (call.size() > 15) {
            r.ErrorNumber = -6;
            r.ErrorText = QStringLiteral("Callsign too long");
            return r;
        }
        // Drops the callsign set for the length failure; from here the entry's own marker 181
        // supplies it.
        r = CallbookRecord();
        const QString user = Options::HamCallOnlineUsername().trimmed();
        const QString password = Options::HamCallOnlinePassword().trimmed();
        if (user.isEmpty() || password.isEmpty()) {
            const QString text = user.isEmpty() ? QStringLiteral("no HamCall Online callsign specified")
                                                : QStringLiteral("no HamCall Online password specified");
            detail::TellFailure(text, kHamCallOnlineTitle);
            // Without an account nothing was looked up: a failure, not an empty entry.
            r.ErrorNumber = -5;
            r.ErrorText = text;
            return r;
        }
        const QString base = HamCallOnlineBaseURL();
        MayCarryCredentials(base);
        const QString url = base + QStringLiteral("/call?username=") + QueryValue(user) + QStringLiteral("&password=") +
                            QueryValue(password) + QStringLiteral("&rawlookup=1&callsign=") + QueryValue(call) +
                            QStringLiteral("&program=Varnoke");
        Common::DebugLog(QStringLiteral("CallbookAccess.HamCallOnlineLookup: theURL = ") + MaskSecrets(url, {password}));
        const int elapsed = ExecuteWebCallbookRequest(3, url, Options::HamCallOnlineTimeout());
        // Keeps the bytes as received. The transfer's text is turned to upper case below, which
        // would spoil names and could not be undone, so decoding works from this copy.
        body = s.transfer.ResponseText;
        const QString bodyText = detail::FromCp1252(body);
        detail::LogReply(QStringLiteral("CallbookAccess.HamCallOnlineLookup: HamCallOnline response received, duration = ") +
                             QString::number(elapsed) + QStringLiteral(" ms."),
                         bodyText, {password});
        s.transfer.ResponseText = s.transfer.ResponseText.toUpper();
        const QString upper = bodyText.toUpper();
        if (upper.startsWith(QStringLiteral("NOT FOUND:"))) {
            r.ErrorNumber = 1101;
            r.ErrorText = QStringLiteral("Callsign ") + call + QStringLiteral(" not found");
            return r;
        }
        if (upper.startsWith(QStringLiteral("ERROR:"))) {
            r.ErrorNumber = -9;
            r.ErrorText = bodyText;
            Common::DebugLog(QStringLiteral("CallbookAccess.HamCallOnlineLookup failed to log in: ") + bodyText);
            return r;
        }
        if (s.transfer.FailureText.isEmpty() && (body.trimmed().isEmpty() || body.trimmed().startsWith('<'))) {
            // An empty answer or a web page: no entry can be read from it.
            r.ErrorNumber = -5;
            r.ErrorText = QStringLiteral("the answer from ") + base + QStringLiteral(" could not be read");
            return r;
        }
        QString recordType;
        DecodeHamCallRecord(body, r, recordType, &scan);
        // Passes the callsign as asked, with any call-area suffix, since the country is derived
        // from it.
        FinishHamCallRecord(r, recordType, callsign);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.HamCallOnlineLookup, callsign = ") + callsign +
                                   QStringLiteral(", FieldIndex = ") + QString::number(scan.marker) +
                                   QStringLiteral(", FieldValue = ") + scan.value);
        Common::WriteErrorLog(QStringLiteral("I = ") + QString::number(scan.position) + QStringLiteral(", Info = ") +
                              detail::FromCp1252(body));
        // Fields stored before the exception remain in the returned record, so callers have to go
        // by ErrorNumber.
        r.ErrorNumber = -5;
        r.ErrorText = QStringLiteral("Program error: ") + Common::ErrorDescription(e);
    }
    return r;
}

} // namespace CallbookAccess
