/*
 * Turns a parsed TrustedQSL configuration into the text of seven reference lists and writes them
 * to a folder. For most lists one function first builds checked rows, and a text function then
 * joins those rows into lines; the satellite, zone and entity-name lists go straight from
 * configuration to text. The section table is the one body of data held here, and it is merged
 * into the state and province rows. Nothing is shared between the lists and the configuration is
 * only read, so any text function can be called alone and in any order. Input that would make a
 * list wrong mostly throws Error, while entries that merely do not belong in a list are skipped.
 */
#include "datagen/ConfigFiles.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace datagen {

namespace {

// Modes the program always defines itself; a file line naming one of them
// is refused at start-up with a message.
const QStringList kBuiltInModes = {QStringLiteral("AM"),   QStringLiteral("FM"),
                                   QStringLiteral("PSK31"), QStringLiteral("RTTY"),
                                   QStringLiteral("CW"),   QStringLiteral("SSB")};

constexpr int kModeNameMax = 12;  // text size of the log's Mode item

double parseEdge(const TqslBand& band, const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("band %1: edge \"%2\" is not a number").arg(band.name, text));
    return v;
}

// The wavelength in metres that a band name such as "160M", "70CM" or
// "2.5MM" stands for; 0 for a name without a length ("SUBMM").
double nominalWavelength(const QString& name) {
    // The anchors make the pattern cover the whole name, so a name that does not start with a
    // digit, or has text after the unit, yields no length. "70CM" gives 70 and CM, hence 0.7;
    // "2.5MM" gives 0.0025.
    static const QRegularExpression re(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)(MM|CM|M)$"));
    const auto m = re.match(name.toUpper());
    // A result of 0 tells bandRows to leave out its wavelength check for this band.
    if (!m.hasMatch())
        return 0;
    const double n = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    if (unit == QLatin1String("MM"))
        return n / 1000.0;
    if (unit == QLatin1String("CM"))
        return n / 100.0;
    return n;
}

// configXmlText puts these texts into its lines without escaping. A quote would end the MODE
// attribute, an angle bracket would start or end a tag, and a line break would split an entry that
// has to stay on one line.
bool isSafeMapText(const QString& s) {
    return !s.isEmpty() && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('<')) &&
           !s.contains(QLatin1Char('>')) && !s.contains(QLatin1Char('\n')) &&
           !s.contains(QLatin1Char('\r'));
}

bool isBuiltIn(const QString& name) {
    return kBuiltInModes.contains(name, Qt::CaseInsensitive);
}

} // namespace

// Works by printing six decimals, that is to 1 Hz, and cutting back. The format 'f' keeps large
// values free of an exponent.
QString formatMHz(double mhz) {
    QString s = QString::number(mhz, 'f', 6);
    // The decimal point stops this loop, which protects the zeros of the whole number: 50 becomes
    // "50.000000", then "50.", and the next step drops the point to leave "50". 0.1357 becomes
    // "0.135700", then "0.1357".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QList<BandRow> bandRows(const TqslConfig& config) {
    QList<BandRow> rows;
    for (const TqslBand& band : config.bands) {
        // The HF list (which also holds 2190m and 630m) is in kHz, the rest in MHz.
        const double scale = band.spectrum == QLatin1String("HF") ? 1000.0 : 1.0;
        BandRow row;
        row.name = band.name.toUpper();
        // An HF edge of "1800" is divided by 1000 to give 1.8; an edge from another spectrum is
        // divided by 1 and stays as it is. The checks below see the edges in MHz only.
        row.lower = parseEdge(band, band.low) / scale;
        row.upper = parseEdge(band, band.high) / scale;
        if (row.name.isEmpty() || row.name.contains(QLatin1Char(',')) ||
            row.name.contains(QLatin1Char('"')))
            throw Error(QStringLiteral("band name \"%1\" cannot be written").arg(band.name));
        // Written as a negation so that a lower edge that is not a number fails as well as zero or
        // a negative one. Equal edges pass.
        if (!(row.lower > 0) || row.lower > row.upper)
            throw Error(QStringLiteral("band %1: edges %2..%3 out of order")
                            .arg(row.name, band.low, band.high));
        const double lambda = nominalWavelength(row.name);
        if (lambda > 0) {
            // Wavelength in metres is 299.792458 divided by the frequency in MHz, taken at the
            // middle of the band. For 160M with edges 1.8 and 2.0 the middle is 1.9, giving about
            // 157.8 m, well inside the allowed 80 to 320. Had the kHz figures been left undivided,
            // 1900 would give about 0.16 m and the band would be refused.
            const double actual = 299.792458 / ((row.lower + row.upper) / 2.0);
            // A factor of two either way leaves room for band names that are only nominal, yet a
            // kHz and MHz mix-up is off by a thousand and cannot slip through.
            if (actual < lambda / 2.0 || actual > lambda * 2.0)
                throw Error(QStringLiteral("band %1: edges %2..%3 MHz do not fit its wavelength")
                                .arg(row.name, formatMHz(row.lower), formatMHz(row.upper)));
        }
        rows.append(row);
    }
    // The stable sort keeps bands with the same lower edge in configuration order, so the same
    // input gives the same file.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BandRow& a, const BandRow& b) { return a.lower < b.lower; });
    return rows;
}

