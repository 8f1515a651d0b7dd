/*
 * Reads the configuration in one forward pass over the XML into plain lists, and offers lookups on
 * them. readTqslConfig walks the top-level sections and hands each known one to readList or to a
 * reader of its own. Each handler has to consume its element up to the end tag, by reading its
 * text, skipping it or looping over its children; otherwise the loop outside would lose its place.
 * XML errors end the loops quietly and are checked once, after the last section.
 */
#include "datagen/TqslConfig.h"

#include <QFile>
#include <QXmlStreamReader>

namespace datagen {

// Returns the first matching block's items by value. An empty dependency matches a block whose
// attribute is missing or empty.
QList<TqslEnum> TqslLocField::enumsFor(const QString& dependency) const {
    for (const TqslEnumList& list : enumLists)
        if (list.dependency == dependency)
            return list.items;
    return {};
}

// The pointer leads into locFields, so it is valid only while the config lives and that list is
// not changed. An unknown id gives null, which callers must test.
const TqslLocField* TqslConfig::field(const QString& id) const {
    for (const TqslLocField& f : locFields)
        if (f.id == id)
            return &f;
    return nullptr;
}

// As with field(), the pointer leads into the config's own list, and null means that no mode has
// that name.
const TqslMode* TqslConfig::mode(const QString& name) const {
    for (const TqslMode& m : modes)
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

namespace {

// A missing attribute gives an empty string and cannot be told from an empty one.
QString attr(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toString();
}

void readEnums(QXmlStreamReader& xml, TqslLocField& field) {
    TqslEnumList list;
    list.dependency = attr(xml, "dependency");
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("enum")) {
            TqslEnum e;
            e.value = attr(xml, "value");
            e.zonemap = attr(xml, "zonemap");
            // The text is read last, since reading it moves the reader to the end tag, where the
            // attributes are gone.
            e.text = xml.readElementText();
            list.items.append(e);
        } else {
            xml.skipCurrentElement();
        }
    }
    field.enumLists.append(list);
}

void readLocFields(QXmlStreamReader& xml, TqslConfig& config) {
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("field")) {
            xml.skipCurrentElement();
            continue;
        }
        TqslLocField field;
        field.id = attr(xml, "Id");
        field.label = attr(xml, "label");
        field.dependsOn = attr(xml, "dependsOn");
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("enums"))
                readEnums(xml, field);
            else
                xml.skipCurrentElement();
        }
        config.locFields.append(field);
    }
}

void readLocPages(QXmlStreamReader& xml, TqslConfig& config) {
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("page")) {
            xml.skipCurrentElement();
            continue;
        }
        TqslLocPage page;
        page.id = attr(xml, "Id").toInt();
        page.dependsOn = attr(xml, "dependsOn");
        page.dependency = attr(xml, "dependency");
        while (xml.readNextStartElement()) {
            // The id is trimmed because field() compares ids exactly.
            if (xml.name() == QLatin1String("pageField"))
                page.fields.append(xml.readElementText().trimmed());
            else
                xml.skipCurrentElement();
        }
        config.locPages.append(page);
    }
}

// Reads the children of a list element whose items all have the same tag,
// calling `item` on each item element.
template <typename F>
void readList(QXmlStreamReader& xml, const char* itemTag, F item) {
    // item must consume its element. If it left the end tag unread, the next readNextStartElement
    // would stop there and cut the list short.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String(itemTag))
            item();
        else
            xml.skipCurrentElement();
    }
}

} // namespace

TqslConfig readTqslConfig(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));

    TqslConfig config;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("tqslconfig"))
        throw Error(QStringLiteral("%1 is not a TrustedQSL configuration file").arg(path));
    // toInt gives 0 for a missing or malformed number, here and for entity and page ids, without
    // raising an error.
    config.majorVersion = attr(xml, "majorversion").toInt();
    config.minorVersion = attr(xml, "minorversion").toInt();

    while (xml.readNextStartElement()) {
        const auto section = xml.name();
        if (section == QLatin1String("bands")) {
            readList(xml, "band", [&] {
                TqslBand b;
                b.spectrum = attr(xml, "spectrum");
                b.low = attr(xml, "low");
                b.high = attr(xml, "high");
                b.name = xml.readElementText().trimmed();
                config.bands.append(b);
            });
        } else if (section == QLatin1String("modes")) {
            readList(xml, "mode", [&] {
                TqslMode m;
                m.group = attr(xml, "group");
                m.name = xml.readElementText().trimmed();
                config.modes.append(m);
            });
        } else if (section == QLatin1String("adifmap")) {
            readList(xml, "adifmode", [&] {
                TqslAdifMode a;
                a.adifMode = attr(xml, "adif-mode");
                a.adifSubmode = attr(xml, "adif-submode");
                a.mode = attr(xml, "mode");
                a.text = xml.readElementText().trimmed();
                config.adifModes.append(a);
            });
        } else if (section == QLatin1String("satellites")) {
            readList(xml, "satellite", [&] {
                TqslSatellite s;
                s.name = attr(xml, "name");
                s.startDate = attr(xml, "startDate");
                s.endDate = attr(xml, "endDate");
                s.description = xml.readElementText().trimmed();
                config.satellites.append(s);
            });
        } else if (section == QLatin1String("dxcc")) {
            readList(xml, "entity", [&] {
                TqslEntity e;
                e.arrlId = attr(xml, "arrlId").toInt();
                // Only "1" counts as deleted; a missing attribute leaves the entity current.
                e.deleted = attr(xml, "deleted") == QLatin1String("1");
                e.valid = attr(xml, "valid");
                e.invalid = attr(xml, "invalid");
                e.zonemap = attr(xml, "zonemap");
                e.name = xml.readElementText().trimmed();
                config.entities.append(e);
            });
        } else if (section == QLatin1String("locfields")) {
            readLocFields(xml, config);
        } else if (section == QLatin1String("locpages")) {
            readLocPages(xml, config);
        } else {
            // Unknown sections are passed over whole, children included, so they do not stop the
            // parse.
            xml.skipCurrentElement();
        }
    }
    // readNextStartElement returns false both at an end tag and on an error, so a broken file
    // looks like a short one until this test. It comes before the test for empty lists so that the
    // message names the XML error.
    if (xml.hasError())
        throw Error(QStringLiteral("%1: XML error at line %2: %3")
                        .arg(path)
                        .arg(xml.lineNumber())
                        .arg(xml.errorString()));
    // The other sections may be absent: without locpages, for example, buildSubdivisionData finds
    // no pages and returns no rows.
    if (config.bands.isEmpty() || config.modes.isEmpty() || config.entities.isEmpty())
        throw Error(QStringLiteral("%1 holds no bands, modes or DXCC entities").arg(path));
    return config;
}

} // namespace datagen
