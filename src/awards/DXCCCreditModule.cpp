#include "awards/DXCCCreditModule.h"

#include "common/ErrorLog.h"

namespace DXCCCreditModule {

namespace {
std::array<CorvelModule::FieldDefinition, kDXCCCreditFieldCount> fields;
bool windowOpen = false;
std::function<QString(int)> currentQSOItemSource;
} // namespace

std::array<CorvelModule::FieldDefinition, kDXCCCreditFieldCount>& DXCCCreditFields() { return fields; }
bool WindowOpen() { return windowOpen; }
void SetWindowOpen(bool open) { windowOpen = open; }

void SetCurrentQSOItemSource(std::function<QString(int item)> source) { currentQSOItemSource = std::move(source); }

QString CurrentQSOItemText(int item) { return currentQSOItemSource ? currentQSOItemSource(item) : QString(); }

void Initialize() {
    using namespace CorvelModule;
    try {
        fields = {{{QStringLiteral("Call"), 16, kTextType},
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
        windowOpen = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXCCCreditModule.Initialize"));
    }
}

} // namespace DXCCCreditModule
