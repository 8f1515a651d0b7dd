// The QRZ XML data callbook: log-in for a session key, lookup with one
// re-login, the reply's elements, the mailing address and the position.
#include "common/Capitalize.h"
#include "common/ErrorLog.h"
#include "common/LocaleInfo.h"
#include "common/Options.h"
#include "common/Utf8Fold.h"
#include "common/WebShell.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/callbook/CallbookState.h"
#include "interop/callbook/CallbookWindow.h"

namespace CallbookAccess::detail {

std::vector<Element> ReadElements(const QString& reply, const QString& lower, const QString& openTag,
                                  const QString& closeTag, bool& found) {
    std::vector<Element> elements;
    found = false;
    const qsizetype open = lower.indexOf(openTag);
    if (open < 0)
        return elements;
    const qsizetype end = lower.indexOf(closeTag, open + openTag.size());
    if (end < 0)
        return elements;
    found = true;
    qsizetype cursor = open + openTag.size();
    while (cursor < end) {
        if (lower[cursor] != u'<') {
            ++cursor;
            continue;
        }
        const qsizetype gt = lower.indexOf(QLatin1Char('>'), cursor);
        if (gt < 0)
            break;
        const QString tag = lower.mid(cursor + 1, gt - cursor - 1);
        if (tag.isEmpty())
            break;
        const QString closing = QStringLiteral("</") + tag + QLatin1Char('>');
        const qsizetype valueEnd = lower.indexOf(closing, gt + 1);
        if (valueEnd < 0)
            break;
        elements.push_back({tag, reply.mid(gt + 1, valueEnd - gt - 1)});
        cursor = valueEnd + closing.size();
    }
    return elements;
}

std::optional<QString> Between(const QString& from, const QString& in, const QString& open, const QString& close) {
    const qsizetype a = in.indexOf(open);
    if (a < 0)
        return std::nullopt;
    const qsizetype b = in.indexOf(close, a);
    if (b < 0)
        return std::nullopt;
    return from.mid(a + open.size(), b - a - open.size());
}

void LogReply(const QString& durationLine, const QString& reply, const QStringList& secrets) {
    if (!Common::GetDebug())
        return;
    Common::WriteErrorLog(durationLine);
    Common::WriteErrorLog(MaskSecrets(reply, secrets));
}

} // namespace CallbookAccess::detail

namespace CallbookAccess {

using detail::state;

namespace {

const QString kLoginTitle = QStringLiteral("Varnoke QRZ Subscriber login");

QString capitalised(const QString& text) { return CorvelModule::CapitalizeFirstLetter(text.toLower()); }
QString folded(const QString& text) { return Common::UTF8toString(Common::XML_Descape(text)); }
QString nameForm(const QString& text) {
    return Common::XML_Descape(capitalised(Common::UTF8toString(text)));
}

// A position element: written when it reads as a number of at most 360.
bool readPosition(const QString& value, QString& member, double& number) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return false;
    double v = 0;
    if (!detail::ReadNumber(LocaleInfo::ConvertLocaleNumericString(trimmed), v) || v > 360)
        return false;
    number = v;
    member = detail::GeneralNumber(v);
    return true;
}

CallbookRecord emptyRecord() { return CallbookRecord(); }

} // namespace

