#pragma once

// The abort flag of long operations, set by the Abort button of the main
// window's progress frame and polled by the operation between records.
namespace CorvelModule {

void ClearAbortLogReport();
void SetAbortLogReport();
bool GetAbortLogReport();

} // namespace CorvelModule
