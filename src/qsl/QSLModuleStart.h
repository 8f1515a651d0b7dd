#pragma once

#include <QString>

// The QSL module's start and end of run.
namespace DXQSLModule {

// Module start-up: the LoTW upload file pathnames in the program's folder.
void Initialize();
// Back to the state before start-up (tests).
void ResetQSLModuleState();
// Unloads the print preview window; the queue lives in the log, which is
// not closed here.
void Terminate();
// Shows the LoTW signing program's announcements when that program is
// installed, known and idle; this build runs no signing program, so only a
// debug line is written.
void DisplayTQSLAnnouncements();

QString GetLotWUploadPathname();
QString GetLotWSignedPathname();

} // namespace DXQSLModule
