// The Log Page Display's layout in the main window: the default layout and
// the stored one at log open, layout files (written back byte for byte,
// damaged, Latin-1), widths from the items' types, the grid's formats and
// no-value blanks, the filter button banks, the fonts, and the road of an
// operator who arranges the grid, saves it and finds it again after a restart.
#include "MainWindowFixture.h"

#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/logpage/LogPageLayout.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "capture/Capture.h"
#include "qsl/address/AddressEditor.h"
#include "qsl/FieldEditor.h"
#include "reports/QSOComments.h"
#include "common/WindowPlacement.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/RecordsetModel.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <algorithm>

namespace {

using CorvelModule::LogLayoutRow;

// Fills a closed log with two QSOs. W1AW has ordinary values, while K1XX has the values that stand
// for "nothing entered": frequency 0, power 0, a QSL date in the year 4000 and an azimuth of -1.
// The grid test relies on that second row to see the blanks.
void addQSOs(const QString& file) {
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    const struct {
        const char* call;
        double freq;
        double power;
        int year;
    } rows[] = {{"W1AW", 14.025, 100, 2023}, {"K1XX", 0, 0, 4000}};
    for (int i = 0; i < 2; ++i) {
        // The fraction 0.5 of an OLE date is noon, so the QSOs start at 12:00 on 1 and 2 March.
        // Begin and end get the same value, which is enough for a complete QSO.
        const double begin = platform::ole::fromParts(2023, 3, 1 + i) + 0.5;
        rs.addNew();
        // Values are set by item number through the item's field name, so the table layout is not
        // repeated here.
        auto set = [&](int item, const dao::Value& v) { rs.setValue(CorvelModule::QSOFieldName(item), v); };
        set(Item::Call, QString::fromLatin1(rows[i].call));
        set(Item::DXCCID, QStringLiteral("291"));
        set(Item::DXCCPrefix, QStringLiteral("K"));
        set(Item::Band, QStringLiteral("20M"));
        set(Item::Mode, QStringLiteral("CW"));
        set(Item::Freq, rows[i].freq);
        set(Item::TX_Power, rows[i].power);
        set(Item::QSLSDATE, dao::Value::date(platform::ole::fromParts(rows[i].year, 1, 1)));
        set(Item::ANT_AZ, i == 0 ? 45 : -1);
        set(Item::QSO_Begin, dao::Value::date(begin));
        set(Item::QSO_End, dao::Value::date(begin));
        set(Item::STATION_CALLSIGN, QStringLiteral("K1ABC"));
        rs.update();
    }
    rs.close();
    db.close();
}

// The order line of a layout: these items first, the others after them in
// item order.
QString orderLine(const std::vector<int>& first) {
    // The line lists item numbers by position and names each item once, provided the items passed
    // in do not repeat. For example, orderLine({5}) gives 5,0,1,2,3,4,6 and so on. The stored
    // FieldOrder settings hold the inverse: the key is the item and the value its position.
    QStringList order;
    for (int item : first)
        order << QString::number(item);
    for (int item = 0; item < CorvelModule::kQSOFieldCount; ++item)
        if (std::find(first.begin(), first.end(), item) == first.end())
            order << QString::number(item);
    return order.join(QLatin1Char(','));
}

// Widths of whole pixels (as the grid keeps them), one per item.
QString widthsLine(int count = CorvelModule::kQSOFieldCount) {
    // Item n gets 60 + n pixels, so each item has a width of its own and a mix-up of columns would
    // show. At 15 twips to the pixel, item 0 has 900 and item 2 has 930. A count below the number
    // of items makes a short line.
    const double pixel = platform::forms::twipsPerPixelX();
    QStringList widths;
    for (int item = 0; item < count; ++item)
        widths << QString::number(static_cast<float>((60 + item) * pixel), 'g', 7);
    return widths.join(QLatin1Char(','));
}

QByteArray fixtureFile() {
    // A layout file has the order on its first line, the widths on its second, and then one tagged
    // line for each shown column. The number in a tag is the length of the value after it, so
    // "Call, >X" is announced with 8. Band is in the order but has no row, which the tests use to
    // tell a column's position from its being shown.
    const QString text = orderLine({Item::Mode, Item::Call, Item::QSO_Begin, Item::Band, Item::Freq}) +
                         QStringLiteral("\r\n") + widthsLine() + QStringLiteral("\r\n") +
                         QStringLiteral("<Name:4>Call<Caption:8>Call, >X<Alignment:4>Left\r\n"
                                        "<Name:4>Mode<Caption:4>Mode<Alignment:6>Center\r\n"
                                        "<Name:9>QSO_Begin<Caption:5>Begin<Alignment:5>Right\r\n"
                                        "<Name:4>Freq<Caption:3>MHz<Alignment:5>Right\r\n");
    return text.toLatin1();
}

// Puts the tests on a log with two known QSOs. Layout settings and layout files are read when the
// log opens, so a test changes them first and then calls reopen(), or uses another call that
// builds the layout again.
class LogLayoutTest : public MainWindowTest {
protected:
    CorvelMain& startOnQSOs() {
        // The log that start() opened has to be closed before the rows can be added, and it is
        // opened again so that the grid is filled and laid out from them.
        CorvelMain& main = start();
        CorvelModule::CloseLog();
        addQSOs(defaultLog());
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
        clock.advance(250);
        return main;
    }
    static void reopen() {
        CorvelModule::CloseLog();
        CorvelModule::OpenLog(defaultLog(), false, false, QString());
    }
    static platform::forms::DataGrid& grid() { return logPageDisplay().LogGrid; }
    // Item numbers and grid columns are separate numberings, so the column is looked up by the
    // item's field name.
    static int column(int item) { return CorvelModule::LogGridItemColumn(CorvelModule::QSOFieldName(item)); }
    // The shown columns' fields, left to right.
    static QStringList shownColumns() {
        QStringList shown;
        // The header knows each column by a fixed logical index and a visual position that changes
        // when columns are moved. Walking the positions and mapping each to its logical index
        // gives the order the operator sees; hidden sections are left out.
        const QHeaderView* header = grid().tableView()->horizontalHeader();
        for (int position = 0; position < header->count(); ++position) {
            const int logical = header->logicalIndex(position);
            if (!header->isSectionHidden(logical))
                shown << grid().model()->fieldName(logical);
        }
        return shown;
    }
    static QString file(const char* name) { return folder() + QLatin1Char('/') + QString::fromLatin1(name); }
    // This only changes the setting. The file is not read until the display is built the next
    // time.
    static void useLayoutFile(const QString& path) { setting("LogGrid", "LogPageConfigurationFilename", path); }
    static QStringList defaultColumns() {
        return {QStringLiteral("Call"),     QStringLiteral("DXCCPrefix"), QStringLiteral("QSO_Begin"),
                QStringLiteral("Band"),     QStringLiteral("Mode"),       QStringLiteral("RST_Sent"),
                QStringLiteral("RST_Rcvd"), QStringLiteral("Name")};
    }
};

TEST_F(LogLayoutTest, AFirstOpenShowsTheDefaultLayoutAndStoresIt) {
    startOnQSOs();
    EXPECT_EQ(shownColumns(), defaultColumns());
    EXPECT_EQ(grid().columnCaption(column(Item::QSO_Begin)), QStringLiteral("Starting UTC"));
    EXPECT_EQ(grid().columnCaption(column(Item::RST_Sent)), QStringLiteral("Sent"));
    // The default layout has eight rows, numbered 0 to 7, so Name is in row 7 and row 8 is the
    // first blank one.
    EXPECT_EQ(stored("LogGrid", "FieldName7"), QStringLiteral("Name"));
    EXPECT_EQ(stored("LogGrid", "FieldCaption1"), QStringLiteral("DXCC"));
    EXPECT_EQ(stored("LogGrid", "FieldName8"), QString()) << "blank rows after the layout";
    // Rows are stored for all 126 items, up to row 125, and the blank ones still carry the
    // alignment Right.
    EXPECT_EQ(stored("LogGrid", "FieldAlignment125"), QStringLiteral("Right"));
    // Item 1, Call, is at position 0, the left edge. Item 19 holds 2, the third place, where the
    // default columns have QSO_Begin.
    EXPECT_EQ(stored("LogGrid", "FieldOrder1"), QStringLiteral("0")) << "keyed by item, holding the position";
    EXPECT_EQ(stored("LogGrid", "FieldOrder19"), QStringLiteral("2"));
    // The depth is the index of the last row, not the number of rows: eight rows give 7.
    EXPECT_EQ(CorvelModule::GetLogLayoutArrayDepth(), 7);
    EXPECT_EQ(grid().cellTipDelay(), 100) << "floating cell tips after a tenth of a second";
}

TEST_F(LogLayoutTest, ALayoutFileIsReadAtOpenAndWrittenBackByteForByte) {
    startOnQSOs();
    testsupport::writeFile(file("layout.txt"), fixtureFile());
    useLayoutFile(file("layout.txt"));
    reopen();
    // Band is fourth in the file's order line but has no row of its own, so it stays hidden and
    // Freq follows QSO_Begin directly.
    EXPECT_EQ(shownColumns(), (QStringList{"Mode", "Call", "QSO_Begin", "Freq"}));
    EXPECT_EQ(grid().columnCaption(column(Item::Call)), QStringLiteral("Call, >X")) << "the tag's length governs";
    EXPECT_EQ(stored("LogGrid", "FieldCaption0"), QStringLiteral("Call, >X")) << "the file's layout is stored";
    // The file has four rows, 0 to 3. The row after them must be blank in the settings, or names
    // left from the default layout stored earlier would still be read.
    EXPECT_EQ(stored("LogGrid", "FieldName4"), QString());
    // A hidden column keeps the width from the file, so it can be written back and is there when
    // the column is shown again.
    EXPECT_EQ(CorvelModule::GetLogColumnWidth(Item::Band),
              qRound((60 + Item::Band) * platform::forms::twipsPerPixelX()));

    // Saving goes to the file named in this box, so a second name keeps the file that was read
    // apart from the one written. Equal bytes prove that order, widths, captions and alignments,
    // including Band's hidden width, survive the round trip.
    corvelSetup().LogPageConfigurationFilename.setText(file("again.txt"));
    CorvelModule::SaveLogConfiguration();
    EXPECT_EQ(testsupport::readFile(file("again.txt")), fixtureFile());
}

TEST_F(LogLayoutTest, ADamagedLayoutFileIsReportedAndGivesTheDefaultLayout) {
    startOnQSOs();
    const QString rows = QStringLiteral("<Name:4>Mode<Caption:4>Mode<Alignment:5>Right\r\n");
    const QString order = orderLine({Item::Mode});
    // Each case breaks one thing in an otherwise good file. The first puts x in place of the first
    // item number, the second leaves an empty entry after the last comma, the third adds a width
    // beyond the last item, and the fourth ends after the order line.
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"no number in the order", QStringLiteral("x,") + order.section(QLatin1Char(','), 1) + QStringLiteral("\r\n") +
                                       widthsLine() + QStringLiteral("\r\n") + rows},
        {"a trailing comma", order + QStringLiteral(",\r\n") + widthsLine() + QStringLiteral("\r\n") + rows},
        {"more widths than columns", order + QStringLiteral("\r\n") + widthsLine() + QStringLiteral(",60\r\n") + rows},
        {"no widths line", order + QStringLiteral("\r\n")},
    };
    startupStates.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(file("bad.txt"), c.text.toLatin1());
        useLayoutFile(file("bad.txt"));
        // The message box comes up during the open, so its answer has to be waiting before
        // reopen() is called.
        dialogs->answerMsgBox(platform::vbOK);
        reopen();
        // This check has to stop the test, because back() on an empty list of calls is undefined.
        ASSERT_FALSE(dialogs->calls().empty());
        EXPECT_EQ(dialogs->calls().back().text,
                  file("bad.txt") +
                      QStringLiteral(" does not contain a valid Log Page Display layout; the default layout will be used"));
        EXPECT_EQ(shownColumns(), defaultColumns());
        // The default layout has to bring its own widths; showing the columns with a width of zero
        // would leave them invisible.
        for (int item : {Item::Call, Item::Name})
            EXPECT_GT(grid().columnWidth(column(item)), 0) << "the default columns have widths";
    }

    // Loaded from the configuration's layout page, the widths read before a
    // bad one stay in force.
    testsupport::writeFile(file("bad.txt"), (order + QStringLiteral("\r\n") +
                                             widthsLine(3) + QStringLiteral(",x,") + widthsLine(3) +
                                             QStringLiteral("\r\n") + rows).toLatin1());
    // Here the file is named in the configuration's box and loaded by LoadLogConfiguration,
    // without closing the log. The call answers false for the bad file, after showing the same
    // message as at log open.
    corvelSetup().LogPageConfigurationFilename.setText(file("bad.txt"));
    dialogs->answerMsgBox(platform::vbOK);
    EXPECT_FALSE(CorvelModule::LoadLogConfiguration());
    EXPECT_EQ(dialogs->calls().back().text,
              file("bad.txt") +
                  QStringLiteral(" does not contain a valid Log Page Display layout; the default layout will be used"));
    // The widths line reads 60, 61 and 62 pixels before the x, so item 2 has its 62 pixels both in
    // the kept widths and in the grid.
    EXPECT_EQ(CorvelModule::GetLogColumnWidth(2), qRound(62 * platform::forms::twipsPerPixelX()));
    EXPECT_NEAR(grid().columnWidth(column(2)), 62 * platform::forms::twipsPerPixelX(), 1);

    // A short widths line gives the remaining items no width; an empty line
    // among the rows is a row that shows nothing.
    testsupport::writeFile(file("short.txt"),
                           (order + QStringLiteral("\r\n") + widthsLine(100) + QStringLiteral("\r\n") + rows +
                            QStringLiteral("\r\n<Name:4>Call<Caption:4>Call<Alignment:5>Right\r\n"))
                               .toLatin1());
    useLayoutFile(file("short.txt"));
    corvelSetup().AutoLayoutUpdate.setValue(0);
    // No answer is queued for this open. Comparing the count of dialogs before and after shows
    // that the short file brought up no message.
    const size_t shown = dialogs->calls().size();
    reopen();
    EXPECT_EQ(dialogs->calls().size(), shown) << "no bad-format message";
    EXPECT_EQ(shownColumns(), (QStringList{"Mode", "Call"}));
    // The empty line counts as a row of three empty strings, which keeps Call in row 2 instead of
    // moving it up to row 1.
    EXPECT_EQ(CorvelModule::LogLayoutArray().size(), 3u);
    EXPECT_EQ(CorvelModule::LogLayoutArray()[1], (LogLayoutRow{"", "", ""}));
    // The line has widths for items 0 to 99. Item 99 gets 60 + 99 = 159 pixels, and item 110,
    // beyond the end, gets 0.
    EXPECT_EQ(CorvelModule::GetLogColumnWidth(110), 0);
    EXPECT_EQ(CorvelModule::GetLogColumnWidth(99), qRound(159 * platform::forms::twipsPerPixelX()));

    // An older file of fewer items is completed, not refused.
    testsupport::writeFile(file("old.txt"), (orderLine({Item::Mode}).section(QLatin1Char(','), 0, 99) +
                                             QStringLiteral("\r\n") + widthsLine(100) + QStringLiteral("\r\n") + rows)
                                                .toLatin1());
    // The old file has 100 entries on both lines. Items missing from its order keep their own
    // number as position, so item 110 is at 110.
    useLayoutFile(file("old.txt"));
    corvelSetup().AutoLayoutUpdate.setValue(1);
    reopen();
    EXPECT_EQ(shownColumns(), QStringList{QStringLiteral("Mode")});
    EXPECT_EQ(CorvelModule::GetFieldOrder(110), 110);
    const QString rewritten = QString::fromLatin1(testsupport::readFile(file("old.txt")));
    EXPECT_EQ(rewritten.section(QStringLiteral("\r\n"), 0, 0).split(QLatin1Char(',')).size(), 126)
        << "rewritten whole at once";
    EXPECT_EQ(rewritten.section(QStringLiteral("\r\n"), 1, 1).split(QLatin1Char(',')).size(), 126);
}

