/*
 * Gives program start-up one call that installs the award progress links.
 */
#include "awards/AwardsLinks.h"

void InstallAwardsLinks() {
    InstallAwardProgressLinks();
}
