/*
 * Answers what the import options are right now, for a file import or for a single record. Reads
 * go through heldOrRead(), which asks the tab by way of ImportTabLink unless an ImportOptionsHold
 * is keeping the answers of the current turn. The hold and the readers share one static
 * HeldOptions, so a nested hold works on the same answers.
 */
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
    platform::PauseHold::Flags flags;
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
    if (!h.flags.keeping())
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

ImportOptionsHold::ImportOptionsHold() : hold_(held().flags, [] { held().drop(); }) {
    if (!hold_.outermost())
        return;
    held().drop();
    ImportNotices& n = importNotices();
    const auto drop = [] { held().drop(); };
    // These lambdas have no context object, so Qt won't end the connections with the hold; the
    // handles are kept for the destructor to disconnect.
    notices_ = {QObject::connect(&n, &ImportNotices::abortEnabledChanged, drop),
                QObject::connect(&n, &ImportNotices::writelogStyleDeselected, drop),
                QObject::connect(&n, &ImportNotices::stripProgressShown, drop),
                QObject::connect(&n, &ImportNotices::stripProgressAdvanced, drop),
                QObject::connect(&n, &ImportNotices::stripProgressHidden, drop),
                QObject::connect(&n, &ImportNotices::contestIDOffered, drop),
                QObject::connect(&n, &ImportNotices::importDefaultChanged, drop)};
}

ImportOptionsHold::~ImportOptionsHold() {
    // A nested hold made no connections and must leave the outer hold's answers in place.
    if (!hold_.outermost())
        return;
    held().drop();
    for (const QMetaObject::Connection& c : notices_)
        QObject::disconnect(c);
}

void ImportOptionsHold::turn() { hold_.turn(); }

ImportOptions RecordImportOptions(bool external) {
    // A copy, so the command's flags never reach the held options.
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
