// The date every report prints: the three forms of the report date format,
// the time formats with their leading blank, the locale's month names and
// time separator, and the empty text of a missing choice or a bad date.
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "ErrorLogProbe.h"
#include "platform/core/OleDate.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class ReportDateFormatTest : public ::testing::Test {
protected:
    void SetUp() override { Options::resetNeutralStore(); }
    void TearDown() override {
        Options::resetNeutralStore();
        QLocale::setDefault(QLocale::system());
    }
};

const double kJan2 = platform::ole::fromParts(2020, 1, 2, 14, 5, 9);
const double kMar15 = platform::ole::fromParts(2021, 3, 15, 23, 59, 59);

TEST_F(ReportDateFormatTest, EachFormWithEachTimeFormat) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        int choice;
        double date;
        const char* time;
        const char* expected;
    } cases[] = {
        {0, kJan2, "", "02-Jan-2020"},
        {0, kJan2, " hh:nn", "02-Jan-2020 14:05"},
        {0, kMar15, " hh:nn:ss", "15-Mar-2021 23:59:59"},
        {1, kJan2, "", "02-Jan-2020"},
        {1, kJan2, " hh:nn", "02-Jan-2020 14:05"},
        {1, kJan2, " hh:nn:ss", "02-Jan-2020 14:05:09"},
        // The "0" goes before one-digit days only.
        {1, kMar15, "", "15-Mar-2021"},
        {1, platform::ole::fromDate(2021, 12, 9), " hh:nn", "09-Dec-2021 00:00"},
        {1, platform::ole::fromDate(2021, 12, 10), "", "10-Dec-2021"},
        // ISO: one blank after the date, so two before a time.
        {2, kJan2, "", "2020-01-02 "},
        {2, kJan2, " hh:nn", "2020-01-02  14:05"},
        {2, kMar15, " hh:nn:ss", "2021-03-15  23:59:59"},
        // Four-digit years in the local and ISO forms, the plain number in the English one.
        {0, platform::ole::fromDate(101, 1, 1), "", "01-Jan-0101"},
        {1, platform::ole::fromDate(101, 1, 1), "", "01-Jan-101"},
        {2, platform::ole::fromDate(101, 1, 1), "", "0101-01-01 "},
        // No button set, or no button of that index: nothing.
        {-1, kJan2, "", ""},
        {-1, kJan2, " hh:nn", ""},
        {3, kJan2, " hh:nn", ""},
    };
    for (const auto& c : cases) {
        Options::SetReportDateFormatButton(c.choice);
        EXPECT_EQ(CorvelModule::ReportDateFormat(c.date, QString::fromLatin1(c.time)), QString::fromLatin1(c.expected))
            << "choice " << c.choice << ", time format \"" << c.time << "\"";
    }
}

TEST_F(ReportDateFormatTest, UntilAChoiceIsMadeTheLocalFormApplies) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(Options::ReportDateFormatButton(), 0);
    EXPECT_EQ(CorvelModule::ReportDateFormat(kJan2, QStringLiteral(" hh:nn")), QStringLiteral("02-Jan-2020 14:05"));
}

TEST_F(ReportDateFormatTest, TheLocalFormTakesTheLocalesMonthsAndTimeSeparator) {
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    Options::SetReportDateFormatButton(0);
    const QString december = CorvelModule::ReportDateFormat(platform::ole::fromDate(2021, 12, 15), QString());
    EXPECT_TRUE(december.startsWith(QStringLiteral("15-Dez"))) << december.toStdString();
    EXPECT_TRUE(december.endsWith(QStringLiteral("-2021"))) << december.toStdString();
    // The English form is English in every locale.
    Options::SetReportDateFormatButton(1);
    EXPECT_EQ(CorvelModule::ReportDateFormat(platform::ole::fromDate(2021, 12, 15), QString()),
              QStringLiteral("15-Dec-2021"));

    // A locale whose times read "14.05" separates the time parts with its dot.
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(CorvelModule::ReportDateFormat(kJan2, QStringLiteral(" hh:nn:ss")), QStringLiteral("02-Jan-2020 14.05.09"));
    Options::SetReportDateFormatButton(2);
    EXPECT_EQ(CorvelModule::ReportDateFormat(kJan2, QStringLiteral(" hh:nn")), QStringLiteral("2020-01-02  14.05"));
}

TEST_F(ReportDateFormatTest, ADateThatCannotBeShownGivesEmptyTextAndAnErrorLine) {
    ErrorLogProbe log;
    for (const double bad : {std::nan(""), 1e12, -1e9}) {
        for (const int choice : {0, 1, 2}) {
            Options::SetReportDateFormatButton(choice);
            EXPECT_EQ(CorvelModule::ReportDateFormat(bad, QStringLiteral(" hh:nn")), QString()) << bad;
        }
    }
    EXPECT_EQ(log.count(QStringLiteral("CorvelModule.ReportDateFormat")), 9);
}

} // namespace
