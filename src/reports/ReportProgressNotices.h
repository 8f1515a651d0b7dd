#pragma once

#include <QObject>
#include <QString>

// What the long reports tell the main window's report frame, which stands in
// the place of the tabs while one runs: shown with its caption and the bar's
// tool tip (the bar at 0 of 1000), the bar's share of 1000, and hidden again
// with the tabs back on the tab that was shown before. The main window
// answers while its display serves the report's link (LogReportLink.h). One
// object serves the program (reportProgressNotices()); connections are
// direct. The state keeps its last value, so that tests read it back.
class ReportProgressNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // abortable false: the run cannot be stopped, and its Abort button is hidden.
    void show(const QString& caption, const QString& toolTip, bool abortable = true);
    // The frame of a log report of this many QSOs.
    void showLogReport(int qsoCount) {
        show(QStringLiteral("Generating Log Report (") + QString::number(qsoCount) + QStringLiteral(" QSOs)"),
             QStringLiteral("Progress of Log Report generation"));
    }
    void setProgress(int permille) {
        progress_ = permille;
        emit progressChanged(permille);
    }
    void hide();
    // The main window's tabs hidden for a run that shows no progress frame,
    // and shown again.
    void setTabsHidden(bool hidden) {
        tabsHidden_ = hidden;
        emit tabsHiddenChanged(hidden);
    }
    bool tabsHidden() const { return tabsHidden_; }

    QString caption() const { return caption_; }
    QString toolTip() const { return toolTip_; }
    bool shown() const { return shown_; }
    bool abortable() const { return abortable_; }
    int progress() const { return progress_; }

signals:
    void frameShown(const QString& caption, const QString& toolTip);
    void progressChanged(int permille);
    void frameHidden();
    void tabsHiddenChanged(bool hidden);

private:
    QString caption_;
    QString toolTip_;
    bool shown_ = false;
    bool tabsHidden_ = false;
    bool abortable_ = true;
    int progress_ = 0;
};

ReportProgressNotices& reportProgressNotices();
