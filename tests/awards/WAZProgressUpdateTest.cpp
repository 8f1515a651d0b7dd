// The WAZ engine: its status letters, the per-QSO raise of a zone, the
// rebuild of one zone and the command flag it holds meanwhile.
#include "ProgressLog.h"

#include "common/ErrorLogProbe.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardNeedCodes.h"
#include "awards/kit/AwardProgressColumns.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/recompute/RecomputeProgress.h"
#include "awards/kit/SiblingProgressLink.h"
#include "awards/waz/WAZModule.h"
#include "common/ErrorLog.h"
#include "common/RunHeader.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/ShellLink.h"
#include "platform/core/OleDate.h"
#include "support/AwardNoticeRecorder.h"
#include "support/DialogScript.h"
#include "support/UrlCatcher.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using Items = std::vector<std::pair<QString, QString>>;
using namespace WAZProgressTableDefinitions;

TEST(WAZStatusLetters, ReadAndWrittenOnTheirScales) {
    const std::pair<const char*, int> reads[] = {{"", 0},  {" ", 0}, {"W", 1}, {"Q", 1}, {"X", 1}, {"R", 2},
                                                 {"C", 3}, {"S", 3}, {"V", 5}, {"v", 0}, {"Z", 0}, {"WW", 0}, {"I", 0}};
    for (const auto& [letter, value] : reads)
        EXPECT_EQ(WAZModule::WAZStatusValue(QString::fromLatin1(letter)), value) << letter;
    const std::pair<int, const char*> writes[] = {{0, " "}, {1, "W"}, {2, "R"}, {3, "C"}, {4, "S"}, {5, "V"}, {6, ""}};
    for (const auto& [value, letter] : writes)
        EXPECT_EQ(WAZModule::WAZStatusCharacter(static_cast<qint16>(value)), QString::fromLatin1(letter)) << value;
}

// The need of a zone from its letters and the WAZ boxes ticked: 20 m is
// band column 7, SSB mode column 15; column 2 is the no-band column and 14
// the no-mode column.
TEST(WAZNeed, CodesFromTheZonesLettersAndTheSoughtAwards) {
    // The codes are tried in this order: 0 for a sought zone that is unworked, 1 for a sought
    // band, mode or slot that is unworked, 2 for one that is worked or requested but not
    // confirmed, 7 when the zone and all that is sought are verified, and 4 otherwise. So Mixed
    // worked, which alone gives 2, gives 1 once the ticked band is unworked.
    constexpr int kB20 = 7, kSSB = 15, kCW = 16, kNoBand = 2;
    // The letter in bandMode goes to the 20 m SSB position of an 88-character text. A null
    // bandMode stands for a text of three blanks instead, too short to hold position 5, and the
    // slot then counts as unworked.
    struct Case {
        const char* what;
        bool mixed;
        std::vector<int> bands, modes; // ticked boxes
        bool slot;                     // the 20 m SSB band-mode box
        const char *zone, *band, *mode, *bandMode;
        int bandColumn, modeColumn, need;
    };
    const Case cases[] = {
        {"mixed sought, zone unworked", true, {kB20}, {kSSB}, true, "", "V", "V", "V", kB20, kSSB, 0},
        {"mixed sought, zone Q", true, {}, {}, false, "Q", "", "", "", kB20, kSSB, 0},
        {"mixed sought, zone S", true, {}, {}, false, "S", "", "", "", kB20, kSSB, 0},
        {"nothing sought, zone unworked", false, {}, {}, false, "", "", "", "", kB20, kSSB, 4},
        {"mixed sought, zone worked", true, {}, {}, false, "W", "", "", "", kB20, kSSB, 2},
        {"zone worked, sought band unworked", true, {kB20}, {}, false, "W", "", "", "", kB20, kSSB, 1},
        {"sought band requested", false, {kB20}, {}, false, "C", "R", "", "", kB20, kSSB, 2},
        {"sought band unworked", false, {kB20}, {}, false, "C", "", "", "", kB20, kSSB, 1},
        {"sought band confirmed", false, {kB20}, {}, false, "C", "C", "", "", kB20, kSSB, 4},
        {"sought mode unworked", false, {}, {kSSB}, false, "C", "", "", "", kB20, kSSB, 1},
        {"unsought mode unworked", false, {}, {kCW}, false, "C", "", "", "", kB20, kSSB, 4},
        {"everything sought verified", false, {kB20}, {kSSB}, true, "V", "V", "V", "V", kB20, kSSB, 7},
        {"the slot only confirmed", false, {kB20}, {kSSB}, true, "V", "V", "V", "C", kB20, kSSB, 4},
        {"the slot only worked", false, {kB20}, {kSSB}, true, "V", "V", "V", "W", kB20, kSSB, 2},
        {"the slot unworked", false, {kB20}, {kSSB}, true, "V", "V", "V", " ", kB20, kSSB, 1},
        {"the slot of a short text", false, {}, {}, true, "C", "", "", nullptr, kB20, kSSB, 1},
        {"nothing sought, zone verified", false, {}, {}, false, "V", "", "", "", kB20, kSSB, 7},
        // Without a band column: never new nor unconfirmed through the band,
        // but a ticked "BandNone" box rules out 7; the slot is not read.
        {"no band, BandNone unticked", false, {}, {}, true, "V", "", "", "", kNoBand, kSSB, 7},
        {"no band, BandNone ticked", false, {kNoBand}, {}, true, "V", "", "", "", kNoBand, kSSB, 4},
        {"no band, BandNone ticked, band worked", false, {kNoBand}, {}, false, "C", "W", "", "", kNoBand, kSSB, 4},
        {"no mode, ModeNone ticked", false, {}, {14}, false, "V", "", "", "", kB20, 14, 4},
        {"no mode, ModeNone ticked, mode unworked", false, {}, {14}, false, "C", "", "", "", kB20, 14, 4},
    };
    // The options are one shared store, so each case begins from the neutral one. A box ticked by
    // the case before would otherwise change the need.
    for (const Case& c : cases) {
        Options::resetNeutralStore();
        Options::SetWAZMixedCheck(c.mixed);
        for (int band : c.bands)
            Options::SetWAZBandCheck(band, true);
        for (int mode : c.modes)
            Options::SetWAZModeCheck(mode, true);
        Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(kB20, kSSB), c.slot);
        const QString bandModes =
            c.bandMode ? WAZStatusString::SetProgress(WAZStatusString::Initialize(), kB20, kSSB, QString::fromLatin1(c.bandMode))
                       : QStringLiteral("   ");
        EXPECT_EQ(WAZModule::GetWAZProgress(QString::fromLatin1(c.zone), c.bandColumn, QString::fromLatin1(c.band),
                                            c.modeColumn, QString::fromLatin1(c.mode), bandModes),
                  c.need)
            << c.what;
    }
    Options::resetNeutralStore();
}

// A box that cannot be read is an error, reported; the zone then reads as new.
TEST(WAZNeed, AnErrorAnswersAsForANewZone) {
    // Throws for the WAZ band boxes alone and passes other reads on to the ordinary store, so the
    // error arises when GetWAZProgress asks about the band.
    struct Broken : Options::Store {
        bool check(Options::Key key, int index) override {
            if (key == Options::Key::WAZBandCheck)
                throw std::runtime_error("no such box");
            return Options::Store::check(key, index);
        }
    } broken;
    testsupport::TempDir dir;
    Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
    Options::installStore(&broken);
    // The zone, band and mode are all V, so the zone is not new. The 0 expected below is the
    // answer of the error handling.
    const qint16 need = WAZModule::GetWAZProgress(QStringLiteral("V"), 7, QStringLiteral("V"), 15, QStringLiteral("V"),
                                                  WAZStatusString::Initialize());
    // installStore was given the address of a local object, so the object is taken out of use
    // before the checks and before it ends.
    Options::installStore(nullptr);
    EXPECT_EQ(need, 0);
    QFile log(Common::ErrorLogPathname());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("WAZModule.GetWAZProgress")));
}

