#include "qsl/QSLLinks.h"

void InstallQSLLinks() {
    InstallQSLModuleLinks();
    InstallQSLExportServices();
}
