/*
 * Runs the seven installers of the interop area's links in one fixed order.
 */
#include "interop/InteropLinks.h"

void InstallInteropLinks() {
    InstallLookupResultLink();
    InstallAwardSiblingLinks();
    InstallSiblingNoticeLinks();
    InstallImportCallbookLink();
    InstallZoneDeductionLink();
    InstallCallbookVerifyLink();
    InstallZoneOverrideLink();
}