// Which box answers whether a column's or a slot's award is sought; a box
// that cannot be read is reported and counts as not sought.
TEST(WAZNeed, EachColumnAndSlotReadsItsOwnBox) {
    // Keeps each box that is asked for and answers yes, so the test can see which key and index a
    // question turns into. With broken set it throws instead, before anything is recorded.
    struct Recording : Options::Store {
        std::vector<std::pair<Options::Key, int>> reads;
        bool broken = false;
        bool check(Options::Key key, int index) override {
            if (broken)
                throw std::runtime_error("no such box");
            reads.push_back({key, index});
            return true;
        }
    } store;
    Options::installStore(&store);
    // Columns 2 and 13 read a band box, 14 and 15 a mode box, so the border lies between 13 and
    // 14. For the slot of 20 m (7) and CW (16) the index is (7 - 2) + 11 x (16 - 15) = 16. That
    // equals the CW column by chance; the key tells the two apart.
    const struct {
        int band, mode; // mode 0: the column's award alone
        Options::Key key;
        int index;
    } cases[] = {
        {15, 0, Options::Key::WAZModeCheck, 15},    {13, 0, Options::Key::WAZBandCheck, 13},
        {2, 0, Options::Key::WAZBandCheck, 2},      {14, 0, Options::Key::WAZModeCheck, 14},
        {7, 16, Options::Key::WAZBandModeCheck, 16},
    };
    for (const auto& c : cases) {
        store.reads.clear();
        EXPECT_TRUE(c.mode == 0 ? WAZModule::WAZAwardSought(c.band) : WAZModule::WAZBMAwardSought(c.band, c.mode));
        ASSERT_EQ(store.reads.size(), 1u) << c.band;
        EXPECT_EQ(store.reads[0].first, c.key) << c.band;
        EXPECT_EQ(store.reads[0].second, c.index) << c.band;
    }
    store.broken = true;
    {
        ErrorLogProbe log;
        EXPECT_FALSE(WAZModule::WAZAwardSought(15));
        EXPECT_FALSE(WAZModule::WAZBMAwardSought(7, 16));
        EXPECT_TRUE(log.contains(QStringLiteral("in module WAZModule.WAZAwardSought: ")));
        EXPECT_TRUE(log.contains(QStringLiteral("in module WAZModule.WAZBMAwardSought: ")));
    }
    Options::installStore(nullptr);
}

// The Log Page Display conditions of a WAZ cell count from the date at which
// the cell's band and mode columns start to credit a QSO.
TEST(WAZDefinitions, CellFiltersDateFromTheirColumnsStart) {
    // The start dates are kept outside the tests and outlast them, and another test changes them.
    // A test that depends on them therefore sets them first.
    Update5BandWAZDates(0);
    // With a band and a mode the later of the two start dates is used: 30 m (1991) with SSB (1945)
    // gives 1991, and 20 m (1973) with the digital modes (2000) gives 2000. Column 2 adds no band
    // condition and column 14 no mode condition.
    const struct {
        QString filter;
        const char* tail;
    } cases[] = {
        {WAZModule::GetWAZBandFilter(7), "(Band = '20M') and (QSO_BEGIN >=#1973-01-01#)"},
        {WAZModule::GetWAZModeFilter(16), "(Mode = 'CW') and (QSO_BEGIN >=#1945-11-14#)"},
        {WAZModule::GetWAZModeFilter(17), " and (QSO_BEGIN >=#1945-11-14#)"},
        {WAZModule::GetWAZModeFilter(20), " and (QSO_BEGIN >=#2000-01-01#)"},
        {WAZModule::GetWAZModeFilter(21), "(Mode = 'Sat') and (QSO_BEGIN >=#1945-11-14#)"},
        {WAZModule::GetWAZBandModeFilter(6, 15), "(Band = '30M') and (Mode = 'SSB') and (QSO_BEGIN >=#1991-01-01#)"},
        {WAZModule::GetWAZBandModeFilter(6, 19), "(Band = '30M') and (Mode = 'SSTV') and (QSO_BEGIN >=#1991-01-01#)"},
        {WAZModule::GetWAZBandModeFilter(2, 19), "(Mode = 'SSTV') and (QSO_BEGIN >=#1973-01-01#)"},
        {WAZModule::GetWAZBandModeFilter(7, 20), " and (QSO_BEGIN >=#2000-01-01#)"},
        {WAZModule::GetWAZBandModeFilter(2, 14), "(QSO_BEGIN >=#1945-11-14#)"},
    };
    // Just the end of each filter is compared, because for RTTY and the digital modes the
    // condition in front depends on the mode table.
    for (const auto& c : cases)
        EXPECT_TRUE(c.filter.endsWith(QLatin1String(c.tail))) << c.filter.toStdString() << " / " << c.tail;
    EXPECT_EQ(WAZModule::GetWAZBandModeFilter(2, 14), QStringLiteral("(QSO_BEGIN >=#1945-11-14#)"));
}

// The conditions are written to the debug log as they are made; a band
// column that names no band is refused with an error line and no filter.
TEST(WAZDefinitions, CellFiltersAreLoggedAndRefuseAColumnWithoutABand) {
    Update5BandWAZDates(0);
    {
        // The probe is made with the debug log on, since the conditions are written as debug
        // lines. The results of the next two calls are not looked at, just the lines they leave.
        ErrorLogProbe log(true);
        EXPECT_EQ(WAZModule::GetWAZBandFilter(3), QStringLiteral("(Band = '160M') and (QSO_BEGIN >=#1975-01-01#)"));
        WAZModule::GetWAZModeFilter(15);
        WAZModule::GetWAZBandModeFilter(12, 16);
        for (const char* line : {"WAZModule.GetWAZBandFilter",
                                 "   GetWAZBandFilter = (Band = '160M') and (QSO_BEGIN >=#1975-01-01#)",
                                 "WAZModule.GetWAZModeFilter", "WAZModule.GetWAZModeFilterInfo",
                                 "WAZModule.GetWAZBandModeFilter"})
            EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line;
        // 2 m has a column but a start date in the year 4000, so no QSO reaches it and 2 m
        // contacts are counted in the no-band column 2.
        EXPECT_EQ(WAZModule::GetWAZBandFilter(13), QStringLiteral("(Band = '2M') and (QSO_BEGIN >=#4000-01-01#)"));
    }
    // 1 is Mixed and 14 the no-mode column, so neither names a band. The probe is made anew for
    // each column, so the error lines found belong to this column and not to the one before.
    for (int column : {1, 14}) {
        ErrorLogProbe log;
        EXPECT_EQ(WAZModule::GetWAZBandFilter(column), QString()) << column;
        EXPECT_EQ(WAZModule::GetWAZBandModeFilter(column, 15), QString()) << column;
        EXPECT_TRUE(log.contains(QStringLiteral("in module WAZModule.GetWAZBandFilter: "))) << column;
        EXPECT_TRUE(log.contains(QStringLiteral("in module WAZModule.GetWAZBandModeFilter: "))) << column;
    }
}

