// The IOTA engine: designators and letters, the table seeded from the IOTA
// database, the per-QSO raise, the rebuild of one group and the card advice.
#include "IOTAFixture.h"
#include "ProgressLog.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressTab.h"
#include "awards/window/AwardProgressUI.h"
#include "awards/window/ProgressFilterFlag.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/iota/IOTAModule.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "common/PanelFormats.h"
#include "logdb/links/LogDisplayFilterLink.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "support/AwardNoticeRecorder.h"
#include "support/DialogScript.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using IOTAQSOItems = std::vector<std::pair<QString, QString>>;
using namespace IOTAModule;

// Covers the IOTA rules from the smallest piece upwards. The first tests call functions for
// designators, letters, categories and thresholds without a log. The fixture class then seeds a
// progress table of 30 groups, logs QSOs through apply and reads a group back as "MIXED|HF|VHF",
// while recompute passes a QSO's former values to the rebuild. The last class puts the award
// window's IOTA tab over the same table. The current IOTA database, the progress recordset and the
// recompute flag are shared with the module, so the table has to be seeded before the recordset is
// opened, and both are let go at the end.
TEST(IOTAVocabulary, DesignatorsParseToTheirNormalForm) {
    // The normal form is an upper-case continent, a dash and three digits. Blanks around the text,
    // a missing dash, and blanks or an underscore in place of the dash are accepted, so "EU  12"
    // becomes "EU-012".
    const std::pair<const char*, const char*> valid[] = {
        {"EU-005", "EU-005"}, {"eu-5", "EU-005"},   {"  EU005  ", "EU-005"}, {"EU5", "EU-005"},
        {"EU 5", "EU-005"},   {"EU  12", "EU-012"}, {"Eu_7", "EU-007"},      {"AN-016", "AN-016"},
        {"SA-090", "SA-090"}, {"oc-999", "OC-999"}, {"AF 001", "AF-001"}};
    for (const auto& [text, normal] : valid) {
        const IOTADesignator d = GetIota(QString::fromLatin1(text));
        EXPECT_TRUE(d.valid) << text;
        EXPECT_EQ(d.normal(), QString::fromLatin1(normal)) << text;
    }
    // The continent is held as an index, 1 for AN and 6 for SA. That is not the order in which the
    // fixture deals out its groups, so the two must not be mixed up.
    EXPECT_EQ(GetIota(QStringLiteral("AN-016")).continent, 1);
    EXPECT_EQ(GetIota(QStringLiteral("SA-090")).continent, 6);
    EXPECT_EQ(GetIota(QStringLiteral("EU5")).number, 5);
    // The number must be from 1 to 999: "EU-0" and "EU-1000" fail, while "oc-999" above passes. An
    // unknown continent, a missing part or text after the number also makes the designator
    // invalid.
    for (const char* text : {"", "EU", "EUX", "EU-", "-005", "E-5", "XX-005", "EU-ABC", "EU-0", "EU-1000", "EU-5-1", "  "})
        EXPECT_FALSE(GetIota(QString::fromLatin1(text)).valid) << text;
    // 7 and -1 lie just outside the indexes, and they give an empty name instead of reading past
    // the list.
    EXPECT_EQ(IotaContinent(7), QString());
    EXPECT_EQ(IotaContinent(-1), QString());
}

TEST(IOTAVocabulary, TheScaleIsExactAndCaseSensitive) {
    // The text is compared as it stands: "w" and " W" are worth 0 although "W" is worth 1. Several
    // letters share a value, such as C and S with 3, and letters without a place on the scale
    // count as 0.
    const std::pair<const char*, int> reads[] = {{"", 0},  {" ", 0}, {"I", 0}, {"W", 1}, {"X", 1}, {"Q", 1}, {"R", 2},
                                                 {"C", 3}, {"S", 3}, {"V", 4}, {"F", 0}, {"D", 0}, {"w", 0}, {" W", 0}};
    for (const auto& [letter, value] : reads)
        EXPECT_EQ(IOTAStatusValue(QString::fromLatin1(letter)), value) << "'" << letter << "'";
    // Writing is not the reverse of reading for every letter: "S" reads as 3 and 3 is written as
    // "C". Zero is written as one blank, whereas values outside 0 to 4 give an empty text.
    const char* const writes[] = {" ", "W", "R", "C", "V", "", ""};
    for (int value = 0; value <= 5; ++value)
        EXPECT_EQ(IOTAStatusCharacter(value), QString::fromLatin1(writes[value])) << value;
    EXPECT_EQ(IOTAStatusCharacter(-1), QString());
}

// The group's own mark is looked at first: "D" gives 0 even beside a card "Y", and "I" gives 0
// beside a LoTW "Y". Without such a mark, "X" must stand in card, LoTW and Club Log together to
// give 0, and with two of them the QSO still counts as worked. A card "R" is worth 2 only when
// QSL_Sent is "Y", otherwise 1.
TEST(IOTAVocabulary, AQSOsStatusFromItsConfirmations) {
    // IOTAVerified, QSL_Rcvd, QSL_Sent, LoTW, Club Log.
    const std::pair<IOTAConfirmationItems, int> cases[] = {
        {{"V", "X", "", "X", "X"}, 4}, {{"S", "", "", "", ""}, 3},  {{"D", "Y", "", "", ""}, 0},
        {{"I", "", "", "Y", ""}, 0},   {{"", "X", "", "X", "X"}, 0}, {{"", "X", "", "X", ""}, 1},
        {{"", "E", "", "", ""}, 3},    {{"", "", "", "V", ""}, 3},  {{"", "", "", "", "Y"}, 3},
        {{"", "R", "N", "", ""}, 1},   {{"", "R", "Y", "", ""}, 2}, {{"", "", "", "", ""}, 1},
        {{"", "y", "", "", ""}, 1}};
    for (const auto& [items, value] : cases)
        EXPECT_EQ(IOTAConfirmationStatus(items), value) << items[0].toStdString() << "/" << items[1].toStdString();
}

