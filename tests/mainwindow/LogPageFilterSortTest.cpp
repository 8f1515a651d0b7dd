// The Log Page Display's chain of recordsets in the main window: sorting it,
// filtering it (refine, rejected filters, the current QSO kept), and the
// sort the sort buttons select.
#include "MainWindowFixture.h"
#include "LoggedQSOs.h"

#include "logdb/Items.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/qso/QSOEditState.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/core/OleDate.h"

#include <functional>

namespace {

class LogPageFilterSortTest : public MainWindowTest {
protected:
    // The program started on a log of four QSOs (W1AW twice), past its deferred start.
    CorvelMain& startOnLog() {
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        auto qso = [](const char* call, const char* band) {
            return ItemValues{{Item::Call, QString::fromLatin1(call)}, {Item::Band, QString::fromLatin1(band)}};
        };
        addLoggedQSOs(defaultLog(), {qso("W1AW", "20M"), qso("K1XX", "40M"), qso("VE3AA", "20M"), qso("W1AW", "15M")},
                      platform::ole::fromParts(2023, 3, 1) + 0.5, true);
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        clock.advance(250);
        return main;
    }
    static LogPageDisplay& lpd() { return logPageDisplay(); }
    static dao::Recordset& rs() { return logPageDisplay().LogPosition.recordset(); }
    static QString box(int item) { return qsoItemPanels().Fieldbox[item].text(); }
    static int row() { return rs().absolutePosition(); }
};

TEST_F(LogPageFilterSortTest, SortDisplayPositionsByTheKindOfSort) {
    startOnLog();
    struct Case {
        const char* sort;
        bool result;
        int row;
        const char* call;
    } cases[] = {
        {"qso_begin", true, 3, "W1AW"},              // newest last, any case of letters
        {"APP_Varnoke_QSO_NUMBER", true, 3, "W1AW"}, // newest last too
        {"QSO_Begin Desc", true, 0, "W1AW"},         // first row: the newest
        {"Call, QSO_Begin", true, 0, "K1XX"},        // any other: the first row
        {"NoSuchItem", false, 3, "W1AW"},            // rejected: by QSO_Begin, silently
    };
    for (const Case& c : cases) {
        QString sort = QString::fromLatin1(c.sort);
        EXPECT_EQ(CorvelModule::SortDisplay(sort, false), c.result) << c.sort;
        EXPECT_EQ(row(), c.row) << c.sort;
        EXPECT_EQ(box(Item::Call), QString::fromLatin1(c.call)) << c.sort;
        EXPECT_EQ(CorvelModule::LogDisplayRecordset(), rs()) << "the data control shows the display recordset";
        EXPECT_EQ(rs().editMode(), dao::EditMode::Edit) << c.sort << ": the current row is ready for editing";
    }
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("QSO_Begin"));

    // An empty sort is said and becomes the time order in the caller's text.
    dialogs->answerMsgBox(platform::vbOK);
    QString none;
    EXPECT_TRUE(CorvelModule::SortDisplay(none, true));
    EXPECT_EQ(none, QStringLiteral("QSO_Begin"));
    EXPECT_EQ(row(), 3);
    // A rejected sort with the report asked for.
    dialogs->answerMsgBox(platform::vbOK);
    QString bad = QStringLiteral("Call +");
    EXPECT_FALSE(CorvelModule::SortDisplay(bad, true));
    EXPECT_TRUE(messages().last().contains(QStringLiteral("\r\n\r\nCall +\r\n\r\nis invalid")));

    // A display recordset no longer set, the data control on the log's own
    // recordset: it is opened again and shown under the new sort.
    logSession().display().bindDisplay(CorvelModule::LogRecordset());
    CorvelModule::CloseQuietly(CorvelModule::LogDisplayRecordset());
    QString byCall = QStringLiteral("Call");
    EXPECT_TRUE(CorvelModule::SortDisplay(byCall, true));
    EXPECT_EQ(CorvelModule::LogDisplayRecordset(), rs());
    EXPECT_EQ(rs().recordCount(), 4);
    EXPECT_EQ(box(Item::Call), QStringLiteral("K1XX"));
    QString byTime = QStringLiteral("QSO_Begin");
    ASSERT_TRUE(CorvelModule::SortDisplay(byTime, true));

