/*
 * Holds the editing state that the rest of the program shares about the current QSO: modified
 * marks, previous item values, the last transceiver band and mode, and caption parts. It all lives
 * in one static structure reached through values(), and many functions simply read or set a
 * member. SetModified and SetFieldModified also pass the change on to the notices, the caption or
 * the linked CurrentQSOLink. The previous values consist of a text and a presence mark per item,
 * which can be changed apart.
 */
#include "logdb/qso/QSOEditState.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/Link.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/logfile/LogSession.h"
#include "platform/core/Error.h"

#include <QApplication>
#include <array>
#include <cmath>

namespace CorvelModule {

namespace {

// The module's values, as start-up gives them.
struct QSOEditValues {
    bool setupLoaded = false;
    bool modified = false;
    QString programName = QStringLiteral("Varnoke");
    // Held ready to append, with its leading space and brackets, or empty.
    QString interopCaption;
    double currentTime = 0;
    std::function<qint32()> qslQueueCounter;
    bool logFiltered = false;
    qint16 lastFieldVisibilityDXCC = -1;
    bool lastQueryNotFound = false;
    bool mainQSOActive = false;
    bool captureQSOActive = false;
    QString lastXcvrBand;
    QString lastXcvrMode;
    bool prevQSOValid = false;
    std::array<bool, Item::Count> fieldModified{};
    std::array<QString, Item::Count> prevFieldValue;
    // Kept apart from the text so that a recorded empty value differs from no value at all.
    std::array<bool, Item::Count> prevFieldPresent{};
};

// A function-local static is built on the first call, so the state can be used whatever the order
// of static initialisation.
QSOEditValues& values() {
    static QSOEditValues v;
    return v;
}

const QString kCaptionSettingsApp = QStringLiteral("Varnoke");
const QString kCaptionSettingsSection = QStringLiteral("Configuration");
const QString kCaptureNotesVisibleKey = QStringLiteral("CaptureNotesVisible");

bool isItem(int item) { return item >= 0 && item < Item::Count; }

// For the functions that treat a bad index as an error; the others test isItem and answer false or
// empty, or do nothing.
void checkItem(int item) {
    if (!isItem(item))
        throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

CurrentQSOLink& currentQSO() { return Link<CurrentQSOLink>::current(); }

// The hour an OLE date falls in, counted from the OLE epoch.
qint64 wholeHour(double date) {
    // Rounding to whole seconds keeps a time exactly on the hour from slipping into the hour
    // before through floating-point error.
    const qint64 seconds = std::llround(date * 86400.0);
    // Rounds down on both sides of the epoch: 43200 seconds give hour 12, and -1 second gives
    // -(3600 / 3600) = -1, where plain division would give 0 and merge two hours.
    return seconds >= 0 ? seconds / 3600 : -((-seconds + 3599) / 3600);
}

} // namespace

// Also drops the queue counter and the setup flag. No notice is sent and the caption is not
// refreshed.
void ResetQSOEditState() { values() = QSOEditValues(); }

void SetSetupLoaded(bool loaded) { values().setupLoaded = loaded; }
bool GetSetupLoaded() { return values().setupLoaded; }

void SetModified(bool modified, const QString& caller) {
    const Common::ProcedureScope scope("CorvelModule");
    try {
        Common::DebugLog(scope.name() + QStringLiteral(": ") + Common::TrueFalseText(modified) +
                         QStringLiteral(" [") + caller + QLatin1Char(']'));
        // Sent on every call, even when the flag does not change, and before the new value is
        // stored: GetModified still gives the old value at this point. If the notice throws, the
        // flag stays as it was.
        currentQSONotices().showModified(modified);
        if (modified != values().modified) {
            // Stored before the caption update, so that code run by the update reads the new
            // value.
            values().modified = modified;
            UpdateCaption(QString());
        }
        // Clearing runs even if the flag was already false, so marks left on single items are
        // removed too.
        if (!modified)
            currentQSO().ClearFieldModifiedMarks();
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(": ") + Common::TrueFalseText(modified) +
                                   QStringLiteral(" [") + caller + QLatin1Char(']'));
    }
}

bool GetModified() { return values().modified; }

// A modified flag left set while no log is open does not count as an unsaved edit.
bool RecordModified() { return LogOpen() && values().modified; }

QString GetProgramName() { return values().programName; }
void SetProgramName(const QString& name) { values().programName = name; }

void UpdateCaption(const QString& text) { logSession().lifeCycle().setStatusText(text); }

void ErrorLogExists() { UpdateCaption(QString()); }

void SetQSLQueueCounter(std::function<qint32()> counter) { values().qslQueueCounter = std::move(counter); }
// Empty until a counter is set and again after ResetQSOEditState. Calling an empty std::function
// throws, so test it first.
const std::function<qint32()>& GetQSLQueueCounter() { return values().qslQueueCounter; }

void UpdateCaptureCaption() { logSession().lifeCycle().updateCaptureCaption(); }

bool GetCaptureNotesVisible() {
    // A missing or malformed value reads as True.
    try {
        const QString value = Common::GetStringSetting(kCaptionSettingsApp, kCaptionSettingsSection,
                                                       kCaptureNotesVisibleKey, QStringLiteral("True"))
                                  .trimmed();
        if (value.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        // Numbers follow the usual truth rule: "0" and "0.0" hide the notes, "-1" and "1" show
        // them, and a text such as "abc" shows them.
        return !isNumber || number != 0;
    } catch (const std::exception&) {
        return true;
    }
}

void UUpdateCaptureNotesVisible(bool visible) {
    Common::ProcedureScope("CorvelModule").guard([visible] {
        Common::SaveSetting(kCaptionSettingsApp, kCaptionSettingsSection, kCaptureNotesVisibleKey,
                            Common::TrueFalseText(visible));
    });
}

void SetLogFiltered(bool filtered) { values().logFiltered = filtered; }
bool GetLogFiltered() { return values().logFiltered; }

void SetInteropCaption(const QString& list) {
    // A list "A,B" becomes " [A,B]"; an empty list leaves no brackets behind.
    values().interopCaption = list.isEmpty() ? QString() : QStringLiteral(" [") + list + QLatin1Char(']');
}
QString GetInteropCaption() { return values().interopCaption; }

void SetLastFieldVisibilityDXCC(qint16 dxccId) { values().lastFieldVisibilityDXCC = dxccId; }
qint16 GetLastFieldVisibilityDXCC() { return values().lastFieldVisibilityDXCC; }

void SetCurrentTime() {
    Common::ProcedureScope("CorvelModule").guard([] { values().currentTime = UTC::CurrentTime(); });
}
// The time of the last SetCurrentTime call, not a running clock; 0 before the first one.
double GetCurrentTime() { return values().currentTime; }

void SetMainQSOActive(bool active) { values().mainQSOActive = active; }
bool GetMainQSOActive() { return values().mainQSOActive; }

void SetCaptureQSOActive(bool active) {
    Common::ProcedureScope("CorvelModule").guard([active] {
        values().captureQSOActive = active;
        if (active)
            currentQSONotices().captureQSOActivated();
        // Done on activation and deactivation alike, so that a band or mode remembered from before
        // the switch is not carried over.
        ResetXcvrValues();
    });
}
bool GetCaptureQSOActive() { return values().captureQSOActive; }

QString GetLastXcvrBand() { return values().lastXcvrBand; }
void SetLastXcvrBand(const QString& band) { values().lastXcvrBand = band; }
QString GetLastXcvrMode() { return values().lastXcvrMode; }
void SetLastXcvrMode(const QString& mode) { values().lastXcvrMode = mode; }
void ResetXcvrValues() {
    values().lastXcvrBand.clear();
    values().lastXcvrMode.clear();
}

bool LastQueryCallbookNotFound() { return values().lastQueryNotFound; }
void SetLastQueryCallbookNotFound(bool notFound) { values().lastQueryNotFound = notFound; }

bool GetPrevQSOValid() { return values().prevQSOValid; }
void SetPrevQSOValid(bool valid) { values().prevQSOValid = valid; }

bool QSOisCurrent(const QString& begin) {
    // A QSO without a begin counts as current, while a begin that cannot be read does not.
    if (begin.isEmpty())
        return true;
    double date = 0;
    if (!Common::LocaleTextToDate(begin, date))
        return false;
    // Compares whole clock hours, not elapsed time. At 10:59 a begin of 10:00 the day before is 24
    // hours back and current, while 09:59 is 25 back and is not. A begin in the future gives a
    // negative difference and counts as current.
    return Common::ProcedureScope("CorvelModule").guard(
        [date] { return wholeHour(UTC::CurrentTime()) - wholeHour(date) < 25; }, false);
}

void AudibleFeedback() {
    Common::ProcedureScope("CorvelModule").guard([] {
        if (Options::AudibleFeedbackCheck())
            QApplication::beep();
    });
}

void SetFieldEnable(bool enabled) { currentQSONotices().enableItemBoxes(enabled); }

void SetFieldModified(int item, bool modified, bool warn) {
    const Common::ProcedureScope scope("CorvelModule");
    // Declared outside the try block so that the error report can include whatever FieldModified
    // put into it before failing.
    QString summary;
    try {
        Common::DebugLog(scope.name() + QStringLiteral(", theField = ") + QString::number(item) +
                         QStringLiteral(", theValue = ") + Common::TrueFalseText(modified));
        // Guards the array write below; a bad item ends up in the error report.
        checkItem(item);
        // Set before the link is told, so that GetFieldModified already gives the new mark while
        // FieldModified runs.
        values().fieldModified[static_cast<size_t>(item)] = modified;
        currentQSO().FieldModified(item, warn, summary);
    } catch (const std::exception& e) {
        Common::ReportError(e, scope.name() + QStringLiteral(", theField = ") + QString::number(item) +
                                   QStringLiteral(", theValue = ") + Common::TrueFalseText(modified) +
                                   QStringLiteral(", Summary = ") + summary);
    }
}

bool GetFieldModified(int item) { return isItem(item) && values().fieldModified[static_cast<size_t>(item)]; }

// Clears the marks alone; the linked current QSO is not told.
void ResetFieldModifiedMarks() { values().fieldModified.fill(false); }

void SetPrevFieldValue(int item, const QString& text) {
    Common::ProcedureScope("CorvelModule").guard([item, &text] {
        checkItem(item);
        values().prevFieldValue[static_cast<size_t>(item)] = text;
        // Set for an empty text too, so PrevFieldHasValue is true after an empty value was
        // recorded.
        values().prevFieldPresent[static_cast<size_t>(item)] = true;
    });
}

QString GetPrevFieldValue(int item) {
    return Common::ProcedureScope("CorvelModule").guard(
        [item] {
            checkItem(item);
            const auto i = static_cast<size_t>(item);
            return values().prevFieldPresent[i] ? values().prevFieldValue[i] : QString();
        },
        QString());
}

bool PrevFieldHasValue(int item) { return isItem(item) && values().prevFieldPresent[static_cast<size_t>(item)]; }

void ClearPrevFieldValues() {
    for (QString& value : values().prevFieldValue)
        value.clear();
    values().prevFieldPresent.fill(false);
}

// Ignores the presence mark: after SetPrevFieldPresent(item, false) this still returns the text,
// while GetPrevFieldValue returns an empty one.
QString RecordedPrevFieldValue(int item) {
    return isItem(item) ? values().prevFieldValue[static_cast<size_t>(item)] : QString();
}

// Changes the mark alone and keeps the text, so setting it again brings the earlier value back. An
// item out of range is ignored.
void SetPrevFieldPresent(int item, bool present) {
    if (isItem(item))
        values().prevFieldPresent[static_cast<size_t>(item)] = present;
}

void InitializeQSO() { currentQSO().InitializeQSO(); }

void LogFieldBoxes() { currentQSO().LogFieldBoxes(); }

bool ValidCallsign(const QString& callsign) {
    return Common::ProcedureScope("CorvelModule").guard(
        [&callsign] {
            // With the check switched off, any text that is not empty passes, one with a slashed
            // zero included.
            if (!Options::FlagCallsignCheck())
                return !callsign.isEmpty();
            // The slashed zero, in either case, is never part of a callsign.
            if (callsign.contains(QChar(0x00D8)) || callsign.contains(QChar(0x00F8)))
                return false;
            return Common::ValidCallsign(callsign);
        },
        false);
}

} // namespace CorvelModule
