#pragma once

#include <QString>

// The DXCC submission's files: the planning report, the card and LoTW
// record sheets and the card submission ADIF, written and opened.
namespace CorvelModule {

void GenerateARRLPlanningReport();
void GenerateDXCCCardRecordSheet();
void GenerateLotWRecordSheet();
void ExportCardSubmission();
// The report folder's file for this callsign, stem and today's date.
QString SubmissionFilePath(const QString& stem, const QString& extension);

} // namespace CorvelModule
