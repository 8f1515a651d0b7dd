/*
 * Turns a record's lists of submitted and granted award credits into status letters on its items.
 * readList cuts a list into entries of award and medium and hands each to a callback. Awards that
 * awardItem knows set a single item, while DXCC credit goes through rules that choose between the
 * LoTW and card items by the medium and the letters already there. Those letters are read from the
 * running import's record, so tags handled earlier can change the outcome.
 */
#include "adif/OtherLoggers.h"

#include "adif/ImportReport.h"
#include "adif/ImportState.h"

#include <QHash>

namespace ADIF {

namespace {

// The award families other than DXCC and their items.
int awardItem(const QString& award) {
    // Built once, at the first call. The lookup is case-sensitive and relies on readList having
    // put the award in upper case; an award not listed here, DXCC included, gives -1.
    static const QHash<QString, int> items{
        {QStringLiteral("WAZ"), Item::WAZVerified},          {QStringLiteral("CQWAZ_MIXED"), Item::WAZVerified},
        {QStringLiteral("CQWAZ_BAND"), Item::WAZVerified},   {QStringLiteral("CQWAZ_MODE"), Item::WAZVerified},
        {QStringLiteral("CQWAZ_SATELLITE"), Item::WAZVerified}, {QStringLiteral("CQWAZ_EME"), Item::WAZVerified},
        {QStringLiteral("IOTA"), Item::IOTAVerified},        {QStringLiteral("IOTA_BASIC"), Item::IOTAVerified},
        {QStringLiteral("IOTA_CONT"), Item::IOTAVerified},   {QStringLiteral("IOTA_GROUP"), Item::IOTAVerified},
        {QStringLiteral("VUCC"), Item::VUCCVerified},        {QStringLiteral("VUCC_BAND"), Item::VUCCVerified},
        {QStringLiteral("VUCC_SATELLITE"), Item::VUCCVerified}, {QStringLiteral("WAS"), Item::WASVerified},
        {QStringLiteral("WAS_BAND"), Item::WASVerified},     {QStringLiteral("WAS_EME"), Item::WASVerified},
        {QStringLiteral("WAS_MODE"), Item::WASVerified},     {QStringLiteral("WAS_QRP"), Item::WASVerified},
        {QStringLiteral("WAS_SATELLITE"), Item::WASVerified}, {QStringLiteral("CQWPX"), Item::WPXVerified},
        {QStringLiteral("CQWPX_BAND"), Item::WPXVerified},   {QStringLiteral("CQWPX_MODE"), Item::WPXVerified}};
    return items.value(award, -1);
}

bool present(int item) { return runningImport().record.import().ImportedFieldValid[item]; }
QString held(int item) { return runningImport().record[item]; }
// An item that did not come with the record holds nothing, not even the empty letter, so callers
// can test for "" without mistaking a missing item for an empty one.
bool holds(int item, std::initializer_list<const char*> letters) {
    if (!present(item))
        return false;
    const QString v = held(item);
    for (const char* l : letters)
        if (v == QLatin1String(l))
            return true;
    return false;
}
void becomes(int item, const char* letter) { ImportField(item, QString::fromLatin1(letter)); }
// A status that counts as a confirmation of some kind: not N, I, X or empty.
bool confirmedStatus(int item) { return present(item) && !holds(item, {"N", "I", "X", ""}); }

constexpr int kCard = Item::QSL_Rcvd;
constexpr int kLoTW = Item::APP_Varnoke_LotW_QSL_RCVD;

// One entry of a list: its award and medium; false for a malformed entry.
bool splitEntry(const QString& token, QString& award, QString& medium) {
    // "DXCC:CARD" gives award "DXCC" and medium "CARD", and plain "DXCC" gives an empty medium.
    // ":CARD" and "DXCC:" are malformed. Only the first colon splits, so the medium keeps any
    // later ones.
    const qsizetype colon = token.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        award = token;
        medium.clear();
        return true;
    }
    if (colon == 0 || colon == token.size() - 1)
        return false;
    award = token.left(colon);
    medium = token.mid(colon + 1);
    return true;
}

// The tokenizer keeps its own place in the text between calls, so apply must not start another
// list while this one is being read. An empty token ends the list, and a malformed entry is
// skipped without losing those after it.
template <class Apply>
void readList(const QString& value, const ParseCall& call, Apply apply) {
    SetCSVTokenSource(value.toUpper());
    for (;;) {
        const QString token = etNextCSVToken().toUpper();
        if (token.isEmpty())
            return;
        QString award;
        QString medium;
        if (!splitEntry(token, award, medium)) {
            ImportReport(QStringLiteral("invalid award in credit_submitted: ") + token, call.fromFile);
            continue;
        }
        apply(award, medium);
    }
}

// A named medium touches its own item only and overwrites any letter but "V". Any other medium,
// the empty one included, lets the letters already present decide where the "S" goes.
void submitDXCC(const QString& medium) {
    if (medium == QLatin1String("LOTW")) {
        if (!holds(kLoTW, {"V"}))
            becomes(kLoTW, "S");
        return;
    }
    if (medium == QLatin1String("CARD")) {
        if (!holds(kCard, {"V"}))
            becomes(kCard, "S");
        return;
    }
    // LoTW is looked at first, and the card only when LoTW is missing. A LoTW status that is none
    // of V, S or Y settles nothing: with LoTW at "N" and the card at "Y", control falls to the
    // last test and the card becomes "S".
    if (present(kLoTW)) {
        if (holds(kLoTW, {"V", "S"}))
            return;
        if (holds(kLoTW, {"Y"})) {
            becomes(kLoTW, "S");
            return;
        }
    } else if (present(kCard)) {
        if (holds(kCard, {"V", "E", "B", "M", "S"}))
            return;
        if (holds(kCard, {"Y"})) {
            becomes(kCard, "S");
            return;
        }
    }
    if (!holds(kCard, {"V", "E", "B", "M", "S"}))
        becomes(kCard, "S");
}

// A band ("B") or mode ("M") credit on the card item; the other of the two
// makes "V".
void grantCardPart(const char* letter, const char* other) {
    // With the card at "B", a mode credit makes "V", as both parts are then granted, and a second
    // band credit changes nothing. With the card at "Y", a mode credit makes "M".
    if (holds(kCard, {"V", letter}))
        return;
    becomes(kCard, holds(kCard, {other}) ? "V" : letter);
}

void grantDXCCPart(const QString& medium, const char* letter, const char* other) {
    if (medium == QLatin1String("LOTW")) {
        becomes(kLoTW, present(kLoTW) ? "V" : letter);
        return;
    }
    // Without a named medium, a confirmed LoTW status takes the credit and goes straight to "V".
    // If LoTW is present but unconfirmed, as with "N", the credit goes to the card through
    // grantCardPart.
    if (medium != QLatin1String("CARD")) {
        if (present(kLoTW)) {
            if (holds(kLoTW, {"V"}))
                return;
            if (confirmedStatus(kLoTW)) {
                becomes(kLoTW, "V");
                return;
            }
        } else if (present(kCard)) {
            if (holds(kCard, {"V", letter}))
                return;
            // The card already has the other part, so this one completes it: "M" followed by a
            // band credit gives "V".
            if (holds(kCard, {other})) {
                becomes(kCard, "V");
                return;
            }
            if (confirmedStatus(kCard)) {
                becomes(kCard, letter);
                return;
            }
        }
    }
    grantCardPart(letter, other);
}

// Plain DXCC credit names neither band nor mode, so the card gets "E" and a "B", "M" or "V"
// already there is kept. As in grantDXCCPart, LoTW is tried before the card when no medium is
// named.
void grantDXCC(const QString& medium) {
    if (medium == QLatin1String("LOTW")) {
        becomes(kLoTW, present(kLoTW) ? "V" : "E");
        return;
    }
    if (medium != QLatin1String("CARD")) {
        if (present(kLoTW)) {
            if (holds(kLoTW, {"V"}))
                return;
            if (confirmedStatus(kLoTW)) {
                becomes(kLoTW, "V");
                return;
            }
        } else if (present(kCard)) {
            if (holds(kCard, {"V", "E", "B", "M"}))
                return;
            if (confirmedStatus(kCard)) {
                becomes(kCard, "E");
                return;
            }
        }
    }
    if (!holds(kCard, {"V", "E", "B", "M"}))
        becomes(kCard, "E");
}

} // namespace

