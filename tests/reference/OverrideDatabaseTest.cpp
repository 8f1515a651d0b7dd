// The entity-lookup sibling's override database: opened with its retries,
// its fields read by position, and opened again on the sibling's notice.
#include "EntityFixture.h"

#include "reference/entities/OverrideDatabase.h"

#include <QFile>

using namespace entitytest;

namespace {

// The override module keeps its database, wait function and pathname outside the fixture, so SetUp
// and TearDown put back what a test changes.
class OverrideDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Common::Initialize(log.file(qs("ErrorLog.txt")));
        Common::SetDebug(true);
        // The function given here stands in for the real pause between tries, so the tests do not
        // sleep. It notes each requested time and tells onWait how many waits there have been,
        // which lets a test change the files between two tries.
        OverrideModule::SetOpenRetryWait([this](int ms) {
            waited << ms;
            if (onWait)
                onWait(static_cast<int>(waited.size()));
        });
    }
    void TearDown() override {
        OverrideModule::CloseOverrideDatabase();
        // The wait function captures this fixture, so it has to be taken back before the fixture
        // is destroyed.
        OverrideModule::SetOpenRetryWait(nullptr);
        Common::SetDebug(false);
    }
    QString errorLog() const {
        QFile f(Common::ErrorLogPathname());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // An override file of the first `fields` positions with one row.
    QString overrides(const char* name, int fields, const char* callsign) {
        // Columns are taken in order from the module's own definitions, so a smaller count gives
        // an older layout: 17 positions lack the last two that 19 have. The blank in " 291" is
        // there to show that field text is trimmed.
        const QString path = dir.file(qs(name));
        std::vector<dao::FieldInfo> defs;
        for (int i = 0; i < fields; ++i) {
            const auto d = OverrideDefinitions::Definition(i);
            defs.push_back(dao::FieldInfo::make(d.FieldName, d.FieldType,
                                                d.FieldType == dao::FieldType::Memo ? 0 : d.FieldSize));
        }
        TableSpec t{qs("Overrides"), defs, {qs("Callsign")}, {}, qs("OverrideIndex")};
        t.rows.push_back({{qs("Callsign"), qs(callsign)}, {qs("EntityCode"), qs(" 291")}, {qs("CQ"), qs("5")}});
        writeDatabase(path, {t});
        return path;
    }
    testsupport::TempDir dir;
    testsupport::TempDir log;
    QList<int> waited;
    std::function<void(int)> onWait;
};

TEST_F(OverrideDatabaseTest, OldAndNewLayoutsReadByPosition) {
    // The 17-column file opens normally, but the POTA/SOTA flag stays off; the 19-column file
    // below turns it on.
    OverrideModule::OpenOverrideDatabase(overrides("old.mdb", 17, "K1ABC"));
    ASSERT_TRUE(OverrideModule::GetOverrideDatabaseOpen());
    EXPECT_FALSE(OverrideModule::GetOverridePOTASOTA());
    // The index finds K1ABC from lower-case text.
    OverrideModule::OverrideRecordset().seek(qs("="), dao::Value(qs("k1abc")));
    ASSERT_FALSE(OverrideModule::OverrideRecordset().noMatch());
    EXPECT_EQ(OverrideModule::OverrideFieldText(1), qs("291")); // trimmed
    EXPECT_EQ(OverrideModule::OverrideFieldText(3), qs("5"));
    EXPECT_EQ(OverrideModule::OverrideFieldText(17), QString()); // a position the file lacks

    // The new file is opened without closing the old one first; the open itself replaces it.
    OverrideModule::OpenOverrideDatabase(overrides("new.mdb", 19, "K1ABC"));
    EXPECT_TRUE(OverrideModule::GetOverridePOTASOTA());
    EXPECT_TRUE(waited.isEmpty());
}

