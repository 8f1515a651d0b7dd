#pragma once

// The DXCC credit operations run under the main window's report frame, each
// writing its report and opening it for the operator.
namespace CorvelModule {

// The credit download and its download report.
void RunDXCCCreditDownload();
// A linking run of a kind (0 analyse, 1 AutoLink, 2 credit-only QSOs) and
// its update report.
void RunDXCCCreditUpdate(int kind);
// The credits the DXCC Credits window shows, as the credit report.
void RunDXCCCreditReport();
// 0 the repair and its repair report, 1 unlink every credit, 2 delete every
// credit.
void RunDXCCCreditRepair(int which);
// The DXCC verification report: the log's progress against the award
// account's status page. `shift` is the Compare button's modifier state.
void RunDXCCVerificationReport(int shift);

} // namespace CorvelModule
