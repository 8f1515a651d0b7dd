#pragma once

#include <QString>

// The DXCC verification: the LoTW award account's status page, obtained by
// download or, on a PC without internet, saved by the operator, compared
// cell by cell with the log's DXCC progress; the cells that disagree go to
// the discrepancy report "CALL DXCC Verification Discrepancies yyyy-mm-dd.txt"
// and the steps to the status window (DXCCVerificationProgressWindow.h). It
// changes nothing in the log. The caller holds the command lock.
namespace CorvelModule {

// The status page as downloaded or saved by the operator: in the user's data
// folder (the program's Databases folder when there is none), so that it is
// always writable and per user.
QString DXCCVerificationPageFile();
// The entity file that ships with the program: "NAME<TAB>code" lines.
QString DXCCVerificationEntityFile();
// The template the Ctrl+Alt variant writes beside the page file: the
// table's rows in the table's order, "n<TAB>name<TAB>".
QString DXCCVerificationTemplateFile();

// The account number the request asks for: the digits of the DXCC account
// box as a decimal number of any length, 1 when it holds anything else.
QString DXCCVerificationAccount(const QString& accountText);

// Runs the comparison; with writeTemplate, writes the template file when the
// comparison reaches its end.
void GenerateDXCCVerificationReport(bool writeTemplate);
// Appends a line to the status window's account information (the window is
// made for it, not shown).
void ReportDXCCVerificationInfo(const QString& text);

} // namespace CorvelModule
