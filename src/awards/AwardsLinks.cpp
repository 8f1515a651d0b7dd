#include "awards/AwardsLinks.h"

void InstallAwardsLinks() {
    InstallAwardFilters();
    InstallAwardProgressLinks();
}
