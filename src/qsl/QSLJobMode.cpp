// The destination of the print or upload job that runs or ran last.
#include "qsl/DXQSLModule.h"

namespace {
int qslJobMode = -1;
} // namespace

namespace DXQSLModule {
void SetQSLMode(int mode) { qslJobMode = mode; }
int GetQSLJobMode() { return qslJobMode; }
} // namespace DXQSLModule
