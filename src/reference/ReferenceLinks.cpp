/*
 * Installing the links is a single call to InstallLogReferenceLinks.
 */
#include "reference/ReferenceLinks.h"

void InstallReferenceLinks() { InstallLogReferenceLinks(); }
