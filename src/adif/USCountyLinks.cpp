// The ADIF services' side of the US county names the content migration of
// the log corrects (logdb/USCountyLink.h).
#include "adif/AdifLinks.h"

#include "adif/USCounty.h"
#include "logdb/USCountyLink.h"

namespace {

class USCounties final : public USCountyLink {
public:
    QString CorrectUSCounty(const QString& state, const QString& county) override {
        return ADIF::CorrectUSCounty(state, county, QString());
    }
};

} // namespace

void InstallUSCountyLinks() {
    static USCounties counties;
    Link<USCountyLink>::install(&counties);
}
