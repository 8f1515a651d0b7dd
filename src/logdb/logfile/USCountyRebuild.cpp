/*
 * Normalises the state and county of one QSO and then records whether its subdivisions are valid.
 * The county text is split into a state part and a name, joined again as "ST,County" and written
 * back only where a rule calls for it, with each change entered in the update report. The
 * resulting state and county go to the entity database, whose two-letter answer sets the
 * invalidity marks and decides whether a county correction is tried. The row is edited but not
 * saved here; that is left to the caller.
 */
#include "logdb/logfile/USCountyRebuild.h"

#include "logdb/links/EntityDatabaseLink.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/links/USCountyLink.h"
#include "logdb/logfile/UpdateActionsReport.h"

namespace CorvelModule {

namespace {

const QString kState = QStringLiteral("State");
const QString kCounty = QStringLiteral("CNTY");

// A null field reads as empty text, so the rules below need only one test for a missing value.
QString text(const dao::Recordset& rs, const QString& field) {
    const dao::Value v = rs.value(field);
    return v.isNull() ? QString() : v.toString();
}

// The codes are compared as exact text, so "006" would not match.
bool isUSEntity(const QString& code) {
    return code == QLatin1String("6") || code == QLatin1String("110") || code == QLatin1String("291");
}

// A split of the county text at position k (0-based) into P (before) and Q (after).
struct Split {
    enum Kind { None, Comma, Dash, Space } kind = None;
    int k = -1;
};

// A comma wins and needs no known state: "MA,Middlesex" splits at k = 2. A dash or blank counts
// only when the text starts with the QSO's own state: with MA, "MA - Middlesex" splits at k = 3
// and "MA Middlesex" at k = 2. A separator in last place is ignored by its rule.
Split findSplit(const QString& c, const QString& s) {
    const int len = c.size();
    // VB-style 1-based positions keep the rules as they read.
    const int p = c.indexOf(QLatin1Char(',')) + 1;
    if (p > 0 && p < len)
        return {Split::Comma, p - 1};
    if (s.isEmpty())
        return {};
    const bool sameState = c.left(2).toUpper() == s.toUpper();
    const int q = c.indexOf(QLatin1Char('-')) + 1;
    if (q > 2 && q < len) {
        if (sameState && c.mid(2, q - 3).trimmed().isEmpty())
            return {Split::Dash, q - 1};
        // A dash inside the name ends the search, so "Miami-Dade" with state FL stays whole.
        return {};
    }
    const int r = c.indexOf(QLatin1Char(' ')) + 1;
    if (r == 3 && r < len && sameState)
        return {Split::Space, r - 1};
    return {};
}

} // namespace

void RebuildUSCountyAndCheckSubdivisions(dao::Recordset& qso, qint16 entityCode, const QString& entityCodeText,
                                         bool& subdivisionAlert) {
    const int countyWidth = QSOFieldSize(Item::CNTY);
    QString s = text(qso, kState).trimmed();
    const QString c0 = text(qso, kCounty);
    QString c = c0.trimmed();
    QString q;

    // Cuts c itself, so later steps work with the text that was stored. The report names the
    // original c0 each time, even after a second change.
    auto writeCounty = [&] {
        if (c.size() > countyWidth)
            c = c.left(countyWidth);
        qso.setValue(kCounty, c);
        ReportUpdateLogAction(qso, QStringLiteral("Update: county changed from ") + c0 + QStringLiteral(" to ") + c);
    };

    if (isUSEntity(entityCodeText) && !c.isEmpty()) {
        const Split split = findSplit(c, s);
        if (split.kind != Split::None) {
            const QString p = c.left(split.k).trimmed();
            q = c.mid(split.k + 1).trimmed();
            if (!p.isEmpty()) {
                // With no state stored, "ma,Middlesex" supplies the state MA.
                if (s.isEmpty() && p.size() == 2) {
                    s = p.toUpper();
                    qso.setValue(kState, s);
                    ReportUpdateLogAction(qso, QStringLiteral("Update: state changed from <missing> to ") + s);
                }
                const QString joined = p + QLatin1Char(',') + q;
                // A difference in case alone is no reason to rewrite. After a comma, a first part
                // that is not two characters long is not taken for a state, and the county stays
                // as it is.
                if (joined.toUpper() != c.toUpper() && (split.kind != Split::Comma || p.size() == 2)) {
                    c = p.toUpper() + QLatin1Char(',') + q;
                    writeCounty();
                }
            } else if (!s.isEmpty()) {
                // The text began with the comma: ",Middlesex" with state MA becomes
                // "MA,Middlesex".
                c = s + QLatin1Char(',') + q;
                writeCounty();
            }
        } else if (!s.isEmpty()) {
            // No split was found, so the whole text is the name: "Middlesex" with state MA becomes
            // "MA,Middlesex".
            q = c;
            c = s + QLatin1Char(',') + c;
            writeCounty();
        }
        // The test uses q, which is never cut to the field width, so the suffix is found even if c
        // lost it. "Middlesex County" becomes "Middlesex", while a bare "County" is kept.
        if (q.size() > 6 && q.right(6).toUpper() == QLatin1String("COUNTY")) {
            q = q.left(q.size() - 6).trimmed();
            c = s + QLatin1Char(',') + q;
            writeCounty();
        }
    }

    EntityDatabaseLink& entities = Link<EntityDatabaseLink>::current();
    const QString answer = entities.CheckSubdivisionInvalidity(entityCode, s, c);
    // The first letter marks the primary subdivision and the second the secondary one, "Y" meaning
    // invalid.
    qso.setValue(QStringLiteral("PrimaryInvalid"), answer.left(1));
    qso.setValue(QStringLiteral("SecondaryInvalid"), answer.mid(1, 1));
    if (answer == QLatin1String("NN"))
        return;
    if (answer == QLatin1String("NY")) {
        // Outside the US codes an invalid secondary subdivision keeps its mark but raises no
        // alert.
        if (!isUSEntity(entityCodeText))
            return;
        QString c2 = Link<USCountyLink>::current().CorrectUSCounty(s, c);
        if (c2 == c) {
            subdivisionAlert = true;
            return;
        }
        // Cut before the second check, so that the text tested is exactly the text that would be
        // stored.
        c2 = c2.left(countyWidth);
        if (entities.CheckSubdivisionInvalidity(entityCode, s, c2) == QLatin1String("NN")) {
            qso.setValue(kCounty, c2);
            qso.setValue(QStringLiteral("SecondaryInvalid"), QStringLiteral("N"));
            ReportUpdateLogAction(qso, QStringLiteral("Update: county changed from ") + c + QStringLiteral(" to ") + c2);
        } else {
            subdivisionAlert = true;
        }
        return;
    }
    // Reached when the primary subdivision is not accepted. The flag is only ever set here, never
    // cleared, so a caller can collect it over many QSOs.
    subdivisionAlert = true;
}

} // namespace CorvelModule