// Category 0 takes 144.2, 1 is the HF side and 2 the VHF side. A frequency of 0 still falls into
// category 1, and a category number of 3 matches nothing.
TEST(IOTAVocabulary, CategoriesByFrequencyAndByBand) {
    EXPECT_TRUE(QSOInIOTACategory(50.0, 2));
    EXPECT_FALSE(QSOInIOTACategory(50.0, 1));
    EXPECT_TRUE(QSOInIOTACategory(0.0, 1));
    EXPECT_TRUE(QSOInIOTACategory(144.2, 0));
    EXPECT_FALSE(QSOInIOTACategory(14.0, 3));
    using IOTAProgressTableDefinitions::IOTABandCategoryProgressField;
    // The results are field numbers in the progress table, 4 for HF and 5 for VHF, and the band
    // name may be in either case. A band such as 23cm belongs to neither and gives -1, which the
    // callers must not use as a field number.
    EXPECT_EQ(IOTABandCategoryProgressField(QStringLiteral("20M")), 4);
    EXPECT_EQ(IOTABandCategoryProgressField(QStringLiteral("60m")), 4);
    EXPECT_EQ(IOTABandCategoryProgressField(QStringLiteral("4m")), 5);
    EXPECT_EQ(IOTABandCategoryProgressField(QStringLiteral("23cm")), -1);
    EXPECT_EQ(IOTABandCategoryProgressField(QString()), -1);
}

// A group is rebuilt when its row level is below the threshold of the QSO's former letters. Levels
// end at 4, so 100 forces a rebuild and 0 rules one out. A plain QSO gives 3, so it rebuilds a row
// at "W" (1 < 3) but not one at "C" (3 < 3 is false).
TEST(IOTAVocabulary, RecomputeThresholdsAndRowLevels) {
    // card, LoTW, Club Log, IOTAVerified -> threshold
    const std::pair<std::array<const char*, 4>, int> thresholds[] = {
        {{"", "", "", ""}, 3},   {{"R", "", "", ""}, 3},  {{"Y", "", "", ""}, 4},  {{"M", "", "", ""}, 4},
        {{"X", "", "", ""}, 100}, {{"", "I", "", ""}, 100}, {{"", "", "X", ""}, 100}, {{"", "", "", "V"}, 100},
        {{"X", "", "", "S"}, 4},  {{"N", "", "", ""}, 0},  {{"N", "Y", "", ""}, 4},  {{"y", "", "", ""}, 0}};
    for (const auto& [items, threshold] : thresholds)
        EXPECT_EQ(IOTAThreshold(QString::fromLatin1(items[0]), QString::fromLatin1(items[1]),
                                QString::fromLatin1(items[2]), QString::fromLatin1(items[3])),
                  threshold)
            << items[0] << items[1] << items[2] << items[3];
    const QString c = QStringLiteral("C"), w = QStringLiteral("W"), v = QStringLiteral("V");
    // The level is the lower of MIXED and the cell of the QSO's category. With C, W and V, field 4
    // compares 3 with 1 and gives 1, and field 5 compares 3 with 4 and gives 3. A true last
    // argument gives 0 whatever the cells hold.
    EXPECT_EQ(IOTARowLevel(c, w, v, 4, false), 1);
    EXPECT_EQ(IOTARowLevel(c, w, v, 5, false), 3);
    EXPECT_EQ(IOTARowLevel(v, QString(), QString(), -1, false), 4); // a band of neither: MIXED alone
    EXPECT_EQ(IOTARowLevel(v, v, v, 4, true), 0);
}

