/*
 * Turns the credit lists of an ADIF record into status letters on the record's award items. Both
 * entry points go through readList, which takes the entries one at a time and hands award and
 * medium to a lambda. An award family other than DXCC has one item; DXCC credit goes to the LoTW
 * or the card item, chosen by the medium or, failing that, by what the record already holds. The
 * token source is set once and then read by calls without arguments, so two lists cannot be read
 * in turns.
 */
#include "adif/otherloggers/OtherLoggers.h"

#include "adif/import/ImportReport.h"
#include "adif/import/ImportState.h"

#include <QHash>

namespace ADIF {

namespace {

// The award families other than DXCC and their items.
int awardItem(const QString& award) {
    // The keys are in upper case, which fits because readList raises the entries to upper case.
    // Variants share an item: WAS_BAND and WAS_MODE both lead to WASVerified. The answer -1 covers
    // DXCC awards as well as unknown ones; the callers tell them apart by name.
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

bool present(QSORecord& r, int item) { return r.import().ImportedFieldValid[item]; }
QString held(QSORecord& r, int item) { return r[item]; }
bool holds(QSORecord& r, int item, std::initializer_list<const char*> letters) {
    // An item the record did not bring holds nothing, not even the empty string. A negated test is
    // therefore true for a missing item too, which is how the callers below come to fill it.
    if (!present(r, item))
        return false;
    const QString v = held(r, item);
    for (const char* l : letters)
        if (v == QLatin1String(l))
            return true;
    return false;
}
void becomes(QSORecord& r, int item, const char* letter) { ImportField(r, item, QString::fromLatin1(letter)); }
// A status that counts as a confirmation of some kind: not N, I, X or empty.
bool confirmedStatus(QSORecord& r, int item) { return present(r, item) && !holds(r, item, {"N", "I", "X", ""}); }

constexpr int kCard = Item::QSL_Rcvd;
constexpr int kLoTW = Item::APP_Varnoke_LotW_QSL_RCVD;

// One entry of a list: its award and medium; false for a malformed entry.
bool splitEntry(const QString& token, QString& award, QString& medium) {
    const qsizetype colon = token.indexOf(QLatin1Char(':'));
    // "DXCC" gives DXCC with an empty medium and "DXCC:LOTW" gives DXCC and LOTW, while ":CARD"
    // and "DXCC:" are malformed. Only the first colon splits.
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

template <class Apply>
void readList(const QString& value, const ParseCall& call, Apply apply) {
    SetCSVTokenSource(value.toUpper());
    for (;;) {
        const QString token = etNextCSVToken().toUpper();
        // An empty token ends the list. A malformed entry does not: it is reported and skipped,
        // and the entries after it still count.
        if (token.isEmpty())
            return;
        QString award;
        QString medium;
        if (!splitEntry(token, award, medium)) {
            ImportReport(QStringLiteral("invalid award in credit_submitted: ") + token, call.fromFile);
            continue;
        }
        // The award's name is out only while apply works on its entry. The pointer may be null,
        // and then no name is passed on.
        if (call.creditName)
            *call.creditName = award;
        apply(award, medium);
        if (call.creditName)
            call.creditName->clear();
    }
}

void submitDXCC(QSORecord& r, const QString& medium) {
    // Where the medium is named, only V stands; another letter or a missing item becomes S.
    if (medium == QLatin1String("LOTW")) {
        if (!holds(r, kLoTW, {"V"}))
            becomes(r, kLoTW, "S");
        return;
    }
    if (medium == QLatin1String("CARD")) {
        if (!holds(r, kCard, {"V"}))
            becomes(r, kCard, "S");
        return;
    }
    // Without a LOTW or CARD medium the LoTW item has the first say if the record brought one, the
    // card item only if it did not. A LoTW item holding N, for example, settles nothing, so the
    // submission falls through to the card item at the end.
    if (present(r, kLoTW)) {
        if (holds(r, kLoTW, {"V", "S"}))
            return;
        if (holds(r, kLoTW, {"Y"})) {
            becomes(r, kLoTW, "S");
            return;
        }
    } else if (present(r, kCard)) {
        if (holds(r, kCard, {"V", "E", "B", "M", "S"}))
            return;
        if (holds(r, kCard, {"Y"})) {
            becomes(r, kCard, "S");
            return;
        }
    }
    if (!holds(r, kCard, {"V", "E", "B", "M", "S"}))
        becomes(r, kCard, "S");
}

// A band ("B") or mode ("M") credit on the card item; the other of the two
// makes "V".
void grantCardPart(QSORecord& r, const char* letter, const char* other) {
    // For a band credit, V or B stays, M becomes V because both parts are then credited, and
    // another value or a missing item becomes B.
    if (holds(r, kCard, {"V", letter}))
        return;
    becomes(r, kCard, holds(r, kCard, {other}) ? "V" : letter);
}

void grantDXCCPart(QSORecord& r, const QString& medium, const char* letter, const char* other) {
    if (medium == QLatin1String("LOTW")) {
        becomes(r, kLoTW, present(r, kLoTW) ? "V" : letter);
        return;
    }
    if (medium != QLatin1String("CARD")) {
        // A DXCC_BAND entry without a medium turns a LoTW item holding Y into V and leaves the
        // card alone. N is no confirmation, so the credit then goes on to the card item, which
        // becomes B if it was missing.
        if (present(r, kLoTW)) {
            if (holds(r, kLoTW, {"V"}))
                return;
            if (confirmedStatus(r, kLoTW)) {
                becomes(r, kLoTW, "V");
                return;
            }
        } else if (present(r, kCard)) {
            if (holds(r, kCard, {"V", letter}))
                return;
            if (holds(r, kCard, {other})) {
                becomes(r, kCard, "V");
                return;
            }
            if (confirmedStatus(r, kCard)) {
                becomes(r, kCard, letter);
                return;
            }
        }
    }
    grantCardPart(r, letter, other);
}

void grantDXCC(QSORecord& r, const QString& medium) {
    if (medium == QLatin1String("LOTW")) {
        becomes(r, kLoTW, present(r, kLoTW) ? "V" : "E");
        return;
    }
    if (medium != QLatin1String("CARD")) {
        // The same choice of item as for a band or mode credit, with E as the card's letter. S
        // counts as a confirmed status here, so a submitted credit moves on to V on the LoTW item
        // or to E on the card.
        if (present(r, kLoTW)) {
            if (holds(r, kLoTW, {"V"}))
                return;
            if (confirmedStatus(r, kLoTW)) {
                becomes(r, kLoTW, "V");
                return;
            }
        } else if (present(r, kCard)) {
            if (holds(r, kCard, {"V", "E", "B", "M"}))
                return;
            if (confirmedStatus(r, kCard)) {
                becomes(r, kCard, "E");
                return;
            }
        }
    }
    if (!holds(r, kCard, {"V", "E", "B", "M"}))
        becomes(r, kCard, "E");
}

} // namespace

void ImportCreditSubmitted(const QString& value, const ParseCall& call) {
    if (call.importMode != ImportMode::Record)
        return;
    QSORecord& r = call.ctx.record;
    readList(value, call, [&r](const QString& award, const QString& medium) {
        const int item = awardItem(award);
        if (item >= 0) {
            // Only a missing item gets S, so a submission does not take back a status the record
            // already has, such as V.
            if (!present(r, item))
                becomes(r, item, "S");
        } else if (award == QLatin1String("DXCC") || award == QLatin1String("DXCC_BAND") ||
                   award == QLatin1String("DXCC_MODE") || award == QLatin1String("DXCC_SATELLITE")) {
            submitDXCC(r, medium);
        }
    });
}

void ImportCreditGranted(const QString& value, const ParseCall& call) {
    const bool record = call.importMode == ImportMode::Record;
    const bool lotw = call.lotwQSLMode();
    if (!record && !lotw)
        return;
    QSORecord& r = call.ctx.record;
    readList(value, call, [&r, record, lotw](const QString& award, const QString& medium) {
        if (lotw) {
            // Any DXCC credit of a LoTW report marks the LoTW item verified:
            // LoTW lists only what this QSO newly granted, so a band or mode
            // credit of an entity already credited comes without DXCC, and
            // taking only DXCC left such a credited QSO unverified.
            if (award == QLatin1String("DXCC") || award == QLatin1String("DXCC_BAND") ||
                award == QLatin1String("DXCC_MODE") || award == QLatin1String("DXCC_SATELLITE"))
                becomes(r, kLoTW, "V");
            return;
        }
        (void)record;
        const int item = awardItem(award);
        // A grant outranks what the item held, so V is written without looking, unlike the S of a
        // submission.
        if (item >= 0)
            becomes(r, item, "V");
        else if (award == QLatin1String("DXCC"))
            grantDXCC(r, medium);
        else if (award == QLatin1String("DXCC_BAND"))
            grantDXCCPart(r, medium, "B", "M");
        else if (award == QLatin1String("DXCC_MODE"))
            grantDXCCPart(r, medium, "M", "B");
    });
}

} // namespace ADIF
