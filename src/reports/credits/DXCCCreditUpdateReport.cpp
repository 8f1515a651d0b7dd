/*
 * Runs one credit linking pass under the report frame and turns its action lines and final
 * counters into a text report. The run hands each line to a callback that writes it to the one
 * shared report file, which is opened lazily, and fills a tally that the report reads by
 * reference. After the run the displays are refreshed, the summary is appended and the file is
 * opened for the operator. A failed run keeps its lines but gets no summary.
 */
#include "reports/credits/DXCCCreditReports.h"

#include "awards/window/AwardProgressDisplays.h"
#include "awards/credits/DXCCCreditLinking.h"
#include "common/ErrorLog.h"
#include "common/Options.h"
#include "common/ReportFiles.h"
#include "common/Utc.h"
#include "common/WebShell.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/logfile/LogSession.h"
#include "platform/forms/EventLoop.h"
#include "reports/ReportFile.h"
#include "reports/credits/DXCCCreditReportHead.h"
#include "reports/credits/FrameCreditRun.h"

#include <stdexcept>

namespace CorvelModule {

namespace {

// The update report: opened with its long header at the first action line,
// or with the short header by the closing part when no line came.
class UpdateReport {
public:
    UpdateReport(int kind, const DXCCCreditUpdateTally& tally) : kind_(kind), tally_(tally) {}
    // Covers the early returns of the run too; after finish() the file is already closed here.
    ~UpdateReport() { TheReportFile().close(); }

    // Built from the tally's start, so that must be set before the first line arrives. The file
    // written and the one opened for the operator then carry the same date even when a run passes
    // midnight.
    QString pathname() const {
        return DefaultReportPathname(Options::MyCallsign(),
                                     QStringLiteral("DXCC Credit ") + DXCCCreditUpdateReportWord(kind_), tally_.start,
                                     QStringLiteral(".txt"));
    }

    // One action line (ReportDXCCCreditUpdate); its failures are reported
    // and the line is lost.
    void actionLine(const QString& line) {
        try {
            ReportFile& file = TheReportFile();
            // The open file doubles as the mark that the header is written. When opening fails,
            // the throw loses this line and the next one tries again.
            if (!file.isOpen()) {
                open();
                WriteDXCCCreditReportHead(file, Options::MyCallsign(),
                                          QStringLiteral("DXCC Credit ") + DXCCCreditUpdateReportWord(kind_) +
                                              QStringLiteral(" Actions"),
                                          tally_.start, DXCCCreditUpdateHeadings());
            }
            file.writeLine(line);
            file.writeLine(QString());
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("CorvelModule.ReportDXCCCreditUpdate"));
        }
    }

