#pragma once

#include "logdb/logfile/LogSession.h"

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

// The main window's hourglass while a file is written, the pointer put back
// as it was however the writing ends.
class HourglassScope {
public:
    HourglassScope() : pointer_(logSession().lock().mousePointer()) {
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
    }
    ~HourglassScope() { logSession().lock().SetMousePointer(pointer_); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;

private:
    int pointer_;
};

} // namespace CorvelModule
