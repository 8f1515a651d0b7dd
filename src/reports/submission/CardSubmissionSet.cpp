#include "reports/submission/CardSubmissionSet.h"

namespace CorvelModule {

std::vector<QSORecord> CardSubmissionSet(bool& failed) {
    failed = false;
    return {};
}

} // namespace CorvelModule
