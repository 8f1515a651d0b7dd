// The online services' notices to the windows.
#include "online/ServiceNotices.h"

namespace Online {

namespace {
// Not owned; null means that serviceNotices() gives the program's own object.
ServiceNotices* installedNotices = nullptr;
}

void ServiceNotices::setOperationCaption(const QString& caption) {
    operationCaption_ = caption;
    emit operationCaptionChanged(caption);
}

void ServiceNotices::setUploadInfo(int index, const QString& caption, const QString& toolTip) {
    // Valid indexes run from 0 to kUploadLabels - 1; any other is ignored and no signal goes out.
    if (index < 0 || index >= kUploadLabels)
        return;
    // Stored before the signal, so a slot that reads uploadInfo() back gets the new text.
    uploadInfo_[index] = caption;
    uploadInfoTip_[index] = toolTip;
    emit uploadInfoChanged(index, caption, toolTip);
}

QString ServiceNotices::uploadInfo(int index) const {
    return index >= 0 && index < kUploadLabels ? uploadInfo_[index] : QString();
}

QString ServiceNotices::uploadInfoTip(int index) const {
    return index >= 0 && index < kUploadLabels ? uploadInfoTip_[index] : QString();
}

void ServiceNotices::setDestinationsEnabled(bool enabled) {
    destinationsEnabled_ = enabled;
    emit destinationsEnabledChanged(enabled);
}

void ServiceNotices::askStamp(Stamp stamp) {
    // Any stamp other than Confirmations counts as an accepted one.
    ++(stamp == Stamp::Confirmations ? confirmationAsks_ : acceptedAsks_);
    emit stampAsked(stamp);
}

ServiceNotices& serviceNotices() {
    if (installedNotices)
        return *installedNotices;
    static ServiceNotices programNotices;
    return programNotices;
}

// The object installed before is remembered first, so scopes can nest; they must end in reverse
// order, and notices must outlive its scope.
ScopedServiceNotices::ScopedServiceNotices(ServiceNotices& notices) : previous_(installedNotices) {
    installedNotices = &notices;
}

ScopedServiceNotices::~ScopedServiceNotices() { installedNotices = previous_; }

} // namespace Online
