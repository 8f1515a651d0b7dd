#include "awards/credits/DXCCCreditModule.h"

#include "common/ErrorLog.h"
#include "logdb/schema/AwardTables.h"

namespace DXCCCreditModule {

namespace {

// The window's open flag and where the Selected QSO panel reads the current
// QSO.
struct DXCCCreditState {
    bool windowOpen = false;
    std::function<QString(int)> currentQSOItemSource;
};

DXCCCreditState& credits() {
    static DXCCCreditState state;
    return state;
}

} // namespace

void ResetDXCCCreditState() { credits() = DXCCCreditState(); }

bool WindowOpen() { return credits().windowOpen; }
void SetWindowOpen(bool open) { credits().windowOpen = open; }

void SetCurrentQSOItemSource(std::function<QString(int item)> source) {
    credits().currentQSOItemSource = std::move(source);
}

QString CurrentQSOItemText(int item) {
    const auto& source = credits().currentQSOItemSource;
    return source ? source(item) : QString();
}

void Initialize() { credits().windowOpen = false; }

// The names and sizes are those of the log's table definition.
QString CreditFieldName(int field) {
    const auto& fields = AwardTables::DXCCCreditFields();
    return field >= 0 && field < kDXCCCreditFieldCount ? fields[size_t(field)].FieldName : QString();
}
int CreditFieldSize(int field) {
    const auto& fields = AwardTables::DXCCCreditFields();
    return field >= 0 && field < kDXCCCreditFieldCount ? fields[size_t(field)].FieldSize : 0;
}

} // namespace DXCCCreditModule
