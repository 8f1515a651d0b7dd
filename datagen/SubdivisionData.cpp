/*
 * Builds the rows of the subdivision databases from a parsed TqslConfig and completes them from
 * small list files. buildSubdivisionData goes first: it walks the per-entity pages, picks a
 * primary field and one that depends on it, and turns their enums into rows. The other steps work
 * on its result: applyAlaskaDistricts fills a column of existing rows, and addPrimarySubdivisions
 * adds an entity only if it has no table yet. Primary codes pass through storedSubdivisionCode and
 * then checkedCode.
 */
#include "datagen/SubdivisionData.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace datagen {

namespace {

bool isUsEntity(int dxccId) {
    return dxccId == 6 || dxccId == 110 || dxccId == 291;
}

// The subdivision fields of a page: parks are not subdivisions.
bool isSubdivisionField(const TqslLocField* f) {
    return f && !f->enumLists.isEmpty() && !f->id.endsWith(QLatin1String("_PARK"));
}

// Expects the code in its stored form, so the "#" counts toward the limit: 16 digits become 17
// characters and throw.
QString checkedCode(const QString& code, int dxccId) {
    if (code.isEmpty() || code.size() > kSubdivisionCodeMax)
        throw Error(QStringLiteral("subdivision code \"%1\" of entity %2 does not fit").arg(code).arg(dxccId));
    return code;
}

} // namespace

// The width of 3 is a minimum: 6 is padded to 006, while 1000 keeps its four digits.
QString subdivisionTableName(const QString& kind, int dxccId) {
    return kind + QLatin1Char('_') + QStringLiteral("%1").arg(dxccId, 3, 10, QLatin1Char('0'));
}

// Only a code of one or more digits and nothing else gets the mark. "A1" and an empty code stay as
// they are, and so does "#01", so a second call changes nothing.
QString storedSubdivisionCode(const QString& code) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(code).hasMatch() ? QLatin1Char('#') + code : code;
}

SubdivisionData buildSubdivisionData(const TqslConfig& config, const EntityData& entities) {
    SubdivisionData data;
    data.version = QStringLiteral("%1.%2").arg(config.majorVersion).arg(config.minorVersion, 2, 10, QLatin1Char('0'));

    for (const TqslLocPage& page : config.locPages) {
        if (page.dependsOn != QLatin1String("DXCC"))
            continue;
        bool ok = false;
        const int dxccId = page.dependency.toInt(&ok);
        // The first page that yields codes for an entity wins. A page dropped further down leaves
        // no table, so a later page for the same entity still gets its turn.
        if (!ok || dxccId <= 0 || data.primaryTables.contains(dxccId))
            continue;

        const TqslLocField* primary = nullptr;
        const TqslLocField* secondary = nullptr;
        // The order of fields on the page matters: the dependent field is matched by the primary's
        // id, so it is recognised only after its primary.
        for (const QString& id : page.fields) {
            const TqslLocField* f = config.field(id);
            if (!isSubdivisionField(f))
                continue;
            if (!primary && (f->dependsOn.isEmpty() || f->dependsOn == QLatin1String("DXCC")))
                primary = f;
            else if (primary && !secondary && f->dependsOn == primary->id)
                secondary = f;
        }
        if (!primary)
            continue;
        // A field that depends on DXCC is looked up by the page's entity number; an independent
        // one uses the block without a dependency.
        const QList<TqslEnum> codes =
            primary->enumsFor(primary->dependsOn.isEmpty() ? QString() : page.dependency);
        if (codes.isEmpty())
            continue;

        QList<PrimaryRow> primaryRows;
        QList<SecondaryRow> secondaryRows;
        QSet<QString> seenPrimary, seenSecondary;
        for (const TqslEnum& e : codes) {
            const QString code = checkedCode(storedSubdivisionCode(e.value), dxccId);
            // Compared in upper case because keys are sought without regard to case, so "ab" and
            // "AB" would be the same key. The first is kept; a repeat is skipped together with its
            // secondary enums.
            if (seenPrimary.contains(code.toUpper()))
                continue;
            seenPrimary.insert(code.toUpper());
            primaryRows.append({code, e.text, QString()});
            if (!secondary)
                continue;
            // Looked up by the raw value, not the stored code: "01" here, not "#01".
            for (const TqslEnum& s : secondary->enumsFor(e.value)) {
                // seenSecondary spans the whole entity, so the state in front keeps counties of
                // the same name apart: "MA,Middlesex" and "CT,Middlesex" both stay.
                const QString sCode = isUsEntity(dxccId) ? e.value + QLatin1Char(',') + s.value
                                                          : storedSubdivisionCode(s.value);
                if (sCode.isEmpty() || seenSecondary.contains(sCode.toUpper()))
                    continue;
                seenSecondary.insert(sCode.toUpper());
                secondaryRows.append({dxccId, code, s.text, sCode, QString()});
            }
        }

        const DxccRow* entity = entities.entity(dxccId);
        PrimariesRow p;
        p.dxccId = dxccId;
        p.country = entity ? entity->name : QString();
        // The config's own name is a fallback, taken only while the entity rows have given none.
        for (const TqslEntity& t : config.entities)
            if (p.country.isEmpty() && t.arrlId == dxccId)
                p.country = deletedEntityName(t.name);
        p.primarySubdivision = primary->label;
        // The oblast numbers shown beside Russian oblasts have no source here.
        p.hasOblasts = QStringLiteral("N");
        p.hasSecondaries = secondaryRows.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y");
        // Rows exist only when secondary is not null, so the test on the rows also guards the
        // pointer.
        p.secondarySubdivision = secondaryRows.isEmpty() ? QString() : secondary->label;
        data.primaries.append(p);
        data.primaryTables.insert(dxccId, primaryRows);
        if (!secondaryRows.isEmpty()) {
            data.secondaries.append({dxccId, secondary->label});
            data.secondaryTables.insert(dxccId, secondaryRows);
        }
    }
    std::sort(data.primaries.begin(), data.primaries.end(),
              [](const PrimariesRow& a, const PrimariesRow& b) { return a.dxccId < b.dxccId; });
    std::sort(data.secondaries.begin(), data.secondaries.end(),
              [](const SecondariesRow& a, const SecondariesRow& b) { return a.dxccId < b.dxccId; });
    return data;
}

