// The operator imports an ADIF file from the Import QSOs tab of the shown
// main window: Start, the file picked in the dialog, the QSOs in the log.
#include "QSORecordFixture.h"

#include "adif/import/CommandImports.h"
#include "adif/import/ImportNotices.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportQSOsTab.h"
#include "adif/import/ImportState.h"

#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "platform/forms/EventLoop.h"
#include "platform/core/PauseHooks.h"
#include "support/TempDir.h"
#include "support/UrlCatcher.h"

#include <QPushButton>
#include <QTimeZone>

#include <algorithm>
#include <map>

TEST_F(QSORecordTest, StartImportsTheChosenFileIntoTheLog) {
    // The file's QSOs are of a day before today.
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(4);
    ImportQSOsTab& tab = importQSOsTab();
    const QString file = databases() + QStringLiteral("/standard-small.adi");
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/adif/data/standard-small.adi"),
                            file));
    dialogs->answerFile(file);
    ASSERT_TRUE(tab.ImportCmd.button()->isVisible());
    QTest::mouseClick(tab.ImportCmd.button(), Qt::LeftButton);

    std::vector<QString> calls;
    for (const auto& row : rows())
        calls.push_back(row.at(QStringLiteral("Call")));
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("K1ABC"), QStringLiteral("JA1XYZ"), QStringLiteral("F5ABC")}));
    EXPECT_EQ(importProgress().ImportRecordsImported.caption(), QStringLiteral("3"));
    EXPECT_EQ(importProgress().ImportIllegalsIgnored.caption(), QStringLiteral("2"));
    EXPECT_FALSE(tab.AbortImportCmd.enabled()) << "Abort is enabled only while the import runs";
    EXPECT_FALSE(main.MainCommandInProgress());
    // The QSO shown after the import shows its row: the entity selectors
    // follow its prefix, its begin and end are unmarked.
    QSOItemPanels& items = qsoItemPanels();
    EXPECT_FALSE(items.Fieldbox[Item::DXCCPrefix].text().isEmpty());
    EXPECT_EQ(items.Fieldcombo[Item::DXCCPrefix].text(), items.Fieldbox[Item::DXCCPrefix].text());
    EXPECT_EQ(items.DXCCEntityCombo.text(), CorvelModule::GetDXCCEntity(items.Fieldbox[Item::DXCCID].text()));
    for (int item : {int(Item::QSO_Begin), int(Item::QSO_End)}) {
        EXPECT_TRUE(items.fieldlabel[item].visible());
        EXPECT_FALSE(items.FieldError(item));
    }
}

// With "Ignore tags with binary data" ticked the file is first copied
// without its binary tags: the tab's line "Removing binary tags <done> /
// <all>" stands in place of the Log Page Display's Clear Select button
// while the copy runs, and the copy is what is imported.
TEST_F(QSORecordTest, BinaryTagsAreStrippedUnderTheTabsProgressLine) {
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(4);
    ImportQSOsTab& tab = importQSOsTab();
    tab.ImportBinaryDataCheckbox.setValue(1);
    const QString file = databases() + QStringLiteral("/binary.adi");
    QByteArray text = "<call:5>K1ABC<qso_date:8>20240501<time_on:4>1200<band:3>20M<mode:2>CW<notes:2>\x01\x02"
                      "<comment:3>tnx<eor>\r\n";
    text += QByteArray(1600, ' ');
    testsupport::writeFile(file, text);
    dialogs->answerFile(file);
    const platform::forms::CommandButton& clearSelect = main.logPageDisplay().ResetSelectionCmd[0];
    ASSERT_TRUE(clearSelect.visible());
    // The line as the operator sees it each time the copy tells its progress.
    QStringList seen;
    QObject watch;
    QObject::connect(&importNotices(), &ImportNotices::stripProgressAdvanced, &watch, [&](qint64) {
        QStringList line;
        for (int i = 13; i <= 16; ++i)
            line << (tab.ImportLabel[i].visible() ? tab.ImportLabel[i].caption() : QStringLiteral("-"));
        line << (clearSelect.visible() ? QStringLiteral("Clear Select") : QStringLiteral("no Clear Select"));
        seen << line.join(QLatin1Char('|'));
    });
    QTest::mouseClick(tab.ImportCmd.button(), Qt::LeftButton);

    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), QStringLiteral("Removing binary tags|0|/|2|no Clear Select"));
    EXPECT_EQ(seen.last(), QStringLiteral("Removing binary tags|2|/|2|no Clear Select"));
    for (int i = 13; i <= 16; ++i)
        EXPECT_FALSE(tab.ImportLabel[i].visible()) << i;
    EXPECT_TRUE(clearSelect.visible());
    const auto imported = rows();
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0].at(QStringLiteral("Call")), QStringLiteral("K1ABC"));
    // The notes, which hold binary bytes, would have gone to the comment.
    EXPECT_EQ(imported[0].at(QStringLiteral("Comment")), QStringLiteral("tnx"));
}

