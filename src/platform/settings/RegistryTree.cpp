/*
 * Offers a registry-like tree of keys and typed values over two stores. Operations on a key first
 * have locate sort its root and path: application settings go to SettingsStore, the rest to an INI
 * file for each root. There findGroup or makeGroup turns the path into a stored group, names are
 * matched without regard to case, and values pass through serialize and deserialize. Keys leading
 * down to the application settings draw on both stores and exist while any application does.
 * Changes to the root files end in synced, so a failed write comes back as false.
 */
#include "platform/settings/RegistryTree.h"

#include "platform/core/Error.h"
#include "platform/settings/IniNames.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace platform {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Empty parts are dropped, so leading, trailing and doubled backslashes do not matter, and an
// empty path gives no parts, which stands for the root itself.
QStringList splitPath(const QString& path) { return path.split(u'\\', Qt::SkipEmptyParts); }

// Values are kept as "<type>:<payload>": the text for types 1 and 2, the
// decimal number for 4 and 5, every string followed by a NUL for 7, and hex
// digits of the bytes for any other type.
QString serialize(const RegistryValue& v) {
    QString payload;
    switch (v.type) {
    case regtype::SZ:
    case regtype::EXPAND_SZ:
        payload = v.text;
        break;
    case regtype::DWORD:
    case regtype::DWORD_BIG_ENDIAN:
        payload = QString::number(v.number);
        break;
    case regtype::MULTI_SZ:
        // Each string gets its own NUL, the last included, so an empty list (no payload) differs
        // from a list of one empty string (a single NUL).
        for (const QString& s : v.strings)
            payload += s + QChar(0);
        break;
    default:
        payload = QString::fromLatin1(v.bytes.toHex());
        break;
    }
    return QString::number(v.type) + u':' + payload;
}

RegistryValue deserialize(const QString& stored) {
    // Only the first colon divides, so text may hold more of them: "1:a:b" is type 1 with "a:b".
    // With no colon, or one at the very start, ok stays false and the whole is taken as text.
    const qsizetype colon = stored.indexOf(u':');
    bool ok = false;
    const int type = colon > 0 ? stored.left(colon).toInt(&ok) : 0;
    if (!ok || type < 0) // not written by this layer: take it as text
        return RegistryValue::fromText(stored);
    const QString payload = stored.mid(colon + 1);
    switch (type) {
    case regtype::SZ:
    case regtype::EXPAND_SZ:
        return RegistryValue::fromText(payload, type);
    case regtype::DWORD:
    case regtype::DWORD_BIG_ENDIAN:
        return RegistryValue::fromNumber(payload.toInt(), type);
    case regtype::MULTI_SZ: {
        QStringList strings = payload.split(QChar(0));
        // "a", NUL, "b", NUL splits into "a", "b" and an empty piece, which goes. An empty payload
        // splits into one empty piece, so the list ends up empty.
        strings.removeLast(); // the NUL after the last string
        return RegistryValue::fromStrings(strings);
    }
    default:
        return RegistryValue::fromBytes(QByteArray::fromHex(payload.toLatin1()), type);
    }
}

// The stored group path of a key (encoded names joined by "/"), found
// without regard to case; nullopt when any part is missing.
std::optional<QString> findGroup(QSettings& s, const QStringList& parts) {
    // The path grows by one stored name a level. No parts give an empty path, not nullopt: that is
    // the root, and callers skip beginGroup for it.
    QString path;
    for (const QString& part : parts) {
        if (!path.isEmpty())
            s.beginGroup(path);
        const QStringList groups = s.childGroups();
        // beginGroup adds to the current group, so it is undone before the next round begins the
        // longer path from the top.
        if (!path.isEmpty())
            s.endGroup();
        const auto match = ini::findName(groups, part);
        if (!match)
            return std::nullopt;
        path = path.isEmpty() ? *match : path + u'/' + *match;
    }
    return path;
}

// As findGroup, creating what is missing; every level gets the key marker.
QString makeGroup(QSettings& s, const QStringList& parts) {
    QString path;
    for (const QString& part : parts) {
        if (!path.isEmpty())
            s.beginGroup(path);
        const QStringList groups = s.childGroups();
        if (!path.isEmpty())
            s.endGroup();
        // An existing group keeps its stored spelling, so asking for "software" where "Software"
        // exists does not make a second key.
        const QString name = ini::findName(groups, part).value_or(ini::encodeName(part));
        path = path.isEmpty() ? name : path + u'/' + name;
        // QSettings knows a group only by the keys in it. With a marker at each level, a key
        // outlives the removal of its last value or subkey.
        if (!s.contains(path + u'/' + ini::kKeyMarker))
            s.setValue(path + u'/' + ini::kKeyMarker, QString());
    }
    return path;
}

