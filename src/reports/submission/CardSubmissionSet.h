#pragma once

#include "logdb/QSORecord.h"

#include <vector>

// The displayed QSOs submitted by card, each given its card group mark, in
// the card record sheet's order (cards that confirm several QSOs last).
namespace CorvelModule {

std::vector<QSORecord> CardSubmissionSet(bool& failed);

} // namespace CorvelModule
