#pragma once

#include <QString>

#include <array>

// The 488 grid squares of the contiguous United States that the 6 m TRGA
// award counts, upper case, in ascending order.
namespace VUCCModule {

inline constexpr int kContiguousUSGridCount = 488;
const std::array<const char*, kContiguousUSGridCount>& ContiguousUSGrids();
// Whether the square (first four characters, any case) is one of them.
bool ContiguousUSGrid(const QString& grid);

} // namespace VUCCModule