std::optional<QString> findValueName(const QStringList& keys, const QString& name) {
    // The default value has no name to decode and findName skips markers, so it is looked up
    // directly. A value really named "%default" is stored as "%25default" and does not clash with
    // it.
    if (name.isEmpty())
        return keys.contains(ini::kDefaultValue) ? std::optional<QString>(ini::kDefaultValue) : std::nullopt;
    return ini::findName(keys, name);
}

bool synced(QSettings& s) {
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace

// ---- RegistryValue -------------------------------------------------------

RegistryValue RegistryValue::fromText(const QString& text, int type) {
    RegistryValue v;
    v.type = type;
    v.text = text;
    return v;
}

RegistryValue RegistryValue::fromNumber(qint32 number, int type) {
    RegistryValue v;
    v.type = type;
    v.number = number;
    return v;
}

RegistryValue RegistryValue::fromStrings(const QStringList& strings) {
    RegistryValue v;
    v.type = regtype::MULTI_SZ;
    v.strings = strings;
    return v;
}

RegistryValue RegistryValue::fromBytes(const QByteArray& bytes, int type) {
    RegistryValue v;
    v.type = type;
    v.bytes = bytes;
    return v;
}

bool RegistryValue::operator==(const RegistryValue& o) const {
    // The type is part of the value: the same text as SZ and as EXPAND_SZ is not equal.
    if (type != o.type)
        return false;
    switch (type) {
    case regtype::SZ:
    case regtype::EXPAND_SZ:
        return text == o.text;
    case regtype::DWORD:
    case regtype::DWORD_BIG_ENDIAN:
        return number == o.number;
    case regtype::MULTI_SZ:
        return strings == o.strings;
    default:
        return bytes == o.bytes;
    }
}

// ---- RegistryTree --------------------------------------------------------

namespace {

// Where a key path leads: the registry file's tree, or the application
// settings (an application, or one of its sections), or below a section,
// where nothing can exist.
struct Place {
    enum Kind { Invalid, Tree, App, Section, BelowSection } kind = Invalid;
    QStringList parts; // Tree: the path parts
    QString app, section;
    int depthToProgram = -1; // Tree: 0 = the program-settings key, 1 = Software, 2 = the HKCU root; else -1
};

} // namespace

// Sorts a key path into the store that holds it. Only paths under CURRENT_USER that go beyond the
// program-settings key reach the application settings; that key itself and the ones above it stay
// in the tree, with depthToProgram telling how far up they are.
static Place locate(quint32 root, const QString& path) {
    Place p;
    if (!RegistryTree::isPredefinedRoot(root))
        return p;
    const QStringList parts = splitPath(path);
    if (root == hkey::CURRENT_USER) {
        const QStringList program = splitPath(RegistryTree::programSettingsPath());
        // Counts the leading parts shared with the program-settings path, ignoring case. With a
        // two-part program path, two more parts after it name an application and a section.
        qsizetype common = 0;
        while (common < parts.size() && common < program.size() && sameName(parts[common], program[common]))
            ++common;
        if (common == program.size() && parts.size() > program.size()) {
            const QStringList rest = parts.mid(program.size());
            p.app = rest[0];
            if (rest.size() == 1) {
                p.kind = Place::App;
            } else if (rest.size() == 2) {
                p.kind = Place::Section;
                p.section = rest[1];
            } else {
                p.kind = Place::BelowSection;
            }
            return p;
        }
        if (common == parts.size()) // the root, Software, or the program-settings key itself
            p.depthToProgram = int(program.size() - parts.size());
    }
    p.kind = Place::Tree;
    p.parts = parts;
    return p;
}

// For predefined roots only: rootName is empty for any other number, which would make the file
// name a bare ".ini". Callers come here only with a Tree place, which locate gives to predefined
// roots alone.
static QString rootFile(const SettingsStore& store, quint32 root) {
    return store.registryFolder() + u'/' + RegistryTree::rootName(root) + QStringLiteral(".ini");
}

// A range test, which relies on the hkey constants between these two being consecutive; a new root
// also needs its name in rootName.
bool RegistryTree::isPredefinedRoot(quint32 root) { return root >= hkey::CLASSES_ROOT && root <= hkey::DYN_DATA; }

QString RegistryTree::rootName(quint32 root) {
    switch (root) {
    case hkey::CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case hkey::CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case hkey::LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case hkey::USERS: return QStringLiteral("HKEY_USERS");
    case hkey::PERFORMANCE_DATA: return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case hkey::CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    case hkey::DYN_DATA: return QStringLiteral("HKEY_DYN_DATA");
    default: return QString();
    }
}

bool RegistryTree::keyExists(quint32 root, const QString& path) const {
    const Place p = locate(root, path);
    switch (p.kind) {
    case Place::Invalid:
    case Place::BelowSection:
        return false;
    case Place::App:
        return store_.applicationExists(p.app);
    case Place::Section:
        return store_.sectionExists(p.app, p.section);
    case Place::Tree:
        break;
    }
    if (p.parts.isEmpty())
        return true;
    // These keys need not be in the root's file: they exist as the way down to the applications.
    // With no applications the file decides.
    if (p.depthToProgram >= 0 && !store_.applications().isEmpty())
        return true;
    QSettings s(rootFile(store_, root), QSettings::IniFormat);
    return findGroup(s, p.parts).has_value();
}

bool RegistryTree::createKey(quint32 root, const QString& path) {
    const Place p = locate(root, path);
    switch (p.kind) {
    case Place::Invalid:
    case Place::BelowSection:
        return false;
    case Place::App:
    case Place::Section: {
        SettingsStore::writeGatheredFirst();
        const QString file = store_.applicationFile(p.app);
        if (!QDir().mkpath(store_.rootFolder()))
            return false;
        // Opening for writing would empty a file that is there, so only a missing one is made. An
        // empty file is enough for an application without sections.
        if (!QFile::exists(file)) {
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly))
                return false;
        }
        if (p.kind == Place::App || store_.sectionExists(p.app, p.section))
            return true;
        QSettings s(file, QSettings::IniFormat);
        // The marker is the section's only entry at first; without one the INI file could not show
        // an empty section.
        s.setValue(ini::encodeName(p.section) + u'/' + ini::kKeyMarker, QString());
        return synced(s);
    }
    case Place::Tree:
        break;
    }
    if (p.parts.isEmpty())
        return true;
    if (!QDir().mkpath(store_.registryFolder()))
        return false;
    QSettings s(rootFile(store_, root), QSettings::IniFormat);
    // Parts already there are kept as they are, so creating an existing key also gives true.
    makeGroup(s, p.parts);
    return synced(s);
}

