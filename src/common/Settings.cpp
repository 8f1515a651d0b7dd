/*
 * Reads settings as texts, turns them into typed values, and writes them back with passwords and
 * keys in protected form. A typed getter runs typedSetting, which takes its text from workingText
 * and readStored, converts it and falls back to the default. Trouble with a settings file or the
 * key file is told to the operator on the way, and SettingsState remembers what has been done in
 * the run. Saves raise a counter by which a caller can see that a section it read earlier is still
 * current. The Registry functions at the end stand apart and find values by a part of their name.
 */
#include "common/Settings.h"

#include "common/ErrorLog.h"
#include "platform/core/Error.h"
#include "common/LocaleInfo.h"
#include "common/LocaleText.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "platform/settings/RegistryTree.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "common/TextHelpers.h"

#include <QLocale>
#include <QSet>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace Common {

namespace {

// Marks a read that failed without a positive error number. It is no number, date or Boolean word,
// so the converters refuse it and typedSetting gives the default, while GetStringSetting returns
// it as it is.
const QString kUninitialized = QStringLiteral("~uninitialized~");

// Tells the operator, once each, of the settings files the store could not
// read in full and set aside, and notes them in the error log.
void tellUnreadableSettings() {
    for (const platform::SettingsStore::UnreadableFile& f : platform::SettingsStore::takeUnreadableFiles()) {
        // The try stands inside the loop, so that a failure to log or show one file does not keep
        // the operator from hearing of the next.
        try {
            WriteErrorLog(QStringLiteral("Common.Settings: the settings file ") + f.file +
                          QStringLiteral(" could not be read in full") +
                          (f.keptAs.isEmpty() ? QStringLiteral(" and could not be moved aside")
                                              : QStringLiteral(" and is kept as ") + f.keptAs));
            QString text = QStringLiteral("Varnoke could not read the settings file\r\n\r\n") + f.file +
                           QStringLiteral("\r\n\r\n");
            // An empty keptAs means that the file could not be moved aside; the log line and the
            // message both choose their wording by it.
            if (f.keptAs.isEmpty())
                text += QStringLiteral("in full, and could not move it aside. ");
            else
                text += QStringLiteral("in full. The file is kept unchanged as\r\n\r\n") + f.keptAs +
                        QStringLiteral("\r\n\r\n");
            text += f.salvaged > 0 ? QStringLiteral("Varnoke goes on with the %1 settings it could read; the others "
                                                    "take their defaults.")
                                         .arg(f.salvaged)
                                   : QStringLiteral("Varnoke goes on with its default settings.");
            platform::Dialogs::current().msgBox(text, platform::vbOKOnly | platform::vbExclamation,
                                                QStringLiteral("Varnoke settings"));
        } catch (const std::exception& e) {
            ReportError(e, QStringLiteral("Common.TellUnreadableSettings"));
        }
    }
}

// What the settings module keeps for the run: the applications whose
// credentials have been looked over, and whether the operator has been told
// that the key file is refused.
struct SettingsState {
    QSet<QString> credentialsSwept; // application names, upper case
    bool keyFileProblemTold = false;
};

// The state is built at the first call, so it does not depend on the order in which static objects
// of the program are initialised.
SettingsState& settingsState() {
    static SettingsState state;
    return state;
}

// Tells the operator, once in the run, that the key file protecting the
// credentials is refused, so that they read as empty and none can be kept.
void tellKeyFileProblem(const platform::SettingsStore& store) {
    SettingsState& state = settingsState();
    const std::optional<QString> problem = store.keyFileProblem();
    // Without a problem the flag stays down, so a key file that is refused later in the run is
    // still told.
    if (!problem || state.keyFileProblemTold)
        return;
    // Raised before the log and the message box, so that a failure in either, or another read
    // while the box is open, does not bring the message up again.
    state.keyFileProblemTold = true;
    const QString path = store.keyFilePath();
    try {
        WriteErrorLog(QStringLiteral("Common.Settings: the key file ") + path + u' ' + *problem +
                      QStringLiteral("; protected passwords and keys are not read"));
        platform::Dialogs::current().msgBox(
            QStringLiteral("Varnoke keeps your passwords and keys protected by the key file\r\n\r\n") + path +
                QStringLiteral("\r\n\r\nwhich ") + *problem +
                QStringLiteral(". Varnoke does not use a key file that is not private to you, so your stored "
                               "passwords and keys cannot be read, and none can be stored, until only you can "
                               "read it:\r\n\r\nchmod 600 \"") +
                path + u'"',
            platform::vbOKOnly | platform::vbCritical, QStringLiteral("Varnoke passwords"));
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.TellKeyFileProblem"));
    }
}

// Protects, at the first read of an application's settings in the run, every
// credential it keeps in clear text (written by hand or by an older release),
// whether or not the program reads it later (the passwords of accounts other
// than the current one).
void protectClearCredentials(platform::SettingsStore& store, const QString& app) {
    QSet<QString>& swept = settingsState().credentialsSwept;
    if (swept.contains(app.toUpper()))
        return;
    // Marked before the work starts: a sweep that fails is not repeated at later reads, and a read
    // made during the sweep does not start a second one. Upper case is used because application
    // names match without regard to case.
    swept.insert(app.toUpper());
    try {
        for (const QString& section : store.sections(app))
            for (const QString& key : store.keys(app, section)) {
                if (!IsCredentialSetting(section, key))
                    continue;
                const std::optional<QString> stored = store.getSetting(app, section, key);
                // Empty texts hold nothing to protect, and a text already in protected form must
                // not be protected a second time, or opening it once would no longer give the
                // clear text.
                if (stored && !stored->isEmpty() && !platform::SettingsStore::isProtectedText(*stored))
                    store.setProtected(app, section, key, *stored);
            }
    } catch (const std::exception& e) {
        // The first failure ends the sweep for this application. Credentials it did not reach stay
        // as they are until readStored meets them one by one.
        ReportError(e, QStringLiteral("Common.ProtectCredentialSettings, App = ") + app);
        tellKeyFileProblem(store);
    }
}

// The stored clear text of a setting, or nullopt when it is absent. A
// credential is read from its protected form; one found in clear text (put
// there by hand or by an older release) is returned and stored protected.
std::optional<QString> readStored(const QString& app, const QString& section, const QString& key) {
    platform::SettingsStore store;
    // The text is fetched before the sweep below. At the first read in the run a clear credential
    // therefore still arrives in clear, and takes the last branch even if the sweep has just
    // stored it protected.
    std::optional<QString> stored = store.getSetting(app, section, key);
    tellUnreadableSettings();
    protectClearCredentials(store, app);
    // An absent key must stay nullopt rather than become an empty text, since workingText gives
    // the default for the one and the stored text for the other.
    if (!stored || !IsCredentialSetting(section, key))
        return stored;
    if (platform::SettingsStore::isProtectedText(*stored)) {
        std::optional<QString> clear = store.protectedValue(app, section, key);
        // A protected form that does not open counts as absent, so the getter gives its default.
        // The operator hears of it here if the key file is the cause.
        if (!clear)
            tellKeyFileProblem(store);
        return clear;
    }
    // A failure to protect is reported but does not cost the caller the value: the clear text is
    // returned either way.
    try {
        store.setProtected(app, section, key, *stored);
    } catch (const std::exception& e) {
        ReportError(e, QStringLiteral("Common.ProtectCredentialSetting, Section = ") + section + QStringLiteral(", Key = ") + key);
        tellKeyFileProblem(store);
    }
    return stored;
}

// Steps 1 and 2 of every getter: the stored text, the default for an absent
// key, the default after a failed read with a positive error number, and the
// sentinel after any other failure.
QString workingText(const QString& app, const QString& section, const QString& key, const QString& defaultValue) {
    try {
        const std::optional<QString> stored = readStored(app, section, key);
        return stored ? *stored : defaultValue;
    } catch (const std::exception& e) {
        // The exception ends here, which is what lets the getters promise not to fail on a bad
        // read.
        return ErrorNumber(e) > 0 ? defaultValue : kUninitialized;
    }
}

// The conversion of one getter: 0 on success, else the failure number.
template <typename T>
using Converter = int (*)(const QString&, T&);

int toWhole(const QString& text, double low, double high, double& out) {
    double v = 0;
    if (!LocaleTextToNumber(text, v))
        return platform::err::TypeMismatch;
    v = std::nearbyint(v); // halves go to the even neighbour
    if (v < low || v > high)
        return platform::err::Overflow;
    out = v;
    return 0;
}

int toInteger(const QString& text, qint16& out) {
    double v = 0;
    // With halves going to the even neighbour, 32767.5 becomes 32768 and overflows, while -32768.5
    // becomes -32768 and is accepted.
    const int failure = toWhole(text, -32768.0, 32767.0, v);
    if (failure == 0)
        out = static_cast<qint16>(v);
    return failure;
}

int toLong(const QString& text, qint32& out) {
    double v = 0;
    const int failure = toWhole(text, -2147483648.0, 2147483647.0, v);
    // The cast is made after success alone, when v is known to be whole and within 32 bits;
    // converting a double outside the range would be undefined.
    if (failure == 0)
        out = static_cast<qint32>(v);
    return failure;
}

int toBoolean(const QString& text, bool& out) {
    const QString t = text.trimmed();
    // The two words are tried before the number, and they are the English ones in any locale,
    // matching what TrueFalseText writes.
    if (t.compare(u"True", Qt::CaseInsensitive) == 0) {
        out = true;
        return 0;
    }
    if (t.compare(u"False", Qt::CaseInsensitive) == 0) {
        out = false;
        return 0;
    }
    double v = 0;
    if (!LocaleTextToNumber(t, v))
        return platform::err::TypeMismatch;
    // The number is not rounded first, so 0.4 counts as true, as does -1; just zero is false.
    out = v != 0;
    return 0;
}

int toSingle(const QString& text, float& out) {
    double v = 0;
    if (!LocaleTextToNumber(text, v))
        return platform::err::TypeMismatch;
    // Checked while still a double, because narrowing a value beyond the float range is undefined.
    // 1E39 is refused, as the largest float is about 3.4E38. Digits beyond float precision are
    // rounded without a failure.
    if (std::fabs(v) > double(std::numeric_limits<float>::max()))
        return platform::err::Overflow;
    out = static_cast<float>(v);
    return 0;
}

// The conversion has a single way to fail, so any text that is not a date gives the type mismatch
// number.
int toDate(const QString& text, double& out) { return LocaleTextToDate(text, out) ? 0 : platform::err::TypeMismatch; }

QString withLocaleDecimal(QString text) {
    // For a comma locale 1.5 becomes 1,5. An empty separator leaves the point in place, and of a
    // longer one the first character is used.
    const QString dec = LocaleInfo::GetLocaleDecimalSeparator();
    if (!dec.isEmpty() && dec != u".")
        text.replace(u'.', dec.at(0));
    return text;
}

// The getters pass the bare name format, and the type T of typedSetting picks the overload. A new
// value type needs its own overload here or a function named outright, as formatDate is.
QString format(qint16 v) { return QString::number(v); }
QString format(qint32 v) { return QString::number(v); }
QString format(bool v) { return Common::TrueFalseText(v); }

QString format(float v) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f shows as 0.1 and not 0.100000001. It adds no closing NUL, hence the explicit length.
    // The upper case turns 1e+20 into 1E+20.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return withLocaleDecimal(QString::fromLatin1(buffer, r.ptr - buffer).toUpper());
}

