#pragma once

#include "platform/settings/SettingsStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Predefined root keys, by their handle values.
namespace hkey {
inline constexpr quint32 CLASSES_ROOT = 0x80000000u;
inline constexpr quint32 CURRENT_USER = 0x80000001u;
inline constexpr quint32 LOCAL_MACHINE = 0x80000002u;
inline constexpr quint32 USERS = 0x80000003u;
inline constexpr quint32 PERFORMANCE_DATA = 0x80000004u;
inline constexpr quint32 CURRENT_CONFIG = 0x80000005u;
inline constexpr quint32 DYN_DATA = 0x80000006u;
} // namespace hkey

// Registry value types.
namespace regtype {
inline constexpr int NONE = 0;
inline constexpr int SZ = 1;
inline constexpr int EXPAND_SZ = 2;
inline constexpr int BINARY = 3;
inline constexpr int DWORD = 4;
inline constexpr int DWORD_BIG_ENDIAN = 5;
inline constexpr int LINK = 6;
inline constexpr int MULTI_SZ = 7;
} // namespace regtype

// One registry value. Which member holds the data depends on the type:
// text for 1 and 2, strings for 7, number for 4 and 5 (for 5 the value the
// big-endian bytes stand for), bytes for every other type.
struct RegistryValue {
    int type = regtype::SZ;
    QString text;
    QStringList strings;
    qint32 number = 0;
    QByteArray bytes;

    static RegistryValue fromText(const QString& text, int type = regtype::SZ);
    static RegistryValue fromNumber(qint32 number, int type = regtype::DWORD);
    static RegistryValue fromStrings(const QStringList& strings);
    static RegistryValue fromBytes(const QByteArray& bytes, int type = regtype::BINARY);
    bool operator==(const RegistryValue& other) const;
};

// A registry of keys and named values under the predefined roots, kept as one
// INI file per root in SettingsStore::registryFolder(). Key paths use "\" as
// separator; key and value names match without regard to case and keep the
// spelling they were first written with. The empty path is the root itself;
// the empty value name is the key's unnamed default value.
//
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<App>\<Section> is
// the application settings of the SettingsStore, so both views always agree:
// there, keys deeper than a section do not exist, and values are text
// (writing REG_SZ or REG_EXPAND_SZ stores the text; other types are refused;
// reads give REG_SZ).
//
// No call throws: failures answer false, nullopt or an empty list.
class RegistryTree {
public:
    RegistryTree() = default;
    explicit RegistryTree(const SettingsStore& store) : store_(store) {}

    static bool isPredefinedRoot(quint32 root);
    // "HKEY_CURRENT_USER" and so on; empty for an unknown handle.
    static QString rootName(quint32 root);

    bool keyExists(quint32 root, const QString& path) const;
    // Creates the key and any missing parents (true also when it existed).
    bool createKey(quint32 root, const QString& path);
    // Deletes the key with its values. A key with subkeys is deleted only when
    // recursive is set (then with all below it). A root cannot be deleted.
    bool deleteKey(quint32 root, const QString& path, bool recursive = false);

    std::optional<RegistryValue> value(quint32 root, const QString& path, const QString& name) const;
    // Writes the value, creating the key when missing.
    bool setValue(quint32 root, const QString& path, const QString& name, const RegistryValue& value);
    // False when the key or the value is absent.
    bool deleteValue(quint32 root, const QString& path, const QString& name);

    // Names as stored; empty when the key is absent.
    QStringList valueNames(quint32 root, const QString& path) const;
    QStringList subkeyNames(quint32 root, const QString& path) const;

    // The key under HKEY_CURRENT_USER that holds the application settings.
    static QString programSettingsPath() { return QStringLiteral("Software\\VB and VBA Program Settings"); }

private:
    SettingsStore store_;
};

} // namespace platform
