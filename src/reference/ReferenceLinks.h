#pragma once

// Installs the reference data's side of the links the lower areas declare:
// what the log's code asks of the entity databases, the band plan, the
// geography, the memberships and the myQTH cache.
void InstallReferenceLinks();

// The parts InstallReferenceLinks installs.
void InstallLogReferenceLinks();
