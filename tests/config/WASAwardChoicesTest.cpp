// The WAS bands and modes pursued, read back from the settings file under the
// keys the stored settings of earlier versions use, and saved by a click.
#include "config/setup/CorvelSetup.h"
#include "common/Options.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Seeds award settings in the store, runs the setup form's restore, and compares the boxes, the
// stored texts and Options with what was seeded. A tick then goes the other way and is looked up
// in the settings file. The order counts: a box stores its value when it is set, so the hand-made
// changes to stored keys must come after the clicks and before the restore. The store and the
// default form outlive single statements here, so the test ends by deleting keys and destroying
// the form.
const QString kWASApp = QStringLiteral("Varnoke");
const QString kWASSection = QStringLiteral("Award");

TEST(WASAwardChoices, StoredUnderTheirDisplayNamesAndEachBadValueClearsOnlyItsBox) {
    platform::SettingsStore store;
    const struct {
        const char* key;
        const char* value;
    } stored[] = {{"WASBandAward160M", "1"}, {"WASBandAward1.25M", "1"}, {"WASBandAward70CM", "x"},
                  {"WASBandAwardSat", "1"},  {"WASModeAwardFT8", "1"},   {"WASModeAwardDigital", "1"},
                  {"WASModeAwardPhone", "2"}};
    for (const auto& s : stored)
        store.saveSetting(kWASApp, kWASSection, QString::fromLatin1(s.key), QString::fromLatin1(s.value));
    CorvelSetup& setup = corvelSetup();
    setup.WASBandCheck[17].setValue(1); // EME: stored by its click, never read back
    EXPECT_EQ(store.getSetting(kWASApp, kWASSection, QStringLiteral("WASBandAwardEME")), std::optional<QString>(QStringLiteral("1")));
    setup.WASBandCheck[4].setValue(1); // saved by its click, then nothing stored for 80M: cleared
    EXPECT_EQ(store.getSetting(kWASApp, kWASSection, QStringLiteral("WASBandAward80M")), std::optional<QString>(QStringLiteral("1")));
    // With the key gone and the box still ticked, the 0 expected below for both can only come from
    // the restore.
    store.deleteSetting(kWASApp, kWASSection, QStringLiteral("WASBandAward80M"));
    setup.WASBandCheck[15].setValue(1); // then no number as it is restored: cleared and stored so
    // The click just above replaced the "x" seeded at the start, so the bad text has to be put
    // back before the restore.
    store.saveSetting(kWASApp, kWASSection, QStringLiteral("WASBandAward70CM"), QStringLiteral("x"));
    setup.RestoreWASAwardChoices();
    EXPECT_EQ(setup.WASBandCheck[3].value(), 1);
    EXPECT_EQ(setup.WASBandCheck[4].value(), 0);
    EXPECT_EQ(store.getSetting(kWASApp, kWASSection, QStringLiteral("WASBandAward80M")),
              std::optional<QString>(QStringLiteral("0")))
        << "the box's handler, run by the restore, stores what the box took";
    EXPECT_EQ(store.getSetting(kWASApp, kWASSection, QStringLiteral("WASBandAward70CM")),
              std::optional<QString>(QStringLiteral("0")))
        << "a text that is no number gives the default, which the box's handler stores";
    EXPECT_EQ(setup.WASBandCheck[14].value(), 1);
    EXPECT_EQ(setup.WASBandCheck[15].value(), 0);
    EXPECT_EQ(setup.WASBandCheck[16].value(), 1);
    EXPECT_EQ(setup.WASBandCheck[17].value(), 0); // EME is never restored
    EXPECT_EQ(setup.WASModeCheck[24].value(), 1);
    EXPECT_EQ(setup.WASModeCheck[22].value(), 1);
    // The stored "2" is a number, unlike "x", but it does not tick the box either.
    EXPECT_EQ(setup.WASModeCheck[19].value(), 0);
    EXPECT_TRUE(Options::WASBandCheck(14));
    EXPECT_EQ(setup.WASBandCheck[16].toolTipText(), QStringLiteral("check if you are pursuing WAS via Satellite"));
    EXPECT_EQ(setup.WASModeCheck[25].toolTipText(), QStringLiteral("check if you are pursuing WAS in the FT4 mode"));

    setup.WASModeCheck[25].setValue(1);
    // Read from disk rather than through the store, so that the exact spelling of key and value is
    // checked, the dot in 1.25M included.
    QFile file(QDir(store.rootFolder()).filePath(QStringLiteral("Varnoke.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("WASModeAwardFT4=1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WASBandAward1.25M=1")));

    for (const auto& s : stored)
        store.deleteSetting(kWASApp, kWASSection, QString::fromLatin1(s.key));
    // The loop covers just the seeded keys; this one and the EME key were stored by clicks.
    store.deleteSetting(kWASApp, kWASSection, QStringLiteral("WASModeAwardFT4"));
    store.deleteSetting(kWASApp, kWASSection, QStringLiteral("WASBandAwardEME"));
    // Ticks set here would otherwise stay in the default form for whatever runs next in this
    // process.
    platform::forms::destroyDefaultInstances();
}

} // namespace