// A small log with IOTA tracked and its table seeded from a 30-group fixture.
class IOTALogTest : public ::testing::Test {
protected:
    // The order matters: the IOTA database has to be named before the table is created, because
    // the groups are copied from it, and the progress recordset can be opened only once the table
    // exists.
    void SetUp() override {
        Options::resetNeutralStore();
        Options::SetRealtimeProgressDisplayCheck(0, true);
        Options::SetAutoProgressRecomputeCheck(true);
        IOTAModule::Initialize();
        UseIOTADatabase(testsupport::makeIOTAFixture(dir.path() + QStringLiteral("/IOTA.mdb")));
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/iota.mdb"), {{"291", "K"}});
        CreateIOTAProgressTable(db);
        openProgress();
    }
    // The recompute flag is cleared for tests that stopped while it was set. The displays are
    // reset before the log closes, because they hold a recordset on one of its tables.
    void TearDown() override {
        CorvelModule::SetRecomputeInProgress(false);
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        UseIOTADatabase(QString());
        Options::resetNeutralStore();
    }
    // Gives the displays a recordset on the present table. It is called again after the table is
    // made anew, since the reset before that took the former one away.
    void openProgress() {
        dao::Recordset progress = db.openRecordset(QStringLiteral("IOTAProgress"));
        progress.setSort(QStringLiteral("GROUP"));
        AwardDisplays::SetProgressRecordset(AwardDisplays::IOTA, progress);
    }
    // Logs a 20 m QSO with K1ABC for EU-005 in 2020 with the items given in
    // place of those; the recordset stays on it.
    dao::Recordset log(const IOTAQSOItems& items) {
        std::map<QString, QString> all{{QStringLiteral("Call"), QStringLiteral("K1ABC")},
                                       {QStringLiteral("Band"), QStringLiteral("20M")},
                                       {QStringLiteral("Freq"), QStringLiteral("14.2")},
                                       {QStringLiteral("IOTA"), QStringLiteral("EU-005")},
                                       {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")}};
        // An item given replaces the default of the same name, and one given as "" removes it: the
        // loop below skips empty values, so the field stays as addNew left it.
        for (const auto& [name, value] : items)
            all[name] = value;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        for (const auto& [name, value] : all)
            if (!value.isEmpty())
                rs.setValue(name, value);
        rs.update();
        // After an update DAO does not stand on the new record. The bookmark of the last modified
        // one moves there, so the caller's update works on the QSO just logged.
        rs.setBookmark(rs.lastModified());
        return rs;
    }
    // Logs one more QSO and runs the per-QSO update on it. BROKEN and IOTA are then read back from
    // the same record, because the update may rewrite them. Earlier QSOs stay in the log, and the
    // letters they gave stay in the table.
    void apply(const IOTAQSOItems& items, bool flagBroken = false, bool notify = false) {
        dao::Recordset rs = log(items);
        UpdateIOTAProgress(rs, flagBroken, notify);
        broken = rs.value(QStringLiteral("BROKEN")).toString();
        iotaItem = rs.value(QStringLiteral("IOTA")).toString();
        rs.close();
    }
    // GROUP, MIXED, RSGB, NAME, HF, VHF of a group ("null" for a Null cell).
    QStringList row(const QString& group) {
        // GROUP is a reserved word in SQL, hence the brackets. A group without a row gives an
        // empty list, which differs from a row with empty cells.
        dao::Recordset rs = db.openRecordset(QStringLiteral("IOTAProgress"), QStringLiteral("[GROUP] = '") + group + "'");
        QStringList cells;
        if (!rs.isEmpty())
            for (int c = 0; c < 6; ++c)
                cells << (rs.value(c).isNull() ? QStringLiteral("null") : rs.value(c).toString());
        rs.close();
        return cells;
    }
    // MIXED, HF and VHF of a group.
    QString cells(const QString& group) {
        // Reads as "C|R|C" for MIXED C, HF R and VHF C, and as "||" for a row without progress.
        // "none" keeps a missing row apart from an empty one.
        const QStringList r = row(group);
        return r.isEmpty() ? QStringLiteral("none") : r[1] + QLatin1Char('|') + r[4] + QLatin1Char('|') + r[5];
    }
    // Writes straight into the table, past the rules that only raise a cell, so a test can plant
    // letters that the logged QSOs do not support. The numbers match the order that row() reads.
    void setCells(const QString& group, const QString& mixed, const QString& hf, const QString& vhf) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("IOTAProgress"), QStringLiteral("[GROUP] = '") + group + "'");
        rs.edit();
        rs.setValue(1, mixed);
        rs.setValue(4, hf);
        rs.setValue(5, vhf);
        rs.update();
        rs.close();
    }
    // The items are those the QSO had before its edit or delete, and nothing is logged here. The
    // rebuild reads whatever QSOs the log holds at that time.
    void recompute(const IOTAQSOItems& before) {
        std::map<QString, QString> o{{QStringLiteral("IOTA"), QStringLiteral("EU-005")},
                                     {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")},
                                     {QStringLiteral("Band"), QStringLiteral("20M")}};
        for (const auto& [name, value] : before)
            o[name] = value;
        // Looking up a name that was not given yields an empty text, so a bare recompute({})
        // describes an unconfirmed 20 m QSO for EU-005.
        auto v = [&](const char* name) { return o[QString::fromLatin1(name)]; };
        RecomputeIOTAProgress(v("IOTA"), v("QSL_Rcvd"), v("APP_Varnoke_LotW_QSL_RCVD"),
                              v("APP_Varnoke_ClubLog_QSL_Rcvd"), v("IOTAVerified"), v("Band"), v("QSO_Begin"));
    }
    // The progress table is left as it is, so a row keeps its letters until a rebuild finds that
    // there is nothing to support them.
    void deleteQSOs() { db.deleteWhere(QStringLiteral("QSOs"), QString()); }

    // The objects come before the links that point to them. Members are destroyed in reverse
    // order, so a link is released while its object still exists. The same holds for dir and db.
    LogSession session;
    ScopedLogSession sessionLink{session};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    testsupport::TempDir dir;
    dao::Database db;
    // Filled by apply with the last QSO's BROKEN and IOTA fields as they were after the update.
    QString broken, iotaItem;
};

TEST_F(IOTALogTest, TheTableIsSeededFromTheIOTADatabaseWithEmptyCells) {
    dao::Recordset all = db.openRecordset(QStringLiteral("IOTAProgress"));
    EXPECT_EQ(all.recordCount(), 30);
    all.close();
    // The status was Null in the source and is seeded as a blank, and the Null name of OC-001 as
    // an empty text. row() would show "null" for a Null cell, so these lines also prove that the
    // seeding leaves none.
    EXPECT_EQ(row(QStringLiteral("EU-001")), (QStringList{"EU-001", "", " ", "Islands of EU-001", "", ""}));
    EXPECT_EQ(row(QStringLiteral("OC-001")), (QStringList{"OC-001", "", "A", "", "", ""}));
    // The tenth group: index 9 gives continent 9 % 7 = 2, which is NA, and number 9 / 7 + 1 = 2.
    // Every tenth one is marked "D".
    EXPECT_EQ(row(QStringLiteral("NA-002")).value(2), QStringLiteral("D"));
    // Made again over an existing table: fresh, with no progress.
    setCells(QStringLiteral("EU-005"), "C", "C", "");
    // The displays have to let go of their recordset before the table under it is replaced.
    AwardDisplays::ResetAwardDisplayState();
    CreateIOTAProgressTable(db);
    openProgress();
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("||"));
    EXPECT_EQ(db.tableDef(QStringLiteral("IOTAProgress")).fields().size(), 6u);
}