QString QRZSubLogin() {
    QString result = QStringLiteral("Program Error");
    detail::State& s = state();
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLogin"));
        const QString user = Options::QRZUsername().trimmed();
        const QString password = Options::QRZPassword().trimmed();
        if (user.isEmpty()) {
            detail::TellFailure(QStringLiteral("no QRZ callsign specified"), kLoginTitle);
            return result;
        }
        if (password.isEmpty()) {
            detail::TellFailure(QStringLiteral("no QRZ password specified"), kLoginTitle);
            return result;
        }
        const QString base = QRZXMLBaseURL();
        const QString site = SiteName(base);
        MayCarryCredentials(base);
        const QString url = base + QStringLiteral("/xml/current?username=") + QueryValue(user) +
                            QStringLiteral(";password=") + QueryValue(password) + QStringLiteral(";agent=Varnoke");
        Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLogin, theURL = ") + MaskSecrets(url, {password}));
        s.qrzSessionKey.clear();
        const int elapsed = ExecuteWebCallbookRequest(1, url, Options::QRZTimeout());
        const QString reply = detail::FromCp1252(s.transfer.ResponseText);
        const std::optional<QString> key = detail::Between(reply, reply, QStringLiteral("<Key>"), QStringLiteral("</Key>"));
        detail::LogReply(QStringLiteral("CallbookAccess.QRZSubLogin, LoginDuration = ") + QString::number(elapsed) +
                             QStringLiteral(" ms."),
                         reply, {password, key.value_or(QString())});
        if (!s.transfer.FailureText.isEmpty()) {
            Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLogin failed, error message = ") + s.transfer.FailureText);
            return QStringLiteral("attempt to log in to ") + site + QStringLiteral(" failed: ") + s.transfer.FailureText;
        }
        if (key) {
            s.qrzSessionKey = *key;
            Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLogin succeeded"));
            return QString();
        }
        if (const std::optional<QString> error =
                detail::Between(reply, reply, QStringLiteral("<Error>"), QStringLiteral("</Error>"))) {
            Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLogin failed: ") + *error);
            return QStringLiteral("from ") + site + QStringLiteral(": ") + *error;
        }
        Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLogin failed, no session key received"));
        return QStringLiteral("attempt to log in to ") + site + QStringLiteral(" failed: invalid username or password");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.QRZSubLogin"));
        callbook().TimeoutTimer.setEnabled(false);
        s.transfer.FailureText = Common::ErrorDescription(e);
        s.transfer.Completed = true;
        return QStringLiteral("attempt to log in to ") + SiteName(QRZXMLBaseURL()) + QStringLiteral(" failed: ") +
               Common::ErrorDescription(e);
    }
}