TEST(WAZDefinitions, BandAndModeColumnsFollowTheirStartDates) {
    // Makes an OLE date, in which the whole part counts days and the fraction is the time of day.
    // 23:59 adds 1439 / 1440 of a day.
    auto at = [](int y, int m, int d, int h = 0, int n = 0) {
        return platform::ole::fromDate(y, m, d) + (h * 60 + n) / 1440.0;
    };
    Update5BandWAZDates(0);
    EXPECT_EQ(WAZBandIndex(QStringLiteral("20M"), at(1978, 6, 1)), 7);
    // A start date counts from its first moment. On 160 m the last minute of 1974 still goes to
    // the no-band column, and midnight of 1 January 1975 to column 3. Band names match in either
    // case, but a leading blank makes a name unknown.
    EXPECT_EQ(WAZBandIndex(QStringLiteral("160m"), at(1974, 12, 31, 23, 59)), 2);
    EXPECT_EQ(WAZBandIndex(QStringLiteral("160m"), at(1975, 1, 1)), 3);
    EXPECT_EQ(WAZBandIndex(QStringLiteral("2m"), at(2020, 1, 1)), 2);
    EXPECT_EQ(WAZBandIndex(QStringLiteral("30m"), at(1990, 12, 31)), 2);
    EXPECT_EQ(WAZBandIndex(QStringLiteral(" 20m"), at(2020, 1, 1)), 2);
    EXPECT_EQ(WAZModeIndex(QStringLiteral("FM"), at(2020, 1, 1)), 14);
    EXPECT_EQ(WAZModeIndex(QStringLiteral("PSK31"), at(1999, 12, 31)), 14);
    EXPECT_EQ(WAZModeIndex(QStringLiteral("PSK31"), at(2000, 1, 1)), 20);
    EXPECT_EQ(WAZModeIndex(QStringLiteral("SSTV"), at(1972, 12, 31)), 14);
    EXPECT_EQ(WAZModeIndex(QStringLiteral("RTTY"), at(1950, 1, 1)), 17);
    EXPECT_EQ(WAZModeIndex(QString(), at(2020, 1, 1)), 14);
    Update5BandWAZDates(1);
    // With 1 the 20 m column starts later: a QSO of June 1978 falls to the no-band column, and one
    // of 1 January 1979 counts for the band. On 160 m the first day of 1975 still counts.
    EXPECT_EQ(WAZBandIndex(QStringLiteral("20M"), at(1978, 6, 1)), 2);
    EXPECT_EQ(WAZBandIndex(QStringLiteral("20m"), at(1979, 1, 1)), 7);
    EXPECT_EQ(WAZBandIndex(QStringLiteral("160m"), at(1975, 1, 1)), 3);
    // The dates are put back, both for the check of 80 m on its first day and for the tests that
    // follow.
    Update5BandWAZDates(0);
    EXPECT_EQ(WAZBandIndex(QStringLiteral("80m"), at(1973, 1, 1)), 4);
    EXPECT_EQ(WAZModule::WAZBandName(2), QString());
    // Column 21 has a mode name, which the log filter uses, but no field name among the modes. One
    // function cannot stand in for the other.
    EXPECT_EQ(WAZModeFieldName(21), QString());
    EXPECT_EQ(WAZModule::WAZModeName(21), QStringLiteral("Sat"));
    EXPECT_EQ(WAZFieldName(23), QStringLiteral("BandModes"));
    EXPECT_EQ(WAZFieldSize(23), 88);
    // The satellite and EME columns, which only the progress report credits.
    EXPECT_EQ(WAZModeStartDate(21), at(1989, 1, 1));
    EXPECT_EQ(WAZModeStartDate(22), at(1973, 1, 1));
    EXPECT_EQ(WAZModeStartDate(14), at(1945, 11, 14));
}

// A QSOs row of the given items in a small log, for the functions that read a
// QSO's row.
class WAZLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The error log of this test's own folder (an earlier test's folder may be gone).
        Common::Initialize(dir.path() + QStringLiteral("/ErrorLog.txt"));
        Options::resetNeutralStore();
        // Tracking is switched on before the table is made, because InitializeWAZProgressTable
        // does nothing without it and the forty zones would be absent. The option after it is
        // needed for RecomputeWAZZoneProgress, which refuses to run when it is off.
        Options::SetWAZProgressDisplayCheck(true);
        Options::SetAutoProgressRecomputeCheck(true);
        WAZProgressTableDefinitions::Initialize();
        WAZModule::Initialize();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/waz.mdb"), {{"291", "K"}});
        WAZModule::CreateWAZProgressTable(db);
        dao::Recordset progress = db.openRecordset(QStringLiteral("WAZProgress"));
        progress.setSort(QStringLiteral("ZONE"));
        // The engine works through this shared recordset, so it is handed over once the table
        // exists. The helpers below open the table separately to look at what was saved.
        AwardDisplays::SetProgressRecordset(AwardDisplays::WAZ, progress);
    }
    void TearDown() override {
        // The write failure is lifted first, because a test that stops at an assertion may leave
        // it set. The display state is reset before the log is closed, as it still holds a
        // recordset of that log.
        dao::Engine::instance().failWritesAfter(-1);
        CorvelModule::SetRecomputeInProgress(false);
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        Options::resetNeutralStore();
    }
    // Logs a QSO: a 20 m SSB QSO with K1ABC in zone 5 in 2020, with the items
    // given in place of those; the recordset stays on it.
    dao::Recordset log(const Items& items) {
        // The defaults go in first and the given items replace them by name. An item with an empty
        // value is not written at all, so an empty CQZ logs a QSO without a zone.
        std::map<QString, QString> all{{QStringLiteral("Call"), QStringLiteral("K1ABC")},
                                       {QStringLiteral("Band"), QStringLiteral("20M")},
                                       {QStringLiteral("Mode"), QStringLiteral("SSB")},
                                       {QStringLiteral("CQZ"), QStringLiteral("5")},
                                       {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")}};
        for (const auto& [name, value] : items)
            all[name] = value;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        for (const auto& [name, value] : all)
            if (!value.isEmpty())
                rs.setValue(name, value);
        rs.update();
        // After an added record is saved, a DAO recordset is not standing on it. The bookmark of
        // lastModified brings it there, and the callers rely on that when they pass the recordset
        // on.
        rs.setBookmark(rs.lastModified());
        return rs;
    }
    // Logs a QSO and hands its row to the engine. BROKEN is read before the recordset is closed,
    // so that a test can look at it in the member broken afterwards.
    void apply(const Items& items, bool flagBroken = false, bool notify = false) {
        dao::Recordset rs = log(items);
        WAZModule::UpdateWAZProgress(rs, flagBroken, notify, true);
        broken = rs.value(QStringLiteral("BROKEN")).toString();
        rs.close();
    }
    // A Null cell is given as an empty text, and a zone without a row as an empty list. Since cell
    // takes the default for an index beyond the list, it cannot tell an empty cell from an absent
    // row; the size of the list can.
    QStringList row(int zone) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("WAZProgress"), QStringLiteral("ZONE = '%1'").arg(zone));
        QStringList cells;
        if (!rs.isEmpty())
            for (int c = 0; c < kColumnCount; ++c)
                cells << (rs.value(c).isNull() ? QString() : rs.value(c).toString());
        rs.close();
        return cells;
    }
    QString cell(int zone, int column) { return row(zone).value(column); }
    QString position(int zone, int band, int mode) {
        return WAZStatusString::GetProgress(cell(zone, BandModesColumn), band, mode);
    }
    // Blanks count as empty here, so a fresh row and a row rebuilt to 88 blanks pass alike, and so
    // does an absent row. The zone's number in column 0 is passed over.
    bool empty(int zone) {
        const QStringList cells = row(zone);
        for (int c = 1; c < BandModesColumn; ++c)
            if (!cells.value(c).trimmed().isEmpty())
                return false;
        return cells.value(BandModesColumn).trimmed().isEmpty();
    }
    // Takes the items as they were before the QSO changed or went. They decide whether a rebuild
    // is worth doing, while the new cells are read from the log. Items not given are passed as
    // empty texts.
    void recompute(const Items& before) {
        std::map<QString, QString> o{{QStringLiteral("CQZ"), QStringLiteral("5")},
                                     {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")},
                                     {QStringLiteral("Band"), QStringLiteral("20M")},
                                     {QStringLiteral("Mode"), QStringLiteral("SSB")}};
        for (const auto& [name, value] : before)
            o[name] = value;
        auto v = [&](const char* name) { return o[QString::fromLatin1(name)]; };
        WAZModule::RecomputeWAZZoneProgress(v("CQZ"), v("QSO_Begin"), v("QSL_Rcvd"), v("APP_Varnoke_EQSL_QSL_RCVD"),
                                            v("APP_Varnoke_LotW_QSL_RCVD"), v("Band"), v("Mode"), v("WAZVerified"));
    }
    // Writes cells directly, past the engine's rule that a QSO does not lower a status. Tests use
    // it to plant a letter that the logged QSOs cannot give, so that a rebuild shows itself by
    // replacing it. The zone must have a row.
    void setCells(int zone, std::initializer_list<std::pair<int, QString>> cells) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("WAZProgress"), QStringLiteral("ZONE = '%1'").arg(zone));
        rs.edit();
        for (const auto& [column, text] : cells)
            rs.setValue(column, text);
        rs.update();
        rs.close();
    }

    // The order of these members matters. They are destroyed from the last to the first, so each
    // scoped link lets go before the object it points to, and the database goes before its folder.
    LogSession session;
    ScopedLogSession sessionLink{session};
    ShellLink shell;
    ScopedLink<ShellLink> shellLink{shell};
    ShellNotices shellTabs;
    ScopedShellNotices shellTabsScope{shellTabs};
    testsupport::TempDir dir;
    dao::Database db;
    QString broken;
};