    // An empty display changes nothing.
    ASSERT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call = 'NONE'"), QStringLiteral("Filter: none"), true));
    QString call = QStringLiteral("Call");
    EXPECT_FALSE(CorvelModule::SortDisplay(call, true));
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("QSO_Begin"));
}

// A re-sort closes the display recordset before it opens the new one and
// binds the data control once, to the new one; only an empty display is
// left on the log's own recordset for the change.
TEST_F(LogPageFilterSortTest, ASortClosesTheShownRecordsetBeforeBindingTheNewOne) {
    startOnLog();
    struct Bind {
        bool toLog;
        bool oldOpen;
    };
    std::vector<Bind> binds;
    dao::Recordset old;
    const QMetaObject::Connection watch =
        QObject::connect(&logSession().display(), &DisplayRecordsets::displayBound, [&] {
            binds.push_back({logSession().display().displayRecordset() == CorvelModule::LogRecordset(), old.isOpen()});
        });
    const std::function<void()> sorts[] = {
        [] {
            QString sort = QStringLiteral("Call");
            EXPECT_TRUE(CorvelModule::SortDisplay(sort, true));
        },
        [] { CorvelModule::SortLog(QStringLiteral("QSO_Begin")); },
        [this] {
            dialogs->answerMsgBox(platform::vbOK);
            QString rejected = QStringLiteral("Call +");
            EXPECT_FALSE(CorvelModule::SortDisplay(rejected, true));
        },
    };
    for (const auto& sort : sorts) {
        binds.clear();
        old = CorvelModule::LogDisplayRecordset();
        ASSERT_TRUE(old.isOpen());
        sort();
        ASSERT_EQ(binds.size(), 1u);
        EXPECT_FALSE(binds[0].toLog);
        EXPECT_FALSE(binds[0].oldOpen) << "closed before the new one is bound";
        EXPECT_EQ(CorvelModule::LogDisplayRecordset(), rs());
        EXPECT_EQ(rs().recordCount(), 4);
    }
    // An empty display: SortLog keeps the data control on the log's
    // recordset while the display recordset is closed.
    ASSERT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call = 'NONE'"), QStringLiteral("Filter: none"), true));
    binds.clear();
    old = CorvelModule::LogDisplayRecordset();
    CorvelModule::SortLog(QStringLiteral("Call"));
    ASSERT_EQ(binds.size(), 2u);
    EXPECT_TRUE(binds[0].toLog);
    EXPECT_TRUE(binds[0].oldOpen);
    EXPECT_FALSE(binds[1].toLog);
    EXPECT_FALSE(binds[1].oldOpen);
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("Call"));
    QObject::disconnect(watch);
}