// A group listed twice is seeded once, as first listed, and a row without a
// tag not at all: the seeding still fills the table.
TEST_F(IOTALogTest, AGroupListedTwiceOrATaglessRowIsSeededOnceOrNotAtAll) {
    const QString path = dir.path() + QStringLiteral("/IOTA.mdb");
    {
        dao::Database iota = dao::Engine::instance().openDatabase(path);
        dao::Recordset rs = iota.openRecordset(QStringLiteral("Location"));
        // Adds a second EU-005 and a row with an empty tag, both with status "D", so it can be
        // told which listing was used.
        for (const char* tag : {"EU-005", ""}) {
            rs.addNew();
            rs.setValue(QStringLiteral("tag"), QString::fromLatin1(tag));
            rs.setValue(QStringLiteral("status"), QStringLiteral("D"));
            rs.update();
        }
        rs.close();
        iota.close();
    }
    UseIOTADatabase(path);
    AwardDisplays::ResetAwardDisplayState();
    CreateIOTAProgressTable(db);
    dao::Recordset all = db.openRecordset(QStringLiteral("IOTAProgress"));
    EXPECT_EQ(all.recordCount(), 30);
    all.close();
    // EU-005 has index 28 in the fixture, so it was first listed with "A". A "D" here would mean
    // that the later listing had replaced it.
    EXPECT_EQ(row(QStringLiteral("EU-005")).value(2), QStringLiteral("A"));
    EXPECT_TRUE(row(QString()).isEmpty());
}

// The path points into a folder that does not exist. Creating the table must still succeed and
// leave it without rows.
TEST_F(IOTALogTest, WithoutTheIOTADatabaseTheTableStaysEmptyAndSaysWhereItGoes) {
    UseIOTADatabase(dir.path() + QStringLiteral("/nowhere/IOTA.mdb"));
    AwardDisplays::ResetAwardDisplayState();
    CreateIOTAProgressTable(db);
    dao::Recordset all = db.openRecordset(QStringLiteral("IOTAProgress"));
    EXPECT_TRUE(all.isEmpty());
    all.close();
    EXPECT_FALSE(IOTAReferencePresent());
    EXPECT_TRUE(IOTAMissingText().startsWith(QStringLiteral("IOTA.mdb is missing: place it in ")));
    // The text ends with the folder and not with the file name, as that is where the user has to
    // put the file.
    EXPECT_TRUE(IOTAMissingText().endsWith(QStringLiteral("nowhere")));
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    // The result tells that the database is missing, not that a box was shown: the second call
    // also returns true, although just one answer was queued.
    EXPECT_TRUE(SayIOTADatabaseMissingOnce());
    EXPECT_TRUE(SayIOTADatabaseMissingOnce()); // said once: no second box
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, IOTAMissingText());
}

TEST_F(IOTALogTest, AQSORaisesItsGroupAndItsItemTakesTheNormalForm) {
    apply({{"IOTA", "eu5"}});
    EXPECT_EQ(iotaItem, QStringLiteral("EU-005"));
    // A 20 m QSO raises MIXED and HF and leaves VHF empty.
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("W|W|"));
    // A card on 2 m: MIXED and VHF to C, HF stays.
    setCells(QStringLiteral("EU-005"), "W", "R", " ");
    apply({{"Band", "2m"}, {"Freq", "144.3"}, {"QSL_Rcvd", "Y"}, {"IOTA", " EU-005"}});
    EXPECT_EQ(iotaItem, QStringLiteral("EU-005"));
    // Card "Y" is worth 3. MIXED goes from W to C and the blank VHF cell to C, while the R in HF
    // stays because 2 m does not belong to that category.
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("C|R|C"));
    // 23 cm: MIXED alone.
    apply({{"IOTA", "OC-001"}, {"Band", "23cm"}});
    EXPECT_EQ(cells(QStringLiteral("OC-001")), QStringLiteral("W||"));
    // Worked only under a confirmed group changes nothing.
    apply({{"Band", "2m"}});
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("C|R|C"));
}

