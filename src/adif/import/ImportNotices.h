#pragma once

#include <QObject>
#include <QString>

// What the import tells the Import QSOs tab (and the main window, which
// shows its Clear Select button again after the strip) as it goes: its
// Abort button usable, the Writelog style refused, the binary-stripping
// progress, the replacement contest IDs and the default callsigns' substitution
// boxes the configuration offers. The tab
// connects in its construction; one notifier serves the program. Slots do
// not yield.
class ImportNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The tab's Abort button, enabled while a file import runs.
    void abortEnabledChanged(bool enabled);
    // The Writelog import style deselected (its prefix table is missing or
    // unsorted).
    void writelogStyleDeselected();
    // The binary-stripping progress line: shown as a copy without binary
    // tags starts, with the file's kilobytes; the kilobytes read as it goes;
    // hidden when the copy ends in any way.
    void stripProgressShown(qint64 totalKilobytes);
    void stripProgressAdvanced(qint64 doneKilobytes);
    void stripProgressHidden();
    // An entry for the list of the replacement contest ID selector.
    void contestIDOffered(const QString& contestID);
    // Substitution box `index` (ImportDefaultCheckbox 0-8) with this caption
    // and tool tip, enabled or not (a default callsign of the configuration
    // changed).
    void importDefaultChanged(int index, const QString& caption, const QString& toolTip, bool enabled);
};

ImportNotices& importNotices();
