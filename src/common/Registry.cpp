/*
 * Carries out registry reads, writes, deletions and listings on the key and value currently
 * selected in the object, and builds file-type registrations from such writes. Each operation
 * opens a RegistryTree on the stored settings store and takes root, path, value name and type from
 * the members, so these must be set beforehand. The selection outlives the call, and some
 * operations change it: Value replaces the type with the one found, and the registration methods
 * move root, path and value name. Only Value and SetValue consult the machine name; the other
 * operations ignore it.
 */
#include "common/Registry.h"

#include "platform/core/Error.h"
#include "platform/settings/RegistryTree.h"

#include <QProcessEnvironment>
#include <QRegularExpression>

namespace {

// Expands %NAME% references from the environment; unknown names stay as written.
QString ExpandEnvironmentString(const QString& text) {
    // At least one character must stand between the percent signs, so "%%" is no reference. An
    // unknown name still uses up both its signs: if A is not defined, "%A%TEMP%" matches "%A%" and
    // leaves "TEMP%" as plain text.
    static const QRegularExpression reference(QStringLiteral("%([^%]+)%"));
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += text.mid(last, m.capturedStart() - last);
        result += env.contains(m.captured(1)) ? env.value(m.captured(1)) : m.captured(0);
        last = m.capturedEnd();
    }
    return result + text.mid(last);
}

// A 16- or 32-bit integer (also an unsigned or 64-bit one whose value fits).
bool integerValue(const QVariant& v, qint32& out) {
    // The narrow types fit by their size, while the wide ones go through 64 bits and a range test:
    // an unsigned 3000000000 exceeds 2147483647 and is refused. Other types, including bool,
    // double and numeric text such as "5", are refused without an attempt to convert them.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        out = v.toInt();
        return true;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok || n < -2147483648LL || n > 2147483647LL)
            return false;
        out = static_cast<qint32>(n);
        return true;
    }
    default:
        return false;
    }
}

// Used for error messages: bytes are shown as spaced hex, such as "01 ff", because they need not
// form readable text.
QString describe(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().toHex(' '));
    return v.toString();
}

} // namespace

cRegistry::cRegistry(const platform::SettingsStore& store) : store_(store) {}

// All callers share one selection, so a caller must set every property its operation uses and not
// rely on what an earlier one left behind.
cRegistry& cRegistry::Instance() {
    static cRegistry shared;
    return shared;
}

// The signed cast makes roots with the high bit set appear negative in error messages: 0x80000002
// reads -2147483646.
QString cRegistry::rootText() const { return QString::number(static_cast<qint32>(classKey_)); }

// The length test counts leading backslashes too. "pc" clears the name, "srv" gets two backslashes
// in front, and a name that already has them is kept unchanged.
void cRegistry::SetMachine(const QString& name) {
    if (name.size() < 3)
        machine_.clear();
    else if (name.startsWith(QStringLiteral("\\\\")))
        machine_ = name;
    else
        machine_ = QStringLiteral("\\\\") + name;
}

bool cRegistry::KeyExists() const {
    return platform::RegistryTree(store_).keyExists(classKey_, sectionKey_);
}

// Returns true or throws, never false; DeleteKey and DeleteValue do the same, so callers handle
// failure by catching platform::Error.
bool cRegistry::CreateKey() {
    if (!platform::RegistryTree(store_).createKey(classKey_, sectionKey_))
        throw platform::Error(kKeyError, QStringLiteral("Failed to create registry Key: ") + sectionKey_);
    return true;
}

bool cRegistry::DeleteKey() {
    if (!platform::RegistryTree(store_).deleteKey(classKey_, sectionKey_))
        throw platform::Error(kKeyError, QStringLiteral("Failed to delete registry Key: ") + rootText() +
                                             QStringLiteral("',Section: '") + sectionKey_);
    return true;
}

bool cRegistry::DeleteValue() {
    platform::RegistryTree tree(store_);
    // Tested separately so that a missing key and a value that cannot be deleted give different
    // messages under the same error number.
    if (!tree.keyExists(classKey_, sectionKey_))
        throw platform::Error(kKeyError, QStringLiteral("Failed to open key '") + rootText() +
                                             QStringLiteral("',Section: '") + sectionKey_ +
                                             QStringLiteral("' for delete access"));
    if (!tree.deleteValue(classKey_, sectionKey_, valueKey_))
        throw platform::Error(kKeyError, QStringLiteral("Failed to delete registry Key: ") + rootText() +
                                             QStringLiteral("',Section: '") + sectionKey_ +
                                             QStringLiteral("',Key: '") + valueKey_);
    return true;
}

