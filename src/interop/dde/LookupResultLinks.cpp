#include "interop/InteropLinks.h"

#include "interop/dde/DDEClient.h"
#include "reference/entities/LookupResultLink.h"
#include "reference/entities/LookupResultNotices.h"

namespace {

static_assert(DDEClient::kResultFieldCount == LookupResultLink::FieldCount,
              "the lookup result's fields are the DDEClient window's result boxes");

// The lookup result in the DDEClient window's result boxes, in their order.
class DDEClientLookupResult final : public LookupResultLink {
public:
    QString Text(Field field) override { return ddeClient().resultField(field)->text(); }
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
    // The fields written go into the boxes while they serve the result.
    static const QMetaObject::Connection written =
        QObject::connect(&lookupResultNotices(), &LookupResultNotices::fieldWritten, [](int field, const QString& text) {
            if (Link<LookupResultLink>::installed() == &result)
                ddeClient().resultField(field)->setText(text);
        });
    (void)written;
}