// The parser works on the text alone, so this test needs neither a window nor a log. Values fill
// the name, caption and alignment in the order they come, and the tags' names are not consulted.
TEST(LogLayoutFile, RowsAreReadByPositionWhateverTheirTagsSay) {
    const QString head = orderLine({}) + QStringLiteral("\r\n") + widthsLine() + QStringLiteral("\r\n");
    // In the first case the caption tag comes first, so Band becomes the name. Text before the
    // first tag is skipped and <eor> ends the row, so the caption X is dropped. A length that is
    // no number gives an empty value but keeps its place, which is why AB is still the caption. A
    // tag cut off at the end of the line adds nothing.
    const struct {
        const char* line;
        LogLayoutRow row;
    } cases[] = {
        {"<Caption:4>Band<Name:4>Mode<Alignment:4>Left", {"Band", "Mode", "Left"}},
        {"<Name:4>Call", {"Call", "", ""}},
        {"", {"", "", ""}},
        {"junk<Name:4>Call<eor><Caption:1>X", {"Call", "", ""}},
        {"<Name:x>Call<Caption:2>AB", {"", "AB", ""}},
        {"<Name:4>Call<Caption", {"Call", "", ""}},
    };
    for (const auto& c : cases) {
        CorvelModule::LogLayoutFileContent content;
        ASSERT_TRUE(CorvelModule::ParseLogLayoutFile(head + QString::fromLatin1(c.line) + QStringLiteral("\r\n"), content))
            << c.line;
        // Checked with an assertion that stops the test, since rows[0] is read next. Even an empty
        // line must give exactly one row.
        ASSERT_EQ(content.rows.size(), 1u) << c.line;
        EXPECT_EQ(content.rows[0], c.row) << c.line;
        // The order and widths lines in front name every item, so a faulty row alone does not mark
        // the content as incomplete.
        EXPECT_FALSE(content.incomplete);
    }
}

