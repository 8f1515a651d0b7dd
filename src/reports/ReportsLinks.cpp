#include "reports/ReportsLinks.h"

#include "awards/AwardReportsLink.h"
#include "reports/awardreports/WAZReports.h"

namespace {

class AwardReports final : public AwardReportsLink {
public:
    bool GenerateWAZProgressTableReport() override {
        WAZModule::GenerateWAZProgressTableReport();
        return true;
    }
};

} // namespace

void InstallReportsLinks() {
    static AwardReports awardReports;
    Link<AwardReportsLink>::install(&awardReports);
}
