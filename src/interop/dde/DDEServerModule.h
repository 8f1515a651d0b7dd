#pragma once

#include <QString>
#include <QtGlobal>

namespace platform::dde {
class Topic;
}

// The command server: the siblings' commands on the DDE topic "DDEServer"
// and the TCP service's, their queue, the flags through which remote
// commands and the windows keep out of each other's way, and the handlers
// of the queued commands.
namespace DDEServerModule {

// Sends the start notice ("001start") to the sibling whose DDE application
// name is given, on its topic "<application>|DDEClient", without waiting for
// its answer; a sibling that is not running is passed over silently.
void InformClient(const QString& application);

// True while a command from a sibling application is carried out: the
// program's own moves of the keyboard focus to the current item hold back.
bool GetDeclineFocus();
void SetDeclineFocus(bool decline);
// While set, the Capture lookup takes no frequency and mode from the
// transceiver-control sibling.
bool GetPreserveFreqMode();
void SetPreserveFreqMode(bool preserve);
// "entity" while a new-entry lookup shows the previous QSOs of a whole
// entity.
QString GetNewEntryLogFilterKind();
void SetNewEntryLogFilterKind(const QString& kind);
void SetSearchCallbookEnqueued();
bool GetSearchCallbookEnqueued();

// A sibling's "commandinprogress": the command-in-progress lock taken for
// the conversation that sent it; false when the lock is held. The lock goes
// back on that sibling's "commandcomplete" or when its conversation ends;
// nothing else a sibling sends releases a lock of the program's own.
bool TakeSiblingCommandLock();
void ReleaseSiblingCommandLock();

// The operator's logging controls enabled or not (the main window, the
// Capture window's Log button, the configuration window's layout grid),
// around a remote command or a lookup.
void EnableUserLoggingActions(bool enabled);

// Whether the current row of the Log Page Display is the QSO the record
// importer stored last (its row, callsign and start to the second); when
// not, the not-logged message names that QSO and four lines go to the
// error log.
bool QSOLogged();
QString GetNotLoggedMessage();
// The not-logged messages waiting for the not-logged timer, oldest first,
// taken off as they are returned: a QSO that fails while the timer runs adds
// its own message, which a later QSO's landing check does not change.
QStringList TakeNotLoggedMessages();
// The one notice that tells the operator of the QSOs in the messages: the
// message itself for one QSO; for more, their number and the first few.
QString NotLoggedNotice(const QStringList& messages);

// The command queue: 16 commands, oldest first. Enqueue is refused (false)
// while the server is not initialised and while 16 commands wait; a waiting
// command is never overwritten. Dequeue is the queue timer's work.
inline constexpr int kQueueSlots = 16;
bool Enqueue(const QString& command, const QString& string1, const QString& string2);
void Dequeue();
int GetDDEQueueCount();
bool GetDDEDequeueInProgress();
// Set by the Capture window's Log button while it logs; when it is cleared,
// waiting commands are taken up again.
void SetDDEDequeueInhibited(bool inhibited);

// The options of the last "externallog" command.
struct ExternalLogParamsRecord {
    bool UploadeQSL = false;
    bool UploadLoTW = false;
    bool UploadClubLog = false;
    bool UploadQRZ = false;
    bool DeduceMissing = false;
    bool QueryCallbook = false;
    bool UpdateeQSL = false;
    bool UpdateLoTW = false;
    bool CheckOverrides = false;
};
ExternalLogParamsRecord GetExternalLogParamsRecord();
// Sets the nine options from an "externallog" record's fields 2 and on
// (names and the value "Y" compared exactly).
void ParseExternalLogParams(const QString& record);

// The fields of the last "newentry" command.
struct NewEntryParams {
    QString Callsign, Frequency, Mode;
    qint16 RotateRequest = 0;
    QString LogFilterKind, DXCCPrefix, Grid, OverwriteWithoutPrompt, CQ, ITU, IOTA, State, SenderNickname, Region,
        Continent, NPOTARef, SOTARef, POTARef, WWFFRef, County;
};
NewEntryParams GetNewEntryParams();
// The callsign, frequency, mode and DXCC prefix of the last "newentry"
// emptied once its lookup is done; its other fields stay.
void ClearNewEntryValues();

// The filter a sibling asked for ("filterlog", "progressfilter").
QString GetLogFilterExpression();
// Applies the filter expression (the filter macro language, translated by
// the database layer, which binds its literals; an expression it refuses
// changes nothing) under the caption while DeclineFocus is set.
void ExecuteFilterLog();
// Removes the Log Page Display's filter while DeclineFocus is set.
void ExecuteClearFilter();

// The queued commands' handlers.
// Logs one QSO sent as ADIF text; uploads: "", "E", "L" or "EL"; external:
// "externallog", whose options choose the uploads.
void ExecuteLog(const QString& logRecord, const QString& uploads, bool external);
// Deletes the one logged QSO that the ADIF record names by start and callsign.
void ExecuteDeleteQSO(const QString& record);
// Shows the QSOs logged with the callsign and asks the QSL-route sibling.
void doCheck(const QString& callsign);
// The callsign (and entity) into the Capture window and its lookup, then the rotator.
void DoNewCallsign(const QString& callsign, qint16 rotate, const QString& entity);
// A sibling's "searchcallbook": fills the server's result items stage by
// stage (overrides, previous QSOs, callbook, entity lookup, zone rules, need)
// and ends with SearchComplete "S", or "N" when a stage failed.
void CompleteSearch(const QString& searchCallsign);
// Turns the rotator to the short (2) or long (4) path through the entity-lookup sibling.
void DoRotate();
qint16 GetRotateRequest();

// Loads the hidden DDE server window, starts serving the topic "DDEServer"
// of the application "Varnoke" and tells the digital-mode and the
// spot-collecting siblings, and the starter sibling unless it was told
// already in this run, that the program has started. When the DDE folder is
// not safe to use nothing is served and the operator is told why.
void Initialize();
// Tells the starter sibling that the program stops ("001stop"), stops
// serving and unloads the hidden window; a failure is only logged.
void Terminate();
// Whether Initialize has run and Terminate has not.
bool Active();
// The answer to one execute on the topic: accepted or refused (285).
int LinkExecute(const QString& message);
// The module's state back to its start (tests): not active, not serving,
// queue empty, flags clear.
void ResetDDEServerState();

// The DDE application name and topic under which the program serves.
inline constexpr const char* kApplicationName = "Varnoke";
inline constexpr const char* kTopicName = "DDEServer";

// Another topic of the program's DDE server (made on first use): windows
// that are DDE sources serve their items on it.
platform::dde::Topic& ServedTopic(const QString& name);

} // namespace DDEServerModule
