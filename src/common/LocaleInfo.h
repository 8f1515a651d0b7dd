#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <functional>

// The user locale's separators and short date format, read once at start-up,
// and the conversion of number texts between the standard form ("." decimal
// mark, "," grouping) used by files, services and the database and the
// locale's form shown to and typed by the operator.
//
// The values come from QLocale() (the default locale, the system's unless
// QLocale::setDefault changed it). The locale identifier is the Windows LCID
// of the locale where it has one, 0x1000 (a locale without an identifier)
// otherwise, and 0 for the C locale. The code pages are the program's fixed
// pages: ANSI 1252, OEM 437.
namespace LocaleInfo {

// Windows locale item numbers understood by GetUserLocaleInfo.
inline constexpr qint32 LOCALE_USER_DEFAULT = 0x0400;
inline constexpr qint32 LOCALE_SDECIMAL = 0x000E;
inline constexpr qint32 LOCALE_STHOUSAND = 0x000F;
inline constexpr qint32 LOCALE_IDEFAULTCODEPAGE = 0x000B;
inline constexpr qint32 LOCALE_SDATE = 0x001D;
inline constexpr qint32 LOCALE_STIME = 0x001E;
inline constexpr qint32 LOCALE_SSHORTDATE = 0x001F;
inline constexpr qint32 LOCALE_SLONGDATE = 0x0020;
inline constexpr qint32 LOCALE_SENGLANGUAGE = 0x1001;
inline constexpr qint32 LOCALE_SENGCOUNTRY = 0x1002;
inline constexpr qint32 LOCALE_STIMEFORMAT = 0x1003;
inline constexpr qint32 LOCALE_IDEFAULTANSICODEPAGE = 0x1004;

// Identifier given to a locale that has no Windows identifier.
inline constexpr qint32 LOCALE_CUSTOM_UNSPECIFIED = 0x1000;

// The raw items of a locale, as the system would answer them.
struct LocaleItems {
    qint32 localeId = 0;
    QString thousand;        // LOCALE_STHOUSAND
    QString decimal;         // LOCALE_SDECIMAL
    QString date;            // LOCALE_SDATE
    QString time;            // LOCALE_STIME
    QString shortDateFormat; // LOCALE_SSHORTDATE, a picture such as d/M/yyyy
    QString timeFormat;      // LOCALE_STIMEFORMAT
    QString longDateFormat;  // LOCALE_SLONGDATE
    QString language;        // English name of the language
    QString country;         // English name of the country
    QString ansiCodePage;
    QString oemCodePage;
};

// The items of a Qt locale.
LocaleItems ItemsOf(const QLocale& locale);

// Reads the items of QLocale() and fills the module state; warns when the
// grouping and decimal symbols are equal.
void Initialize();
// The same, from the given items (tests, and a locale chosen by the caller).
void Initialize(const LocaleItems& items);

// Repeats the locale values as five debug lines.
void Display();

qint32 GetLocaleID();
QString GetLocaleLanguage();
QString GetLocaleCountry();
QString GetLocaleOEMCodePage();
QString GetLocaleANSICodePage();
QString GetLocaleThousandSeparator();
QString GetLocaleDecimalSeparator();
// "<code of the first character><code of the second>" in Windows-1252 codes;
// a one-character separator reads <code><0>.
QString GetLocaleThousandSeparatorBytes();
QString GetLocaleDecimalSeparatorBytes();
QString GetLocaleTimeSeparator();
QString GetLocaleDateSeparator();
QString GetSystemShortDateFormat();

// True when the short date format shows the day of the week ("ddd"), with
// which the program cannot read the dates it shows; start-up refuses to run.
bool ShortDateFormatShowsWeekday();

// Standard form to the locale's form: "," becomes the grouping symbol and "."
// the decimal symbol, both at once.
QString ConvertLocaleNumericString(const QString& text);
// The locale's form to standard form.
QString ConvertStandardNumericString(const QString& text);

// An item of a locale (LOCALE_USER_DEFAULT or the identifier read at start-up
// for the user's locale); empty when the locale or the item is unknown.
QString GetUserLocaleInfo(qint32 locale, qint32 item);

// Reads the four separators and the two byte forms from the user locale.
void GetLocaleSeparators();
// Reads the short date format from the user locale.
void AcquireSystemShortDateFormat();

// Shows the warning about equal separators; set by the user-interface layer.
// Unset, the warning is written to the error log instead.
void SetWarningHook(std::function<void(const QString& title, const QString& text)> hook);

} // namespace LocaleInfo