QVariant cRegistry::Value() {
    if (!machine_.isEmpty())
        return default_; // no remote registry can be connected
    const std::optional<platform::RegistryValue> v =
        platform::RegistryTree(store_).value(classKey_, sectionKey_, valueKey_);
    if (!v)
        return default_;
    // The found type stays set, so a following SetValue writes in that type. When the default is
    // returned instead, the type is left as it was.
    valueType_ = v->type;
    switch (v->type) {
    case platform::regtype::SZ:
        return v->text;
    case platform::regtype::EXPAND_SZ:
        return ExpandEnvironmentString(v->text);
    case platform::regtype::MULTI_SZ: {
        QString joined;
        // Every string gets its own terminator, the last one included: "a" and "b" give four
        // characters, and an empty list gives empty text. SetValue has no case for this type, so a
        // list cannot be written back until the caller sets another type.
        for (const QString& s : v->strings)
            joined += s + QChar(0);
        return joined;
    }
    case platform::regtype::DWORD:
    case platform::regtype::DWORD_BIG_ENDIAN:
        return static_cast<int>(v->number);
    default:
        return v->bytes;
    }
}

void cRegistry::SetValue(const QVariant& value) {
    const QString refused = QStringLiteral("Failed to set registry value Key: '") + rootText() +
                            QStringLiteral("',Section:");
    const QString cannotCreate = QStringLiteral("Failed to set registry Value Key: '") + rootText() +
                                 QStringLiteral("',Section: '") + sectionKey_ + QStringLiteral("',Key: '") +
                                 valueKey_ + QStringLiteral("' to value: '") + describe(value) + u'\'';
    if (!machine_.isEmpty())
        throw platform::Error(kKeyError, cannotCreate);
    platform::RegistryTree tree(store_);
    // The key is created before the value is checked against the type, so a write refused further
    // down can still leave a new key behind.
    if (!tree.createKey(classKey_, sectionKey_))
        throw platform::Error(kKeyError, cannotCreate);

    platform::RegistryValue data;
    switch (valueType_) {
    case platform::regtype::SZ:
    case platform::regtype::EXPAND_SZ: {
        const QString text = value.toString();
        // The text decides between the two types, whichever of them was set. The search resumes
        // two places after the first sign, so one character or more must lie between: "%A%" finds
        // its second sign at index 2 and is stored as expandable, while "%%" and "5%" are stored
        // as plain text.
        const qsizetype first = text.indexOf(u'%');
        const bool reference = first >= 0 && text.indexOf(u'%', first + 2) >= 0;
        data = platform::RegistryValue::fromText(text, reference ? platform::regtype::EXPAND_SZ
                                                                 : platform::regtype::SZ);
        break;
    }
    case platform::regtype::BINARY:
        if (value.typeId() != QMetaType::QByteArray)
            throw platform::Error(kKeyError, QString());
        data = platform::RegistryValue::fromBytes(value.toByteArray());
        break;
    case platform::regtype::DWORD:
    case platform::regtype::DWORD_BIG_ENDIAN: {
        qint32 number = 0;
        // A value that is not a whole number cannot be written as a number:
        // the write is refused rather than silently skipped.
        if (!integerValue(value, number))
            throw platform::Error(kWriteRefused, refused);
        // A big-endian type is also written as an ordinary DWORD, so writing back such a value
        // changes its stored type.
        data = platform::RegistryValue::fromNumber(number, platform::regtype::DWORD);
        break;
    }
    default:
        throw platform::Error(kWriteRefused, refused);
    }
    if (!tree.setValue(classKey_, sectionKey_, valueKey_, data))
        throw platform::Error(kWriteRefused, refused);
}

bool cRegistry::EnumerateValues(QStringList& names, int& count) const {
    names = platform::RegistryTree(store_).valueNames(classKey_, sectionKey_);
    count = int(names.size());
    return true;
}

bool cRegistry::EnumerateSections(QStringList& names, int& count) const {
    try {
        // On failure both outputs are emptied before the error is passed on under its own number,
        // so a caller that catches it does not go on with names from an earlier call.
        names = platform::RegistryTree(store_).subkeyNames(classKey_, sectionKey_);
    } catch (const std::exception& e) {
        names.clear();
        count = 0;
        throw platform::Error(kEnumerateFailed, QString::fromLocal8Bit(e.what()));
    }
    count = int(names.size());
    return true;
}

// Writes the text as the default value (empty name) of the same class path under both roots. Only
// the section path is put back, and only if both writes succeed; afterwards the root is
// LOCAL_MACHINE, the value name is empty and the type is SZ, so a caller must set these again
// before other work.
void cRegistry::SetClassesValue(const QString& path, const QString& value) {
    const QString section = sectionKey_;
    valueType_ = platform::regtype::SZ;
    valueKey_.clear();
    classKey_ = platform::hkey::CLASSES_ROOT;
    sectionKey_ = path;
    SetValue(value);
    classKey_ = platform::hkey::LOCAL_MACHINE;
    sectionKey_ = QStringLiteral("SOFTWARE\\Classes\\") + path;
    SetValue(value);
    sectionKey_ = section;
}

