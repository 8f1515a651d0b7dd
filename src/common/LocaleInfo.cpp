/*
 * Takes a snapshot of a locale's items, reduces its separators to single characters, and rewrites
 * number texts between the standard form and the locale's. ItemsOf builds the snapshot from a
 * QLocale. Initialize stores it in the module-wide settings, derives the separators, date format
 * and code page from it, and logs or warns about them. The getters and the two converters then
 * work from those settings, so until Initialize has run they see empty texts and an identifier of
 * 0. Another locale set later has no effect until Initialize is called again.
 */
#include "common/LocaleInfo.h"

#include "common/ErrorLog.h"
#include "common/Cp1252.h"
#include "platform/sys/System.h"

#include <QHash>

namespace LocaleInfo {

namespace {

// What the module keeps for the run, filled by Initialize.
struct LocaleSettings {
    // GetUserLocaleInfo answers from this copy for the user's locale, so it must be filled before
    // the derived fields below are read from it.
    LocaleItems source; // the user locale's items as read at start-up
    qint32 localeId = 0;
    QString thousand, decimal, date, time;
    QString thousandBytes, decimalBytes;
    QString shortDateFormat;
    QString ansiCodePage;
};

// Replaced as a whole by each Initialize, so nothing of an earlier locale is left over.
LocaleSettings settings;
// Kept apart from the settings, so a hook survives Initialize. It has to be set before Initialize
// runs to receive the warning about equal separators.
std::function<void(const QString&, const QString&)> warningHook;

// Windows identifiers of the locales an operator is likely to run.
const QHash<QString, qint32>& knownIdentifiers() {
    // The key is the form QLocale::name() gives. GetUserLocaleInfo also searches the table
    // backwards, from identifier to name, so two names must not share an identifier: the hash
    // order would then decide which one is found.
    static const QHash<QString, qint32> ids = {
        {"en_US", 0x0409}, {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en_CA", 0x1009}, {"en_NZ", 0x1409},
        {"en_IE", 0x1809}, {"en_ZA", 0x1C09}, {"en_IN", 0x4009}, {"de_DE", 0x0407}, {"de_CH", 0x0807},
        {"de_AT", 0x0C07}, {"de_LU", 0x1007}, {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C},
        {"fr_CH", 0x100C}, {"it_IT", 0x0410}, {"it_CH", 0x0810}, {"es_ES", 0x0C0A}, {"es_MX", 0x080A},
        {"es_AR", 0x2C0A}, {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"nl_NL", 0x0413}, {"nl_BE", 0x0813},
        {"da_DK", 0x0406}, {"sv_SE", 0x041D}, {"sv_FI", 0x081D}, {"nb_NO", 0x0414}, {"nn_NO", 0x0814},
        {"fi_FI", 0x040B}, {"is_IS", 0x040F}, {"pl_PL", 0x0415}, {"cs_CZ", 0x0405}, {"sk_SK", 0x041B},
        {"hu_HU", 0x040E}, {"sl_SI", 0x0424}, {"hr_HR", 0x041A}, {"sr_RS", 0x281A}, {"ro_RO", 0x0418},
        {"bg_BG", 0x0402}, {"ru_RU", 0x0419}, {"uk_UA", 0x0422}, {"be_BY", 0x0423}, {"el_GR", 0x0408},
        {"tr_TR", 0x041F}, {"lt_LT", 0x0427}, {"lv_LV", 0x0426}, {"et_EE", 0x0425}, {"ja_JP", 0x0411},
        {"ko_KR", 0x0412}, {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"he_IL", 0x040D},
        {"ar_SA", 0x0401}, {"th_TH", 0x041E}, {"id_ID", 0x0421}, {"vi_VN", 0x042A}, {"hi_IN", 0x0439},
    };
    return ids;
}

// The first character of a date or time picture that is neither a letter nor a quote:
// the separator the format uses.
QString separatorIn(const QString& format) {
    // For "d/M/yyyy" this gives "/", for "h:mm" it gives ":". A quote is passed over like a
    // letter, but a sign or blank inside quoted text would count as the separator.
    for (const QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('\''))
            return QString(c);
    return QString();
}

int ansiCode(QChar c) { return Common::Cp1252::byteOf(c); }

// Reads an item the way the system call does into a ten-character buffer
// preset to "a": an item that does not fit leaves the buffer untouched.
// The separator is the buffer's first character, the byte form the codes of
// its first two.
void readSeparator(const QString& item, QString& separator, QString* bytes) {
    // Worked example: the item "," makes the buffer "," NUL "aaaaaaaa", so the separator is ","
    // and the byte form "<44><0>". An empty item puts NUL first, so the separator is one NUL
    // character and not an empty text; usable() below allows for that.
    QString buffer(10, QLatin1Char('a'));
    // The extra one is for the closing NUL, so at most nine characters fit. With ten or more the
    // separator reads "a" and the byte form "<97><97>".
    if (item.size() + 1 <= buffer.size()) {
        buffer.replace(0, item.size(), item);
        buffer[item.size()] = QChar(0);
    }
    separator = buffer.left(1);
    if (bytes)
        *bytes = QStringLiteral("<%1><%2>").arg(ansiCode(buffer[0])).arg(ansiCode(buffer[1]));
}

// Gives the code of the separator's first character for the log lines, 0 when the text is empty.
// This makes blanks and other hard-to-see separators recognisable in the log.
QString asciiSuffix(const QString& separator) {
    return QStringLiteral(" [ascii ") + QString::number(separator.isEmpty() ? 0 : ansiCode(separator[0])) +
           QStringLiteral("]");
}

// An item number that is not listed gives an empty text, which GetUserLocaleInfo passes on to its
// caller.
QString itemText(const LocaleItems& items, qint32 item) {
    switch (item) {
    case LOCALE_SDECIMAL: return items.decimal;
    case LOCALE_STHOUSAND: return items.thousand;
    case LOCALE_SDATE: return items.date;
    case LOCALE_STIME: return items.time;
    case LOCALE_SSHORTDATE: return items.shortDateFormat;
    case LOCALE_SLONGDATE: return items.longDateFormat;
    case LOCALE_STIMEFORMAT: return items.timeFormat;
    case LOCALE_SENGLANGUAGE: return items.language;
    case LOCALE_SENGCOUNTRY: return items.country;
    case LOCALE_IDEFAULTCODEPAGE: return items.oemCodePage;
    case LOCALE_IDEFAULTANSICODEPAGE: return items.ansiCodePage;
    default: return QString();
    }
}

} // namespace

LocaleItems ItemsOf(const QLocale& locale) {
    LocaleItems items;
    // The C locale keeps identifier 0 and an empty OEM page. The getters for language, country and
    // OEM page test for that 0 and answer "?".
    if (locale.language() != QLocale::C) {
        // A locale outside the table still gets a non-zero identifier, so its language and country
        // are answered from the stored items and not as "?".
        items.localeId = knownIdentifiers().value(locale.name(), LOCALE_CUSTOM_UNSPECIFIED);
        items.oemCodePage = QStringLiteral("437");
    }
    // The program's character set stands for the ANSI code page, whatever
    // the locale (the C locale, which has no Windows identifier, has one too).
    items.ansiCodePage = platform::sys::localeCodeset();
    items.thousand = locale.groupSeparator();
    items.decimal = locale.decimalPoint();
    items.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    items.longDateFormat = locale.dateFormat(QLocale::LongFormat);
    items.timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // The date and time separators are derived from the pictures, so the pictures must be filled
    // first.
    items.date = separatorIn(items.shortDateFormat);
    items.time = separatorIn(items.timeFormat);
    items.language = QLocale::languageToString(locale.language());
    items.country = QLocale::territoryToString(locale.territory());
    return items;
}

void Initialize() { Initialize(ItemsOf(QLocale())); }

void Initialize(const LocaleItems& items) {
    // Start from empty settings, then store the source: GetLocaleSeparators and
    // AcquireSystemShortDateFormat take no arguments and read what is stored here.
    settings = LocaleSettings();
    settings.source = items;
    settings.localeId = items.localeId;
    GetLocaleSeparators();
    Common::DebugLog(QStringLiteral("LocaleInfo.Initialize: decimal symbol       : ") + settings.decimal +
                     asciiSuffix(settings.decimal));
    Common::DebugLog(QStringLiteral("LocaleInfo.Initialize: digit grouping symbol: ") + settings.thousand +
                     asciiSuffix(settings.thousand));
    Common::DebugLog(QStringLiteral("LocaleInfo.Initialize: date separator       : ") + settings.date +
                     asciiSuffix(settings.date));
    Common::DebugLog(QStringLiteral("LocaleInfo.Initialize: time separator       : ") + settings.time +
                     asciiSuffix(settings.time));
    // These are the single characters left by readSeparator, not the raw items. Two empty items
    // therefore compare equal as well, both being NUL. The warning does not stop the
    // initialisation; the remaining settings are still filled.
    if (settings.thousand == settings.decimal) {
        const QString title = QStringLiteral("Varnoke");
        const QString text = QStringLiteral(
            "Your PC's regional options are incorrectly configured: its 'digit grouping symbol' and 'decimal "
            "symbol' are identical. This may prevent correct operation of Varnoke; you can rectify this via the "
            "Windows Control panel's Regional Options applet");
        if (warningHook)
            warningHook(title, text);
        else
            Common::WriteErrorLog(QStringLiteral("LocaleInfo.Initialize: ") + text);
    }
    AcquireSystemShortDateFormat();
    Common::DebugLog(QStringLiteral("LocaleInfo.Initialize: short date format    : ") + settings.shortDateFormat);
    // The identifier equals the one just stored, so the lookup answers from the same items.
    // Identifier 0 is refused by the lookup, hence the direct read for the C locale.
    settings.ansiCodePage = settings.localeId != 0 ? GetUserLocaleInfo(settings.localeId, LOCALE_IDEFAULTANSICODEPAGE)
                                                   : items.ansiCodePage;
    if (settings.ansiCodePage.isEmpty())
        settings.ansiCodePage = QStringLiteral("?");
}

// Prints the stored settings and does not read the locale again.
void Display() {
    Common::DebugLog(QStringLiteral("LocaleInfo.Display: decimal symbol          : ") + settings.decimal +
                     asciiSuffix(settings.decimal));
    Common::DebugLog(QStringLiteral("LocaleInfo.Display: digit grouping symbol   : ") + settings.thousand +
                     asciiSuffix(settings.thousand));
    Common::DebugLog(QStringLiteral("LocaleInfo.Display: date separator          : ") + settings.date +
                     asciiSuffix(settings.date));
    Common::DebugLog(QStringLiteral("LocaleInfo.Display: time separator          : ") + settings.time +
                     asciiSuffix(settings.time));
    Common::DebugLog(QStringLiteral("LocaleInfo.Display: short date format       : ") + settings.shortDateFormat);
}

qint32 GetLocaleID() { return settings.localeId; }

QString GetLocaleLanguage() {
    return settings.localeId == 0 ? QStringLiteral("?") : GetUserLocaleInfo(settings.localeId, LOCALE_SENGLANGUAGE);
}

QString GetLocaleCountry() {
    return settings.localeId == 0 ? QStringLiteral("?") : GetUserLocaleInfo(settings.localeId, LOCALE_SENGCOUNTRY);
}

QString GetLocaleOEMCodePage() {
    return settings.localeId == 0 ? QStringLiteral("?")
                                  : GetUserLocaleInfo(settings.localeId, LOCALE_IDEFAULTCODEPAGE);
}

QString GetLocaleANSICodePage() { return settings.ansiCodePage; }
QString GetLocaleThousandSeparator() { return settings.thousand; }
QString GetLocaleDecimalSeparator() { return settings.decimal; }
QString GetLocaleThousandSeparatorBytes() { return settings.thousandBytes; }
QString GetLocaleDecimalSeparatorBytes() { return settings.decimalBytes; }
QString GetLocaleTimeSeparator() { return settings.time; }
QString GetLocaleDateSeparator() { return settings.date; }
QString GetSystemShortDateFormat() { return settings.shortDateFormat; }

bool ShortDateFormatShowsWeekday() {
    // Three letters in a row are enough, so "dddd" (the full day name) counts too, while
    // "dd/MM/yyyy" does not.
    return settings.shortDateFormat.toLower().contains(QLatin1String("ddd"));
}

// A separator that could not be read (empty, or the NUL of an empty item)
// takes part in no conversion, so a number text never gains NUL characters.
static bool usable(const QString& separator) { return !separator.isEmpty() && separator[0] != QChar(0); }

QString ConvertLocaleNumericString(const QString& text) {
    // The locale's form is the standard form here, so the text can go back unchanged.
    if (settings.decimal == QLatin1String(".") && settings.thousand == QLatin1String(","))
        return text;
    QString result;
    result.reserve(text.size());
    // One pass over the input, so a symbol just written is not converted again. With "." for
    // grouping and "," for decimals, "1,234.5" becomes "1.234,5"; two replacements in a row over
    // the whole text would merge both marks into one.
    for (const QChar c : text) {
        if (c == QLatin1Char(',') && usable(settings.thousand))
            result += settings.thousand;
        else if (c == QLatin1Char('.') && usable(settings.decimal))
            result += settings.decimal;
        else
            result += c;
    }
    return result;
}

QString ConvertStandardNumericString(const QString& text) {
    QString result;
    result.reserve(text.size());
    // The reverse pass: with "." for grouping and "," for decimals, "1.234,5" becomes "1,234.5".
    // Grouping is tested first, so when both symbols are the same character each occurrence
    // becomes ",".
    for (const QChar c : text) {
        if (usable(settings.thousand) && c == settings.thousand[0])
            result += QLatin1Char(',');
        else if (usable(settings.decimal) && c == settings.decimal[0])
            result += QLatin1Char('.');
        else
            result += c;
    }
    return result;
}

QString GetUserLocaleInfo(qint32 locale, qint32 item) {
    // The user's own locale is answered from the stored items, which may have been handed to
    // Initialize by the caller and need not match any QLocale. The test for 0 keeps the C locale's
    // identifier from matching.
    if (locale == LOCALE_USER_DEFAULT || (locale != 0 && locale == settings.source.localeId))
        return itemText(settings.source, item);
    // Any other locale is found by its identifier and its items are built afresh on each call. The
    // shared identifier of unlisted locales is not in the table, so it gives an empty text unless
    // it is the user's own.
    for (auto it = knownIdentifiers().constBegin(); it != knownIdentifiers().constEnd(); ++it)
        if (it.value() == locale)
            return itemText(ItemsOf(QLocale(it.key())), item);
    return QString();
}

// Needs settings.source to be filled. Only the grouping and decimal symbols keep a byte form.
void GetLocaleSeparators() {
    const LocaleItems& items = settings.source;
    readSeparator(items.thousand, settings.thousand, &settings.thousandBytes);
    readSeparator(items.decimal, settings.decimal, &settings.decimalBytes);
    readSeparator(items.date, settings.date, nullptr);
    readSeparator(items.time, settings.time, nullptr);
}

void AcquireSystemShortDateFormat() {
    settings.shortDateFormat = GetUserLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE);
}

void SetWarningHook(std::function<void(const QString&, const QString&)> hook) { warningHook = std::move(hook); }

} // namespace LocaleInfo
