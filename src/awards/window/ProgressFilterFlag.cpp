/*
 * Holds one process-wide boolean, false at start, behind a plain getter and setter.
 */
#include "awards/window/ProgressFilterFlag.h"

namespace {

bool ignoreProgressFilter = false;

} // namespace

namespace CorvelModule {

bool GetIgnoreProgressFilterFlag() { return ignoreProgressFilter; }
void SetIgnoreProgressFilterFlag(bool ignore) { ignoreProgressFilter = ignore; }

} // namespace CorvelModule
