// The advanced window: its options read at load and stored at unload, the
// close box that only hides it, and the filter and Select buttons with
// their key rules.
#include "tools/AdvancedFilter.h"

#include "common/ErrorLog.h"
#include "common/PanelFormats.h"
#include "common/Settings.h"
#include "common/Utc.h"
#include "platform/settings/SettingsStore.h"
#include "tools/AdvancedFilterNotices.h"
#include "tools/advanced/filters/FiltersPanel.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Drives the advanced window through its controls and handlers, then checks the results in the
// boxes, the settings store, the error log and the requests it sends out. The tests share one
// settings file, which the fixture removes around each of them, so a load sees defaults unless the
// test has stored something first. Values reach a second window only through that store, once the
// first has really been unloaded. The filter and Select buttons are checked by the signals they
// raise on a shared notices object, not by any filtering.
const QString kApp = QStringLiteral("Varnoke");
const QString kSection = QStringLiteral("Configuration");

class AdvancedWindowTest : public ::testing::Test {
protected:
    // Removing the file first as well covers a run that stopped before its TearDown and left
    // settings behind.
    void SetUp() override { QFile::remove(platform::SettingsStore().applicationFile(kApp)); }
    void TearDown() override { QFile::remove(platform::SettingsStore().applicationFile(kApp)); }
};

TEST_F(AdvancedWindowTest, AFirstLoadShowsTheDefaultsAndAnUnloadStoresTheBoxes) {
    {
        AdvancedFilter window;
        window.load();
        EXPECT_EQ(window.DateFilterTolerance.text(), QStringLiteral("15"));
        // Dates are counted in days, so 1.0 / 1440 is one minute. The centre may be up to two
        // minutes from the present, and the lower bound must lie one day before the centre, give
        // or take a minute.
        double centre = 0;
        double lower = 0;
        ASSERT_TRUE(PanelFormat::ReadDate(window.DateFilterCenter.text(), centre));
        ASSERT_TRUE(PanelFormat::ReadDate(window.DateFilterLowerBound.text(), lower));
        EXPECT_NEAR(UTC::CurrentTime() - centre, 0, 1.0 / 1440 * 2);
        EXPECT_NEAR(centre - lower, 1, 1.0 / 1440);
        // Formatting the parsed value again must give the same text, which pins the box to the
        // panel's date and time format.
        EXPECT_EQ(window.DateFilterCenter.text(),
                  PanelFormat::FormatDate(centre, PanelFormat::DateTimeFormat()));
        EXPECT_TRUE(window.DateFilterKind[0].value());
        EXPECT_EQ(window.DupRange.text(), QStringLiteral("0"));
        EXPECT_EQ(window.DuplicateMergeCheck.value(), 0);
        EXPECT_EQ(window.filters().SetSelectValueSelector.text(), QStringLiteral("N"));
        EXPECT_EQ(window.filters().SetSelectValueSelector.listCount(), 2);
        // The window has not been shown yet, so a plain visibility test would be false for every
        // child. isVisibleTo asks whether the frame would appear once the client area does.
        EXPECT_FALSE(window.selectionCommands.DupProgressFrame.widget()->isVisibleTo(window.client()));
        EXPECT_EQ(window.selectionCommands.AbortDupCheck.toolTipText(),
                  QStringLiteral("click to stop filtering the Log Page Display for duplicate QSOs"));
        EXPECT_FALSE(window.modifier.ModifyInProgress);

        // The close box hides the window and keeps what it holds; nothing is stored.
        window.show();
        window.DateFilterTolerance.setText(QStringLiteral("30"));
        // Text that is no date must survive the round trip, because unloading stores the box as
        // typed without checking it.
        window.DateFilterLowerBound.setText(QStringLiteral("not a date"));
        window.DateFilterKind[1].setValue(true);
        window.DuplicateMergeCheck.setValue(1);
        // Argument 0 acts as the close box: the result is false and the window is only hidden.
        // Argument 1 below completes the unload and writes the settings.
        EXPECT_FALSE(window.unload(0));
        EXPECT_FALSE(window.visible());
        EXPECT_EQ(window.DateFilterTolerance.text(), QStringLiteral("30"));
        // The default "-" can't be mistaken for a stored tolerance, so getting it back proves that
        // nothing was written.
        EXPECT_EQ(Common::GetStringSetting(kApp, kSection, QStringLiteral("DateFilterTolerance"), QStringLiteral("-")),
                  QStringLiteral("-"));
        EXPECT_TRUE(window.unload(1));
    }
    // The first window is destroyed with its block, so whatever this one shows must come from the
    // store.
    AdvancedFilter next;
    next.load();
    EXPECT_EQ(next.DateFilterTolerance.text(), QStringLiteral("30"));
    EXPECT_EQ(next.DateFilterLowerBound.text(), QStringLiteral("not a date"));
    EXPECT_TRUE(next.DateFilterKind[1].value());
    EXPECT_EQ(next.DuplicateMergeCheck.value(), 1);
    EXPECT_EQ(Common::GetStringSetting(kApp, kSection, QStringLiteral("DateFilterKind"), QString()), QStringLiteral("1"));
}