CallbookRecord QRZSubLookup(const QString& callsign) {
    detail::State& s = state();
    CallbookRecord r;
    try {
        Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLookup: ") + callsign);
        bool relogged = false;
        for (;;) {
            r = emptyRecord();
            if (s.qrzSessionKey.isEmpty()) {
                Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLookup: attempting to log in"));
                const QString failure = QRZSubLogin();
                if (!failure.isEmpty()) {
                    Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLookup failed to log in: ") + failure);
                    r.ErrorNumber = -9;
                    r.ErrorText = failure;
                    return r;
                }
                Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLookup: logged in"));
            }
            const QString q = WithoutCallAreaSuffix(callsign, true);
            if (q.size() > 15) {
                r.ErrorNumber = -6;
                r.ErrorText = QStringLiteral("Callsign too long");
                return r;
            }
            const QString base = QRZXMLBaseURL();
            const QString key = s.qrzSessionKey;
            const QString url = base + QStringLiteral("/xml/current?s=") + QueryValue(key) + QStringLiteral(";callsign=") +
                                QueryValue(q);
            Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLookup: theURL = ") + MaskSecrets(url, {key}));
            const int elapsed = ExecuteWebCallbookRequest(2, url, Options::QRZTimeout());
            const QString reply = detail::FromCp1252(s.transfer.ResponseText);
            detail::LogReply(QStringLiteral("CallbookAccess.QRZSubLookup: QRZ response received, duration = ") +
                                 QString::number(elapsed) + QStringLiteral(" ms."),
                             reply, {key});
            if (!s.transfer.FailureText.isEmpty()) {
                r.ErrorNumber = -5;
                r.ErrorText = s.transfer.FailureText;
                return r;
            }
            const QString lower = reply.toLower();
            if (detail::Between(lower, lower, QStringLiteral("<session>"), QStringLiteral("</session>"))) {
                if (const std::optional<QString> error =
                        detail::Between(lower, lower, QStringLiteral("<error>"), QStringLiteral("</error>"))) {
                    Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLookup ErrorMessage = ") + *error);
                    if (*error == u"session timeout" || *error == u"invalid session key") {
                        if (!relogged) {
                            Common::DebugLog(QStringLiteral("   logging in"));
                            s.qrzSessionKey.clear();
                            relogged = true;
                            continue;
                        }
                        r.ErrorNumber = -9;
                        r.ErrorText = QStringLiteral("Unrecoverable session timeout or invalid session key");
                        return r;
                    }
                    if (error->startsWith(u"not found:")) {
                        r.ErrorNumber = 1101;
                        return r;
                    }
                }
                if (const std::optional<QString> message =
                        detail::Between(lower, lower, QStringLiteral("<message>"), QStringLiteral("</message>"))) {
                    Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLookup Message = ") + *message);
                    r.ErrorNumber = -9;
                    r.ErrorText = *message;
                    return r;
                }
            }

            bool found = false;
            const std::vector<detail::Element> elements =
                detail::ReadElements(reply, lower, QStringLiteral("<callsign>"), QStringLiteral("</callsign>"), found);
            if (!found && !lower.contains(QStringLiteral("<session>"))) {
                // Neither data nor the service's status: not an answer of the service.
                r.ErrorNumber = -5;
                r.ErrorText = QStringLiteral("the answer from ") + SiteName(base) + QStringLiteral(" could not be read");
                return r;
            }
            QString call, aliases, firstName, addr1, addr2;
            double latitude = 1000, longitude = 1000;
            qint32 dxcc = 0;
            bool information = false;
            for (const detail::Element& e : elements) {
                Common::DebugLog(QStringLiteral("   Tag = ") + e.tag + QStringLiteral(", Value = ") + e.value);
                const QString& v = e.value;
                const QString& t = e.tag;
                if (t == u"call") {
                    call = v;
                } else if (t == u"aliases") {
                    aliases = v;
                } else if (t == u"dxcc" || t == u"ccode") {
                    bool ok = false;
                    const int n = v.trimmed().toInt(&ok);
                    if (ok && n > 0) {
                        information = true;
                        if (t == u"dxcc")
                            dxcc = n;
                    }
                } else if (t == u"fname") {
                    if (firstName.isEmpty())
                        firstName = nameForm(v);
                    information = true;
                } else if (t == u"nickname") {
                    firstName = nameForm(v);
                    information = true;
                } else if (t == u"name") {
                    r.Name = nameForm(v);
                    information = true;
                } else if (t == u"addr1") {
                    addr1 = folded(v);
                    information = true;
                } else if (t == u"addr2") {
                    addr2 = folded(v);
                    information = true;
                } else if (t == u"state") {
                    r.State = Common::XML_Descape(v).toUpper();
                    information = true;
                } else if (t == u"province") {
                    r.Province = Common::XML_Descape(v).toUpper();
                    information = true;
                } else if (t == u"county") {
                    r.County = capitalised(Common::XML_Descape(v));
                    information = true;
                } else if (t == u"country") {
                    r.Country = Common::XML_Descape(v).toUpper();
                    information = true;
                } else if (t == u"qslmgr") {
                    r.QSLVia = Common::XML_Descape(v);
                    information = true;
                } else if (t == u"email") {
                    r.Email = v;
                    information = true;
                } else if (t == u"cqzone") {
                    r.CQ = v;
                    information = true;
                } else if (t == u"ituzone") {
                    r.ITU = v;
                    information = true;
                } else if (t == u"zip") {
                    r.PostalCode = v;
                    information = true;
                } else if (t == u"url") {
                    r.Web = v;
                    information = true;
                } else if (t == u"grid") {
                    r.Grid = v;
                    information = true;
                } else if (t == u"geoloc") {
                    r.Geoloc = v;
                } else if (t == u"lat") {
                    information = readPosition(v, r.Latitude, latitude) || information;
                } else if (t == u"lon") {
                    information = readPosition(v, r.Longitude, longitude) || information;
                } else if (t == u"iota") {
                    r.IOTA = v;
                }
            }
            r.FirstName = firstName;

            // The entry may belong to another callsign that lists the one asked as an alias.
            bool aliasMatched = false;
            const QString asked = callsign.toUpper();
            if (call.toUpper() != asked) {
                for (const QString& alias : (aliases.toUpper() + QLatin1Char(',')).split(QLatin1Char(',')))
                    if (!alias.isEmpty() && alias.trimmed() == asked)
                        aliasMatched = true;
                if (aliasMatched) {
                    r.State.clear();
                    r.Province.clear();
                    r.County.clear();
                    r.CQ.clear();
                    r.ITU.clear();
                    r.Grid.clear();
                    r.Geoloc.clear();
                    r.Latitude.clear();
                    r.Longitude.clear();
                    r.IOTA.clear();
                    dxcc = 0;
                } else {
                    r.ErrorNumber = 1101;
                }
            }
            if (!information) {
                r.ErrorNumber = 1101;
                Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLookup: no information found"));
                return r;
            }
            r.DXCCID = static_cast<qint16>(dxcc);

            const QString country = r.Country.toLower();
            const QString line1 = capitalised(addr1);
            const QString crlf = QStringLiteral("\r\n");
            if (country == u"usa" || country == u"united states" || country == u"canada") {
                r.QTH = ExtractCity(addr2);
                r.Address = r.FirstName + QLatin1Char(' ') + r.Name + crlf + line1 + crlf + r.QTH + QStringLiteral(", ") +
                            r.State + QLatin1Char(' ') + r.PostalCode + crlf +
                            (country == u"canada" ? QStringLiteral("CANADA") : QStringLiteral("USA"));
            } else {
                QString address = r.FirstName.trimmed().isEmpty() ? QString() : r.FirstName + QLatin1Char(' ');
                address += r.Name + crlf + line1 + crlf + FormatAddress2(capitalised(addr2));
                const QString zip = r.PostalCode.trimmed();
                if (!zip.isEmpty() && !address.contains(zip))
                    address += QStringLiteral(", ") + zip;
                r.Address = address + crlf + r.Country.toUpper();
                if (!aliasMatched)
                    r.QTH = ExtractCity(addr2).trimmed();
            }
            Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLookup: Address = ") + r.Address);
            r.Callsign = q;
            r.Street = r.QTH;

            const QString geoloc = r.Geoloc.toUpper();
            bool keep = geoloc == u"USER" || geoloc == u"GRID";
            if (geoloc == u"GEOCODE" || geoloc == u"ZIP" || geoloc == u"STATE" || geoloc == u"DXCC")
                keep = !Options::IgnoreQRZGeocodeCheck();
            if (!keep) {
                r.Latitude.clear();
                r.Longitude.clear();
                r.Grid.clear();
            } else if (r.Grid.trimmed().isEmpty()) {
                if (latitude <= 360 && longitude <= 360) {
                    const QString grid = CBGrid(r.Latitude, r.Longitude);
                    r.Grid = grid.size() <= 6 ? grid : QString();
                } else {
                    r.Latitude.clear();
                    r.Longitude.clear();
                }
            }
            QString first = r.FirstName;
            r.FirstName = ExtractFirstName(first);
            Common::DebugLog(QStringLiteral("CallbookAccess.QRZSubLookup: found information"));
            return r;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CallbookAccess.QRZSubLookup, FullCallsign = ") + callsign);
        callbook().TimeoutTimer.setEnabled(false);
        s.transfer.FailureText = Common::ErrorDescription(e);
        s.transfer.Completed = true;
        r.ErrorNumber = -5;
        r.ErrorText = QStringLiteral("Program error: ") + Common::ErrorDescription(e);
        return r;
    }
}

} // namespace CallbookAccess
