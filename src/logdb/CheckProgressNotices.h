#pragma once

#include <QObject>
#include <QString>

// What a recompute of the award progress and the options tell the main
// window's Check Progress tab to show: its progress label and bar
// ("Recomputing" and the bar at 0 shown while a recompute of a log with QSOs
// runs, hidden otherwise), the bar's value (0-1000, the share of the QSOs
// recomputed) and the Recompute button's tool tip as the options make it.
// The code tells; the main window subscribes and sets the tab's controls, so
// no lower area reaches them.
//
// One object serves the program (checkProgressNotices()); a test installs
// its own with ScopedCheckProgressNotices. Connections are direct: a signal
// runs its slots where it is emitted. The state keeps its last value with no
// window subscribed, so the code and its tests read it back.
class CheckProgressNotices : public QObject {
    Q_OBJECT
public:
    // Shown for the recompute of award progress: the label "Recomputing".
    void setRecomputeShown(bool shown);
    bool recomputeShown() const { return recomputeShown_; }
    // Shown for another long operation of the log, under its own label and
    // bar tool tip (hidden again with setRecomputeShown(false)).
    void showProgress(const QString& label, const QString& barToolTip);
    QString progressLabel() const { return progressLabel_; }
    QString progressBarToolTip() const { return progressBarToolTip_; }
    void setRecomputeProgress(double value);
    double recomputeProgress() const { return recomputeProgress_; }
    void setRecomputeToolTip(const QString& tip);
    QString recomputeToolTip() const { return recomputeToolTip_; }

signals:
    void recomputeShownChanged(bool shown);
    void recomputeProgressChanged(double value);
    void recomputeToolTipChanged(const QString& tip);

private:
    bool recomputeShown_ = false;
    QString progressLabel_;
    QString progressBarToolTip_;
    double recomputeProgress_ = 0;
    QString recomputeToolTip_;
};

CheckProgressNotices& checkProgressNotices();

// Installs a test's notices for its lifetime (the previous ones return).
class ScopedCheckProgressNotices {
public:
    explicit ScopedCheckProgressNotices(CheckProgressNotices& notices);
    ~ScopedCheckProgressNotices();
    ScopedCheckProgressNotices(const ScopedCheckProgressNotices&) = delete;
    ScopedCheckProgressNotices& operator=(const ScopedCheckProgressNotices&) = delete;

private:
    CheckProgressNotices* previous_;
};
