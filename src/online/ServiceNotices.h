#pragma once

#include <QObject>
#include <QString>

// What the online services tell while they work, for the windows that show
// it: the running operation's name and then its summary, the upload labels
// (the last upload's time, LoTW's queue delay), whether the QSL destinations
// may be changed, and the stamp the operator is asked to give. The services
// drive it; the QSL tab subscribes and sets its own captions and frames
// from the signals, so no service reaches a window's controls.
//
// One object serves the program (serviceNotices()); a test installs its own
// with ScopedServiceNotices. Connections are direct:
// a signal runs its slots where it is emitted. The state keeps its last
// value with no window subscribed, so services and their tests read it back.
namespace Online {

class ServiceNotices : public QObject {
    Q_OBJECT
public:
    // The stamps an operator may be asked for: the current destination's
    // last confirmation and its last accepted QSO.
    enum class Stamp { Confirmations, AcceptedQSOs };
    static constexpr int kUploadLabels = 4;

    // The caption of the frame "Process QSLs and Addresses": the running
    // operation, then its summary.
    void setOperationCaption(const QString& caption);
    QString operationCaption() const { return operationCaption_; }
    // An upload label: 0 the last upload to the destination, 3 LoTW's queue
    // delay. An empty tip leaves the label's tip as it was.
    void setUploadInfo(int index, const QString& caption, const QString& toolTip);
    QString uploadInfo(int index) const;
    QString uploadInfoTip(int index) const;
    // The frame "QSL via" usable (false while an operation runs).
    void setDestinationsEnabled(bool enabled);
    bool destinationsEnabled() const { return destinationsEnabled_; }
    // Asks the operator for the current destination's stamp: the QSL tab
    // opens its editor, and the stamp is in the log's settings when this
    // returns (unchanged when the operator cancels or no tab listens).
    void askStamp(Stamp stamp);
    int stampsAsked(Stamp stamp) const { return stamp == Stamp::Confirmations ? confirmationAsks_ : acceptedAsks_; }

signals:
    void operationCaptionChanged(const QString& caption);
    void uploadInfoChanged(int index, const QString& caption, const QString& toolTip);
    void destinationsEnabledChanged(bool enabled);
    void stampAsked(Online::ServiceNotices::Stamp stamp);

private:
    QString operationCaption_;
    QString uploadInfo_[kUploadLabels];
    QString uploadInfoTip_[kUploadLabels];
    bool destinationsEnabled_ = true;
    int confirmationAsks_ = 0;
    int acceptedAsks_ = 0;
};

ServiceNotices& serviceNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedServiceNotices {
public:
    explicit ScopedServiceNotices(ServiceNotices& notices);
    ~ScopedServiceNotices();
    ScopedServiceNotices(const ScopedServiceNotices&) = delete;
    ScopedServiceNotices& operator=(const ScopedServiceNotices&) = delete;

private:
    ServiceNotices* previous_;
};

} // namespace Online
