#pragma once

#include <QString>

// What a credit operation (download, linking, repair, verification) asks of
// whoever runs it. The operations live below the reports and write no
// report file: the caller shows the progress, holds the abort flag and
// writes the report lines it is handed. The neutral bodies run silently.
namespace CorvelModule {

class DXCCCreditRun {
public:
    virtual ~DXCCCreditRun() = default;
    // The caption of the main window's report frame for the phase now running.
    virtual void SetCaption(const QString& caption) { (void)caption; }
    // Progress of the phase in permille (0-1000); pending events run.
    virtual void SetProgress(int permille) { (void)permille; }
    // True once the operator pressed Abort; polled between credits.
    virtual bool AbortRequested() { return false; }
    // The Abort of an earlier phase forgotten, as a phase sets up its progress.
    virtual void ClearAbort() {}
    // One line of the operation's account, in the order written.
    virtual void ReportLine(const QString& line) { (void)line; }
};

} // namespace CorvelModule
