// What a QSO item's value implies, as values: the dates and memberships a
// chosen QSL status sets, how a grid is written, when a band choice keeps
// the frequency.
#include "mainwindow/itempanels/ItemValueRules.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <map>

namespace {

// Changes are joined in the order returned, so an expectation fixes the order too. A value of ten
// characters prints as today, which keeps the test independent of the day it runs on; the date
// itself is not compared.
QString changesText(const std::vector<ItemValueRules::ItemChange>& changes) {
    QStringList out;
    for (const auto& c : changes)
        out << QString::number(c.item) + QLatin1Char('=') + (c.value.size() == 10 ? QStringLiteral("today") : c.value);
    return out.join(QLatin1Char(' '));
}

QString item(int i, const char* value) { return QString::number(i) + QLatin1Char('=') + QLatin1String(value); }

} // namespace

TEST(ItemValueRulesTest, AChosenQSLStatusSetsOnlyUnsetDatesAndEmptyMemberships) {
    // The rules take this date as unset, so a date box holding it still gets today.
    const QString noDate = QStringLiteral("4000-01-01");
    std::map<int, QString> boxes;
    // Captures the map by reference, so it sees the refill made for each case; an item without an
    // entry reads as an empty box.
    const ItemValueRules::ItemText box = [&boxes](int i) {
        const auto it = boxes.find(i);
        return it == boxes.end() ? QString() : it->second;
    };
    struct Case {
        int item;
        const char* before;
        const char* chosen;
        bool dateSet; // the date item holds a date already
        // False suppresses the date: the fourth row differs from the first only in this and
        // expects no change.
        bool autoSet;
        QString changes;
        // Expected only when a received R becomes Y; V to Y sets the date without it.
        bool remind;
    } cases[] = {
        {Item::QSL_Sent, "", "Y", false, true, item(Item::QSLSDATE, "today"), false},
        {Item::QSL_Sent, "Y", "Y", false, true, "", false},
        {Item::QSL_Sent, "", "Y", true, true, "", false},
        {Item::QSL_Sent, "", "Y", false, false, "", false},
        {Item::QSL_Rcvd, "R", "Y", false, true, item(Item::QSLRDATE, "today"), true},
        {Item::QSL_Rcvd, "V", "Y", false, true, item(Item::QSLRDATE, "today"), false},
        {Item::QSL_Rcvd, "R", "S", false, true,
         item(Item::APP_Varnoke_QSL_Rcvd_Save, "R") + QLatin1Char(' ') + item(Item::QSLRDATE, "today"), false},
        {Item::QSL_Rcvd, "Y", "S", false, true, item(Item::APP_Varnoke_QSL_Rcvd_Save, "R"), false},
        {Item::APP_Varnoke_EQSL_QSL_RCVD, "", "Y", false, true,
         item(Item::APP_Varnoke_EQSL_QSLRDATE, "today") + QLatin1Char(' ') + item(Item::APP_Varnoke_EQSL_MEMBER, "Y"),
         false},
        {Item::APP_Varnoke_EQSL_QSL_RCVD, "", "S", false, true, "", false},
        {Item::APP_Varnoke_LotW_QSL_RCVD, "", "S", true, true, item(Item::APP_Varnoke_LotW_MEMBER, "Y"), false},
        {Item::APP_Varnoke_ClubLog_QSL_Rcvd, "", "Y", false, true, item(Item::APP_Varnoke_ClubLog_QSLRDate, "today"),
         false},
        {Item::APP_Varnoke_QRZcom_QSL_Rcvd, "", "Y", false, true, item(Item::APP_Varnoke_QRZcom_QSLRDate, "today"),
         false},
        {Item::VUCCVerified, "", "Y", false, true, item(Item::APP_Varnoke_ClubLog, "M"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + c.before + " -> " + c.chosen);
        boxes.clear();
        // Both rows that choose S for QSL_Rcvd expect R to be saved, even where the status passed
        // as the earlier one is Y.
        boxes[Item::QSL_Rcvd] = QStringLiteral("R");
        // Already filled, so a ClubLog status of Y changes only its date, yet VUCCVerified turns
        // it into M. The eQSL and LotW memberships have no entry here, so they read as empty and
        // can be set to Y.
        boxes[Item::APP_Varnoke_ClubLog] = QStringLiteral("Y");
        boxes[Item::QRZcom_QSO_Upload_Status] = QStringLiteral("N");
        for (const int date : ItemValueRules::kDateBoxItems)
            boxes[date] = c.dateSet ? QStringLiteral("2024-05-01") : noDate;
        const auto e = ItemValueRules::QSLStatusChoice(c.item, QString::fromLatin1(c.before),
                                                       QString::fromLatin1(c.chosen), box, c.autoSet);
        EXPECT_EQ(changesText(e.changes), c.changes);
        EXPECT_EQ(e.remindVerification, c.remind);
    }
}

TEST(ItemValueRulesTest, GridsAreWrittenInTheirCaseAndABandKeepsOnlyAFrequencyInIt) {
    // Letters take their case from their position: the first pair upper, the later ones lower. In
    // fn31pR5x the first two rise, R falls and x stays.
    const std::pair<const char*, const char*> grids[] = {
        {"fn31", "FN31"}, {"fn31PR", "FN31pr"}, {"FN31pr56", "FN31pr56"}, {"fn31pR5x", "FN31pr5x"}, {"", ""}};
    for (const auto& [typed, written] : grids)
        EXPECT_EQ(ItemValueRules::NormalGridText(QString::fromLatin1(typed)), QString::fromLatin1(written)) << typed;

    EXPECT_TRUE(ItemValueRules::FrequencyFitsBand(QStringLiteral("14.025"), QStringLiteral("20m")));
    EXPECT_FALSE(ItemValueRules::FrequencyFitsBand(QStringLiteral("7.025"), QStringLiteral("20M")));
    // Zero and text that is no number count as outside the band, just like a frequency of another
    // band.
    EXPECT_FALSE(ItemValueRules::FrequencyFitsBand(QStringLiteral("0"), QStringLiteral("20M")));
    EXPECT_FALSE(ItemValueRules::FrequencyFitsBand(QStringLiteral("x"), QStringLiteral("20M")));
}

// A resulting key of 0 means the keystroke is swallowed. For entity 1001 without direct entry, a
// becomes 0, 8 passes and modifies, and 3 passes without modifying; entities 0 and TF let a
// through unchanged. Direct entry turns a into a capital for both entities tried.
TEST(ItemValueRulesTest, ASubdivisionBoxWithAListTakesOnlyBackspaceAndCopy) {
    const struct {
        int key;
        const char* entity;
        bool direct;
        int typed;
        bool modifies;
    } cases[] = {
        {'a', "0", true, 'A', true},     {'a', "1001", true, 'A', true}, {'a', "0", false, 'a', true},
        {'a', "TF", false, 'a', true},   {'a', "1001", false, 0, false}, {8, "1001", false, 8, true},
        {3, "1001", false, 3, false},    {22, "1001", false, 0, false},
    };
    for (const auto& c : cases) {
        const auto t = ItemValueRules::SubdivisionKey(Item::State, c.key, QString::fromLatin1(c.entity), c.direct);
        EXPECT_EQ(t.key, c.typed) << c.key << " " << c.entity << " " << c.direct;
        EXPECT_EQ(t.modifies, c.modifies) << c.key << " " << c.entity << " " << c.direct;
    }
}
