#include "platform/settings/SettingsStore.h"

#include "platform/core/Error.h"
#include "platform/settings/IniNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

const QString kIniSuffix = QStringLiteral(".ini");

// Application names become file names: anything but letters, digits, blank
// and "-._~" is percent-encoded, so no name can reach outside the root folder.
// A leading "." is encoded too, so no application's file is hidden.
QString appFileBase(const QString& app) {
    QString base = QString::fromLatin1(QUrl::toPercentEncoding(app, " "));
    if (base.startsWith(u'.'))
        base.replace(0, 1, QStringLiteral("%2E"));
    return base;
}

QString appFromFileBase(const QString& base) {
    return QUrl::fromPercentEncoding(base.toUtf8());
}

void requireName(const QString& name) {
    if (name.isEmpty())
        throw Error(5, QStringLiteral("Invalid procedure call or argument"));
}

// A value read back from a file: text as written. A hand-made file may hold
// an unquoted "a, b", which QSettings reads as a list; keep it as its text.
QString textOf(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

} // namespace

SettingsStore::SettingsStore() : root_(defaultRootFolder()) {}

SettingsStore::SettingsStore(const QString& rootFolder) : root_(QDir::cleanPath(rootFolder)) {}

QString SettingsStore::defaultRootFolder() {
    const QString env = qEnvironmentVariable("VARNOKE_SETTINGS_ROOT");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Varnoke");
}

QString SettingsStore::keyFilePath() const { return root_ + QStringLiteral("/protection.key"); }

QString SettingsStore::registryFolder() const { return root_ + QStringLiteral("/Registry"); }

QStringList SettingsStore::applications() const {
    QStringList out;
    const QStringList files = QDir(root_).entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& f : files)
        out << appFromFileBase(f.chopped(kIniSuffix.size()));
    return out;
}

QString SettingsStore::applicationFile(const QString& app) const {
    const QStringList files = QDir(root_).entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden, QDir::Name);
    QString caseless;
    for (const QString& f : files) {
        const QString name = appFromFileBase(f.chopped(kIniSuffix.size()));
        if (name == app)
            return root_ + u'/' + f;
        if (caseless.isEmpty() && name.compare(app, Qt::CaseInsensitive) == 0)
            caseless = root_ + u'/' + f;
    }
    if (!caseless.isEmpty())
        return caseless;
    return root_ + u'/' + appFileBase(app) + kIniSuffix;
}

bool SettingsStore::applicationExists(const QString& app) const {
    return !app.isEmpty() && QFileInfo(applicationFile(app)).isFile();
}

QStringList SettingsStore::sections(const QString& app) const {
    if (!applicationExists(app))
        return {};
    QSettings s(applicationFile(app), QSettings::IniFormat);
    return ini::decodedNames(s.childGroups());
}

bool SettingsStore::sectionExists(const QString& app, const QString& section) const {
    if (section.isEmpty() || !applicationExists(app))
        return false;
    QSettings s(applicationFile(app), QSettings::IniFormat);
    return ini::findName(s.childGroups(), section).has_value();
}

QStringList SettingsStore::keys(const QString& app, const QString& section) const {
    if (section.isEmpty() || !applicationExists(app))
        return {};
    QSettings s(applicationFile(app), QSettings::IniFormat);
    const auto group = ini::findName(s.childGroups(), section);
    if (!group)
        return {};
    s.beginGroup(*group);
    return ini::decodedNames(s.childKeys());
}

std::optional<QString> SettingsStore::getSetting(const QString& app, const QString& section,
                                                 const QString& key) const {
    if (key.isEmpty() || section.isEmpty() || !applicationExists(app))
        return std::nullopt;
    QSettings s(applicationFile(app), QSettings::IniFormat);
    const auto group = ini::findName(s.childGroups(), section);
    if (!group)
        return std::nullopt;
    s.beginGroup(*group);
    const auto stored = ini::findName(s.childKeys(), key);
    if (!stored)
        return std::nullopt;
    return textOf(s.value(*stored));
}

QString SettingsStore::getSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& defaultText) const {
    return getSetting(app, section, key).value_or(defaultText);
}

void SettingsStore::saveSetting(const QString& app, const QString& section, const QString& key,
                                const QString& text) {
    requireName(app);
    requireName(section);
    requireName(key);
    if (!QDir().mkpath(root_))
        throw Error(75, QStringLiteral("Path/File access error"));
    QSettings s(applicationFile(app), QSettings::IniFormat);
    const QString group = ini::findName(s.childGroups(), section).value_or(ini::encodeName(section));
    s.beginGroup(group);
    const QString stored = ini::findName(s.childKeys(), key).value_or(ini::encodeName(key));
    s.setValue(stored, text);
    s.endGroup();
    ini::syncOrThrow(s);
}

bool SettingsStore::deleteSetting(const QString& app, const QString& section, const QString& key) {
    if (key.isEmpty() || section.isEmpty() || !applicationExists(app))
        return false;
    QSettings s(applicationFile(app), QSettings::IniFormat);
    const auto group = ini::findName(s.childGroups(), section);
    if (!group)
        return false;
    s.beginGroup(*group);
    const auto stored = ini::findName(s.childKeys(), key);
    if (!stored)
        return false;
    s.remove(*stored);
    s.endGroup();
    ini::syncOrThrow(s);
    return true;
}

} // namespace platform
