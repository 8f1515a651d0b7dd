#pragma once

// The one collation under which every text column, index, comparison and sort
// of the database layer ignores case. Changing it here (and re-indexing) is
// all it takes to move to another collation.
namespace dao {
inline constexpr const char* kTextCollation = "NOCASE";
}