// With the debug log on, each update names the call, satellite and
// propagation mode and ends with how it ended: a skipped, invalid or
// undated QSO without a change; a mobile call, a zone without a row and a
// counted QSO complete.
TEST_F(WAZLogTest, AFreshTableAndARefillHoldTheFortyZonesWithEmptyCells) {
    // Stricter than the fixture's empty: blanks fail here, and the size check fails a zone without
    // a row, whose empty list would otherwise pass.
    auto emptyCells = [this](int zone) {
        const QStringList cells = row(zone);
        for (int c = 1; c < kColumnCount; ++c)
            if (!cells.value(c).isEmpty())
                return false;
        return cells.size() == kColumnCount;
    };
    EXPECT_TRUE(emptyCells(1));
    EXPECT_TRUE(emptyCells(40));
    EXPECT_EQ(cell(5, BandModesColumn), QString()) << "the band-mode string too, until a QSO";

    apply({});
    ASSERT_EQ(cell(5, MixedColumn), QStringLiteral("W"));
    WAZModule::InitializeWAZProgressTable(db);
    EXPECT_EQ(db.openRecordset(QStringLiteral("WAZProgress")).recordCount(), 40);
    // The refill has to show in the shared recordset too, not just in one opened afresh, because
    // the engine goes on using the shared one.
    EXPECT_EQ(AwardTables::ProgressRecordset(AwardTables::WAZ).recordCount(), 40);
    EXPECT_TRUE(emptyCells(5));

    // The disk fills while the third zone's row is written: the error log
    // names the step, and the progress recordset is closed.
    dao::Engine::instance().failWritesAfter(42); // the 40 rows deleted, zones 1 and 2 added
    WAZModule::InitializeWAZProgressTable(db);
    dao::Engine::instance().failWritesAfter(-1);
    QFile file(Common::ErrorLogPathname());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("in module WAZModule.InitializeWAZProgressTable")));
    // The state number in the error log tells how far the run came. The pattern takes in the end
    // of the line, so a state of 70 would not match.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("   state = 7\\r?\\n")))) << text.toStdString();
    // With the shared recordset closed, later code cannot go on working with a table that holds
    // two zones instead of forty.
    EXPECT_FALSE(AwardTables::ProgressRecordset(AwardTables::WAZ).isOpen());
    EXPECT_EQ(db.openRecordset(QStringLiteral("WAZProgress")).recordCount(), 2) << "the rows added stay";

    // Not tracked: nothing is cleared or added.
    Options::SetWAZProgressDisplayCheck(false);
    WAZModule::InitializeWAZProgressTable(db);
    EXPECT_EQ(db.openRecordset(QStringLiteral("WAZProgress")).recordCount(), 2);

    // A table made in a new database tells each step in the debug log.
    Options::SetWAZProgressDisplayCheck(true);
    Common::SetDebug(true);
    dao::Database fresh = dao::Engine::instance().createDatabase(dir.path() + QStringLiteral("/fresh.mdb"));
    WAZModule::CreateWAZProgressTable(fresh);
    Common::SetDebug(false);
    EXPECT_EQ(fresh.openRecordset(QStringLiteral("WAZProgress")).recordCount(), 40);
    // The file was read to its end above. It is read from the start again to take in the lines
    // written since.
    file.seek(0);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList expected{QStringLiteral("WAZModule.CreateWAZProgressTable"),
                               QStringLiteral("creating WAZ progress table"),
                               QStringLiteral("WAZModule.InitializeWAZProgressTable: start"),
                               QStringLiteral("adding 1"), QStringLiteral("adding 40"),
                               QStringLiteral("WAZModule.InitializeWAZProgressTable: complete")};
    // The matching lines are gathered in the order of the log, so the comparison checks both the
    // order and that each step appears once. The line endings are compared: "adding 11" does not
    // end in "adding 1", so the 38 zones in between are left out.
    QStringList steps;
    for (const QString& line : lines)
        for (const QString& step : expected)
            if (line.trimmed().endsWith(step))
                steps << step;
    EXPECT_EQ(steps, expected) << lines.join(QLatin1Char('\n')).toStdString();
    fresh.close();
}

TEST_F(WAZLogTest, TheDebugLogTellsHowEachUpdateEnded) {
    const auto logText = [] {
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QFile::remove(Common::ErrorLogPathname());
    Options::SetFlagCallsignCheck(true);
    Common::SetDebug(true);
    const struct {
        Items items;
        const char* first;
        bool noChange;
    } cases[] = {{{{"Call", "!W1ABC"}}, "Call = !W1ABC, Satellite = , PropMode = ", true},
                 {{{"SAT_NAME", "AO-7"}}, "Call = K1ABC, Satellite = AO-7, PropMode = ", true},
                 {{{"PROP_MODE", "sat"}}, "Call = K1ABC, Satellite = , PropMode = sat", true},
                 {{{"Call", "123"}}, "Call = 123, Satellite = , PropMode = ", true},
                 {{{"QSO_Begin", ""}}, "Call = K1ABC,", true},
                 {{{"Call", "W1ABC/MM"}}, "Call = W1ABC/MM,", false},
                 {{{"CQZ", "41"}}, "Call = K1ABC,", false},
                 {{}, "Call = K1ABC,", false}};
    QString before = logText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        apply(c.items);
        // The text that was in the log before is cut off by its length, which leaves the lines of
        // this one update. The log is then read again as the starting point of the next case.
        const QStringList added = logText().mid(before.size()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        before = logText();
        const QStringList calls = added.filter(QStringLiteral("WAZModule.UpdateWAZProgress: Call = "));
        ASSERT_EQ(calls.size(), 1) << added.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(calls.first().contains(QStringLiteral("WAZModule.UpdateWAZProgress: ") + QLatin1String(c.first)))
            << calls.first().toStdString();
        // The two endings cannot be taken for each other, because a line that ends in "(no
        // change)" does not end in "complete".
        const QString end = c.noChange ? QStringLiteral("WAZModule.UpdateWAZProgress: complete (no change)")
                                       : QStringLiteral("WAZModule.UpdateWAZProgress: complete");
        EXPECT_TRUE(added.last().trimmed().endsWith(end)) << added.join(QLatin1Char('\n')).toStdString();
    }
    Common::SetDebug(false);
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("W"));
}

