// The WPX submission's filter, which the submission window's View, Verify
// and Reset select by, and the WPX credits a verified card would add, which
// the card advice names.
#include "ProgressLog.h"

#include "awards/AwardModules.h"
#include "awards/kit/AwardProgressTables.h"
#include "awards/window/AwardProgressDisplays.h"
#include "awards/kit/AwardUpdates.h"
#include "awards/dxcc/VerificationNeeded.h"
#include "awards/wpx/WPXModule.h"
#include "awards/wpx/WPXSubmission.h"
#include "common/Options.h"
#include "logdb/schema/AwardTables.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "online/TestItemBoxes.h"
#include "reference/ModeTable.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Items = std::vector<std::pair<QString, QString>>;

// The expected strings are written out in full, so a change in source order, spacing or brackets
// fails here. With no source checked the filter is empty rather than a bare WPXVerified test.
TEST(WPXSubmissionFilter, TakesTheCheckedSourcesInOrder) {
    const QString card = QStringLiteral("(QSL_RCVD in ('Y','S','V','E','B','M'))");
    const QString eqsl = QStringLiteral("(APP_Varnoke_EQSL_QSL_RCVD in ('Y','S','V'))");
    const QString lotw = QStringLiteral("(APP_Varnoke_lotw_QSL_RCVD in ('Y','S','V'))");
    // The second bracket opened here holds the sources together. Without it "and" would bind
    // before "or", and a QSO confirmed by a later source would be selected whatever its
    // WPXVerified mark.
    const QString head = QStringLiteral("(WPXVerified='S') and (");
    const struct {
        bool cards, eqsl, lotw;
        QString filter;
    } cases[] = {
        {false, false, false, QString()},
        {false, true, false, head + eqsl + QLatin1Char(')')},
        {true, false, true, head + card + QStringLiteral(" or ") + lotw + QLatin1Char(')')},
        {true, true, true, head + card + QStringLiteral(" or ") + eqsl + QStringLiteral(" or ") + lotw + QLatin1Char(')')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WPXModule::WPXSubmissionFilter(c.cards, c.eqsl, c.lotw), c.filter) << c.cards << c.eqsl << c.lotw;
}

// A small log with WPXProgress, WPX tracked.
class WPXSubmissionLogTest : public ::testing::Test {
protected:
    // Options are reset first so that checks set by an earlier test cannot change the advice. The
    // progress table has to be created before its recordset is opened and handed to the displays.
    void SetUp() override {
        Options::resetNeutralStore();
        // Index 3 is the WPX display; the last test switches it off to show WPX as not tracked.
        Options::SetRealtimeProgressDisplayCheck(3, true);
        WPXModule::Initialize();
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/wpx.mdb"), {{"291", "K"}});
        WPXModule::CreateWPXProgressTable(db);
        dao::Recordset progress = db.openRecordset(QStringLiteral("WPXProgress"));
        progress.setSort(QStringLiteral("PREFIX"));
        AwardDisplays::SetProgressRecordset(AwardDisplays::WPX, progress);
        testsupport::loadGeneratedModes();
    }
    // The display state was given a recordset on this log, so it is reset before the log is
    // closed.
    void TearDown() override {
        AwardDisplays::ResetAwardDisplayState();
        testsupport::closeProgressLog();
        CorvelModule::ResetModeTableState();
        Options::resetNeutralStore();
    }
    // Call is set before the items, so an item named Call would replace K1ABC. Fields not named
    // are left as the new record has them.
    void addQSO(const Items& items) {
        dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
        rs.addNew();
        rs.setValue(QStringLiteral("Call"), QStringLiteral("K1ABC"));
        for (const auto& [name, value] : items)
            rs.setValue(name, value);
        rs.update();
        rs.close();
    }
    // A prefix's row: the letters given by column, " " elsewhere, added
    // through the progress dynaset (which sees its own additions).
    void addRow(const QString& prefix, const std::map<int, const char*>& cells) {
        dao::Recordset rs = AwardTables::ProgressRecordset(AwardTables::WPX);
        rs.addNew();
        rs.setValue(0, prefix);
        // Column 0 holds the prefix, so the letters start at 1. With {1, "C"} alone, column 1 gets
        // "C" and each later column a single space.
        for (int c = 1; c < WPXProgressTableDefinitions::kColumnCount; ++c) {
            const auto it = cells.find(c);
            rs.setValue(c, QString::fromLatin1(it == cells.end() ? " " : it->second));
        }
        rs.update();
    }
    // The current QSO: K1ABC, prefix K1, 20M FT8 in 2020, with the items given.
    QString advice(const Items& items) {
        // The defaults are keyed by field name and an item of the same name replaces one. The
        // lookup is case-sensitive, so a name spelled differently from QSOFieldName's is silently
        // ignored.
        std::map<QString, QString> all{{QStringLiteral("Call"), QStringLiteral("K1ABC")},
                                       {QStringLiteral("PFX"), QStringLiteral("K1")},
                                       {QStringLiteral("Band"), QStringLiteral("20m")},
                                       {QStringLiteral("Mode"), QStringLiteral("FT8")},
                                       {QStringLiteral("QSO_Begin"), QStringLiteral("2020-05-01 14:32")}};
        for (const auto& [name, value] : items)
            all[name] = value;
        // Every box is written, including those with no value, so nothing from an earlier call in
        // the same test carries over.
        for (int item = 0; item < Item::Count; ++item) {
            const auto it = all.find(CorvelModule::QSOFieldName(item));
            boxes.Fieldbox()[item].setText(it == all.end() ? QString() : it->second);
        }
        return WPXModule::WPXVerificationNeeded();
    }

    testsupport::TempDir dir;
    dao::Database db;
    TestItemBoxes boxes;
    // Members are destroyed in reverse order, so declaring the link after the boxes ends it while
    // they still exist.
    ScopedLink<ItemBoxesLink> boxesLink{boxes};
};

// The rows vary one thing at a time: "R" is no card confirmation, so that QSO gets in through
// LoTW, while the one confirmed only by eQSL stays out because eQSL is not checked.
TEST_F(WPXSubmissionLogTest, TheFilterSelectsSubmittedQSOsConfirmedThroughAChosenSource) {
    // WPXVerified, card, eQSL, LoTW; selected with cards and LoTW checked.
    const struct {
        const char *mark, *card, *eqsl, *lotw;
        bool selected;
    } qsos[] = {
        {"S", "Y", "", "", true},  {"S", "E", "", "", true},  {"S", "B", "", "", true}, {"S", "M", "", "", true},
        {"S", "R", "", "V", true}, {"S", "N", "Y", "", false}, {"V", "Y", "", "", false}, {"", "Y", "", "Y", false},
        {"S", "", "", "", false},
    };
    // Comment stores the row's index, so the third row gets "2". The loop variable must stay a
    // reference, since the index is its address less the array's start.
    for (const auto& q : qsos)
        addQSO({{QStringLiteral("WPXVerified"), QString::fromLatin1(q.mark)},
                {QStringLiteral("QSL_Rcvd"), QString::fromLatin1(q.card)},
                {QStringLiteral("APP_Varnoke_EQSL_QSL_RCVD"), QString::fromLatin1(q.eqsl)},
                {QStringLiteral("APP_Varnoke_LotW_QSL_RCVD"), QString::fromLatin1(q.lotw)},
                {QStringLiteral("Comment"), QString::number(&q - qsos)}});
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"), WPXModule::WPXSubmissionFilter(true, false, true));
    std::vector<bool> selected(std::size(qsos), false);
    // Rows are matched by the stored index, so the order in which the recordset returns them does
    // not matter.
    for (; !rs.eof(); rs.moveNext())
        selected[rs.value(QStringLiteral("Comment")).toString().toUInt()] = true;
    rs.close();
    for (size_t i = 0; i < std::size(qsos); ++i)
        EXPECT_EQ(selected[i], qsos[i].selected) << i;
}

// K1 holds "C", "W" and "R" in the columns for the prefix, 20M and Digital, and all three are
// still advised. W6 holds "V" in the same columns and gets nothing until SSB, its "C" in column
// 15, is sought.
TEST_F(WPXSubmissionLogTest, TheAdviceNamesEachSoughtCreditNotYetVerified) {
    addRow(QStringLiteral("K1"), {{1, "C"}, {8, "W"}, {17, "R"}});
    addRow(QStringLiteral("W6"), {{1, "V"}, {8, "V"}, {17, "V"}, {15, "C"}});
    Options::SetWPXCheck(true);
    Options::SetWPXBandCheck(5, true); // 20M
    Options::SetWPXModeCheck(3, true); // Digital
    // A digital credit is named by the QSO's own mode, FT8 or PSK31. An unsought mode drops only
    // the mode part, but 2M, an unknown mode, an unusable date or a prefix without a row empties
    // the whole advice.
    const std::pair<Items, const char*> cases[] = {
        {{}, "K1, K1-20M, K1-FT8"},
        {{{"Mode", "PSK31"}}, "K1, K1-20M, K1-PSK31"},
        {{{"Mode", "mixed"}}, "K1, K1-20M"},
        {{{"Mode", "SSB"}}, "K1, K1-20M"}, // SSB not sought
        {{{"Call", "!K1ABC"}}, ""},
        {{{"Band", "2M"}}, ""},
        {{{"Mode", "NOSUCHMODE"}}, ""},
        {{{"QSO_Begin", ""}}, ""},
        {{{"QSO_Begin", "not a date"}}, ""},
        {{{"QSO_Begin", "1899-12-31 23:00"}}, ""},
        {{{"PFX", "K2"}}, ""},
        {{{"PFX", ""}}, ""},
        {{{"PFX", "W6"}}, ""},
    };
    for (const auto& [items, expected] : cases)
        EXPECT_EQ(advice(items), QString::fromLatin1(expected)) << (items.empty() ? "" : items[0].second.toStdString());
    // Turning this check off removes only the plain prefix credit; the band and mode credits have
    // their own checks.
    Options::SetWPXCheck(false);
    EXPECT_EQ(advice({}), QStringLiteral("K1-20M, K1-FT8"));
    // W6 is already verified for 20M, so only the SSB credit is left to name.
    Options::SetWPXModeCheck(1, true); // SSB, which W6 has only confirmed
    EXPECT_EQ(advice({{"PFX", "W6"}, {"Mode", "SSB"}}), QStringLiteral("W6-SSB"));
}

// VerificationNeeded reads the current QSO, so advice() is called here to fill the item boxes and
// its result is ignored.
TEST_F(WPXSubmissionLogTest, TheCardAdviceSendsTheCardToTheWPXDesk) {
    addRow(QStringLiteral("K1"), {{1, "C"}});
    Options::SetWPXCheck(true);
    advice({});
    EXPECT_TRUE(CorvelModule::VerificationNeeded().contains(QStringLiteral("the CQ WPX desk (K1)")))
        << CorvelModule::VerificationNeeded().toStdString();
    // A QSO already marked for WPX, or WPX not tracked: no WPX desk.
    advice({{"WPXVerified", "S"}});
    // Looking for "WPX" alone is stricter than looking for the desk's phrase: no mention of the
    // award may remain.
    EXPECT_FALSE(CorvelModule::VerificationNeeded().contains(QStringLiteral("WPX")));
    // The boxes are refilled without the WPXVerified mark. Otherwise the mark alone would keep WPX
    // out and the check below would prove nothing about tracking.
    advice({});
    Options::SetRealtimeProgressDisplayCheck(3, false);
    EXPECT_FALSE(CorvelModule::VerificationNeeded().contains(QStringLiteral("WPX")));
}

} // namespace