void cRegistry::CreateEXEAssociation(const QString& exePath, const QString& className,
                                     const QString& classDescription, const QString& fileExt,
                                     const QString& openMenuText, bool supportPrint, const QString& printMenuText,
                                     bool supportNew, const QString& newMenuText, bool supportInstall,
                                     const QString& installMenuText, int defaultIcon) {
    QString exe = exePath.trimmed();
    // A path with a quote at either end is taken as already quoted. Otherwise quotes are added so
    // that blanks in it do not split the command line.
    if (!exe.startsWith(u'"') && !exe.endsWith(u'"'))
        exe = u'"' + exe + u'"';
    // The shell puts the chosen file's path in place of %1. Its single percent sign does not count
    // as a reference in SetValue, so the command is stored as plain text unless the program path
    // brings a %NAME% of its own.
    const QString arg = QStringLiteral("\"%1\"");
    auto orDefault = [](const QString& text, const QString& fallback) { return text.isEmpty() ? fallback : text; };

    // The writes run one after another without being undone: if one throws, the earlier entries
    // stay and the later ones are not made.
    SetClassesValue(u'.' + fileExt, className);
    SetClassesValue(className, classDescription);
    SetClassesValue(className + QStringLiteral("\\shell\\open"), orDefault(openMenuText, QStringLiteral("&Open")));
    SetClassesValue(className + QStringLiteral("\\shell\\open\\command"), exe + u' ' + arg);
    if (supportPrint) {
        SetClassesValue(className + QStringLiteral("\\shell\\print"), orDefault(printMenuText, QStringLiteral("&Print")));
        SetClassesValue(className + QStringLiteral("\\shell\\print\\command"), exe + QStringLiteral(" /p ") + arg);
    }
    if (supportInstall) {
        SetClassesValue(className + QStringLiteral("\\shell\\add"),
                        orDefault(installMenuText, QStringLiteral("&Install ") + fileExt));
        SetClassesValue(className + QStringLiteral("\\shell\\add\\command"), exe + QStringLiteral(" /a ") + arg);
    }
    if (supportNew) {
        SetClassesValue(className + QStringLiteral("\\shell\\new"), orDefault(newMenuText, QStringLiteral("&New")));
        SetClassesValue(className + QStringLiteral("\\shell\\new\\command"), exe + QStringLiteral(" /n ") + arg);
    }
    // Index 0 is a valid icon and gives the program path followed by ",0"; only negative values
    // skip the entry.
    if (defaultIcon >= 0)
        SetClassesValue(className + QStringLiteral("\\DefaultIcon"), exe + u',' + QString::number(defaultIcon));
}

void cRegistry::CreateAdditionalEXEAssociations(const QString& className, const QStringList& items) {
    // Checked before anything is written: five items are refused as a whole, six give two verbs,
    // and an empty list passes but writes nothing.
    if (items.size() % 3 != 0)
        throw platform::Error(kBadItemList, QStringLiteral("Invalid parameter list passed to "
                                                           "CreateAdditionalEXEAssociations - expected "
                                                           "Name/Text/Command"));
    // KeyExists looks for the class name directly below the current ClassKey, so the caller must
    // have set a root that holds it there.
    sectionKey_ = className;
    if (!KeyExists())
        throw platform::Error(kClassMissing,
                              QStringLiteral("Error - attempt to create additional associations before class defined."));
    for (qsizetype i = 0; i + 2 < items.size(); i += 3) {
        // Menu text and command share one try block, so if the text cannot be written the command
        // of that verb is skipped too.
        try {
            const QString verb = className + QStringLiteral("\\shell\\") + items.at(i);
            SetClassesValue(verb, items.at(i + 1));
            SetClassesValue(verb + QStringLiteral("\\command"), items.at(i + 2));
        } catch (const std::exception&) {
            // a failed verb is passed over; the next one is still written
        }
    }
}

// The type passed in lasts only when the default is returned; a value that is found replaces it
// with its own type.
QVariant cRegistry::ValueEx(quint32 classKey, const QString& sectionKey, const QString& valueKey, int valueType,
                            const QVariant& defaultValue) {
    classKey_ = classKey;
    sectionKey_ = sectionKey;
    valueKey_ = valueKey;
    valueType_ = valueType;
    default_ = defaultValue;
    return Value();
}

void cRegistry::SetValueEx(quint32 classKey, const QString& sectionKey, const QString& valueKey, int valueType,
                           const QVariant& defaultValue, const QVariant& newValue) {
    classKey_ = classKey;
    sectionKey_ = sectionKey;
    valueKey_ = valueKey;
    valueType_ = valueType;
    default_ = defaultValue;
    // Applies to type SZ only: with EXPAND_SZ an empty text is written as it is. If the default is
    // empty as well, empty text is stored.
    if (valueType == platform::regtype::SZ && newValue.toString().isEmpty())
        SetValue(defaultValue);
    else
        SetValue(newValue);
}
