#include "interop/InteropLinks.h"

#include "interop/dde/DDEClient.h"
#include "reference/entities/LookupResultLink.h"

namespace {

static_assert(DDEClient::kResultFieldCount == LookupResultLink::FieldCount,
              "the lookup result's fields are the DDEClient window's result boxes");

// The lookup result in the DDEClient window's result boxes, in their order.
class DDEClientLookupResult final : public LookupResultLink {
public:
    QString Text(Field field) override { return ddeClient().resultField(field)->text(); }
    void SetText(Field field, const QString& text) override { ddeClient().resultField(field)->setText(text); }
    std::array<QString, FieldCount> Texts() override {
        DDEClient& window = ddeClient();
        std::array<QString, FieldCount> all;
        for (int i = 0; i < FieldCount; ++i)
            all[i] = window.resultField(i)->text();
        return all;
    }
};

} // namespace

void InstallLookupResultLink() {
    static DDEClientLookupResult result;
    Link<LookupResultLink>::install(&result);
}
