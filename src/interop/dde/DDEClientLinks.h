#pragma once

#include <QString>
#include <functional>

// The links to the sibling applications of the suite: their state, the
// "newlog" notices and the retry of a link that died.
namespace DDEClientModule {

// Entries of the sibling table.
inline constexpr int kHaldrick = 0; // transceiver control
inline constexpr int kWickmere = 2; // QSL routes
inline constexpr int kQuindle = 3;  // entity lookup
inline constexpr int kPelvatch = 4; // spot collector
inline constexpr int kSollurn = 5;  // propagation
inline constexpr int kTirrolet = 6; // digital modes
inline constexpr int kSiblingCount = 7;

// Loads the hidden DDEClient window, clears the link states, reads
// Configuration\LastRadioName and tries to connect to the entity-lookup,
// transceiver-control, spot-collecting, QSL-route, digital-mode and
// propagation siblings in this order; siblings that do not run stay
// unconnected. Then loads the log page display colours.
void Initialize();
// Tells the entity-lookup and spot-collecting siblings that no log is open,
// stops reacting to link changes and unloads DDEClient.
void Terminate();

void AllowWickmereQueries(bool allow);
bool GetAllowWickmereQueries();
QString GetRadioName();

// "newlog" with the open log's pathname (empty when none is open) to the
// entity-lookup or the spot-collecting sibling, when it is connected.
void SendQuindleNewlog();
void SendPelvatchNewlog();
// "newlog" with the given pathname ("" for no log), when connected.
void QuindleNewLog(const QString& pathname);
void PelvatchNewLog(const QString& pathname);

// A sibling's link came up or went down. The main caption then names the
// linked siblings by their short names (" [HD,QDL]"). Up: the entity-lookup and
// spot-collecting siblings are told the open log a second later (the main
// window's new-log timers), and the pop-up menu items that need the
// transceiver or the spot collector are enabled. Down, while the program is
// not terminating and the link was not being retried: the link is marked
// dead and retried once, about 5 seconds later. The main window follows
// through SiblingStatusLink.
void SetServerConnected(int index, bool connected);
// Opens every link of the sibling (its command link and the item links
// whose values flow into the DDEClient window's boxes) and records the
// outcome through SetServerConnected. The required links fail the linking
// at their first failure; a best-effort link that is refused or not
// served is passed over. A time-out on any link fails the linking, so a hung
// sibling costs one time-out; a failed linking closes the links it opened.
// Index 1 (this program) and indexes outside 0-6 link nothing and record
// nothing; nothing at all while the program terminates.
void ConnectToServer(int index);
bool ServerConnected(int index);
bool ServerDead(int index);

// The Capture window's 35 items that follow the digital-mode sibling
// (CaptureSlavingLink): linked to its items in the automatic link mode
// (true) or released (false: link mode none, nothing else changes). A
// failure on one of the first eight items (callsign, name, QTH, grid,
// reports, frequency, mode) unlinks every item and marks the sibling lost;
// the others are linked where they can be. Both flags follow, and the
// DDEClient window's mode timer is started afresh either way.
void SetCaptureTirroletSlavery(bool linked);
bool GetCaptureTirroletSlavery();
// The Capture frequency follows the digital-mode sibling ("trackmerlodefreq").
void SetAdvancedCaptureTirroletSlavery(bool follow);
bool GetAdvancedCaptureTirroletSlavery();

// 285 (refused) and 286 (time-out) are worth a resend; every other DDE
// error means the sibling is gone.
bool RetryableError(int error);
// A send to the entity-lookup or spot-collecting sibling failed for good:
// the sibling is marked lost (and retried once).
void HandleQuindleDDEError();
void HandlePelvatchDDEError();
// The dotted form of an integer version: 426 gives "4.2.6", 7 "0.0.7";
// "?" for the empty text and (reported) for a text that is no 16-bit number.
QString ParseVersion(const QString& text);
// The number at the start of a text (0 when it starts with none).
int LeadingNumber(const QString& text);
// Reads the spot collector's version number from its Version item
// (0 when it does not read as a number).
void UpdatePLVersion();
// What the route finder's version check found ("Wickmere is not running",
// "Wickmere, version 4.2.6", ...) and whether the callbook it serves may be
// used (only when it is the chosen callbook and its version is 4.2.6 or
// later).
QString GetWickmereStatus();
bool GetWickmereCallbookUsable();

// The retry timer's work: one attempt for each link that died since the
// last retry; nothing while the program is terminating.
void RetryDeadServers();

// How a link to a sibling is made and how a command reaches it. Unset, the
// DDE transport serves: a conversation with the sibling's topic
// "DDEServer" (its loss marks the link down), and each command an execute
// "NNN" + command + argument on it, NNN being the sibling's index, waiting
// at most 5 seconds for its answer. Tests may install their own.
void SetConnector(std::function<bool(int index)> connect);
void SetSender(std::function<void(int index, const QString& command, const QString& argument)> send);
// How an automatic link to a sibling's item is made: topic ("App|Topic")
// and item, and where each value the sibling gives the item goes; true when
// the link is up. Unset, the link is an automatic advise over the DDE
// transport. When the digital-mode sibling's
// link comes up, its contest ID, TX serial number and contest mode are
// linked into the contest settings.
using ItemLinker =
    std::function<bool(const QString& topic, const QString& item, std::function<void(const QString&)> update)>;
void SetItemLinker(ItemLinker linker);
// The digital-mode sibling's contest mode arrived: "1" or "0" set contest
// mode and Run-mode together ("Optimize for realtime QSO entry" is put back
// as it was when contest mode ends); other texts change nothing.
void ContestModeEnable_Change(const QString& text);

// Sends one command with its argument text to a sibling through the
// installed sender (a debug line names it). A sender that fails throws.
void SendCommand(int index, const QString& command, const QString& argument);

// The links' state back to its start: no link up, dead or retried, not
// reacting to link changes, no connector or sender (tests).
void ResetSiblingLinksState();

} // namespace DDEClientModule