TEST_F(AdvancedWindowTest, AStoredDateFilterKindThatNamesNoButtonEndsTheLoadAtItsStep) {
    // The steps before it are done; those after it (the bank, the frames,
    // the callsign-file Abort, the Select values) are not.
    testsupport::TempDir dir;
    // The log must be directed into the temporary folder before the load, since the load writes
    // the entry read back below.
    Common::Initialize(dir.file(QStringLiteral("ErrorLog.txt")));
    // 5 differs from the default of 0, so seeing it in the box proves that this step ran before
    // the failing one.
    Common::SaveSetting(kApp, kSection, QStringLiteral("DupFilterRange"), QStringLiteral("5"));
    Common::SaveSetting(kApp, kSection, QStringLiteral("DateFilterKind"), QStringLiteral("2"));
    AdvancedFilter window;
    window.load();
    EXPECT_EQ(window.DupRange.text(), QStringLiteral("5"));
    // A complete load leaves two entries here; none means the load stopped before filling the
    // list.
    EXPECT_EQ(window.filters().SetSelectValueSelector.listCount(), 0);
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("in module AdvancedFilter.Form_Load, State = 5:")));
}

TEST_F(AdvancedWindowTest, DateAndToleranceBoxesTakeOnlyTheirCharacters) {
    struct Case {
        int key;
        bool date;
        bool tolerance;
    } const cases[] = {
        {'7', true, true},   {'M', true, false}, {'z', true, false}, {'/', true, false}, {':', true, false},
        {' ', true, false},  {'.', true, false}, {'-', true, false}, {8, true, true},    {22, true, false},
        {'#', false, false}, {',', false, false}, {'+', false, false},
    };
    for (const Case& c : cases) {
        // The handlers refuse a key by setting it to 0 in place, so each gets its own copy. With
        // 'M' the date copy stays nonzero while the tolerance copy becomes 0.
        int date = c.key;
        FiltersPanel::DateFilterKeyPress(date);
        EXPECT_EQ(date != 0, c.date) << c.key;
        int tolerance = c.key;
        FiltersPanel::DateFilterToleranceKeyPress(tolerance);
        EXPECT_EQ(tolerance != 0, c.tolerance) << c.key;
    }
    AdvancedFilter window;
    window.DateFilterLowerBound.setText(QString());
    // Double-clicking an empty date box fills in the current time; the tolerance box below has no
    // such handler.
    window.DateFilterLowerBound.onDblClick();
    double when = 0;
    ASSERT_TRUE(PanelFormat::ReadDate(window.DateFilterLowerBound.text(), when));
    EXPECT_NEAR(UTC::CurrentTime() - when, 0, 1.0 / 1440 * 2);
    window.DateFilterTolerance.setText(QStringLiteral("15"));
    EXPECT_FALSE(window.DateFilterTolerance.onDblClick);
    window.AdvancedSort[1].setText(QStringLiteral("Band"));
    int key = 65;
    // The shift mask must be exactly 2 for the key to select the text. 3 contains that bit yet
    // selects nothing, while 2 selects all four characters of "Band".
    window.AdvancedSort[1].onKeyDown(key, 3);
    EXPECT_EQ(window.AdvancedSort[1].selLength(), 0);
    window.AdvancedSort[1].onKeyDown(key, 2);
    EXPECT_EQ(window.AdvancedSort[1].selLength(), 4);
}

