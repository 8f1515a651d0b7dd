#include "awards/credits/DXCCCreditModule.h"

#include "common/ErrorLog.h"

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

namespace {
struct CreditFieldEntry {
    const char* name;
    int size;
};
constexpr CreditFieldEntry kCreditFields[kDXCCCreditFieldCount] = {
    {"Call", 16},          {"Prefix", 8},  {"CountryCode", 3},    {"Date", 20},      {"Band", 6},
    {"Freq", 0},           {"Mode", 16},   {"ARRLQSONumber", 16}, {"LoggedCallsign", 16},
    {"LoggedDateTime", 20}, {"Dup", 1},    {"LoggedBand", 6},     {"LoggedMode", 16}, {"LinkStatus", 0},
};
} // namespace

QString CreditFieldName(int field) {
    return field >= 0 && field < kDXCCCreditFieldCount ? QString::fromLatin1(kCreditFields[field].name) : QString();
}
int CreditFieldSize(int field) {
    return field >= 0 && field < kDXCCCreditFieldCount ? kCreditFields[field].size : 0;
}

} // namespace DXCCCreditModule
