/*
 * Runs the four QSL link installers in one fixed sequence.
 */
#include "qsl/QSLLinks.h"

#include "qsl/queue/QSLQueueUploads.h"

void InstallQSLLinks() {
    InstallQSLModuleLinks();
    InstallQSLExportServices();
    InstallQSLQueueUploadLinks();
    InstallQSLAddUnconfirmedLink();
}
