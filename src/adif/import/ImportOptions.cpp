#include "adif/import/ImportOptions.h"

#include "adif/import/ImportNotices.h"
#include "adif/import/ImportTabLink.h"
#include "platform/core/PauseHooks.h"

#include <QList>

#include <optional>

namespace ADIF {

namespace {
ExternalLogParams& externalLogParams() {
    static ExternalLogParams params;
    return params;
}

// What a hold read from the tab in the current turn.
struct HeldOptions {
    int holds = 0;
    bool turnOn = false; // a turn of a held loop, no pause since
    std::optional<ImportOptions> options;
    std::optional<QString> recoverTag;
    void drop() {
        options.reset();
        recoverTag.reset();
    }
};
HeldOptions& held() {
    static HeldOptions h;
    return h;
}

// The tab's answer: the one held in this turn of a held loop, else read now.
template <typename T, typename Read>
T heldOrRead(std::optional<T> HeldOptions::*slot, Read read) {
    HeldOptions& h = held();
    if (h.holds == 0 || !h.turnOn)
        return read();
    std::optional<T>& value = h.*slot;
    if (!value)
        value = read();
    return *value;
}

} // namespace

ImportOptions CurrentImportOptions() {
    return heldOrRead(&HeldOptions::options, [] { return Link<ImportTabLink>::current().ImportOptionValues(); });
}

QString CurrentRecoverStateProvinceTag() {
    return heldOrRead(&HeldOptions::recoverTag,
                      [] { return Link<ImportTabLink>::current().RecoverStateProvinceTag(); });
}

namespace {

// The pause hook and the connections to the notices, while a hold is.
struct HoldWatch {
    int pauseHook = -1;
    QList<QMetaObject::Connection> notices;
};
HoldWatch& holdWatch() {
    static HoldWatch w;
    return w;
}

} // namespace

ImportOptionsHold::ImportOptionsHold() {
    HeldOptions& h = held();
    if (h.holds++ > 0)
        return;
    h.turnOn = false;
    h.drop();
    HoldWatch& w = holdWatch();
    w.pauseHook = platform::addPauseHook([] {
        HeldOptions& options = held();
        options.turnOn = false;
        options.drop();
    });
    ImportNotices& n = importNotices();
    const auto drop = [] { held().drop(); };
    w.notices = {QObject::connect(&n, &ImportNotices::abortEnabledChanged, drop),
                 QObject::connect(&n, &ImportNotices::writelogStyleDeselected, drop),
                 QObject::connect(&n, &ImportNotices::stripProgressShown, drop),
                 QObject::connect(&n, &ImportNotices::stripProgressAdvanced, drop),
                 QObject::connect(&n, &ImportNotices::stripProgressHidden, drop),
                 QObject::connect(&n, &ImportNotices::contestIDOffered, drop),
                 QObject::connect(&n, &ImportNotices::importDefaultChanged, drop)};
}

ImportOptionsHold::~ImportOptionsHold() {
    HeldOptions& h = held();
    if (--h.holds > 0)
        return;
    h.turnOn = false;
    h.drop();
    HoldWatch& w = holdWatch();
    platform::removePauseHook(w.pauseHook);
    w.pauseHook = -1;
    for (const QMetaObject::Connection& c : w.notices)
        QObject::disconnect(c);
    w.notices.clear();
}

void ImportOptionsHold::turn() { held().turnOn = true; }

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
