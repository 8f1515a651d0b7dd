// The satellite name and mode selectors of the main and Capture windows.
#include "logdb/Items.h"
#include "reference/Satellites.h"

#include "DatabasesFolder.h"
#include "capture/Capture.h"
#include "common/Settings.h"
#include "ProgramWindows.h"
#include "mainwindow/frame/CorvelMain.h"
#include "platform/forms/DefaultInstance.h"
#include "mainwindow/itempanels/QSOItemPanels.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace CorvelModule;
using namespace reflisttest;

namespace {

// Gives the order expected of the Capture selectors, while the main window's selectors keep the
// order in which they were filled. The sort is stable, so entries that differ only in case stay in
// their incoming order.
QStringList sortedIgnoringCase(QStringList list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return list;
}

class SatellitesTest : public ::testing::Test {
protected:
    // Constructed before SetUp and destroyed after TearDown, so the windows are made and dropped
    // while it still exists.
    DatabasesFolder db{true};
    void SetUp() override {
        // The windows are shared default instances. Dropping any left over from an earlier test
        // keeps their selector entries from leaking into this one.
        platform::forms::destroyDefaultInstances();
        reftest::makeProgramWindows();
    }
    void TearDown() override { platform::forms::destroyDefaultInstances(); }

    static QStringList mainNames() { return selectorEntries(qsoItemPanels().Fieldcombo[Item::SAT_NAME]); }
    static QStringList mainModes() { return selectorEntries(qsoItemPanels().Fieldcombo[Item::SAT_MODE]); }
};

} // namespace

TEST_F(SatellitesTest, WithoutFilesOnlyTheFixedModesAreOffered) {
    InitializeSats();
    InitializeSatModes();
    EXPECT_EQ(mainNames(), QStringList({""}));
    EXPECT_EQ(selectorEntries(capture().SatNameCombo), QStringList({""}));
    // The setting records the default path even though no such file exists.
    EXPECT_EQ(Common::GetStringSetting(s("Varnoke"), s("Configuration"), s("SatFilename"), s("")),
              DatabasesFolder::path(s("DefaultSatellites.txt")));

    const QStringList fixed = FixedSatelliteModes();
    ASSERT_EQ(fixed.size(), 26);
    EXPECT_EQ(mainModes(), QStringList({""}) + fixed);
    EXPECT_EQ(selectorEntries(capture().SatModeCombo), sortedIgnoringCase(QStringList({""}) + fixed));
    // Index 0 is the empty entry, so the fixed modes start at 1.
    EXPECT_EQ(mainModes().mid(1, 4), QStringList({"A", "B", "J", "JL"}));
    EXPECT_EQ(mainModes().back(), s("VU"));
}

TEST_F(SatellitesTest, NameFileLinesAreTrimmedKeptInOrderAndNotDeduplicated) {
    // Mixes both line endings with an empty line and one of spaces. Neither of those gives an
    // entry, and AO-91 is kept twice, so the six lines come out as four names behind the empty
    // entry.
    DatabasesFolder::write(s("Satellites.txt"), "  SO-50 \r\n\r\nAO-91\n   \nISS\nAO-91\n");
    // Present only to show that Satellites.txt wins: its entry must not appear, and the setting
    // must name the other file.
    DatabasesFolder::write(s("DefaultSatellites.txt"), "NOT-READ\n");
    InitializeSats();
    EXPECT_EQ(mainNames(), QStringList({"", "SO-50", "AO-91", "ISS", "AO-91"}));
    EXPECT_EQ(selectorEntries(capture().SatNameCombo), QStringList({"", "AO-91", "AO-91", "ISS", "SO-50"}));
    EXPECT_EQ(Common::GetStringSetting(s("Varnoke"), s("Configuration"), s("SatFilename"), s("")),
              DatabasesFolder::path(s("Satellites.txt")));
}

TEST_F(SatellitesTest, AModeFileReplacesTheFixedModes) {
    DatabasesFolder::write(s("SatelliteModes.txt"), " V/U \n\nU/V\nLEO\n");
    InitializeSatModes();
    // The file's three modes stand alone behind the empty entry; none of the 26 fixed modes is
    // added to them.
    EXPECT_EQ(mainModes(), QStringList({"", "V/U", "U/V", "LEO"}));
    EXPECT_EQ(selectorEntries(capture().SatModeCombo), QStringList({"", "LEO", "U/V", "V/U"}));
    EXPECT_TRUE(db.errorLog().contains(s("CorvelModule.InitializeCombos: loading SatMode selectors from ") +
                                       DatabasesFolder::path(s("SatelliteModes.txt"))));
    EXPECT_TRUE(db.errorLog().contains(s("   adding V/U")));
}

// The existence of the file decides, not its content: once it is there, the fixed modes are not
// used as a fallback, even if it yields no mode at all.
TEST_F(SatellitesTest, AModeFileOfEmptyLinesOrOneThatCannotBeReadGivesOnlyTheEmptyEntry) {
    DatabasesFolder::write(s("SatelliteModes.txt"), "\n   \n\n");
    InitializeSatModes();
    EXPECT_EQ(mainModes(), QStringList({""}));
    EXPECT_EQ(selectorEntries(capture().SatModeCombo), QStringList({""}));

    // New windows are needed here, because the selectors already hold the single empty entry that
    // the second half expects.
    platform::forms::destroyDefaultInstances();
    reftest::makeProgramWindows();
    // The file has to go first, since a directory cannot be created under a name that a file still
    // holds.
    QFile::remove(DatabasesFolder::path(s("SatelliteModes.txt")));
    QDir().mkpath(DatabasesFolder::path(s("SatelliteModes.txt"))); // exists, cannot be read as a file
    InitializeSatModes();
    EXPECT_EQ(mainModes(), QStringList({""}));
    EXPECT_EQ(selectorEntries(capture().SatModeCombo), QStringList({""}));
    EXPECT_EQ(db.logCount(s("program error")), 0);
}

TEST_F(SatellitesTest, TheGeneratedNameFileFillsBothSelectors) {
    ASSERT_TRUE(DatabasesFolder::copyGenerated(s("DefaultSatellites.txt")));
    InitializeSats();
    // A lower bound, so the test still holds when the generated list grows.
    EXPECT_GT(mainNames().size(), 50);
    EXPECT_EQ(mainNames().front(), s(""));
    EXPECT_TRUE(mainNames().contains(s("AO-91")));
    EXPECT_EQ(selectorEntries(capture().SatNameCombo), sortedIgnoringCase(mainNames()));
}
