#pragma once

#include "common/Link.h"
#include "mainwindow/frame/CorvelMain.h"
#include "platform/forms/DefaultInstance.h"

// The main window when it exists, nullptr otherwise: the links the main
// window implements do nothing without it rather than make one.
inline CorvelMain* existingCorvelMain() {
    return platform::forms::hasDefaultInstance<CorvelMain>() ? &corvelMain() : nullptr;
}

// Installs a link unless one is installed already (a test's own stays in place).
template <class Interface>
void installUnlessInstalled(Interface& link) {
    if (!Link<Interface>::installed())
        Link<Interface>::install(&link);
}
