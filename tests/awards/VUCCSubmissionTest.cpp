// Which QSOs a VUCC submission takes, the filter of the submission under
// way, and the grid squares of the current QSO the VUCC desk still needs.
#include "ProgressLog.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "awards/vucc/VUCCSubmission.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/links/ItemBoxesLink.h"
#include "online/TestItemBoxes.h"
#include "reference/myqth/MyQTHModule.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Items = std::vector<std::pair<QString, QString>>;

// A small log with VUCCProgress, VUCC tracked on 6 m, 2 m and satellites.
class VUCCSubmissionTest : public ::testing::Test {
protected:
    // The global options and the MyQTH cache outlive a test, so both are cleared before anything
    // is set. The tracked bands are chosen before the VUCC table definitions are initialised and
    // the log is made.
    void SetUp() override {
        Options::resetNeutralStore();
        MyQTHModule::ClearCache();
        Options::SetRealtimeProgressDisplayCheck(1, true);
        // These numbers are also the field positions that addRow fills in a VUCCProgress row: 2
        // for 6 m, 3 for 2 m and 8 for satellites. A band added here needs its column handled
        // there as well.
        for (int band : {2, 3, 8})
            Options::SetVUCCBandCheck(band, true);
        VUCCProgressTableDefinitions::Initialize();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/vucc.mdb"), {{"291", "K"}});
        VUCCModule::CreateVUCCProgressTable(db);
        dao::Recordset progress = db.openRecordset(QStringLiteral("VUCCProgress"));
        progress.setSort(QStringLiteral("GRID"));
        AwardDisplays::SetProgressRecordset(AwardDisplays::VUCC, progress);
    }
    // The display state goes first because SetUp handed it a recordset on this log, which should
    // be let go before the log is closed. The cache and options are cleared again so that later
    // tests in the same process start neutral.
    void TearDown() override {
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        MyQTHModule::ClearCache();
        Options::resetNeutralStore();
    }
    // An empty value is skipped rather than written, so the field keeps what a new record gives it
    // and no empty string is stored. The case tables can therefore use "" for "not set".
    void addQSO(const QString& call, const Items& items) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), call);
        for (const auto& [name, value] : items)
            if (!value.isEmpty())
                rs.setValue(name, value);
        rs.update();
    }
    // A grid square's row: M6, M2 and SAT as given, blanks elsewhere.
    void addRow(const char* grid, const char* m6, const char* m2 = " ", const char* sat = " ") {
        // Fields are addressed by position: 0 is the square and 1 to 8 are the bands. All eight
        // are first set to a single space, the blank used here, and then the three tracked ones
        // are overwritten, so the order of these writes matters.
        dao::Recordset rs = AwardTables::ProgressRecordset(AwardTables::VUCC);
        rs.addNew();
        rs.setValue(0, QString::fromLatin1(grid));
        for (int c = 1; c < 9; ++c)
            rs.setValue(c, QStringLiteral(" "));
        rs.setValue(2, QString::fromLatin1(m6));
        rs.setValue(3, QString::fromLatin1(m2));
        rs.setValue(8, QString::fromLatin1(sat));
        rs.update();
    }
    // Puts a QSO into the item boxes and returns the VUCC explanation for it. The defaults
    // describe a 6 m QSO with two squares, FN42 and FN43, and the given items replace or extend
    // them, so a case states only what differs.
    QString advice(const Items& items) {
        std::map<QString, QString> all{{QStringLiteral("Call"), QStringLiteral("W1AW")},
                                       {QStringLiteral("Band"), QStringLiteral("6m")},
                                       {QStringLiteral("GRIDSQUARE"), QStringLiteral("FN42")},
                                       {QStringLiteral("APP_Varnoke_Grid2"), QStringLiteral("FN43")},
                                       {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")}};
        for (const auto& [name, value] : items)
            all[name] = value;
        // Every box is written, and one without a value gets an empty text. Without that, a
        // propagation mode or LoTW status from one case would still be there in the next.
        for (int item = 0; item < Item::Count; ++item) {
            const auto it = all.find(CorvelModule::QSOFieldName(item));
            boxes.Fieldbox()[item].setText(it == all.end() ? QString() : it->second);
        }
        return VUCCModule::VUCCVerificationNeeded();
    }

    // Members are destroyed in reverse order, so the directory outlives the database handle, and
    // the link to the boxes ends before the boxes it refers to. Keep this order.
    testsupport::TempDir dir;
    dao::Database db;
    TestItemBoxes boxes;
    ScopedLink<ItemBoxesLink> boxesLink{boxes};
};

// The QSOs by their card, LoTW, LoTW letters and mark; each case says which
// are considered and which the filter shows once each is marked "S".
TEST_F(VUCCSubmissionTest, TheSubmissionTakesEachQSOThroughThePreferredSource) {
    // LOTWZ and NONE are the negative examples and appear in no expected list: the letter "Z"
    // alone does not count for VUCC, nor does a card marked "R". LOTW4 shows that status "V" and
    // letter "4" serve as well as "Y" and "G".
    const struct {
        const char *call, *card, *lotw, *letters, *mark;
    } qsos[] = {
        {"CARD", "Y", "", "", ""},       {"CARDE", "E", "", "", ""},     {"LOTWG", "", "Y", "G", ""},
        {"LOTW4", "", "V", "4", ""},     {"LOTWZ", "", "Y", "Z", ""},    {"BOTH", "Y", "Y", "G", ""},
        {"NONE", "R", "", "", ""},       {"VERIFIED", "", "", "", "V"},
    };
    for (const auto& q : qsos)
        addQSO(QString::fromLatin1(q.call), {{QStringLiteral("QSL_Rcvd"), QString::fromLatin1(q.card)},
                                             {QStringLiteral("APP_Varnoke_LotW_QSL_RCVD"), QString::fromLatin1(q.lotw)},
                                             {QStringLiteral("APP_Varnoke_LotWConfirmation"), QString::fromLatin1(q.letters)},
                                             {QStringLiteral("VUCCVerified"), QString::fromLatin1(q.mark)}});
    // The preference matters only for BOTH: 0 sends it to the cards, 1 to LoTW. With cards alone
    // and preference 1 it drops out, since its preferred source is off, although its card is
    // confirmed. VERIFIED stays in even with both sources off.
    const struct {
        bool cards, lotw;
        int preference;
        QStringList considered;
    } cases[] = {
        {true, false, 0, {"CARD", "CARDE", "BOTH", "VERIFIED"}},
        // A QSO confirmed both ways goes in only as a card QSO.
        {false, true, 0, {"LOTWG", "LOTW4", "VERIFIED"}},
        {true, false, 1, {"CARD", "CARDE", "VERIFIED"}},
        {false, true, 1, {"LOTWG", "LOTW4", "BOTH", "VERIFIED"}},
        {true, true, 1, {"CARD", "CARDE", "LOTWG", "LOTW4", "BOTH", "VERIFIED"}},
        {false, false, 0, {"VERIFIED"}},
    };
    for (const auto& c : cases) {
        const VUCCModule::VUCCSubmissionSources sources{c.cards, c.lotw, c.preference};
        // The lists are compared in order, so the expected calls must stand in the order in which
        // the QSOs were added.
        QStringList considered;
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (VUCCModule::ConsiderForSubmission(rs, sources))
                considered << rs.value(QStringLiteral("Call")).toString();
        EXPECT_EQ(considered, c.considered) << c.cards << c.lotw << c.preference;
        // The filter of the submission: what was considered once marked "S"
        // (the verified QSO is no longer under way).
        dao::Recordset all = db.openRecordset(QStringLiteral("QSOs"));
        // The QSOs that were not considered are marked too. The filter therefore cannot pass by
        // testing the mark alone: it has to leave out NONE, LOTWZ and the QSOs of an unwanted
        // source by itself.
        for (all.moveFirst(); !all.eof(); all.moveNext()) {
            if (all.value(QStringLiteral("Call")).toString() == QLatin1String("VERIFIED"))
                continue;
            all.edit();
            all.setValue(QStringLiteral("VUCCVerified"), QStringLiteral("S"));
            all.update();
        }
        const QString filter = VUCCModule::VUCCSubmissionFilter(sources);
        QStringList shown;
        // An empty filter counts as showing nothing. That fits the case with both sources off,
        // where only VERIFIED was considered and the expected list becomes empty once it is
        // removed.
        if (!filter.isEmpty()) {
            dao::Recordset selected = db.openRecordset(QStringLiteral("QSOs"), filter);
            // A filter may match no record, so emptiness is tested before moving to the first
            // record and again before asking for the end.
            for (selected.isEmpty() ? void() : selected.moveFirst(); !selected.isEmpty() && !selected.eof();
                 selected.moveNext())
                shown << selected.value(QStringLiteral("Call")).toString();
        }
        QStringList expected = c.considered;
        expected.removeAll(QStringLiteral("VERIFIED"));
        EXPECT_EQ(shown, expected) << c.cards << c.lotw << c.preference << filter.toStdString();
        // The marks are taken off again because all cases share one log. An "S" left behind would
        // reach ConsiderForSubmission in the next case, which is meant to see the QSOs as they
        // were added.
        for (all.moveFirst(); !all.eof(); all.moveNext()) {
            if (all.value(QStringLiteral("Call")).toString() == QLatin1String("VERIFIED"))
                continue;
            all.edit();
            all.setValue(QStringLiteral("VUCCVerified"), dao::Value());
            all.update();
        }
    }
}

TEST_F(VUCCSubmissionTest, AMyQTHWithoutVUCCKeepsEvenAVerifiedQSOOut) {
    // The two locations differ only in the first flag, so that flag alone must account for the
    // different outcomes below.
    MyQTHModule::AddToCache(QStringLiteral("Home"), true, false, false, false);
    MyQTHModule::AddToCache(QStringLiteral("Away"), false, false, false, false);
    addQSO(QStringLiteral("AWAY"), {{QStringLiteral("MYQTHID"), QStringLiteral("Away")},
                                    {QStringLiteral("VUCCVerified"), QStringLiteral("V")}});
    addQSO(QStringLiteral("HOME"), {{QStringLiteral("MYQTHID"), QStringLiteral("Home")},
                                    {QStringLiteral("QSL_Rcvd"), QStringLiteral("Y")}});
    // AWAY was added first and is the first record. Its "V" would be enough in the test above, but
    // its location rules it out. HOME, with just a confirmed card, shows that a location with the
    // flag set does not stand in the way.
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    rs.moveFirst();
    EXPECT_FALSE(VUCCModule::ConsiderForSubmission(rs, {true, true, 0}));
    rs.moveNext();
    EXPECT_TRUE(VUCCModule::ConsiderForSubmission(rs, {true, true, 0}));
}

TEST_F(VUCCSubmissionTest, TheDeskIsToldTheSquaresNotYetVerifiedOnTheBand) {
    // On 6 m, FN42 holds "C" and is still needed, while FN43 holds "V" and is not, which gives
    // "FN42-6m" for the default QSO. On satellites "W" and a blank are both still needed, so both
    // squares are named. As FN43 is already done on 6 m, the 6 m cases below turn on the first
    // square alone.
    addRow("FN42", "C", " ", "W");
    addRow("FN43", "V");
    const struct {
        Items items;
        const char* explanation;
    } cases[] = {
        {{}, "FN42-6m"},
        // A lower-case square finds its row and is named as typed; one
        // without a row is left out.
        {{{"GRIDSQUARE", "fn42ab"}, {"APP_Varnoke_Grid2", "FN44"}}, "fn42-6m"},
        // The satellite column, whatever the band.
        {{{"Band", "2m"}, {"PROP_MODE", "SAT"}}, "FN42-Sat, FN43-Sat"},
        {{{"Band", "2m"}}, "FN42-2m, FN43-2m"},
        // A square LoTW confirmed needs no card.
        {{{"APP_Varnoke_LotW_QSL_RCVD", "Y"}, {"APP_Varnoke_LotWConfirmation", "G"}}, ""},
        {{{"APP_Varnoke_LotW_QSL_RCVD", "N"}, {"APP_Varnoke_LotWConfirmation", "G"}}, "FN42-6m"},
        // An untracked band, a band VUCC does not count, an old or
        // undated QSO, an ignored call, a square that is no square.
        {{{"Band", "70cm"}}, ""},
        {{{"Band", "20m"}}, ""},
        {{{"QSO_Begin", "1982-12-31 23:59"}}, ""},
        {{{"QSO_Begin", "soon"}}, ""},
        {{{"Call", "!W1AW"}}, ""},
        {{{"GRIDSQUARE", "F142"}}, ""},
        // The square is the item's first four characters as they stand.
        {{{"GRIDSQUARE", " FN42"}}, ""},
    };
    // One log and one set of boxes serve all cases; this works because advice() rewrites every box
    // and the rows above are not changed.
    for (const auto& c : cases) {
        Items items;
        for (const auto& [name, value] : c.items)
            items.emplace_back(name, value);
        EXPECT_EQ(advice(items), QString::fromLatin1(c.explanation)) << c.explanation;
    }
    // The last case left " FN42" in the boxes, so the defaults are put back before the combined
    // text is asked for, which is built from the same boxes. Only a part of that text is looked
    // for, leaving room for other wording around it.
    advice({});
    EXPECT_TRUE(CorvelModule::VerificationNeeded().contains(QStringLiteral("the ARRL VUCC desk (FN42-6m)")))
        << CorvelModule::VerificationNeeded().toStdString();
    // With the mark "S" the QSO is already in a submission under way, so the same squares that
    // were named a moment ago must no longer bring up VUCC at all.
    advice({{QStringLiteral("VUCCVerified"), QStringLiteral("S")}});
    EXPECT_FALSE(CorvelModule::VerificationNeeded().contains(QStringLiteral("VUCC")));
}

} // namespace