TEST_F(LogLayoutTest, ALatin1LayoutFileKeepsItsCaptions) {
    startOnQSOs();
    QByteArray text = (orderLine({Item::Call}) + QStringLiteral("\r\n") + widthsLine() + QStringLiteral("\r\n")).toLatin1();
    // The byte E9 is é in Latin-1. Followed by "<" it is not valid UTF-8, so the file can be told
    // from a UTF-8 one and has to be read as Latin-1.
    text += QByteArray("<Name:4>Call<Caption:7>Rufzei\xe9<Alignment:5>Right\r\n");
    testsupport::writeFile(file("latin1.txt"), text);
    useLayoutFile(file("latin1.txt"));
    reopen();
    EXPECT_EQ(grid().columnCaption(column(Item::Call)), QStringLiteral("Rufzei\u00e9"));

    // The same layout with a Cyrillic caption, written as UTF-8. The length becomes 8 because it
    // counts characters: the word has 8 letters but takes 16 bytes, and a count in bytes would cut
    // it short.
    testsupport::writeFile(file("utf8.txt"), QString(QString::fromLatin1(text).replace(
                                                         QStringLiteral("Rufzei\u00e9"), QStringLiteral("Позывной")))
                                                 .replace(QStringLiteral("Caption:7"), QStringLiteral("Caption:8"))
                                                 .toUtf8());
    useLayoutFile(file("utf8.txt"));
    reopen();
    EXPECT_EQ(grid().columnCaption(column(Item::Call)), QStringLiteral("Позывной"));
}

