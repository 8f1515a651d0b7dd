// The QSL configuration window's QRZ logbooks: one API key per station
// callsign, kept in the log's "QRZLogKeys" row ("<callsign|key>" after one
// another, protected as a credential), their New, Update and Remove, and the
// key box masked unless its Show button is held.
#include "config/QSLSetup.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/LogFile.h"
#include "logdb/QSLTabLink.h"
#include "logdb/QSLTabNotices.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kQRZKeys = QStringLiteral("QRZLogKeys");

// A piece or entry for the error log: its key part masked.
QString maskedEntry(const QString& entry) {
    // The callsign stays readable, so the log tells which entry is meant: in "<CALL|KEY>"
    // everything through the bar is kept and "KEY>" goes through the masking. Without a bar
    // nothing tells callsign from key, so the whole text is masked.
    const qsizetype bar = entry.indexOf(u'|');
    return bar < 0 ? Common::MaskCredential(entry) : entry.left(bar + 1) + Common::MaskCredential(entry.mid(bar + 1));
}

// The row has no escaping, so these two characters would break an entry. A key "A>B" would be
// stored as "<CALL|A>B>" and read back as the key "A", followed by the malformed piece "B>".
bool refusedKey(const QString& key) { return key.contains(u'<') || key.contains(u'>'); }

void tellRefusedKey() {
    platform::Dialogs::current().msgBox(QStringLiteral("a QRZ Logbook API Key cannot contain < or >"),
                                        platform::vbOKOnly, QStringLiteral("Varnoke QRZ Logbook Interoperation"));
}

} // namespace

// Shows the box's text only between pressing and releasing the button. The handlers keep a pointer
// to the box, so the box must live as long as the button can call them.
void HoldToReveal(platform::forms::CommandButton& button, platform::forms::TextBox& box, const QString& tip) {
    button.setToolTipText(tip);
    platform::forms::TextBox* shown = &box;
    // An empty password character makes the box show its plain text; the asterisk set on release
    // masks it again.
    button.onMouseDown = [shown](int, int, double, double) { shown->setPasswordChar(QString()); };
    button.onMouseUp = [shown](int, int, double, double) { shown->setPasswordChar(QStringLiteral("*")); };
}

// Entries are wrapped and joined as they are, so "A|1" and "B|2" give "<A|1><B|2>". Callers must
// keep "<" and ">" out of them. An empty list gives an empty text, which decodes to no entries.
QString QSLSetupQRZ::EncodeQRZLogKeys(const QStringList& entries) {
    QString out;
    for (const QString& entry : entries)
        out += u'<' + entry + u'>';
    return out;
}

// Reads the row piece by piece, each ending at the next ">". At the first malformed piece it
// returns false with that piece masked in malformed, and the entries read before it remain usable.
bool QSLSetupQRZ::DecodeQRZLogKeys(const QString& text, QStringList& entries, QString& malformed) {
    entries.clear();
    malformed.clear();
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype end = text.indexOf(u'>', at);
        if (end < 0)
            return true; // text after the last ">" is no entry
        // The piece keeps both brackets so that the opening one can be checked, and the entry
        // drops them. For "<A|1>" the end is at 4, the piece has 5 characters, and the middle 3
        // are "A|1".
        const QString piece = text.mid(at, end - at + 1);
        const QString entry = piece.mid(1, piece.size() - 2);
        // Anything between two entries, even a blank, becomes the start of the next piece and
        // makes it malformed.
        if (!piece.startsWith(u'<') || !entry.contains(u'|')) {
            malformed = maskedEntry(piece);
            return false;
        }
        entries << entry;
        at = end + 1;
    }
    return true;
}

void QSLSetup::wireQRZKeys() {
    QRZLogbookKeyUpdateCmd.setToolTipText(
        QStringLiteral("click to update the selected Station Callsign's  QRZ Logbook API Key "));
    DeleteQRZLogbookKeyCmd.setToolTipText(QStringLiteral(
        "click to remove the selected Station Callsign and its QRZ Logbook API Key from the QRZ Logbook Selector"));
    HoldToReveal(QRZLogbookKeyRevealCmd, QRZLogbookKey, QStringLiteral("hold to show the QRZ Logbook API Key"));
    HoldToReveal(LotWPasswordRevealCmd, LotWPassword, QStringLiteral("hold to show the LoTW password"));
    HoldToReveal(eQSLPasswordRevealCmd, eQSLPassword, QStringLiteral("hold to show the eQSL password"));
    HoldToReveal(ClubLogPasswordRevealCmd, ClubLogPassword, QStringLiteral("hold to show the Club Log password"));
    QRZLogbookKey.setToolTipText(QStringLiteral("QRZ Logbook API Key associated with the selected Station Callsign"));
    QRZLogbookKeyUpdateCmd.onClick = [this] { QRZLogbookKeyUpdateCmd_Click(); };
    DeleteQRZLogbookKeyCmd.onClick = [this] { DeleteQRZLogbookKeyCmd_Click(); };
    QRZLogbookKey.onKeyPress = [this](int& keyAscii) {
        // No key holds "<" or ">": they would break the row's entries.
        if (keyAscii == '<' || keyAscii == '>') {
            keyAscii = 0;
            return;
        }
        // Lower and upper case letters lie 32 apart in ASCII, so 'a' (97) becomes 'A' (65). This
        // handles typed characters only; the whole key is tested again by refusedKey before it is
        // stored.
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 32;
        // Typing a permitted character is what enables Update.
        QRZLogbookKeyUpdateCmd.setEnabled(true);
    };
    // The bar is refused here as well, because loading takes the callsign up to the first bar:
    // "A|B" with the key "1" would come back as callsign "A".
    QRZLogbookStationCallsignCombo.onKeyPress = [](int& keyAscii) {
        if (keyAscii == '<' || keyAscii == '>' || keyAscii == '|')
            keyAscii = 0;
    };
    QRZLogbookKeyUpdateCmd.setEnabled(false);
}