TEST_F(WAZLogTest, ConfirmationStatusOfAQSO) {
    const std::pair<Items, int> cases[] = {
        {{{"WAZVerified", "V"}}, 5},
        {{{"WAZVerified", "S"}}, 3},
        {{{"WAZVerified", "I"}, {"QSL_Rcvd", "Y"}}, 0},
        {{{"QSL_Rcvd", "X"}, {"APP_Varnoke_EQSL_QSL_RCVD", "X"}, {"APP_Varnoke_LotW_QSL_RCVD", "X"}}, 0},
        {{{"QSL_Rcvd", "X"}}, 1},
        {{{"QSL_Rcvd", "B"}}, 3},
        {{{"QSL_Rcvd", "M"}}, 3},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}}, 1},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "A"}}, 3},
        {{{"APP_Varnoke_EQSL_QSL_RCVD", "Y"}, {"APP_Varnoke_EQSL_MEMBER", "a"}}, 1},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "Z"}}, 1},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "zd"}}, 3},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "DM"}}, 1},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}}, 1},
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "N"}}, 1},
        {{{"QSL_Rcvd", "R"}, {"QSL_Sent", "Y"}}, 2},
    };
    for (const auto& [items, expected] : cases) {
        // X in one channel leaves a QSO worked (1), and X in all three gives 0. A requested card
        // gives 2 when one was sent. A LotW answer without a confirmation that counts keeps the
        // status at 1, even beside such a request.
        dao::Recordset rs = log(items);
        EXPECT_EQ(WAZModule::WAZConfirmationStatus(rs), expected) << items.front().first.toStdString() << "="
                                                                  << items.front().second.toStdString();
        rs.close();
    }
    // The card's own status is Y for a card received and a blank for one that is just requested. M
    // is read as received, as in the cases above.
    dao::Recordset requested = log({{"QSL_Rcvd", "R"}});
    EXPECT_EQ(WAZModule::WAZCardStatus(requested), QStringLiteral(" "));
    dao::Recordset received = log({{"QSL_Rcvd", "M"}});
    EXPECT_EQ(WAZModule::WAZCardStatus(received), QStringLiteral("Y"));
}

TEST_F(WAZLogTest, AQSORaisesItsZoneAndNeverLowersIt) {
    apply({});
    // GetIndex counts from 1, so 20 m SSB is 5 and its letter stands at index 4 of the text. The
    // first check reads the raw text at that place; the later ones go through GetProgress.
    const int ssb20 = WAZStatusString::GetIndex(7, 15);
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("W"));
    EXPECT_EQ(cell(5, 7), QStringLiteral("W"));
    EXPECT_EQ(cell(5, 15), QStringLiteral("W"));
    EXPECT_EQ(cell(5, BandModesColumn).mid(ssb20 - 1, 1), QStringLiteral("W"));
    apply({{"QSL_Rcvd", "Y"}});
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("C"));
    EXPECT_EQ(position(5, 7, 15), QStringLiteral("C"));
    apply({}); // worked only: stays confirmed
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("C"));
    apply({{"WAZVerified", "V"}});
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("V"));
    EXPECT_EQ(position(5, 7, 15), QStringLiteral("V"));
    // "S" gives way only to "V"; a "Q" cell stays under a worked QSO, a "Q"
    // position becomes "W".
    setCells(6, {{MixedColumn, QStringLiteral("S")}, {16, QStringLiteral("Q")},
                 {BandModesColumn, WAZStatusString::SetProgress(QString(88, QLatin1Char(' ')), 7, 16, QStringLiteral("Q"))}});
    // S and C both read as 3, so the confirmed QSO does not replace the S in Mixed, while the Q
    // under CW, read as 1, becomes C. The zone logged as 06 finds the row of zone 6.
    apply({{"CQZ", "06"}, {"Mode", "CW"}, {"QSL_Rcvd", "Y"}});
    EXPECT_EQ(cell(6, MixedColumn), QStringLiteral("S"));
    EXPECT_EQ(cell(6, 16), QStringLiteral("C"));
    setCells(6, {{16, QStringLiteral("Q")},
                 {BandModesColumn, WAZStatusString::SetProgress(QString(88, QLatin1Char(' ')), 7, 16, QStringLiteral("Q"))}});
    apply({{"CQZ", "6"}, {"Mode", "CW"}});
    EXPECT_EQ(cell(6, 16), QStringLiteral("Q"));
    EXPECT_EQ(position(6, 7, 16), QStringLiteral("W"));
}

TEST_F(WAZLogTest, QSOsTheAwardDoesNotCountChangeNothing) {
    // Each QSO is refused for one reason: a satellite, named or given as the propagation mode in
    // lower case; a call marked with "!"; a mobile call at sea or in the air; a zone that is no
    // whole number from 1 to 40; a begin one minute before the award starts; or the mark I.
    const Items cases[] = {
        {{"SAT_NAME", " AO-91 "}},          {{"PROP_MODE", "sat"}},        {{"Call", "!K1ABC"}},
        {{"Call", "K1ABC/MM"}},             {{"Call", "DL1ABC/AM2"}},      {{"CQZ", "0"}},
        {{"CQZ", "41"}},                    {{"CQZ", ""}},                 {{"CQZ", "5x"}},
        {{"QSO_Begin", "1945-11-13 23:59"}}, {{"WAZVerified", "I"}},
    };
    for (const Items& items : cases) {
        apply(items);
        EXPECT_TRUE(empty(5)) << items.front().first.toStdString() << "=" << items.front().second.toStdString();
    }
    apply({{"QSO_Begin", "1945-11-14 00:00"}});
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("W"));
    // EME counts, unlike a satellite contact, and it is credited to the mode it was made in, here
    // SSB.
    apply({{"CQZ", "07"}, {"PROP_MODE", "EME"}});
    EXPECT_EQ(cell(7, 15), QStringLiteral("W"));
}

TEST_F(WAZLogTest, ColumnsWithoutABandModePositionLeaveBandModesAlone) {
    // A 2 m contact goes to the no-band column, and the 2 m column stays empty. Its mode still
    // counts. A BandModes position needs both a band and a mode, so neither this QSO nor the FM
    // one below gets one.
    apply({{"Band", "2M"}});
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("W"));
    EXPECT_EQ(cell(5, NoBandColumn), QStringLiteral("W"));
    EXPECT_EQ(cell(5, 15), QStringLiteral("W"));
    EXPECT_EQ(cell(5, M2Column), QString());
    EXPECT_TRUE(cell(5, BandModesColumn).trimmed().isEmpty());
    apply({{"CQZ", "6"}, {"Mode", "FM"}});
    EXPECT_EQ(cell(6, 7), QStringLiteral("W"));
    EXPECT_EQ(cell(6, NoModeColumn), QStringLiteral("W"));
    EXPECT_TRUE(cell(6, BandModesColumn).trimmed().isEmpty());
}

// A zone's row met before is gone back to by its place; a row whose zone
// changed since, or that went, is searched for again.
TEST_F(WAZLogTest, AQSOFindsItsZonesRowAfterTheRowsChanged) {
    // These three updates let the engine meet the rows of the zones and end on zone 5, so the next
    // QSO in zone 7 has to go back to a row met before.
    apply({{"CQZ", "7"}});
    apply({{"CQZ", "8"}});
    apply({{"CQZ", "5"}});
    // Rows 7 and 8 trade zones.
    setCells(7, {{ZoneColumn, QStringLiteral("99")}});
    // The trade goes by way of 99, because setCells finds a row by its zone and two rows named 7
    // could not be told apart.
    setCells(8, {{ZoneColumn, QStringLiteral("7")}});
    setCells(99, {{ZoneColumn, QStringLiteral("8")}});
    // Zone 7 is now the row that was zone 8. A remembered place that was not checked would put the
    // C into the row now called 8, which has to keep its W.
    apply({{"CQZ", "7"}, {"QSL_Rcvd", "Y"}});
    EXPECT_EQ(cell(7, MixedColumn), QStringLiteral("C"));
    EXPECT_EQ(cell(8, MixedColumn), QStringLiteral("W"));
    // Zone 5's row replaced by a new one.
    db.deleteWhere(QStringLiteral("WAZProgress"), QStringLiteral("ZONE = '5'"));
    dao::Recordset rows = db.openRecordset(QStringLiteral("WAZProgress"));
    rows.addNew();
    rows.setValue(ZoneColumn, QStringLiteral("5"));
    rows.update();
    rows.close();
    // The shared recordset is read again so that it contains the new row. The place remembered for
    // zone 5 belonged to the deleted one.
    AwardTables::ProgressRecordset(AwardTables::WAZ).requery();
    apply({{"CQZ", "5"}, {"QSL_Rcvd", "Y"}});
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("C"));
    EXPECT_TRUE(broken.isEmpty());
}

