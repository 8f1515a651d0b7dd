// The QSL configuration window's QRZ logbooks: one API key per station
// callsign, kept in the log's "QRZLogKeys" row ("<callsign|key>" after one
// another, protected as a credential), their New, Update and Remove, and the
// key box masked unless its Show button is held.
#include "config/qslsetup/qrz/QSLQRZPage.h"
#include "online/ClubLogQRZSync.h"

#include "config/qslsetup/QSLSetup.h"

#include "common/ErrorLog.h"
#include "common/ProcedureScope.h"
#include "common/Settings.h"
#include "logdb/logfile/LogFile.h"
#include "logdb/links/QSLTabLink.h"
#include "online/qrz/QRZStationCallsignKey.h"
#include "platform/forms/Layouts.h"
#include "platform/ui/Dialogs.h"
#include "logdb/LogDisplayNotices.h"
#include "logdb/QSLTabNotices.h"
#include "online/ServiceNotices.h"
#include "qsl/QSLTab.h"
#include "qsl/queue/DXQSLModule.h"

namespace {

QString qrzCheckText(const platform::forms::CheckBox& box) { return QString::number(box.value()); }

const QString kQRZKeys = QStringLiteral("QRZLogKeys");

// The error a list's entry that is not there gives ("Invalid procedure call
// or argument").
constexpr qint32 kInvalidArgument = 5;

// A piece or entry for the error log: its key part masked.
QString maskedEntry(const QString& entry) {
    const qsizetype bar = entry.indexOf(u'|');
    return bar < 0 ? Common::MaskCredential(entry) : entry.left(bar + 1) + Common::MaskCredential(entry.mid(bar + 1));
}

bool refusedKey(const QString& key) { return key.contains(u'<') || key.contains(u'>'); }

void tellRefusedKey() {
    platform::Dialogs::current().msgBox(QStringLiteral("a QRZ Logbook API Key cannot contain < or >"),
                                        platform::vbOKOnly, QStringLiteral("Varnoke QRZ Logbook Interoperation"));
}

} // namespace

void HoldToReveal(platform::forms::CommandButton& button, platform::forms::TextBox& box, const QString& tip,
                  platform::forms::Control* focusWhileShown) {
    button.setToolTipText(tip);
    platform::forms::TextBox* shown = &box;
    // The focus leaves the button, so no key can act on it while it is held.
    button.onMouseDown = [shown, focusWhileShown](int, int, double, double) {
        shown->setPasswordChar(QString());
        if (focusWhileShown) {
            try {
                focusWhileShown->setFocus();
            } catch (const std::exception&) {
                // A window not shown keeps its focus where it is.
            }
        }
    };
    button.onMouseUp = [shown](int, int, double, double) { shown->setPasswordChar(QStringLiteral("*")); };
}

QString QSLSetupQRZ::EncodeQRZLogKeys(const QStringList& entries) {
    QString out;
    for (const QString& entry : entries)
        out += u'<' + entry + u'>';
    return out;
}

bool QSLSetupQRZ::DecodeQRZLogKeys(const QString& text, QStringList& entries, QString& malformed) {
    entries.clear();
    malformed.clear();
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype end = text.indexOf(u'>', at);
        if (end < 0)
            return true; // text after the last ">" is no entry
        const QString piece = text.mid(at, end - at + 1);
        const QString entry = piece.mid(1, piece.size() - 2);
        if (!piece.startsWith(u'<') || !entry.contains(u'|')) {
            malformed = maskedEntry(piece);
            return false;
        }
        entries << entry;
        at = end + 1;
    }
    return true;
}

QSLQRZPage::QSLQRZPage(QSLSetup& window, QWidget* client) : window_(window), client_(client) {}

void QSLQRZPage::buildQRZPage() {
    QRZLogbookAPIKey.setPasswordChar(QStringLiteral("*"));
    QRZLogbookCombinedCallsignKeyCombo.setVisible(false);
}