// Rewrites the whole row from the key list, so callers must change the list before calling.
void QSLSetup::SaveQRZLogbookKeys() {
    try {
        QStringList entries;
        for (int i = 0; i < QRZLogbookKeyList.listCount(); ++i)
            entries << QRZLogbookKeyList.list(i);
        // A credential setting: the log keeps it protected.
        CorvelModule::CreateUpdateLogSetting(kQRZKeys, QSLSetupQRZ::EncodeQRZLogKeys(entries));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.SaveQRZLogbookKeys"));
    }
}

void QSLSetup::LoadQRZLogbookKeys() {
    try {
        QStringList entries;
        QString malformed;
        // The entries found before a malformed piece are still loaded; the piece itself is only
        // reported, already masked.
        const bool whole = QSLSetupQRZ::DecodeQRZLogKeys(CorvelModule::GetLogSetting(kQRZKeys), entries, malformed);
        for (const QString& entry : entries) {
            // Each entry goes to both lists in the same pass, which gives the callsign and its key
            // the same index. The stored order is kept without sorting.
            QRZLogbookStationCallsignCombo.addItem(entry.section(u'|', 0, 0));
            QRZLogbookKeyList.addItem(entry);
        }
        if (!whole)
            Common::ReportError(0, QStringLiteral("QSLSetup.LoadQRZLogbookKeys - malformed QRZ callsign-key pair: ") +
                                       malformed);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.LoadQRZLogbookKeys"));
    }
    QRZLogbookKeyUpdateCmd.setEnabled(false);
}

void QSLSetup::AddQRZLogbookKey(const QString& callsign, const QString& key) {
    try {
        if (refusedKey(key)) {
            tellRefusedKey();
            return;
        }
        // The count stands for "no later callsign found yet" and appends at the end. Adding "BB"
        // to "AA", "CC" sets the place to 1 at "CC". The loop still runs on, so that each listed
        // callsign is compared for a duplicate.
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
        QRZLogbookKeyList.addItem(callsign + u'|' + key, place);
        QRZLogbookStationCallsignCombo.addItem(callsign, place);
        QRZLogbookStationCallsignCombo.setListIndex(place);
        QRZLogbookKey.setText(key);
        SaveQRZLogbookKeys();
        QRZLogbookKeyUpdateCmd.setEnabled(false);
        QSLTabLink& main = Link<QSLTabLink>::current();
        // The upload location is touched only while the QSL tab is in its QRZ mode.
        if (main.QSLModeIndex() == QSLTabLink::kQSLModeQRZ)
            qslTabNotices().setUploadLocation(callsign);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.AddQRZLogbookKey"));
    }
}

void QSLSetup::QRZLogbookKeyUpdateCmd_Click() {
    try {
        const int i = QRZLogbookStationCallsignCombo.listIndex();
        // An index of -1 means that no listed callsign is selected, and then nothing is stored.
        if (i >= 0 && i < QRZLogbookKeyList.listCount()) {
            const QString key = QRZLogbookKey.text();
            if (refusedKey(key)) {
                tellRefusedKey();
            } else {
                // The entry is removed and put back at the same index, so it stays paired with its
                // callsign in the selector.
                QRZLogbookKeyList.removeItem(i);
                QRZLogbookKeyList.addItem(QRZLogbookStationCallsignCombo.list(i) + u'|' + key, i);
                SaveQRZLogbookKeys();
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.UpdateQRZLogbookKeyCmd_Click"));
    }
    // Stands after the try block, so Update is disabled after a refusal or an error too, until
    // another character is typed.
    QRZLogbookKeyUpdateCmd.setEnabled(false);
}

void QSLSetup::DeleteQRZLogbookKeyCmd_Click() {
    try {
        const int i = QRZLogbookStationCallsignCombo.listIndex();
        if (i >= 0 && i < QRZLogbookKeyList.listCount()) {
            // Both lists must lose the same index, or each later callsign would be paired with its
            // neighbour's key.
            QRZLogbookStationCallsignCombo.removeItem(i);
            QRZLogbookKeyList.removeItem(i);
            QRZLogbookKey.setText(QString());
            SaveQRZLogbookKeys();
            // Selects the last remaining callsign: with three left, index 2. With none left there
            // is nothing to select.
            if (QRZLogbookStationCallsignCombo.listCount() > 0)
                QRZLogbookStationCallsignCombo.setListIndex(QRZLogbookStationCallsignCombo.listCount() - 1);
        }
        QRZLogbookKeyUpdateCmd.setEnabled(false);
        QSLTabLink& main = Link<QSLTabLink>::current();
        // Read after the new selection is made, so the location follows the callsign now shown in
        // the selector.
        if (main.QSLModeIndex() == QSLTabLink::kQSLModeQRZ)
            qslTabNotices().setUploadLocation(QRZLogbookStationCallsignCombo.text());
        QRZLogbookStationCallsignCombo.setFocus();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.DeleteQRZLogbookKeyCmd_Click"));
    }
}

void QSLSetup::QRZSyncQSOsEnabled_Click() {
    try {
        const bool checked = QRZSyncQSOsEnabled.value() == 1;
        store(QStringLiteral("QRZEnableSyncQSOs"), checked ? QStringLiteral("1") : QStringLiteral("0"));
        QSLTabLink& tab = Link<QSLTabLink>::current();
        if (tab.QSLModeIndex() == QSLTabLink::kQSLModeQRZ)
            qslTabNotices().setQRZSyncQSOsShown(checked);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("QSLSetup.QRZSyncQSOsEnabled_Click"));
    }
}
