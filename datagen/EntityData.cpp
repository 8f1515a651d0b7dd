#include "datagen/EntityData.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace datagen {

namespace {

// Deleted entities have no prefix in either source. These are the prefixes
// they were worked under, where that prefix is well established and no
// current entity uses it as its key; the others get "DEL" + their number.
const QHash<int, QString>& deletedEntityPrefixes() {
    static const QHash<int, QString> table = {
        {25, QStringLiteral("ZC5")},   // British North Borneo
        {26, QStringLiteral("VQ6")},   // British Somaliland
        {28, QStringLiteral("KZ5")},   // Canal Zone
        {57, QStringLiteral("FQ8")},   // French Equatorial Africa
        {58, QStringLiteral("FI8")},   // French Indo-China
        {59, QStringLiteral("FF8")},   // French West Africa
        {67, QStringLiteral("FN8")},   // French India
        {68, QStringLiteral("8Z5")},   // Kuwait/Saudi Arabia Neutral Zone
        {102, QStringLiteral("ZD4")},  // Gold Coast, Togoland
        {115, QStringLiteral("I5")},   // Italian Somaliland
        {128, QStringLiteral("UN1")},  // Karelo-Finnish Republic
        {134, QStringLiteral("KH5K")}, // Kingman Reef
        {151, QStringLiteral("R1MV")}, // Malyj Vysotskij Island
        {155, QStringLiteral("VS2")},  // Malaya
        {178, QStringLiteral("1M")},   // Minerva Reef
        {184, QStringLiteral("JZ0")},  // Netherlands New Guinea
        {186, QStringLiteral("VO")},   // Newfoundland, Labrador
        {193, QStringLiteral("KR6")},  // Okinawa
        {194, QStringLiteral("7J1")},  // Okino Tori-shima
        {196, QStringLiteral("ZC6")},  // Palestine
        {208, QStringLiteral("9U5")},  // Ruanda-Urundi
        {210, QStringLiteral("9S4")},  // Saar
        {220, QStringLiteral("VS4")},  // Sarawak
        {226, QStringLiteral("8Z4")},  // Saudi Arabia/Iraq Neutral Zone
        {229, QStringLiteral("Y2")},   // German Democratic Republic
        {231, QStringLiteral("AC3")},  // Sikkim
        {244, QStringLiteral("ST0")},  // Southern Sudan
        {264, QStringLiteral("CN2")},  // Tangier
        {268, QStringLiteral("AC4")},  // Tibet
        {307, QStringLiteral("VQ1")},  // Zanzibar
        {488, QStringLiteral("ZS9")},  // Walvis Bay
    };
    return table;
}

// Continents of the deleted entities (TrustedQSL gives only their zones).
const QHash<int, QString>& deletedEntityContinents() {
    static const QHash<int, QString> table = [] {
        QHash<int, QString> t;
        auto put = [&t](const char* cont, std::initializer_list<int> ids) {
            for (int id : ids)
                t.insert(id, QLatin1String(cont));
        };
        put("AF", {8, 23, 26, 39, 44, 55, 57, 59, 93, 102, 113, 115, 208, 244, 264, 307, 488, 493});
        put("AS", {2, 42, 58, 67, 68, 101, 127, 139, 154, 155, 164, 193, 194, 196, 226, 231, 243, 268});
        put("EU", {81, 128, 151, 210, 218, 229, 271});
        put("NA", {19, 28, 186, 228, 255, 261});
        put("OC", {25, 30, 119, 134, 178, 183, 184, 198, 200, 220, 258, 267});
        put("SA", {85});
        return t;
    }();
    return table;
}

struct Zones {
    QString cq;
    QString itu;
};

// TrustedQSL's zonemap is "ITU:CQ" pairs; a zone is known when every pair agrees on it.
Zones zonesFromZonemap(const QString& zonemap) {
    QSet<QString> cq, itu;
    for (const QString& pair : zonemap.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char(':'));
        if (parts.size() != 2)
            continue;
        itu.insert(QString::number(parts[0].toInt()));
        cq.insert(QString::number(parts[1].toInt()));
    }
    Zones z;
    if (cq.size() == 1)
        z.cq = *cq.begin();
    if (itu.size() == 1)
        z.itu = *itu.begin();
    return z;
}