TEST_F(LogLayoutTest, StoredRowsAreReadUpToTheFirstEmptyName) {
    startOnQSOs();
    // The first open stored the default layout, so its names are cleared before the test writes
    // its own rows. Otherwise the default names would follow rows 0 and 1.
    for (int r = 0; r < 126; ++r) {
        setting("LogGrid", QStringLiteral("FieldName%1").arg(r).toLatin1().constData(), QString());
    }
    // The names are in lower case on purpose: a stored name finds its field whatever its case, and
    // the column is then known by the log's spelling.
    setting("LogGrid", "FieldName0", QStringLiteral("call"));
    setting("LogGrid", "FieldCaption0", QStringLiteral("Station"));
    setting("LogGrid", "FieldName1", QStringLiteral("band"));
    // The caption is deleted, not set to an empty text, since the test is about a key that is
    // missing.
    platform::SettingsStore().deleteSetting(QStringLiteral("Varnoke"), QStringLiteral("LogGrid"),
                                            QStringLiteral("FieldCaption1"));
    // The key is the item and the value its position: item 0, Band, goes to position 1 and item 1,
    // Call, to position 0. That puts Call to the left of Band.
    setting("LogGrid", "FieldOrder0", QStringLiteral("1"));
    setting("LogGrid", "FieldOrder1", QStringLiteral("0"));
    reopen();
    EXPECT_EQ(shownColumns(), (QStringList{"Call", "Band"}));
    EXPECT_EQ(grid().columnCaption(column(Item::Call)), QStringLiteral("Station"));
    EXPECT_EQ(grid().columnCaption(column(Item::Band)), QStringLiteral("Band"))
        << "a missing caption is the field's name as the log spells it";

    // A named row after an empty one is not read: the rows after the gap are
    // gone from the stored layout too.
    setting("LogGrid", "FieldName3", QStringLiteral("Mode"));
    reopen();
    EXPECT_EQ(shownColumns(), (QStringList{"Call", "Band"}));
    EXPECT_EQ(stored("LogGrid", "FieldName3"), QString());
}

