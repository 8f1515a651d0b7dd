// TQSL itself: where it is, its version, its station locations, starting
// it for the operator and its check for announcements.
#include "online/tqsl/TQSL.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/MyQTHNotices.h"
#include "logdb/links/MyQTHsLink.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/QSLSetupNotices.h"
#include "logdb/logfile/LogSession.h"
#include "online/OnlineServices.h"
#include "online/tqsl/TQSLState.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Timer.h"
#include "platform/sys/Files.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace DXQSLModule::detail {

// Made at the first call and shared by reference from then on. ResetTQSLState assigns over the
// same object, so references held elsewhere stay valid.
TQSLState& tqslState() {
    static TQSLState state;
    return state;
}

// The outcome of the removal is ignored, so a file that is not there is no error. The names are
// empty until InitializeLotWUploads has set them.
void deleteQuietly(const QString& pathname) {
    if (!pathname.isEmpty())
        QFile::remove(pathname);
}

// A quoted argument of the command line as the record shows it.
static QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Writes a readable record only; startTQSL and RunTQSL hand the program and its argument list to
// ExternalProgram directly. The announcements check is recorded as "/usr/bin/tqsl" -n
// 2>"/folder/LotWNews.txt" when TQSL lies in /usr/bin.
void recordCommandLine(const QString& program, const QStringList& arguments, const QString& errorFile) {
    const TQSLState& s = tqslState();
    QString line = quoted(program);
    // Options and the word after -a ("abort", "all") stand bare; names and
    // pathnames are quoted.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // For the arguments -a, all, my.adi this gives -a all "my.adi": the second stands bare
        // because -a precedes it, the third is quoted. The test i > 0 keeps the look back inside
        // the list.
        const bool bare = a.startsWith(QLatin1Char('-')) || (i > 0 && arguments[i - 1] == u"-a");
        line += QLatin1Char(' ') + (bare ? a : quoted(a));
    }
    // The check for announcements has two blanks before its redirection.
    if (!errorFile.isEmpty())
        line += (arguments == QStringList{QStringLiteral("-n")} ? QStringLiteral("  2>") : QStringLiteral(" 2>")) +
                quoted(errorFile);
    // The record is written only when it says something new: the same
    // command (the check for announcements at every start) leaves it alone.
    const QByteArray record = (line + QStringLiteral("\r\n")).toUtf8();
    QFile file(s.batFile);
    if (file.open(QIODevice::ReadOnly) && file.readAll() == record)
        return;
    // The file may still be open from the comparison above, and a QFile must be closed before it
    // can be opened for writing.
    file.close();
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(record);
}

// Records the command, replaces the followed program object and starts TQSL in the program's
// folder, with errorFile for its error output. The result tells only whether TQSL started; how the
// run ended is found out later by the poll or by the waiting one-QSO upload.
bool startTQSL(const QStringList& arguments, const QString& errorFile) {
    TQSLState& s = tqslState();
    const QString program = TQSLPathname();
    recordCommandLine(program, arguments, errorFile);
    // The earlier run, if it still runs, goes on unfollowed.
    s.tqsl = std::make_unique<platform::sys::ExternalProgram>();
    // Set before the start so that a TQSL that ends at once is not missed. It acts only on a
    // one-QSO upload that gave up waiting; other endings pass through it without effect.
    s.tqsl->onFinished = [] {
        TQSLState& st = tqslState();
        if (!st.LateSingleUpload)
            return;
        // The one-QSO upload stopped waiting before TQSL ended.
        st.LateSingleUpload = false;
        QFile out(st.resultFile);
        const QString text = out.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(out.readAll()) : QString();
        // The code is -1 when the output holds no final status or could not be read; the log then
        // says "no exit code" instead of asking for a description.
        const int code = TQSLExitCodeOf(text);
        Common::WriteErrorLog(QStringLiteral("DXQSLModule: TQSL ended after the upload of one QSO had timed out; "
                                             "TQSL reported ") +
                              (code < 0 ? QStringLiteral("no exit code") : TQSLErrorDescription(static_cast<qint16>(code))) +
                              QStringLiteral(" (") + QString::number(code) + QStringLiteral("); the QSO was left "
                                                                                            "marked not uploaded"));
        // The timed-out upload still occupies the operation; without this,
        // DisplayTQSLAnnouncements would keep finding TQSL busy. The test leaves an operation of
        // another kind untouched.
        if (st.TQSLOperation == TQSLOperationCode::UploadingOneQSO)
            st.TQSLOperation = TQSLOperationCode::Idle;
    };
    return s.tqsl->start(program, arguments, errorFile, platform::sys::programFolder());
}

} // namespace DXQSLModule::detail

