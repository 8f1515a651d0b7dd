// The HamQTH callbook: log-in for a session id, lookup with one re-login,
// the reply's elements, the mailing address by country and the position.
#include "common/Capitalize.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/WebShell.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/callbook/CallbookState.h"
#include "interop/callbook/CallbookWindow.h"
#include "reference/locations/Geography.h"

#include <cmath>

namespace CallbookAccess {

using detail::state;

namespace {

// Fetches an entry from HamQTH over its XML interface and turns the reply into a CallbookRecord.
// The session id in the shared state links log-in and lookup: a lookup logs in when the id is
// empty, uses it for its query and empties it when the service says it has expired. Both requests
// go through the one shared web transfer, whose text and failure are read right after each wait.
// The reply's elements are collected first and assembled afterwards, because the address layout
// depends on a country that may arrive at any point. Outcomes are reported as texts or error
// numbers, exceptions included.
const QString kHamQTHLoginTitle = QStringLiteral("Varnoke HamQTH Subscriber login");

// Lower-cases before capitalising, so that entries typed entirely in capitals do not keep them.
QString cap(const QString& text) { return CorvelModule::CapitalizeFirstLetter(text.toLower()); }

} // namespace

// Stores the session id on success and returns an empty text. HamQTHLookup treats any other return
// as a failed log-in and puts it into its record.
QString HamQTHLogin() {
    // Returned when the user name or password is missing. The operator is told the actual reason
    // through TellFailure, while the caller just needs a text that is not empty.
    QString result = QStringLiteral("Program Error");
    detail::State& s = state();
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLogin"));
        const QString user = Options::HamQTHUsername().trimmed();
        const QString password = Options::HamQTHPassword().trimmed();
        if (user.isEmpty()) {
            detail::TellFailure(QStringLiteral("no HamQTH callsign specified"), kHamQTHLoginTitle);
            return result;
        }
        if (password.isEmpty()) {
            detail::TellFailure(QStringLiteral("no HamQTH password specified"), kHamQTHLoginTitle);
            return result;
        }
        const QString base = HamQTHBaseURL();
        const QString site = SiteName(base);
        MayCarryCredentials(base);
        const QString url =
            base + QStringLiteral("/xml.php?u=") + QueryValue(user) + QStringLiteral("&p=") + QueryValue(password);
        Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLogin, theURL = ") + MaskSecrets(url, {password}));
        // Emptied before the request, so a failed log-in leaves no old id behind and the next
        // lookup tries to log in again.
        s.hamQTHSessionID.clear();
        const int elapsed = ExecuteWebCallbookRequest(4, url, Options::HamQTHTimeout());
        const QString reply = detail::FromCp1252(s.transfer.ResponseText);
        // Extracted before the reply is logged, because the id has to be masked in the log along
        // with the password.
        const std::optional<QString> id =
            detail::Between(reply, reply, QStringLiteral("<session_id>"), QStringLiteral("</session_id>"));
        detail::LogReply(QStringLiteral("CallbookAccess.HamQTHLogin, LoginDuration = ") + QString::number(elapsed) +
                             QStringLiteral(" ms."),
                         reply, {password, id.value_or(QString())});
        // A transfer failure outranks whatever the reply contains; an id found in such a reply is
        // not stored.
        if (!s.transfer.FailureText.isEmpty()) {
            Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLogin failed, error message = ") + s.transfer.FailureText);
            return QStringLiteral("attempt to log in to ") + site + QStringLiteral(" failed: ") + s.transfer.FailureText;
        }
        if (id) {
            s.hamQTHSessionID = *id;
            Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLogin succeeded"));
            return QString();
        }
        // Without an id, the service's own error text is preferred to the general message below.
        if (const std::optional<QString> error =
                detail::Between(reply, reply, QStringLiteral("<error>"), QStringLiteral("</error>"))) {
            Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLogin failed: ") + *error);
            return QStringLiteral("from ") + site + QStringLiteral(": ") + *error;
        }
        Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLogin failed, no session key received"));
        return QStringLiteral("attempt to log in to ") + site + QStringLiteral(" failed: no session key received");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.HamQTHLogin"));
        // Stops the time-out and marks the transfer as ended, so an exception in the middle of a
        // request does not leave it looking as if it were still running.
        callbook().TimeoutTimer.setEnabled(false);
        s.transfer.FailureText = Common::ErrorDescription(e);
        s.transfer.Completed = true;
        return QStringLiteral("attempt to log in to ") + SiteName(HamQTHBaseURL()) + QStringLiteral(" failed: ") +
               Common::ErrorDescription(e);
    }
}

