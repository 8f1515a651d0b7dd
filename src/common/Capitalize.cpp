/*
 * Capitalises text in two stages. A single pass raises the first letter of each word that holds no
 * capital, then fixed word lists lower or raise particular entries. The stages depend on their
 * order, because the lists are spelled in the capitalised form that the first pass produces.
 * Failures are reported here and do not reach the caller.
 */
#include "common/Capitalize.h"

#include "common/Cp1252.h"
#include "common/ErrorLog.h"

namespace {

// Applied in this order; entries repeated on purpose lower a second occurrence.
const char* const kLowerCaseEntries[] = {
    " Aan ",   " Am ",    " And ",   " Bij ",   " By ",     " Op ",   " De ",    " de La ", " Del ",  " Do Los ",
    " Y ",     " In ",    " And ",   " Of ",    " On ",     " By ",   " Upon ",  " Under ", " Miles ", " Mi. ",
    " Meters ", " Km ",   " Km. ",   " Under ", " With ",   "-By-",   "-By-The-", "-In-",   "-Le-",   "-On-",
    "-Upon-",  "-Under-", "-With-",  "-Y-",     "The ",     "Nr ",    "Near "};
// Each entry ends with a blank, so a code at the very end of the text, as in "Main Ne", stays as
// it is.
const char* const kUpperCaseEntries[] = {"Ne ",  "Nw ",  "Se ",  "Sw ",  "Nne ", "Nnw ", "Sse ", "Ssw ", "Ene ",
                                         "Wnw ", "Ese ", "Wsw ", "Hi ",  "Ak ",  "Vi ",  "Pr ",  "Po ",  "Pob "};

// Other covers digits, apostrophes and the like. They neither end a word nor count as its first
// letter: "o'brien" becomes "O'brien" and "1st" becomes "1St".
enum class CharClass { Separator, Lower, Upper, Other };

CharClass classOf(QChar c) {
    const char16_t u = c.unicode();
    if (u == u' ' || u == u',' || u == u';' || u == u'.' || u == u':' || u == u'-')
        return CharClass::Separator;
    if (u >= u'a' && u <= u'z')
        return CharClass::Lower;
    if (u >= u'A' && u <= u'Z')
        return CharClass::Upper;
    const int code = Common::Cp1252::code(c);
    // The division sign (247) is no letter, though it sits among the
    // lower-case letters of the page.
    if (code == 154 || code == 156 || code == 158 || (code >= 224 && code <= 255 && code != 247))
        return CharClass::Lower;
    if (code == 138 || code == 140 || code == 142 || code == 159 || (code >= 192 && code <= 223))
        return CharClass::Upper;
    return CharClass::Other;
}

// The capital of a lower-case letter of classOf.
QChar capitalOf(QChar c) {
    // Expects a character that classOf calls Lower; the offsets below mean nothing for others.
    // Code 233 becomes 201 and 154 becomes 138.
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return QChar(u - 32);
    const int code = Common::Cp1252::code(c);
    if (code == 154 || code == 156 || code == 158)
        return Common::Cp1252::toUnicode(static_cast<unsigned char>(code - 16));
    if (code == 255) // y with diaeresis: its capital lies at 159, not 223
        return Common::Cp1252::toUnicode(159);
    return Common::Cp1252::toUnicode(static_cast<unsigned char>(code - 32));
}

void changeFirstOccurrence(QString& text, const QString& fixed, bool upper) {
    // A changed occurrence no longer matches the case-sensitive search, which is why a repeated
    // list entry reaches the next one.
    const qsizetype at = text.indexOf(fixed, 0, Qt::CaseSensitive);
    if (at < 0)
        return;
    text.replace(at, fixed.size(), upper ? fixed.toUpper() : fixed.toLower());
}

} // namespace

namespace CorvelModule {

QString CapitalizeFirstLetter(const QString& text) {
    try {
        QString result = text;
        bool letterSeen = false;
        bool noCapital = true;
        qsizetype firstLetter = -1;
        QChar capital;
        // The capital is written only when the word ends, because a capital further on cancels it:
        // "anna" becomes "Anna", but "mcDonald" stays as typed. One character replaces one, so the
        // positions stay valid.
        auto endWord = [&] {
            if (letterSeen && noCapital && firstLetter >= 0)
                result[firstLetter] = capital;
            letterSeen = false;
            noCapital = true;
            firstLetter = -1;
        };
        for (qsizetype i = 0; i < result.size(); ++i) {
            const QChar c = result.at(i);
            switch (classOf(c)) {
            case CharClass::Separator:
                endWord();
                break;
            case CharClass::Lower:
                if (!letterSeen) {
                    firstLetter = i;
                    capital = capitalOf(c);
                    letterSeen = true;
                }
                break;
            case CharClass::Upper:
                letterSeen = true;
                noCapital = false;
                break;
            case CharClass::Other:
                break;
            }
        }
        // The last word has no separator after it and would otherwise stay uncapitalised.
        endWord();
        // "house of the hill" arrives here as "House Of The Hill"; " Of " and then "The " turn it
        // into "House of the Hill".
        for (const char* entry : kLowerCaseEntries)
            LowerCapitalization(result, QString::fromLatin1(entry));
        // Likewise "po box 5" arrives as "Po Box 5" and leaves as "PO Box 5".
        for (const char* entry : kUpperCaseEntries)
            UpperCapitalization(result, QString::fromLatin1(entry));
        return result;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CapitalizeFirstLetter"));
        return text;
    }
}

// Works on the caller's text in place and catches its own failure, so one failing entry does not
// stop the rest of the list.
void LowerCapitalization(QString& text, const QString& fixed) {
    try {
        changeFirstOccurrence(text, fixed, false);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.LowerCapitalization"));
    }
}

void UpperCapitalization(QString& text, const QString& fixed) {
    try {
        changeFirstOccurrence(text, fixed, true);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.UpperCapitalization"));
    }
}

} // namespace CorvelModule
