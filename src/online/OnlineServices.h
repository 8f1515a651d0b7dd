#pragma once

#include <QString>

namespace platform::forms {
class Timer;
}
namespace platform::net {
class InetControl;
}

// The LoTW and eQSL services' addresses and names (settings of section
// "Services"), and the transfer controls and timers of their clients, which
// wire the controls' handlers.
namespace LOTW {
// Services\LoTWBaseURL: scheme, host and optional port (https://lotw.arrl.org).
QString LoTWBaseURL();
// The installation help page of the LoTW service.
QString LoTWHelpURL();
// The LoTW transfer control (access checks).
platform::net::InetControl& LotWInet();
} // namespace LOTW

namespace eQSL {
// Services\eQSLBaseURL (https://www.eqsl.cc).
QString eQSLBaseURL();
// Services\eQSLServiceName: the service's name in texts ("eQSL").
QString eQSLServiceName();
// Services\eQSLInboxProgramID: the 21-character program identifier the
// service writes in the header of its inbox file.
QString eQSLInboxProgramID();
// The eQSL transfer control (uploads, the inbox file, access checks).
platform::net::InetControl& eQSLInet();
// The 60-second limit of an upload's wait.
platform::forms::Timer& eQSLAbortTimer();
} // namespace eQSL

namespace DXQSLModule {
// The 250 ms completion poll of a TQSL run.
platform::forms::Timer& LotWUploadTimer();
} // namespace DXQSLModule

// The controls' transfers cancelled and the timers stopped (tests, and the
// program's end).
void StopOnlineTransfers();
