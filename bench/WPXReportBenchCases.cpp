// The WPX progress report and the WAZ credits report over a whole generated
// log: one pass each (the WPX report over the displayed QSOs in prefix
// order, the credits report over a copy of the display, keeping the first
// verified QSO of each award and zone). The work copy has every QSO whose
// card came verified for WAZ, so that the credits report lists QSOs. The
// files go to the report folder and are not opened (the desktop is caught).
#include "LogCopy.h"
#include "WASWPXBenchCases.h"

#include "CaseTiming.h"

#include "awards/kit/AwardNeedCodes.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"
#include "platform/dao/WriteBatch.h"
#include "reports/awardreports/WAZCredits.h"
#include "reports/awardreports/WPXReports.h"
#include "reference/ModeTable.h"
#include "platform/sys/Paths.h"

#include "support/UrlCatcher.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The mode table and its SQL lists as start-up fills them from the generated
// mode file (the windows whose mode selectors start-up also fills are not
// made here).
void loadModes() {
    CorvelModule::ResetModeTableState();
    CorvelModule::OpenModeLists();
    CorvelModule::InitializeMode(QStringLiteral("AM"), false, QStringLiteral("DXCC_Phone, WPX_Phone"));
    CorvelModule::InitializeMode(QStringLiteral("FM"), false, QStringLiteral("DXCC_Phone, WPX_Phone"));
    CorvelModule::InitializeMode(QStringLiteral("PSK31"), false,
                                 QStringLiteral("DXCC_RTTY, WAZ_Digital, PSK, WPX_DIGITAL, WAS_DIGITAL"));
    QFile file(platform::sys::readablePath(QStringLiteral("Databases/DefaultModes.txt")));
    if (file.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'))) {
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            if (comma > 0)
                CorvelModule::InitializeMode(line.left(comma).trimmed(), false, line.mid(comma + 1).trimmed());
        }
    CorvelModule::CloseModeLists();
}

void seekEveryAward() {
    Options::SetWPXCheck(true);
    for (int i = 0; i <= 10; ++i)
        Options::SetWPXBandCheck(i, true);
    for (int i = 1; i <= 3; ++i)
        Options::SetWPXModeCheck(i, true);
    Options::SetWAZMixedCheck(true);
    for (int band = 3; band <= 12; ++band)
        Options::SetWAZBandCheck(band, true);
    for (int mode = 15; mode <= 20; ++mode)
        Options::SetWAZModeCheck(mode, true);
    for (int band = 4; band <= 11; ++band)
        for (int mode = 15; mode <= 20; ++mode)
            Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(band, mode), true);
}

} // namespace

void RunWPXReportBenchCases(const QString& cached, const QString& work, int rows) {
    loadModes();
    seekEveryAward();
    benchlog::freshCopy(cached, work);
    QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
    dao::Database db = dao::Engine::instance().openDatabase(work);
    {
        dao::WriteBatch batch(db);
        dao::Recordset cards = db.openRecordset(QStringLiteral("QSOs"), QStringLiteral("QSL_Rcvd = 'Y'"));
        for (cards.moveFirst(); !cards.eof(); cards.moveNext()) {
            cards.edit();
            cards.setValue(QStringLiteral("WAZVerified"), QStringLiteral("V"));
            cards.update();
        }
        batch.end();
    }
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogOpen(true);
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    UrlCatcher desktop; // nothing the reports finish is opened
    {
        QString path = QFileInfo(work).absolutePath() + QStringLiteral("/wpx-progress.txt");
        QFile::remove(path);
        const CaseTiming timing;
        WPXModule::GenerateWPXProgressReport(path);
        timing.print(rows, "WPX progress report", QString::number(QFileInfo(path).size() / 1024) + QStringLiteral(" KiB"),
                     true);
    }
    {
        const qsizetype before = desktop.paths().size();
        const CaseTiming timing;
        WAZModule::GenerateWAZCredits();
        const QStringList written = desktop.paths().mid(before);
        qint64 bytes = 0;
        for (const QString& opened : written)
            bytes += QFileInfo(opened).size();
        timing.print(rows, "WAZ credits report (65 awards)",
                     QString::number(written.size()) + QStringLiteral(" files, ") +
                         QString::number(bytes / 1024) + QStringLiteral(" KiB"),
                     true);
    }
    CorvelModule::LogDisplayRecordset().close();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
    db = dao::Database();
    QFile::remove(work);
}
