/*
 * Stores the report frame's new state before emitting the signal, so that a directly connected
 * slot already reads the new values.
 */
#include "reports/ReportProgressNotices.h"

void ReportProgressNotices::show(const QString& caption, const QString& toolTip, bool abortable) {
    caption_ = caption;
    abortable_ = abortable;
    toolTip_ = toolTip;
    shown_ = true;
    emit frameShown(caption, toolTip);
}

void ReportProgressNotices::hide() {
    shown_ = false;
    emit frameHidden();
}

ReportProgressNotices& reportProgressNotices() {
    static ReportProgressNotices notices;
    return notices;
}