// The general date form: date only at midnight, time only on day 0.
QString formatDate(double v) {
    // Day 0 of an OLE date is 30 December 1899. With the picture M/d/yyyy and a colon, 2.25 gives
    // 1/1/1900 6:00:00, 2 gives 1/1/1900, and 0.25 gives 6:00:00.
    const platform::ole::DateParts p = platform::ole::toParts(v);
    const QString sep = LocaleInfo::GetLocaleTimeSeparator().isEmpty() ? QStringLiteral(":")
                                                                        : LocaleInfo::GetLocaleTimeSeparator();
    // The separator is the fourth argument and fills both %4 places at once. Minutes and seconds
    // are padded to two digits, the hour is not.
    const QString time = QStringLiteral("%1%4%2%4%3")
                             .arg(p.hour)
                             .arg(p.minute, 2, 10, QLatin1Char('0'))
                             .arg(p.second, 2, 10, QLatin1Char('0'))
                             .arg(sep);
    QString picture = LocaleInfo::GetSystemShortDateFormat();
    if (picture.isEmpty())
        picture = QStringLiteral("M/d/yyyy");
    // The picture decides the order and the separators; the C locale keeps any month or day names
    // in English.
    const QString date = QLocale::c().toString(QDate(p.year, p.month, p.day), picture);
    const bool hasTime = p.hour || p.minute || p.second;
    // A value of exactly 0 has no time part, so it is shown as the date of day 0 rather than as an
    // empty time.
    if (std::trunc(v) == 0 && hasTime)
        return time;
    return hasTime ? date + u' ' + time : date;
}