// How each update ended, in the debug log: "complete" once the QSO was
// judged, "(no change)" when it was left before its group was looked for.
TEST_F(IOTALogTest, TheDebugLogTellsHowEachUpdateEnded) {
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    Common::SetDebug(true);
    // The log grows with each case, so it is searched from the end for the line of the latest
    // update. The text is cut from "complete" on, which keeps a trailing "(no change)" and lets
    // the comparison tell the two endings apart. If no such line exists, the result is empty and
    // matches neither.
    const auto lastEnd = [] {
        QFile log(Common::ErrorLogPathname());
        EXPECT_TRUE(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (auto it = lines.crbegin(); it != lines.crend(); ++it)
            if (it->contains(QStringLiteral("IOTAModule.UpdateIOTAProgress: complete")))
                return it->mid(it->indexOf(QStringLiteral("complete")));
        return QString();
    };
    // "complete" does not mean that a cell was raised. A call at sea, a date before the start and
    // a deleted group end that way too, though they count for nothing. A missing date is treated
    // differently from an early one and ends with "(no change)".
    const struct {
        IOTAQSOItems items;
        const char* end;
    } cases[] = {
        {{{"IOTA", "EU-005"}}, "complete"},
        {{{"IOTA", "EU-99X"}}, "complete (no change)"},           // no group
        {{{"IOTA", "AS-999"}}, "complete (no change)"},           // no row
        {{{"IOTA", "EU-005"}, {"Call", "K1ABC/MM"}}, "complete"}, // a call at sea
        {{{"IOTA", "EU-005"}, {"QSO_Begin", ""}}, "complete (no change)"},   // no date
        {{{"IOTA", "EU-005"}, {"QSO_Begin", "1945-11-14 23:59"}}, "complete"},
        {{{"IOTA", ""}}, "complete"},
        {{{"IOTA", "NA-002"}}, "complete"}, // deleted
    };
    for (const auto& c : cases) {
        apply(c.items);
        EXPECT_EQ(lastEnd(), QString::fromLatin1(c.end)) << c.items.front().second.toStdString();
    }
    Common::SetDebug(false);
}

// The cases run one after another on the same table, so the row of EU-005 must still be empty
// after each of them. A cell raised by one would also fail the cases after it.
TEST_F(IOTALogTest, QSOsThatCountForNothingChangeNothing) {
    const IOTAQSOItems cases[] = {
        {{"QSO_Begin", "1945-11-14 23:59"}}, {{"IOTA", ""}},  {{"IOTA", "  "}},
        {{"Call", "!K1ABC"}},                {{"Call", "K1ABC/MM"}},
        {{"QSL_Rcvd", "X"}, {"APP_Varnoke_LotW_QSL_RCVD", "X"}, {"APP_Varnoke_ClubLog_QSL_Rcvd", "X"}},
        {{"IOTAVerified", "D"}, {"QSL_Rcvd", "Y"}},
        {{"IOTA", "NA-002"}}, // deleted
    };
    for (const IOTAQSOItems& items : cases) {
        apply(items);
        EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("||")) << items.front().second.toStdString();
    }
    // The loop looks at EU-005 alone, so the deleted group needs a check of its own.
    EXPECT_EQ(cells(QStringLiteral("NA-002")), QStringLiteral("||"));
    // One minute after the date in the first case. The start date itself counts, from midnight on.
    apply({{"QSO_Begin", "1945-11-15 00:00"}});
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("W|W|"));
}

// The second argument of apply stands for a recompute. Each call logs a new QSO, so a mark from an
// earlier step cannot show up in a later one.
TEST_F(IOTALogTest, BadGroupsAreMarkedBrokenOnlyDuringARecompute) {
    apply({{"IOTA", "EU-99X"}});
    EXPECT_NE(broken, QStringLiteral("Y"));
    EXPECT_EQ(iotaItem, QStringLiteral("EU-99X"));
    apply({{"IOTA", "EU-99X"}}, true);
    EXPECT_EQ(broken, QStringLiteral("Y"));
    // A well-formed group the IOTA database does not have.
    apply({{"IOTA", "AN-200"}});
    EXPECT_NE(broken, QStringLiteral("Y"));
    apply({{"IOTA", "an 200"}}, true);
    EXPECT_EQ(broken, QStringLiteral("Y"));
    // The item is brought to its normal form even though the group has no row and the QSO is
    // marked.
    EXPECT_EQ(iotaItem, QStringLiteral("AN-200"));
    // The group is valid here, so the missing callsign is what gets the QSO marked.
    apply({{"Call", ""}}, true);
    EXPECT_EQ(broken, QStringLiteral("Y"));
    // A maritime mobile call is checked before it is left out; a valid one
    // counts for nothing and is left alone.
    Options::SetFlagCallsignCheck(true);
    apply({{"Call", "ABCD/MM"}}, true);
    EXPECT_EQ(broken, QStringLiteral("Y"));
    apply({{"Call", "K1ABC/MM"}, {"QSL_Rcvd", "Y"}}, true);
    EXPECT_NE(broken, QStringLiteral("Y"));
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("||"));
}

TEST_F(IOTALogTest, TheSpotCollectorHearsTheGroupsLetters) {
    testsupport::AwardNoticeRecorder notices{AwardDisplays::IOTA};
    ScopedLink<SiblingProgressLink> noticesLink{notices};
    setCells(QStringLiteral("EU-005"), "W", "R", " ");
    // The band decides the category: the frequency is still the default 14.2, yet VHF is raised.
    // The notice carries the letters for MIXED, HF and VHF in that order, "CRC", with the key in
    // normal form and the band in upper case.
    apply({{"Band", "2m"}, {"QSL_Rcvd", "Y"}, {"IOTA", "eu005"}}, false, true);
    // The QSO is judged but counts for nothing, so a notice goes out with three blanks, although
    // the row itself still holds letters.
    apply({{"QSL_Rcvd", "X"}, {"APP_Varnoke_LotW_QSL_RCVD", "X"}, {"APP_Varnoke_ClubLog_QSL_Rcvd", "X"}}, false, true);
    apply({{"QSO_Begin", "1900-01-01 00:00"}}, false, true); // not evaluated: no notice
    ASSERT_EQ(notices.sent.size(), 2u);
    EXPECT_EQ(notices.sent[0].keys, QStringList{QStringLiteral("EU-005")});
    EXPECT_EQ(notices.sent[0].band, QStringLiteral("2M"));
    EXPECT_EQ(notices.sent[0].progress, QStringLiteral("CRC"));
    EXPECT_EQ(notices.sent[1].progress, QStringLiteral("   "));
}

// --- the group rebuild --------------------------------------------------------