TEST_F(WAZLogTest, BrokenCallsignsAreMarkedOnlyWhenAsked) {
    // The empty call does not count either way. The argument decides whether the QSO's BROKEN
    // field gets a Y.
    apply({{"Call", ""}});
    EXPECT_NE(broken, QStringLiteral("Y"));
    apply({{"Call", ""}}, true);
    EXPECT_EQ(broken, QStringLiteral("Y"));
    EXPECT_TRUE(empty(5));
    // A mobile call is tested as a callsign before it is left out: an
    // invalid one is marked, a valid one only left out.
    Options::SetFlagCallsignCheck(true);
    apply({{"Call", "K\u00D81ABC/MM"}}, true); // a slashed zero
    EXPECT_EQ(broken, QStringLiteral("Y"));
    apply({{"Call", "K1ABC/MM"}}, true);
    EXPECT_NE(broken, QStringLiteral("Y"));
    EXPECT_TRUE(empty(5));
}

TEST_F(WAZLogTest, TheSpotCollectorHearsOfEveryCountedQSOOfAZone) {
    testsupport::AwardNoticeRecorder notices{AwardDisplays::WAZ};
    ScopedLink<SiblingProgressLink> noticesLink{notices};
    // Band and mode reach the notice in upper case although they are logged in lower case. The
    // zone goes out as it was logged, 05 and not 5.
    apply({{"Call", "k1abc"}, {"Band", "20m"}, {"Mode", "ssb"}, {"CQZ", "05"}}, false, true);
    apply({}, false, true); // nothing rises: told again
    apply({{"SAT_NAME", "AO-7"}}, false, true);
    apply({{"CQZ", "41"}}, false, true);
    // Four QSOs give two notices, because the satellite contact and the one in zone 41 were not
    // counted.
    ASSERT_EQ(notices.sent.size(), 2u);
    const ProgressNotice& n = notices.sent.front();
    EXPECT_EQ(n.band, QStringLiteral("20M"));
    EXPECT_EQ(n.mode, QStringLiteral("SSB"));
    EXPECT_EQ(n.keys, QStringList{QStringLiteral("05")});
    const QStringList fields = n.progress.split(QLatin1Char('|'));
    // The split gives 21 parts, the last one empty behind the final bar. Field i is table column i
    // + 1, so the letters at 0, 6 and 14 belong to Mixed (1), 20 m (7) and SSB (15).
    ASSERT_EQ(fields.size(), 21); // twenty fields, each closed by "|"
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(fields[i], (i == 0 || i == 6 || i == 14) ? QStringLiteral("W") : QString()) << i;
    EXPECT_EQ(n.bandModeProgress, QStringLiteral("W"));
}

TEST_F(WAZLogTest, BandModesQueueRaise) {
    dao::Recordset rs = db.openRecordset(QStringLiteral("WAZProgress"), QStringLiteral("ZONE = '3'"));
    // UpdateWAZProgressBandModes changes the cell within an edit that the caller has opened, and
    // leaves saving to the caller. The cancelUpdate at the end gives the changes up.
    rs.edit();
    rs.setValue(BandModesColumn, WAZStatusString::SetProgress(QString(88, QLatin1Char(' ')), 7, 15, QStringLiteral("Q")));
    WAZModule::UpdateWAZProgressBandModes(rs, 1, 7, 15);
    EXPECT_EQ(WAZStatusString::GetProgress(rs.value(BandModesColumn).toString(), 7, 15), QStringLiteral("W"));
    rs.setValue(BandModesColumn, WAZStatusString::SetProgress(QString(88, QLatin1Char(' ')), 7, 15, QStringLiteral("C")));
    // C is kept against 2, which is lower, and against 4, whose letter S reads as 3 just like C.
    // In the call after these, band column 2 has no position in the text, so even a higher number
    // changes nothing.
    for (qint16 status : {2, 4})
        WAZModule::UpdateWAZProgressBandModes(rs, status, 7, 15);
    WAZModule::UpdateWAZProgressBandModes(rs, 7, 2, 15);
    EXPECT_EQ(WAZStatusString::GetProgress(rs.value(BandModesColumn).toString(), 7, 15), QStringLiteral("C"));
    rs.cancelUpdate();
    rs.close();
}

// --- the zone rebuild -------------------------------------------------------

TEST_F(WAZLogTest, AZoneIsRebuiltOnlyWhenTheChangedQSOCouldHaveSetIt) {
    // The logged QSO gives C, and a V is then planted in Mixed as a marker. As long as the V is
    // there, no rebuild has taken place; a rebuild brings Mixed back to C.
    apply({{"QSL_Rcvd", "Y"}});
    // A QSO whose channels were all refused ("N") cannot have set anything.
    setCells(5, {{MixedColumn, QStringLiteral("V")}});
    recompute({{"QSL_Rcvd", "N"}, {"APP_Varnoke_EQSL_QSL_RCVD", "N"}, {"APP_Varnoke_LotW_QSL_RCVD", "N"}});
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("V"));
    // Level 3 (all empty) under cells that are all confirmed: no rebuild.
    recompute({});
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("V"));
    // A verified QSO is always rebuilt: the zone goes back to what its QSOs give.
    recompute({{"WAZVerified", "V"}});
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("C"));
    EXPECT_EQ(position(5, 7, 15), QStringLiteral("C"));
    // One cell worked only (W) under a level-3 QSO: rebuilt.
    setCells(5, {{15, QStringLiteral("W")}, {MixedColumn, QStringLiteral("V")}});
    // One cell below the QSO's level is enough: the SSB cell reads 1 against 3, although the other
    // cells are confirmed or better.
    recompute({});
    EXPECT_EQ(cell(5, 15), QStringLiteral("C"));
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("C"));
    EXPECT_FALSE(WAZModule::GetRecomputeInProgress());
}

TEST_F(WAZLogTest, ARebuildReadsBothSpellingsOfAZoneBelowTen) {
    apply({{"CQZ", "07"}, {"Mode", "CW"}});
    apply({{"CQZ", "7"}});
    apply({{"CQZ", "17"}, {"Mode", "AM"}});
    // Both planted letters have to go. The V goes because zone 7's two QSOs are just worked, and
    // the W under AM because the one AM QSO lies in zone 17, whose number merely ends in 7.
    setCells(7, {{MixedColumn, QStringLiteral("V")}, {18, QStringLiteral("W")}});
    recompute({{"CQZ", "07"}, {"WAZVerified", "V"}});
    EXPECT_EQ(cell(7, 15), QStringLiteral("W"));
    EXPECT_EQ(cell(7, 16), QStringLiteral("W"));
    EXPECT_EQ(cell(7, 18), QString()); // the zone-17 QSO is not zone 7's
    EXPECT_EQ(cell(7, MixedColumn), QStringLiteral("W"));
}

// A rebuild reads the zone's QSOs as groups that differ in anything but the
// call and the begin: a group counts through any of its calls, whichever
// sorts where, and each start date a group's QSOs straddle gives its own cells.
TEST_F(WAZLogTest, ARebuildCountsAGroupByItsCallsAndItsDates) {
    // The counted call sorts between two that are not counted, so neither the first nor the last
    // call in order can speak for the group. In CW both calls are uncounted, and that column has
    // to end empty.
    for (const char* call : {"!K1ABC", "K1ABC", "ZZ1ABC/MM"})
        apply({{"Call", call}, {"QSL_Rcvd", "Y"}});
    for (const char* call : {"!K1ABC", "ZZ1ABC/MM"})
        apply({{"Call", call}, {"Mode", "CW"}, {"QSL_Rcvd", "Y"}});
    // 30 m starts in 1991, so these two QSOs, alike but for the begin, belong to different cells:
    // the one of 1985 to the no-band column 2, the one of 1995 to column 6.
    for (const char* begin : {"1985-06-01 10:00", "1995-06-01 10:00"})
        apply({{"Band", "30M"}, {"Mode", "AM"}, {"QSO_Begin", begin}});
    setCells(5, {{MixedColumn, QStringLiteral("V")}, {16, QStringLiteral("V")}, {NoBandColumn, QString()}});
    recompute({{"WAZVerified", "V"}});
    EXPECT_EQ(cell(5, 15), QStringLiteral("C"));
    EXPECT_EQ(cell(5, 16), QString()); // CW: only calls the award does not count
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("C"));
    EXPECT_EQ(cell(5, NoBandColumn), QStringLiteral("W")); // 30 m before 1991
    EXPECT_EQ(cell(5, 6), QStringLiteral("W"));            // and after
    // 30 m AM is position (6 - 2) + 11 x (18 - 15) = 37. The QSO of 1995 sets it; the one of 1985
    // has no band column and so no position.
    EXPECT_EQ(position(5, 6, 18), QStringLiteral("W"));
}