template <typename T>
T typedSetting(const char* getter, const char* debugPrefix, const QString& app, const QString& section,
               const QString& key, const QString& defaultValue, Converter<T> convert, QString (*show)(T)) {
    // The text is read before the default is checked, so that the report below can name it.
    const QString working = workingText(app, section, key, defaultValue);
    T fallback{};
    // The default must convert in its own right. If it does not, the fault is reported and the
    // zero value of T is returned, even when the stored text is good: with the default abc, a
    // stored 5 gives 0.
    if (const int failure = convert(defaultValue, fallback)) {
        ReportError(failure, QLatin1String("Common.") + QLatin1String(getter) + QStringLiteral(", SectionName = ") +
                                 section + QStringLiteral(", Key = ") + key + QStringLiteral(", theSetting = ") +
                                 (IsCredentialSetting(section, key) ? MaskCredential(working) : working) +
                                 QStringLiteral(", DefaultValue = ") + defaultValue);
        return T{};
    }
    T result{};
    // A stored text that does not convert gives the default without a report: 40000 read as an
    // Integer with the default 10 gives 10.
    if (convert(working, result) != 0)
        result = fallback;
    if (GetDebug()) {
        // A credential is masked here too, because show would write its converted value into the
        // debug log.
        const QString shown = IsCredentialSetting(section, key) ? MaskCredential(working) : show(result);
        DebugLog(QLatin1String(debugPrefix) + section + QStringLiteral(", Key = ") + key +
                 QStringLiteral(", Result = ") + shown);
    }
    return result;
}

} // namespace

