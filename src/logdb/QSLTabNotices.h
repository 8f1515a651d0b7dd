#pragma once

#include <QObject>
#include <QString>

// What the log's code and the services tell the main window's QSL tab to
// show: the QSL destination the log's settings name (its "QSL via" option
// set and its click handling run), the labels of the synchronisation dates (already formatted), the
// upload panel's station location and station callsign, and which of the
// tab's optional controls stand (the eQSL QTH nickname's box, QRZ's
// synchronise-QSOs button and its date label, Club Log's OQRS date label).
// The code tells; the QSL tab's window subscribes and sets its own
// controls, so no lower area reaches them.
//
// One object serves the program (qslTabNotices()); a test installs its own
// with ScopedQSLTabNotices. Connections are direct: a signal runs its slots
// where it is emitted. The state keeps its last value with no window
// subscribed, so the code and its tests read it back.
class QSLTabNotices : public QObject {
    Q_OBJECT
public:
    // The Get QSL Date and Get QSO Date labels; keepQSO leaves the second as
    // it is.
    void setQSLDates(const QString& qslDate, const QString& qsoDate, bool keepQSO);
    // The Get QSO Date label alone.
    void setQSODate(const QString& text);
    void setOQRSDate(const QString& text);
    QString qslDate() const { return qslDate_; }
    QString qsoDate() const { return qsoDate_; }
    QString oqrsDate() const { return oqrsDate_; }

    // The upload panel's station location (LoTW's, or the callsign of the
    // other services) and station callsign.
    void setUploadLocation(const QString& location);
    void setUploadStationCallsign(const QString& call);
    QString uploadLocation() const { return uploadLocation_; }
    QString uploadStationCallsign() const { return uploadStationCallsign_; }
    // The upload panel's station box and its label shown (with the text, the
    // box's tip and the label's caption) or hidden: the eQSL QTH nickname.
    void setUploadLocationShown(bool shown, const QString& text, const QString& toolTip, const QString& caption);
    bool uploadLocationShown() const { return uploadLocationShown_; }
    // The QRZ destination's synchronise-QSOs button and its date label.
    void setQRZSyncQSOsShown(bool shown);
    bool qrzSyncQSOsShown() const { return qrzSyncQSOsShown_; }
    // Club Log's OQRS date label.
    void setOQRSDateShown(bool shown);
    bool oqrsDateShown() const { return oqrsDateShown_; }
    // The synchronisation buttons enabled or disabled while a run lasts:
    // Sync QSLs (ProcessOnlineQSLCmd) or Sync QSOs (CheckLotWQRZUploadsCmd).
    enum class SyncButton { QSLs, QSOs };
    void setSyncButtonEnabled(SyncButton button, bool enabled);
    bool syncButtonEnabled(SyncButton button) const { return syncEnabled_[button == SyncButton::QSOs]; }
    // The button disabled for the guard's lifetime.
    class SyncButtonOff {
    public:
        explicit SyncButtonOff(SyncButton button);
        ~SyncButtonOff();
        SyncButtonOff(const SyncButtonOff&) = delete;
        SyncButtonOff& operator=(const SyncButtonOff&) = delete;

    private:
        SyncButton button_;
    };

    // The QSL destination (0-10) selected, as the log's settings load it.
    void selectQSLMode(int index);
    int askedQSLMode() const { return askedQSLMode_; }

signals:
    void qslModeAsked(int index);
    void qslDatesChanged(const QString& qslDate, const QString& qsoDate, bool keepQSO);
    void qsoDateChanged(const QString& text);
    void oqrsDateChanged(const QString& text);
    void uploadLocationChanged(const QString& location);
    void uploadStationCallsignChanged(const QString& call);
    void uploadLocationShownChanged(bool shown, const QString& text, const QString& toolTip, const QString& caption);
    void qrzSyncQSOsShownChanged(bool shown);
    void oqrsDateShownChanged(bool shown);
    void syncButtonEnabledChanged(QSLTabNotices::SyncButton button, bool enabled);

private:
    int askedQSLMode_ = -1;
    QString qslDate_;
    QString qsoDate_;
    QString oqrsDate_;
    QString uploadLocation_;
    QString uploadStationCallsign_;
    bool uploadLocationShown_ = false;
    bool qrzSyncQSOsShown_ = false;
    bool oqrsDateShown_ = false;
    bool syncEnabled_[2] = {true, true};
};

QSLTabNotices& qslTabNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedQSLTabNotices {
public:
    explicit ScopedQSLTabNotices(QSLTabNotices& notices);
    ~ScopedQSLTabNotices();
    ScopedQSLTabNotices(const ScopedQSLTabNotices&) = delete;
    ScopedQSLTabNotices& operator=(const ScopedQSLTabNotices&) = delete;

private:
    QSLTabNotices* previous_;
};
