#pragma once

#include "reference/CallbookRecord.h"
#include "reference/locations/Geography.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

// Callbook access: a callsign looked up in the selected callbook source (the
// QRZ web callbook through the QSL-route sibling 0, the RAC 1, HamCall 2 and
// QRZ 3 CD-ROM libraries, the QRZ XML data 4, HamCall Online 6, HamQTH 7;
// -1 and 5 none), with a secondary source tried when the primary one fails,
// into one normalised record. Nothing here raises to its caller.
namespace CallbookAccess {

// Who started a lookup: the operator (main window, Capture) or an unattended
// caller (imports, the command server). Failures of unattended lookups are
// shown in the Callbook window's ten-second message rather than in boxes
// that would wait for an answer.
enum class LookupOrigin { MainWindow, Capture, Unattended };

// ---- selection
// Restores the secondary source (Configuration\SecondaryCallbook, -1 none),
// offers the secondary-source list and loads the Callbook window with its
// timers off.
void Initialize();
// The secondary-source list in its order: its texts and source codes.
struct SecondaryEntry {
    QString text;
    qint16 kind;
};
std::vector<SecondaryEntry> SecondaryCallbookList();
// The operator picked entry listIndex of the secondary-source list.
void SetSecondaryCallbook(qint16 listIndex);
qint16 GetSecondaryCallbook();
// Selects the primary source; source 1 opens the RAC QSL-manager file.
void SetCallbook(qint16 kind);
qint16 GetPrimaryCallbook();
// The folder of a CD-ROM source (1 RAC, 2 HamCall, 3 QRZ).
void SetCallbookPathname(qint16 index, const QString& pathname);
QString GetCallbookPathname(qint16 index);
// The primary source's library is present / its version (-1 absent).
bool DLLPresent();
qint16 GetVersion();
// The primary source can be used.
bool Installed();
// A primary source is selected: its code is neither -1 nor 5.
bool GetCallbookEnabled();
// The short name of a source ("" for none and unknown codes).
QString Name(qint16 kind);
// The short name of the primary source, "none" when it has none.
QString GetSelectedCallbookName();
// The QRZ service's geocoded positions can be told apart: the QRZ XML
// source is the primary or the enabled secondary, or source 0 is and the
// route finder (version 485 or later) is connected. The option "Ignore
// geocoded grid squares" is offered, and applies, only then.
bool QRZGeolocKnown();

// ---- the lookup driver
// Looks the callsign up in the primary source, then in the secondary when
// the primary fails, and normalises the record. A lookup started while
// another one waits for its answer returns -8 "a callbook lookup is already
// in progress" and leaves the running one alone.
CallbookRecord Lookup(const QString& callsign, LookupOrigin origin = LookupOrigin::MainWindow);
// While one exists, every lookup counts as unattended (the command server's
// callsign search runs the main window's query under it).
class UnattendedLookups {
public:
    UnattendedLookups();
    ~UnattendedLookups();
    UnattendedLookups(const UnattendedLookups&) = delete;
    UnattendedLookups& operator=(const UnattendedLookups&) = delete;
};
// Replaces the whole lookup by the given one, whose records stand for
// finished ones (tests of the callers).
void SetLookupSource(std::function<CallbookRecord(qint16 kind, const QString& callsign)> source);
// Replaces the sources only: the driver still tries the secondary and
// normalises (tests of the driver).
void SetSourceOverride(std::function<CallbookRecord(qint16 kind, const QString& callsign)> source);

// The sources, called by Lookup.
CallbookRecord InternetLookup(const QString& callsign);
CallbookRecord RACLookup(const QString& callsign);
CallbookRecord HamCallLookup(const QString& callsign);
CallbookRecord QRZLookup(const QString& callsign);
CallbookRecord QRZSubLookup(const QString& callsign);
CallbookRecord HamCallOnlineLookup(const QString& callsign);
CallbookRecord HamQTHLookup(const QString& callsign);
// The web sessions' log-ins: "" on success, else the failure text.
QString QRZSubLogin();
QString HamQTHLogin();

// ---- texts
QString RemoveNumberWords(const QString& text);
QString ExtractCity(const QString& text);
QString ExtractProvince(const QString& text);
// Leaves text trimmed and followed by one blank.
QString ExtractFirstName(QString& text);
QString RemoveCommas(const QString& text);
QString ReformatQTH(const QString& text);
QString ExtractRACCity(const QString& text);
QString FormatAddress2(const QString& text);
// A one-digit call-area suffix dropped (K1ABC/4 is K1ABC) when the first
// "/" (or, with lastSlash, any "/") begins it.
QString WithoutCallAreaSuffix(const QString& callsign, bool lastSlash = false);

// HamCall record text (the library's and HamCall Online's raw answer, bytes
// of the Windows code page): decoded into the record, and finished (address,
// country, grid and position, first name) for the callsign as asked.
// A grid square that belongs to the other hemisphere is dropped while the
// main window corrects callbook errors, from its grid item too.
// The decoding's place, for the report of a failure: the marker and value
// of the field it stands at and the scan position (1-based, the marker
// prepended to a text without one counted).
struct HamCallScan {
    int marker = 0;
    QString value;
    qsizetype position = 0;
};
void DecodeHamCallRecord(const QByteArray& text, CallbookRecord& record, QString& recordType,
                         HamCallScan* scan = nullptr);
void FinishHamCallRecord(CallbookRecord& record, const QString& recordType, const QString& callsign);

// ---- position, grid, zones
// The position a callbook gives as decimal degrees (north and east
// positive, the user's number format). Empty, unreadable or out-of-range
// texts give the all-zero position.
LatLonModule::Location CBPosition(const QString& latitude, const QString& longitude);
// The grid square of such a position (at most six characters), or "".
QString CBGrid(const QString& latitude, const QString& longitude);
// The CQ zone, ITU zone and UTC offset (Extra20, hours west of Greenwich)
// of a US state (State) or a Canadian province (Province), the grid square
// choosing where a state or province spans two.
void DeduceAmericanZones(CallbookRecord& record);
void DeduceCanadianZones(CallbookRecord& record);

// ---- web transfers
// The one transfer of the web callbooks.
struct WebCallbookTransfer {
    qint16 RequestKind = 0; // 1 QRZ log-in, 2 QRZ lookup, 3 HamCall Online, 4 HamQTH log-in, 5 HamQTH lookup
    QByteArray ResponseText;
    QString FailureText;
    bool Completed = true;
    qint32 CountdownSeconds = 0;
    // The operator's Abort ended the request ("aborted").
    bool Aborted = false;
};
const WebCallbookTransfer& Transfer();
// Runs one GET and waits (running events) until it ends; returns the
// elapsed milliseconds. timeoutText is the time-out box's text in seconds.
// A wait of more than a second shows itself in the callbook window with
// Abort, which ends it ("aborted"); the window then says the lookup was
// aborted.
int ExecuteWebCallbookRequest(qint16 kind, const QString& url, const QString& timeoutText);
// Ends the request under way as aborted (nothing when none is).
void AbortWebCallbookRequest();
void HandleInetStateChange(qint16 state);
void HandleCallbookTimeout();
// The services' base addresses (Services\QRZXMLBaseURL, HamQTHBaseURL,
// HamCallOnlineBaseURL; https by default) and the site names shown in messages.
QString QRZXMLBaseURL();
QString HamQTHBaseURL();
QString HamCallOnlineBaseURL();
QString SiteName(const QString& baseURL);
// The address may carry the service's password: https, or plain http to
// this machine or to a base address the operator set to http (which is told
// once in the run).
bool MayCarryCredentials(const QString& baseURL);
// The query value percent-encoded (every reserved character escaped).
QString QueryValue(const QString& value);
// The text with each secret (non-empty) replaced by asterisks.
QString MaskSecrets(QString text, const QStringList& secrets);

// ---- the QSL-route sibling
void AbortInternetLookup();
// Keeps successive lookups through the sibling at least 4 seconds apart.
void SleepForQRZPacing();
void SetSleeper(std::function<void(int milliseconds)> sleeper);

// ---- tests
// The web wait's slice (250 ms) and the countdown's tick (1000 ms).
void SetWaitTimings(int sliceMs, int tickMs);
// The callbooks, sessions, transfer, sources, sleeper and pacing back to their start.
void ResetCallbookAccessState();

} // namespace CallbookAccess