std::vector<std::pair<QString, QString>> GetSectionSettings(const QString& appName, const QString& section) {
    try {
        platform::SettingsStore store;
        auto entries = store.sectionEntries(appName, section);
        tellUnreadableSettings();
        protectClearCredentials(store, appName);
        return entries;
    } catch (const std::exception&) {
        // To the caller a failed read looks the same as an absent section, and nothing is reported
        // here.
        return {};
    }
}

bool IsCredentialSetting(const QString& section, const QString& key) {
    // Reading, saving and logging all ask this one function, so a new kind of credential is added
    // here. The key test looks for a part of the name in any section, while the last two tests
    // cover a whole section whatever its keys are called.
    return key.contains(u"password", Qt::CaseInsensitive) ||
           (section.compare(u"Services", Qt::CaseInsensitive) == 0 &&
            key.compare(u"ClubLogAPIKey", Qt::CaseInsensitive) == 0) ||
           section.compare(u"LoTWPasswords", Qt::CaseInsensitive) == 0 ||
           section.compare(u"eQSLPasswords", Qt::CaseInsensitive) == 0;
}

// The mask has a fixed length, so it does not give away how long the credential is, yet an empty
// one can still be told from a set one.
QString MaskCredential(const QString& value) { return value.isEmpty() ? QString() : QStringLiteral("********"); }

// This getter and the next four differ in their type, converter and display function. The blanks
// in the debug prefixes line up the Section column in the log.
qint16 GetIntegerSetting(const QString& appName, const QString& section, const QString& key,
                         const QString& defaultValue) {
    return typedSetting<qint16>("GetIntegerSetting", "GetIntegerSetting, Section = ", appName, section, key,
                                defaultValue, toInteger, format);
}

qint32 GetLongSetting(const QString& appName, const QString& section, const QString& key,
                      const QString& defaultValue) {
    return typedSetting<qint32>("GetLongSetting", "GetLongSetting,    Section = ", appName, section, key,
                                defaultValue, toLong, format);
}

bool GetBooleanSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& defaultValue) {
    return typedSetting<bool>("GetBooleanSetting", "GetBooleanSetting, Section = ", appName, section, key,
                              defaultValue, toBoolean, format);
}

float GetSingleSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& defaultValue) {
    return typedSetting<float>("GetSingleSetting", "GetSingleSetting,  Section = ", appName, section, key,
                               defaultValue, toSingle, format);
}

// The result is a plain double, so the display function is named outright to show it as a date and
// not as a number.
double GetDateSetting(const QString& appName, const QString& section, const QString& key,
                      const QString& defaultValue) {
    return typedSetting<double>("GetDateSetting", "GetDateSetting,    Section = ", appName, section, key,
                                defaultValue, toDate, formatDate);
}

QString GetStringSetting(const QString& appName, const QString& section, const QString& key,
                         const QString& defaultValue) {
    // No conversion takes place, so a stored empty text is returned as empty and does not give way
    // to the default.
    const QString result = workingText(appName, section, key, defaultValue);
    if (GetDebug())
        DebugLog(QStringLiteral("GetstringSetting,  Section = ") + section + QStringLiteral(", Key = ") + key +
                 QStringLiteral(", Result = ") + (IsCredentialSetting(section, key) ? MaskCredential(result) : result));
    return result;
}

