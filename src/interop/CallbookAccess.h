#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <QtGlobal>

// The hidden callbook window: its timers pace and time out callbook queries.
// Loaded by the callbook start-up, unloaded by shutdown.
class Callbook : public platform::forms::Form {
public:
    Callbook();

    platform::forms::Timer TimeoutTimer{0, false};
};

// The window's one instance.
Callbook& callbook();

namespace CallbookAccess {

// Restores the secondary callbook (Configuration\SecondaryCallbook, -1
// none) and sets the callbook window's timers.
void Initialize();
qint16 GetSecondaryCallbook();

} // namespace CallbookAccess