// Lists read in any mode but Record are ignored, as are awards that match neither the table nor a
// DXCC name.
void ImportCreditSubmitted(const QString& value, const ParseCall& call) {
    if (call.importMode != ImportMode::Record)
        return;
    readList(value, call, [](const QString& award, const QString& medium) {
        const int item = awardItem(award);
        if (item >= 0) {
            // A submission never replaces a status that came with the record; the medium plays no
            // part for these awards.
            if (!present(item))
                becomes(item, "S");
        } else if (award == QLatin1String("DXCC") || award == QLatin1String("DXCC_BAND") ||
                   award == QLatin1String("DXCC_MODE") || award == QLatin1String("DXCC_SATELLITE")) {
            submitDXCC(medium);
        }
    });
}

void ImportCreditGranted(const QString& value, const ParseCall& call) {
    const bool record = call.importMode == ImportMode::Record;
    const bool lotw = call.lotwQSLMode();
    if (!record && !lotw)
        return;
    readList(value, call, [record, lotw](const QString& award, const QString& medium) {
        // In the LoTW confirmation modes, 3 to 5, only the LoTW item can change. The medium is not
        // looked at, and credit for other awards is dropped.
        if (lotw) {
            // A LoTW confirmation carries DXCC credit of any kind.
            if (award == QLatin1String("DXCC") || award == QLatin1String("DXCC_BAND") ||
                award == QLatin1String("DXCC_MODE") || award == QLatin1String("DXCC_SATELLITE"))
                becomes(kLoTW, "V");
            return;
        }
        (void)record;
        const int item = awardItem(award);
        // Unlike a submission, a grant overwrites whatever status the item has.
        if (item >= 0)
            becomes(item, "V");
        else if (award == QLatin1String("DXCC"))
            grantDXCC(medium);
        else if (award == QLatin1String("DXCC_BAND"))
            grantDXCCPart(medium, "B", "M");
        else if (award == QLatin1String("DXCC_MODE"))
            grantDXCCPart(medium, "M", "B");
    });
}

} // namespace ADIF