// The group is compared exactly, upper case included. A group that matches none of the three gets
// no tags, and then no PSK tag either, even for a member of the PSK family.
QString modeTags(const QString& group, bool pskFamily) {
    QString tags;
    if (group == QLatin1String("PHONE"))
        tags = QStringLiteral("DXCC_PHONE, WPX_PHONE");
    else if (group == QLatin1String("CW"))
        tags = QStringLiteral("DXCC_CW, WPX_CW");
    else if (group == QLatin1String("DATA"))
        tags = QStringLiteral("DXCC_DIGI, WAZ_DIGITAL, WPX_DIGITAL, WAS_DIGITAL");
    // IMAGE (SSTV, FAX, ATV) counts for none of the phone, CW or digital groups.
    if (pskFamily && !tags.isEmpty())
        tags += QStringLiteral(", PSK");
    return tags;
}

QList<ModeRow> modeRows(const TqslConfig& config) {
    // The PSK family: the modes that ADIF files log under MODE PSK (or PSK2K),
    // by their logged name or by the ARRL mode they count as.
    QSet<QString> psk;
    for (const TqslAdifMode& a : config.adifModes) {
        if (a.adifMode.startsWith(QLatin1String("PSK"), Qt::CaseInsensitive)) {
            psk.insert(a.text.toUpper());
            // The lookup can find no mode, so the pointer is tested before its group is read. Only
            // ARRL modes of the DATA group join the family here; the logged name joined it above
            // whatever its group.
            if (config.mode(a.mode) && config.mode(a.mode)->group == QLatin1String("DATA"))
                psk.insert(a.mode.toUpper());
        }
    }
    // DATA is the catch-all name that PSK entries may be mapped to, so the loop can have put it in
    // the set. Left there, the general DATA mode would be tagged as PSK.
    psk.remove(QStringLiteral("DATA"));

    QList<ModeRow> rows;
    QSet<QString> seen;
    // Names are compared in upper case but written in their own spelling. The first use of a name
    // wins, along with the tags of its group, and later ones are dropped silently. A name of
    // exactly 12 characters is accepted, and a comma is refused because it separates the name from
    // its tags.
    auto add = [&](const QString& name, const QString& group) {
        const QString key = name.toUpper();
        if (name.isEmpty() || name.size() > kModeNameMax || name.contains(QLatin1Char(',')) ||
            isBuiltIn(name) || seen.contains(key))
            return;
        seen.insert(key);
        rows.append({name, modeTags(group, psk.contains(key))});
    };
    // The ARRL modes must go first: when an ADIF entry repeats one of their names, the mode's own
    // group then decides the tags.
    for (const TqslMode& m : config.modes)
        add(m.name, m.group);
    // An ADIF entry takes its group from the ARRL mode it maps to. If that mode is not in the
    // configuration there is no group to take, and the entry is left out.
    for (const TqslAdifMode& a : config.adifModes)
        if (const TqslMode* arrl = config.mode(a.mode))
            add(a.text, arrl->group);
    return rows;
}

QList<AdifMapRow> adifMapRows(const TqslConfig& config) {
    QList<AdifMapRow> rows;
    for (const TqslAdifMode& a : config.adifModes) {
        // A mode "mapped" onto itself is no submode; listing it would give
        // the mode itself as its own parent.
        if (a.mode.compare(a.text, Qt::CaseInsensitive) == 0)
            continue;
        // An unsuitable entry is passed over instead of throwing, so it costs one mapping and not
        // the whole file.
        if (!isSafeMapText(a.mode) || !isSafeMapText(a.text))
            continue;
        rows.append({a.mode, a.text});
    }
    return rows;
}