TEST_F(LogLayoutTest, ResetGivesTheLayoutColumnsTheWidthsOfTheirItems) {
    startOnQSOs();
    // This is the program's own array, held by reference, so the assignment below replaces the
    // layout in force without going through the settings.
    auto& rows = CorvelModule::LogLayoutArray();
    rows = {{"QSO_Begin", "Begin", "Right"}, {"Call", "C", "Right"},   {"Name", "Name", "Right"},
            {"Freq", "Freq", "Right"},       {"A_INDEX", "A", "Right"}, {"Mode", QString(60, QLatin1Char('x')), "Right"}};
    // Band has no layout row, so the reset must leave its width alone. It still has to be stored
    // with the others, which the last check confirms.
    grid().setColumnWidth(column(Item::Band), 777);
    corvelSetup().ResetLogPageDisplayHeightWidthCmd_Click();
    // Widths are measured with this box because it carries the log's font, the same one the grid
    // uses.
    const platform::forms::Label& measure = corvelSetup().FontPictureBox;
    auto ems = [&](int n) { return qRound(measure.textWidth(QString(n, QLatin1Char('M')))); };
    // Most items are measured as a number of letters M set by their kind: 18 for a date and time,
    // 16 for the name, 12 for the frequency, and for Call its field size. A caption wider than
    // that wins, so Mode, with 60 letters x as its caption, takes the caption's width.
    const struct {
        int item;
        int width;
    } expected[] = {{Item::QSO_Begin, ems(18)}, {Item::Call, ems(CorvelModule::QSOFieldSize(Item::Call))},
                    {Item::Name, ems(16)},      {Item::Freq, ems(12)},
                    {Item::A_INDEX, ems(8)},    {Item::Mode, qRound(measure.textWidth(QString(60, QLatin1Char('x'))))}};
    for (const auto& e : expected) {
        // The grid keeps whole pixels, so the width may differ from the measured one by up to a
        // pixel. The stored text below must match the kept width exactly.
        EXPECT_NEAR(grid().columnWidth(column(e.item)), e.width, platform::forms::twipsPerPixelX())
            << CorvelModule::QSOFieldName(e.item).toStdString();
        EXPECT_EQ(stored("LogGrid", QStringLiteral("LogColumnWidth%1").arg(e.item).toLatin1().constData()),
                  QString::number(CorvelModule::GetLogColumnWidth(e.item)));
    }
    EXPECT_EQ(stored("LogGrid", "LogColumnWidth0"), QStringLiteral("777")) << "every width is stored";
}

