// The installed TQSL, run under a virtual display: what it writes is what the
// version and final-status readers expect. Skipped where TQSL or xvfb-run is
// missing, or when TQSL has not ended within a minute.
#include "online/TQSL.h"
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

constexpr int kLimitMs = 60000;
const QString kTqsl = QStringLiteral("/usr/bin/tqsl");
const QString kXvfbRun = QStringLiteral("/usr/bin/xvfb-run");

class TQSLReal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo(kTqsl).isExecutable() || !QFileInfo(kXvfbRun).isExecutable())
            GTEST_SKIP() << "needs " << kTqsl.toStdString() << " and " << kXvfbRun.toStdString();
        // An empty configuration: no certificates, no station locations.
        const QString config = dir.file(QStringLiteral("tqsl"));
        QDir().mkpath(config);
        qputenv("TQSLDIR", config.toUtf8());
    }
    QStringList underDisplay(QStringList arguments) const {
        return QStringList{QStringLiteral("-a"), kTqsl} + arguments;
    }
    testsupport::TempDir dir;
};

TEST_F(TQSLReal, ItsVersionIsRead) {
    QElapsedTimer t;
    t.start();
    bool ran = false;
    const QString said = ExternalProgram::runAndRead(kXvfbRun, underDisplay({QStringLiteral("-v")}), kLimitMs, &ran);
    if (!said.contains(QLatin1String("TQSL")) && t.elapsed() >= kLimitMs)
        GTEST_SKIP() << "TQSL did not end within a minute";
    int major = 0, minor = 0;
    ASSERT_TRUE(DXQSLModule::ParseTQSLVersion(said, major, minor)) << said.toStdString();
    EXPECT_GE(major, 2);
}

TEST_F(TQSLReal, ABatchSignWithoutItsStationLocationEndsWithAFinalStatus) {
    const QString adif = dir.file(QStringLiteral("LotWUpload.ADI"));
    testsupport::writeFile(adif, "Upload\r\n<EOH>\r\n<CALL:4>W1AW<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20240101"
                                 "<TIME_ON:4>1200<EOR>\r\n");
    const QString result = dir.file(QStringLiteral("LotWResult.txt"));
    ExternalProgram tqsl;
    ASSERT_TRUE(tqsl.start(kXvfbRun,
                           underDisplay({QStringLiteral("-d"), QStringLiteral("-l"), QStringLiteral("Home"),
                                         QStringLiteral("-a"), QStringLiteral("all"), adif, QStringLiteral("-x")}),
                           result));
    QElapsedTimer t;
    t.start();
    while (tqsl.running() && t.elapsed() < kLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (tqsl.running())
        GTEST_SKIP() << "TQSL did not end within a minute";
    const QString output = QString::fromLatin1(testsupport::readFile(result));
    const int code = DXQSLModule::TQSLExitCodeOf(output);
    ASSERT_GT(code, 0) << output.toStdString();
    EXPECT_NE(DXQSLModule::TQSLErrorDescription(static_cast<qint16>(code)), QStringLiteral("unknown error code"));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("LotWUpload.tq8")))) << "nothing signed";
}

} // namespace
