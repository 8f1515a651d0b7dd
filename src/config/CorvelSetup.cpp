#include "config/CorvelSetup.h"

#include "platform/forms/DefaultInstance.h"

CorvelSetup::CorvelSetup() : Form(QStringLiteral("CorvelSetup")) {
    setCaption(QStringLiteral("Configuration"));
    buildGeneral();
    buildLogFiles();
    buildAwardTracking();
}

CorvelSetup::~CorvelSetup() = default;

CorvelSetup& corvelSetup() { return platform::forms::defaultInstance<CorvelSetup>(); }
