/*
 * Gives the Marathon window its caption and restores its position on load and saves it on unload,
 * so it reopens where it was.
 */
#include "awards/AwardWindows.h"

#include "common/WindowPlacement.h"
#include "platform/forms/DefaultInstance.h"

MarathonSetup::MarathonSetup() : Form(QStringLiteral("MarathonSetup")) {
    setCaption(QStringLiteral("CQ DX Marathon"));
    onLoad = [this] { Common::RestoreWindowPosition(*this); };
    onUnload = [this](int&) { Common::SaveWindowPosition(*this); };
}

MarathonSetup& marathonSetup() { return platform::forms::defaultInstance<MarathonSetup>(); }