namespace {

// A "code,name" line of a list file, with its line number.
struct ListLine {
    int number = 0;
    QString code, name;
};

// The lines of a list file, "#" lines and blank lines left out. Throws
// Error for a line without its two fields.
QList<ListLine> readListLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("cannot read %1").arg(path));
    QList<ListLine> lines;
    int n = 0;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Skipped lines are counted as well, so the number in an error matches the file.
        ++n;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first comma separates: "01,A, B" gives the code "01" and the name "A, B".
        const int comma = line.indexOf(QLatin1Char(','));
        ListLine l{n, comma < 0 ? QString() : line.left(comma).trimmed(),
                   comma < 0 ? QString() : line.mid(comma + 1).trimmed()};
        if (l.code.isEmpty() || l.name.isEmpty())
            throw Error(QStringLiteral("%1 line %2: a code and a name expected").arg(path).arg(n));
        lines.append(l);
    }
    return lines;
}

} // namespace

QList<PrimaryRow> readPrimaryList(const QString& path) {
    QList<PrimaryRow> rows;
    // Entity 0 only fills the error text, as a list file names no entity.
    for (const ListLine& l : readListLines(path))
        rows.append({checkedCode(storedSubdivisionCode(l.code), 0), l.name, QString()});
    return rows;
}

// Needs the rows of buildSubdivisionData. Rows are changed in place line by line, so a throw
// partway leaves the earlier lines applied.
void applyAlaskaDistricts(SubdivisionData& data, const QString& path) {
    static const QStringList districts = {
        QStringLiteral("Alaska First Judicial District"), QStringLiteral("Alaska Second Judicial District"),
        QStringLiteral("Alaska Third Judicial District"), QStringLiteral("Alaska Fourth Judicial District")};
    QList<SecondaryRow>& rows = data.secondaryTables[6];
    for (const ListLine& l : readListLines(path)) {
        if (!districts.contains(l.name))
            throw Error(QStringLiteral("%1 line %2: one of the four judicial districts expected").arg(path).arg(l.number));
        bool found = false;
        // The file gives the bare borough while row.code includes the state, so the code "X" is
        // matched with "AK,X". Case must agree exactly.
        for (SecondaryRow& row : rows)
            if (row.primaryCode == QLatin1String("AK") && row.code == QStringLiteral("AK,") + l.code) {
                row.aux = l.name;
                found = true;
            }
        if (!found)
            throw Error(QStringLiteral("%1 line %2: config.xml has no Alaska borough \"%3\"")
                            .arg(path)
                            .arg(l.number)
                            .arg(l.code));
    }
}

void addPrimarySubdivisions(SubdivisionData& data, const EntityData& entities, int dxccId, const QString& kind,
                            const QList<PrimaryRow>& rows) {
    // An existing table takes precedence, so a second call for the same entity changes nothing. An
    // empty list adds no Primaries row either.
    if (data.primaryTables.contains(dxccId) || rows.isEmpty())
        return;
    const DxccRow* entity = entities.entity(dxccId);
    PrimariesRow p;
    p.dxccId = dxccId;
    p.country = entity ? entity->name : QString();
    p.primarySubdivision = kind;
    p.hasOblasts = QStringLiteral("N");
    p.hasSecondaries = QStringLiteral("N");
    data.primaries.append(p);
    std::sort(data.primaries.begin(), data.primaries.end(),
              [](const PrimariesRow& a, const PrimariesRow& b) { return a.dxccId < b.dxccId; });
    data.primaryTables.insert(dxccId, rows);
}

} // namespace datagen