bool RegistryTree::deleteKey(quint32 root, const QString& path, bool recursive) {
    const Place p = locate(root, path);
    switch (p.kind) {
    case Place::Invalid:
    case Place::BelowSection:
        return false;
    case Place::App:
        SettingsStore::writeGatheredFirst();
        // Without recursive, an application that still has sections stays, like a tree key with
        // subkeys. Removing it deletes its whole file.
        if (!store_.applicationExists(p.app) || (!recursive && !store_.sections(p.app).isEmpty()))
            return false;
        return QFile::remove(store_.applicationFile(p.app));
    // Nothing can exist below a section, so recursive makes no difference here; its values go with
    // it.
    case Place::Section: {
        SettingsStore::writeGatheredFirst();
        if (!store_.sectionExists(p.app, p.section))
            return false;
        QSettings s(store_.applicationFile(p.app), QSettings::IniFormat);
        const auto group = ini::findName(s.childGroups(), p.section);
        s.remove(*group);
        return synced(s);
    }
    case Place::Tree:
        break;
    }
    // A root cannot go, nor the keys above the application settings while any exist.
    if (p.parts.isEmpty() || (p.depthToProgram >= 0 && !store_.applications().isEmpty()))
        return false;
    QSettings s(rootFile(store_, root), QSettings::IniFormat);
    const auto group = findGroup(s, p.parts);
    if (!group)
        return false;
    s.beginGroup(*group);
    // Only subkeys hold back a delete that is not recursive; values do not.
    const bool hasSubkeys = !s.childGroups().isEmpty();
    s.endGroup();
    if (hasSubkeys && !recursive)
        return false;
    // The path is from the top of the file, hence the endGroup above. It cannot be empty, as keys
    // without parts were turned away; an empty name would make QSettings remove everything in the
    // file.
    s.remove(*group);
    return synced(s);
}

std::optional<RegistryValue> RegistryTree::value(quint32 root, const QString& path, const QString& name) const {
    const Place p = locate(root, path);
    // Values live in a section or in the tree. An application key has none, so it falls through to
    // nullopt.
    if (p.kind == Place::Section) {
        const auto text = store_.getSetting(p.app, p.section, name);
        return text ? std::optional<RegistryValue>(RegistryValue::fromText(*text)) : std::nullopt;
    }
    if (p.kind != Place::Tree)
        return std::nullopt;
    QSettings s(rootFile(store_, root), QSettings::IniFormat);
    const auto group = findGroup(s, p.parts);
    if (!group)
        return std::nullopt;
    if (!group->isEmpty())
        s.beginGroup(*group);
    const auto stored = findValueName(s.childKeys(), name);
    if (!stored)
        return std::nullopt;
    return deserialize(s.value(*stored).toString());
}