    // The closing part: the short header when no line was written, and the
    // summary.
    void finish(double now) {
        ReportFile& file = TheReportFile();
        if (file.isOpen()) {
            // These follow the blank line that ended the last entry, so five stand before the
            // summary.
            for (int i = 0; i < 4; ++i)
                file.writeLine(QString());
        } else {
            // A failure here is not caught in this class but goes to the caller, unlike one in
            // actionLine().
            open();
            file.writeLine(Options::MyCallsign().toUpper() + QStringLiteral(" DXCC Credit ") +
                           DXCCCreditUpdateProgressWord(kind_) + QStringLiteral(" Actions ") +
                           ReportDateFormat(now, QString()));
            file.writeLine(QString());
            file.writeLine(label(QStringLiteral("Log file")) + QStringLiteral("= ") + Options::LogPathname());
            file.writeLine(QString());
            file.writeLine(label(QStringLiteral("DXCC Account")) + QStringLiteral("= ") + Options::DXCCAccount());
            file.writeLine(QString());
            file.writeLine(QString());
        }
        const DXCCCreditUpdateCounters& n = tally_.counters;
        const auto count = [&](const char* text, int value) { file.writeLine(summaryLine(text, value)); };
        count("Total DXCC Credits", tally_.total);
        file.writeLine(QString());
        count("DXCC Credits already linked", n.alreadyLinked);
        count("DXCC Credits already marked as duplicates", n.alreadyDuplicate);
        file.writeLine(QString());
        if (kind_ == AnalyzeCredits) {
            file.writeLine(QString());
            file.writeLine(QStringLiteral(
                "Results if an AutoLink operation had been performed instead of an Analyze operation"));
            file.writeLine(QString());
        }
        // The two counts must not overlap, or a credit would be subtracted twice. With 100
        // credits, 60 linked and 5 duplicates the base is 35; 20 newly linked leave 15 unlinked.
        const int unlinkedBase = tally_.total - n.alreadyLinked - n.alreadyDuplicate;
        count("DXCC Credits missing information", n.missingInformation);
        count("DXCC Credits matching no QSOs", n.matchingNone);
        count("DXCC Credits matching multiple QSOs", n.matchingMultiple);
        count("DXCC Credits matching an already linked QSO", n.matchingLinked);
        if (kind_ != CreateCreditOnlyQSOs) {
            count("DXCC Credits matching one QSO but card/LotW ambiguous", n.ambiguous);
            file.writeLine(QString());
            count("DXCC Credits newly linked", n.newlyLinked);
            // This count and the next do not enter the remainder below, which subtracts
            // newlyLinked alone.
            count("DXCC Credits newly linked with card granted new credit", n.newlyLinkedCard);
            count("DXCC Credits newly linked with LotW granted new credit", n.newlyLinkedLotW);
            file.writeLine(QString());
            count("DXCC Credits remaining unlinked", unlinkedBase - n.newlyLinked);
        } else {
            count("DXCC Credits linked to newly created credit-only QSOs", n.creditOnlyCreated);
            file.writeLine(QString());
            count("DXCC Credits remaining unlinked", unlinkedBase - n.creditOnlyCreated);
        }
        // Closed before the caller hands the path to the shell, so the viewer finds the whole
        // text.
        file.close();
    }

private:
    // Longer text is not cut but pushes the number to the right; the longest summary label has 54
    // characters, one short of the width. "Total DXCC Credits" gets 37 blanks, and a value of 42
    // then fills a 60-character line.
    static QString label(const QString& text) { return text.leftJustified(55, QLatin1Char(' '), false); }
    static QString summaryLine(const char* text, int value) {
        // A count wider than its column keeps all its digits.
        return label(QString::fromLatin1(text)) + QString::number(value).rightJustified(5, QLatin1Char(' '));
    }
    void open() {
        const QString path = pathname();
        if (!OpenReportFileForOutput(path))
            throw std::runtime_error(("unable to open the file " + path).toStdString());
    }

    int kind_;
    const DXCCCreditUpdateTally& tally_;
};

} // namespace

void RunDXCCCreditUpdate(int kind) {
    // Declared before the report, which refers to it, so that it is destroyed after it.
    DXCCCreditUpdateTally tally;
    UpdateReport report(kind, tally);
    bool done = false;
    {
        FrameCreditRun run(DXCCCreditUpdateProgressWord(kind) + QStringLiteral(" DXCC Credits"),
                           QStringLiteral("Progress of updating DXCC Award Credit"),
                           [&report](const QString& line) { report.actionLine(line); });
        UpdateDXCCCredit(kind, run, tally);
        run.end();
        // The tabs back, pending events run.
        platform::forms::doEvents();
        // Taken after the pending events have run; both flags come from the run.
        done = tally.reportDue && !tally.failed;
    }
    if (!tally.reportDue)
        return;
    if (kind != AnalyzeCredits) {
        // The grid and the current QSO's boxes show what the run wrote.
        logSession().display().announceQSOsChanged();
        logDisplayNotices().reloadCurrentQSO();
    }
    if (!done) {
        // The error exit: the lines written stay, without the summary.
        TheReportFile().close();
        return;
    }
    try {
        // Sorting and filtering come inside the try and before the summary, so a failure in either
        // leaves the report without one. The current filter is passed back in, which keeps the
        // operator's choice.
        SortDXCCCredits();
        FilterDXCCCredit(GetDXCCCreditFilter());
        const QString path = report.pathname();
        report.finish(UTC::CurrentTime());
        Common::RunShellExecute(QStringLiteral("Open"), path);
    } catch (const std::exception& e) {
        // Closes the file before the error is reported instead of leaving that to the destructor.
        TheReportFile().close();
        Common::ReportError(e, QStringLiteral("CorvelModule.UpdateDXCCCredit, State = 5"));
    }
}

} // namespace CorvelModule
