#include "qsl/QSLLinks.h"

#include "qsl/QSLQueueUploads.h"

void InstallQSLLinks() {
    InstallQSLModuleLinks();
    InstallQSLExportServices();
    InstallQSLQueueUploadLinks();
    InstallQSLAddUnconfirmedLink();
}