// A Ctrl-click refines; the key state stays for a click from the keyboard,
// whichever refinable button was pressed last.
TEST_F(AdvancedWindowTest, FilterButtonsRefineOnACtrlClickAndTheSelectButtonsAsk) {
    // What the main window was asked to run.
    struct {
        QList<bool> dateFilters, bandFilters, modeFilters;
        int contestFilters = 0;
        QStringList selectValues;
        QList<int> selectionResets;
    } commands;
    // Declared after the record so that it is destroyed first, which drops the connections before
    // the lambdas' captured reference goes out of scope.
    QObject watch;
    AdvancedFilterNotices& notices = advancedFilterNotices();
    QObject::connect(&notices, &AdvancedFilterNotices::dateFilterRequested, &watch,
                     [&commands](bool layered) { commands.dateFilters << layered; });
    QObject::connect(&notices, &AdvancedFilterNotices::bandFilterRequested, &watch,
                     [&commands](bool layered) { commands.bandFilters << layered; });
    QObject::connect(&notices, &AdvancedFilterNotices::modeFilterRequested, &watch,
                     [&commands](bool layered) { commands.modeFilters << layered; });
    QObject::connect(&notices, &AdvancedFilterNotices::contestFilterRequested, &watch,
                     [&commands] { ++commands.contestFilters; });
    QObject::connect(&notices, &AdvancedFilterNotices::selectSetRequested, &watch,
                     [&commands](const QString& value) { commands.selectValues << value; });
    QObject::connect(&notices, &AdvancedFilterNotices::selectionResetRequested, &watch,
                     [&commands](int index) { commands.selectionResets << index; });
    AdvancedFilter window;
    window.load();
    FiltersPanel& f = window.filters();
    f.BandFilterCmd.clickWithShift(2);
    f.BandFilterCmd.clickWithShift(3);
    f.ModeFilterCmd.clickWithShift(2);
    f.BandFilterCmd.click(); // from the keyboard: the mode button's Ctrl
    f.AdvancedUTCFilterCmd.clickWithShift(0);
    f.ContestFilterCmd.clickWithShift(2);
    // Mask 2 gives true and 3 gives false, so a refinement needs Ctrl alone. The last true comes
    // from the plain click, which reuses the 2 left by the mode button.
    EXPECT_EQ(commands.bandFilters, QList<bool>({true, false, true}));
    EXPECT_EQ(commands.modeFilters, QList<bool>({true}));
    EXPECT_EQ(commands.dateFilters, QList<bool>({false}));
    // The contest request carries no refine flag, so only its count can be checked, even though
    // the click had Ctrl.
    EXPECT_EQ(commands.contestFilters, 1);

    f.SetSelectValueSelector.setText(QStringLiteral("Y"));
    f.SetSelectCmd.click();
    f.ClearSelectCmd.click();
    // A single entry shows that Clear does not go through the set request; it raises a reset with
    // index 0 instead.
    EXPECT_EQ(commands.selectValues, QStringList({"Y"}));
    EXPECT_EQ(commands.selectionResets, QList<int>({0}));
}

} // namespace