void QSLQRZPage::wireQRZKeys() {
    ReportUnmatchedQRZQSLs.setToolTipText(QStringLiteral(
        "When checked, synchronizing QRZ QSOs or QSLs will alert you if QRZ reports QSOs not present in your log"));
    ReportUnmatchedQRZQSLs.onClick = [this] { ReportUnmatchedQRZQSLs_Click(); };
    QRZAutoUploadCheck.onClick = [this] { QRZAutoUploadCheck_Click(); };
    QRZSyncQSOsEnabled.onClick = [this] { QRZSyncQSOsEnabled_Click(); };
    QRZIncludeSecondsCheck.onClick = [this] { QRZIncludeSecondsCheck_Click(); };
    QRZLogbookStationCallsignCombo.onClick = [this] { QRZLogbookStationCallsignCombo_Click(); };
    AddQRZLogbookKeyCmd.setToolTipText(
        QStringLiteral("click to specify a new Station Callsign and QRZ Logbook API Key for that Station Callsign"));
    AddQRZLogbookKeyCmd.onClick = [this] { AddQRZLogbookKeyCmd_Click(); };
    UpdateQRZLogbookKeyCmd.setToolTipText(
        QStringLiteral("click to update the selected Station Callsign's  QRZ Logbook API Key "));
    DeleteQRZLogbookKeyCmd.setToolTipText(QStringLiteral(
        "click to remove the selected Station Callsign and its QRZ Logbook API Key from the QRZ Logbook Selector"));
    HoldToReveal(QRZLogbookKeyRevealCmd, QRZLogbookAPIKey, QStringLiteral("hold to show the QRZ Logbook API Key"),
                 &window_.ConfigSetupTab);
    QRZLogbookAPIKey.setToolTipText(QStringLiteral("QRZ Logbook API Key associated with the selected Station Callsign"));
    QRZLogbookStationCallsignCombo.setToolTipText(
        QStringLiteral("Station Callsign associated with the displayed QRZ Logbook API Key"));
    for (Label* label : {&QRZLogbookStationCallsignLabel, &QRZLogbookKeyLabel})
        label->setToolTipText(
            QStringLiteral("select a Station Callsign whose QRZ Logbool API Key you wish to display or delete"));
    UpdateQRZLogbookKeyCmd.onClick = [this] { UpdateQRZLogbookKeyCmd_Click(); };
    DeleteQRZLogbookKeyCmd.onClick = [this] { DeleteQRZLogbookKeyCmd_Click(); };
    QRZLogbookAPIKey.onKeyPress = [this](int& keyAscii) {
        // No key holds "<" or ">": they would break the row's entries.
        if (keyAscii == '<' || keyAscii == '>') {
            keyAscii = 0;
            return;
        }
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 32;
        UpdateQRZLogbookKeyCmd.setEnabled(true);
    };
    QRZLogbookStationCallsignCombo.onKeyPress = [](int& keyAscii) {
        if (keyAscii == '<' || keyAscii == '>' || keyAscii == '|')
            keyAscii = 0;
    };
    UpdateQRZLogbookKeyCmd.setEnabled(false);
}

void QSLQRZPage::SaveQRZLogbookKeys() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        QStringList entries;
        for (int i = 0; i < QRZLogbookCombinedCallsignKeyCombo.listCount(); ++i)
            entries << QRZLogbookCombinedCallsignKeyCombo.list(i);
        // A credential setting: the log keeps it protected. The row is made
        // as the log opens; without it nothing is written.
        CorvelModule::UpdateLogSetting(kQRZKeys, QSLSetupQRZ::EncodeQRZLogKeys(entries));
    });
}

void QSLQRZPage::LoadQRZLogbookKeys() {
    try {
        QStringList entries;
        QString malformed;
        const QString keys = CorvelModule::GetLogSetting(kQRZKeys);
        const bool whole = QSLSetupQRZ::DecodeQRZLogKeys(keys, entries, malformed);
        qsizetype failedAt = 0;
        for (const QString& entry : entries)
            failedAt += entry.size() + 2;
        for (const QString& entry : entries) {
            QRZLogbookStationCallsignCombo.addItem(entry.section(u'|', 0, 0));
            QRZLogbookCombinedCallsignKeyCombo.addItem(entry);
        }
        // A piece that is no "<...>" is told with its key masked; an entry
        // without "|" fails as its callsign is cut out of it.
        if (!whole && keys.mid(failedAt).startsWith(u'<'))
            Common::ReportError(kInvalidArgument, QStringLiteral("QSLSetup.LoadQRZLogbookKeys"));
        else if (!whole)
            Common::ReportError(0, QStringLiteral("QSLSetup.LoadQRZLogbookKeys - malformed QRZ callsign-key pair: ") +
                                       malformed);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.LoadQRZLogbookKeys"));
    }
    UpdateQRZLogbookKeyCmd.setEnabled(false);
}

