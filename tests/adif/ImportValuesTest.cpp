// The import's shared value helpers.
#include "adif/import/ImportModules.h"
#include "adif/import/ImportState.h"
#include "adif/import/ImportValues.h"
#include "common/LocaleInfo.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Database.h"
#include "support/TempDir.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace importvaluestest {

// Checks the functions that turn imported texts into stored values, and those that put values into
// the record. Number reading and frequency formatting are compared with a plainer calculation over
// thousands of generated texts; the other tests use small tables of chosen cases. The functions
// depend on the program's locale and count problems in importState(), so the fixture sets both to
// a known start and puts them back afterwards.
class ImportValuesTest : public ::testing::Test {
protected:
    // The import the test reads its records into, as a run's driver holds one.
    ADIF::ImportContext importing;
    void SetUp() override {
        ADIF::ResetImportModuleState();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    }
    void TearDown() override {
        ADIF::ResetImportModuleState();
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    }
};

} // namespace importvaluestest
using namespace importvaluestest;

TEST_F(ImportValuesTest, SpacesAreCollapsedBeforeTabsBecomeBlanks) {
    EXPECT_EQ(ADIF::EliminateDoubleSpaces(QStringLiteral("  New   York  ")), QStringLiteral("New York"));
    EXPECT_EQ(ADIF::EliminateDoubleSpaces(QStringLiteral("New\tYork")), QStringLiteral("New York"));
    // A blank next to a tab is not a double blank when runs are collapsed. The tab turns into a
    // blank only afterwards, so two blanks remain.
    EXPECT_EQ(ADIF::EliminateDoubleSpaces(QStringLiteral("New \tYork")), QStringLiteral("New  York"));
}

TEST_F(ImportValuesTest, NumberTextsBetweenTheStandardAndTheUsersForm) {
    EXPECT_EQ(ADIF::ConvertToLocaleDoubleString(QStringLiteral("14.025")), QStringLiteral("14.025"));
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(ADIF::ConvertToLocaleDoubleString(QStringLiteral("14.025")), QStringLiteral("14,025"));
    // The way back drops the thousands' point before the comma becomes a point: "1.234,5" gives
    // "1234.5".
    EXPECT_EQ(ADIF::ConvertToStandardDoubleString(QStringLiteral("1.234,5")), QStringLiteral("1234.5"));
}

// Numbers read directly give what QString::toDouble gives, bit for bit,
// on the forms files hold and on random texts of the characters that matter.
TEST_F(ImportValuesTest, TextsReadAsNumbersAsQtReadsThem) {
    QStringList texts{"14.0255", "-0", "-0.0", "007", "00.10", "1.", ".5", "-.5", "1e3", "+5", "",
                      "-",       "123456789012345", "1234567890123456", "0.123456789012345", "9.99999999999999",
                      "1,5",     " 7", "7 ", "1.2.3", "28.0745000000001"};
    // The fixed seed makes the same texts on every run, so a failing one comes up again.
    std::mt19937 random(31);
    // The digits stand here four times, 40 of 45 characters, so most characters drawn are digits
    // and many texts are still readable numbers. Lengths of up to 18 go past fifteen digits.
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789.-+e ");
    for (int i = 0; i < 50000; ++i) {
        QString t;
        for (int n = 1 + static_cast<int>(random() % 18); n > 0; --n)
            t += alphabet[static_cast<int>(random() % alphabet.size())];
        texts << t;
    }
    for (const QString& t : texts) {
        bool wantOk = false, gotOk = false;
        const double want = t.toDouble(&wantOk);
        const double got = ADIF::TextToDouble(t, &gotOk);
        ASSERT_EQ(gotOk, wantOk) << t.toStdString();
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << t.toStdString() << " " << got << " " << want;
    }
}