// Within one group, the latest QSO of the earlier date span holds a call the
// award does not count, an earlier one of that span a call it counts.
TEST_F(WAZLogTest, ARebuildLooksPastAnUncountedCallInAnEarlierSpan) {
    // In order of begin these are K2ABC in 1984, ZZ1ABC/MM in 1985 and K1ABC in 1995. 12 m starts
    // in 1991, so the first two share the earlier span. Looking at its latest QSO alone would
    // leave the no-band column empty.
    for (const auto& [call, begin] : {std::pair{"K1ABC", "1995-06-01 10:00"}, std::pair{"ZZ1ABC/MM", "1985-06-01 10:00"},
                                      std::pair{"K2ABC", "1984-06-01 10:00"}})
        apply({{"CQZ", "6"}, {"Band", "12M"}, {"Mode", "SSTV"}, {"Call", call}, {"QSO_Begin", begin}});
    // A V in either column would remain if no rebuild ran, so the W expected below has to come
    // from the log.
    setCells(6, {{NoBandColumn, QStringLiteral("V")}, {10, QStringLiteral("V")}});
    recompute({{"CQZ", "6"}, {"WAZVerified", "V"}});
    EXPECT_EQ(cell(6, NoBandColumn), QStringLiteral("W")); // 12 m before 1991, from K2ABC
    EXPECT_EQ(cell(6, 10), QStringLiteral("W"));
}

TEST_F(WAZLogTest, AZoneWithoutQSOsEndsEmpty) {
    apply({});
    db.deleteWhere(QStringLiteral("QSOs"), QString());
    // The items of the deleted QSO say confirmed while the zone's cells are W, which is lower, so
    // the rebuild is not skipped.
    recompute({{"QSL_Rcvd", "Y"}});
    EXPECT_TRUE(empty(5));
    // A rebuilt zone holds 88 blanks in BandModes, while a fresh row has no text there. Code that
    // compares rows has to treat the two alike.
    EXPECT_EQ(cell(5, BandModesColumn), QString(88, QLatin1Char(' ')));
}

TEST_F(WAZLogTest, RecomputeRefusals) {
    apply({});
    // One look at this V after the five refusals shows that none of them led to a rebuild.
    // WAZVerified is V in each call, so the QSO's own status would not hold a rebuild back.
    setCells(5, {{MixedColumn, QStringLiteral("V")}});
    for (const char* zone : {"0", "41", "x5"})
        recompute({{"CQZ", zone}, {"WAZVerified", "V"}});
    Options::SetAutoProgressRecomputeCheck(false);
    recompute({{"WAZVerified", "V"}});
    Options::SetAutoProgressRecomputeCheck(true);
    // While this flag says that a rebuild is running, a further one is turned away.
    WAZModule::SetRecomputeInProgress(true);
    recompute({{"WAZVerified", "V"}});
    WAZModule::SetRecomputeInProgress(false);
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("V"));
    // The operator's own edit with a date that does not convert: the box.
    testsupport::DialogScript dialogs;
    dialogs.answerMsgBox(platform::vbOK);
    recompute({{"QSO_Begin", "not a date"}, {"WAZVerified", "V"}});
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls().front().text.contains(QStringLiteral("Invalid date not a date")));
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("V"));

    // A zone out of range ends with the run's end and its debug line; a
    // begin that is no date ends at once.
    const auto completions = [] {
        // Counts the closing debug lines in the whole log. The checks below therefore look at the
        // increase and not at the number itself.
        QFile file(Common::ErrorLogPathname());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).count(
                                                    QStringLiteral("RecomputeWAZZoneProgress: complete"))
                                              : 0;
    };
    Common::SetDebug(true);
    const int before = completions();
    recompute({{"CQZ", "41"}, {"WAZVerified", "V"}});
    EXPECT_EQ(completions(), before + 1);
    dialogs.answerMsgBox(platform::vbOK);
    recompute({{"QSO_Begin", "not a date"}, {"WAZVerified", "V"}});
    Common::SetDebug(false);
    EXPECT_EQ(completions(), before + 1);
    EXPECT_EQ(dialogs.calls().size(), 2u);
    // Both early ways out leave the flag of a running rebuild down. Left up, it would turn away
    // later rebuilds.
    EXPECT_FALSE(WAZModule::GetRecomputeInProgress());
}

