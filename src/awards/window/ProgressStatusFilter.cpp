/*
 * Builds the condition text for a panel's six status boxes, either over a field that holds one
 * letter or over one position of a longer status string. FieldTerms and SlotTerms each write all
 * six terms in box order, then chosenTerms keeps the terms whose box is ticked and joins them.
 * With no box ticked the result is an empty string, a case AnyBox detects beforehand. Nothing is
 * kept between calls.
 */
#include "awards/window/ProgressStatusFilter.h"

#include <QStringList>

namespace ProgressStatusFilter {

namespace {

// The terms of the ticked boxes, in the boxes' order, joined by the word given.
QString chosenTerms(const QString (&terms)[6], const Boxes& boxes, const QString& joiner) {
    QStringList chosen;
    for (int i = 0; i < 6; ++i)
        if (boxes[static_cast<size_t>(i)])
            chosen << terms[i];
    return chosen.join(joiner);
}

} // namespace

bool AnyBox(const Boxes& boxes) {
    for (bool b : boxes)
        if (b)
            return true;
    return false;
}

QString FieldTerms(const QString& field, const Boxes& boxes, bool withQueued, const char* confirmed) {
    const auto eq = [&field](const char* letter) {
        return QLatin1Char('(') + field + QStringLiteral(" ='") + QLatin1String(letter) + QStringLiteral("')");
    };
    // Built once because two boxes use it: Verified as it stands and Unverified negated.
    const QString verified = eq("V");
    // Unworked is blank; this store also keeps it as empty text or no value.
    const QString terms[6] = {
        QStringLiteral("((") + field + QStringLiteral(" =' ') OR (") + field + QStringLiteral(" ='') OR (") + field +
            QStringLiteral(" Is Null))"),
        withQueued ? QLatin1Char('(') + eq("W") + QStringLiteral(" OR ") + eq("Q") + QLatin1Char(')') : eq("W"),
        eq("R"),
        eq(confirmed),
        verified,
        QStringLiteral("(NOT ") + verified + QLatin1Char(')'),
    };
    return chosenTerms(terms, boxes, QStringLiteral(" or "));
}

QString SlotPattern(int position, QChar letter, int length) {
    QString pattern(length, QLatin1Char('?'));
    if (position >= 1 && position <= length)
        pattern[position - 1] = letter;
    return pattern;
}

QString SlotTerms(const QString& field, int position, int length, const Boxes& boxes, const char* worked,
                  const char* confirmed) {
    const auto like = [&](char letter) {
        return QLatin1Char('(') + field + QStringLiteral(" LIKE'") +
               SlotPattern(position, QLatin1Char(letter), length) + QStringLiteral("')");
    };
    // One letter's term alone; several letters' terms in parentheses.
    const auto anyOf = [&](const char* letters, const QString& join) {
        // With the default letters, "W" gives one bare LIKE term, while "FBM" gives three terms
        // inside one pair of parentheses, so the group stays one unit when chosenTerms joins it to
        // others.
        if (letters[0] != '\0' && letters[1] == '\0')
            return like(letters[0]);
        QString text(QLatin1Char('('));
        for (const char* l = letters; *l != '\0'; ++l)
            text += (l == letters ? QString() : join) + like(*l);
        return text + QLatin1Char(')');
    };
    const QString verified = like('V');
    // An entity never worked may have no status string yet.
    const QString terms[6] = {
        QLatin1Char('(') + like(' ') + QStringLiteral(" OR (") + field + QStringLiteral(" ='') OR (") + field +
            QStringLiteral(" Is Null))"),
        anyOf(worked, QStringLiteral(" OR ")),
        like('R'),
        anyOf(confirmed, QStringLiteral(" or ")),
        verified,
        QStringLiteral("(NOT ") + verified + QLatin1Char(')'),
    };
    return chosenTerms(terms, boxes, QStringLiteral(" OR "));
}

} // namespace ProgressStatusFilter
