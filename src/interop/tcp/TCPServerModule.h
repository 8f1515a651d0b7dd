#pragma once

#include <QString>
#include <QtGlobal>

// The network service: other programs log, delete or check QSOs by opening
// a TCP connection to the base port plus one and sending one message
// (TCPCommon.h), which goes on the command queue the DDE server drains. It
// answers nothing. It listens on 127.0.0.1 unless TCPServer\ListenAddress
// names another address or "any"; it serves one message at a time, in the
// order they came, and accepts no connection while the command queue is full.
namespace TCPServerModule {

// The configuration's base port box filled from TCPServer\ServiceBasePort
// ("52000" when none, which is saved).
void LoadServerBasePort();
// The box's text saved as it stands.
void SaveBaseServerPort();
// "Default": 52000 into the box, saved, and the service restarted.
void SetDefaultPort();
// (Re)starts the service; it listens at the listen timer's next tick.
void RestartTCPService();
// The socket closed and listening again a second later.
void ErrorRestart();
// Shows the status in the configuration window's "Network Service" frame
// caption when it differs from the last one shown.
void ReportTCPServerStatus(const QString& status);
// The listening port (base port plus one); 0 before a start got that far.
qint32 GetPort();
// Takes in the message received on the served connection: logs it, queues
// its command, closes the connection and listens again.
void DataArrival(qint64 byteCount);
// Stops taking connections until the command queue has room (the listen
// timer or the queue's next dequeue listens again).
void WaitForQueueRoom();
// A command left the full queue: a service waiting for room listens again
// at once rather than at the listen timer's next tick.
void CommandQueueHasRoom();
// The frame caption last shown ("Network Service (port 52001): Listening").
QString FrameCaption();

// Whether the socket component is known to be registered in this run.
bool GetWinsockRegistered();
// Registers the socket component unless TCPServer\WinsockRegistered says it
// is; a failed registration shows the workaround and ends the program.
void CheckWinSock();
// Forces a new registration; the flag after it.
bool ReRegisterWinSock();

// The limits of a connection: at most this many bytes; the whole message
// within kMessageMs of the accept (a connection that sent nothing by then is
// closed, one whose message is not complete is reset); a message whose
// declared lengths have not all arrived is taken in kQuietMs after its last
// byte. At most kGatheredConnections connections are gathered at once.
inline constexpr int kMaxMessageBytes = 65536;
inline constexpr int kMessageMs = 5000;
inline constexpr int kQuietMs = 2000;
inline constexpr int kGatheredConnections = 64;

// The module's state back to its start (tests).
void ResetTCPServerState();

} // namespace TCPServerModule