QString defaultBandsText(const TqslConfig& config) {
    QString out;
    // With HF edges 1800 and 2000 the line for 160M reads "160M,1.8,2". Errors thrown by bandRows
    // pass through to the caller.
    for (const BandRow& row : bandRows(config))
        out += row.name + QLatin1Char(',') + formatMHz(row.lower) + QLatin1Char(',') +
               formatMHz(row.upper) + QLatin1Char('\n');
    return out;
}

QString defaultModesText(const TqslConfig& config) {
    QString out;
    for (const ModeRow& row : modeRows(config)) {
        out += row.name;
        // A mode without tags gets its bare name, with no separator left hanging. The separator is
        // the same comma and space that modeTags puts between tags.
        if (!row.tags.isEmpty())
            out += QStringLiteral(", ") + row.tags;
        out += QLatin1Char('\n');
    }
    return out;
}

QString configXmlText(const TqslConfig& config) {
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out += QStringLiteral("<tqslconfig majorversion=\"%1\" minorversion=\"%2\">\n")
               .arg(config.majorVersion)
               .arg(config.minorVersion);
    out += QStringLiteral("  <adifmap>\n");
    // Passing both texts to a single arg() call fills the two places in one pass, so a "%2" inside
    // a mode name would not be mistaken for a place to fill.
    for (const AdifMapRow& row : adifMapRows(config))
        out += QStringLiteral("    <ADIFMODE MODE=\"%1\">%2</ADIFMODE>\n").arg(row.adifMode, row.mode);
    out += QStringLiteral("  </adifmap>\n</tqslconfig>\n");
    return out;
}

QString defaultSatellitesText(const TqslConfig& config) {
    QString out;
    QSet<QString> seen;
    for (const TqslSatellite& s : config.satellites) {
        // Trimming comes before the duplicate test, so names differing only in outer spaces count
        // as one. Case does matter here, unlike with the modes, and the configuration's order is
        // kept.
        const QString name = s.name.trimmed();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        out += name + QLatin1Char('\n');
    }
    return out;
}

