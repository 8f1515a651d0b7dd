/*
 * Loads a newly opened log's own settings into the program's options and windows.
 * OpenSettingsRecordset drives it: it opens the Settings table, creates missing keys from the
 * kLogKeys table, then copies the values into the options one group at a time, and ends with the
 * synchronisation dates and the DXCC database version check. Keys have to exist before they are
 * read, and the DXCC progress recordset has to be open already, because the digital mode is
 * settled against one of its column names. Unusable values are reported and replaced by a default,
 * so a bad row does not stop the rest from loading.
 */
#include "logdb/logfile/LogFile.h"

#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Options.h"
#include "common/Settings.h"
#include "common/Versions.h"
#include "logdb/CurrentQSONotices.h"
#include "logdb/logfile/LogSession.h"
#include "logdb/links/CurrentQSOLink.h"
#include "logdb/links/EntityDatabaseLink.h"
#include "logdb/schema/ProgressTableDefinitions.h"
#include "logdb/links/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "logdb/QSLSetupNotices.h"
#include "logdb/SiblingRequests.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "common/TextHelpers.h"

#include <QDate>
#include <QLocale>

namespace CorvelModule {

namespace {

const QString kApp = QStringLiteral("Varnoke");
// Stands for "no station callsign" both in the option and in the comparisons below, which ignore
// case.
const QString kNoneCallsign = QStringLiteral("[NONE]");
const QString kOpenLogTitle = QStringLiteral("Varnoke open log file");

QString registryText(const char* section, const char* key, const QString& defaultValue = QString()) {
    return Common::GetStringSetting(kApp, QString::fromLatin1(section), QString::fromLatin1(key), defaultValue);
}

// A per-log key, how it is created when missing, in the order of creation.
struct LogKey {
    const char* name;
    // Fixed takes value as it stands, Registry asks the program's settings first, and FirstKey
    // copies what the log holds for row 0 of the table.
    enum Default { Fixed, Registry, FirstKey } source;
    // keyDefault returns this text too, whatever the source, so a Registry check box with unusable
    // content falls back to it and not to the program's setting.
    const char* value;       // Fixed: the default; Registry: the getter's default
    const char* section = nullptr; // Registry: section and key
    const char* key = nullptr;
    // Such a key is created through InitializeQRZLogSetting and has to be read back with
    // GetQRZLogSetting, not GetLogSetting.
    bool qrz = false;        // a QRZ station-callsign key
};

// DefaultmyQTHID has to stay in row 0: the FirstKey source reads kLogKeys[0], and the loop creates
// the keys from top to bottom, so row 0 exists by then. A key loaded through loadCheck needs a
// numeric value here, because checkKeyValue converts it to the box's fallback state.
const LogKey kLogKeys[] = {
    {"DefaultmyQTHID", LogKey::Registry, "", "QTH", "DefaultMyQTHID"},
    {"DefaultImportQTHID", LogKey::FirstKey, ""},
    {"RootMyQTHID", LogKey::Fixed, ""},
    {"AppendRadioNameCheck", LogKey::Fixed, "0"},
    {"DXCCSubmissionReminderCheck", LogKey::Fixed, "1"},
    {"QSLMode", LogKey::Fixed, "0"},
    {"eQSLUploadDate", LogKey::Fixed, ""},
    {"eQSLGetQSLDate", LogKey::Fixed, ""},
    {"ClubLogGetQSLDate", LogKey::Fixed, "1945-01-01"},
    {"QRZGetQSLDate", LogKey::Fixed, "1900-01-01", nullptr, nullptr, true},
    {"QRZGetQSODate", LogKey::Fixed, "1900-01-01", nullptr, nullptr, true},
    {"eQSLUsername", LogKey::Registry, "", "Configuration", "eQSLUser"},
    {"eQSLNickname", LogKey::Registry, "", "Configuration", "eQSLNickname"},
    {"LotWUploadDate", LogKey::Fixed, ""},
    {"LotWGetQSODate", LogKey::Fixed, ""},
    {"LotWGetQSLDate", LogKey::Fixed, ""},
    {"LotWOpCallsign", LogKey::Fixed, ""},
    {"LotWUnmatchedAreErrors", LogKey::Fixed, "0"},
    {"LotWExcludeOpCall", LogKey::Fixed, "0"},
    {"LotWUsername", LogKey::Registry, "", "Configuration", "LotWUser"},
    {"LotWStationLocation", LogKey::Registry, "", "Configuration", "TQSLStationLocation"},
    {"State", LogKey::Fixed, "0"},
    {"Backup", LogKey::Fixed, "31"},
    {"LastQSONumber", LogKey::Fixed, "0"},
    {"PartialDXCCCreditCheck", LogKey::Fixed, "0"},
    {"DXCCAccount", LogKey::Fixed, "1"},
    {"ClubLogCallsign", LogKey::Fixed, ""},
    {"ClubLogAutoUpload", LogKey::Registry, "0", "Award", "ClubLogAutoUpload"},
    {"ClubLogIncludeSeconds", LogKey::Fixed, "0"},
    {"LastDXCCCreditDownload", LogKey::Fixed, "never"},
    {"UpdateQuindleQTH", LogKey::Fixed, "0"},
    {"MaintainARRLSection", LogKey::Fixed, "1"},
    {"OQRSGetQSLDate", LogKey::Fixed, ""},
    {"ClubLogRequestQSL", LogKey::Fixed, "0"},
    {"ClubLogRequesteQSL", LogKey::Fixed, "0"},
    {"ClubLogRequestLotW", LogKey::Fixed, "0"},
    {"ClubLogUploadDate", LogKey::Fixed, ""},
    {"ClubLogEmailAddress", LogKey::Registry, "", "Award", "ClubLogEmailAddress"},
    {"ClubLogPassword", LogKey::Registry, "", "Award", "ClubLogPassword"},
    {"AddRequestedNoConfirmation", LogKey::Fixed, "0"},
    {"DXCCDatabaseVersion", LogKey::Fixed, ""},
    {"QRZAutoUpload", LogKey::Registry, "0", "Award", "QRZAutoUpload"},
    {"QRZUnmatchedAreErrors", LogKey::Fixed, "0"},
    {"QRZEnableSyncQSOs", LogKey::Fixed, "0"},
    {"QRZLogKeys", LogKey::Fixed, ""},
    {"QRZIncludeSeconds", LogKey::Fixed, "0"},
    {"QRZUploadDate", LogKey::Fixed, "1900-01-01", nullptr, nullptr, true},
};

// Works out a default for each key, whether or not the log already has it; the Initialize
// functions are handed the default for a missing row.
void initializeLogKeys() {
    for (const LogKey& k : kLogKeys) {
        const QString name = QString::fromLatin1(k.name);
        QString defaultValue = QString::fromLatin1(k.value);
        if (k.source == LogKey::Registry)
            defaultValue = registryText(k.section, k.key, defaultValue);
        else if (k.source == LogKey::FirstKey)
            defaultValue = GetLogSetting(QString::fromLatin1(kLogKeys[0].name));
        if (k.qrz)
            InitializeQRZLogSetting(name, defaultValue);
        else
            InitializeLogSetting(name, defaultValue);
    }
}

// The default of a key when its row holds something unusable.
QString keyDefault(const QString& name) {
    // Names are matched without regard to case, and the table's literal is returned without
    // consulting the program's settings.
    for (const LogKey& k : kLogKeys)
        if (name.compare(QString::fromLatin1(k.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(k.value);
    // A name outside the table gives an unticked box.
    return QStringLiteral("0");
}

// A check-box key's value 0, 1 or 2. Any other text is reported and the
// box takes the key's default, so that no box keeps what an earlier log put
// there (that value would otherwise act for this log).
int checkKeyValue(const QString& name) {
    // Blanks around the number are accepted: " 1 " gives 1. An empty text fails the conversion and
    // is treated like any other unusable value.
    const QString text = GetLogSetting(name).trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok && v >= 0 && v <= 2)
        return v;
    Common::ReportError(380, QStringLiteral("CorvelModule.OpenSettingsRecordset, Key = ") + name +
                                 QStringLiteral(", Value = \"") + text + QStringLiteral("\" is not a check box value"));
    // Example: "7" stored under MaintainARRLSection is reported and gives 1, the table's default.
    // The row itself is not rewritten here, so the report comes again at the next load while the
    // row keeps that text.
    return keyDefault(name).toInt();
}

// A check box option from its per-log key.
void loadCheck(Options::Key option, const char* key) {
    Options::SetCheckValue(option, checkKeyValue(QString::fromLatin1(key)));
}

// The QSL configuration's "use each QSO's myQTH ID as its eQSL nickname" box
// was once kept in each log. While the program's settings lack it, the log
// opened gives its value once: into the box and into the program's settings.
void carryOverNicknameOption() {
    const QString configuration = QStringLiteral("Configuration");
    const QString key = QStringLiteral("UseMyQTHeQSLNickname");
    // Once the program's settings hold the key, they decide and the log's value is not looked at.
    if (platform::SettingsStore().getSetting(kApp, configuration, key))
        return;
    bool ok = false;
    const int value = GetLogSetting(key).trimmed().toInt(&ok);
    // An unusable value leaves the box and the program's settings alone, so a log opened later can
    // still supply the option.
    if (!ok || value < 0 || value > 2)
        return;
    Options::SetCheckValue(Options::Key::UseMyQTHeQSLNicknameCheck, value);
    // This save is what limits the carry-over to one time: the check at the top finds the key from
    // now on.
    Common::SaveSetting(kApp, configuration, key, QString::number(value));
}

// The LoTW or eQSL password of an account: the account's own value, else
// the older single value.
QString accountPassword(const char* section, const char* fallbackKey, const QString& account) {
    QString password;
    // A blank account has no entry of its own to look up, so it goes straight to the single value.
    if (!account.trimmed().isEmpty())
        password = Common::GetStringSetting(kApp, QString::fromLatin1(section), account, QString());
    // Also reached when the account is named but its own entry is missing or empty.
    if (password.isEmpty())
        password = registryText("Configuration", fallbackKey);
    return password;
}

// The log's DXCC digital mode against its DXCC progress table.
void settleDigitalMode() {
    // One index serves three places that must agree: the progress recordset's field, the
    // ProgressFields entry and the award check box.
    const int digitalMode = ProgressTableDefinitions::kUserDigitalModeField;
    const QString selector = Options::UserMode1Combo();
    InitializeLogSetting(QStringLiteral("UserDigiMode1"), selector.isEmpty() ? QStringLiteral("PSK") : selector);
    QString mode = GetLogSetting(QStringLiteral("UserDigiMode1"));
    // The column name in the progress table is the authority, since the progress data is stored
    // under it; the log setting is brought into line with it. Example: with the setting "PSK" and
    // the column "RTTY", the setting is rewritten to "RTTY". The comparison is case-sensitive.
    const QString column = GetProgressRecordset().field(digitalMode).name;
    if (mode != column) {
        Common::DebugLog(QStringLiteral("   Conflict: UserDigiMode1 log setting = ") + mode +
                         QStringLiteral(", Progress Table DigiMode1: ") + column);
        mode = column;
        UpdateLogSetting(QStringLiteral("UserDigiMode1"), mode);
    }
    // ProgressFields is shared by the whole program, so its field name has to follow the column of
    // the log now open.
    ProgressTableDefinitions::ProgressFields()[digitalMode].FieldName = mode;
    // Read before the announcement, whose subscribers may change the selector; afterwards the
    // former mode could no longer be told.
    const QString previous = Options::UserMode1Combo();
    logSession().lifeCycle().announceUserDigitalMode(mode);
    if (previous == mode)
        return;
    const QString shown = Options::UserMode1Combo();
    // With no mode selected before, there is no change of tracking to ask the operator about.
    if (previous.isEmpty())
        return;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    // Only chooses the wording of the notices: recompute now, or at the next start.
    const bool spotCollectorRuns = GetRunningApps().contains(QLatin1Char('S'));
    if (dialogs.msgBox(QStringLiteral("This log provides DXCC award tracking for ") + shown +
                           QStringLiteral("\r\n\r\nShould realtime DXCC award tracking for ") + shown +
                           QStringLiteral(" be enabled?"),
                       platform::vbYesNo, kOpenLogTitle) == platform::vbYes) {
        Options::SetAwardCheck(digitalMode, true);
        const QString change = QStringLiteral("Due to the change in realtime DXCC award tracking to ") + shown;
        dialogs.msgBox(spotCollectorRuns
                           ? change + QStringLiteral(", you should initiate Pelvatch's Recompute function "
                                                     "(Configuration window, Spot Database tab)")
                           : change + QStringLiteral(", you should initiate Pelvatch's Recompute function when you "
                                                     "next start Pelvatch"),
                       platform::vbOKOnly, kOpenLogTitle);
    } else {
        // Remembered before the box is cleared, because the recompute advice is due only if
        // tracking was really switched off.
        const bool wasTicked = Options::AwardCheck(digitalMode);
        Options::SetAwardCheck(digitalMode, false);
        if (wasTicked)
            dialogs.msgBox(spotCollectorRuns
                               ? QStringLiteral("Due to the change in realtime DXCC award tracking, you should "
                                                "initiate Pelvatch's Recompute function (Configuration window, Spot "
                                                "Database tab)")
                               : QStringLiteral("Due to the change in realtime DXCC award tracking, you should "
                                                "initiate Pelvatch's Recompute function when you next start Pelvatch"),
                           platform::vbOKOnly);
    }
}

void loadStationLocation() {
    // A location TQSL does not list leaves none chosen.
    QSLSetupNotices& qsl = qslSetupNotices();
    const QString location = GetLogSetting(QStringLiteral("LotWStationLocation"));
    if (!qsl.offersStationLocation(location)) {
        // The earlier choice is cleared, so that a location chosen for another log does not stay
        // in force for this one.
        qsl.selectStationLocation(QString());
        return;
    }
    qsl.selectStationLocation(location);
    // Lets events still pending after the selection be handled before the location's callsign is
    // read below.
    platform::forms::doEvents();
    // A callsign that is already set takes precedence; the log's own LotWStationCallsign is used
    // only while none is.
    if (Options::StationLocationCallsign().compare(kNoneCallsign, Qt::CaseInsensitive) != 0)
        return;
    const QString own = GetLogSetting(QStringLiteral("LotWStationCallsign")).trimmed();
    Options::SetStationLocationCallsign(own.isEmpty() ? kNoneCallsign : own);
    qslTabNotices().setUploadStationCallsign(Options::StationLocationCallsign());
    // Announced only when the log really supplied a callsign, not when the option merely went back
    // to [NONE].
    if (Options::StationLocationCallsign().compare(kNoneCallsign, Qt::CaseInsensitive) != 0)
        logSession().lifeCycle().announceStationCallsignFromLog();
}


// A dotted version as a 16-bit number; 0 for an empty, non-numeric or
// out-of-range one.
qint16 versionNumber(const QString& version) {
    bool ok = false;
    const int n = Common::GetVersionValue(version).toInt(&ok);
    // The range check comes before the narrowing, which would otherwise wrap: 40000 gives 0 and
    // not -25536.
    return ok && n >= -32768 && n <= 32767 ? static_cast<qint16>(n) : 0;
}

// Decides whether the log's DXCC progress has to be recomputed, by comparing the entity database's
// version with the one the log was last found consistent with. The flag is program-wide, so it is
// cleared first to drop an earlier log's answer.
void checkDXCCDatabaseVersion() {
    SetDXCCRecomputeFlag(false);
    EntityDatabaseLink& entities = Link<EntityDatabaseLink>::current();
    const QString current = entities.GetDXCCDatabaseVersion();
    const QString consistent = GetLogSetting(QStringLiteral("DXCCDatabaseVersion"));
    Common::DebugLog(QStringLiteral("   DXCCDatabaseVersion   = ") + current);
    Common::DebugLog(QStringLiteral("   ConsistentDXCCVersion = ") + consistent);
    const qint16 currentNumber = versionNumber(current);
    const qint16 consistentNumber = versionNumber(consistent);
    // Zero means the version could not be read. Nothing can be compared then: the flag stays false
    // and the log's recorded version is kept.
    if (currentNumber == 0) {
        Common::ReportError(0, QStringLiteral("CorvelModule.OpenSettingsRecords: unable to determine DXCC database version"));
    } else if (currentNumber != consistentNumber) {
        // A log with an empty version counts as 0 and so differs from any known version. If the
        // progress is consistent all the same, recording the current version spares this question
        // at the next load; otherwise the recorded version stays old and a recompute is flagged.
        if (entities.DXCCProgressIsConsistent())
            UpdateLogSetting(QStringLiteral("DXCCDatabaseVersion"), current);
        else
            SetDXCCRecomputeFlag(true);
    }
    Common::DebugLog(QStringLiteral("   DXCCRecomputeFlag = ") +
                     Common::TrueFalseText(GetDXCCRecomputeFlag()));
    Common::DebugLog(QStringLiteral("CorvelModule.OpenSettingsRecordset complete"));
}

} // namespace

// Shows the dates belonging to the QSL mode now selected, so the mode has to be chosen before the
// call. The eQSL and LotW dates carry a time of day, the Club Log and QRZ ones do not.
void LoadSynchronisationDates() {
    QSLTabLink& main = Link<QSLTabLink>::current();
    switch (main.QSLModeIndex()) {
    case QSLTabLink::kQSLModeEQSL:
        qslTabNotices().setQSLDates(SettingDateText(GetLogSetting(QStringLiteral("eQSLGetQSLDate")), true), QString(), true);
        break;
    case QSLTabLink::kQSLModeLotW:
        qslTabNotices().setQSLDates(SettingDateText(GetLogSetting(QStringLiteral("LotWGetQSLDate")), true),
                         SettingDateText(GetLogSetting(QStringLiteral("LotWGetQSODate")), true), false);
        break;
    case QSLTabLink::kQSLModeClubLog:
        qslTabNotices().setQSLDates(SettingDateText(GetLogSetting(QStringLiteral("ClubLogGetQSLDate")), false), QString(), true);
        break;
    case QSLTabLink::kQSLModeQRZ:
        qslTabNotices().setQSLDates(SettingDateText(GetQRZLogSetting(QStringLiteral("QRZGetQSLDate")), false),
                         SettingDateText(GetQRZLogSetting(QStringLiteral("QRZGetQSODate")), false), false);
        break;
    // Other modes leave the QSL dates as they were.
    default: break;
    }
    // The OQRS date does not depend on the mode.
    qslTabNotices().setOQRSDate(SettingDateText(GetLogSetting(QStringLiteral("OQRSGetQSLDate")), true));
}

// Turns a stored date into text in the system's short format. Example: "1945-01-01" with withTime
// gives the short date, two blanks and 00:00:00.
QString SettingDateText(const QString& value, bool withTime) {
    if (value.trimmed().isEmpty())
        return QString();
    // A new log's starting dates ("1945-01-01", "1900-01-01") are shown too:
    // the next synchronisation starts from them.
    double date = 0;
    // Text that cannot be read as a date is returned unchanged, so the operator sees what the log
    // holds.
    if (!Common::LocaleTextToDate(value.trimmed(), date))
        return value;
    const platform::ole::DateParts p = platform::ole::toParts(date);
    QString text = QLocale().toString(QDate(p.year, p.month, p.day), QLocale::ShortFormat);
    if (withTime)
        text += QStringLiteral("  ") + QString::asprintf("%02d:%02d:%02d", p.hour, p.minute, p.second);
    return text;
}

// Needs the log database and the DXCC progress recordset open. Errors are reported here and not
// passed on, so the caller goes on even if only part of the settings was loaded.
void OpenSettingsRecordset() {
    Common::DebugLog(QStringLiteral("CorvelModule.OpenSettingsRecordset"));
    LogSession& session = logSession();
    try {
        SettingsRecordset() = GetLogDatabase().openRecordset(QStringLiteral("Settings"), dao::RecordsetType::Dynaset);
        ProtectCredentialLogSettings();
        // An empty table has no last record to move to. In DAO, moving to the last record is also
        // what makes a dynaset's record count complete.
        if (SettingsRecordset().recordCount() > 0)
            SettingsRecordset().moveLast();

        // Subscribers run at this point, before the missing keys are created, so they cannot count
        // on the kLogKeys rows in a new log.
        session.lifeCycle().announceSettingsOpened();

        initializeLogKeys();

        loadCheck(Options::Key::DXCCSubmissionReminderCheck, "DXCCSubmissionReminderCheck");
        loadCheck(Options::Key::DXCCPartialCreditCheck, "PartialDXCCCreditCheck");
        currentQSONotices().refillQSLRcvdSelector();

        // Comes before the award mode filters are refilled, because it puts this log's mode name
        // into ProgressFields and announces it.
        settleDigitalMode();
        logSession().lifeCycle().refillAwardModeFilters();

        loadCheck(Options::Key::MaintainARRLSectionCheck, "MaintainARRLSection");

        Options::SetClubLogCallsign(GetLogSetting(QStringLiteral("ClubLogCallsign")).toUpper());

        bool qslModeOk = false;
        int qslMode = GetLogSetting(QStringLiteral("QSLMode")).trimmed().toInt(&qslModeOk);
        // Modes 0 to 10 are accepted. "12", or an empty text, is reported and mode 0 is selected,
        // while the log's row keeps its text.
        if (!qslModeOk || qslMode < 0 || qslMode > 10) {
            Common::ReportError(380, QStringLiteral("CorvelModule.OpenSettingsRecordset, Key = QSLMode, Value = \"") +
                                         GetLogSetting(QStringLiteral("QSLMode")) +
                                         QStringLiteral("\" is not a QSL destination"));
            qslMode = 0;
        }
        qslTabNotices().selectQSLMode(qslMode);

        // Raised while the options below are set, so that code reacting to them can tell loading
        // from an operator's change. Each way out has to lower it again: the normal path does so
        // after the last option, the handler after an error.
        session.lifeCycle().setLoadingLogSettings(true);
        Options::SetLotWOpCallsign(GetLogSetting(QStringLiteral("LotWOpCallsign")));
        loadCheck(Options::Key::ReportUnmatchedQSLs, "LotWUnmatchedAreErrors");
        loadCheck(Options::Key::ExcludeOpCallsign, "LotWExcludeOpCall");
        Options::SetLotWName(GetLogSetting(QStringLiteral("LotWUsername")));
        // The name has to be set first, because the password is looked up under the name the
        // option now holds.
        Options::SetLotWPassword(accountPassword("LoTWPasswords", "LoTWPassword", Options::LotWName()));
        loadStationLocation();

        Options::SeteQSLName(GetLogSetting(QStringLiteral("eQSLUsername")));
        // Depends in the same way on the eQSL name set just before.
        Options::SeteQSLPassword(accountPassword("eQSLPasswords", "eQSLPassword", Options::eQSLName()));
        Options::SeteQSLNickname(GetLogSetting(QStringLiteral("eQSLNickname")));
        Options::SetDXCCAccount(GetLogSetting(QStringLiteral("DXCCAccount")));

        loadCheck(Options::Key::ClubLogAutoUploadCheck, "ClubLogAutoUpload");
        loadCheck(Options::Key::ClubLogIncludeSecondsCheck, "ClubLogIncludeSeconds");
        loadCheck(Options::Key::OQRSSetQSLSentCheck, "ClubLogRequestQSL");
        loadCheck(Options::Key::OQRSSeteQSLQSLSentCheck, "ClubLogRequesteQSL");
        loadCheck(Options::Key::OQRSSetLoTWQSLSentCheck, "ClubLogRequestLotW");
        Options::SetClubLogEmailAddress(GetLogSetting(QStringLiteral("ClubLogEmailAddress")));
        Options::SetClubLogPassword(GetLogSetting(QStringLiteral("ClubLogPassword")));

        loadCheck(Options::Key::QRZAutoUploadCheck, "QRZAutoUpload");
        loadCheck(Options::Key::ReportUnmatchedQRZQSLs, "QRZUnmatchedAreErrors");
        loadCheck(Options::Key::QRZSyncQSOsEnabled, "QRZEnableSyncQSOs");
        loadCheck(Options::Key::AddRequestedNoConfirmation, "AddRequestedNoConfirmation");
        loadCheck(Options::Key::QRZIncludeSecondsCheck, "QRZIncludeSeconds");
        carryOverNicknameOption();
        session.lifeCycle().setLoadingLogSettings(false);

        // Relies on selectQSLMode above, since the selected mode decides which dates are shown.
        LoadSynchronisationDates();
        checkDXCCDatabaseVersion();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenSettingsRecordset"));
        // The error may have struck while the flag was up; left raised, it would mark later
        // changes as part of a load.
        session.lifeCycle().setLoadingLogSettings(false);
    }
}

} // namespace CorvelModule
