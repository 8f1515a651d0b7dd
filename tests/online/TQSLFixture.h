#pragma once

#include "OnlineFixture.h"

#include "online/tqsl/LotWUploadForm.h"
#include "online/tqsl/TQSL.h"
#include "reference/BandTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// A LoTW upload test: the stand-in of TQSL installed as "tqsl" in the test's
// folder (its scenario file and its log of runs beside it), TQSL's
// station_data there too, and a short wait for one QSO.
class TQSLTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        tqsl = dir.file(QStringLiteral("tqsl"));
        QFile::copy(QStringLiteral(FAKE_TQSL_PATH), tqsl);
        QFile::setPermissions(tqsl, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Options::SetTQSLFolder(tqsl);
        qputenv("TQSLDIR", dir.path().toUtf8());
        DXQSLModule::ResetTQSLState();
        DXQSLModule::InitializeLotWUploads();
        DXQSLModule::SetLotWUploadWaitPassMs(5);
        Options::SetTQSLStationLocation(QStringLiteral("Home"));
        Options::SetStationLocationCallsign(QStringLiteral("K1ABC"));
        const QString bands = dir.file(QStringLiteral("Bands.txt"));
        testsupport::writeFile(bands, "20M,14,14.35\n2M,144,148\n70CM,420,450\n");
        CorvelModule::LoadBandTable(bands);
    }
    void TearDown() override {
        waitIdle();
        DXQSLModule::ResetTQSLState();
        DXQSLModule::SetLotWUploadWaitPassMs(0);
        qunsetenv("TQSLDIR");
        CorvelModule::ResetBandTableState();
        OnlineTest::TearDown();
    }

    // The scenario of the next runs ("key=value" lines, FakeTqsl.cpp).
    void scenario(const QString& lines) { testsupport::writeFile(dir.file(QStringLiteral("scenario.txt")), lines.toUtf8()); }
    // The arguments of every run so far.
    QList<QStringList> runs() const {
        QList<QStringList> all;
        QFile log(dir.file(QStringLiteral("tqsl.log")));
        if (!log.open(QIODevice::ReadOnly))
            return all;
        for (const QByteArray& line : log.readAll().split('\n'))
            if (!line.isEmpty())
                all << QString::fromUtf8(line).split(u'\t');
        return all;
    }
    // Runs events until TQSL is followed no more (or 20 s pass).
    static void waitIdle() {
        QElapsedTimer t;
        t.start();
        while (DXQSLModule::GetTQSLOperation() != DXQSLModule::TQSLOperationCode::Idle && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    static QString fileText(const QString& path) { return QString::fromLatin1(contents(path)); }

    // A QSO as the item boxes give it.
    static QSORecord qso(const QString& call = QStringLiteral("W1AW")) {
        QSORecord q;
        q[Item::Call] = call;
        q[Item::QSO_Begin] = QStringLiteral("2024-03-05 07:03:09");
        q[Item::Mode] = QStringLiteral("CW");
        q[Item::Band] = QStringLiteral("20M");
        q[Item::Freq] = QStringLiteral("14.025");
        q[Item::FREQ_RX] = QStringLiteral("0");
        q[Item::STATION_CALLSIGN] = QStringLiteral("K1ABC");
        return q;
    }

    QString tqsl;
};
