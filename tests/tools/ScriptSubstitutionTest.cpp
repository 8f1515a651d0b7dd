// The placeholders of a script's file names: each replaced wherever it
// stands, in any letter case, from the run's report date and the callsigns
// configured at the moment of the call.
#include "tools/ScriptPaths.h"

#include "common/Options.h"
#include "common/ReportFiles.h"
#include "platform/core/OleDate.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class ScriptSubstitutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Options::SetOperatorCallsign(QStringLiteral("Q7ABC/P"));
        Options::SetMyCallsign(QStringLiteral("Q7XYZ"));
        Options::SetOwnerCallsign(QStringLiteral("K1\\OWN"));
    }
    void TearDown() override {
        Options::SetOperatorCallsign(QString());
        Options::SetMyCallsign(QString());
        Options::SetOwnerCallsign(QString());
        QLocale::setDefault(QLocale::c());
    }
    // A run that began just before midnight.
    const double reportDate = platform::ole::fromParts(2024, 3, 5, 23, 59, 58);
};

TEST_F(ScriptSubstitutionTest, EveryPlaceholderInAnyCase) {
    const QString reports = CorvelModule::ReportFolderName() + QLatin1Char('/');
    const struct {
        const char* text;
        QString expected;
    } cases[] = {
        {"plain.txt", QStringLiteral("plain.txt")},
        {"<date>-<DATE>-<Date>.txt", QStringLiteral("05-Mar-2024-05-Mar-2024-05-Mar-2024.txt")},
        {"<ISOdate> <ISODATE> <IsoDate> <isodate>", QStringLiteral("2024-03-05 2024-03-05 2024-03-05 2024-03-05")},
        {"<operator>_log.txt", QStringLiteral("Q7ABC-P_log.txt")},
        {"<stationcallsign> <OwnerCallsign>", QStringLiteral("Q7XYZ K1-OWN")},
        {"<REPORTSFOLDER>x <ReportsFolder>y", reports + QStringLiteral("x ") + reports + QStringLiteral("y")},
        {"<date", QStringLiteral("<date")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CorvelModule::ScriptSubstitution(QString::fromLatin1(c.text), reportDate), c.expected) << c.text;
}

// The callsigns are read at each call; an empty one leaves nothing, and a
// value holding its own placeholder ends the search after it.
TEST_F(ScriptSubstitutionTest, CallsignsAreReadAtEachCall) {
    Options::SetOperatorCallsign(QString());
    EXPECT_EQ(CorvelModule::ScriptSubstitution(QStringLiteral("<operator>_log.txt"), reportDate),
              QStringLiteral("_log.txt"));
    Options::SetOperatorCallsign(QStringLiteral("<OPERATOR>"));
    EXPECT_EQ(CorvelModule::ScriptSubstitution(QStringLiteral("<operator> <operator>"), reportDate),
              QStringLiteral("<OPERATOR> <OPERATOR>"));
    Options::SetOperatorCallsign(QStringLiteral("<isodate>"));
    EXPECT_EQ(CorvelModule::ScriptSubstitution(QStringLiteral("<operator>"), reportDate), QStringLiteral("<isodate>"))
        << "a placeholder brought in by a later one stays";
}

} // namespace