namespace DXQSLModule {

using detail::tqslState;

namespace {

// Compared with text raised to upper case, so "[None]" counts as well.
const QString kNone = QStringLiteral("[NONE]");

QString programFile(const char* name) { return platform::sys::joinPath(platform::sys::programFolder(), QLatin1String(name)); }

int message(const QString& text, const QString& title) {
    return platform::Dialogs::current().msgBox(text, platform::vbOKOnly, title);
}

// Reads TQSL's version once for the pathname and the file's modification time.
void readVersion() {
    detail::TQSLState& s = tqslState();
    const QString path = TQSLPathname();
    // The modification time is part of the key, so a TQSL updated under the same pathname is asked
    // for its version again.
    const QString of = path + QLatin1Char('|') + QString::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
    if (of == s.versionOf && !path.isEmpty())
        return;
    // Stored before TQSL is run, so that a run that fails, or a file that is not TQSL, is not
    // tried again at every version query.
    s.versionOf = of;
    // Cleared first because the ways out below may leave them as they are: without a usable
    // program the major version stays 0, which DisplayTQSLAnnouncements treats as too old.
    s.majorVersion = 0;
    s.minorVersion = 0;
    s.versionText.clear();
    if (!IsTQSLProgram(path))
        return;
    bool ran = false;
    const QString said = platform::sys::ExternalProgram::runAndRead(path, {QStringLiteral("-v")}, 10000, &ran);
    if (ran && ParseTQSLVersion(said, s.majorVersion, s.minorVersion, &s.versionText))
        return;
    // TQSL needs a display even to say its version: take the configured one.
    const QString configured = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                                        QStringLiteral("TQSLVersion"), QStringLiteral("2.6"));
    // The prefix lets the setting pass through the same parser: "2.6" gives major 2, minor 6 and
    // the text "2.6". A setting that does not parse leaves the version at 0.
    if (!ParseTQSLVersion(QStringLiteral("TQSL Version ") + configured, s.majorVersion, s.minorVersion, &s.versionText))
        Common::DebugLog(QStringLiteral("DXQSLModule: TQSLVersion setting is not a version: ") + configured);
}

} // namespace

// Must run before TQSL is used, since the other functions take their pathnames from here;
// DisplayTQSLAnnouncements turns back while the news file has no name. The station locations and
// the version already read are not touched.
void InitializeLotWUploads() {
    detail::TQSLState& s = tqslState();
    s.adifFile = programFile("LotWUpload.ADI");
    s.signedFile = programFile("LotWUpload.tq8");
    s.resultFile = programFile("LotWResult.txt");
    s.newsFile = programFile("LotWNews.txt");
    s.batFile = programFile("LotWCommand.bat");
    s.reportFile = programFile("LotWUploadReport.txt");
    s.TQSLOperation = TQSLOperationCode::Idle;
    s.AbortLotWUploadFlag = false;
    s.TQSLUploadLaunched = false;
    s.ClearQueueOnCancel = false;
}

// The pass length outlives the reset, so a test that shortened the wait keeps it. The pathnames go
// back to their initial values too, so InitializeLotWUploads has to be called again before the
// next run.
void ResetTQSLState() {
    detail::TQSLState& s = tqslState();
    const int pass = s.waitPassMs;
    s = detail::TQSLState();
    s.waitPassMs = pass;
    LotWUploadTimer().setEnabled(false);
}

void SetLotWUploadWaitPassMs(int passMs) { tqslState().waitPassMs = passMs > 0 ? passMs : 250; }