TEST_F(LogLayoutTest, TheGridShowsFormatsAndBlanksTheNoValueMarkers) {
    startOnQSOs();
    // The rows are set directly, with "center" in lower case to show that the case of an alignment
    // does not matter, and with a blank last row that must not show a column.
    CorvelModule::LogLayoutArray() = {{"Call", "Call", "Right"},     {"Freq", "Freq", "center"},
                                      {"TX_Power", "Pwr", "Right"}, {"QSLSDATE", "Sent", "Left"},
                                      {"ANT_AZ", "Az", "Right"},    {QString(), QString(), QString()}};
    // Band is made visible although it has no row, so that the hiding below is the work of
    // FormatLogGrid and not the state it started from.
    grid().setColumnVisible(column(Item::Band), true);
    corvelSetup().FreqDecimals.setText(QStringLiteral("5"));
    corvelSetup().PowerDecimals.setText(QStringLiteral("-2"));
    CorvelModule::FormatLogGrid();
    EXPECT_FALSE(grid().columnVisible(column(Item::Band))) << "a column without a layout row is hidden";
    EXPECT_EQ(grid().columnAlignment(column(Item::Freq)) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(grid().columnAlignment(column(Item::QSLSDATE)) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // The row is found by its call and not assumed from the sort order. With two QSOs, the other
    // row is 1 minus this one.
    int w1aw = 0;
    for (int row = 0; row < grid().rowCount(); ++row)
        if (grid().cellText(row, column(Item::Call)) == QLatin1String("W1AW"))
            w1aw = row;
    const int other = 1 - w1aw;
    // Five decimals turn 14.025 into 14.02500, and -2 decimals for the power count as none. The
    // two leading blanks are part of the format.
    EXPECT_EQ(grid().cellText(w1aw, column(Item::Freq)), QStringLiteral("  14.02500"));
    EXPECT_EQ(grid().cellText(w1aw, column(Item::TX_Power)), QStringLiteral("  100"));
    EXPECT_EQ(grid().cellText(w1aw, column(Item::ANT_AZ)), QStringLiteral("45"));
    // K1XX has 0, 0, a date in the year 4000 and -1 in these columns. None of them may appear as a
    // value, not even as a formatted zero.
    for (int item : {Item::Freq, Item::TX_Power, Item::QSLSDATE, Item::ANT_AZ})
        EXPECT_EQ(grid().cellText(other, column(item)), QString()) << CorvelModule::QSOFieldName(item).toStdString();

    // The number typed is brought into range first. Frequencies get at least 3 decimals, so both
    // abc and 1 give three; power may have none, so abc gives 0 and 1 gives 0.0. Both stop at 6,
    // which is what 9 turns into.
    const struct {
        const char* typed;
        const char* freq;
        const char* power;
    } decimals[] = {{"abc", "  0.000", "  0"}, {"1", "  0.000", "  0.0"}, {"4", "  0.0000", "  0.0000"},
                    {"9", "  0.000000", "  0.000000"}};
    for (const auto& d : decimals) {
        EXPECT_EQ(CorvelModule::FrequencyFormat(QString::fromLatin1(d.typed)), QString::fromLatin1(d.freq)) << d.typed;
        EXPECT_EQ(CorvelModule::PowerFormat(QString::fromLatin1(d.typed)), QString::fromLatin1(d.power)) << d.typed;
    }
    EXPECT_EQ(CorvelModule::PowerFormat(QString()), QStringLiteral("  0"));
}

TEST_F(LogLayoutTest, TheTildeStepsThroughTheFilterBanks) {
    CorvelMain& main = startOnQSOs();
    LogPageDisplay& lpd = logPageDisplay();
    auto visibleSQL = [&] {
        QList<int> shown;
        for (int i = 0; i < 16; ++i)
            if (lpd.FilterSQLCmd[i].visible())
                shown << i;
        return shown;
    };
    auto captions = [&](const std::vector<int>& indexes) {
        for (int i = 0; i < 16; ++i)
            lpd.FilterSQLCmd[i].setCaption(std::find(indexes.begin(), indexes.end(), i) != indexes.end()
                                               ? QStringLiteral("F%1").arg(i)
                                               : QString());
    };
    // The expected banks hold for the layout without two columns, so the test stops here if that
    // mode is on.
    ASSERT_NE(main.GetMainLogTwoColumns(), 1);
    // Each cycle gives the captioned buttons and the banks that successive clicks reach from bank
    // 0. With buttons 0 and 9 captioned, the step goes from 1 over the uncaptioned bank 2 to 3,
    // then over 4 back to 0. Bank 1 is visited even when no button has a caption, as the second
    // cycle shows.
    const struct {
        std::vector<int> captioned;
        std::vector<int> banks;
    } cycles[] = {{{0, 9}, {1, 3, 0, 1}}, {{}, {1, 0, 1}}, {{12, 13, 14, 15}, {1, 4, 0}}};
    for (const auto& c : cycles) {
        captions(c.captioned);
        // Each cycle starts from bank 0, because the bank reached by the one before would shift
        // all its steps.
        CorvelModule::DisplayFilterBank(0);
        for (int bank : c.banks) {
            lpd.SwitchFilterBankCmd_Click();
            EXPECT_EQ(CorvelModule::GetFilterBank(), bank);
        }
    }
    CorvelModule::DisplayFilterBank(0);
    EXPECT_TRUE(lpd.FilterCallCmd.visible());
    EXPECT_FALSE(lpd.ScriptCmd[0].visible());
    EXPECT_TRUE(visibleSQL().isEmpty());
    // Asked for directly, bank 2 is shown although the stepping would skip it: the captions left
    // from the last cycle are on buttons 12 to 15 only.
    CorvelModule::DisplayFilterBank(2);
    EXPECT_FALSE(lpd.FilterBrokenCmd.visible());
    EXPECT_TRUE(lpd.ScriptCmd[0].visible());
    EXPECT_EQ(visibleSQL(), (QList<int>{4, 5, 6, 7})) << "shown with or without captions";
}

TEST_F(LogLayoutTest, StoredFontsThatAreNotInstalledFallBackButStayStored) {
    // The settings are written before the start, because the fonts are applied while the window
    // and the log open.
    setting("Configuration", "LogFontName", QStringLiteral("MS Sans Serif"));
    setting("Configuration", "LogFontSize", QStringLiteral("10"));
    setting("Configuration", "LogFontBold", QStringLiteral("True"));
    setting("Configuration", "LogFontItalic", QStringLiteral("True")); // not the key: it begins with a blank
    // The leading blank is part of the key. Without it the value is not found, as the grid's
    // italic setting above shows.
    setting("Configuration", " LogPanelFontItalic", QStringLiteral("True"));
    setting("Configuration", "LogRowHeight", QStringLiteral("300"));
    startOnQSOs();
    platform::forms::DataGrid& g = grid();
    // A font that is missing is replaced in the controls by the default font, while size and bold
    // are still taken from the settings. The setting keeps the name the operator chose, so it is
    // not lost on a machine without that font.
    EXPECT_EQ(g.fontName(), Common::GetDefaultFont());
    EXPECT_DOUBLE_EQ(g.fontSize(), 10);
    EXPECT_TRUE(g.fontBold());
    EXPECT_FALSE(g.fontItalic());
    EXPECT_EQ(corvelSetup().FontPictureBox.fontName(), Common::GetDefaultFont());
    EXPECT_NEAR(g.rowHeight(), 300, platform::forms::twipsPerPixelY());
    EXPECT_EQ(stored("Configuration", "LogFontName"), QStringLiteral("MS Sans Serif")) << "the stored name is kept";
    const platform::forms::ComboBox& mode = qsoItemPanels().Fieldcombo[Item::Mode];
    EXPECT_TRUE(mode.fontItalic()) << "every item's entry control has the panel font";
    // No size is stored for the panel font, so 8 is the size it falls back to.
    EXPECT_DOUBLE_EQ(mode.fontSize(), 8);
    EXPECT_EQ(corvelSetup().DisplayRATBoldCheck.value(), 0);
}

// The display opened anew (a filter, a sort) keeps its layout while nothing
// the layout is built from changed, and builds it again, as at log open, from
// whatever did change: a setting, the grid's columns, the layout rows, a font,
// the layout file.
TEST_F(LogLayoutTest, AReopenedDisplayBuildsItsLayoutAgainOnlyFromWhatChanged) {
    startOnQSOs();
    // These reopens come first so that the next one finds nothing changed since the one before it.
    for (int i = 0; i < 2; ++i)
        CorvelModule::ReOpenLogRecordset();
    // The message about an unchanged layout is written in debug mode, so debugging is switched on
    // for just the reopen being checked.
    Common::SetDebug(true);
    CorvelModule::ReOpenLogRecordset();
    Common::SetDebug(false);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("CorvelModule.InitializeLogLayout: layout unchanged")));
    EXPECT_EQ(shownColumns(), defaultColumns());
    EXPECT_EQ(grid().columnCaption(column(Item::QSO_Begin)), QStringLiteral("Starting UTC"));

    // The setting is changed behind the program's back. The reopen has to compare the stored rows
    // themselves and cannot rely on being told of a change.
    setting("LogGrid", "FieldCaption0", QStringLiteral("Station"));
    CorvelModule::ReOpenLogRecordset();
    EXPECT_EQ(grid().columnCaption(column(Item::Call)), QStringLiteral("Station"));

    // Here the settings are untouched and the grid differs from them: a default column is hidden
    // and another one shown. The stored layout wins.
    grid().setColumnVisible(column(Item::Band), false);
    grid().setColumnVisible(column(Item::Freq), true);
    CorvelModule::ReOpenLogRecordset();
    EXPECT_EQ(shownColumns(), defaultColumns()) << "the stored layout, as a log open shows it";

    // The caption is changed in memory and not stored, so building the layout again from the
    // settings brings DXCC back in both the array and the grid.
    CorvelModule::LogLayoutArray()[1][CorvelModule::LayoutCaption] = QStringLiteral("Entity");
    CorvelModule::ReOpenLogRecordset();
    EXPECT_EQ(CorvelModule::LogLayoutArray()[1][CorvelModule::LayoutCaption], QStringLiteral("DXCC"));
    EXPECT_EQ(grid().columnCaption(column(Item::DXCCPrefix)), QStringLiteral("DXCC"));

    setting("Configuration", "LogFontSize", QStringLiteral("11"));
    CorvelModule::ReOpenLogRecordset();
    EXPECT_DOUBLE_EQ(grid().fontSize(), 11);
    // A single entry control that no longer matches the panel font is enough to have the font
    // given to all of them again.
    qsoItemPanels().Fieldcombo[Item::Mode].setFontBold(true);
    CorvelModule::ReOpenLogRecordset();
    EXPECT_FALSE(qsoItemPanels().Fieldcombo[Item::Mode].fontBold()) << "every entry control has the panel font again";

    testsupport::writeFile(file("layout.txt"), fixtureFile());
    useLayoutFile(file("layout.txt"));
    CorvelModule::ReOpenLogRecordset();
    // The second reopen finds the file unchanged and must leave its layout standing.
    CorvelModule::ReOpenLogRecordset();
    EXPECT_EQ(shownColumns(), (QStringList{"Mode", "Call", "QSO_Begin", "Freq"}));
    QByteArray changed = fixtureFile();
    // MHz and kHz have the same length, so neither the name nor the size of the file gives the
    // change away. Something beyond these two has to be compared.
    changed.replace("Caption:3>MHz", "Caption:3>kHz");
    testsupport::writeFile(file("layout.txt"), changed);
    CorvelModule::ReOpenLogRecordset();
    EXPECT_EQ(grid().columnCaption(column(Item::Freq)), QStringLiteral("kHz")) << "a file of the same size and name";
}

