#include "config/CorvelSetup.h"

void CorvelSetup::buildLogFiles() { HighlightCaptureMatchCheck.move(120, 1620, 3600, 255); }
