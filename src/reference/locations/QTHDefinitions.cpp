/*
 * Turns a free-form location text into state, province, section, grid and zones for one entity.
 * ParseQTH first applies the entity's fixed values, then cuts the text into tokens, looks words up
 * in the definition table and lets each row found add to the result. Zones marked "*" are resolved
 * last, from the centre of a grid square, because the state or province and the square must be
 * known by then. The definition table must be loaded beforehand; with an empty one no word is
 * found.
 */
#include "reference/locations/QTHDefinitions.h"

#include "common/ErrorLog.h"
#include "reference/locations/Geography.h"
#include "reference/locations/QTHArrays.h"
#include "platform/forms/EventLoop.h"

#include <QHash>
#include <QStringList>

namespace {

using CorvelModule::ParsedQTH;

// How far ParseQTH reads the text: not at all, for a grid square only, or for definition words as
// well.
enum class Search { Nothing, Grids, WordsAndGrids };

struct EntityFixedValues {
    const char *section, *state, *cq, *itu, *cont;
};

// The entity's fixed values and what its text is searched for.
Search fixedValues(qint16 entity, ParsedQTH& r) {
    // Fixed values alone make the result valid, even when the text is empty.
    const auto set = [&r](const EntityFixedValues& v) {
        r.QTHSection = QLatin1String(v.section);
        r.QTHState = QLatin1String(v.state);
        r.QTHCQ = QLatin1String(v.cq);
        r.QTHITU = QLatin1String(v.itu);
        r.QTHCont = QLatin1String(v.cont);
        r.Valid = true;
    };
    switch (entity) {
    case 291:
    case 1:
        // Valid is not set here: for these two entities a word or a grid square in the text has to
        // earn it.
        r.QTHCont = QStringLiteral("NA");
        return Search::WordsAndGrids;
    case 6:
        set({"AK", "AK", "1", "*", "NA"});
        // The "*" given as ITU zone is a marker that ParseQTH replaces once it knows which grid
        // square to use.
        return Search::Grids;
    case 110:
        set({"PAC", "HI", "31", "61", "OC"});
        return Search::Grids;
    case 9:
        set({"PAC", "", "32", "62", "OC"});
        return Search::Nothing;
    case 20: case 123: case 134: case 138: case 174: case 197:
        set({"PAC", "", "31", "61", "OC"});
        return Search::Nothing;
    case 297:
        set({"PAC", "", "31", "65", "OC"});
        return Search::Nothing;
    case 103: case 166:
        set({"PAC", "", "27", "64", "OC"});
        return Search::Nothing;
    case 105: case 285:
        set({"VI", "", "8", "11", "NA"});
        return Search::Nothing;
    case 202:
        set({"PR", "", "8", "11", "NA"});
        return Search::Nothing;
    default:
        // No fixed values for other entities, so the result becomes valid only through a grid
        // square in the text.
        return Search::Grids;
    }
}

// Gives fn42AB as FN42ab. The length does not change, which ParseQTH relies on when it writes the
// square back into the text.
QString recasedGrid(const QString& grid) {
    if (grid.size() == 4)
        return grid.toUpper();
    if (grid.size() == 6)
        return grid.left(4).toUpper() + grid.mid(4).toLower();
    return grid;
}

// What the words found so far have settled.
struct Known {
    // Shared by all words of one text: once a section is known later section rows cannot replace
    // it, and ParseQTH stops looking words up when the section and the state or province are both
    // known.
    bool state = false, province = false, section = false;
};

// A row with a section mark supplies a section and perhaps its state or province; one without a
// mark supplies a state or province, and sometimes the section that follows from it. Zones are
// handled last, for both kinds of row.
void applyRow(const CorvelModule::QTHDefinition& row, const QString& key, bool usa, ParsedQTH& r, Known& known) {
    if (!row.SectionMark.isEmpty()) {
        if (!known.section) {
            if (usa && row.Area == QLatin1String("U")) {
                // Maryland and the District of Columbia share one section, so either key is stored
                // as MDC.
                r.QTHSection = key == QLatin1String("MD") || key == QLatin1String("DC") ? QStringLiteral("MDC") : key;
                known.section = true;
                r.Valid = true;
            } else if (!usa && row.Area == QLatin1String("C")) {
                r.QTHSection = key;
                known.section = true;
                r.Valid = true;
            }
            if (usa && !row.KeyState.isEmpty()) {
                r.QTHState = row.KeyState;
                known.state = true;
            } else if (!usa && !row.KeyProvince.isEmpty()) {
                r.QTHProvince = row.KeyProvince;
                known.province = true;
            }
        }
    } else if (usa) {
        if (!row.KeyState.isEmpty()) {
            r.QTHState = row.KeyState;
            known.state = true;
            r.Valid = true;
            if (r.QTHState == QLatin1String("HI")) {
                // Hawaii lies wholly in the Pacific section, so this replaces a section found
                // earlier.
                r.QTHSection = QStringLiteral("PAC");
                known.section = true;
            }
        }
    } else if (!row.KeyProvince.isEmpty()) {
        r.QTHProvince = row.KeyProvince;
        known.province = true;
        r.Valid = true;
        if (!known.section) {
            // Provinces and territories whose section follows from their code: NU and NT both give
            // TER. One that is not listed, such as ON, leaves the section open for a later word to
            // settle.
            static const QHash<QString, QString> sections = {
                {QStringLiteral("NS"), QStringLiteral("NS")},  {QStringLiteral("NB"), QStringLiteral("NB")},
                {QStringLiteral("PE"), QStringLiteral("PE")},  {QStringLiteral("NL"), QStringLiteral("NL")},
                {QStringLiteral("NU"), QStringLiteral("TER")}, {QStringLiteral("NT"), QStringLiteral("TER")},
                {QStringLiteral("YT"), QStringLiteral("YUK")}};
            const QString section = sections.value(r.QTHProvince);
            if (!section.isEmpty()) {
                r.QTHSection = section;
                known.section = true;
            }
        }
    }
    // The flags carry over from earlier words, so a row can supply zones even if it settled
    // nothing itself, and its non-empty zones replace those already stored. An empty zone item
    // leaves the earlier value alone.
    if (known.state || known.province || known.section) {
        if (!row.KeyCQ.isEmpty()) {
            r.QTHCQ = row.KeyCQ;
            r.Valid = true;
        }
        if (!row.KeyITU.isEmpty()) {
            r.QTHITU = row.KeyITU;
            r.Valid = true;
        }
    }
}

// The square's centre as unsigned degrees of latitude and longitude.
bool gridCentre(const QString& grid, float& latitude, float& longitude) {
    if (!DXGridModule::IsGridSquare(grid))
        return false;
    const LatLonModule::Location c = DXGridModule::GetGridCenterLocation(grid);
    // Minutes and seconds become fractions of a degree: 45 degrees 30 minutes is 45.5. The
    // hemisphere is left out, so the zone tests compare western longitudes as positive numbers.
    latitude = static_cast<float>(c.Latitude.Degrees + c.Latitude.Minutes / 60.0 + c.Latitude.Seconds / 3600.0);
    longitude = static_cast<float>(c.Longitude.Degrees + c.Longitude.Minutes / 60.0 + c.Longitude.Seconds / 3600.0);
    return true;
}

} // namespace