TEST_F(OverrideDatabaseTest, AFileThatCannotBeOpenedIsTriedElevenTimes) {
    const QString good = overrides("good.mdb", 19, "K1ABC");
    const QString late = dir.file(qs("late.mdb"));
    OverrideModule::OpenOverrideDatabase(late);
    // Ten waits of 200 ms lie between eleven tries: there is no wait after the last failure.
    EXPECT_EQ(waited, QList<int>(10, 200));
    EXPECT_FALSE(OverrideModule::GetOverrideDatabaseOpen());
    EXPECT_EQ(errorLog().count(qs("OverrideModule.OpenOverrideDatabase, Retry = ")), 11);
    EXPECT_TRUE(errorLog().contains(qs("OverrideModule.OpenOverrideDatabase, Retry = 11: ")));
    EXPECT_EQ(errorLog().count(qs("OverrideModule.OpenOverrideDatabase unable to open Override database")), 1);
    EXPECT_FALSE(errorLog().contains(qs("program error")));

    // The file comes on the third try; the failed pathname was kept.
    waited.clear();
    // The second wait follows the second failed try, so the copied file is there for the third.
    onWait = [&](int n) {
        if (n == 2)
            QFile::copy(good, late);
    };
    // An empty pathname means the one used last, which is kept even though opening it failed.
    OverrideModule::OpenOverrideDatabase(QString());
    EXPECT_EQ(waited.size(), 2);
    EXPECT_TRUE(OverrideModule::GetOverrideDatabaseOpen());
    // The log runs on from the first part: eleven failures there and two more here, the third try
    // being successful.
    EXPECT_EQ(errorLog().count(qs("OverrideModule.OpenOverrideDatabase, Retry = ")), 11 + 2);
    EXPECT_TRUE(errorLog().contains(qs("OverrideModule.OpenOverrideDatabase complete, OverridePOTASOTA = True")));
}

TEST_F(OverrideDatabaseTest, TheSiblingsNoticeOpensTheChangedFileAgain) {
    // A notice without an open database must not start the retries, hence no waits.
    OverrideModule::UpdateOverrides(); // nothing open: nothing happens
    EXPECT_FALSE(OverrideModule::GetOverrideDatabaseOpen());
    EXPECT_TRUE(waited.isEmpty());

    const QString path = overrides("sib.mdb", 17, "K1ABC");
    OverrideModule::OpenOverrideDatabase(path);
    ASSERT_TRUE(OverrideModule::GetOverrideDatabaseOpen());
    // The sibling puts a new file in the place of the open one.
    const QString next = overrides("next.mdb", 19, "W1AW");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(next, path));
    OverrideModule::UpdateOverrides();
    ASSERT_TRUE(OverrideModule::GetOverrideDatabaseOpen());
    EXPECT_TRUE(OverrideModule::GetOverridePOTASOTA());
    OverrideModule::OverrideRecordset().seek(qs("="), dao::Value(qs("W1AW")));
    EXPECT_FALSE(OverrideModule::OverrideRecordset().noMatch());
}

TEST_F(OverrideDatabaseTest, AFileWithoutTheTableStaysClosed) {
    const QString path = dir.file(qs("bare.mdb"));
    // The file itself is a valid database, so the failure comes after it is opened, when the
    // Overrides table is looked for. The module must then report itself closed.
    writeDatabase(path, {TableSpec{qs("Other"), {textField("X")}, {}, {}}});
    OverrideModule::OpenOverrideDatabase(path);
    EXPECT_FALSE(OverrideModule::GetOverrideDatabaseOpen());
    EXPECT_FALSE(OverrideModule::GetOverridePOTASOTA());
    EXPECT_TRUE(errorLog().contains(qs("in module OverrideModule.OpenOverrideDatabase, State = 10")));
    // Closing what never finished opening does nothing.
    OverrideModule::CloseOverrideDatabase();
    EXPECT_FALSE(errorLog().contains(qs("OverrideModule.CloseOverrideDatabase")));
}

} // namespace