void writeTextFile(const QString& path, const QString& text) {
    // QSaveFile writes to a temporary file that replaces the target only on commit. When this
    // function throws, the temporary file is discarded and an existing target stays as it was.
    // Text mode is not requested, so "\n" is written as one byte on every platform.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    // The result needs no test here: QSaveFile remembers a failed write, and commit() then returns
    // false.
    file.write(text.toUtf8());
    if (!file.commit())
        throw Error(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

namespace {

// One zone of a zonemap side: the number without its leading zeros, or "*"
// when the key spans several zones.
QString zoneOf(const QSet<int>& zones) {
    // An empty set would also give "*", so the caller has to rule that out first, as qthRow does.
    return zones.size() == 1 ? QString::number(*zones.begin()) : QStringLiteral("*");
}

QTHDefinitionRow qthRow(const TqslEnum& e, bool canadian) {
    static const QMap<QString, QString> renamed = {{QStringLiteral("NF"), QStringLiteral("NL")},
                                                   {QStringLiteral("PQ"), QStringLiteral("QC")}};
    QTHDefinitionRow row;
    // The renaming has to happen before the row gets its key. The section table uses NL and QC, so
    // under the old codes province and section would end up as two separate rows.
    row.key = renamed.value(e.value, e.value);
    (canadian ? row.province : row.state) = row.key;
    // Sets collapse repeated zones, and each side is judged alone. The map "7:4,8:4" gives CQ {4}
    // and ITU {7, 8}, so the row gets CQ "4" and ITU "*".
    QSet<int> cq, itu;
    for (const QString& pair : e.zonemap.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList zones = pair.split(QLatin1Char(':'));
        bool okItu = false, okCq = false;
        // value() returns an empty string for a missing part, which fails the conversion, so "8"
        // without a colon is refused. The size test below catches the opposite case, such as
        // "8:5:1".
        const int i = zones.value(0).toInt(&okItu), c = zones.value(1).toInt(&okCq);
        if (zones.size() != 2 || !okItu || !okCq)
            throw Error(QStringLiteral("QTH key %1: zone map \"%2\" is not ITU:CQ pairs").arg(e.value, e.zonemap));
        itu.insert(i);
        cq.insert(c);
    }
    // Testing one set is enough, because each accepted pair adds to both.
    if (cq.isEmpty())
        throw Error(QStringLiteral("QTH key %1 has no zones").arg(e.value));
    row.cq = zoneOf(cq);
    row.itu = zoneOf(itu);
    return row;
}

} // namespace

namespace {

// The ARRL sections (area "U") and the RAC sections (area "C"): the key, the
// state or province it lies in (none where it spans several), and its CQ and
// ITU zones ("*" where the grid square must settle one).
struct SectionRow {
    const char *key, *area, *state, *province, *cq, *itu;
};
// The zones here reach the file only for keys that the configuration does not supply as a state or
// province. For the others, the state and province columns serve as a cross-check. The order of
// the entries does not matter, since the rows are kept sorted by key.
constexpr SectionRow kSections[] = {
    {"AK", "U", "AK", "", "1", "*"},    {"AL", "U", "AL", "", "4", "8"},    {"AR", "U", "AR", "", "4", "*"},
    {"AZ", "U", "AZ", "", "3", "*"},    {"CO", "U", "CO", "", "4", "7"},    {"CT", "U", "CT", "", "5", "8"},
    {"DC", "U", "DC", "", "5", "8"},    {"DE", "U", "DE", "", "5", "8"},    {"EB", "U", "CA", "", "3", "6"},
    {"EMA", "U", "MA", "", "5", "8"},   {"ENY", "U", "NY", "", "5", "8"},   {"EPA", "U", "PA", "", "5", "8"},
    {"EWA", "U", "WA", "", "3", "6"},   {"GA", "U", "GA", "", "5", "8"},    {"IA", "U", "IA", "", "4", "7"},
    {"ID", "U", "ID", "", "3", "6"},    {"IL", "U", "IL", "", "4", "*"},    {"IN", "U", "IN", "", "4", "8"},
    {"KS", "U", "KS", "", "4", "7"},    {"KY", "U", "KY", "", "4", "8"},    {"LA", "U", "LA", "", "4", "*"},
    {"LAX", "U", "CA", "", "3", "6"},   {"MD", "U", "MD", "", "5", "8"},    {"MDC", "U", "MD", "", "5", "8"},
    {"ME", "U", "ME", "", "5", "8"},    {"MI", "U", "MI", "", "4", "*"},    {"MN", "U", "MN", "", "4", "*"},
    {"MO", "U", "MO", "", "4", "*"},    {"MS", "U", "MS", "", "4", "*"},    {"MT", "U", "MT", "", "4", "*"},
    {"NC", "U", "NC", "", "5", "8"},    {"ND", "U", "ND", "", "4", "7"},    {"NE", "U", "NE", "", "4", "7"},
    {"NFL", "U", "FL", "", "5", "8"},   {"NH", "U", "NH", "", "5", "8"},    {"NLI", "U", "NY", "", "5", "8"},
    {"NM", "U", "NM", "", "4", "7"},    {"NNJ", "U", "NJ", "", "5", "8"},   {"NNY", "U", "NY", "", "5", "8"},
    {"NTX", "U", "TX", "", "4", "7"},   {"NV", "U", "NV", "", "3", "6"},    {"OH", "U", "OH", "", "4", "8"},
    {"OK", "U", "OK", "", "4", "7"},    {"OR", "U", "OR", "", "3", "6"},    {"ORG", "U", "CA", "", "3", "6"},
    {"PAC", "U", "HI", "", "31", "61"}, {"PR", "U", "", "", "8", "11"},     {"RI", "U", "RI", "", "5", "8"},
    {"SB", "U", "CA", "", "3", "6"},    {"SC", "U", "SC", "", "5", "8"},    {"SCV", "U", "CA", "", "3", "6"},
    {"SD", "U", "SD", "", "4", "7"},    {"SDG", "U", "CA", "", "3", "6"},   {"SF", "U", "CA", "", "3", "6"},
    {"SFL", "U", "FL", "", "5", "8"},   {"SJV", "U", "CA", "", "3", "6"},   {"SNJ", "U", "NJ", "", "5", "8"},
    {"STX", "U", "TX", "", "4", "7"},   {"SV", "U", "CA", "", "3", "6"},    {"TN", "U", "TN", "", "4", "*"},
    {"UT", "U", "UT", "", "3", "*"},    {"VA", "U", "VA", "", "5", "8"},    {"VI", "U", "", "", "8", "11"},
    {"VT", "U", "VT", "", "5", "8"},    {"WCF", "U", "FL", "", "5", "8"},   {"WI", "U", "WI", "", "4", "*"},
    {"WMA", "U", "MA", "", "5", "8"},   {"WNY", "U", "NY", "", "5", "8"},   {"WPA", "U", "PA", "", "5", "8"},
    {"WTX", "U", "TX", "", "4", "7"},   {"WV", "U", "WV", "", "4", "8"},    {"WWA", "U", "WA", "", "3", "6"},
    {"WY", "U", "WY", "", "4", "7"},
    {"AB", "C", "", "AB", "4", "2"},    {"BC", "C", "", "BC", "3", "2"},    {"GH", "C", "", "ON", "4", "4"},
    {"MB", "C", "", "MB", "4", "3"},    {"NB", "C", "", "NB", "5", "9"},    {"NL", "C", "", "NL", "*", "9"},
    {"NS", "C", "", "NS", "5", "9"},    {"ONE", "C", "", "ON", "4", "4"},   {"ONN", "C", "", "ON", "4", "*"},
    {"ONS", "C", "", "ON", "4", "4"},   {"PE", "C", "", "PE", "5", "9"},    {"QC", "C", "", "QC", "*", "*"},
    {"SK", "C", "", "SK", "4", "3"},    {"TER", "C", "", "", "", ""},
};

} // namespace

QList<QTHDefinitionRow> qthDefinitionRows(const TqslConfig& config) {
    constexpr int kMaxRows = 120;  // the rows the program reads
    QMap<QString, QTHDefinitionRow> rows;  // QString orders by character code
    // Meeting the same place twice is harmless when all its values agree. A state and a province
    // sharing a key never agree, because one fills the state and the other the province, so that
    // case throws.
    const auto add = [&rows](const QList<TqslEnum>& enums, bool canadian) {
        for (const TqslEnum& e : enums) {
            const QTHDefinitionRow row = qthRow(e, canadian);
            if (rows.contains(row.key)) {
                const QTHDefinitionRow& had = rows[row.key];
                if (had.state == row.state && had.province == row.province && had.cq == row.cq && had.itu == row.itu)
                    continue;
                throw Error(QStringLiteral("QTH key %1 stands for two places").arg(row.key));
            }
            rows.insert(row.key, row);
        }
    };
    const TqslLocField* states = config.field(QStringLiteral("US_STATE"));
    const TqslLocField* provinces = config.field(QStringLiteral("CA_PROVINCE"));
    if (!states || !provinces)
        throw Error(QStringLiteral("config.xml has no US_STATE or CA_PROVINCE field"));
    for (const char* entity : {"291", "6", "110"})
        add(states->enumsFor(QLatin1String(entity)), false);
    add(provinces->enumsFor(QString()), true);
    for (const SectionRow& section : kSections) {
        const QString key = QLatin1String(section.key);
        auto it = rows.find(key);
        if (it != rows.end()) {
            // A place that is also a section keeps the place's zones.
            const QString state = QLatin1String(section.state), province = QLatin1String(section.province);
            // Only the columns filled in the table are compared; an empty one, such as the state
            // of PR, makes no claim about the place.
            if ((!state.isEmpty() && it->state != state) || (!province.isEmpty() && it->province != province))
                throw Error(QStringLiteral("QTH key %1 stands for two places").arg(key));
        } else {
            it = rows.insert(key, QTHDefinitionRow{key, QLatin1String(section.state), QLatin1String(section.province),
                                                   QLatin1String(section.cq), QLatin1String(section.itu)});
        }
        // This runs for found and for new rows alike. Rows no section matches, such as the state
        // CA, keep an empty area and no mark, which qthDefinitionsText turns into "P" and an empty
        // item.
        it->area = QLatin1String(section.area);
        it->section = true;
    }
    // Too many rows stop the run, because rows past the limit would otherwise go unread without
    // notice.
    if (rows.size() > kMaxRows)
        throw Error(QStringLiteral("%1 QTH definitions, more than the %2 the program reads").arg(rows.size()).arg(kMaxRows));
    return rows.values();
}

QString qthDefinitionsText(const TqslConfig& config) {
    QString text;
    // Empty items keep their commas, so each line has seven items. A row made from the EMA section
    // reads "EMA,U,S,MA,,5,8".
    for (const QTHDefinitionRow& r : qthDefinitionRows(config))
        text += QStringList{r.key, r.area.isEmpty() ? QStringLiteral("P") : r.area,
                            r.section ? QStringLiteral("S") : QString(), r.state, r.province, r.cq, r.itu}
                    .join(QLatin1Char(',')) +
                QLatin1Char('\n');
    return text;
}

QString validZonesText(const TqslConfig& config) {
    // A copy is sorted because the configuration is const and keeps its own order.
    QList<TqslEntity> entities = config.entities;
    std::sort(entities.begin(), entities.end(),
              [](const TqslEntity& a, const TqslEntity& b) { return a.arrlId < b.arrlId; });
    // A QSet has no fixed order, so the zones are sorted as numbers before they become text;
    // sorted as text, 10 would come before 9.
    auto list = [](const QSet<int>& zones) {
        QList<int> sorted(zones.begin(), zones.end());
        std::sort(sorted.begin(), sorted.end());
        QStringList texts;
        for (int zone : sorted)
            texts << QString::number(zone);
        return QLatin1Char('(') + texts.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    QString text;
    for (const TqslEntity& entity : entities) {
        QSet<int> cq;
        QSet<int> itu;
        // The map gives ITU before CQ, but the line puts CQ first. "6:3,7:4,8:5" therefore becomes
        // "(3,4,5),(6,7,8)". Spaces around a number are trimmed, and a malformed pair throws
        // instead of being skipped.
        for (const QString& pair : entity.zonemap.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList parts = pair.split(QLatin1Char(':'));
            bool okItu = false;
            bool okCq = false;
            const int ituZone = parts.value(0).trimmed().toInt(&okItu);
            const int cqZone = parts.value(1).trimmed().toInt(&okCq);
            if (parts.size() != 2 || !okItu || !okCq)
                throw Error(QStringLiteral("entity %1 has a zone map entry \"%2\" that is no ITU:CQ pair")
                                .arg(entity.arrlId)
                                .arg(pair));
            itu.insert(ituZone);
            cq.insert(cqZone);
        }
        // An entity without a zone map gets no line at all, not a line with empty lists.
        if (cq.isEmpty())
            continue;
        text += QString::number(entity.arrlId) + QLatin1Char(',') + list(cq) + QLatin1Char(',') + list(itu) +
                QLatin1Char('\n');
    }
    return text;
}

QString dxccVerificationText(const TqslConfig& config) {
    // The pointers refer to elements of the caller's configuration, which is not changed while
    // they are in use, so the entities need not be copied to be sorted.
    QList<const TqslEntity*> entities;
    for (const TqslEntity& entity : config.entities) {
        if (entity.arrlId <= 0)
            continue;  // "-NONE-", no entity
        // A tab would move the code into the wrong column and a line break would split the entry.
        // Trimming serves only the test for a blank name; the name is written as it stands.
        if (entity.name.trimmed().isEmpty() || entity.name.contains(QLatin1Char('\t')) ||
            entity.name.contains(QLatin1Char('\n')) || entity.name.contains(QLatin1Char('\r')))
            throw Error(QStringLiteral("entity %1 has a name that does not fit a line of DXCCVerification.txt")
                            .arg(entity.arrlId));
        entities << &entity;
    }
    std::sort(entities.begin(), entities.end(), [](const TqslEntity* a, const TqslEntity* b) {
        // Entities may share a name, and std::sort gives no order among equals, so the code
        // settles ties and the output stays the same from run to run.
        return a->name != b->name ? a->name < b->name : a->arrlId < b->arrlId;
    });
    QString text;
    for (const TqslEntity* entity : entities)
        text += entity->name + QLatin1Char('\t') + QString::number(entity->arrlId) + QLatin1Char('\n');
    return text;
}

void writeConfigFiles(const TqslConfig& config, const QString& outDir) {
    // mkpath creates missing parent folders too and succeeds when the folder already exists.
    if (!QDir().mkpath(outDir))
        throw Error(QStringLiteral("cannot create folder %1").arg(outDir));
    const QDir dir(outDir);
    // Each text is built just before its file is written. If a later list throws, the files before
    // it are already replaced and those after it are untouched, so the folder can hold a mix of
    // new and old lists.
    writeTextFile(dir.filePath(QStringLiteral("DefaultBands.txt")), defaultBandsText(config));
    writeTextFile(dir.filePath(QStringLiteral("DefaultModes.txt")), defaultModesText(config));
    writeTextFile(dir.filePath(QStringLiteral("Config.xml")), configXmlText(config));
    writeTextFile(dir.filePath(QStringLiteral("DefaultSatellites.txt")),
                  defaultSatellitesText(config));
    writeTextFile(dir.filePath(QStringLiteral("QTH.txt")), qthDefinitionsText(config));
    writeTextFile(dir.filePath(QStringLiteral("ValidZones.txt")), validZonesText(config));
    writeTextFile(dir.filePath(QStringLiteral("DXCCVerification.txt")), dxccVerificationText(config));
}

} // namespace datagen
