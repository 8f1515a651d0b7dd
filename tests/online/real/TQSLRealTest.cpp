// The installed TQSL, run under a virtual display: what it writes is what the
// version and final-status readers expect. Skipped where TQSL or xvfb-run is
// missing, or when TQSL has not ended within a minute.
#include "online/tqsl/TQSL.h"
#include "platform/sys/ExternalProgram.h"

#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using platform::sys::ExternalProgram;

namespace {

// Each start of TQSL gets this long, in milliseconds. Reaching the limit leads to a skip, not a
// failure, since a slow machine says nothing about the readers.
constexpr int kLimitMs = 60000;
const QString kTqsl = QStringLiteral("/usr/bin/tqsl");
const QString kXvfbRun = QStringLiteral("/usr/bin/xvfb-run");

class TQSLReal : public ::testing::Test {
protected:
    // A skip here returns at once and keeps the test body from running, so nothing below it is set
    // up.
    void SetUp() override {
        if (!QFileInfo(kTqsl).isExecutable() || !QFileInfo(kXvfbRun).isExecutable())
            GTEST_SKIP() << "needs " << kTqsl.toStdString() << " and " << kXvfbRun.toStdString();
        // An empty configuration: no certificates, no station locations.
        const QString config = dir.file(QStringLiteral("tqsl"));
        QDir().mkpath(config);
        // Child processes inherit the variable, so TQSL works in the temporary folder and not in
        // the user's own configuration. Each test sets it again to its own folder.
        qputenv("TQSLDIR", config.toUtf8());
    }
    // The first -a belongs to xvfb-run and makes it pick a free display number. What follows the
    // program's path goes to TQSL.
    QStringList underDisplay(QStringList arguments) const {
        return QStringList{QStringLiteral("-a"), kTqsl} + arguments;
    }
    // A batch sign of one QSO with the station location "Home", run to its
    // end: what TQSL wrote to its result file; false when it did not end
    // within the limit.
    bool signAtHome(QString& output) {
        const QString adif = dir.file(QStringLiteral("LotWUpload.ADI"));
        testsupport::writeFile(adif, "Upload\r\n<EOH>\r\n<CALL:4>W1AW<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20240101"
                                     "<TIME_ON:4>1200<EOR>\r\n");
        const QString result = dir.file(QStringLiteral("LotWResult.txt"));
        ExternalProgram tqsl;
        // The options keep TQSL from waiting for an answer nobody can give: -d drops the date
        // range dialog, -a all settles what to do with QSOs signed before, and -x runs it as a
        // batch that exits when done.
        EXPECT_TRUE(tqsl.start(kXvfbRun,
                               underDisplay({QStringLiteral("-d"), QStringLiteral("-l"), QStringLiteral("Home"),
                                             QStringLiteral("-a"), QStringLiteral("all"), adif, QStringLiteral("-x")}),
                               result));
        QElapsedTimer t;
        t.start();
        // Events are processed while waiting, in turns of at most 50 ms, so the end of the program
        // is noticed soon and the limit is still checked.
        while (tqsl.running() && t.elapsed() < kLimitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (tqsl.running())
            return false;
        // Latin-1 turns every byte into one character, so no output is lost to decoding.
        output = QString::fromLatin1(testsupport::readFile(result));
        return true;
    }
    testsupport::TempDir dir;
};

TEST_F(TQSLReal, ItsVersionIsRead) {
    QElapsedTimer t;
    t.start();
    bool ran = false;
    const QString said = ExternalProgram::runAndRead(kXvfbRun, underDisplay({QStringLiteral("-v")}), kLimitMs, &ran);
    // Skips only when the time ran out and no version text came. A run that ended early with other
    // output goes on and fails at the parser.
    if (!said.contains(QLatin1String("TQSL")) && t.elapsed() >= kLimitMs)
        GTEST_SKIP() << "TQSL did not end within a minute";
    int major = 0, minor = 0;
    ASSERT_TRUE(DXQSLModule::ParseTQSLVersion(said, major, minor)) << said.toStdString();
    EXPECT_GE(major, 2);
}

// The configuration is empty, so "Home" does not exist. TQSL must still end with a status above 0,
// and one that the description table knows.
TEST_F(TQSLReal, ABatchSignWithoutItsStationLocationEndsWithAFinalStatus) {
    QString output;
    if (!signAtHome(output))
        GTEST_SKIP() << "TQSL did not end within a minute";
    const int code = DXQSLModule::TQSLExitCodeOf(output);
    ASSERT_GT(code, 0) << output.toStdString();
    EXPECT_NE(DXQSLModule::TQSLErrorDescription(static_cast<qint16>(code)), QStringLiteral("unknown error code"));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("LotWUpload.tq8")))) << "nothing signed";
}

TEST_F(TQSLReal, ALocationWithoutACallsignCertificateGivesTQSLsOwnReason) {
    // Written before signing and under the name passed with -l, so the location is found this
    // time. There is still no certificate for K1ABC, and that becomes the reason for the failure.
    testsupport::writeFile(dir.file(QStringLiteral("tqsl/station_data")),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<StationDataFile>\n"
                           "  <StationData name=\"Home\">\n    <CALL>K1ABC</CALL>\n    <DXCC>291</DXCC>\n"
                           "    <GRIDSQUARE>FN31</GRIDSQUARE>\n  </StationData>\n</StationDataFile>\n");
    QString output;
    if (!signAtHome(output))
        GTEST_SKIP() << "TQSL did not end within a minute";
    EXPECT_EQ(DXQSLModule::TQSLExitCodeOf(output), 8) << output.toStdString();
    EXPECT_TRUE(DXQSLModule::TQSLReasonOf(output).startsWith(
        QStringLiteral("There are no valid callsign certificates for callsign K1ABC")))
        << output.toStdString();
}

} // namespace