TEST_F(IOTALogTest, AGroupIsRebuiltOnlyWhenTheChangedQSOCouldHaveSetIt) {
    // Stays in the log for the first rebuilds below, where it supports C in MIXED and HF and
    // nothing in VHF.
    apply({{"QSL_Rcvd", "Y"}});
    ASSERT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("C|C|"));
    // Level 3 under C cells: no rebuild.
    setCells(QStringLiteral("EU-005"), "C", "C", "V");
    // The threshold is 3 and the lower of MIXED and HF is 3, so nothing runs. The V planted in VHF
    // has no QSO behind it and would vanish in a rebuild, which makes it the sign to look for.
    recompute({});
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("C|C|V"));
    // A card "Y" under V cells: none; a verified QSO: always.
    setCells(QStringLiteral("EU-005"), "V", "V", "V");
    // Card "Y" gives threshold 4 against a row level of 4, which is not below it.
    recompute({{"QSL_Rcvd", "Y"}});
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("V|V|V"));
    // A verified QSO gives 100, above any level. The rebuild then finds the one QSO with card "Y"
    // and writes C, C and an empty VHF cell.
    recompute({{"IOTAVerified", "V"}});
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("C|C|"));
    // The last QSO deleted: the row empties.
    deleteQSOs();
    recompute({{"QSL_Rcvd", "X"}});
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("||"));
    EXPECT_FALSE(GetRecomputeInProgress());
}

// For 23cm there is no category cell to compare. The decision rests on MIXED alone, where W is 1
// against a threshold of 3, so the rebuild runs.
TEST_F(IOTALogTest, AQSOOnABandOfNeitherCategoryStillRebuildsMixed) {
    apply({{"Band", "23cm"}, {"Freq", "1296.2"}});
    // Makes sure that there is a letter to lose. Otherwise the empty row at the end would prove
    // nothing.
    ASSERT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("W||"));
    deleteQSOs();
    recompute({{"Band", "23cm"}});
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("||"));
}

// LoTW "Y" gives threshold 4, and V cells are at level 4, so a QSO with a later date would leave
// the row alone. The early date sets the level to 0, and 0 < 4 brings on the rebuild, which finds
// no QSOs and empties the row.
TEST_F(IOTALogTest, BeforeTheStartDateTheRowCountsAsNothing) {
    setCells(QStringLiteral("EU-005"), "V", "V", "V");
    recompute({{"QSO_Begin", "1945-11-14 12:00"}, {"QSL_Rcvd", "N"}, {"APP_Varnoke_LotW_QSL_RCVD", "Y"}});
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("||"));
}

// Checks both ways out of the rebuild: with the error box for a date it cannot read, and after a
// full run. In both, the command flag must end as the caller had it.
TEST_F(IOTALogTest, AnInvalidDateSaysSoAndTheCommandFlagComesBack) {
    setCells(QStringLiteral("EU-005"), "W", "W", "");
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    session.lock().SetCommandInProgress(false);
    recompute({{"QSO_Begin", ""}});
    ASSERT_EQ(dialogs.calls().size(), 1u);
    // The two blanks in the middle are right: the empty date stands between them.
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("Invalid date  prevents automatic progress recomputation"));
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("W|W|"));
    EXPECT_FALSE(session.lock().commandInProgress());
    // Held by the caller: still held afterwards, the date in the error log.
    session.lock().SetCommandInProgress(true);
    recompute({{"IOTAVerified", "V"}});
    EXPECT_TRUE(session.lock().commandInProgress());
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("||"));
    session.lock().SetCommandInProgress(false);
}

// The former values say "V", which calls for a rebuild at any row level. Only the option and the
// running flag can be what holds it back.
TEST_F(IOTALogTest, NothingIsRebuiltWithoutAutomaticRecomputeOrWhileOneRuns) {
    setCells(QStringLiteral("EU-005"), "W", "W", "");
    Options::SetAutoProgressRecomputeCheck(false);
    recompute({{"IOTAVerified", "V"}});
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("W|W|"));
    Options::SetAutoProgressRecomputeCheck(true);
    SetRecomputeInProgress(true);
    recompute({{"IOTAVerified", "V"}});
    EXPECT_EQ(cells(QStringLiteral("EU-005")), QStringLiteral("W|W|"));
    SetRecomputeInProgress(false);
}

