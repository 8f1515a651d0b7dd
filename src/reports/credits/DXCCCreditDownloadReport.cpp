// The DXCC credit download under the report frame, and its download report:
// the head line, every note of the run and the closing summary.
#include "reports/credits/DXCCCreditReports.h"

#include "awards/credits/DXCCCreditDownload.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/WebShell.h"
#include "platform/core/Clock.h"
#include "reports/ReportFile.h"
#include "reports/credits/FrameCreditRun.h"

namespace CorvelModule {

namespace {

// The report of one download: created by its first note (whose UTC time
// names and heads it), closed when the run ends.
class DownloadReport {
public:
    ~DownloadReport() { close(); }

    void note(const QString& text) {
        try {
            ReportFile& file = TheReportFile();
            if (notes_ == 0) {
                const QDateTime now = platform::Clock::current().nowUtc();
                const QString path = ReportFolderName() + QLatin1Char('/') + Common::Safefilename(Options::MyCallsign()) +
                                     QStringLiteral(" DXCC Credit Download Report") +
                                     now.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt");
                if (!file.open(path, false))
                    throw std::runtime_error(("cannot write the report " + path).toStdString());
                pathname_ = path;
                file.writeLine(QStringLiteral("DXCC Credit Download Results, ") +
                               now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" Z"));
                file.writeLine(QString());
                file.writeLine(QString());
            }
            file.writeLine(text);
            ++notes_;
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.ReportDXCCDownloadNote"));
        }
    }

    // Closes the report and, when asked and a note was written, opens it for
    // the operator.
    void finish(bool show) {
        close();
        if (show && notes_ > 0)
            Common::RunShellExecute(QStringLiteral("Open"), pathname_);
    }

private:
    void close() {
        if (!pathname_.isEmpty() && TheReportFile().isOpen() && TheReportFile().pathname() == pathname_)
            TheReportFile().close();
    }

    int notes_ = 0;
    QString pathname_;
};

} // namespace

void RunDXCCCreditDownload() {
    DownloadReport report;
    DXCCCreditDownloadOutcome outcome;
    {
        FrameCreditRun run(QStringLiteral("Pass 1 of 2, phase 1 of 3: downloading DXCC Award Credits"),
                           QStringLiteral("Progress of DXCC Award Credit downloading"),
                           [&report](const QString& line) { report.note(line); });
        DownloadDXCCCredit(run, outcome);
        run.end();
    }
    report.finish(outcome.reachedEnd);
}

} // namespace CorvelModule
