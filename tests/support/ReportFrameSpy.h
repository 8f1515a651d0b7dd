#pragma once

#include "common/Link.h"
#include "reports/LogReportLink.h"
#include "reports/ReportProgressNotices.h"

#include <QObject>
#include <QString>

// The main window's report frame as a test plays it: installed as the log
// report's link (ScopedLink<LogReportLink>), it hears what the long reports
// tell the frame (reports/ReportProgressNotices.h) while it is the link
// installed, as the main window does, and keeps what it was given. A test
// overrides the three to stop a report at a share or to fail.
class ReportFrameSpy : public LogReportLink {
public:
    ReportFrameSpy() {
        ReportProgressNotices& notices = reportProgressNotices();
        QObject::connect(&notices, &ReportProgressNotices::frameShown, &context_,
                         [this](const QString& caption, const QString& toolTip) {
                             if (Link<LogReportLink>::installed() == this)
                                 ShowReportProgress(caption, toolTip);
                         });
        QObject::connect(&notices, &ReportProgressNotices::progressChanged, &context_, [this](int permille) {
            if (Link<LogReportLink>::installed() == this)
                SetLogReportProgress(permille);
        });
        QObject::connect(&notices, &ReportProgressNotices::frameHidden, &context_, [this] {
            if (Link<LogReportLink>::installed() == this)
                HideReportProgress();
        });
    }
    virtual void ShowReportProgress(const QString& caption, const QString& toolTip) {
        shownCaption = caption;
        shownToolTip = toolTip;
        reportProgressShown = true;
    }
    virtual void SetLogReportProgress(int permille) { (void)permille; }
    virtual void HideReportProgress() { reportProgressShown = false; }

    QString shownCaption;
    QString shownToolTip;
    bool reportProgressShown = false;

private:
    QObject context_;
};
