#include "adif/import/ImportOptions.h"

#include "adif/import/ImportTabLink.h"

namespace ADIF {

namespace {
ExternalLogParams& externalLogParams() {
    static ExternalLogParams params;
    return params;
}
} // namespace

ImportOptions CurrentImportOptions() { return Link<ImportTabLink>::current().ImportOptionValues(); }

ImportOptions RecordImportOptions(bool external) {
    ImportOptions o = CurrentImportOptions();
    if (external) {
        const ExternalLogParams& p = externalLogParams();
        o.ImportOverride = p.CheckOverrides;
        o.ImportQueryCallbook = p.QueryCallbook;
        o.ImportAnalyzeEntityPAS = p.DeduceMissing;
        o.ImportQueryLotW = p.UpdateLoTW;
        o.ImportQueryeQSL = p.UpdateeQSL;
    }
    return o;
}

void SetExternalLogParams(const ExternalLogParams& params) { externalLogParams() = params; }
ExternalLogParams GetExternalLogParams() { return externalLogParams(); }

} // namespace ADIF
