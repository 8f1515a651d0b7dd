// The ADIF services' side of the US county names the content migration of
// the log corrects (logdb/links/USCountyLink.h).
#include "adif/AdifLinks.h"

#include "adif/import/ProvinceCorrections.h"
#include "adif/USCounty.h"
#include "logdb/links/USCountyLink.h"

namespace {

// Passes the calls of the link on to the functions of the ADIF namespace and keeps no state of its
// own.
class USCounties final : public USCountyLink {
public:
    QString CorrectUSCounty(const QString& state, const QString& county) override {
        // The link's signature carries no QSO state, so Maryland counties keep their MD prefix
        // here.
        return ADIF::CorrectUSCounty(state, county, QString());
    }
    QString CorrectCanadianProvince(const QString& code) override { return ADIF::CorrectCanadianProvince(code); }
    QString CorrectItalianProvince(const QString& code) override { return ADIF::CorrectItalianProvince(code); }
    QString CorrectSardinianProvince(const QString& code) override { return ADIF::CorrectSardinianProvince(code); }
    QString CorrectChineseProvince(const QString& code) override { return ADIF::CorrectChineseProvince(code); }
};

} // namespace

void InstallUSCountyLinks() {
    // Static because install receives its address: the object must outlive this call, and repeated
    // calls hand over the same one.
    static USCounties counties;
    Link<USCountyLink>::install(&counties);
}