// Sends the query under the current session and sorts the answer. Error numbers are -5 for a
// failed transfer or unreadable answer, -6 for an overlong callsign, -9 for log-in and service
// errors and 1101 for no usable entry; some of the 1101 returns carry no text.
CallbookRecord HamQTHLookup(const QString& callsign) {
    detail::State& s = state();
    CallbookRecord r;
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup: ") + callsign);
        // Declared outside the loop so that it survives the second pass; it limits the lookup to
        // one new log-in after an expired session.
        bool relogged = false;
        // Runs a second time only through the continue below; the other paths return.
        for (;;) {
            r = CallbookRecord();
            // An id from an earlier lookup is used again, so several lookups can share one log-in.
            if (s.hamQTHSessionID.isEmpty()) {
                Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup: attempting to log in"));
                const QString failure = HamQTHLogin();
                if (!failure.isEmpty()) {
                    Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup failed to log in: ") + failure);
                    r.ErrorNumber = -9;
                    r.ErrorText = failure;
                    return r;
                }
                Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup: logged in"));
            }
            // With lastSlash a call-area digit is also dropped after an earlier slash: HB9/K1ABC/4
            // is queried as HB9/K1ABC.
            const QString q = WithoutCallAreaSuffix(callsign, true);
            if (q.size() > 15) {
                r.ErrorNumber = -6;
                r.ErrorText = QStringLiteral("Callsign too long");
                return r;
            }
            const QString base = HamQTHBaseURL();
            const QString id = s.hamQTHSessionID;
            const QString url = base + QStringLiteral("/xml.php?id=") + QueryValue(id) + QStringLiteral("&callsign=") +
                                QueryValue(q) + QStringLiteral("&prg=Varnoke");
            Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup: theURL = ") + MaskSecrets(url, {id}));
            const int elapsed = ExecuteWebCallbookRequest(5, url, Options::HamQTHTimeout());
            const QString reply = detail::FromCp1252(s.transfer.ResponseText);
            detail::LogReply(QStringLiteral("CallbookAccess.HamQTHLookup: HamQTH response received, duration = ") +
                                 QString::number(elapsed) + QStringLiteral(" ms."),
                             reply, {id});
            if (!s.transfer.FailureText.isEmpty()) {
                r.ErrorNumber = -5;
                r.ErrorText = s.transfer.FailureText;
                return r;
            }
            // The lower-case copy makes the search for tags and messages independent of case.
            // Error texts taken from it therefore reach the record in lower case.
            const QString lower = reply.toLower();
            if (const std::optional<QString> error =
                    detail::Between(lower, lower, QStringLiteral("<error>"), QStringLiteral("</error>"))) {
                Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup ErrorMessage = ") + *error);
                if (*error == u"session does not exist or expired") {
                    // Emptying the id is what makes the next pass log in. If the fresh session is
                    // refused too, the lookup ends with -9, and the id stays empty so that a later
                    // lookup starts with a log-in.
                    s.hamQTHSessionID.clear();
                    if (!relogged) {
                        Common::DebugLog(QStringLiteral("   logging in"));
                        relogged = true;
                        continue;
                    }
                    r.ErrorNumber = -9;
                    r.ErrorText = QStringLiteral("Unrecoverable session error");
                    Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup: ") + r.ErrorText);
                    return r;
                }
                // Must come before the general case below, which would report an unknown callsign
                // as a service error.
                if (error->startsWith(u"not found:")) {
                    r.ErrorNumber = 1101;
                    return r;
                }
                Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup Message = ") + *error);
                if (*error == u"callsign not found") {
                    r.ErrorNumber = 1101;
                    r.ErrorText = QStringLiteral("Callsign ") + callsign + QStringLiteral(" not found");
                    return r;
                }
                r.ErrorNumber = -9;
                r.ErrorText = *error;
                return r;
            }
            // Recognises the web server's error page, which has no error element and would
            // otherwise count as an unreadable answer.
            if (lower.contains(QStringLiteral("<title>404 not found</title>"))) {
                Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup HamQTH lookup service unavailable"));
                r.ErrorNumber = -9;
                r.ErrorText = QStringLiteral("HamQTH lookup service unavailable");
                return r;
            }
            bool found = false;
            const std::vector<detail::Element> elements =
                detail::ReadElements(reply, lower, QStringLiteral("<search>"), QStringLiteral("</search>"), found);
            // Without a search element there is no entry to read, which is kept apart from an
            // entry that is present but empty (1101 further down).
            if (!found) {
                r.ErrorNumber = -5;
                r.ErrorText = QStringLiteral("the answer from ") + SiteName(base) + QStringLiteral(" could not be read");
                return r;
            }
            // Held back until all elements are read: state, county and district are used only for
            // certain countries, and the elements may come in any order.
            QString entryCall, street[3], city, addressCountry, district, usState, usCounty;
            qint16 adif = 0;
            bool information = false;
            for (const detail::Element& e : elements) {
                const QString v = e.value.trimmed();
                const QString& t = e.tag;
                Common::DebugLog(QStringLiteral("  ") + t + QStringLiteral(" = ") + v);
                // A recognised tag counts as information even when its value is empty or, as with
                // country, oblast and dok, is not stored. Coordinates count only when usable,
                // unknown tags not at all.
                bool counts = true;
                if (t == u"adif") {
                    // Takes the leading digits, with a minus allowed in first place: "291" gives
                    // 291, "12abc" gives 12 and an empty value gives 0, which is not stored later.
                    qsizetype end = 0;
                    while (end < v.size() && (v[end].isDigit() || (end == 0 && v[end] == u'-')))
                        ++end;
                    adif = static_cast<qint16>(v.left(end).toInt());
                } else if (t == u"callsign") {
                    entryCall = v.toUpper();
                } else if (t == u"nick") {
                    r.FirstName = cap(v);
                } else if (t == u"qth") {
                    // The qth element goes to Street; the record's QTH is filled from adr_city
                    // after the loop.
                    r.Street = cap(Common::XML_Descape(v));
                } else if (t == u"country" || t == u"oblast" || t == u"dok") {
                } else if (t == u"itu") {
                    r.ITU = v;
                } else if (t == u"cq") {
                    r.CQ = v;
                } else if (t == u"grid") {
                    r.Grid = v;
                } else if (t == u"adr_name") {
                    r.Name = cap(v);
                } else if (t == u"adr_street1" || t == u"adr_street2" || t == u"adr_street3") {
                    // The tag's last character selects the slot: adr_street2 gives 2 - 1 = 1. The
                    // condition admits the endings 1 to 3, so the index stays within the array.
                    street[t.back().digitValue() - 1] = cap(Common::XML_Descape(v));
                } else if (t == u"adr_city") {
                    city = cap(Common::XML_Descape(v));
                } else if (t == u"adr_zip") {
                    r.PostalCode = v;
                } else if (t == u"adr_country") {
                    addressCountry = cap(v);
                } else if (t == u"district") {
                    district = cap(v);
                } else if (t == u"us_state") {
                    usState = v.toUpper();
                } else if (t == u"us_county") {
                    usCounty = cap(v);
                } else if (t == u"iota") {
                    r.IOTA = v.toUpper();
                } else if (t == u"qsl_via") {
                    r.QSLVia = v;
                } else if (t == u"email") {
                    r.Email = v;
                } else if (t == u"url") {
                    r.Web = v;
                } else if (t == u"latitude" || t == u"longitude") {
                    double number = 0;
                    counts = false;
                    // An empty or unreadable coordinate, or one above 360, leaves its field empty,
                    // so the grid can supply the position later.
                    if (!v.isEmpty() && detail::ReadNumber(LocaleInfo::ConvertLocaleNumericString(v), number) &&
                        number <= 360) {
                        (t == u"latitude" ? r.Latitude : r.Longitude) = detail::GeneralNumber(number);
                        counts = true;
                    }
                } else {
                    counts = false;
                }
                information = information || counts;
            }
            if (!information) {
                r.ErrorNumber = 1101;
                Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup: no information found"));
                return r;
            }
            if (entryCall != callsign.toUpper()) {
                r.ErrorNumber = 1101;
                Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup: callbook returned information for ") +
                                 entryCall);
                return r;
            }
            // Zero and negative numbers mean that no entity was given, and DXCCID keeps its
            // initial value.
            if (adif > 0)
                r.DXCCID = adif;
            const QString crlf = QStringLiteral("\r\n");
            // Empty street lines are left out, so a gap between the first and third line makes no
            // blank line in the address.
            QString streets;
            for (const QString& line : street)
                if (!line.isEmpty())
                    streets += line + crlf;
            // Holds city and postal code with their line end, or nothing when both are missing:
            // Berlin and 10115 give "Berlin, 10115", a lone city or code stands without the comma.
            // The layouts for the USA and Canada do not use it.
            QString cityLine;
            const QString zip = r.PostalCode.trimmed();
            if (!city.isEmpty())
                cityLine = city + (zip.isEmpty() ? QString() : QStringLiteral(", ") + r.PostalCode) + crlf;
            else if (!zip.isEmpty())
                cityLine = r.PostalCode + crlf;
            r.QTH = city;
            // Compared in lower case, because addressCountry has been through cap.
            const QString country = addressCountry.toLower();
            if (country == u"usa" || country == u"united states" || country == u"alaska" || country == u"hawaii") {
                // State and county are filled for these names alone; us_state and us_county
                // elements in an entry from another country are ignored. Alaska and Hawaii are
                // addressed as USA.
                r.State = usState;
                r.County = usCounty;
                r.Address = r.Name + crlf + streets + r.QTH + QStringLiteral(", ") + r.State + QLatin1Char(' ') +
                            r.PostalCode + crlf + QStringLiteral("USA");
            } else if (country == u"canada") {
                // The district serves as the province and is stored in State as well, from which
                // the address line below is built.
                r.State = r.Province = district.toUpper();
                r.Address = r.Name + crlf + streets + r.QTH + QStringLiteral(", ") + r.State + QLatin1Char(' ') +
                            r.PostalCode + crlf + QStringLiteral("CANADA");
            } else if (country == u"germany") {
                r.Address = r.Name + crlf + streets + cityLine + QStringLiteral("GERMANY");
            } else if (country == u"russia (european)" || country == u"russia (asiatic)") {
                // Both parts of Russia share one postal country name, so the part in brackets is
                // dropped.
                r.Address = r.Name + crlf + streets + cityLine + QStringLiteral("RUSSIA");
            } else {
                // Other countries are written as the entry names them, in capitals. Without a
                // country the address ends after the city line.
                r.Address = r.Name + crlf + streets + cityLine + addressCountry.toUpper();
            }
            Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup: Address = ") + r.Address);
            // The record carries the callsign as queried, without a call-area suffix.
            r.Callsign = q;
            // Grid and position complete each other: a full position supplies a missing grid, and
            // a grid supplies the position when a coordinate is missing. When both are present
            // they stay as given, without the hemisphere test made for HamCall entries.
            if (!r.Latitude.trimmed().isEmpty() && !r.Longitude.trimmed().isEmpty()) {
                if (r.Grid.trimmed().isEmpty())
                    r.Grid = CBGrid(r.Latitude, r.Longitude);
            } else if (!r.Grid.trimmed().isEmpty()) {
                detail::GridCentrePosition(r.Grid.trimmed(), r.Latitude, r.Longitude);
            }
            Common::DebugLog(QStringLiteral("CallbookAccess.HamQTHLookup: succeeded"));
            return r;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.HamQTHLookup, FullCallsign = ") + callsign);
        callbook().TimeoutTimer.setEnabled(false);
        s.transfer.FailureText = Common::ErrorDescription(e);
        s.transfer.Completed = true;
        // Discards a half-filled record, so the caller receives the error without fields from an
        // unfinished entry.
        r = CallbookRecord();
        r.ErrorNumber = -5;
        r.ErrorText = QStringLiteral("Program error: ") + Common::ErrorDescription(e);
        return r;
    }
}

} // namespace CallbookAccess