// A frequency is its value in the form FormatDecimal(value, 1, 3, 6) gives,
// in both kinds of decimal separator: on the forms files hold, on the edges
// of six decimals and fifteen digits, and on random texts of digits, one
// point and blanks.
TEST_F(ImportValuesTest, FrequenciesAreTheirValuesInTheStoredForm) {
    QStringList texts{"14.074",  "14.0740", "14",       "0",        "000",      "007.0301", " 3.5 ",
                      "14.1234567", "144.123456", "123456789.123456", "1234567890.123456", "0.000001",
                      "0.0000001", "10.000000", "1.",       ".5",       "14.07.4",  "1,296.1",  "-14.1",
                      "",        "abc",     "0.5000000"};
    std::mt19937 random(47);
    const QString digits = QStringLiteral("0123456789");
    for (int i = 0; i < 20000; ++i) {
        QString t = random() % 8 == 0 ? QStringLiteral(" ") : QString();
        for (int n = 1 + static_cast<int>(random() % 11); n > 0; --n)
            t += digits[static_cast<int>(random() % 10)];
        // Three texts in four get a point, followed by zero to eight digits. That covers a bare
        // point at the end as well as more than the six decimals the stored form keeps.
        if (random() % 4 != 0) {
            t += QLatin1Char('.');
            // The extra zeros make trailing ones common, which the stored form drops beyond the
            // third decimal.
            for (int n = static_cast<int>(random() % 9); n > 0; --n)
                t += random() % 3 == 0 ? QChar(u'0') : digits[static_cast<int>(random() % 10)];
        }
        texts << t;
    }
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        LocaleInfo::Initialize(LocaleInfo::ItemsOf(locale));
        for (const QString& t : texts) {
            // The value as the general reading finds it: blanks and the
            // thousands' commas of the standard form left out, points after
            // the first dropped.
            QString plain = t.trimmed();
            // The comma has to be settled before surplus points are dropped, since it may become
            // the first point. "1,296.1" is 1296.1 in the US form, but in the German one it turns
            // into "1.296.1" and then 1.2961.
            if (LocaleInfo::GetLocaleDecimalSeparator() == QLatin1String(","))
                plain.replace(QLatin1Char(','), QLatin1Char('.'));
            else
                plain.remove(QLatin1Char(','));
            if (const qsizetype point = plain.indexOf(QLatin1Char('.')); point >= 0)
                plain = plain.left(point + 1) + plain.mid(point + 1).remove(QLatin1Char('.'));
            bool ok = false;
            const double value = ADIF::TextToDouble(plain, &ok);
            // A text that is no number, such as "abc", is expected in the form of zero.
            ASSERT_EQ(ADIF::ImportedFrequencyText(t), ADIF::FormatDecimal(ok ? value : 0, 1, 3, 6))
                << '"' << t.toStdString() << "\" in " << locale.name().toStdString();
        }
    }
    // The loop ends with the German locale, while the two texts below are expected with a point.
    LocaleInfo::Initialize(LocaleInfo::ItemsOf(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_EQ(ADIF::ImportedFrequencyText(QStringLiteral("007.0740")), QStringLiteral("7.074"));
    EXPECT_EQ(ADIF::ImportedFrequencyText(QStringLiteral("14")), QStringLiteral("14.000"));
}

TEST_F(ImportValuesTest, DatesBefore1930OrUnreadableFallBackAndAreReported) {
    struct Case {
        const char* date;
        // The first two dates lie on either side of the limit, and 30 February does not exist. A
        // time after the date is accepted and kept in the result.
        bool kept;
    } cases[] = {{"1930-01-01", true}, {"1929-12-31", false}, {"2021-02-30", false}, {"2024-06-01 12:00", true}};
    // Follows the error count: just the dates that fall back add to it, so it ends at 2.
    int reports = 0;
    for (const Case& c : cases) {
        const QString date = QString::fromLatin1(c.date);
        EXPECT_EQ(ADIF::ValidDate(importing.record, date, QStringLiteral("fallback"), true), c.kept ? date : QStringLiteral("fallback"))
            << c.date;
        reports += c.kept ? 0 : 1;
        EXPECT_EQ(ADIF::importState().ErrorCount, reports) << c.date;
    }
    // The fallback applies to a sibling's date as well, here an empty text.
    EXPECT_EQ(ADIF::ValidDate(importing.record, QStringLiteral("1929-12-31"), QString(), false), QString());
    EXPECT_EQ(ADIF::importState().ErrorCount, reports) << "a sibling's record is not counted";
}

TEST_F(ImportValuesTest, VUCCGridsSplitIntoAtMostFour) {
    struct Case {
        const char* grids;
        int count;
        // Blanks around a grid are trimmed and a fifth grid is left out. An empty place between
        // commas still counts, so "FN31,,FN42" gives 3 with the second one empty.
        const char* first4[4];
    } cases[] = {
        {"FN31,FN32, FN41 ,FN42,FN43", 4, {"FN31", "FN32", "FN41", "FN42"}},
        {"FN31", 1, {"FN31", "", "", ""}},
        {"FN31,,FN42", 3, {"FN31", "", "FN42", ""}},
    };
    for (const Case& c : cases) {
        ADIF::ClearRecord(importing.record);
        importing.record.import().ImportedVUCC_Grids = QString::fromLatin1(c.grids);
        ADIF::ParseImportedVUCC_Grids(importing.record);
        EXPECT_EQ(importing.record.import().ImportedGridCount, c.count) << c.grids;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(importing.record.import().ImportedGrids[i], QString::fromLatin1(c.first4[i])) << c.grids;
    }
    // The record is not cleared before this, so the 3 expected below is the count of the table's
    // last case.
    importing.record.import().ImportedVUCC_Grids = QStringLiteral("  ");
    ADIF::ParseImportedVUCC_Grids(importing.record);
    EXPECT_EQ(importing.record.import().ImportedGridCount, 3) << "an empty list keeps the grids";
}

TEST_F(ImportValuesTest, AMissingItemIsFilledCutToItsWidthAGivenOneIsKept) {
    CorvelModule::InitializeQSOTableDefinitions();
    testsupport::TempDir tmp;
    dao::Database db = dao::Engine::instance().createDatabase(tmp.file(QStringLiteral("log.db")));
    dao::TableDef t = db.createTableDef(QStringLiteral("QSOs"));
    t.appendField(dao::FieldInfo::make(QStringLiteral("Operator"), dao::FieldType::Text, 13));
    t.appendField(dao::FieldInfo::make(QStringLiteral("QTH"), dao::FieldType::Text, 50));
    db.appendTableDef(t);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    // InitializeImportedField writes into the row being added, so one has to be begun first.
    rs.addNew();
    ADIF::ClearRecord(importing.record);
    ADIF::ImportField(importing.record, Item::QTH, QStringLiteral("Boston"));
    ADIF::InitializeImportedField(importing.record, rs, Item::QTH, QStringLiteral("Cambridge"));
    // A fill of blanks counts as no value and leaves the item missing, so the next call can still
    // fill it.
    ADIF::InitializeImportedField(importing.record, rs, Item::Operator, QStringLiteral("   "));
    EXPECT_TRUE(ADIF::ImportedFieldMissing(importing.record, Item::Operator));
    // Sixteen characters for a field of 13: the record keeps them all, and just the table's row
    // gets the cut text.
    ADIF::InitializeImportedField(importing.record, rs, Item::Operator, QStringLiteral("W1ABCDEFGHIJKLMN"));
    EXPECT_EQ(importing.record[Item::QTH], QStringLiteral("Boston"));
    EXPECT_EQ(importing.record[Item::Operator], QStringLiteral("W1ABCDEFGHIJKLMN"));
    EXPECT_EQ(rs.value(QStringLiteral("Operator")).toString(), QStringLiteral("W1ABCDEFGHIJK"));
    // The given "Boston" went into the record alone; the refused fill writes nothing to the row
    // either.
    EXPECT_TRUE(rs.value(QStringLiteral("QTH")).isNull());
    rs.cancelUpdate();
    rs.close();
    db.close();
}

TEST_F(ImportValuesTest, TheRecordTakesCommentsGridsAndDatesByTheirRules) {
    ADIF::ClearRecord(importing.record);
    const QSORecord& r = importing.record;
    ADIF::ImportField(importing.record, Item::Comment, QStringLiteral("A"));
    // An empty comment adds nothing, not even a separator.
    ADIF::ImportField(importing.record, Item::Comment, QString());
    EXPECT_EQ(r[Item::Comment], QStringLiteral("A"));
    ADIF::ImportField(importing.record, Item::Comment, QStringLiteral("B"));
    ADIF::ImportField(importing.record, Item::Comment, QStringLiteral("C"));
    EXPECT_EQ(r[Item::Comment], QStringLiteral("A, B, C"));
    ADIF::ImportField(importing.record, Item::GRIDSQUARE, QStringLiteral("FN20"));
    ADIF::ImportField(importing.record, Item::GRIDSQUARE, QStringLiteral("FN31"));
    EXPECT_EQ(r[Item::GRIDSQUARE], QStringLiteral("FN20"));
    EXPECT_EQ(r.import().ImportedGridCount, 1);

    const int d = Item::APP_Varnoke_LotW_QSLRDATE;
    const struct {
        const char* before;
        const char* value;
        const char* text;
        // Zeros take back the flag but leave the earlier text. A date of seven digits is ignored,
        // so text and flag stay as they were, and month 13 stores nothing in an empty item.
        bool flagged;
    } dates[] = {{"20230704", "00000000", "2023-07-04", false}, {"", "2023-07-04", "2023-07-04", true},
                 {"", "20230704", "2023-07-04", true},           {"20230704", "2023070", "2023-07-04", true},
                 {"", "20231304", "", false}};
    for (const auto& c : dates) {
        ADIF::ClearRecord(importing.record);
        if (*c.before)
            ADIF::ImportField(importing.record, d, QString::fromLatin1(c.before));
        ADIF::ImportField(importing.record, d, QString::fromLatin1(c.value));
        EXPECT_EQ(r[d], QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(r.import().ImportedFieldValid[d], c.flagged) << c.value;
    }

    // Unlike an empty comment, an empty QTH value still marks its field as given.
    ADIF::ImportQTHField(importing.record, 5, QString());
    EXPECT_TRUE(r.import().ImportedQTHFieldValid[5]);
    // Raised by hand to show that ClearRecord leaves this flag alone, while it sets the exchange
    // rank to 100 rather than 0.
    importing.record.import().ImportedeQSLAGFlag = true;
    ADIF::ImportField(importing.record, 200, QStringLiteral("x")); // reported, nothing stored
    ADIF::ImportQTHField(importing.record, 29, QStringLiteral("x"));
    ADIF::ClearRecord(importing.record);
    EXPECT_EQ(r.import().ImportedExchangeRank, 100);
    EXPECT_TRUE(r.import().ImportedeQSLAGFlag);
    importing.record.import().ImportedeQSLAGFlag = false;
}