void QSLQRZPage::AddQRZLogbookKey(const QString& callsign, const QString& key) {
    try {
        if (refusedKey(key)) {
            tellRefusedKey();
            return;
        }
        int place = QRZLogbookStationCallsignCombo.listCount();
        for (int i = 0; i < QRZLogbookStationCallsignCombo.listCount(); ++i) {
            const QString listed = QRZLogbookStationCallsignCombo.list(i);
            if (listed == callsign) {
                platform::Dialogs::current().msgBox(
                    callsign + QStringLiteral(" is already present in the Station Callsign selector"), platform::vbOKOnly,
                    QStringLiteral("Varnoke QRZ Logbook Interoperation"));
                return;
            }
            if (place == QRZLogbookStationCallsignCombo.listCount() &&
                listed.compare(callsign, Qt::CaseInsensitive) > 0)
                place = i;
        }
        // Both lists sorted by callsign, index for index.
        QRZLogbookCombinedCallsignKeyCombo.addItem(callsign + u'|' + key, place);
        QRZLogbookStationCallsignCombo.addItem(callsign, place);
        QRZLogbookStationCallsignCombo.setListIndex(place);
        QRZLogbookAPIKey.setText(key);
        SaveQRZLogbookKeys();
        UpdateQRZLogbookKeyCmd.setEnabled(false);
        QSLTabLink& main = Link<QSLTabLink>::current();
        if (main.QSLModeIndex() == QSLTabLink::kQSLModeQRZ)
            qslTabNotices().setUploadLocation(callsign);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.AddQRZLogbookKey"));
    }
}