bool RegistryTree::setValue(quint32 root, const QString& path, const QString& name, const RegistryValue& value) {
    const Place p = locate(root, path);
    if (p.kind == Place::Section) {
        // A section holds named text only, so the unnamed default and the number, list and byte
        // types are refused. Just the text is passed on; whether it was SZ or EXPAND_SZ is not
        // kept.
        if (name.isEmpty() || (value.type != regtype::SZ && value.type != regtype::EXPAND_SZ))
            return false;
        try {
            store_.saveSetting(p.app, p.section, name, value.text);
        } catch (const Error&) {
            return false;
        }
        return true;
    }
    if (p.kind != Place::Tree)
        return false;
    if (!QDir().mkpath(store_.registryFolder()))
        return false;
    QSettings s(rootFile(store_, root), QSettings::IniFormat);
    // Makes the key and any missing ones above it, so a value can be set without createKey first.
    const QString group = makeGroup(s, p.parts);
    if (!group.isEmpty())
        s.beginGroup(group);
    // A value already there in another case is overwritten under its stored name: setting "SIZE"
    // when "Size" exists leaves one value, still called "Size".
    const QString stored =
        name.isEmpty() ? ini::kDefaultValue : ini::findName(s.childKeys(), name).value_or(ini::encodeName(name));
    s.setValue(stored, serialize(value));
    if (!group.isEmpty())
        s.endGroup();
    return synced(s);
}

bool RegistryTree::deleteValue(quint32 root, const QString& path, const QString& name) {
    const Place p = locate(root, path);
    if (p.kind == Place::Section) {
        try {
            return store_.deleteSetting(p.app, p.section, name);
        } catch (const Error&) {
            return false;
        }
    }
    if (p.kind != Place::Tree)
        return false;
    QSettings s(rootFile(store_, root), QSettings::IniFormat);
    const auto group = findGroup(s, p.parts);
    if (!group)
        return false;
    if (!group->isEmpty())
        s.beginGroup(*group);
    // The key marker cannot be matched by any name, so deleting the last value leaves the key in
    // place.
    const auto stored = findValueName(s.childKeys(), name);
    if (!stored)
        return false;
    s.remove(*stored);
    if (!group->isEmpty())
        s.endGroup();
    return synced(s);
}

QStringList RegistryTree::valueNames(quint32 root, const QString& path) const {
    const Place p = locate(root, path);
    if (p.kind == Place::Section)
        return store_.keys(p.app, p.section);
    if (p.kind != Place::Tree)
        return {};
    QSettings s(rootFile(store_, root), QSettings::IniFormat);
    const auto group = findGroup(s, p.parts);
    if (!group)
        return {};
    if (!group->isEmpty())
        s.beginGroup(*group);
    const QStringList keys = s.childKeys();
    QStringList names;
    // The default value is listed first, under an empty name. decodedNames leaves out both
    // markers, so it does not appear twice.
    if (keys.contains(ini::kDefaultValue))
        names << QString();
    names << ini::decodedNames(keys);
    return names;
}

QStringList RegistryTree::subkeyNames(quint32 root, const QString& path) const {
    const Place p = locate(root, path);
    if (p.kind == Place::App)
        return store_.sections(p.app);
    // Sections and paths below them have no subkeys, so they give an empty list, as does a key
    // that is not there.
    if (p.kind != Place::Tree)
        return {};
    QStringList names;
    {
        QSettings s(rootFile(store_, root), QSettings::IniFormat);
        const auto group = findGroup(s, p.parts);
        if (group) {
            if (!group->isEmpty())
                s.beginGroup(*group);
            names = ini::decodedNames(s.childGroups());
        }
    }
    // Keys on the way to the application settings may be missing from the root's file, so what the
    // store knows is added to the names found there, without repeating one that differs only in
    // case.
    if (p.depthToProgram >= 0) {
        const QStringList apps = store_.applications();
        if (!apps.isEmpty() && p.depthToProgram > 0) {
            // The next level down towards the application settings.
            const QStringList program = splitPath(programSettingsPath());
            // With a two-part program path, the root (depth 2) takes program[0] and the key below
            // it (depth 1) takes program[1].
            const QString next = program[program.size() - p.depthToProgram];
            if (!names.contains(next, Qt::CaseInsensitive))
                names << next;
        } else if (p.depthToProgram == 0) {
            for (const QString& app : apps)
                if (!names.contains(app, Qt::CaseInsensitive))
                    names << app;
        }
    }
    return names;
}

} // namespace platform
