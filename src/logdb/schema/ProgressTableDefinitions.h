#pragma once

#include "logdb/schema/FieldDefinitions.h"

#include <array>

// The definition of the DXCC progress table Progress: 20 fields, index 0-19,
// the band and mode field index every reader of Progress uses. Entry 17 is
// named after the log's user digital mode ("PSK" by default).
namespace ProgressTableDefinitions {

inline constexpr int kProgressFieldCount = 20;
inline constexpr int kUserDigitalModeField = 17;
// The entity's validity, its 44 band-mode letters and its status.
inline constexpr int kValidField = 2;
inline constexpr int kBandModesField = 18;
inline constexpr int kCountryStatusField = 19;

std::array<CorvelModule::FieldDefinition, kProgressFieldCount>& ProgressFields();

// Fills ProgressFields; called once at start-up.
void Initialize();

} // namespace ProgressTableDefinitions

namespace StatusString {
// A new DXCC band-mode status string: 44 blanks.
QString Initialize();
} // namespace StatusString

namespace CorvelModule {
// Deletes every row of the DXCC progress recordset, letting pending window
// events run after each row.
void ClearProgress();
} // namespace CorvelModule