void QSLQRZPage::UpdateQRZLogbookKeyCmd_Click() {
    try {
        const int i = QRZLogbookStationCallsignCombo.listIndex();
        if (QRZLogbookStationCallsignCombo.listCount() > 0 && i < 0)
            Common::ReportError(kInvalidArgument, QStringLiteral("QSLSetup.UpdateQRZLogbookKeyCmd_Click"));
        if (i >= 0 && i < QRZLogbookCombinedCallsignKeyCombo.listCount()) {
            const QString key = QRZLogbookAPIKey.text();
            if (refusedKey(key)) {
                tellRefusedKey();
            } else {
                QRZLogbookCombinedCallsignKeyCombo.removeItem(i);
                QRZLogbookCombinedCallsignKeyCombo.addItem(QRZLogbookStationCallsignCombo.list(i) + u'|' + key, i);
                SaveQRZLogbookKeys();
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.UpdateQRZLogbookKeyCmd_Click"));
    }
    UpdateQRZLogbookKeyCmd.setEnabled(false);
}

void QSLQRZPage::DeleteQRZLogbookKeyCmd_Click() {
    try {
        const int i = QRZLogbookStationCallsignCombo.listIndex();
        if (QRZLogbookStationCallsignCombo.listCount() > 0 && i < 0)
            Common::ReportError(kInvalidArgument, QStringLiteral("QSLSetup.DeleteQRZLogbookKeyCmd_Click"));
        if (i >= 0 && i < QRZLogbookCombinedCallsignKeyCombo.listCount()) {
            QRZLogbookStationCallsignCombo.removeItem(i);
            QRZLogbookCombinedCallsignKeyCombo.removeItem(i);
            QRZLogbookAPIKey.setText(QString());
            SaveQRZLogbookKeys();
            if (QRZLogbookStationCallsignCombo.listCount() > 0)
                QRZLogbookStationCallsignCombo.setListIndex(QRZLogbookStationCallsignCombo.listCount() - 1);
        }
        UpdateQRZLogbookKeyCmd.setEnabled(false);
        QSLTabLink& main = Link<QSLTabLink>::current();
        if (main.QSLModeIndex() == QSLTabLink::kQSLModeQRZ)
            qslTabNotices().setUploadLocation(QRZLogbookStationCallsignCombo.text());
        QRZLogbookStationCallsignCombo.setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.DeleteQRZLogbookKeyCmd_Click"));
    }
}

void QSLQRZPage::QRZSyncQSOsEnabled_Click() {
    Common::ProcedureScope("QSLSetup").guard([&] {
        const bool checked = QRZSyncQSOsEnabled.value() == 1;
        store(QStringLiteral("QRZEnableSyncQSOs"), checked ? QStringLiteral("1") : QStringLiteral("0"));
        QSLTabLink& tab = Link<QSLTabLink>::current();
        if (tab.QSLModeIndex() == QSLTabLink::kQSLModeQRZ)
            qslTabNotices().setQRZSyncQSOsShown(checked);
    });
}

void QSLQRZPage::ClearQRZLogbookKeys() {
    QRZLogbookStationCallsignCombo.clear();
    QRZLogbookCombinedCallsignKeyCombo.clear();
}

void QSLQRZPage::AddQRZLogbookKeyCmd_Click() { qrzStationCallsignKey().Open(); }

void QSLQRZPage::QRZLogbookStationCallsignCombo_Click() {
    const QString call = QRZLogbookStationCallsignCombo.text();
    // The hidden list's entry of the same index holds the key.
    const int i = QRZLogbookStationCallsignCombo.listIndex();
    try {
        if (i >= 0 && i < QRZLogbookCombinedCallsignKeyCombo.listCount()) {
            QRZLogbookCombinedCallsignKeyCombo.setListIndex(i);
            const QString entry = QRZLogbookCombinedCallsignKeyCombo.list(i);
            const qsizetype bar = entry.indexOf(u'|');
            if (bar < 0) {
                Common::ReportError(0, QStringLiteral("QSLSetup.QRZLogbookStationCallsignCombo_Click - no | in ") +
                                           Common::MaskCredential(entry));
            } else {
                QRZLogbookAPIKey.setText(entry.mid(bar + 1));
                Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("QSL"),
                                    QStringLiteral("QRZStationCallsign"), call);
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.QRZLogbookStationCallsignCombo_Click"));
    }
    UpdateQRZLogbookKeyCmd.setEnabled(false);
    // The logbook's stamp rows exist from its first selection on, whatever
    // the QSL destination: the pop-up menu's QRZ upload runs under any
    // destination, and the date it stores would go nowhere without its row
    // (a setting is only written into a row that is there).
    Common::ProcedureScope("QSLSetup").guard([&] {
        for (const char* key : {"QRZGetQSLDate", "QRZGetQSODate", "QRZUploadDate"})
            CorvelModule::InitializeQRZLogSetting(QString::fromLatin1(key), QStringLiteral("1900-01-01"));
    });
    QSLTabLink& main = Link<QSLTabLink>::current();
    // With QRZ as the QSL destination the QSL tab's QRZ panel turns to this
    // logbook: its caption, its dates and the upload button's tip.
    if (main.QSLModeIndex() == QSLTabLink::kQSLModeQRZ) {
        Common::ProcedureScope("QSLSetup").guard([&] {
            qslTabNotices().setUploadLocation(call);
            Online::serviceNotices().setOperationCaption(Online::OperationsCaption(QStringLiteral("QRZ"), call));
            Online::serviceNotices().setUploadInfo(
                0, CorvelModule::SettingDateText(CorvelModule::GetQRZLogSetting(QStringLiteral("QRZUploadDate")), true),
                QString());
            qslTabNotices().setQSLDates(
                CorvelModule::SettingDateText(CorvelModule::GetQRZLogSetting(QStringLiteral("QRZGetQSLDate")), false),
                CorvelModule::SettingDateText(CorvelModule::GetQRZLogSetting(QStringLiteral("QRZGetQSODate")), false),
                false);
            if (QSLTab* tab = DXQSLModule::QueueTab())
                tab->SetQRZUploadTooltip();
        });
    }
    // The log grid's pop-up QRZ commands name the logbook in every case.
    logDisplayNotices().updatePopupLogMenu();
}

void QSLQRZPage::QRZAutoUploadCheck_Click() {
    Common::ProcedureScope("QSLSetup").guard(
        [&] { store(QStringLiteral("QRZAutoUpload"), qrzCheckText(QRZAutoUploadCheck)); });
}

void QSLQRZPage::QRZIncludeSecondsCheck_Click() {
    Common::ProcedureScope("QSLSetup").guard(
        [&] { store(QStringLiteral("QRZIncludeSeconds"), qrzCheckText(QRZIncludeSecondsCheck)); });
}

void QSLQRZPage::ReportUnmatchedQRZQSLs_Click() {
    Common::ProcedureScope("QSLSetup").guard(
        [&] { store(QStringLiteral("QRZUnmatchedAreErrors"), qrzCheckText(ReportUnmatchedQRZQSLs)); });
}

void QSLQRZPage::store(const QString& name, const QString& value) { window_.store(name, value); }

void QSLQRZPage::layoutQRZPage(QWidget* page) {
    using platform::forms::Columns;
    using platform::forms::Rows;
    Columns qrz(page, 1);
    qrz.add(0, QRZFrame);
    Rows(QRZFrame)
        .field(QRZLogbookStationCallsignLabel, {&QRZLogbookStationCallsignCombo, &AddQRZLogbookKeyCmd, &QRZLogbookCombinedCallsignKeyCombo})
        .field(QRZLogbookKeyLabel, {&QRZLogbookAPIKey, &QRZLogbookKeyRevealCmd, &UpdateQRZLogbookKeyCmd,
                                    &DeleteQRZLogbookKeyCmd});
    // The options beneath the logbooks' frame.
    qrz.rows(0)
        .line({&QRZAutoUploadCheck, &QRZIncludeSecondsCheck})
        .line({&ReportUnmatchedQRZQSLs})
        .line({&QRZSyncQSOsEnabled})
        .line({&QRZStoredNote});
    qrz.stretch();
    QRZLogbookStationCallsignCombo.widget()->setMinimumWidth(platform::forms::twipsToPixelsX(2400));
}