qint16 GetTQSLOperation() { return tqslState().TQSLOperation; }
QString LotWADIFUploadFilename() { return tqslState().adifFile; }
QString LotWSignedUploadFilename() { return tqslState().signedFile; }
QString LotWResultFilename() { return tqslState().resultFile; }
QString LotWNewsFilename() { return tqslState().newsFile; }
QString LotWBatFilename() { return tqslState().batFile; }
QString LotWUploadReportFilename() { return tqslState().reportFile; }

// Looks on the search path alone and gives the folder, not the program; the configured pathname
// that TQSLPathname prefers plays no part.
QString GetTrustedQSLPath() {
    const Common::ProcedureScope scope("DXQSLModule");
    return scope.guard(
        [&] {
            const QString found = QStandardPaths::findExecutable(QStringLiteral("tqsl"));
            return found.isEmpty() ? QString() : QFileInfo(found).absolutePath();
        },
        QString());
}

// A source holding only blanks counts as empty and the next one is asked. The result is not
// checked to be TQSL; that is left to IsTQSLProgram.
QString TQSLPathname() {
    QString path = Options::TQSLFolder().trimmed();
    if (path.isEmpty())
        path = Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                        QStringLiteral("TQSLFolder"), QString())
                   .trimmed();
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(QStringLiteral("tqsl"));
    return path;
}

// The whole file name must match: "TQSL.EXE" passes, "tqsl-2.7" does not. isFile rules out a
// folder called tqsl, which may itself count as executable.
bool IsTQSLProgram(const QString& pathname) {
    const QFileInfo info(pathname);
    const QString name = info.fileName().toLower();
    return info.isFile() && info.isExecutable() && (name == u"tqsl" || name == u"tqsl.exe");
}

