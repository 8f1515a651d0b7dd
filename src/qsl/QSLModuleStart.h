#pragma once

#include <QString>

// The QSL module's start and end of run.
namespace DXQSLModule {

// Module start-up: the queue's field table and its separate file of older
// installations (DXQSLModule::InitializeQueueStore), the LoTW upload file
// pathnames in the program's folder and the screen's pixels per inch.
void Initialize();
// Back to the state before start-up (tests).
void ResetQSLModuleState();
// Unloads the print preview window and closes a separate queue file; a
// queue in the log is closed with the log.
void Terminate();
// Shows the LoTW signing program's announcements when that program is
// installed, known and idle; this build runs no signing program, so only a
// debug line is written.
void DisplayTQSLAnnouncements();

QString GetLotWUploadPathname();
QString GetLotWSignedPathname();
// The screen's logical pixels per inch, read at start-up (card pictures).
double GetPixelsPerInchX();
double GetPixelsPerInchY();

} // namespace DXQSLModule