// A tag whose length is negative is dropped and reported in the import's
// report, and the record imported without it: a fault of the file, which
// the error log does not take for a failure of the program.
TEST_F(QSORecordTest, ANegativeLengthIsReportedInTheImportWindowAndIsNoProgramError) {
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(4);
    ImportQSOsTab& tab = importQSOsTab();
    const QString file = databases() + QStringLiteral("/negative.adi");
    testsupport::writeFile(file, "<EOH>\r\n"
                                 "<CALL:5>K1ABC<QSO_DATE:8>20240301<TIME_ON:4>1200<BAND:3>20m<MODE:-2>CW<EOR>\r\n"
                                 "<CALL:5>W1XYZ<QSO_DATE:8>20240301<TIME_ON:4>1300<BAND:3>20m<MODE:2>CW<EOR>\r\n");
    const qsizetype logged = errorLog().size();
    dialogs->answerFile(file);
    QTest::mouseClick(tab.ImportCmd.button(), Qt::LeftButton);

    bool next = false;
    for (const auto& row : rows())
        next = next || row.at(QStringLiteral("Call")) == QStringLiteral("W1XYZ");
    EXPECT_TRUE(next) << "the import went on";
    EXPECT_TRUE(importProgress().ImportReport.text().contains(QStringLiteral("Tag <MODE:-2> dropped: its length is negative")))
        << importProgress().ImportReport.text().toStdString();
    const QString written = errorLog().mid(logged);
    EXPECT_FALSE(written.contains(QStringLiteral("program error"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("ADIF.Parse"))) << written.toStdString();
}

// The newcomer's road with a file of every kind of record: good QSOs, repeats
// of logged QSOs and of earlier records, a missing callsign, a bad date, an
// apostrophe, a binary tag, UTF-8 and multi-line values and a last record
// without <EOR>; then the same file again, and an Abort halfway.
namespace {

const char kLogged[] = "<EOH>\r\n"
                       "<CALL:4>W1AW<QSO_DATE:8>20240301<TIME_ON:4>0000<BAND:3>20m<MODE:3>SSB<EOR>\r\n"
                       "<CALL:6>DL1ABC<QSO_DATE:8>20240301<TIME_ON:4>0003<BAND:3>20m<MODE:2>CW<EOR>\r\n"
                       "<CALL:6>JA1XYZ<QSO_DATE:8>20240301<TIME_ON:4>0006<BAND:3>20m<MODE:3>FT8<EOR>\r\n"
                       "<CALL:6>VK2ABC<QSO_DATE:8>20240301<TIME_ON:4>0009<BAND:3>20m<MODE:4>RTTY<EOR>\r\n"
                       "<CALL:5>G4ABC<QSO_DATE:8>20240301<TIME_ON:4>0012<BAND:3>20m<MODE:4>MFSK<SUBMODE:3>FT4<EOR>\r\n";

QString copyMixed(const QString& folder) {
    const QString file = folder + QStringLiteral("/mixed.adi");
    QFile::remove(file);
    EXPECT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/adif/data/mixed.adi"), file));
    return file;
}

} // namespace

TEST_F(QSORecordTest, ANewcomerImportsAMixedFileAgainAndAbortsHalfway) {
    UrlCatcher opened; // the desktop that shows the import's reports
    // The file's QSOs are of a day before today.
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(4);
    ImportQSOsTab& tab = importQSOsTab();
    ASSERT_TRUE(tab.ImportStyleButton.exists(0));
    tab.ImportStyleButton[0].setValue(true);
    tab.ImportDuplicateCheckbox.setValue(1);
    tab.DupCheckRange.setText(QStringLiteral("2"));
    tab.SaveImportErrorsCheck.setValue(1);
    auto start = [&](const QString& file) {
        dialogs->answerFile(file);
        QTest::mouseClick(tab.ImportCmd.button(), Qt::LeftButton);
    };
    const QString logged = databases() + QStringLiteral("/logged.adi");
    testsupport::writeFile(logged, kLogged);
    start(logged);
    ASSERT_EQ(rows().size(), 5u);
    EXPECT_TRUE(qsoCommands().ValidFields(false)) << "the QSO shown after the import is a valid one";

    const QString mixed = copyMixed(databases());
    start(mixed);
    ImportProgress& progress = importProgress();
    EXPECT_EQ(progress.ImportRecordsProcessed.caption(), QStringLiteral("149"));
    EXPECT_EQ(progress.ImportRecordsImported.caption(), QStringLiteral("137"));
    EXPECT_EQ(progress.ImportDuplicatesIgnored.caption(), QStringLiteral("10"));
    EXPECT_EQ(progress.ImportIllegalsIgnored.caption(), QStringLiteral("2"));
    const auto all = rows();
    ASSERT_EQ(all.size(), 142u);
    // The log grid shows every QSO.
    EXPECT_EQ(logPageDisplay().LogPosition.recordset().recordCount(), 142);
    EXPECT_EQ(logPageDisplay().LogGrid.rowCount(), 142);
    // The items as the file gave them.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& row) { return row.at(QStringLiteral("Call")) == QStringLiteral("W1AW"); }), 1)
        << "the repeat a minute later was not added";
    std::map<QString, QString> odd;
    for (const auto& row : all) {
        if (row.at(QStringLiteral("Name")) == QStringLiteral("Pat O'Brien"))
            odd = row;
    }
    ASSERT_FALSE(odd.empty());
    EXPECT_EQ(odd.at(QStringLiteral("Comment")), QStringLiteral("QSL via O'Brien's bureau"));
    bool zurich = false, tokyo = false, lines = false, ft4 = false;
    for (const auto& row : all) {
        zurich |= row.at(QStringLiteral("QTH")) == QStringLiteral("Zürich") && row.at(QStringLiteral("Name")) == QStringLiteral("Jérôme");
        tokyo |= row.at(QStringLiteral("QTH")) == QStringLiteral("東京");
        lines |= row.at(QStringLiteral("Comment")) == QStringLiteral("first line\r\nsecond line\r\nthird line");
        ft4 |= row.at(QStringLiteral("Mode")) == QStringLiteral("FT4");
    }
    EXPECT_TRUE(zurich);
    EXPECT_TRUE(tokyo);
    EXPECT_TRUE(lines);
    EXPECT_TRUE(ft4) << "MFSK with SUBMODE FT4 is the log's FT4";
    // Each rejected record with its reason.
    const QString errors = QString::fromUtf8(testsupport::readFile(databases() + QStringLiteral("/mixed_error.txt")));
    EXPECT_TRUE(errors.contains(QStringLiteral("Illegal - missing callsign: <QSO_DATE:8>20240301"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("Illegal - bad start date or time: <CALL:6>OK1BAD")));
    EXPECT_TRUE(errors.contains(QStringLiteral("not ended by <eor>"))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("ZL1END")));
    EXPECT_FALSE(main.MainCommandInProgress());

    // The same file again adds nothing.
    start(mixed);
    EXPECT_EQ(rows().size(), 142u);
    EXPECT_EQ(progress.ImportRecordsImported.caption(), QStringLiteral("0"));
    EXPECT_EQ(progress.ImportDuplicatesIgnored.caption(), QStringLiteral("147"));
}

TEST_F(QSORecordTest, AbortHalfwayKeepsWhatWasImported) {
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    main.TabbedDialog.setTab(4);
    ImportQSOsTab& tab = importQSOsTab();
    tab.SaveImportErrorsCheck.setValue(1);
    tab.ImportDuplicateCheckbox.setValue(1);
    tab.DupCheckRange.setText(QStringLiteral("2"));
    const QString mixed = copyMixed(databases());
    // Pending events (the Abort click among them) at every record.
    platform::forms::TimeSlicedYield::setDefaultSliceMs(0);
    // The operator clicks Abort once 60 QSOs are counted.
    bool clicked = false;
    const int hook = platform::addPauseHook([&] {
        if (!clicked && ADIF::importState().ImportedCount >= 60 && tab.AbortImportCmd.enabled()) {
            clicked = true;
            QTest::mouseClick(tab.AbortImportCmd.button(), Qt::LeftButton);
        }
    });
    dialogs->answerFile(mixed);
    QTest::mouseClick(tab.ImportCmd.button(), Qt::LeftButton);
    platform::removePauseHook(hook);
    platform::forms::TimeSlicedYield::setDefaultSliceMs(-1);
    EXPECT_TRUE(clicked);
    const int imported = importProgress().ImportRecordsImported.caption().toInt();
    EXPECT_GE(imported, 60);
    EXPECT_LT(imported, 142);
    EXPECT_EQ(static_cast<int>(rows().size()), imported) << "every counted QSO is in the log";
    EXPECT_FALSE(main.MainCommandInProgress());
    EXPECT_FALSE(tab.AbortImportCmd.enabled());
}

// A row the import adds leaves the State and CNTY selectors of the shown
// window empty, and they and the ARRL_SECT selector behind the other
// controls.
TEST_F(QSORecordTest, AnImportedRowEmptiesTheSubdivisionSelectors) {
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    QSOItemPanels& items = qsoItemPanels();
    for (const int item : {int(Item::State), int(Item::CNTY), int(Item::ARRL_SECT)}) {
        ASSERT_TRUE(items.Fieldcombo.exists(item));
        items.Fieldcombo[item].addItem(QStringLiteral("MA"));
        items.Fieldcombo[item].zOrder(0);
    }
    ADIF::Process(QStringLiteral("<call:5>K1ABC<qso_date:8>20240301<time_on:4>1200<band:3>20m<mode:2>CW<eor>"),
                  logPageDisplay().LogPosition.recordset(), false);
    ASSERT_TRUE(ADIF::importState().RecordImported);
    EXPECT_EQ(items.Fieldcombo[Item::State].listCount(), 0);
    EXPECT_EQ(items.Fieldcombo[Item::CNTY].listCount(), 0);
    EXPECT_GT(items.Fieldcombo[Item::ARRL_SECT].listCount(), 0) << "the section's entries stay";
    for (const int item : {int(Item::State), int(Item::CNTY), int(Item::ARRL_SECT)}) {
        // Behind the rest: among the lowest three of its parent's widgets.
        QWidget* combo = items.Fieldcombo[item].widget();
        int below = 0;
        for (QObject* o : combo->parentWidget()->children()) {
            if (o == combo)
                break;
            if (o->isWidgetType())
                ++below;
        }
        EXPECT_LT(below, 3) << "item " << item;
    }
}
