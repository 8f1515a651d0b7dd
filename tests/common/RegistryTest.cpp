/*
 * Checks cRegistry, whose properties select a root key, a section, a value name and a type, and
 * whose reads, writes and key operations then act on that selection. A property keeps its setting
 * until it is set again or a call changes it, so the tests set only what differs from the step
 * before. Results are read back through the class or, to check it independently, through a
 * RegistryTree on the same settings. Stored values outlast a cRegistry object, so the tests below
 * Software\RegTest each keep to a subsection of their own.
 */
#include "common/Registry.h"

#include "platform/core/Error.h"
#include "platform/settings/RegistryTree.h"

#include <gtest/gtest.h>

namespace {

const quint32 HKCU = platform::hkey::CURRENT_USER;
const quint32 HKCR = platform::hkey::CLASSES_ROOT;
const quint32 HKLM = platform::hkey::LOCAL_MACHINE;

// Runs f and returns the number of the platform::Error it throws, or 0 if it returns normally.
// Other exceptions pass through. The description is written only when an error is caught, so it
// keeps its old text otherwise.
int raisedNumber(const std::function<void()>& f, QString* description = nullptr) {
    try {
        f();
    } catch (const platform::Error& e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

// Reads the store past cRegistry, with a new tree on each call, so that a test sees what was
// really written. The result is empty if the value does not exist, and a null name asks for the
// key's default value.
std::optional<platform::RegistryValue> stored(quint32 root, const QString& path, const QString& name) {
    return platform::RegistryTree(platform::SettingsStore()).value(root, path, name);
}

} // namespace

TEST(cRegistry, MachineNames) {
    cRegistry r;
    // The two-letter name is not taken and the property stays empty. "PC1" gets the leading
    // backslashes, and "\\HOST", which has them already, does not get them twice.
    r.SetMachine(QStringLiteral("PC"));
    EXPECT_EQ(r.Machine(), QString());
    r.SetMachine(QStringLiteral("PC1"));
    EXPECT_EQ(r.Machine(), QStringLiteral("\\\\PC1"));
    r.SetMachine(QStringLiteral("\\\\HOST"));
    EXPECT_EQ(r.Machine(), QStringLiteral("\\\\HOST"));
    // No remote registry: a read gives Default.
    r.SetDefault(QStringLiteral("dflt"));
    // The machine is still \\HOST from the step above, which is what makes this read remote.
    EXPECT_EQ(r.ValueEx(HKCU, QStringLiteral("Software\\T"), QStringLiteral("x"), 1, QStringLiteral("dflt")),
              QVariant(QStringLiteral("dflt")));
}

TEST(cRegistry, ReadsByType) {
    const QString path = QStringLiteral("Software\\RegTest\\Read");
    platform::RegistryTree tree{platform::SettingsStore()};
    tree.setValue(HKCU, path, QStringLiteral("Sz"), platform::RegistryValue::fromText(QStringLiteral("abc")));
    tree.setValue(HKCU, path, QStringLiteral("Multi"),
                  platform::RegistryValue::fromStrings({QStringLiteral("a"), QStringLiteral("b")}));
    // 258 is 00 00 01 02 in big-endian order. Read the other way round it would be 33619968, so a
    // mistake in byte order shows.
    tree.setValue(HKCU, path, QStringLiteral("Big"),
                  platform::RegistryValue::fromNumber(258, platform::regtype::DWORD_BIG_ENDIAN));
    // The length is given because the data begins with a NUL, at which a plain C string would end.
    tree.setValue(HKCU, path, QStringLiteral("Bin"), platform::RegistryValue::fromBytes(QByteArray("\x00\x01", 2)));
    // Only this variable is set; the other name in the text has to stay unknown for the check
    // further down.
    qputenv("VARNOKE_REGTEST_DIR", "/opt/x");
    tree.setValue(HKCU, path, QStringLiteral("Exp"),
                  platform::RegistryValue::fromText(QStringLiteral("%VARNOKE_REGTEST_DIR%/y %NOPE_UNSET%"),
                                                    platform::regtype::EXPAND_SZ));

    cRegistry r;
    r.SetClassKey(HKCU);
    r.SetSectionKey(path);
    // A marker that no stored value here uses: a read that finds nothing leaves it alone, while a
    // successful read replaces it with the type found.
    r.SetValueType(99);
    r.SetDefault(QStringLiteral("none"));
    r.SetValueKey(QStringLiteral("Missing"));
    EXPECT_EQ(r.Value(), QVariant(QStringLiteral("none")));
    EXPECT_EQ(r.valueType(), 99);
    // Stored as "Sz", so value names are matched without regard to case.
    r.SetValueKey(QStringLiteral("sz"));
    EXPECT_EQ(r.Value(), QVariant(QStringLiteral("abc")));
    EXPECT_EQ(r.valueType(), 1);
    r.SetValueKey(QStringLiteral("Multi"));
    // Each string is followed by a NUL, the last one included. The expected text is joined from
    // single characters to make those NULs visible.
    EXPECT_EQ(r.Value().toString(), QStringLiteral("a") + QChar(0) + u'b' + QChar(0));
    EXPECT_EQ(r.valueType(), 7);
    r.SetValueKey(QStringLiteral("Big"));
    EXPECT_EQ(r.Value(), QVariant(258));
    r.SetValueKey(QStringLiteral("Bin"));
    EXPECT_EQ(r.Value(), QVariant(QByteArray("\x00\x01", 2)));
    EXPECT_EQ(r.valueType(), 3);
    r.SetValueKey(QStringLiteral("Exp"));
    // The known variable is replaced and the unknown one stays, percent signs included. The type
    // remains 2, although the text has already been expanded.
    EXPECT_EQ(r.Value(), QVariant(QStringLiteral("/opt/x/y %NOPE_UNSET%")));
    EXPECT_EQ(r.valueType(), 2);
    // A missing section gives the default just as a missing value does, without raising an error.
    r.SetSectionKey(QStringLiteral("Software\\RegTest\\Absent"));
    EXPECT_EQ(r.Value(), QVariant(QStringLiteral("none")));
}

TEST(cRegistry, WritesByType) {
    const QString path = QStringLiteral("Software\\RegTest\\Write");
    cRegistry r;
    r.SetClassKey(HKCU);
    r.SetSectionKey(path);
    r.SetValueType(1);
    struct Case {
        const char* name;
        const char* text;
        int type;
    };
    // Type 1 is asked for each time, but a name between two percent signs turns the value into
    // type 2. "50%" has one sign and "%%" has nothing between its two, so both stay type 1. The
    // text is stored unexpanded.
    for (const Case& c : {Case{"A", "%TEMP%\\x", 2}, Case{"B", "50%", 1}, Case{"C", "%%", 1}, Case{"D", "plain", 1}}) {
        r.SetValueKey(QString::fromLatin1(c.name));
        r.SetValue(QString::fromLatin1(c.text));
        const auto v = stored(HKCU, path, QString::fromLatin1(c.name));
        // Has to stop the test on failure, since the next lines dereference the result.
        ASSERT_TRUE(v) << c.name;
        EXPECT_EQ(v->type, c.type) << c.name;
        EXPECT_EQ(v->text, QString::fromLatin1(c.text));
    }
    // A 16-bit 0 with type 4 is a REG_DWORD 0; type 5 also writes a REG_DWORD.
    r.SetValueType(4);
    r.SetValueKey(QStringLiteral("Dw"));
    r.SetValue(QVariant::fromValue<qint16>(0));
    ASSERT_TRUE(stored(HKCU, path, QStringLiteral("Dw")));
    EXPECT_EQ(stored(HKCU, path, QStringLiteral("Dw"))->type, 4);
    EXPECT_EQ(stored(HKCU, path, QStringLiteral("Dw"))->number, 0);
    r.SetValueType(5);
    r.SetValueKey(QStringLiteral("Dw5"));
    r.SetValue(-7);
    EXPECT_EQ(stored(HKCU, path, QStringLiteral("Dw5"))->type, 4);
    EXPECT_EQ(stored(HKCU, path, QStringLiteral("Dw5"))->number, -7);
    // A text with type 4 is refused, not silently dropped.
    r.SetValueType(4);
    r.SetValueKey(QStringLiteral("NotNumber"));
    // Even a text that looks like a number is not converted, and the refusal leaves no value
    // behind.
    EXPECT_EQ(raisedNumber([&] { r.SetValue(QStringLiteral("12")); }), cRegistry::kWriteRefused);
    EXPECT_FALSE(stored(HKCU, path, QStringLiteral("NotNumber")));
    // Binary needs bytes; unknown types are refused.
    r.SetValueType(3);
    r.SetValueKey(QStringLiteral("Bin"));
    // A wrong kind of data for type 3 raises kKeyError, while the refusals for types 4 and 6 raise
    // kWriteRefused. The same value name accepts bytes right afterwards.
    EXPECT_EQ(raisedNumber([&] { r.SetValue(QStringLiteral("text")); }), cRegistry::kKeyError);
    r.SetValue(QByteArray("\x05", 1));
    EXPECT_EQ(stored(HKCU, path, QStringLiteral("Bin"))->bytes, QByteArray("\x05", 1));
    r.SetValueType(6);
    QString description;
    EXPECT_EQ(raisedNumber([&] { r.SetValue(1); }, &description), cRegistry::kWriteRefused);
    // The root key appears as a signed 32-bit number: 0x80000001 is 2147483649, and less
    // 4294967296 that is -2147483647. The text names neither the section nor the value.
    EXPECT_EQ(description, QStringLiteral("Failed to set registry value Key: '-2147483647',Section:"));
}

TEST(cRegistry, ValueExWritesDefaultForEmptyText) {
    cRegistry r;
    // The value to write comes last and is empty here, so the default before it, "x", is stored
    // instead. The read passes an empty default, so its "x" can come only from the store.
    r.SetValueEx(HKCU, QStringLiteral("Software\\RegTest\\Ex"), QStringLiteral("V"), 1, QStringLiteral("x"), QString());
    EXPECT_EQ(r.ValueEx(HKCU, QStringLiteral("Software\\RegTest\\Ex"), QStringLiteral("V"), 1, QString()),
              QVariant(QStringLiteral("x")));
}

TEST(cRegistry, KeysValuesAndEnumeration) {
    cRegistry r;
    r.SetClassKey(HKCU);
    // Neither Sub nor the section above it has been created by this test, so CreateKey has to cope
    // with a missing parent as well.
    r.SetSectionKey(QStringLiteral("Software\\RegTest\\Keys\\Sub"));
    EXPECT_FALSE(r.KeyExists());
    EXPECT_TRUE(r.CreateKey());
    EXPECT_TRUE(r.KeyExists());
    r.SetSectionKey(QStringLiteral("Software\\RegTest\\Keys"));
    r.SetValueType(1);
    r.SetValueKey(QStringLiteral("One"));
    r.SetValue(QStringLiteral("1"));
    r.SetValueKey(QStringLiteral("Two"));
    r.SetValue(QStringLiteral("2"));
    QStringList names;
    // Starts at a count no enumeration can give, so a call that leaves it unset is noticed.
    int count = -1;
    EXPECT_TRUE(r.EnumerateValues(names, count));
    EXPECT_EQ(count, 2);
    // Looks for each name separately, so the test does not depend on the order of the list.
    EXPECT_TRUE(names.contains(QStringLiteral("One")) && names.contains(QStringLiteral("Two")));
    EXPECT_TRUE(r.EnumerateSections(names, count));
    // The list still held the value names. It is replaced, not extended, and a section is given by
    // its own name rather than its full path.
    EXPECT_EQ(names, QStringList{QStringLiteral("Sub")});
    EXPECT_EQ(count, 1);

    // The value name is still "Two" from the last write, so that is the one removed.
    EXPECT_TRUE(r.DeleteValue());
    r.SetValueKey(QStringLiteral("Two"));
    // Deleting a value that is already gone raises an error instead of returning false.
    EXPECT_EQ(raisedNumber([&] { r.DeleteValue(); }), cRegistry::kKeyError);

    r.SetSectionKey(QStringLiteral("Software\\RegTest\\Nowhere"));
    // Enumerating a missing section succeeds with a count of 0 and clears the "Sub" left in the
    // list. Deleting from that section, by contrast, raises an error.
    EXPECT_TRUE(r.EnumerateValues(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(names.isEmpty());
    QString description;
    EXPECT_EQ(raisedNumber([&] { r.DeleteValue(); }, &description), cRegistry::kKeyError);
    EXPECT_EQ(description, QStringLiteral("Failed to open key '-2147483647',Section: 'Software\\RegTest\\Nowhere' "
                                          "for delete access"));
    r.SetSectionKey(QStringLiteral("Software\\RegTest\\Keys\\Sub"));
    // A key can be deleted once. The second attempt below finds it missing and raises an error.
    EXPECT_TRUE(r.DeleteKey());
    EXPECT_FALSE(r.KeyExists());
    EXPECT_EQ(raisedNumber([&] { r.DeleteKey(); }), cRegistry::kKeyError);
}

TEST(cRegistry, FileAssociations) {
    cRegistry r;
    // The blanks around the program path are trimmed before it is quoted in the commands. The null
    // texts make the call use its own captions, such as "&Open", and the "&Install" caption takes
    // in the extension. With -1 as the last argument, no DefaultIcon value is written.
    r.CreateEXEAssociation(QStringLiteral(" /opt/varnoke/varnoke "), QStringLiteral("Varnoke.Log"),
                           QStringLiteral("Varnoke log"), QStringLiteral("vlg"), QString(), true, QString(), true,
                           QString(), true, QString(), -1);
    // Reads the default value of a key. The "<absent>" text keeps a missing value apart from one
    // that is stored but empty.
    auto text = [](quint32 root, const QString& path) {
        const auto v = stored(root, path, QString());
        return v ? v->text : QStringLiteral("<absent>");
    };
    EXPECT_EQ(text(HKCR, QStringLiteral(".vlg")), QStringLiteral("Varnoke.Log"));
    // The association has to be found under the machine's Software\Classes as well as under the
    // classes root.
    EXPECT_EQ(text(HKLM, QStringLiteral("SOFTWARE\\Classes\\.vlg")), QStringLiteral("Varnoke.Log"));
    EXPECT_EQ(text(HKCR, QStringLiteral("Varnoke.Log\\shell\\open")), QStringLiteral("&Open"));
    EXPECT_EQ(text(HKCR, QStringLiteral("Varnoke.Log\\shell\\open\\command")),
              QStringLiteral("\"/opt/varnoke/varnoke\" \"%1\""));
    EXPECT_EQ(text(HKCR, QStringLiteral("Varnoke.Log\\shell\\print")), QStringLiteral("&Print"));
    EXPECT_EQ(text(HKCR, QStringLiteral("Varnoke.Log\\shell\\new\\command")),
              QStringLiteral("\"/opt/varnoke/varnoke\" /n \"%1\""));
    EXPECT_EQ(text(HKCR, QStringLiteral("Varnoke.Log\\shell\\add")), QStringLiteral("&Install vlg"));
    EXPECT_EQ(text(HKCR, QStringLiteral("Varnoke.Log\\DefaultIcon")), QStringLiteral("<absent>"));
    // The call leaves its own root key selected, so whoever goes on using the object must set the
    // root again, as the steps below do.
    EXPECT_EQ(r.ClassKey(), HKLM);

    // The items are taken in threes: verb, caption and command. Four are not a multiple of three,
    // and the whole list is refused before its first complete group is written, so "a" is absent
    // below.
    EXPECT_EQ(raisedNumber([&] {
                  r.CreateAdditionalEXEAssociations(QStringLiteral("Varnoke.Log"),
                                                    {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                     QStringLiteral("d")});
              }),
              cRegistry::kBadItemList);
    EXPECT_EQ(text(HKCR, QStringLiteral("Varnoke.Log\\shell\\a")), QStringLiteral("<absent>"));
    r.SetClassKey(HKCR);
    // This list is well formed, but the class itself does not exist and is not created for it.
    EXPECT_EQ(raisedNumber([&] {
                  r.CreateAdditionalEXEAssociations(QStringLiteral("No.Class"),
                                                    {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
              }),
              cRegistry::kClassMissing);
    r.SetClassKey(HKCR);
    r.CreateAdditionalEXEAssociations(QStringLiteral("Varnoke.Log"),
                                      {QStringLiteral("check"), QStringLiteral("&Check"), QStringLiteral("varnoke -c")});
    EXPECT_EQ(text(HKCR, QStringLiteral("Varnoke.Log\\shell\\check")), QStringLiteral("&Check"));
    // The command is stored as given: unlike the open command above, it gets no quotes and no
    // "%1".
    EXPECT_EQ(text(HKLM, QStringLiteral("SOFTWARE\\Classes\\Varnoke.Log\\shell\\check\\command")),
              QStringLiteral("varnoke -c"));
}
