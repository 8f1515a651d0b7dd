// The callbook as the Marathon submission's verification asks it
// (reports/CallbookVerifyLink.h).
#include "interop/callbook/CallbookAccess.h"
#include "interop/InteropLinks.h"
#include "reports/CallbookVerifyLink.h"

namespace {

// Passes the verification's questions on to the callbook, marking each lookup unattended so that
// its failures do not stop the run with a box.
class CallbookVerify final : public CallbookVerifyLink {
public:
    bool Enabled() override { return CallbookAccess::GetCallbookEnabled(); }
    Answer Lookup(const QString& callsign) override {
        const CallbookAccess::CallbookRecord r = CallbookAccess::Lookup(callsign, CallbookAccess::LookupOrigin::Unattended);
        return {r.Callsign, r.ErrorNumber, r.ErrorText};
    }
};

} // namespace

void InstallCallbookVerifyLink() {
    // Static because the link receives its address, which must stay valid after this function
    // returns.
    static CallbookVerify verify;
    Link<CallbookVerifyLink>::install(&verify);
}
