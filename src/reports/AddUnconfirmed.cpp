#include "reports/AddUnconfirmed.h"

namespace {

// The report's pathname, set at start-up.
struct AddUnconfirmedState {
    QString filename;
};

AddUnconfirmedState& addUnconfirmed() {
    static AddUnconfirmedState state;
    return state;
}

} // namespace

namespace CorvelModule {

void ResetAddUnconfirmedState() { addUnconfirmed() = AddUnconfirmedState(); }
void SetAddUnconfirmedFilename(const QString& pathname) { addUnconfirmed().filename = pathname; }
QString GetAddUnconfirmedFilename() { return addUnconfirmed().filename; }

} // namespace CorvelModule
