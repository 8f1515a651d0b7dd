/*
 * One call runs both of the area's link installers in turn.
 */
#include "adif/AdifLinks.h"

void InstallAdifLinks() {
    InstallUSCountyLinks();
    InstallSubmissionExportLinks();
}
