#pragma once

#include <QString>

// The QSL module's start and end of run.
namespace DXQSLModule {

// Module start-up: the queue's field table and its separate file of older
// installations (DXQSLModule::InitializeQueueStore), the LoTW uploads' files
// and state (online/tqsl/TQSL.h) and the screen's pixels per inch.
void Initialize();
// Back to the state before start-up (tests).
void ResetQSLModuleState();
// Unloads the print preview window and closes a separate queue file; a
// queue in the log is closed with the log.
void Terminate();
// The screen's logical pixels per inch, read at start-up (card pictures).
double GetPixelsPerInchX();
double GetPixelsPerInchY();

} // namespace DXQSLModule