// The operator moves and widens columns, hides one by sizing it to nothing,
// saves the layout to a file, and finds it again after a restart.
TEST_F(LogLayoutTest, ANewcomerArrangesTheGridSavesItAndFindsItAfterARestart) {
    CorvelMain& main = startOnQSOs();
    main.show();
    // The steps below work on the header of a window that is really shown, so the test waits for
    // it and stops if it does not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
    QHeaderView* header = grid().tableView()->horizontalHeader();

    // Mode to the left edge, Call wider, Name hidden.
    header->moveSection(header->visualIndex(column(Item::Mode)), 0);
    // Events are processed after each change by hand, so that any work the grid has put off is
    // done before the settings are read.
    QApplication::processEvents();
    EXPECT_EQ(stored("LogGrid", "FieldOrder5"), QStringLiteral("0"));
    // The header counts in pixels while the kept width is in twips, so the test reads the width
    // back instead of adding 40 to the old one.
    header->resizeSection(column(Item::Call), header->sectionSize(column(Item::Call)) + 40);
    QApplication::processEvents();
    const int callWidth = CorvelModule::GetLogColumnWidth(Item::Call);
    EXPECT_EQ(stored("LogGrid", "LogColumnWidth1"), QString::number(callWidth));
    // A width of zero counts as hiding the column. Its layout row is removed too, which leaves
    // seven of the eight default rows, and the configuration's table shows these plus its line for
    // a new row.
    header->resizeSection(column(Item::Name), 0);
    QApplication::processEvents();
    EXPECT_FALSE(grid().columnVisible(column(Item::Name)));
    EXPECT_EQ(CorvelModule::LogLayoutArray().size(), 7u) << "its layout row went with it";
    EXPECT_EQ(corvelSetup().LogLayout.tableView()->model()->rowCount(), 8) << "seven rows and the new-row line";
    const QStringList arranged = shownColumns();
    EXPECT_EQ(arranged.first(), QStringLiteral("Mode"));
    EXPECT_FALSE(arranged.contains(QStringLiteral("Name")));

    // The last column made very wide, and the grid scrolled to Band.
    header->resizeSection(column(Item::RST_Rcvd), 2000);
    QApplication::processEvents();
    grid().setLeftColumn(column(Item::Band));
    QApplication::processEvents();
    // The left column is stored by field name, so it still finds Band when the columns are in
    // another order.
    EXPECT_EQ(stored("LogGrid", "LogGridLeft"), QStringLiteral("Band"));

    // Saved through the configuration's Save command.
    dialogs->answerFile(file("mine.txt"));
    corvelSetup().LogPageConfigurationFileSaveCmd.click();
    ASSERT_TRUE(QFileInfo::exists(file("mine.txt")));
    EXPECT_EQ(stored("LogGrid", "LogPageConfigurationFilename"), file("mine.txt"));

    // The restart: a new window on the same settings.
    CorvelMain& next = restart();
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(next.window()));
    CorvelModule::FormatLogGrid();
    EXPECT_EQ(grid().leftColumn(), column(Item::Band)) << "scrolled as it was left";
    EXPECT_EQ(shownColumns(), arranged);
    EXPECT_EQ(qRound(grid().columnWidth(column(Item::Call))), callWidth);
    EXPECT_FALSE(grid().columnVisible(column(Item::Name)));

    // Moved again (not saved to the file), then the file chosen with Select
    // puts it back.
    dialogs->answerMsgBox(platform::vbNo);
    // The header is fetched again, because the restart made a new window with a grid of its own.
    grid().tableView()->horizontalHeader()->moveSection(0, 5);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->calls().back().title, QStringLiteral("Varnoke's Log Page Display layout has changed"));
    // Without this check the last comparison could pass simply because the move had no effect.
    ASSERT_NE(shownColumns(), arranged);
    dialogs->answerFile(file("mine.txt"));
    corvelSetup().LogPageConfigurationSelectCmd.click();
    EXPECT_EQ(shownColumns(), arranged);
}

