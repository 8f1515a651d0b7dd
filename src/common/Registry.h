#pragma once

#include "platform/settings/SettingsStore.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

// A wrapper of the registry tree through which a caller addresses one value
// by root key, key path and value name, reads or writes it as a typed value,
// creates, tests, deletes and enumerates keys, and registers file types.
// Set ClassKey, SectionKey, ValueKey (and valueType before a write), then
// perform one operation. Values are texts (QString), 32-bit integers (int;
// 16-bit integers are accepted for writes) or byte arrays (QByteArray).
//
// Failures are raised as platform::Error with the numbers below; reading a
// missing key or value gives Default instead.
class cRegistry {
public:
    static constexpr int kKeyError = 26001;
    static constexpr int kWriteRefused = -2147194455;   // 0x800469a9
    static constexpr int kEnumerateFailed = -2147194454; // 0x800469aa
    static constexpr int kBadItemList = -2147194452;     // 0x800469ac
    static constexpr int kClassMissing = -2147194451;    // 0x800469ad

    explicit cRegistry(const platform::SettingsStore& store = platform::SettingsStore());

    // The instance the program shares, created on first use.
    static cRegistry& Instance();

    // Another computer whose registry Value reads and writes; a name shorter
    // than 3 characters is stored empty, any other gets "\\" in front. No
    // remote registry is reachable here: reads then give Default and writes
    // raise kKeyError.
    QString Machine() const { return machine_; }
    void SetMachine(const QString& name);

    // The key SectionKey under ClassKey exists.
    bool KeyExists() const;
    bool CreateKey();
    bool DeleteKey();
    bool DeleteValue();

    // Reads ValueKey of SectionKey under ClassKey and sets valueType to the
    // type found: text for 1 and 7 (a list as its strings each followed by a
    // NUL), text with environment references expanded for 2, int for 4 and 5,
    // bytes for any other type. Default when it cannot be read.
    QVariant Value();
    // Writes by valueType: 1/2 as text (stored as 2 when it holds a %...%
    // reference, else as 1), 3 bytes, 4/5 a 32-bit number; creates the key.
    void SetValue(const QVariant& value);

    // Names of the key's values and direct subkeys; count is their number.
    bool EnumerateValues(QStringList& names, int& count) const;
    bool EnumerateSections(QStringList& names, int& count) const;

    // Registers a file extension (without the dot) for an executable, under
    // HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE\SOFTWARE\Classes. A negative
    // icon index writes no DefaultIcon.
    void CreateEXEAssociation(const QString& exePath, const QString& className, const QString& classDescription,
                              const QString& fileExt, const QString& openMenuText = QString(),
                              bool supportPrint = false, const QString& printMenuText = QString(),
                              bool supportNew = false, const QString& newMenuText = QString(),
                              bool supportInstall = false, const QString& installMenuText = QString(),
                              int defaultIcon = -1);
    // Adds verbs to a registered class: items taken three at a time as verb
    // name, menu text and command.
    void CreateAdditionalEXEAssociations(const QString& className, const QStringList& items);

    int valueType() const { return valueType_; }
    void SetValueType(int type) { valueType_ = type; }
    quint32 ClassKey() const { return classKey_; }
    void SetClassKey(quint32 root) { classKey_ = root; }
    QString SectionKey() const { return sectionKey_; }
    void SetSectionKey(const QString& path) { sectionKey_ = path; }
    QString ValueKey() const { return valueKey_; }
    void SetValueKey(const QString& name) { valueKey_ = name; }
    QVariant Default() const { return default_; }
    void SetDefault(const QVariant& value) { default_ = value; }

    // Sets the five properties, then reads or writes Value. A write of type 1
    // whose new value is empty text writes the default instead.
    QVariant ValueEx(quint32 classKey, const QString& sectionKey, const QString& valueKey, int valueType,
                     const QVariant& defaultValue);
    void SetValueEx(quint32 classKey, const QString& sectionKey, const QString& valueKey, int valueType,
                    const QVariant& defaultValue, const QVariant& newValue);

private:
    void SetClassesValue(const QString& path, const QString& value);
    QString rootText() const;

    platform::SettingsStore store_;
    QString machine_;
    quint32 classKey_ = 0;
    QString sectionKey_;
    QString valueKey_;
    int valueType_ = 0;
    QVariant default_;
};