TEST_F(LogPageFilterSortTest, TheSortButtonsGiveTheCurrentSortAndRestoreIt) {
    startOnLog();
    using CorvelModule::GetCurrentSort;
    EXPECT_TRUE(lpd().SortUTCButton.value()) << "the sort kind of a first start";
    EXPECT_EQ(GetCurrentSort().Sort, QStringLiteral("QSO_Begin"));
    logDisplayNotices().clearSortButtons();
    EXPECT_TRUE(GetCurrentSort().Sort.isEmpty()) << "no button, no column sort";
    // The log's display knows whether it is sorted by time (the command
    // server reads it to bring the newest QSO into view).
    DisplayRecordsets& shown = logSession().display();
    lpd().SortUTCButton.setValue(true);
    EXPECT_TRUE(shown.sortedByTime());
    logDisplayNotices().clearSortButtons();
    EXPECT_FALSE(shown.sortedByTime()) << "the buttons cleared";
    lpd().SortCallButton.setValue(true);
    EXPECT_FALSE(shown.sortedByTime());
    EXPECT_EQ(GetCurrentSort().Sort, QStringLiteral("Call"));
    EXPECT_TRUE(GetCurrentSort().SelectFirstRow);
    lpd().SortUTCButton.setValue(true);
    EXPECT_TRUE(shown.sortedByTime());
    EXPECT_EQ(GetCurrentSort().Sort, QStringLiteral("QSO_Begin"));
    EXPECT_FALSE(GetCurrentSort().SelectFirstRow);
    CorvelModule::SetSortChron(1);
    EXPECT_EQ(GetCurrentSort().Sort, QStringLiteral("QSO_Begin Desc"));
    EXPECT_TRUE(GetCurrentSort().SelectFirstRow);
    CorvelModule::RestoreSort(true);
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("QSO_Begin Desc"));
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(box(Item::APP_Varnoke_QSO_NUMBER), QStringLiteral("4")) << "the newest QSO";
    lpd().SortAdvancedButton.setValue(true);
    EXPECT_FALSE(shown.sortedByTime());
    EXPECT_TRUE(GetCurrentSort().Sort.isEmpty()) << "no advanced sort slot selected";
    EXPECT_TRUE(GetCurrentSort().SelectFirstRow);
    lpd().SortAdvancedButton.setValue(false);
    lpd().SetCustomSortField(Item::Band);
    lpd().SetColumnSortDescending(Item::Band, 1);
    EXPECT_EQ(GetCurrentSort().Sort, QStringLiteral("Band Desc"));
    EXPECT_FALSE(GetCurrentSort().SelectFirstRow);
    CorvelModule::RestoreSort(true); // the column sort: by the band's value, descending
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("val(Band) DESC"));
    EXPECT_EQ(box(Item::Band), QStringLiteral("40M"));
}

// The sort kind the last sort button stored selects its button at the next
// start; a kind that names no button selects none.
TEST_F(LogPageFilterSortTest, TheStoredSortKindSelectsItsButtonAtStart) {
    startOnLog();
    CorvelModule::SaveSortKind(0); // as the Call button stores it after sorting
    logDisplayNotices().clearSortButtons();
    CorvelModule::InitializeSQLSortandFilters();
    EXPECT_TRUE(lpd().SortCallButton.value());
    CorvelModule::SaveSortKind(3);
    logDisplayNotices().clearSortButtons();
    CorvelModule::InitializeSQLSortandFilters();
    EXPECT_FALSE(lpd().SortCallButton.value() || lpd().SortUTCButton.value() || lpd().SortAdvancedButton.value());
}

TEST_F(LogPageFilterSortTest, FilterDisplayRefinesAndKeepsTheCurrentQSO) {
    startOnLog();
    // The current QSO (the second W1AW) stays current when the filter shows it.
    ASSERT_EQ(box(Item::APP_Varnoke_QSO_NUMBER), QStringLiteral("4"));
    EXPECT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Band = '20M' or Band = '15M'"),
                                            QStringLiteral("Filter: A"), true));
    EXPECT_EQ(rs().recordCount(), 3);
    EXPECT_EQ(box(Item::APP_Varnoke_QSO_NUMBER), QStringLiteral("4"));
    EXPECT_TRUE(CorvelModule::GetLogFiltered());
    EXPECT_EQ(rs().editMode(), dao::EditMode::Edit) << "the current row is ready for editing";

    // A refine joins the filters and their captions.
    EXPECT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call = 'W1AW'"), QStringLiteral("Filter: B"), true, true));
    EXPECT_EQ(CorvelModule::GetLogFilter(), QStringLiteral("(Band = '20M' or Band = '15M') and (Call = 'W1AW')"));
    EXPECT_EQ(lpd().FilterFrame.caption(), QStringLiteral("Filter: (A) and (B)"));
    EXPECT_EQ(lpd().FilterFrame.toolTipText(), QStringLiteral("Filter: (A) and (B)"));
    EXPECT_EQ(rs().recordCount(), 2);
    // The same filter again, in other letters, replaces.
    EXPECT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("(BAND = '20M' or Band = '15M') and (Call = 'W1AW')"),
                                            QStringLiteral("Filter: C"), true, true));
    EXPECT_EQ(lpd().FilterFrame.caption(), QStringLiteral("Filter: C"));

    // Without the current QSO the display goes to its newest row by QSO_Begin.
    EXPECT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Band = '40M' or Call = 'VE3AA'"),
                                            QStringLiteral("Filter: D"), true));
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(box(Item::Call), QStringLiteral("VE3AA"));
    EXPECT_EQ(rs().editMode(), dao::EditMode::Edit);

    // A filter that selects nothing: the item boxes off, no number shown.
    EXPECT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call = 'NONE'"), QStringLiteral("Filter: E"), true));
    EXPECT_EQ(rs().recordCount(), 0);
    EXPECT_TRUE(lpd().AbsoluteNumberLabel.caption().isEmpty());
    EXPECT_FALSE(qsoItemPanels().Fieldbox[Item::Call].enabled());
}