QString withoutDeletedMark(QString name) {
    static const QRegularExpression mark(QStringLiteral("\\s*\\(DELETED\\)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return name.remove(mark).trimmed();
}

QString titleCase(const QString& upper) {
    static const QSet<QString> small = {QStringLiteral("of"), QStringLiteral("and"),
                                        QStringLiteral("the")};
    QString out;
    QString word;
    auto flush = [&] {
        if (word.isEmpty())
            return;
        const QString lower = word.toLower();
        if (!out.isEmpty() && small.contains(lower))
            out += lower;
        else
            out += lower.left(1).toUpper() + lower.mid(1);
        word.clear();
    };
    for (const QChar c : upper) {
        if (c.isLetter() || (c == QLatin1Char('\'') && !word.isEmpty())) {
            word += c;
        } else {
            flush();
            out += c;
        }
    }
    flush();
    return out;
}

class Builder {
public:
    EntityData data;

    void addLocation(const LocationRow& row) {
        if (row.location.size() > kLocationMax)
            throw Error(QStringLiteral("location name too long: %1").arg(row.location));
        const QString key = row.location.toUpper();
        if (auto it = locationIndex_.find(key); it != locationIndex_.end()) {
            const LocationRow& old = data.locations[*it];
            if (old.continent != row.continent || old.cqZone != row.cqZone ||
                old.ituZone != row.ituZone)
                throw Error(QStringLiteral("two locations named %1").arg(row.location));
            return;
        }
        locationIndex_.insert(key, data.locations.size());
        data.locations.append(row);
    }

    // false when the key is already taken by the same entity; throws when by another.
    bool addPrefix(const PrefixRow& row) {
        const QString key = row.prefix.toUpper();
        if (auto it = prefixIndex_.find(key); it != prefixIndex_.end()) {
            if (data.prefixes[*it].dxccPrefix != row.dxccPrefix)
                throw Error(QStringLiteral("prefix %1 belongs to both %2 and %3")
                                .arg(row.prefix, data.prefixes[*it].dxccPrefix, row.dxccPrefix));
            return false;
        }
        prefixIndex_.insert(key, data.prefixes.size());
        data.prefixes.append(row);
        return true;
    }

    void addEntity(const DxccRow& row) {
        if (row.dxccPrefix.isEmpty() || row.dxccPrefix.size() > kDxccPrefixMax)
            throw Error(QStringLiteral("DXCC prefix \"%1\" of entity %2 does not fit")
                            .arg(row.dxccPrefix)
                            .arg(row.countryCode));
        const QString key = row.dxccPrefix.toUpper();
        if (dxccKeys_.contains(key))
            throw Error(QStringLiteral("DXCC prefix %1 used twice").arg(row.dxccPrefix));
        dxccKeys_.insert(key);
        data.dxcc.append(row);
    }

    bool hasPrefix(const QString& key) const { return prefixIndex_.contains(key.toUpper()); }

    // A whole callsign listed twice for one entity keeps the more specific
    // row, that of its WAE area (GB2WG of Scotland and of Shetland); one
    // listed for two entities is an error.
    void addCallsign(const PrefixRow& row, bool waeArea) {
        const QString key = row.prefix.toUpper();
        if (auto it = callsignIndex_.find(key); it != callsignIndex_.end()) {
            PrefixRow& old = data.callsigns[*it];
            if (old.dxccPrefix != row.dxccPrefix)
                throw Error(QStringLiteral("callsign %1 belongs to both %2 and %3")
                                .arg(row.prefix, old.dxccPrefix, row.dxccPrefix));
            if (waeArea)
                old = row;
            return;
        }
        callsignIndex_.insert(key, data.callsigns.size());
        data.callsigns.append(row);
    }

private:
    QHash<QString, qsizetype> locationIndex_;
    QHash<QString, qsizetype> prefixIndex_;
    QHash<QString, qsizetype> callsignIndex_;
    QSet<QString> dxccKeys_;
};

QString locationName(const QString& base, const CtyEntity& home, const LocationRow& row) {
    QString name = base;
    if (row.continent != home.continent)
        name += QStringLiteral(" <CONT:%1>").arg(row.continent);
    if (row.cqZone != home.cqZone || row.ituZone != home.ituZone)
        name += QStringLiteral(" <CQ:%1> <ITU:%2>").arg(row.cqZone, row.ituZone);
    return name;
}

} // namespace

const DxccRow* EntityData::entity(int countryCode) const {
    for (const DxccRow& r : dxcc)
        if (r.countryCode == countryCode)
            return &r;
    return nullptr;
}

const DxccRow* EntityData::entityByPrefix(const QString& dxccPrefix) const {
    for (const DxccRow& r : dxcc)
        if (r.dxccPrefix.compare(dxccPrefix, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

const PrefixRow* EntityData::prefix(const QString& key) const {
    for (const PrefixRow& r : prefixes)
        if (r.prefix.compare(key, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

const PrefixRow* EntityData::callsign(const QString& call) const {
    for (const PrefixRow& r : callsigns)
        if (r.prefix.compare(call, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

const LocationRow* EntityData::location(const QString& name) const {
    for (const LocationRow& r : locations)
        if (r.location.compare(name, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

QString entityDatabaseVersion(const QString& ctyVersion) {
    const QDate date = QDate::fromString(ctyVersion, QStringLiteral("yyyy.MM.dd"));
    const qint64 days = QDate(2000, 1, 1).daysTo(date);
    if (!date.isValid() || days < 1 || days > 32767)
        return QString();
    return QString::number(days);
}

QString dxccKeyFor(const QString& ctyPrefix, int countryCode) {
    if (countryCode == 61)
        return QStringLiteral("R1F");  // Franz Josef Land
    if (countryCode == 6)
        return QStringLiteral("KL7");  // Alaska
    QString key = ctyPrefix.toUpper();
    key.replace(QLatin1Char('/'), QLatin1Char('-'));
    return key;
}

QString deletedEntityName(const QString& tqslName) {
    return titleCase(withoutDeletedMark(tqslName));
}

EntityData buildEntityData(const CtyFile& cty, const TqslConfig& config) {
    Builder b;
    b.data.version = entityDatabaseVersion(cty.version);
    if (b.data.version.isEmpty())
        throw Error(QStringLiteral("the country file's version \"%1\" is not a date the entity database can number")
                        .arg(cty.version));
    b.data.date = QDate::fromString(cty.version, QStringLiteral("yyyy.MM.dd")).toString(Qt::ISODate);

    QMap<int, const TqslEntity*> tqsl;
    for (const TqslEntity& e : config.entities)
        if (e.arrlId > 0)
            tqsl.insert(e.arrlId, &e);

    // Current entities, from cty.csv.
    QHash<int, QString> keyOf;
    QHash<int, const CtyEntity*> ctyOf;
    for (const CtyEntity& e : cty.entities) {
        if (e.isWaeArea())
            continue;
        const TqslEntity* t = tqsl.value(e.dxcc);
        if (!t)
            throw Error(QStringLiteral("entity %1 (%2) of cty.csv is not a DXCC entity").arg(e.dxcc).arg(e.name));
        if (t->deleted)
            throw Error(QStringLiteral("entity %1 (%2) of cty.csv is a deleted DXCC entity").arg(e.dxcc).arg(e.name));
        if (ctyOf.contains(e.dxcc))
            throw Error(QStringLiteral("entity %1 appears twice in cty.csv").arg(e.dxcc));
        ctyOf.insert(e.dxcc, &e);
        const QString key = dxccKeyFor(e.prefix, e.dxcc);
        keyOf.insert(e.dxcc, key);
        b.addEntity({key, e.dxcc, e.name, QString(), e.name});
        b.addLocation({e.name, e.continent, e.cqZone, e.ituZone, QString()});
    }

    // Entities that TrustedQSL lists and cty.csv does not: the deleted ones,
    // and any current one cty.csv has not caught up with.
    for (const TqslEntity* t : tqsl) {
        if (ctyOf.contains(t->arrlId))
            continue;
        const QString name = t->deleted ? deletedEntityName(t->name) : titleCase(t->name);
        QString key = t->deleted ? deletedEntityPrefixes().value(t->arrlId) : QString();
        if (key.isEmpty())
            key = (t->deleted ? QStringLiteral("DEL") : QStringLiteral("ID")) + QString::number(t->arrlId);
        keyOf.insert(t->arrlId, key);
        const Zones z = zonesFromZonemap(t->zonemap);
        b.addEntity({key, t->arrlId, name, t->deleted ? t->invalid : QString(), name});
        b.addLocation({name, deletedEntityContinents().value(t->arrlId), z.cq, z.itu, QString()});
    }
    std::sort(b.data.dxcc.begin(), b.data.dxcc.end(),
              [](const DxccRow& x, const DxccRow& y) { return x.countryCode < y.countryCode; });

    // Prefixes and whole callsigns, each with the location of its zones. WAE
    // areas (Sicily, Shetland, ...) belong to their DXCC entity but have
    // their own locations. Whole callsigns ("=") go into their own table: in
    // Prefix they would catch every longer callsign that starts with them.
    QSet<int> hasPrefix;
    for (const CtyEntity& e : cty.entities) {
        const QString key = keyOf.value(e.dxcc);
        if (key.isEmpty())
            throw Error(QStringLiteral("WAE area %1 belongs to no known entity").arg(e.name));
        const LocationRow home{e.name, e.continent, e.cqZone, e.ituZone, QString()};
        b.addLocation(home);
        for (const CtyToken& t : e.tokens) {
            LocationRow row = home;
            if (!t.continent.isEmpty())
                row.continent = t.continent;
            if (!t.cqZone.isEmpty())
                row.cqZone = t.cqZone;
            if (!t.ituZone.isEmpty())
                row.ituZone = t.ituZone;
            row.location = locationName(e.name, e, row);
            b.addLocation(row);
            if (t.exact) {
                if (t.text.size() > kCallsignMax)
                    throw Error(QStringLiteral("callsign %1 is longer than %2 characters").arg(t.text).arg(kCallsignMax));
                b.addCallsign({t.text, key, row.location}, e.isWaeArea());
                continue;
            }
            b.addPrefix({t.text, key, row.location});
            hasPrefix.insert(e.dxcc);
        }
    }

    // Keys that make every current entity reachable: an entity of the "/x"
    // kind is found through its "-X" key (the program turns a one-letter
    // suffix into that key), one known only by whole callsigns (4U1I, BS7)
    // through its DXCC prefix.
    for (const DxccRow& row : b.data.dxcc) {
        if (!ctyOf.contains(row.countryCode))
            continue;
        if ((row.dxccPrefix.contains(QLatin1Char('-')) || !hasPrefix.contains(row.countryCode)) &&
            !b.hasPrefix(row.dxccPrefix))
            b.addPrefix({row.dxccPrefix, row.dxccPrefix, row.primeLocation});
    }
    // Likewise a WAE area known only by whole callsigns whose prefix is a
    // plain one (4U1V, the Vienna International Centre, counted as Austria).
    for (const CtyEntity& e : cty.entities) {
        const QString area = e.prefix.mid(1).toUpper();
        const bool plain = !e.tokens.isEmpty() &&
                           std::none_of(e.tokens.begin(), e.tokens.end(),
                                        [](const CtyToken& t) { return !t.exact; });
        if (e.isWaeArea() && plain && !area.contains(QLatin1Char('/')) && !b.hasPrefix(area))
            b.addPrefix({area, keyOf.value(e.dxcc), e.name});
    }
    // Guantanamo Bay's KG4 holds only for five-character callsigns; the
    // program takes every other KG4 callsign from the "K4" row.
    if (const DxccRow* usa = b.data.entity(291); usa && !b.hasPrefix(QStringLiteral("K4")))
        b.addPrefix({QStringLiteral("K4"), usa->dxccPrefix, usa->primeLocation});

    return b.data;
}

} // namespace datagen