namespace CorvelModule {

// Binary search, so the rows must be in ascending key order under a case-sensitive comparison; in
// any other order existing keys can be missed. A full table of 120 rows takes at most seven
// probes, and an empty one starts with high at -1 and returns -1 at once.
qint16 FindQTH(const QString& key) {
    int low = 0, high = QTHDefinitionCount() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = QString::compare(QTHDefinitionRow(middle).Key, key, Qt::CaseSensitive);
        if (order == 0)
            return static_cast<qint16>(middle);
        // Pending window events run between the probes of a lookup.
        platform::forms::doEvents();
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

bool IsDelim(QChar c) {
    if (c.unicode() > 255)
        return false;
    int code = c.unicode();
    // Folds the upper half of Latin-1 onto the lower: 171 becomes 43, a plus sign, and so
    // separates tokens, while 201 becomes 73, the letter I, and does not.
    if (code >= 128)
        code -= 128;
    switch (code) {
    case ' ': case ':': case ',': case '+': case '-': case '>': case '<': case '=':
        return true;
    default:
        return false;
    }
}

void Parse(const QString& text, QTHTokenList& tokens) {
    tokens.TokenCount = 0;
    tokens.Tokens.clear();
    const int n = static_cast<int>(text.size());
    int i = 0; // 0-based
    // Text after the 80th token is left uncut, and no error is raised.
    while (tokens.TokenCount < kMaxQTHTokens) {
        while (i < n && IsDelim(text[i]))
            ++i;
        if (i >= n)
            return;
        const int start = i;
        // A token starts as a whole number and is downgraded as it is read: the first point makes
        // it a decimal, and any other non-digit, or a second point, makes it a word for good. So
        // 73 is kind 3, 7.5 is kind 2, and 1.2.3 and W1 are kind 1.
        int kind = 3;
        while (i < n && !IsDelim(text[i])) {
            const QChar c = text[i];
            const bool digit = c.unicode() >= u'0' && c.unicode() <= u'9';
            if (kind == 3 && c == QLatin1Char('.'))
                kind = 2;
            else if (kind != 1 && !digit)
                kind = 1;
            ++i;
        }
        QTHToken token;
        token.TokenText = text.mid(start, i - start);
        // The start moves to counting from 1, while i, one past the end counted from 0, already is
        // the last character counted from 1. In "NEAR FN42" the second token gets start 6 and end
        // 9.
        token.TokenStart = start + 1;
        token.TokenEnd = i;
        // Only words are tested as grid squares, since a square contains letters.
        token.TokenKind = kind == 1 && DXGridModule::IsGridSquare(token.TokenText) ? 4 : kind;
        tokens.Tokens.push_back(token);
        ++tokens.TokenCount;
    }
}

// Quebec is split by latitude, the two northern territories by longitude. A centre exactly at 50
// degrees gives zone 5 in Quebec, and one exactly at 102 gives zone 1 in the territories.
QString DeduceCQZone(const QString& province, const QString& grid) {
    float latitude = 0, longitude = 0;
    if (!gridCentre(grid, latitude, longitude))
        return QString();
    QString zone;
    if (province == QLatin1String("QC"))
        zone = latitude > 50 ? QStringLiteral("2") : QStringLiteral("5");
    else if (province == QLatin1String("NT") || province == QLatin1String("NU"))
        zone = longitude >= 102 ? QStringLiteral("1") : QStringLiteral("2");
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("CorvelModule.DeduceCQZone: ") + province + QStringLiteral(", ") + grid +
                         QStringLiteral(", latitude ") + QString::number(latitude) + QStringLiteral(", longitude ") +
                         QString::number(longitude) + QStringLiteral(" = ") + zone);
    return zone;
}

// A state takes precedence: when one is given the province is not looked at, even if the state is
// not listed and the zone stays empty. A centre exactly on a dividing meridian falls in the
// eastern zone, so longitude 90 in Illinois gives 8 and 90.5 gives 7.
QString DeduceITUZone(const QString& state, const QString& province, const QString& grid) {
    float latitude = 0, longitude = 0;
    if (!gridCentre(grid, latitude, longitude))
        return QString();
    QString zone;
    const auto in = [](const QString& s, std::initializer_list<const char*> list) {
        for (const char* x : list)
            if (s == QLatin1String(x))
                return true;
        return false;
    };
    if (!state.isEmpty()) {
        if (state == QLatin1String("AK"))
            zone = longitude > 141 ? QStringLiteral("1") : QStringLiteral("2");
        else if (in(state, {"AZ", "MT", "UT"}))
            zone = longitude > 110 ? QStringLiteral("6") : QStringLiteral("7");
        else if (in(state, {"AR", "IL", "LA", "MI", "MN", "MO", "MS", "TN", "WI"}))
            zone = longitude > 90 ? QStringLiteral("7") : QStringLiteral("8");
    } else if (province == QLatin1String("QC")) {
        zone = longitude > 70 ? QStringLiteral("4") : QStringLiteral("9");
    } else if (province == QLatin1String("ON")) {
        zone = longitude > 90 ? QStringLiteral("3") : QStringLiteral("4");
    } else if (province == QLatin1String("NT") || province == QLatin1String("NU")) {
        // Three bands: below 90 gives 4, from 90 up to and including 110 gives 3, and beyond 110
        // gives 2.
        zone = longitude < 90 ? QStringLiteral("4") : longitude > 110 ? QStringLiteral("2") : QStringLiteral("3");
    } else if (province == QLatin1String("YT")) {
        // Needs no longitude, yet without a valid grid square the function has already returned an
        // empty zone.
        zone = QStringLiteral("2");
    }
    if (Common::GetDebug())
        Common::DebugLog(QStringLiteral("CorvelModule.DeduceITUZone: ") + state + QStringLiteral(", ") + province +
                         QStringLiteral(", ") + grid + QStringLiteral(", longitude ") + QString::number(longitude) +
                         QStringLiteral(" = ") + zone);
    return zone;
}

ParsedQTH ParseQTH(const QString& qthText, qint16 dxccId, const QString& grid) {
    ParsedQTH r;
    r.QTHText = qthText;
    // Without an entity the text comes back unchanged and the result is not valid.
    if (dxccId == 0)
        return r;
    try {
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelModule.ParseQTH: ") + qthText + QStringLiteral(", DXCC ") +
                             QString::number(dxccId) + QStringLiteral(", grid ") + grid);
        const Search search = fixedValues(dxccId, r);
        const bool usa = dxccId == 291;
        if (search != Search::Nothing && !qthText.isEmpty()) {
            QTHTokenList tokens;
            Parse(qthText, tokens);
            Known known;
            bool gridTaken = false;
            for (const QTHToken& token : tokens.Tokens) {
                if (token.TokenKind == 4 && !gridTaken) {
                    // The first square wins; later ones match neither branch and stay in the text
                    // as written.
                    gridTaken = true;
                    r.QTHGrid = recasedGrid(token.TokenText);
                    // TokenStart counts from 1 and replace from 0. The new text is as long as the
                    // old, so the positions of the following tokens still hold.
                    r.QTHText.replace(token.TokenStart - 1, r.QTHGrid.size(), r.QTHGrid);
                    r.Valid = true;
                } else if (token.TokenKind == 1 && search == Search::WordsAndGrids &&
                           (!known.section || !(usa ? known.state : known.province))) {
                    // Keys are stored in upper case and compared case-sensitively, so the word is
                    // raised first.
                    const QString key = token.TokenText.toUpper();
                    const qint16 row = FindQTH(key);
                    // An unknown word keeps its spelling in the text; a known one is written back
                    // in upper case.
                    if (row < 0)
                        continue;
                    r.QTHText.replace(token.TokenStart - 1, key.size(), key);
                    applyRow(QTHDefinitionRow(row), key, usa, r, known);
                }
            }
        }
        // A square written in the text outranks the one passed in, which serves only the zone
        // deduction and is not stored in QTHGrid.
        const QString square = r.QTHGrid.isEmpty() ? grid : r.QTHGrid;
        // Has to follow the word loop, which may set the state, the province or the "*" itself.
        // Without a usable square the marker becomes an empty zone, so no "*" is left in the
        // result.
        if (r.QTHITU == QLatin1String("*"))
            r.QTHITU = DeduceITUZone(r.QTHState, r.QTHProvince, square);
        if (r.QTHCQ == QLatin1String("*"))
            r.QTHCQ = DeduceCQZone(r.QTHProvince, square);
        if (Common::GetDebug())
            Common::DebugLog(QStringLiteral("CorvelModule.ParseQTH: CQ ") + r.QTHCQ + QStringLiteral(", ITU ") +
                             r.QTHITU);
    } catch (const std::exception& e) {
        // The result is still returned, with whatever had been filled in before the failure.
        Common::ReportError(e, QStringLiteral("CorvelModule.ParseQTH"));
    }
    return r;
}

} // namespace CorvelModule