// A filter leaves the State, County and ARRL section selectors behind the
// item boxes they lie over, the subdivision selectors emptied.
TEST_F(LogPageFilterSortTest, FilterDisplaySendsTheSubdivisionSelectorsBehindTheirBoxes) {
    startOnLog();
    QSOItemPanels& items = qsoItemPanels();
    const auto stackedBelow = [](QWidget* lower, QWidget* upper) {
        const QObjectList siblings = lower->parentWidget()->children();
        return lower->parentWidget() == upper->parentWidget() && siblings.indexOf(lower) < siblings.indexOf(upper);
    };
    // The filter alone, and the filter with a sort, alike.
    const std::function<void()> filters[] = {
        [] { EXPECT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Band = '20M'"), QStringLiteral("Filter: 20M"), true)); },
        [] {
            CorvelModule::FilterSortDisplay(QString(), QStringLiteral("Filter: None "), QStringLiteral("QSO_Begin"),
                                            QStringLiteral("Sort"), false, true);
        }};
    for (const auto& filter : filters) {
        for (const int item : {Item::State, Item::CNTY, Item::ARRL_SECT}) {
            items.Fieldcombo[item].zOrder(0);
            ASSERT_FALSE(stackedBelow(items.Fieldcombo[item].widget(), items.Fieldbox[item].widget())) << item;
        }
        items.Fieldcombo[Item::State].addItem(QStringLiteral("CT"));
        filter();
        for (const int item : {Item::State, Item::CNTY, Item::ARRL_SECT})
            EXPECT_TRUE(stackedBelow(items.Fieldcombo[item].widget(), items.Fieldbox[item].widget())) << item;
        EXPECT_EQ(items.Fieldcombo[Item::State].listCount(), 0);
    }
}

// A log without QSOs takes the filter and its caption, and nothing else
// changes: the display is not rebuilt, the filtered flag stays.
TEST_F(LogPageFilterSortTest, AnEmptyLogTakesTheFilterAndItsCaptionOnly) {
    start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    ASSERT_EQ(CorvelModule::LogSize(), 0);
    ASSERT_FALSE(CorvelModule::GetLogFiltered());
    EXPECT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Band = '20M'"), QStringLiteral("Filter: 20M"), true));
    EXPECT_EQ(CorvelModule::LogRecordset().filter(), QStringLiteral("Band = '20M'"));
    EXPECT_EQ(logPageDisplay().FilterFrame.caption(), QStringLiteral("Filter: 20M"));
    EXPECT_EQ(logPageDisplay().FilterFrame.toolTipText(), QStringLiteral("Filter: 20M"));
    EXPECT_FALSE(CorvelModule::GetLogFiltered());
}

TEST_F(LogPageFilterSortTest, ARejectedFilterShowsTheWholeLogUnderFilterNone) {
    startOnLog();
    ASSERT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Band = '20M'"), QStringLiteral("Filter: 20M"), true));
    dialogs->answerMsgBox(platform::vbOK);
    // Refined, the rejected expression is the combined one; the caller's
    // caption variable reads "None" afterwards.
    QString caption = QStringLiteral("Filter: bad");
    EXPECT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call LIKE 'W1[AW'"), caption, true, true));
    EXPECT_EQ(caption, QStringLiteral("None"));
    EXPECT_EQ(messages().last(), QStringLiteral("Invalid Filter expression: (Band = '20M') and (Call LIKE 'W1[AW')"));
    EXPECT_TRUE(CorvelModule::GetFilterDisplayBadFilter());
    EXPECT_EQ(rs().recordCount(), 4);
    EXPECT_TRUE(CorvelModule::GetLogFilter().isEmpty());
    EXPECT_EQ(lpd().FilterFrame.caption(), QStringLiteral("Filter: None"));
    EXPECT_FALSE(CorvelModule::GetLogFiltered());
    // Unreported, the same; the next good filter clears the flag.
    EXPECT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call = "), QStringLiteral("Filter: bad"), false));
    EXPECT_TRUE(CorvelModule::GetFilterDisplayBadFilter());
    caption = QStringLiteral("Filter: K1XX");
    EXPECT_TRUE(CorvelModule::FilterDisplay(QStringLiteral("Call = 'K1XX'"), caption, false));
    EXPECT_FALSE(CorvelModule::GetFilterDisplayBadFilter());
    EXPECT_EQ(caption, QStringLiteral("Filter: K1XX")) << "an accepted filter leaves it";
    EXPECT_EQ(rs().recordCount(), 1);
}

TEST_F(LogPageFilterSortTest, AModifiedInvalidQSOStopsTheFilterBeforeTheRebuild) {
    startOnLog();
    qsoItemPanels().Fieldbox[Item::Band].setText(QStringLiteral("99XM"));
    CorvelModule::SetModified(true, QString());
    dialogs->answerMsgBox(platform::vbOK);
    EXPECT_FALSE(CorvelModule::FilterDisplay(QStringLiteral("Call = 'K1XX'"), QStringLiteral("Filter: K1XX"), true));
    EXPECT_TRUE(messages().last().startsWith(QStringLiteral("You must correct the items")));
    EXPECT_EQ(rs().recordCount(), 4) << "not rebuilt";
    EXPECT_EQ(lpd().FilterFrame.caption(), QStringLiteral("Filter: K1XX"));
}

TEST_F(LogPageFilterSortTest, FilterSortDisplaySetsBothAndPositions) {
    startOnLog();
    CorvelModule::FilterSortDisplay(QStringLiteral("Call = 'W1AW'"), QStringLiteral("Filter: W1AW"),
                                    QStringLiteral("QSO_Begin Desc"), QStringLiteral("Sort"), false, true);
    EXPECT_EQ(rs().recordCount(), 2);
    EXPECT_EQ(row(), 1) << "the last row";
    EXPECT_EQ(box(Item::APP_Varnoke_QSO_NUMBER), QStringLiteral("1"));
    EXPECT_EQ(rs().editMode(), dao::EditMode::Edit);
    EXPECT_EQ(lpd().SortFrame.caption(), QStringLiteral("Sort"));
    CorvelModule::FilterSortDisplay(QString(), QStringLiteral("Filter: None "), QStringLiteral("Call"),
                                    QStringLiteral("Sort"), true, true);
    EXPECT_EQ(rs().recordCount(), 4);
    EXPECT_EQ(box(Item::Call), QStringLiteral("K1XX"));
    EXPECT_FALSE(CorvelModule::GetLogFiltered());
    // A rejected sort: the whole log in the time order.
    dialogs->answerMsgBox(platform::vbOK);
    QString caption = QStringLiteral("Filter: None ");
    CorvelModule::FilterSortDisplay(QString(), caption, QStringLiteral("Nothing Desc"), QStringLiteral("Sort"), true,
                                    true);
    EXPECT_TRUE(CorvelModule::GetFilterDisplayBadFilter());
    EXPECT_EQ(caption, QStringLiteral("None"));
    EXPECT_EQ(CorvelModule::LogRecordset().sort(), QStringLiteral("QSO_Begin"));
    EXPECT_EQ(row(), 3);
}

} // namespace