bool ParseTQSLVersion(const QString& text, int& major, int& minor, QString* versionText) {
    static const QRegularExpression version(QStringLiteral("TQSL Version ((\\d+)\\.(\\d+)(\\.\\d+)?)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = version.match(text);
    if (!m.hasMatch())
        return false;
    major = m.captured(2).toInt();
    minor = m.captured(3).toInt();
    if (versionText)
        *versionText = m.captured(1);
    return true;
}

int GetTQSLMajorVersion() {
    readVersion();
    return tqslState().majorVersion;
}

int GetTQSLMinorVersion() {
    readVersion();
    return tqslState().minorVersion;
}

QString GetTQSLVersionText() {
    readVersion();
    return tqslState().versionText;
}

// A TQSLDIR that is set but empty counts as not set.
QString StationDataPathname() {
    const QString dir = qEnvironmentVariable("TQSLDIR");
    if (!dir.isEmpty())
        return platform::sys::joinPath(dir, QStringLiteral("station_data"));
    return platform::sys::joinPath(QDir::homePath(), QStringLiteral(".tqsl/station_data"));
}

// Remembers what the two lists show, empties the stored locations, reads station_data and then
// fills the lists again from what was read. A missing file or a damaged one still reaches the
// refill, with no locations or with those read so far; a file that cannot be opened skips it
// through the exception.
void UpdateLotWStationLocations(bool tellMissingFile) {
    detail::TQSLState& s = tqslState();
    const Common::ProcedureScope scope("DXQSLModule");
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.UpdateLotWStationLocations"));
        MyQTHsLink& myQTHs = Link<MyQTHsLink>::current();
        // Both choices have to be read before anything is emptied or refilled, since they are what
        // gets reselected at the end.
        const QString shownLocation = Options::TQSLStationLocation();
        const QString shownMyQTHLocation = myQTHs.LotWStationLocationBoxText();
        Options::SetStationLocationCallsign(QString());
        QSLTabLink& tab = Link<QSLTabLink>::current();
        qslTabNotices().setUploadLocation(QString());
        qslTabNotices().setUploadStationCallsign(QString());
        s.stationNames.clear();
        s.stationSlots.clear();
        // Setting the count to 0 is enough to retire the old callsigns: the lookups reject a slot
        // above the count. Slot 0 stands for "no callsign" and is kept empty, so a lookup there
        // gives "".
        s.callsignCount = 0;
        s.callsigns[0].clear();

        const QString path = StationDataPathname();
        Common::DebugLog(QStringLiteral("   station data pathname = ") + path);
        QFile file(path);
        if (!file.exists()) {
            Common::DebugLog(QStringLiteral("   file does not exist: ") + path);
            if (tellMissingFile)
                message(QStringLiteral("TQSL's station locations could not be read: there is no file ") + path,
                        QStringLiteral("Station Location error"));
        } else if (!file.open(QIODevice::ReadOnly)) {
            // Reported as the rebuild's own failure; the lists stay as emptied.
            throw platform::Error(75, QStringLiteral("station_data file ") + path +
                                          QStringLiteral(" cannot be read: ") + file.errorString());
        } else {
            // Each <StationData name="..."> element with the <CALL> inside it.
            QXmlStreamReader xml(&file);
            QString name;
            QString call;
            bool inStation = false;
            // Stores the station location collected so far. It is called at the element's end, at
            // the start of another one and after a format error; inStation makes sure that each
            // element is stored once at most.
            auto finish = [&] {
                if (!inStation)
                    return;
                inStation = false;
                // Such a location is left out altogether, before either list grows, so names and
                // slots stay in step.
                if (name.startsWith(QLatin1Char(' '))) {
                    message(QStringLiteral("Station Location ") + name +
                                QStringLiteral(" is invalid because it begins with one or more blank characters"),
                            QStringLiteral("Station Location error"));
                    Common::DebugLog(QStringLiteral("DXQSLModule.UpdateLotWStationLocations: location begins with "
                                                    "leading blanks|") +
                                     name);
                    return;
                }
                // TQSL writes an apostrophe as "&apos;"; a name that held one is
                // trimmed, any other keeps its blanks as TQSL knows it.
                const QString location = name.contains(QLatin1Char('\'')) ? name.trimmed() : name;
                int slot = 0;
                const QString callsign = call.trimmed().toUpper();
                // Anything shorter than two characters counts as no callsign, and the location
                // keeps slot 0.
                if (callsign.size() >= 2) {
                    // Counted up before use, so slots begin at 1. With three locations of which
                    // the second has no callsign, the slots become 1, 0 and 2.
                    ++s.callsignCount;
                    // The array's last usable slot is kStationCallsignSlots - 1. Locations past it
                    // are still listed, but with slot 0 and so without a callsign.
                    if (s.callsignCount >= detail::kStationCallsignSlots) {
                        Common::WriteErrorLog(QStringLiteral(
                            "DXQSLModule.UpdateLotWStationLocations: Program error: insufficient LotW Callsigns"));
                    } else {
                        slot = s.callsignCount;
                        s.callsigns[static_cast<size_t>(slot)] = callsign;
                        Common::DebugLog(QStringLiteral("DXQSLModule.UpdateLotWStationLocations: station location ") +
                                         location + QStringLiteral(" for callsign ") + callsign +
                                         QStringLiteral(" in slot ") + QString::number(slot));
                    }
                }
                // The two lists must grow together: the lookups use a name's position to find its
                // slot.
                s.stationNames << location;
                s.stationSlots << slot;
            };
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name().compare(QLatin1String("StationData"), Qt::CaseInsensitive) == 0) {
                        finish();
                        inStation = true;
                        // The name attribute is matched in any case, as the element is.
                        name.clear();
                        for (const QXmlStreamAttribute& a : xml.attributes())
                            if (a.name().compare(QLatin1String("name"), Qt::CaseInsensitive) == 0) {
                                name = a.value().toString();
                                break;
                            }
                        // Keeps the callsign of the location before from being credited to one
                        // that has no CALL.
                        call.clear();
                    } else if (inStation && xml.name() == QLatin1String("CALL") && call.isEmpty()) {
                        // Reads on to the end tag of CALL, so the loop does not meet that tag.
                        // Once a non-empty callsign is held, further CALL elements are passed
                        // over.
                        call = xml.readElementText(QXmlStreamReader::SkipChildElements);
                    }
                } else if (xml.isEndElement() &&
                           xml.name().compare(QLatin1String("StationData"), Qt::CaseInsensitive) == 0) {
                    finish();
                }
            }
            // The reader stops at the first error. The location being read is stored with what was
            // collected, and the ones before it are kept, so the operator still gets a list.
            if (xml.hasError()) {
                finish();
                message(QStringLiteral("station_data file ") + path + QStringLiteral(" contains an invalid format"),
                        QStringLiteral("Station Location error"));
                Common::WriteErrorLog(QStringLiteral("DXQSLModule.UpdateLotWStationLocations: invalid format"));
                Common::DebugLog(QStringLiteral("   ") + xml.errorString());
            }
        }

        // The list is filled before the choice is recorded: the option shows
        // itself in the list, which holds only the locations it was given.
        qslSetupNotices().listStationLocations(s.stationNames);
        // A choice that station_data no longer holds is emptied. Letter case is ignored in the
        // comparison, and the option keeps its former spelling.
        Options::SetTQSLStationLocation(s.stationNames.contains(shownLocation, Qt::CaseInsensitive) ? shownLocation
                                                                                                 : QString());
        // Lets pending events run before the tab's station callsign is read below.
        platform::forms::doEvents();
        if (tab.UploadStationCallsign().toUpper() == kNone)
            CorvelModule::CreateUpdateLogSetting(QStringLiteral("LotWStationCallsign"), kNone);
        myQTHNotices().listLotWStationLocations(s.stationNames, shownMyQTHLocation);
        Common::DebugLog(QStringLiteral("DXQSLModule.UpdateLotWStationLocations: complete, LotWStationCallsignCount = ") +
                         QString::number(s.callsignCount));
    } catch (const std::exception& e) {
        scope.report(e);
    }
}