// The per-QSO updates and the rebuild of every group agree on 3,000 QSOs of
// every kind: the rebuild's bound query over the group index finds what the
// progress dynaset's searches found QSO by QSO.
TEST_F(IOTALogTest, RebuildingEveryGroupGivesWhatThePerQSOUpdatesGave) {
    // The fixed seed gives the same QSOs in each run, so a failure can be repeated. Adding or
    // moving a call to random() changes the QSOs that follow it.
    std::mt19937 random(45);
    const std::vector<IOTAGroupInfo>& groups = IOTAReferenceGroups();
    const char* const bands[] = {"20m", "40M", "2m", "6m", "23cm", "70cm", ""};
    const char* const cards[] = {"", "R", "Y", "X", "N", "M"};
    const char* const lotw[] = {"", "Y", "X", "V"};
    // The empty text stands three times among six entries, so about half of the QSOs have no IOTA
    // mark and are judged by their card and LoTW letters.
    const char* const verified[] = {"", "", "", "V", "S", "D"};
    const char* const begins[] = {"2020-05-01 14:32", "1945-11-14 10:00", "1990-01-01 00:00"};
    auto pick = [&](auto& list) { return QString::fromLatin1(list[random() % std::size(list)]); };
    dao::Recordset qsos = db.openRecordset(QStringLiteral("QSOs"));
    db.beginTrans();
    for (int i = 0; i < 3000; ++i) {
        qsos.addNew();
        qsos.setValue(QStringLiteral("Call"), random() % 50 == 0 ? QStringLiteral("K1ABC/MM") : QStringLiteral("K1ABC"));
        qsos.setValue(QStringLiteral("IOTA"), groups[random() % groups.size()].tag);
        qsos.setValue(QStringLiteral("Band"), pick(bands));
        qsos.setValue(QStringLiteral("QSO_Begin"), pick(begins));
        qsos.setValue(QStringLiteral("QSL_Rcvd"), pick(cards));
        qsos.setValue(QStringLiteral("APP_Varnoke_LotW_QSL_RCVD"), pick(lotw));
        qsos.setValue(QStringLiteral("IOTAVerified"), pick(verified));
        qsos.update();
    }
    db.commitTrans();
    // Goes back to the start, since the recordset has just been used to add the rows.
    qsos.moveFirst();
    while (!qsos.eof()) {
        UpdateIOTAProgress(qsos, false, false);
        qsos.moveNext();
    }
    qsos.close();
    std::map<QString, QString> byQSO;
    for (const IOTAGroupInfo& g : groups)
        byQSO[g.tag] = cells(g.tag);
    for (const IOTAGroupInfo& g : groups) {
        // Plants the highest letter in all three cells, so a letter that the rebuild failed to
        // lower would show. The row from the per-QSO updates was saved above, before this
        // overwrites it.
        setCells(g.tag, "V", "V", "V");
        // Called directly, without the threshold that RecomputeIOTAProgress applies first, so each
        // group is rebuilt whatever its cells hold.
        RebuildIOTAGroup(g.tag);
    }
    int raised = 0;
    for (const IOTAGroupInfo& g : groups) {
        EXPECT_EQ(cells(g.tag), byQSO[g.tag]) << g.tag.toStdString();
        raised += byQSO[g.tag] != QStringLiteral("||");
    }
    // Rows that are empty on both sides would agree as well. Of the 30 groups three are deleted
    // and stay empty, so at most 27 can be raised, and more than 20 must be.
    EXPECT_GT(raised, 20);
}

// Advice needs a category that is switched on, fits the frequency and is not yet at V. The test
// changes one of these at a time and puts back what the next step relies on.
TEST_F(IOTALogTest, TheCardAdviceNamesTheGroupWhileATrackedCategoryIsUnverified) {
    Options::SetIOTABandCheck(0, false);
    Options::SetIOTABandCheck(1, true);
    Options::SetIOTABandCheck(2, false);
    setCells(QStringLiteral("EU-005"), "V", "C", "C");
    IOTANeedItems q{QStringLiteral("2020-05-01 14:32"), QStringLiteral("14.2"), QString(), QStringLiteral("EU-005"),
                    QStringLiteral("K1ABC")};
    // 14.2 falls into HF, which is tracked and holds C. The V in MIXED does not matter here
    // because that category is switched off.
    EXPECT_EQ(IOTAVerificationNeeded(q), QStringLiteral("EU-005"));
    q.freq = QStringLiteral("50.0");
    // 50.0 belongs to VHF, which is switched off at this point. The same QSO gets its advice once
    // that check is set.
    EXPECT_EQ(IOTAVerificationNeeded(q), QString());
    Options::SetIOTABandCheck(2, true);
    EXPECT_EQ(IOTAVerificationNeeded(q), QStringLiteral("EU-005"));
    q.freq = QString();
    // Without a frequency no advice is given, though both HF and VHF are tracked and still at C.
    EXPECT_EQ(IOTAVerificationNeeded(q), QString());
    q.freq = QStringLiteral("14.2");
    q.begin = QStringLiteral("1945-11-14 12:00");
    EXPECT_EQ(IOTAVerificationNeeded(q), QString());
    // A deleted group; a group with no row (the text as typed, its
    // trailing blank included) is named in a box.
    q.begin = QStringLiteral("2020-05-01 14:32");
    q.iota = QStringLiteral("NA-002");
    testsupport::DialogScript boxes;
    EXPECT_EQ(IOTAVerificationNeeded(q), QString());
    // A deleted group is passed over in silence, unlike a group that cannot be found. No answer is
    // queued yet, so a box here would be unexpected.
    EXPECT_TRUE(boxes.calls().empty());
    boxes.answerMsgBox(platform::vbOK);
    // The text is looked up as it stands and is not brought to its normal form first, so the
    // trailing blank is enough to miss the row of EU-005.
    q.iota = QStringLiteral("EU-005 ");
    EXPECT_EQ(IOTAVerificationNeeded(q), QString());
    ASSERT_EQ(boxes.calls().size(), 1u);
    double begin = 0;
    ASSERT_TRUE(Common::LocaleTextToDate(q.begin, begin));
    // The two blanks before "for" are the one typed after the group and the one in the sentence.
    // The date goes through the same formatter as in the module, because "ddddd" follows the
    // system's short date format and a fixed text would hold for one locale only.
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("Can't find Realtime IOTA Award Progress for EU-005  for K1ABC @ ") +
                                         PanelFormat::FormatDate(begin, QStringLiteral("ddddd hh:nn")));
}

} // namespace

