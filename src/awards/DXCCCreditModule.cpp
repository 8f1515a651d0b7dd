/*
 * Keeps the DXCC credit table's field definitions, the window's open flag and the source of the
 * current QSO's items in one shared state object. Initialize must run before the definitions are
 * read, as they are blank until then.
 */
#include "awards/DXCCCreditModule.h"

#include "common/ErrorLog.h"

namespace DXCCCreditModule {

namespace {

// The credit table's definition, the window's open flag and where the
// Selected QSO panel reads the current QSO.
struct DXCCCreditState {
    std::array<CorvelModule::FieldDefinition, kDXCCCreditFieldCount> fields;
    bool windowOpen = false;
    std::function<QString(int)> currentQSOItemSource;
};

// Built on first use, so it is ready whatever the order of static initialisation.
DXCCCreditState& credits() {
    static DXCCCreditState state;
    return state;
}

} // namespace

// Also drops the item source, which Initialize leaves in place. The state is assigned in place, so
// references from DXCCCreditFields stay valid but see blank definitions.
void ResetDXCCCreditState() { credits() = DXCCCreditState(); }

std::array<CorvelModule::FieldDefinition, kDXCCCreditFieldCount>& DXCCCreditFields() { return credits().fields; }
bool WindowOpen() { return credits().windowOpen; }
void SetWindowOpen(bool open) { credits().windowOpen = open; }

void SetCurrentQSOItemSource(std::function<QString(int item)> source) {
    credits().currentQSOItemSource = std::move(source);
}

QString CurrentQSOItemText(int item) {
    const auto& source = credits().currentQSOItemSource;
    // Calling an empty std::function would throw, so without a source the text is empty.
    return source ? source(item) : QString();
}

void Initialize() {
    using namespace CorvelModule;
    try {
        // A field's position is its index in the array. Only the text fields carry a length; the
        // number fields have 0.
        credits().fields = {{{QStringLiteral("Call"), 16, kTextType},
                   {QStringLiteral("Prefix"), 8, kTextType},
                   {QStringLiteral("CountryCode"), 3, kTextType},
                   {QStringLiteral("Date"), 20, kTextType},
                   {QStringLiteral("Band"), 6, kTextType},
                   {QStringLiteral("Freq"), 0, kDoubleType},
                   {QStringLiteral("Mode"), 16, kTextType},
                   {QStringLiteral("ARRLQSONumber"), 16, kTextType},
                   {QStringLiteral("LoggedCallsign"), 16, kTextType},
                   {QStringLiteral("LoggedDateTime"), 20, kTextType},
                   {QStringLiteral("Dup"), 1, kTextType},
                   {QStringLiteral("LoggedBand"), 6, kTextType},
                   {QStringLiteral("LoggedMode"), 16, kTextType},
                   {QStringLiteral("LinkStatus"), 0, kIntegerType}}};
        credits().windowOpen = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditModule.Initialize"));
    }
}

} // namespace DXCCCreditModule