TEST_F(WAZLogTest, ARebuildInsideAnotherOperationKeepsItsCommandLock) {
    apply({});
    session.lock().SetCommandInProgress(true); // a LoTW import's bracket, say
    // The lock was taken before this call, so it has to be handed back as it was found. Clearing
    // it would let another command start in the middle of the outer operation.
    recompute({{"WAZVerified", "V"}});
    EXPECT_TRUE(session.lock().commandInProgress());
    // Inside a run a bad date goes to the error log, not a box (no dialog is scripted).
    recompute({{"QSO_Begin", "31/31/2020"}, {"WAZVerified", "V"}});
    EXPECT_TRUE(session.lock().commandInProgress());
    session.lock().SetCommandInProgress(false);
    // Without an outer holder the same rebuild ends with the lock free and the default pointer.
    recompute({{"WAZVerified", "V"}});
    EXPECT_FALSE(session.lock().commandInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
}

TEST_F(WAZLogTest, AFailedWriteLeavesNoEditPendingAndTheCallersLockInPlace) {
    apply({{"CQZ", "7"}}); // the dynaset left on another zone's row
    QFile::remove(Common::ErrorLogPathname());
    testsupport::AwardNoticeRecorder notices{AwardDisplays::WAZ};
    ScopedLink<SiblingProgressLink> noticesLink{notices};
    // The QSO is logged before the limit is set, because logging is a write as well. With a limit
    // of zero the next write fails, which is the update of the zone's row.
    dao::Recordset confirmed = log({{"QSL_Rcvd", "Y"}});
    dao::Engine::instance().failWritesAfter(0);
    WAZModule::UpdateWAZProgress(confirmed, true, true, true); // the zone row's update fails (reported)
    confirmed.close();
    // The recordset is shared, so an edit left open here would be met by the next update that uses
    // it.
    EXPECT_EQ(AwardDisplays::ProgressRecordset(AwardDisplays::WAZ).editMode(), dao::EditMode::None);
    EXPECT_TRUE(notices.sent.empty()) << "a failed update tells the spot collector nothing";
    // The recorder saw a single call about ignoring notices, and that call said false.
    EXPECT_EQ(notices.ignored, std::vector<bool>{false}) << "the notices are let through again";
    QFile errors(Common::ErrorLogPathname());
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(errors.readAll());
    for (const char* line : {"in module WAZModule.UpdateWAZProgress, state = 29", "   GetQSOField(theRecordset, CallField) = K1ABC",
                             "   FlagBroken = True", "   theCriteria = ZONE = 5"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
    // Writes still fail at this point. The rebuild has to take back its own flags and the pointer
    // on the way out, yet leave the caller's lock as it was.
    session.lock().SetCommandInProgress(true);
    recompute({{"WAZVerified", "V"}}); // the rebuild fails on its first write
    EXPECT_TRUE(session.lock().commandInProgress());
    EXPECT_FALSE(WAZModule::GetRecomputeInProgress());
    EXPECT_FALSE(CorvelModule::RecomputeInProgress());
    EXPECT_EQ(session.lock().mousePointer(), CommandLock::kDefaultPointer);
    dao::Engine::instance().failWritesAfter(-1);
    session.lock().SetCommandInProgress(false);
    // With writes working again, an ordinary QSO raises its zone, so the failures have left the
    // shared recordset usable.
    apply({{"QSL_Rcvd", "Y"}});
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("C"));
}

TEST(CommandInProgressScope, GivesBackTheValueItFoundOnEveryWayOut) {
    LogSession session;
    ScopedLogSession link{session};
    // Both starting values are tried, because a scope that simply cleared the flag at its end
    // would pass the first round and fail the second. In the second round the pointer also starts
    // as the hourglass and has to be so again afterwards.
    for (bool held : {false, true}) {
        session.lock().SetCommandInProgress(held);
        session.lock().SetMousePointer(held ? CommandLock::kHourglass : CommandLock::kDefaultPointer);
        const int pointer = session.lock().mousePointer();
        try {
            // Made without an argument, the scope raises the flag and leaves the pointer alone;
            // made with true, it shows the hourglass too. The exceptions leave the blocks early,
            // so the restoring has to happen in the destructor.
            CommandInProgressScope scope;
            EXPECT_TRUE(session.lock().commandInProgress());
            EXPECT_EQ(session.lock().mousePointer(), pointer);
            throw std::runtime_error("failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(session.lock().commandInProgress(), held);
        try {
            CommandInProgressScope command(true); // a command's: with the hourglass
            EXPECT_EQ(session.lock().mousePointer(), CommandLock::kHourglass);
            throw std::runtime_error("failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(session.lock().commandInProgress(), held);
        EXPECT_EQ(session.lock().mousePointer(), pointer);
    }
}

// --- one table whichever way it was built -----------------------------------

TEST_F(WAZLogTest, TheFullRecomputeEqualsTheQSOsSavedOneByOne) {
    // The C++ standard lays down the sequence of mt19937, so a fixed seed gives the same QSOs in
    // each run and a failure can be repeated. Plain remainders are used below, since the results
    // of the library's distributions may differ between implementations.
    std::mt19937 random(43);
    // An entry listed several times is drawn more often. An empty WAZVerified has 4 chances in 7,
    // and SAT has 1 in 8.
    auto pick = [&](std::initializer_list<const char*> list) {
        return QString::fromLatin1(list.begin()[random() % list.size()]);
    };
    std::vector<Items> qsos;
    for (int i = 0; i < 3000; ++i) {
        const int zone = 1 + static_cast<int>(random() % 42); // 41 and 42 do not count
        // About half of the QSOs in zones below 10 get a leading zero, so both spellings meet in
        // the same zone.
        const QString cqz = (zone < 10 && random() % 2) ? QStringLiteral("0") + QString::number(zone) : QString::number(zone);
        // The years run from 1940 to 2024, which puts QSOs on both sides of the start dates in
        // 1945, 1973, 1975, 1991 and 2000.
        const int year = 1940 + static_cast<int>(random() % 85);
        qsos.push_back({{QStringLiteral("CQZ"), cqz},
                        {QStringLiteral("Band"), pick({"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M", "60M"})},
                        {QStringLiteral("Mode"), pick({"SSB", "CW", "RTTY", "AM", "SSTV", "PSK31", "FM", "FT8"})},
                        {QStringLiteral("QSO_Begin"), QStringLiteral("%1-03-04 05:06").arg(year)},
                        {QStringLiteral("QSL_Rcvd"), pick({"", "Y", "R", "N", "X", "M"})},
                        {QStringLiteral("QSL_Sent"), pick({"", "Y", "N"})},
                        {QStringLiteral("APP_Varnoke_LotW_QSL_RCVD"), pick({"", "", "Y", "X"})},
                        {QStringLiteral("APP_Varnoke_LotWConfirmation"), pick({"", "ZD", "Z"})},
                        {QStringLiteral("WAZVerified"), pick({"", "", "", "", "V", "S", "I"})},
                        {QStringLiteral("PROP_MODE"), pick({"", "", "", "", "", "", "SAT", "EME"})}});
    }
    auto table = [&] {
        std::vector<QStringList> rows;
        for (int zone = 1; zone <= 40; ++zone) {
            QStringList r = row(zone);
            // A zone without a band-mode letter has an empty text in a fresh table and 88 blanks
            // after a rebuild. The two mean the same and are made equal before tables are
            // compared.
            r[BandModesColumn] = r[BandModesColumn].trimmed().isEmpty() ? QString() : r[BandModesColumn];
            rows.push_back(r);
        }
        return rows;
    };
    auto fullRecompute = [&] {
        // The display state lets go of the old recordset before the table is made anew, and then
        // gets one opened on the new table. Otherwise the engine would work on rows that are gone.
        AwardDisplays::ResetAwardDisplayState();
        WAZModule::CreateWAZProgressTable(db);
        AwardDisplays::SetProgressRecordset(AwardDisplays::WAZ, db.openRecordset(QStringLiteral("WAZProgress")));
        dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
        for (all.moveFirst(); !all.eof(); all.moveNext())
            WAZModule::UpdateWAZProgress(all, false, false, true);
        all.close();
        return table();
    };
    for (const Items& q : qsos)
        apply(q);
    const std::vector<QStringList> saved = table();
    // fullRecompute replaces the table as well as returning it, so the deletions below start from
    // the recomputed one.
    EXPECT_EQ(fullRecompute(), saved);
    // A tenth deleted, each as the log's delete does it (the zone rebuilt
    // from the QSO's items before it went), then logged again one by one.
    for (size_t i = 0; i < qsos.size(); i += 10) {
        std::map<QString, QString> o(qsos[i].begin(), qsos[i].end());
        dao::Recordset victim = db.openRecordset(QStringLiteral("QSOs"));
        // At step i there have been i / 10 deletions in front of this row, so QSO 20 now stands at
        // position 20 - 2 = 18. Positions count from 0.
        victim.setAbsolutePosition(static_cast<int>(i - i / 10));
        victim.deleteRow();
        victim.close();
        // The QSO is out of the log before the zone is rebuilt, so the cells are left with what
        // the other QSOs give. The eQSL status is passed as empty because these QSOs were logged
        // without one.
        WAZModule::RecomputeWAZZoneProgress(o[QStringLiteral("CQZ")], o[QStringLiteral("QSO_Begin")],
                                            o[QStringLiteral("QSL_Rcvd")], QString(),
                                            o[QStringLiteral("APP_Varnoke_LotW_QSL_RCVD")], o[QStringLiteral("Band")],
                                            o[QStringLiteral("Mode")], o[QStringLiteral("WAZVerified")]);
    }
    const std::vector<QStringList> afterDeletes = table();
    EXPECT_EQ(fullRecompute(), afterDeletes);
    for (size_t i = 0; i < qsos.size(); i += 10)
        apply(qsos[i]);
    // The QSOs logged again now come after the others. The table still equals the first one,
    // because the result does not depend on the order in which QSOs are counted.
    EXPECT_EQ(table(), saved);
}

// The full recompute makes the table anew: the zones are found in the new
// one, not looked for in the one dropped (which found none).
TEST_F(WAZLogTest, TheFullRecomputeRaisesTheZonesOfTheTableItMakesAnew) {
    UrlCatcher desktop; // the Recompute Actions report
    // 291 matches the entry that SetUp gave to makeProgressLog.
    dao::Recordset rs = log({{"DXCCID", "291"}, {"QSL_Rcvd", "Y"}});
    rs.close();
    ASSERT_EQ(CorvelModule::RecomputeProgress(false, false), CorvelModule::RecomputeResult::Done);
    EXPECT_EQ(cell(5, MixedColumn), QStringLiteral("C"));
    // The slot is looked at as well as Mixed, because it is stored differently, as one letter
    // within the BandModes text.
    EXPECT_EQ(position(5, 7, 15), QStringLiteral("C"));
}

} // namespace
