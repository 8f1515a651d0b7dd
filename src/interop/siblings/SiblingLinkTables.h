#pragma once

// The links the program keeps to each sibling, by the sibling's table
// (DDEClientLinks.h, ConnectToServer).
namespace DDEClientModule {

// Opens the links of sibling 0, 2-6 over the DDE transport in their table's
// order and runs the sibling's closing steps; false when a required link
// failed or any link timed out, after closing the links it had opened.
bool OpenSiblingLinks(int index);

} // namespace DDEClientModule
