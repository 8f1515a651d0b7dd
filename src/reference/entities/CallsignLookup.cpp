#include "reference/entities/CallsignLookup.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/locations/LocationDatabases.h"
#include "reference/entities/LookupResultLink.h"
#include "reference/entities/LookupResultNotices.h"
#include "reference/lookups/Membership.h"
#include "reference/RefDbHelpers.h"
#include "reference/entities/MobileCallsigns.h"
#include "platform/core/PauseHooks.h"

#include <algorithm>
#include <memory>

namespace CorvelModule {

namespace {

// What the callsign resolution keeps between calls.
struct CallsignLookupState {
    QString lastLookupCallsign; // of the last outermost Lookup
    double lastLookupDate = 0;
    bool lookupSuppressed = false;
    QString lastDXCCNamePrefix, lastDXCCName; // GetDXCCName's last answer
};

CallsignLookupState lookupState;

LookupResultLink& lookupResult() { return Link<LookupResultLink>::current(); }

// While the outermost resolution runs, its result is built here, and at its
// end written to the installed result (the DDEClient window's boxes) field by
// field, only where the value changed: a resolution clears all twenty fields
// and sets most of them again, and each write to a box costs more than the
// seeks. Every reader of the result during the resolution reads it here. A
// nested batch (an inner Lookup) leaves the outer one in place.
class ResultBatch final : public LookupResultLink {
public:
    ResultBatch() : target_(Link<LookupResultLink>::current()), outermost_(!active_) {
        if (!outermost_)
            return;
        before_ = target_.Texts();
        for (int i = 0; i < FieldCount; ++i)
            Keep(static_cast<Field>(i), before_[i]);
        active_ = true;
        previous_ = Link<LookupResultLink>::installed();
        Link<LookupResultLink>::install(this);
    }
    ~ResultBatch() override {
        if (!outermost_)
            return;
        Link<LookupResultLink>::install(previous_);
        active_ = false;
        try {
            // Nothing but the batch writes the result meanwhile: the fields
            // are compared with what they held when it began.
            for (int i = 0; i < FieldCount; ++i) {
                const auto field = static_cast<Field>(i);
                const QString text = LookupResultLink::Text(field);
                if (before_[i] != text)
                    WriteLookupResult(field, text);
            }
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.Lookup"));
        }
    }
    ResultBatch(const ResultBatch&) = delete;
    ResultBatch& operator=(const ResultBatch&) = delete;
    // An outermost resolution builds its result.
    static bool active() { return active_; }

private:
    LookupResultLink& target_;
    std::array<QString, FieldCount> before_;
    bool outermost_;
    LookupResultLink* previous_ = nullptr;
    static inline bool active_ = false;
};

// The result a LookupResultHold keeps: the outermost batch of the
// resolutions since the last pause, written when the pause comes.
struct HeldResult {
    platform::PauseHold::Flags flags;
    std::unique_ptr<ResultBatch> batch;
};

HeldResult& heldResult() {
    static HeldResult held;
    return held;
}

// A resolution about to begin under a hold, outside a pause: the held batch
// is begun, if it is not yet, so that the resolution's own is nested in it.
void holdResult() {
    HeldResult& h = heldResult();
    if (h.flags.keeping() && !h.batch && !ResultBatch::active())
        h.batch = std::make_unique<ResultBatch>();
}

// The held result written to the installed one (and the hold off till the
// loop's next turn).
void writeHeldResult() {
    HeldResult& h = heldResult();
    h.flags.turnOn = false;
    h.batch.reset();
}

void clearResult(bool keepEntity = false) {
    for (int i = 0; i < LookupResultLink::FieldCount; ++i) {
        const auto field = static_cast<LookupResultLink::Field>(i);
        if (keepEntity && (field == LookupResultLink::DXCCID || field == LookupResultLink::DXCCPrefix))
            continue;
        WriteLookupResult(field, QString());
    }
}

// A field of the current row into a result field; a field without a value, or
// one that cannot be read, leaves the result field empty.
void copyField(const dao::Recordset& rs, const char* name, LookupResultLink::Field field) {
    try {
        const dao::Value v = rs.value(QLatin1String(name));
        WriteLookupResult(field, v.isNull() ? QString() : v.toString());
    } catch (const std::exception&) {
        WriteLookupResult(field, QString());
    }
}

// A field of the current row as the lookup result shows it: empty when it
// has no value or cannot be read.
QString fieldText(const dao::Recordset& rs, const QString& name) {
    try {
        const dao::Value v = rs.value(name);
        return v.isNull() ? QString() : v.toString();
    } catch (const std::exception&) {
        return QString();
    }
}

// Continent, zones, IOTA group, codes and display name of the current
// Location row.
EntityReadings::Location readLocation(const dao::Recordset& location) {
    EntityReadings::Location l;
    l.cont = fieldText(location, QStringLiteral("Continent"));
    l.cq = fieldText(location, QStringLiteral("CQZone"));
    l.itu = fieldText(location, QStringLiteral("ITUZone"));
    l.iota = fieldText(location, QStringLiteral("Iota"));
    const QString name = fieldText(location, QStringLiteral("Location"));
    l.primary = GetPrimaryCode(name);
    l.region = GetRegionCode(name);
    l.name = name.isEmpty() ? QString() : RemoveCodes(name);
    return l;
}

// The location's fields into the result, then the fixed primary codes.
void fillFromLocation(const EntityReadings::Location& l) {
    WriteLookupResult(LookupResultLink::Cont, l.cont);
    WriteLookupResult(LookupResultLink::CQ, l.cq);
    WriteLookupResult(LookupResultLink::ITU, l.itu);
    WriteLookupResult(LookupResultLink::IOTA, l.iota);
    WriteLookupResult(LookupResultLink::Primary, l.primary);
    WriteLookupResult(LookupResultLink::Region, l.region);
    WriteLookupResult(LookupResultLink::Location, l.name);
    CorrectLookupPrimary();
}

void fillFromLocation(const dao::Recordset& location) { fillFromLocation(readLocation(location)); }

// Seeks the location; false (and an error line) when it is missing.
bool seekLocation(dao::Recordset& location, const QString& name) {
    location.seek(QStringLiteral("="), dao::Value(name));
    if (location.noMatch()) {
        Common::WriteErrorLog(QStringLiteral("failed to find ") + name + QStringLiteral(" in Location table"));
        return false;
    }
    return true;
}

bool equalsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isDigitChar(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A single-character suffix that may name a separate entity of the same
// prefix ("3D2ABC/R" is Rotuma, DXCC prefix 3D2-R).
void suffixEntityRule(const QString& b, const QString& a) {
    GetPrefix(b, false);
    if (lookupResult().Text(LookupResultLink::DXCCPrefix).isEmpty())
        return;
    dao::Recordset prefix = GetPrefixRecordset();
    const dao::Value pv = prefix.value(QStringLiteral("DXCCPrefix"));
    const QString p = pv.isNull() ? QString() : pv.toString();
    const QString suffix = a.toUpper();
    const int dash = p.indexOf(QLatin1Char('-'));
    QString candidate;
    if (dash < 0)
        candidate = p + QLatin1Char('-') + suffix;
    else if (dash < p.size() - 1)
        candidate = p.left(dash + 1) + suffix + p.mid(dash + 2);
    else
        candidate = p;
    dao::Recordset dxcc = GetDXCCRecordset();
    dxcc.seek(QStringLiteral("="), dao::Value(candidate));
    if (!dxcc.noMatch()) {
        GetPrefix(candidate, false);
        return;
    }
    dxcc.seek(QStringLiteral("="), dao::Value(a));
    GetPrefix(dxcc.noMatch() ? b : a, false);
}

// One of two pieces is the prefix under which the station works.
void prefixPieceRule(const QString& b, const QString& a) {
    const QString& shorter = a.size() < b.size() ? a : b;
    const QString& longer = a.size() < b.size() ? b : a;
    const QString start = shorter.left(2).toUpper();
    const QChar third = shorter.size() > 2 ? shorter[2] : QChar();
    if (start == QLatin1String("KG"))
        GetPrefix(third == QLatin1Char('4') ? QStringLiteral("KG4XX") : shorter, false);
    else if (start == QLatin1String("KA"))
        GetPrefix(third >= QLatin1Char('2') && third <= QLatin1Char('9') ? QStringLiteral("7J") : shorter, false);
    else if (Common::IsInteger(shorter))
        GetPrefix(longer, false);
    else
        GetPrefix(shorter, false);
}

// The code between the tag and the next ">", for GetPrimaryCode and GetRegionCode.
QString taggedCode(const QString& name, QLatin1String tag) {
    if (!name.contains(QLatin1Char('<'))) // every tag begins with it
        return QString();
    const QString u = name.toUpper();
    const int p = u.indexOf(tag);
    if (p < 0)
        return QString();
    // The closing ">" is looked for from one character after the tag, so a
    // tag closed at once takes the next ">" of the name.
    const int q = u.indexOf(QLatin1Char('>'), p + 6);
    if (q < 0)
        return QString();
    return u.mid(p + 5, q - p - 5).trimmed();
}

// The entity, location and corrections of the row found for the text: a
// Prefix row, or a Callsign row (fields DXCCPrefix and Location in both);
// p is the entity's DXCC prefix.
void resolveFromRow(const dao::Recordset& prefix, const QString& p, const QString& text, bool wholeCallsign) {
    LookupResultLink& r = lookupResult();
    WriteLookupResult(LookupResultLink::DXCCPrefix, p);
    // The few hundred entities and their locations are read once each.
    EntityReadings& readings = GetEntityReadings();
    auto code = readings.countryCodeOfPrefix.constFind(p);
    bool entityFound = true;
    if (code == readings.countryCodeOfPrefix.cend()) {
        dao::Recordset dxcc = GetDXCCRecordset();
        dxcc.seek(QStringLiteral("="), dao::Value(p));
        if (dxcc.noMatch()) {
            // An entity database whose prefix names no entity: the prefix is
            // kept, the entity number is what an earlier resolution of this
            // lookup left (none on a first one).
            Common::WriteErrorLog(QStringLiteral("CorvelModule.GetPrefix failed to find ") + p +
                                  QStringLiteral(" in DXCC table"));
            entityFound = false;
        } else {
            code = readings.countryCodeOfPrefix.insert(p, dxcc.value(QStringLiteral("CountryCode")).toString());
        }
    }
    if (entityFound)
        WriteLookupResult(LookupResultLink::DXCCID, *code);
    clearResult(true);
    if (!entityFound && r.Text(LookupResultLink::DXCCID).isEmpty())
        return;

    const qint16 entity = static_cast<qint16>(r.Text(LookupResultLink::DXCCID).toInt());
    const bool rda = RDADatabaseModule::AppropriateDXCCID(entity, lookupState.lastLookupDate);
    if (wholeCallsign || rda) {
        if (CallGridDatabaseModule::AppropriateEntity(entity)) {
            const auto entry = CallGridDatabaseModule::QueryCallGridDB(text);
            if (entry.Found) {
                WriteLookupResult(LookupResultLink::Grid, entry.Grid);
                WriteLookupResult(LookupResultLink::GridSource, QStringLiteral("USAP"));
                WriteLookupResult(LookupResultLink::Primary, entry.State);
                const auto info = CallGridDatabaseModule::QueryCallGridInfo(entry.State);
                if (info.Found) {
                    const qint16 stateEntity = CallGridDatabaseModule::StateToEntity(entry.State);
                    WriteLookupResult(LookupResultLink::DXCCID, QString::number(stateEntity));
                    WriteLookupResult(LookupResultLink::DXCCPrefix, GetDXCCPrefix(QString::number(stateEntity)));
                    WriteLookupResult(LookupResultLink::Cont, info.CONT);
                    WriteLookupResult(LookupResultLink::CQ, info.CQ);
                    WriteLookupResult(LookupResultLink::ITU, info.ITU);
                    WriteLookupResult(LookupResultLink::IOTA, info.IOTA);
                    return;
                }
            }
        } else if (rda) {
            const QString district =
                RDADatabaseModule::GetRDA(lookupState.lastLookupCallsign, lookupState.lastLookupDate);
            if (district.size() == 5) {
                const auto oblast = RDADatabaseModule::GetOblastLocationInfo(district);
                if (oblast.Found) {
                    WriteLookupResult(LookupResultLink::Primary, district.left(2));
                    WriteLookupResult(LookupResultLink::Secondary, district);
                    WriteLookupResult(LookupResultLink::Cont, oblast.Cont);
                    WriteLookupResult(LookupResultLink::CQ, oblast.CQ);
                    WriteLookupResult(LookupResultLink::ITU, oblast.ITU);
                    WriteLookupResult(LookupResultLink::IOTA, oblast.IOTA);
                    WriteLookupResult(LookupResultLink::Location, oblast.Name);
                    if (oblast.DXCCID != r.Text(LookupResultLink::DXCCID)) {
                        WriteLookupResult(LookupResultLink::DXCCID, oblast.DXCCID);
                        WriteLookupResult(LookupResultLink::DXCCPrefix, oblast.DXCCPrefix);
                    }
                    return;
                }
            }
        }
    }

    const dao::Value where = prefix.value(QStringLiteral("Location"));
    const QString name = where.isNull() ? QString() : where.toString();
    auto known = readings.locations.constFind(name);
    if (known == readings.locations.cend()) {
        dao::Recordset location = GetLocationRecordset();
        if (!seekLocation(location, name))
            return;
        known = readings.locations.insert(name, readLocation(location));
    }
    fillFromLocation(*known);
}


// A callsign the entity database lists as a whole (its Callsign table, one
// indexed seek) resolves to that row, before and instead of any prefix; a
// longer callsign that only starts with it is not listed and takes the
// prefix path. False when it is not listed or the database has no such table.
bool resolveWholeCallsign(const QString& callsign) {
    dao::Recordset exact = GetCallsignRecordset();
    if (!exact.isOpen() || callsign.isEmpty() || !CallsignKeyMayExist(callsign))
        return false;
    exact.seek(QStringLiteral("="), dao::Value(callsign));
    if (exact.noMatch())
        return false;
    const QString p = refdb::text(exact, "DXCCPrefix");
    if (Common::GetDebug()) // the text is built only when it is written
        Common::DebugLog(QStringLiteral("CorvelModule.Lookup whole-callsign match: ") + callsign +
                         QStringLiteral(", DXCCPrefix = ") + p);
    resolveFromRow(exact, p, callsign, true);
    return true;
}

} // namespace

void Lookup(const QString& callsign, bool inner, const QString& qsoDate, bool skipMembership) {
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("CorvelModule.Lookup, Callsign = ") + callsign);
    holdResult();
    const ResultBatch batch;
    try {
        if (!inner) {
            lookupState.lastLookupCallsign = callsign;
            // The QSO's date, else now.
            double d = 0;
            const QString date = qsoDate.trimmed();
            lookupState.lastLookupDate =
                !date.isEmpty() && Common::LocaleTextToDate(date, d) ? d : UTC::CurrentTime();
        }
        clearResult();
        if (MaritimeQSO(callsign) || AeronauticalQSO(callsign)) {
            WriteLookupResult(LookupResultLink::DXCCID, QStringLiteral("0"));
            return;
        }
        const int slash = callsign.indexOf(QLatin1Char('/'));
        if (slash >= 0 && callsign.contains(QLatin1Char('-')))
            return;
        if (resolveWholeCallsign(callsign)) {
            // Listed as a whole: its own entity and location, whatever its form.
        } else if (slash < 0) {
            const QString start = callsign.left(3).toUpper();
            const QChar third = callsign.size() > 2 ? callsign[2] : QChar();
            if (callsign.size() == 5 && start == QLatin1String("KG4"))
                GetPrefix(callsign, false);
            else if (callsign.size() == 5 && start.startsWith(QLatin1String("KA")) && third >= QLatin1Char('2') &&
                     third <= QLatin1Char('9'))
                GetPrefix(QStringLiteral("7J"), false);
            else
                GetPrefix(callsign, true);
        } else {
            const QString b = callsign.left(slash);
            const QString a = callsign.mid(slash + 1);
            const int second = a.indexOf(QLatin1Char('/'));
            if (second >= 0) {
                const QString m = a.left(second);
                const QString s = a.mid(second + 1);
                if (equalsAny(s, {"a", "m", "p", "b"}))
                    Lookup(b + QLatin1Char('/') + m, true, QString(), false);
                else
                    GetPrefix(b + QLatin1Char('-') + s, true);
            } else if (a.size() == 1) {
                if (equalsAny(a, {"b", "a", "p", "m"})) {
                    Lookup(b, true, QString(), false);
                } else if (isDigitChar(a[0]) && b.size() >= 3) {
                    QString substituted = b;
                    for (int i = substituted.size() - 1; i >= 1; --i) {
                        if (isDigitChar(substituted[i])) {
                            substituted[i] = a[0];
                            break;
                        }
                    }
                    GetPrefix(substituted, false);
                } else {
                    suffixEntityRule(b, a);
                }
            } else if (equalsAny(a, {"qrp", "mm", "am", "mobile"})) {
                Lookup(b, true, QString(), false);
            } else if (a.size() >= 3 && !Common::ContainsDigits(a)) {
                Lookup(b, true, QString(), false);
            } else {
                prefixPieceRule(b, a);
            }
        }
        if (!skipMembership) {
            WriteLookupResult(LookupResultLink::LotW, QSLsViaLotW(callsign, qsoDate));
            WriteLookupResult(LookupResultLink::eQSL, QSLsViaeQSL(callsign));
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.Lookup"));
    }
}

void GetPrefix(const QString& text, bool wholeCallsign) {
    try {
        dao::Recordset prefix = GetPrefixRecordset();
        int n = text.size();
        // A text longer than the longest key starts at that key's length (an
        // ASCII text folds to as many characters); the debug log lists every
        // length tried.
        const qsizetype longest = PrefixKeyLongest();
        if (longest >= 1 && longest < n && !Common::GetDebug() &&
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            n = static_cast<int>(longest);
        for (; n >= 1; --n) {
            // Only a key the table has is sought; the last one always is, so
            // that a search without a match leaves the recordset as a miss does.
            if (n == 1 || PrefixKeyMayExist(QStringView(text).left(n))) {
                prefix.seek(QStringLiteral("="), dao::Value(text.left(n)));
                if (!prefix.noMatch())
                    break;
            }
            if (Common::GetDebug())
                Common::DebugLog(QStringLiteral("CorvelModule.GetPrefix no match: ") + text.left(n));
        }
        if (n < 1) {
            clearResult();
            Common::DebugLog(QStringLiteral("CorvelModule.GetPrefix: no match found"));
            return;
        }
        QString p = prefix.value(QStringLiteral("DXCCPrefix")).toString();
        if (p == QLatin1String("KG4") && text.size() != 5) {
            // Only a five-character KG4 call is Guantanamo Bay; the others are
            // US calls of the fourth call area.
            prefix.seek(QStringLiteral("="), dao::Value(QStringLiteral("K4")));
            p = QStringLiteral("K");
        }
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelModule.GetPrefix match: ") + text.left(n) +
                             QStringLiteral(", DXCCPrefix = ") + p);
        resolveFromRow(prefix, p, text, wholeCallsign);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetPrefix"));
    }
}


QString GetLastLookupCallsign() { return lookupState.lastLookupCallsign; }
double GetLastLookupDate() { return lookupState.lastLookupDate; }

QString GetPrimaryCode(const QString& locationName) {
    try {
        return taggedCode(locationName, QLatin1String("<PRI:"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetPrimaryCode"));
        return QString();
    }
}

QString GetRegionCode(const QString& locationName) {
    try {
        return taggedCode(locationName, QLatin1String("<REG:"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetRegionCode"));
        return QString();
    }
}

QString RemoveCodes(const QString& locationName) {
    const int lt = locationName.indexOf(QLatin1Char('<'));
    return lt < 0 ? locationName : locationName.left(lt).trimmed();
}

void LookupByPrefix(const QString& thePrefix) {
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("CorvelModule.LookupByPrefix, thePrefix = ") + thePrefix);
    holdResult();
    const ResultBatch batch;
    try {
        clearResult();
        dao::Recordset dxcc = GetDXCCRecordset();
        dxcc.seek(QStringLiteral("="), dao::Value(thePrefix));
        if (dxcc.noMatch())
            return;
        copyField(dxcc, "CountryCode", LookupResultLink::DXCCID);
        WriteLookupResult(LookupResultLink::DXCCPrefix, thePrefix);
        const dao::Value prime = dxcc.value(QStringLiteral("PrimeLocation"));
        dao::Recordset location = GetLocationRecordset();
        if (!seekLocation(location, prime.isNull() ? QString() : prime.toString()))
            return;
        fillFromLocation(location);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.LookupByPrefix"));
    }
}

QString GetDXCCName(const QString& thePrefix) {
    if (thePrefix == lookupState.lastDXCCNamePrefix)
        return lookupState.lastDXCCName;
    lookupState.lastDXCCName.clear();
    try {
        dao::Recordset dxcc = GetDXCCRecordset();
        dxcc.seek(QStringLiteral("="), dao::Value(thePrefix));
        if (!dxcc.noMatch()) {
            try {
                const dao::Value v = dxcc.value(QStringLiteral("DXCCName"));
                lookupState.lastDXCCName = v.isNull() ? QString() : v.toString();
            } catch (const std::exception&) {
            }
        }
        lookupState.lastDXCCNamePrefix = thePrefix;
        return lookupState.lastDXCCName;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetDXCCName"));
        return QString();
    }
}

QString GetCountry(const QString& callsign) {
    try {
        Lookup(callsign, false, QString(), false);
        if (lookupResult().Text(LookupResultLink::DXCCID).trimmed().toInt() == 1)
            return QStringLiteral("Canada");
        return RemoveCodes(lookupResult().Text(LookupResultLink::Location));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetCountry"));
        return QString();
    }
}

QString FixedPrimaryCode(int entity) {
    switch (entity) {
    case 61:
        return QStringLiteral("AR");
    case 147:
        return QStringLiteral("NSW");
    case 151:
        return QStringLiteral("LO");
    case 153:
        return QStringLiteral("TAS");
    case 177:
    case 192:
        return QStringLiteral("10");
    default:
        return QString();
    }
}

void CorrectLookupPrimary() {
    try {
        LookupResultLink& r = lookupResult();
        bool ok = false;
        const int entity = r.Text(LookupResultLink::DXCCID).trimmed().toInt(&ok);
        if (!ok)
            return;
        const QString code = FixedPrimaryCode(entity);
        if (!code.isEmpty())
            WriteLookupResult(LookupResultLink::Primary, code);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CorrectLookupPrimary"));
    }
}

bool SuppressLookup() { return lookupState.lookupSuppressed; }
void SetSuppressLookup(bool suppress) { lookupState.lookupSuppressed = suppress; }

void ResetCallsignLookupState() { lookupState = CallsignLookupState{}; }

LookupResultHold::LookupResultHold() : hold_(heldResult().flags, [] { writeHeldResult(); }) {}

LookupResultHold::~LookupResultHold() {
    if (hold_.outermost())
        writeHeldResult();
}

void LookupResultHold::turn() { hold_.turn(); }

void WriteLookupResult(LookupResultLink::Field field, const QString& text) {
    Link<LookupResultLink>::current().Keep(field, text);
    if (!ResultBatch::active())
        lookupResultNotices().fieldWritten(field, text);
}

} // namespace CorvelModule
