/*
 * Connects the award windows to the report generators without those windows including the report
 * headers. Two adapter classes implement the link interfaces and forward each call to the module
 * that does the work. InstallReportsLinks registers one object of each, which must happen before a
 * window calls through its link.
 */
#include "reports/ReportsLinks.h"

#include "awards/window/AwardReportsLink.h"
#include "awards/dxcc/DXCCSummaryLink.h"
#include "reports/DXCCSummary.h"
#include "reports/ProgressTableReports.h"
#include "reports/awardreports/IOTAReports.h"
#include "reports/awardreports/MarathonReport.h"
#include "reports/awardreports/VUCCReports.h"
#include "reports/submission/DXCCSubmission.h"
#include "reports/awardreports/WAZReports.h"
#include "reports/credits/DXCCCreditReports.h"

namespace {

class AwardReports final : public AwardReportsLink {
public:
    bool GenerateWAZProgressTableReport() override {
        WAZModule::GenerateWAZProgressTableReport();
        // The true here and in the other forwarding methods says only that the call returned; the
        // generator's own outcome is not passed on.
        return true;
    }
    void GenerateIotaReport(int kind, const QString& pathname) override {
        // The pathname is const, so the generator works on a copy, and a path it changes does not
        // reach the caller.
        QString path = pathname;
        IOTAModule::GenerateIotaReportTo(kind, path);
    }
    bool GenerateMarathonReport(int year, bool submission, bool awardWindow, int verifyShift,
                                QString& pathname) override {
        // Here the caller's own string is passed on, unlike in the IOTA and VUCC reports.
        MarathonModule::GenerateMarathonReport(year, submission, awardWindow, verifyShift, pathname);
        return true;
    }
    // The scan order and the submission kinds follow the submission
    // window's VUCC choices.
    void GenerateVUCCReport(int kind, bool trga, const QString& pathname) override {
        // The sources are read from the submission window at each call, so its present choices
        // count.
        QString path = pathname;
        VUCCModule::GenerateVUCCReportTo(kind, trga, path, dxccSubmission().VUCCSources());
    }
    bool GenerateVUCCProgressTableReport() override {
        VUCCModule::GenerateVUCCProgressTableReport();
        return true;
    }
    bool GenerateDXCCProgressTableReport(bool byName) override {
        if (byName)
            CorvelModule::GenerateProgressTableReport();
        else
            CorvelModule::GenerateEntitySortedProgressTableReport();
        return true;
    }
    bool DownloadDXCCCredit() override {
        CorvelModule::RunDXCCCreditDownload();
        return true;
    }
    bool UpdateDXCCCredit(int kind) override {
        CorvelModule::RunDXCCCreditUpdate(kind);
        return true;
    }
    bool GenerateDXCCCreditReport() override {
        CorvelModule::RunDXCCCreditReport();
        return true;
    }
    bool RepairDXCCCredits(int which) override {
        CorvelModule::RunDXCCCreditRepair(which);
        return true;
    }
};

// The award tracking window's "Summary": the summary window counted again.
class SummaryWindow final : public DXCCSummaryLink {
public:
    void ComputeSummaryGrids() override { CorvelModule::ComputeSummaryGrids(); }
};

} // namespace

void InstallReportsLinks() {
    // The link is given a bare pointer, so the objects are static and outlive this call.
    static AwardReports awardReports;
    Link<AwardReportsLink>::install(&awardReports);
    static SummaryWindow summaryWindow;
    Link<DXCCSummaryLink>::install(&summaryWindow);
}
