// What siblings ask of and hear about DXCC progress: the "getprogress"
// answer and the "updatestatus" notices.
#include "ProgressLog.h"

#include "awards/dxcc/ProgressNotices.h"
#include "awards/kit/SiblingProgressLink.h"
#include "common/Settings.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the sibling program by recording each notice as "code=status", so that a test can
// compare what was sent and in which order. The fixture fills K's row and leaves DL's blank, then
// calls the progress functions directly. One test checks the single letter answered for two
// fields, the other which entity each kind of notice is sent for.
struct StatusNotices : SiblingProgressLink {
    void QuindleUpdateStatus(const QString& code, const QString& status) override {
        sent << code + QLatin1Char('=') + status;
    }
    QStringList sent;
};

class ProgressNoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = testsupport::makeProgressLog(dir.path() + QStringLiteral("/notices.mdb"), {{"291", "K"}, {"230", "DL"}});
        dao::Recordset progress = CorvelModule::GetProgressRecordset();
        // K was given first, so the first row is K's; the expected answers for K depend on it.
        progress.moveFirst();
        progress.edit();
        progress.setValue(7, QStringLiteral("F"));  // 20 m confirmed
        progress.setValue(15, QStringLiteral("V")); // CW verified
        progress.setValue(14, QStringLiteral("R")); // phone requested
        // This text of 44 letters is what the notice for entity 291 carries as its status.
        progress.setValue(18, QString(44, QLatin1Char('W')));
        progress.update();
    }
    void TearDown() override {
        // The saved entity is blanked again because the notice test expects none to be set when it
        // starts.
        Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("General"), QStringLiteral("CurrentDXCCID"),
                            QString());
        testsupport::closeProgressLog();
    }
    testsupport::TempDir dir;
    dao::Database db;
    StatusNotices notices;
    // Declared after notices, so the link is made once its target exists and is destroyed before
    // it.
    ScopedLink<SiblingProgressLink> link{notices};
};

// The weaker of the two fields decides: F with V gives F, and F with a requested phone slot gives
// W. An empty slot, a text that is no number and a field number out of range give U, while a
// prefix without a row gives "?".
TEST_F(ProgressNoticesTest, GetProgressAnswersForTwoFieldsInEitherOrder) {
    const struct {
        const char* prefix;
        const char* first;
        const char* second;
        const char* answer;
    } cases[] = {
        {"XX", "7", "15", "?"}, {"K", "7", "15", "F"},  {"K", "15", "7", "F"}, {"k", "7", "14", "W"},
        {"K", "7", "16", "U"},  {"K", "abc", "7", "U"}, {"K", "25", "7", "U"}, {"DL", "7", "15", "U"},
        {"K' OR ''='", "7", "15", "?"}, // a prefix is a value, never part of the criterion
    };
    for (const auto& c : cases)
        EXPECT_EQ(CorvelModule::GetProgress(QString::fromLatin1(c.prefix), QString::fromLatin1(c.first),
                                            QString::fromLatin1(c.second))
                      .toString(),
                  QString::fromLatin1(c.answer))
            << c.prefix << " " << c.first << " " << c.second;
}

TEST_F(ProgressNoticesTest, NoticesGoForTheRowAskedForOnly) {
    CorvelModule::UpdateQuindleEntityProgress(QStringLiteral("999"));
    CorvelModule::UpdateQuindleProgress(); // the sibling shows no entity
    EXPECT_TRUE(notices.sent.isEmpty());

    CorvelModule::UpdateQuindleEntityProgress(QStringLiteral("230"));
    // No entity is named here, so this call repeats the one from the call before it, which
    // explains the second "230=". DL's status is empty, yet its notice is still sent.
    CorvelModule::UpdateQuindleCurrentEntityProgress();
    Common::SaveSetting(QStringLiteral("Quindle"), QStringLiteral("General"), QStringLiteral("CurrentDXCCID"),
                        QStringLiteral("291"));
    CorvelModule::UpdateQuindleProgress();
    EXPECT_EQ(notices.sent, QStringList({QStringLiteral("230="), QStringLiteral("230="),
                                         QStringLiteral("291=") + QString(44, QLatin1Char('W'))}));
}

} // namespace
