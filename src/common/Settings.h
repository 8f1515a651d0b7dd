#pragma once

#include <QString>
#include <utility>
#include <vector>
#include <QtGlobal>
#include <optional>

// The program settings store: texts addressed by application name, section
// and key (names match without regard to case). Every setting is read
// through a typed getter that takes its default as a text and never fails,
// and written with SaveSetting. Passwords and keys (credential settings) are
// kept in protected form and never reach the debug log in clear; at the first
// read of an application's settings in the run, any it holds in clear text is
// protected.
namespace Common {

// A number in the user's locale, rounded half to even; the default when the
// stored text is absent, empty or does not convert.
qint16 GetIntegerSetting(const QString& appName, const QString& section, const QString& key,
                         const QString& defaultValue);
qint32 GetLongSetting(const QString& appName, const QString& section, const QString& key,
                      const QString& defaultValue);
// "True"/"False" in any case, or a number (0 false, any other true).
bool GetBooleanSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& defaultValue);
float GetSingleSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& defaultValue);
// An OLE date from a date, a time or both in the user's locale.
double GetDateSetting(const QString& appName, const QString& section, const QString& key,
                      const QString& defaultValue);
QString GetStringSetting(const QString& appName, const QString& section, const QString& key,
                         const QString& defaultValue);

// Creates the application, section and key as needed and replaces the value.
// Throws platform::Error when the store cannot be written.
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
// Several keys of one section, as SaveSetting does each, in one write.
void SaveSettings(const QString& appName, const QString& section,
                  const std::vector<std::pair<QString, QString>>& entries);

// The keys of a section and their stored texts, in the store's order, read at
// once (credentials in their protected form); empty when the section is
// absent or cannot be read. For code that keeps what it built from a section
// while the section stays the same.
std::vector<std::pair<QString, QString>> GetSectionSettings(const QString& appName, const QString& section);
// Counts the writes of SaveSetting and SaveSettings in the run: what was read
// of a section at once is still what is stored while the count stays.
quint64 SettingsWriteCount();

// A password or key: a key whose name contains "Password" in any case,
// Services\ClubLogAPIKey, or any key of the sections "LoTWPasswords" and
// "eQSLPasswords".
bool IsCredentialSetting(const QString& section, const QString& key);

// "********" for a non-empty credential, the empty text for an empty one.
QString MaskCredential(const QString& value);

// A credential kept outside the settings store (a log's own settings): its
// protected form under the settings' key file (throws platform::Error as
// SettingsStore::protectText), and the clear text of such a form (nullopt
// when it does not open). A key file that is refused (readable by others) is
// told to the operator once in the run, here as in the getters.
QString ProtectCredential(const QString& clear);
std::optional<QString> UnprotectCredential(const QString& stored);

// Forgets which applications' credentials were looked over and whether a
// refused key file was told (tests).
void ResetSettingsState();

} // namespace Common

// Reads of arbitrary registry keys that do not belong to the settings store.
namespace Registry {

// Whether the key has a value whose name contains valueName (case-sensitive).
// An empty key path searches the root itself.
bool KeyValuePresent(quint32 rootKey, const QString& keyPath, const QString& valueName);

// The data of the first value whose name contains valueName, as text: text
// values as stored, a list of texts with NUL between them, a 32-bit number
// in decimal; the empty text for any other type or when nothing matches.
QString GetKeyValue(quint32 rootKey, const QString& keyPath, const QString& valueName);

} // namespace Registry
