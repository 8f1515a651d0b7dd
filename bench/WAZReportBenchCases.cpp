// The WAZ progress report (HTML) and summary (text) over a whole generated
// log: one pass over a copy of the display each, the 40 x 11 x 9 cells in
// memory, the tables written from them; then the submission assembly from
// cards, LoTW and eQSL with every WAZ award sought. The files go to a folder
// beside the log and are not opened (the desktop is caught); the boxes a
// case shows are answered OK and counted. Each case gives the growth of the
// peak resident memory over what the process held when it began.
#include "WAZReportBenchCases.h"

#include "CaseTiming.h"

#include "awards/kit/AwardNeedCodes.h"
#include "common/Options.h"
#include "logdb/logfile/LogFile.h"
#include "platform/dao/Database.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reports/awardreports/WAZReports.h"
#include "reports/awardreports/WAZSubmission.h"

#include "support/UrlCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

void seekEverySlot() {
    Options::SetWAZMixedCheck(true);
    Options::SetWAZ5BandCheck(true);
    for (int band = 3; band <= 12; ++band)
        Options::SetWAZBandCheck(band, true);
    for (int mode = 15; mode <= 22; ++mode)
        Options::SetWAZModeCheck(mode, true);
    for (int band = 4; band <= 11; ++band)
        for (int mode = 15; mode <= 20; ++mode)
            Options::SetWAZBandModeCheck(WAZStatusString::GetIndex(band, mode), true);
}

// Every box answered OK and counted; other dialogs cancelled.
class CountedBoxes final : public platform::Dialogs {
public:
    CountedBoxes() { platform::Dialogs::install(this); }
    ~CountedBoxes() override { platform::Dialogs::install(nullptr); }
    int boxes = 0;

protected:
    int doMsgBox(const QString&, int, const QString&) override {
        ++boxes;
        return platform::vbOK;
    }
    QString doInputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool doFile(platform::FileRequest&, bool) override { return false; }
    QString doPickFolder(const QString&, const QString&) override { return {}; }
    std::optional<platform::FontChoice> doPickFont(const platform::FontChoice&) override { return std::nullopt; }
    std::optional<long> doPickColor(long) override { return std::nullopt; }
};

void assemble(QString& path) {
    WAZModule::GenerateWAZSubmission(2, path,
                                     WAZModule::kSubmitCards | WAZModule::kSubmitLoTW | WAZModule::kSubmitEQSL);
}

} // namespace

void RunWAZReportBenchCases(const QString& log, int rows) {
    seekEverySlot();
    dao::Database db = dao::Engine::instance().openDatabase(log);
    CorvelModule::SetLogDatabase(db);
    CorvelModule::SetLogOpen(true);
    CorvelModule::LogDisplayRecordset() = db.openRecordset(QStringLiteral("QSOs"));
    const QString folder = QFileInfo(log).absolutePath() + QStringLiteral("/waz-reports");
    QDir().mkpath(folder);
    UrlCatcher desktop; // nothing the reports finish is opened
    struct Case {
        const char* what;
        const char* file;
        void (*run)(QString&);
    };
    CountedBoxes boxes;
    for (const Case& c : {Case{"WAZ HTML progress report", "waz.htm", &WAZModule::GenerateWAZReport},
                          Case{"WAZ summary", "waz-summary.txt", &WAZModule::GenerateWAZSummary},
                          Case{"WAZ assembly, every award sought", "waz-assembly.txt", &assemble}}) {
        QString path = folder + QLatin1Char('/') + QLatin1String(c.file);
        QFile::remove(path);
        boxes.boxes = 0;
        benchmem::resetPeak();
        const double before = benchmem::statusMB("VmRSS:");
        const CaseTiming timing;
        c.run(path);
        timing.print(rows, c.what,
                     QStringLiteral("%1 KiB, peak growth %2 MB, %3 boxes")
                         .arg(QFileInfo(path).size() / 1024)
                         .arg(benchmem::statusMB("VmHWM:") - before, 0, 'f', 0)
                         .arg(boxes.boxes));
    }
    CorvelModule::LogDisplayRecordset().close();
    CorvelModule::SetLogOpen(false);
    CorvelModule::ResetOpenLog();
}
