#include "config/CorvelSetup.h"

void CorvelSetup::buildAwardTracking() {
    WAZProgressDisplayCheck.move(120, 1980, 3600, 255);
    MarathonProgressDisplayCheck.move(120, 2340, 3600, 255);
}