QStringList LotWStationLocationNames() { return tqslState().stationNames; }

// Entry 0 of the list is the empty one, so entry 1 belongs to stationSlots[0]. An index outside
// the list gives slot 0, the same as a location without a callsign.
int GetLotWStationSlot(int listIndex) {
    const detail::TQSLState& s = tqslState();
    return listIndex >= 1 && listIndex <= s.stationSlots.size() ? s.stationSlots[listIndex - 1] : 0;
}

QString GetLotWStationCallsign(int listIndex) {
    const Common::ProcedureScope scope("DXQSLModule");
    return scope.guard(
        [&] {
            const detail::TQSLState& s = tqslState();
            const int slot = GetLotWStationSlot(listIndex);
            Common::DebugLog(QStringLiteral("DXQSLModule.GetLotWStationCallsign, ListIndex = ") + QString::number(listIndex) +
                             QStringLiteral(", Index = ") + QString::number(slot));
            // Turns away slots that were not filled by the latest rebuild or that lie outside the
            // array. Slot 0 passes and yields its empty text.
            if (s.callsignCount < slot || slot >= detail::kStationCallsignSlots)
                return QString();
            const QString call = s.callsigns[static_cast<size_t>(slot)];
            Common::DebugLog(QStringLiteral("DXQSLModule.GetLotWStationCallsign returning ") + call);
            return call;
        },
        QString());
}