namespace {

// The IOTA tab over the seeded table: its caption counts the groups shown
// (deleted ones hidden unless asked), or says where IOTA.mdb goes.
class IOTATabTest : public IOTALogTest {
protected:
    // The base class has already given the displays a recordset. bind() replaces it with a sorted
    // dynaset for the tab.
    void SetUp() override {
        IOTALogTest::SetUp();
        bind();
    }
    void bind() {
        dao::Recordset progress = db.openRecordset(QStringLiteral("IOTAProgress"), dao::RecordsetType::Dynaset);
        progress.setSort(QStringLiteral("GROUP"));
        // In DAO a sort order applies to a recordset opened from the one it was set on, not to
        // that one itself. Hence the second openRecordset, whose result is what the displays
        // receive.
        AwardDisplays::SetProgressRecordset(AwardDisplays::IOTA, progress.openRecordset());
    }
    LogDisplayFilterLink logFilters;
    ScopedLink<LogDisplayFilterLink> logFiltersLink{logFilters};
    LogDisplayNotices logDisplayTold;
    ScopedLogDisplayNotices logDisplayToldScope{logDisplayTold};
};

// One window and one table go through four states: no filter, the filter of the check boxes, a
// single status, and no IOTA database. Each state builds on the one before, so the steps cannot be
// reordered freely.
TEST_F(IOTATabTest, TheCaptionCountsTheGroupsOrSaysWhereTheDatabaseGoes) {
    AwardProgressUI& ui = awardProgressUI();
    setCells(QStringLiteral("EU-005"), "W", "W", "");
    // While the flag is set, changing a control does not start the filter. The test sets its
    // starting values under it and then calls the filter itself.
    CorvelModule::SetIgnoreProgressFilterFlag(true);
    ui.IOTAIncludeDeletedCheck.setValue(0);
    CorvelModule::SetIgnoreProgressFilterFlag(false);
    // "All": every group, the deleted ones too.
    IOTAModule::ClearIOTAProgressFilter();
    EXPECT_TRUE(ui.IOTAProgressFrame.caption().startsWith(QStringLiteral("IOTA Award Progress: 30 Groups")))
        << ui.IOTAProgressFrame.caption().toStdString();
    // The boxes' filter: without the deleted groups; confirmed cells hold "C".
    IOTAModule::FilterIOTAProgress(IOTAModule::GetIOTAProgressFilter());
    // 30 groups less the three deleted ones, NA-002, SA-003 and OC-005.
    EXPECT_EQ(ui.IOTAProgressFrame.caption(), QStringLiteral("IOTA Award Progress: 27 Groups [Filter: by Mixed and progress]"));
    // Leaves just the box at index 3 ticked, which is the place of C on the letter scale.
    for (int box = 0; box < 5; ++box)
        ui.IOTAProgressStatusCheck[box].setValue(box == 3 ? 1 : 0);
    // EU-005 holds W, so OC-001 is the one group that passes. The blank after "Group" in the check
    // below makes sure that the caption uses the singular.
    setCells(QStringLiteral("OC-001"), "C", "C", "");
    IOTAModule::FilterIOTAProgress(IOTAModule::GetIOTAProgressFilter());
    EXPECT_TRUE(ui.IOTAProgressFrame.caption().startsWith(QStringLiteral("IOTA Award Progress: 1 Group ")))
        << ui.IOTAProgressFrame.caption().toStdString();
    // Runs only when the environment variable names a folder. It saves a picture of the tab and
    // checks nothing, so an ordinary run does not show the window here.
    if (const QString folder = qEnvironmentVariable("VARNOKE_SCREENSHOT_DIR"); !folder.isEmpty()) {
        ui.AwardTab.setTab(1);
        awardTab(AwardDisplays::IOTA).formatGrid();
        ui.show();
        ui.window()->grab().save(folder + QStringLiteral("/AwardTracking-IOTA-groups.png"));
        ui.hide();
    }
    // Without the IOTA database the table is empty and the tab says so.
    db.deleteWhere(QStringLiteral("IOTAProgress"), QString());
    UseIOTADatabase(dir.path() + QStringLiteral("/gone/IOTA.mdb"));
    // Opens a new recordset now that the rows are gone, so the caption is made from the empty
    // table and not from the former set of rows.
    bind();
    IOTAModule::ClearIOTAProgressFilter();
    EXPECT_TRUE(ui.IOTAProgressFrame.caption().startsWith(QStringLiteral("IOTA Award Progress: IOTA.mdb is missing: place it in ")))
        << ui.IOTAProgressFrame.caption().toStdString();
}

// A selector at its first entry, "ALL" or "ANY", narrows nothing and gets no line in the head. The
// lists are filled by hand with the filter flag set, so filling them does not start the filter.
TEST_F(IOTATabTest, TheReportHeadNamesOnlyTheSelectorsInUse) {
    AwardProgressUI& ui = awardProgressUI();
    CorvelModule::SetIgnoreProgressFilterFlag(true);
    ui.IOTAProgressContFilterCombo.clear();
    ui.IOTAProgressContFilterCombo.addItem(QStringLiteral("ALL"));
    ui.IOTAProgressContFilterCombo.addItem(QStringLiteral("EU"));
    ui.IOTAProgressContFilterCombo.setListIndex(0);
    ui.IOTAProgressCategoryFilterCombo.clear();
    ui.IOTAProgressCategoryFilterCombo.addItem(QStringLiteral("ANY"));
    ui.IOTAProgressCategoryFilterCombo.setListIndex(0);
    ui.IOTAIncludeDeletedCheck.setValue(0);
    CorvelModule::SetIgnoreProgressFilterFlag(false);
    EXPECT_EQ(IOTAReportHead(ui), QStringList{QStringLiteral("Deleted Groups Excluded")});
    CorvelModule::SetIgnoreProgressFilterFlag(true);
    ui.IOTAProgressContFilterCombo.setListIndex(1);
    CorvelModule::SetIgnoreProgressFilterFlag(false);
    // With "EU" chosen the continent line appears and stands before the line on deleted groups.
    // The category selector, still at "ANY", adds nothing.
    EXPECT_EQ(IOTAReportHead(ui),
              (QStringList{QStringLiteral("Continent = EU"), QStringLiteral("Deleted Groups Excluded")}));
}

} // namespace
