/*
 * Opens the log's Settings table, creates the per-log keys it lacks, and copies the values into
 * the setup, QSL and main windows. The kLogKeys table drives the creation of keys and also
 * supplies the fallback when a check box setting is unusable. OpenSettingsRecordset runs the steps
 * in a fixed order: keys are created before they are read, and the digital mode is settled against
 * the progress table before the mode filter is filled. It ends by comparing DXCC database
 * versions, which sets the flag that ApplyStartState reads before offering a recompute. A standard
 * exception is reported and ends the load at that step.
 */
#include "logdb/LogFile.h"

#include "awards/AwardProgressDisplays.h"
#include "common/ErrorLog.h"
#include "common/LocaleText.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "common/Versions.h"
#include "config/CorvelSetup.h"
#include "config/QSLSetup.h"
#include "logdb/MainWindowLink.h"
#include "logdb/ProgressTableDefinitions.h"
#include "platform/core/OleDate.h"
#include "platform/forms/EventLoop.h"
#include "platform/ui/Dialogs.h"
#include "reference/EntityDatabase.h"

#include <QDate>
#include <QLocale>

namespace CorvelModule {

namespace {

const QString kApp = QStringLiteral("Varnoke");
// Marks a station location without a callsign. Comparisons with it ignore case.
const QString kNoneCallsign = QStringLiteral("[NONE]");
const QString kOpenLogTitle = QStringLiteral("Varnoke open log file");

QString registryText(const char* section, const char* key, const QString& defaultValue = QString()) {
    return Common::GetStringSetting(kApp, QString::fromLatin1(section), QString::fromLatin1(key), defaultValue);
}

// A per-log key, how it is created when missing, in the order of creation.
struct LogKey {
    const char* name;
    // Fixed uses the value as it stands. Registry reads the program-wide setting at section and
    // key. FirstKey copies the log's present value of the first table entry.
    enum Default { Fixed, Registry, FirstKey } source;
    const char* value;       // Fixed: the default; Registry: the getter's default
    const char* section = nullptr; // Registry: section and key
    const char* key = nullptr;
    // Sends the key to InitializeQRZLogSetting instead of InitializeLogSetting; such keys are read
    // back with GetQRZLogSetting.
    bool qrz = false;        // a QRZ station-callsign key
};

// DefaultmyQTHID must stay the first entry: DefaultImportQTHID takes its default from entry 0,
// which has to exist by then. The order of the others has no such tie. Names are matched without
// regard to case by keyDefault, where the first match wins, so two names must differ by more than
// case.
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

void initializeLogKeys() {
    // A default is worked out for every key, whether or not the log already has a row for it. For
    // eQSLUsername it is the program-wide eQSLUser value, so a log without the key starts with the
    // account used so far.
    for (const LogKey& k : kLogKeys) {
        const QString name = QString::fromLatin1(k.name);
        QString defaultValue = QString::fromLatin1(k.value);
        // The table's value goes along as the getter's default, so ClubLogAutoUpload becomes "0"
        // when the program has no such setting.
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
    // Returns the table's value even for a Registry key, without reading the program-wide setting.
    // MaintainARRLSection gives "1"; a name that isn't in the table gives "0".
    for (const LogKey& k : kLogKeys)
        if (name.compare(QString::fromLatin1(k.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(k.value);
    return QStringLiteral("0");
}

// A check-box key's value 0, 1 or 2. Any other text is reported and the
// box takes the key's default, so that no box keeps what an earlier log put
// there (that value would otherwise act for this log).
int checkKeyValue(const QString& name) {
    const QString text = GetLogSetting(name).trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    // The range covers the three states of a check box: unticked, ticked and greyed. " 2 " is
    // accepted after trimming, while "3", "yes" and empty text go on to the report.
    if (ok && v >= 0 && v <= 2)
        return v;
    Common::ReportError(380, QStringLiteral("CorvelModule.OpenSettingsRecordset, Key = ") + name +
                                 QStringLiteral(", Value = \"") + text + QStringLiteral("\" is not a check box value"));
    // An empty default converts to 0. The stored setting isn't rewritten here, so the same text is
    // reported again at the next load.
    return keyDefault(name).toInt();
}

void loadCheck(platform::forms::CheckBox& box, const char* key) { box.setValue(checkKeyValue(QString::fromLatin1(key))); }

// The LoTW or eQSL password of an account: the account's own value, else
// the older single value.
QString accountPassword(const char* section, const char* fallbackKey, const QString& account) {
    QString password;
    // The account name itself is the key within the section. A blank name skips that lookup, and
    // an account with no stored value falls through to the single value below.
    if (!account.trimmed().isEmpty())
        password = Common::GetStringSetting(kApp, QString::fromLatin1(section), account, QString());
    if (password.isEmpty())
        password = registryText("Configuration", fallbackKey);
    return password;
}

// The log's DXCC digital mode against its DXCC progress table.
void settleDigitalMode() {
    // The progress table has the last word: its column name decides the mode, and the setting, the
    // field definitions and the selector are brought into line with it. If that changes a selector
    // that already showed a mode, the user is asked whether realtime tracking should be on for the
    // new one.
    CorvelSetup& setup = corvelSetup();
    const QString selector = setup.UserMode1Combo.text();
    // A log without the setting starts from the mode now selected, or PSK if none is.
    InitializeLogSetting(QStringLiteral("UserDigiMode1"), selector.isEmpty() ? QStringLiteral("PSK") : selector);
    QString mode = GetLogSetting(QStringLiteral("UserDigiMode1"));
    const QString column = GetProgressRecordset().field(ProgressTableDefinitions::kUserDigitalModeField).name;
    // The comparison is exact, case included. With "PSK" in the setting and a column named "RTTY",
    // the setting is rewritten to "RTTY"; the column is left alone.
    if (mode != column) {
        Common::DebugLog(QStringLiteral("   Conflict: UserDigiMode1 log setting = ") + mode +
                         QStringLiteral(", Progress Table DigiMode1: ") + column);
        mode = column;
        UpdateLogSetting(QStringLiteral("UserDigiMode1"), mode);
    }
    // Done even without a conflict, because the definition may still carry the mode of a log
    // opened earlier.
    ProgressTableDefinitions::ProgressFields()[ProgressTableDefinitions::kUserDigitalModeField].FieldName = mode;
    setup.SetLastUserMode1(mode);
    // A selector that already shows the mode ends the work here, with no question asked and the
    // award box untouched.
    if (setup.UserMode1Combo.text() == mode)
        return;
    const QString previous = setup.UserMode1Combo.text();
    // The flag keeps the change of text below from being handled as a choice by the user. The
    // catch block lowers it before passing the exception on, since a flag left up would make the
    // selector ignore real clicks.
    setup.SetIgnoreUserMode1ComboClick(true);
    try {
        if (setup.UserMode1Combo.listCount() > 0)
            setup.UserMode1Combo.setText(mode);
    } catch (...) {
        setup.SetIgnoreUserMode1ComboClick(false);
        throw;
    }
    setup.SetIgnoreUserMode1ComboClick(false);
    // Read back from the selector rather than taken from the mode, because an empty list leaves
    // the text unset. The caption and the questions below use what is really shown.
    const QString shown = setup.UserMode1Combo.text();
    setup.AwardCheck[17].setCaption(shown);
    setup.AwardCheck[17].setToolTipText(QStringLiteral("check if you are seeking to confirm each DXCC entity in ") + shown);
    // With no mode selected before, nothing has changed from the user's point of view, so the
    // caption is updated without a question.
    if (previous.isEmpty())
        return;
    platform::Dialogs& dialogs = platform::Dialogs::current();
    // Chooses between two wordings of the advice: recompute now, or at Pelvatch's next start.
    const bool spotCollectorRuns = MainWindowLink::current().GetRunningApps().contains(QLatin1Char('S'));
    if (dialogs.msgBox(QStringLiteral("This log provides DXCC award tracking for ") + shown +
                           QStringLiteral("\r\n\r\nShould realtime DXCC award tracking for ") + shown +
                           QStringLiteral(" be enabled?"),
                       platform::vbYesNo, kOpenLogTitle) == platform::vbYes) {
        setup.AwardCheck[17].setValue(1);
        const QString change = QStringLiteral("Due to the change in realtime DXCC award tracking to ") + shown;
        dialogs.msgBox(spotCollectorRuns
                           ? change + QStringLiteral(", you should initiate Pelvatch's Recompute function "
                                                     "(Configuration window, Spot Database tab)")
                           : change + QStringLiteral(", you should initiate Pelvatch's Recompute function when you "
                                                     "next start Pelvatch"),
                       platform::vbOKOnly, kOpenLogTitle);
    } else {
        // Read before the box is cleared. The advice is given only if tracking was on, as a box
        // that was already clear means nothing changes for Pelvatch. After a Yes it is given in
        // either case.
        const bool wasTicked = setup.AwardCheck[17].value() == 1;
        setup.AwardCheck[17].setValue(0);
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
    QSLSetup& qsl = qslSetup();
    const QString location = GetLogSetting(QStringLiteral("LotWStationLocation"));
    // A location missing from the list selects the empty entry instead, and the station callsign
    // isn't touched.
    if (!Common::SetCombo(qsl.TQSLStationLocation, location)) {
        Common::SetCombo(qsl.TQSLStationLocation, QString());
        return;
    }
    // Lets work queued by the change of location run first, so that the callsign tested next is up
    // to date.
    platform::forms::doEvents();
    // A callsign that is already present wins. The log's own LotWStationCallsign is used only in
    // place of [NONE].
    if (qsl.StationLocationCallsign.text().compare(kNoneCallsign, Qt::CaseInsensitive) != 0)
        return;
    const QString own = GetLogSetting(QStringLiteral("LotWStationCallsign")).trimmed();
    qsl.StationLocationCallsign.setText(own.isEmpty() ? kNoneCallsign : own);
    // Passed on even when it is still [NONE], so the main window doesn't keep the callsign of an
    // earlier log.
    MainWindowLink::current().SetUploadStationCallsign(qsl.StationLocationCallsign.text());
    // Only a callsign supplied by the log is labelled as specified by the user; the label is
    // otherwise left alone.
    if (qsl.StationLocationCallsign.text().compare(kNoneCallsign, Qt::CaseInsensitive) != 0) {
        QSLSetupModule::SetLotWStationCallsignState(2);
        qsl.LotWStationCallsignStatusLabel.setForeColor(0);
        qsl.LotWStationCallsignStatusLabel.setFontBold(false);
        qsl.LotWStationCallsignStatusLabel.setCaption(QStringLiteral("specified by user"));
    }
}

void loadSynchronisationDates() {
    MainWindowLink& main = MainWindowLink::current();
    // Depends on the QSL mode, so SelectQSLMode has to come first. The last argument is true for
    // the modes with a single date and false for LotW and QRZ, which pass a QSL date and a QSO
    // date. Modes without a case leave the dates shown as they are, while the OQRS date below is
    // set in every mode.
    switch (main.QSLModeIndex()) {
    case MainWindowLink::kQSLModeEQSL:
        main.SetQSLDates(SettingDateText(GetLogSetting(QStringLiteral("eQSLGetQSLDate")), true), QString(), true);
        break;
    case MainWindowLink::kQSLModeLotW:
        main.SetQSLDates(SettingDateText(GetLogSetting(QStringLiteral("LotWGetQSLDate")), true),
                         SettingDateText(GetLogSetting(QStringLiteral("LotWGetQSODate")), true), false);
        break;
    case MainWindowLink::kQSLModeClubLog:
        main.SetQSLDates(SettingDateText(GetLogSetting(QStringLiteral("ClubLogGetQSLDate")), false), QString(), true);
        break;
    case MainWindowLink::kQSLModeQRZ:
        // These keys are read through the QRZ getter to match their creation through
        // InitializeQRZLogSetting.
        main.SetQSLDates(SettingDateText(GetQRZLogSetting(QStringLiteral("QRZGetQSLDate")), false),
                         SettingDateText(GetQRZLogSetting(QStringLiteral("QRZGetQSODate")), false), false);
        break;
    default: break;
    }
    main.SetOQRSDate(SettingDateText(GetLogSetting(QStringLiteral("OQRSGetQSLDate")), true));
}

// A dotted version as a 16-bit number; 0 for an empty, non-numeric or
// out-of-range one.
qint16 versionNumber(const QString& version) {
    bool ok = false;
    const int n = Common::GetVersionValue(version).toInt(&ok);
    // The range is tested before the cast, which would otherwise wrap: 40000 would become -25536.
    // Here it gives 0, which checkDXCCDatabaseVersion treats as undetermined.
    return ok && n >= -32768 && n <= 32767 ? static_cast<qint16>(n) : 0;
}

void checkDXCCDatabaseVersion() {
    // Cleared first so that a recompute due for an earlier log isn't carried over to this one.
    SetDXCCRecomputeFlag(false);
    const QString current = GetDXCCDatabaseVersion();
    const QString consistent = GetLogSetting(QStringLiteral("DXCCDatabaseVersion"));
    Common::DebugLog(QStringLiteral("   DXCCDatabaseVersion   = ") + current);
    Common::DebugLog(QStringLiteral("   ConsistentDXCCVersion = ") + consistent);
    const qint16 currentNumber = versionNumber(current);
    const qint16 consistentNumber = versionNumber(consistent);
    // Without a current version there is nothing to compare, so the problem is reported and no
    // recompute is requested.
    if (currentNumber == 0) {
        Common::ReportError(0, QStringLiteral("CorvelModule.OpenSettingsRecords: unable to determine DXCC database version"));
    } else if (currentNumber != consistentNumber) {
        // A different version doesn't by itself call for a recompute. If the log's progress still
        // agrees with the database, the log is just marked with the current version; otherwise the
        // flag is set. A log whose DXCCDatabaseVersion is still empty counts as 0, so it differs
        // from any usable version and is checked too.
        if (DXCCProgressIsConsistent())
            UpdateLogSetting(QStringLiteral("DXCCDatabaseVersion"), current);
        else
            SetDXCCRecomputeFlag(true);
    }
    Common::DebugLog(QStringLiteral("   DXCCRecomputeFlag = ") +
                     (GetDXCCRecomputeFlag() ? QStringLiteral("True") : QStringLiteral("False")));
    Common::DebugLog(QStringLiteral("CorvelModule.OpenSettingsRecordset complete"));
}

} // namespace

// Turns a stored date into text for display. Blank input gives an empty string, and text that
// can't be read as a date comes back unchanged, so the user sees what is stored. The date part
// follows the user's locale; the time, when asked for, is added after two spaces with leading
// zeros, as in "14:05:09".
QString SettingDateText(const QString& value, bool withTime) {
    if (value.trimmed().isEmpty())
        return QString();
    double date = 0;
    if (!Common::LocaleTextToDate(value.trimmed(), date))
        return value;
    const platform::ole::DateParts p = platform::ole::toParts(date);
    QString text = QLocale().toString(QDate(p.year, p.month, p.day), QLocale::ShortFormat);
    if (withTime)
        text += QStringLiteral("  ") + QString::asprintf("%02d:%02d:%02d", p.hour, p.minute, p.second);
    return text;
}

void OpenSettingsRecordset() {
    Common::DebugLog(QStringLiteral("CorvelModule.OpenSettingsRecordset"));
    QSLSetup& qsl = qslSetup();
    CorvelSetup& setup = corvelSetup();
    MainWindowLink& main = MainWindowLink::current();
    try {
        SettingsRecordset() = GetLogDatabase().openRecordset(QStringLiteral("Settings"), dao::RecordsetType::Dynaset);
        // A DAO dynaset counts just the records visited so far, so moving to the last one makes
        // the count complete. Moving within an empty recordset would raise an error, hence the
        // test.
        if (SettingsRecordset().recordCount() > 0)
            SettingsRecordset().moveLast();

        // Cleared before loading so that no logbook keys of an earlier log remain. The station
        // callsign is selected next, ahead of initializeLogKeys, which creates the keys that go
        // with a QRZ station callsign.
        qsl.ClearQRZLogbookKeys();
        qsl.LoadQRZLogbookKeys();
        Common::SetCombo(qsl.QRZLogbookStationCallsignCombo, registryText("QSL", "QRZStationCallsign"));

        // Must come before the reads below, which count on their keys having a row.
        initializeLogKeys();

        loadCheck(setup.DXCCSubmissionReminderCheck, "DXCCSubmissionReminderCheck");
        loadCheck(setup.DXCCPartialCreditCheck, "PartialDXCCCreditCheck");
        main.InitializeQSLRcvdCombo();

        // Settles the mode's name first, so the filter filled on the next line comes after any
        // change to the field definitions.
        settleDigitalMode();
        InitializeDXCCProgressModeFilterCombo();

        loadCheck(setup.MaintainARRLSectionCheck, "MaintainARRLSection");
        setup.UpdateRecomputeToolTip();

        qsl.ClubLogCallsign.setText(GetLogSetting(QStringLiteral("ClubLogCallsign")).toUpper());

        bool qslModeOk = false;
        int qslMode = GetLogSetting(QStringLiteral("QSLMode")).trimmed().toInt(&qslModeOk);
        // Accepts 0 to 10. Empty text, "abc" or "11" is reported and mode 0 is selected instead,
        // without rewriting the setting.
        if (!qslModeOk || qslMode < 0 || qslMode > 10) {
            Common::ReportError(380, QStringLiteral("CorvelModule.OpenSettingsRecordset, Key = QSLMode, Value = \"") +
                                         GetLogSetting(QStringLiteral("QSLMode")) +
                                         QStringLiteral("\" is not a QSL destination"));
            qslMode = 0;
        }
        main.SelectQSLMode(qslMode);

        // While this is on, filling the controls isn't taken as the user editing log settings. It
        // stays on through the events that loadStationLocation lets run, and it has to be turned
        // off on both ways out: after the last control, and in the catch block.
        qsl.IgnoreLogSettingChanges(true);
        qsl.LotWOpCallsign.setText(GetLogSetting(QStringLiteral("LotWOpCallsign")));
        loadCheck(qsl.ReportUnmatchedQSLs, "LotWUnmatchedAreErrors");
        loadCheck(qsl.ExcludeOpCallsign, "LotWExcludeOpCall");
        qsl.LotWName.setText(GetLogSetting(QStringLiteral("LotWUsername")));
        // The password is looked up under the name just placed in the control, so the name must be
        // set first. The eQSL pair below follows the same order.
        qsl.LotWPassword.setText(accountPassword("LoTWPasswords", "LoTWPassword", qsl.LotWName.text()));
        loadStationLocation();

        qsl.eQSLName.setText(GetLogSetting(QStringLiteral("eQSLUsername")));
        const QString eqslName = qsl.eQSLName.text().trimmed();
        // Without a username there is no callsign to compare QSOs with, so the option is disabled
        // and its caption falls back to general wording.
        if (!eqslName.isEmpty()) {
            qsl.UploadEQSLUserOnlyCheck.setCaption(QStringLiteral("Don't upload QSOs whose station callsign isn't ") +
                                                   qsl.eQSLName.text());
            qsl.UploadEQSLUserOnlyCheck.setEnabled(true);
        } else {
            qsl.UploadEQSLUserOnlyCheck.setCaption(
                QStringLiteral("Don't upload QSOs whose station callsign isn't the specified Username"));
            qsl.UploadEQSLUserOnlyCheck.setEnabled(false);
        }
        qsl.eQSLPassword.setText(accountPassword("eQSLPasswords", "eQSLPassword", qsl.eQSLName.text()));
        qsl.eQSLNickname.setText(GetLogSetting(QStringLiteral("eQSLNickname")));
        setup.DXCCAccount.setText(GetLogSetting(QStringLiteral("DXCCAccount")));

        loadCheck(qsl.ClubLogAutoUploadCheck, "ClubLogAutoUpload");
        loadCheck(qsl.ClubLogIncludeSecondsCheck, "ClubLogIncludeSeconds");
        loadCheck(qsl.OQRSSetQSLSentCheck, "ClubLogRequestQSL");
        loadCheck(qsl.OQRSSeteQSLQSLSentCheck, "ClubLogRequesteQSL");
        loadCheck(qsl.OQRSSetLoTWQSLSentCheck, "ClubLogRequestLotW");
        qsl.ClubLogEmailAddress.setText(GetLogSetting(QStringLiteral("ClubLogEmailAddress")));
        qsl.ClubLogPassword.setText(GetLogSetting(QStringLiteral("ClubLogPassword")));

        loadCheck(qsl.QRZAutoUploadCheck, "QRZAutoUpload");
        loadCheck(qsl.ReportUnmatchedQRZQSLs, "QRZUnmatchedAreErrors");
        loadCheck(qsl.QRZSyncQSOsEnabled, "QRZEnableSyncQSOs");
        loadCheck(qsl.AddRequestedNoConfirmation, "AddRequestedNoConfirmation");
        loadCheck(qsl.QRZIncludeSecondsCheck, "QRZIncludeSeconds");
        qsl.IgnoreLogSettingChanges(false);

        // Comes after SelectQSLMode, because the mode decides which dates are shown.
        loadSynchronisationDates();
        checkDXCCDatabaseVersion();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.OpenSettingsRecordset"));
        // Needed when a step failed while changes were being ignored, and harmless if it failed
        // earlier. The exception stops here, so the caller gets no sign of the failure beyond the
        // report.
        qsl.IgnoreLogSettingChanges(false);
    }
}

} // namespace CorvelModule