namespace {
quint64 settingsWrites = 0;
} // namespace

quint64 SettingsWriteCount() { return settingsWrites; }

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    // Counted before the write is tried. A failed write also raises the count, which makes a
    // caller reread a section needlessly rather than keep stale values.
    ++settingsWrites;
    // Declared outside the try so that the handler can ask the same store about its key file.
    platform::SettingsStore store;
    try {
        if (IsCredentialSetting(section, key))
            store.setProtected(appName, section, key, value);
        else
            store.saveSetting(appName, section, key, value);
    } catch (...) {
        tellUnreadableSettings(); // a file this write set aside, before the write's own failure
        if (IsCredentialSetting(section, key))
            tellKeyFileProblem(store);
        // The caller gets the original exception; the messages above come in addition to it.
        throw;
    }
    tellUnreadableSettings();
}

void SaveSettings(const QString& appName, const QString& section,
                  const std::vector<std::pair<QString, QString>>& entries) {
    // SaveSetting counts again for each credential, so two credentials and one plain setting raise
    // the count by 3. The number is good for comparing with an earlier one, not for counting
    // calls.
    ++settingsWrites;
    std::vector<std::pair<QString, QString>> plain;
    for (const auto& entry : entries) {
        // Credentials must not enter the joint write, which stores texts as given. They are
        // written first, so if one of them throws, the plain settings of this call are not
        // written.
        if (IsCredentialSetting(section, entry.first))
            SaveSetting(appName, section, entry.first, entry.second);
        else
            plain.push_back(entry);
    }
    if (plain.empty())
        return;
    try {
        platform::SettingsStore().saveSettings(appName, section, plain);
    } catch (...) {
        tellUnreadableSettings();
        throw;
    }
    tellUnreadableSettings();
}

QString ProtectCredential(const QString& clear) {
    platform::SettingsStore store;
    try {
        return store.protectText(clear);
    } catch (...) {
        // The operator is told when the key file is the cause; the caller receives the exception
        // in either case.
        tellKeyFileProblem(store);
        throw;
    }
}

std::optional<QString> UnprotectCredential(const QString& stored) {
    platform::SettingsStore store;
    std::optional<QString> clear = store.unprotectText(stored);
    // A text that does not open for another reason than the key file gives nullopt without a
    // message.
    if (!clear)
        tellKeyFileProblem(store);
    return clear;
}

// The next read of an application sweeps its credentials again. The write count is not part of
// this state and runs on.
void ResetSettingsState() { settingsState() = SettingsState(); }

} // namespace Common

namespace Registry {

namespace {

// The first value of the key whose name contains the wanted text.
std::optional<platform::RegistryValue> findValue(quint32 rootKey, const QString& keyPath, const QString& valueName) {
    platform::RegistryTree tree{platform::SettingsStore()};
    // An empty path means the root itself, so the existence test is skipped for it.
    if (!keyPath.isEmpty() && !tree.keyExists(rootKey, keyPath))
        return std::nullopt;
    for (const QString& name : tree.valueNames(rootKey, keyPath))
        if (name.contains(valueName, Qt::CaseSensitive))
            return tree.value(rootKey, keyPath, name);
    return std::nullopt;
}

} // namespace

bool KeyValuePresent(quint32 rootKey, const QString& keyPath, const QString& valueName) {
    try {
        return findValue(rootKey, keyPath, valueName).has_value();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Registry.KeyValuePresent"));
        // A failed lookup is reported and then answered like a value that is not there.
        return false;
    }
}

QString GetKeyValue(quint32 rootKey, const QString& keyPath, const QString& valueName) {
    try {
        const std::optional<platform::RegistryValue> v = findValue(rootKey, keyPath, valueName);
        if (!v)
            return QString();
        switch (v->type) {
        case platform::regtype::SZ:
        case platform::regtype::EXPAND_SZ:
            return v->text;
        case platform::regtype::MULTI_SZ:
            // The texts a and b give three characters with a NUL in the middle and none at the
            // end, so the result must be handled by its length and not as a C string.
            return v->strings.join(QChar(0));
        case platform::regtype::DWORD:
            return QString::number(v->number);
        default:
            // Other types give the same empty text as a missing value; KeyValuePresent tells the
            // two cases apart.
            return QString();
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("Registry.GetKeyValue"));
        return QString();
    }
}

} // namespace Registry
