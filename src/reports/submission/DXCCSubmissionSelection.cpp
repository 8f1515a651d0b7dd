#include "reports/submission/DXCCSubmissionSelection.h"

namespace CorvelModule {

std::vector<DXCCPick> SelectEntitySubmission(const std::vector<QSORecord>&, std::array<QString, 20>&,
                                             const DXCCSelectionOptions&) {
    return {};
}
DXCCSelectionOptions CurrentDXCCSelectionOptions() { return {}; }
void GenerateARRLSubmission() {}

} // namespace CorvelModule