// The two "Fonts" buttons: each font reaches its controls at once and is
// stored under its four keys; a cancel changes nothing; a click while a font
// dialog is up opens no second one.
TEST_F(LogLayoutTest, TheFontsButtonsGiveEachFontToItsControlsAndStoreIt) {
    startOnQSOs();
    CorvelSetup& setup = corvelSetup();
    QSOItemPanels& panels = qsoItemPanels();
    // These values are taken before any font is chosen, to show later what the two buttons must
    // leave alone.
    const double rowHeight = grid().rowHeight();
    const QString freqBoxFont = panels.Fieldbox[Item::Freq].fontName();
    const QString labelFont = panels.fieldlabel[Item::Call].fontName();
    platform::FontChoice chosen;
    chosen.name = QStringLiteral("Courier New");
    chosen.size = 9.75;
    chosen.bold = true;
    chosen.italic = true;
    dialogs->answerFont(chosen);
    setup.LogPanelFontCmd.click();
    // The panel font goes beyond the log's item panels to the filter field, the capture window,
    // the address editor and the field editor. The list takes one or more controls from each of
    // these places.
    for (const platform::forms::Control* control : std::initializer_list<const platform::forms::Control*>{
             &panels.Fieldbox[Item::Call], &panels.Fieldcombo[Item::State], &panels.Fieldbox[Item::State],
             &panels.FormatBox[Item::Freq], &panels.DateBox[Item::QSO_Begin], &panels.DXCCEntityCombo,
             &logPageDisplay().FilterField, &capture().Callsign, &capture().LastQSOInfo, &addressEditor().Address,
             &fieldEditor().Field}) {
        EXPECT_DOUBLE_EQ(control->fontSize(), 9.75);
        EXPECT_TRUE(control->fontBold() && control->fontItalic());
    }
    // A number item is shown in its format box, so that one gets the font while the plain box
    // behind it keeps its own.
    EXPECT_EQ(panels.Fieldbox[Item::Freq].fontName(), freqBoxFont) << "a number item only on its format box";
    EXPECT_EQ(panels.fieldlabel[Item::Call].fontName(), labelFont) << "the labels keep theirs";
    EXPECT_EQ(stored("Configuration", "LogPanelFontSize"), QStringLiteral("9.75"));
    EXPECT_EQ(stored("Configuration", "LogPanelFontBold"), QStringLiteral("True"));
    EXPECT_EQ(stored("Configuration", " LogPanelFontItalic"), QStringLiteral("True"));
    // The flag marks a font dialog as open and must be cleared when the dialog ends, or both
    // buttons would stay without effect.
    EXPECT_FALSE(setup.FontSelectorActive);

    // Only size and bold change here. The name and italic remain from the first choice, which is
    // why italic is still stored as True for the grid.
    chosen.size = 10;
    chosen.bold = false;
    dialogs->answerFont(chosen);
    setup.LogGridFontCmd.click();
    for (const platform::forms::Control* control : std::initializer_list<const platform::forms::Control*>{
             &grid(), &setup.FontPictureBox, &qsoComments().Display})
        EXPECT_DOUBLE_EQ(control->fontSize(), 10);
    EXPECT_DOUBLE_EQ(grid().rowHeight(), rowHeight) << "Reset makes the rows fit, not the font";
    EXPECT_EQ(stored("Configuration", "LogFontSize"), QStringLiteral("10"));
    EXPECT_EQ(stored("Configuration", "LogFontBold"), QStringLiteral("False"));
    EXPECT_EQ(stored("Configuration", " LogFontItalic"), QStringLiteral("True"));

    // Cancel: nothing applied or stored; then the buttons work again.
    dialogs->cancelFont();
    setup.LogGridFontCmd.click();
    EXPECT_DOUBLE_EQ(grid().fontSize(), 10);
    EXPECT_FALSE(setup.FontSelectorActive);
    // A dialog already up: neither button opens another (the script would
    // fail on an unexpected dialog).
    setup.FontSelectorActive = true;
    setup.LogGridFontCmd.click();
    setup.LogPanelFontCmd.click();
    setup.FontSelectorActive = false;
    // Every queued answer has been used, so each dialog the test expected did open.
    EXPECT_EQ(dialogs->pendingAnswers(), 0);
}

TEST(LogFontSizeText, SizesAreStoredWithTheUsersDecimalSeparatorAndNoTrailingZeros) {
    // German puts a comma in 9,75 but no grouping point in 1200. Sizes are rounded to at most four
    // decimals, so 7.123456 becomes 7.1235, and a whole size has no separator at all.
    const struct {
        QLocale::Language language;
        double size;
        const char* text;
    } cases[] = {{QLocale::English, 9.75, "9.75"}, {QLocale::English, 10, "10"},  {QLocale::English, 8.25, "8.25"},
                 {QLocale::German, 9.75, "9,75"},  {QLocale::German, 1200, "1200"}, {QLocale::English, 7.123456, "7.1235"}};
    for (const auto& c : cases) {
        // FontSizeText is given only the size and takes the separator from the default locale, so
        // that has to be set for each case.
        QLocale::setDefault(QLocale(c.language));
        EXPECT_EQ(CorvelModule::FontSizeText(c.size), QString::fromLatin1(c.text)) << c.size;
    }
    // The default locale belongs to the whole process, so it is set to C again before other tests
    // run.
    QLocale::setDefault(QLocale::c());
}

} // namespace
