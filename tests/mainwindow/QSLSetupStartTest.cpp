// The QSL configuration window at start-up: it is loaded hidden then, and its
// load reads TQSL's version (which offers the upload of QSOs already uploaded
// to LoTW) and the station locations of TQSL's station data file, once.
#include "MainWindowFixture.h"

#include "config/qslsetup/QSLSetup.h"
#include "config/qslsetup/lotw/QSLLoTWPage.h"
#include "online/tqsl/TQSL.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <QFile>

#include <ostream>

namespace {

class QSLSetupStartTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        savedTqslDir = qgetenv("TQSLDIR");
        testsupport::writeFile(tqslDir.file(QStringLiteral("station_data")),
                               "<StationDataFile>\n"
                               "<StationData name=\"Home\"><CALL>K1ABC</CALL></StationData>\n"
                               "<StationData name=\"Portable\"><CALL>K1ABC/P</CALL></StationData>\n"
                               "</StationDataFile>\n");
        qputenv("TQSLDIR", tqslDir.path().toUtf8());
        DXQSLModule::ResetTQSLState();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        DXQSLModule::ResetTQSLState();
        qputenv("TQSLDIR", savedTqslDir);
    }
    // TQSL as the test's stand-in (version 2.6.5), or as a script that says
    // the version given.
    void configureTqsl(const char* version = nullptr) {
        const QString tqsl = tqslDir.file(QStringLiteral("tqsl"));
        if (version)
            testsupport::writeFile(tqsl, QByteArray("#!/bin/sh\necho \"TQSL Version ") + version + "\"\n");
        else
            ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_TQSL_PATH), tqsl));
        QFile::setPermissions(tqsl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setting("Configuration", "TQSLFolder", tqsl);
    }
    static QStringList shownLocations() {
        QStringList names;
        for (int i = 0; i < qslSetup().lotwPage().TQSLStationLocation.listCount(); ++i)
            names << qslSetup().lotwPage().TQSLStationLocation.list(i);
        return names;
    }

    testsupport::TempDir tqslDir;
    QByteArray savedTqslDir;
};

TEST_F(QSLSetupStartTest, TheWindowReadsTQSLOnceWhenStartUpLoadsIt) {
    configureTqsl();
    // Made before the main window, as reading an option early does.
    QSLSetup& setup = qslSetup();
    int loads = 0;
    setup.onLoad = [&setup, &loads] {
        ++loads;
        setup.Form_Load();
    };
    start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(setup.isLoaded());
    EXPECT_FALSE(setup.visible());
    EXPECT_TRUE(setup.lotwPage().LotWDuplicateEnableCheck.enabled());
    EXPECT_EQ(DXQSLModule::LotWStationLocationNames(), QStringList({QStringLiteral("Home"), QStringLiteral("Portable")}));
    EXPECT_TRUE(shownLocations().contains(QStringLiteral("Home")));
    EXPECT_TRUE(shownLocations().contains(QStringLiteral("Portable")));
    // Showing the loaded window later loads nothing again.
    setup.show();
    setup.hide();
    EXPECT_EQ(loads, 1);
    setup.onLoad = [&setup] { setup.Form_Load(); };
}

struct TqslVersionCase {
    const char* version;
    bool offered;
};

void PrintTo(const TqslVersionCase& c, std::ostream* os) { *os << "TQSL " << c.version; }

class QSLSetupVersionTest : public QSLSetupStartTest, public ::testing::WithParamInterface<TqslVersionCase> {};

// Here the start-up makes the window itself.
TEST_P(QSLSetupVersionTest, UploadingAgainIsOfferedFromTQSL114) {
    configureTqsl(GetParam().version);
    start();
    ASSERT_TRUE(CorvelModule::LogOpen());
    EXPECT_EQ(qslSetup().lotwPage().LotWDuplicateEnableCheck.enabled(), GetParam().offered);
    EXPECT_EQ(DXQSLModule::LotWStationLocationNames(), QStringList({QStringLiteral("Home"), QStringLiteral("Portable")}));
}

INSTANTIATE_TEST_SUITE_P(Versions, QSLSetupVersionTest,
                         ::testing::Values(TqslVersionCase{"1.13.2", false}, TqslVersionCase{"1.14.0", true},
                                           TqslVersionCase{"2.0.1", true}));

} // namespace