// Finds the name's position and from it the slot and callsign. The search goes on after a hit, so
// of several names that differ only in letter case a later one replaces the earlier result, unless
// its callsign is "[NONE]". GetLotWQSOInfo reads an empty result as a location that does not fix
// the callsign.
QString FindStationLocationStationCallsign(const QString& name) {
    const Common::ProcedureScope scope("DXQSLModule");
    return scope.guard(
        [&] {
            const detail::TQSLState& s = tqslState();
            QString result;
            for (int i = 0; i < s.stationNames.size(); ++i) {
                if (s.stationNames[i].compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                const int slot = s.stationSlots[i];
                if (s.callsignCount < slot || slot >= detail::kStationCallsignSlots)
                    break;
                const QString call = s.callsigns[static_cast<size_t>(slot)];
                if (call.toUpper() == kNone)
                    break;
                result = call;
            }
            return result;
        },
        QString());
}

void RunTQSL() {
    Common::ProcedureScope("DXQSLModule").guard([&] {
        const QString program = TQSLPathname();
        detail::recordCommandLine(program, {}, QString());
        // Not followed: the operator works in TQSL's own window.
        static platform::sys::ExternalProgram* run = nullptr;
        // The object has to outlive this call, hence the static pointer, and each start replaces
        // the one before. It is kept apart from the state's tqsl so that opening TQSL by hand does
        // not displace a run that is being followed.
        delete run;
        run = new platform::sys::ExternalProgram;
        if (!run->start(program, {}, QString(), platform::sys::programFolder()))
            Common::DebugLog(QStringLiteral("DXQSLModule.RunTQSL: TQSL could not be started: ") + program);
    });
}

// Starts "tqsl -n" and returns; the completion poll picks up the news file later. The early
// returns come before the operation, lock or pointer is changed, so they have nothing to undo.
void DisplayTQSLAnnouncements() {
    detail::TQSLState& s = tqslState();
    // Read ahead of the try block because the failure report at the end names it too.
    const int major = GetTQSLMajorVersion();
    // The check holds the command lock only while it starts TQSL; a lock
    // someone else holds (a sibling's, for one) is left to its owner.
    const bool lockHeld = logSession().lock().commandInProgress();
    const auto lock = [&](bool on) {
        if (!lockHeld)
            logSession().lock().SetCommandInProgress(on);
    };
    try {
        Common::DebugLog(QStringLiteral("DXQSLModule.DisplayTQSLAnnouncements, TQSLMajorVersion = ") +
                         QString::number(major));
        if (major < 2) {
            Common::DebugLog(QStringLiteral("   TQSL version can't check status"));
            return;
        }
        if (s.newsFile.isEmpty()) {
            Common::DebugLog(QStringLiteral("   not yet initialized"));
            return;
        }
        if (s.TQSLOperation != TQSLOperationCode::Idle) {
            Common::DebugLog(QStringLiteral("   TQSL not idle: TQSLOperation = ") + QString::number(s.TQSLOperation));
            return;
        }
        // Claims TQSL for this check. It stays claimed after a successful start, so a second call
        // turns back at the idle test above while the check is being followed.
        s.TQSLOperation = TQSLOperationCode::CheckingForUpdates;
        logSession().lock().SetMousePointer(CommandLock::kHourglass);
        lock(true);
        s.TQSLCheckUpdateRetries = 0;
        // The poll is halted while the run is prepared, and the old news file is removed so that
        // an earlier check's text cannot be taken for this one's.
        LotWUploadTimer().setEnabled(false);
        detail::deleteQuietly(s.newsFile);
        {
            // The command file must be ours to write; opening it to append
            // leaves an unchanged record as it was.
            QFile record(s.batFile);
            // The enclosing block closes the file again before startTQSL, which opens the same
            // file to compare and rewrite the record.
            if (!record.open(QIODevice::Append)) {
                message(QStringLiteral("Unable to obtain and display TQSL announcements because the file \r\n\r\n") +
                            s.batFile + QStringLiteral("\r\n\r\n is in use"),
                        QStringLiteral("Varnoke"));
                s.TQSLOperation = TQSLOperationCode::Idle;
                lock(false);
                logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
                return;
            }
        }
        if (!detail::startTQSL({QStringLiteral("-n")}, s.newsFile))
            Common::DebugLog(QStringLiteral("DXQSLModule.DisplayTQSLAnnouncements: TQSL could not be started"));
        // The poll sees a run that could not start as ended.
        LotWUploadTimer().setInterval(250);
        LotWUploadTimer().setEnabled(true);
        Common::DebugLog(QStringLiteral("DXQSLModule.DisplayTQSLAnnouncements complete"));
        // Only the start is covered by the lock; the operator can go on working while TQSL looks
        // for news.
        lock(false);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.DisplayTQSLAnnouncements, TQSLMajorVersion = ") +
                                   QString::number(major));
        Common::WriteErrorLog(QStringLiteral("   LotWBatFilename = ") + s.batFile);
        // Without going back to idle, every later check would be turned away at the idle test.
        s.TQSLOperation = TQSLOperationCode::Idle;
        lock(false);
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    }
}

} // namespace DXQSLModule
