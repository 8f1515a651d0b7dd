#pragma once

namespace DDEClientModule {

// Asks the entity-lookup sibling to turn the antenna toward the current
// station on the short path ("rotatesp") or the long path ("rotatelp");
// nothing when it is not connected.
void RotateAntenna(bool shortPath);

} // namespace DDEClientModule
