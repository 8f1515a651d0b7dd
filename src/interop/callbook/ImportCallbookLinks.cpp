// The callbook as the record import asks it (adif/import/ImportCallbookLink.h), and
// the QSL-route sibling as the Import QSOs tab asks it (adif/import/ImportSiblingLink.h).
#include "adif/import/ImportCallbookLink.h"
#include "adif/import/ImportSiblingLink.h"
#include "interop/dde/DDEClientLinks.h"
#include "common/Options.h"
#include "interop/callbook/CallbookAccess.h"
#include "interop/InteropLinks.h"

namespace {

// Passes the import's callbook questions to CallbookAccess and Options and holds no state of its
// own, so one shared instance can serve the whole program.
class ImportCallbook final : public ImportCallbookLink {
public:
    bool Enabled() override { return CallbookAccess::GetCallbookEnabled(); }
    // A stored preference other than 1 reaches the import as 0, so it sees just two values.
    int LocationPreference() override { return Options::CallbookLocationPreference() == 1 ? 1 : 0; }
    Entry Lookup(const QString& callsign) override {
        // The lookup is marked Unattended, and the record is then copied field by field.
        // ErrorNumber and ErrorText travel with the data, and nothing is filtered here, so the
        // caller has to check them itself.
        const CallbookAccess::CallbookRecord r = CallbookAccess::Lookup(callsign, CallbookAccess::LookupOrigin::Unattended);
        Entry e;
        e.Callsign = r.Callsign;
        e.Name = r.Name;
        e.QTH = r.QTH;
        e.County = r.County;
        e.State = r.State;
        e.Province = r.Province;
        e.Address = r.Address;
        e.IOTA = r.IOTA;
        e.Grid = r.Grid;
        e.QSLVia = r.QSLVia;
        e.Latitude = r.Latitude;
        e.Longitude = r.Longitude;
        e.Email = r.Email;
        e.Web = r.Web;
        e.ErrorNumber = r.ErrorNumber;
        e.ErrorText = r.ErrorText;
        return e;
    }
    void PaceLookups() override {
        // The wait applies only when the primary callbook is number 0; with another one the call
        // returns at once.
        if (CallbookAccess::GetPrimaryCallbook() == 0)
            CallbookAccess::SleepForQRZPacing();
    }
    LatLonModule::Location Position(const QString& latitude, const QString& longitude) override {
        return CallbookAccess::CBPosition(latitude, longitude);
    }
};

class ImportSibling final : public ImportSiblingLink {
public:
    bool RouteFinderConnected() override { return DDEClientModule::ServerConnected(DDEClientModule::kWickmere); }
};

} // namespace

void InstallImportCallbookLink() {
    // Link is given a bare address, so both objects are static and stay valid after this function
    // returns. A second call installs the same two objects again.
    static ImportCallbook callbookForImports;
    Link<ImportCallbookLink>::install(&callbookForImports);
    static ImportSibling siblingForImports;
    Link<ImportSiblingLink>::install(&siblingForImports);
}
