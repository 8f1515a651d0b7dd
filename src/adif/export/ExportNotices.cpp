/*
 * Keeps the export's progress, Abort state and option captions, storing each value before its
 * signal goes out so that a slot reading a getter sees the new one.
 */
#include "adif/export/ExportNotices.h"

void ExportNotices::startProgress(const QString& caption, const QString& startTime) {
    progressCaption_ = caption;
    startTime_ = startTime;
    completeTime_.clear();
    counts_ = QStringLiteral("0");
    emit progressStarted(caption, startTime);
}

void ExportNotices::setCompleteTime(const QString& text) {
    completeTime_ = text;
    emit completeTimeChanged(text);
}

void ExportNotices::setAbortEnabled(bool enabled) {
    abortEnabled_ = enabled;
    emit abortEnabledChanged(enabled);
}

// Nothing is stored here; the selection lives in the tab's option buttons.
void ExportNotices::selectStyle(int index) { emit styleSelected(index); }

void ExportNotices::setOptionCaption(int index, const QString& caption) {
    optionCaptions_.insert(index, caption);
    emit optionCaptionChanged(index, caption);
}

ExportNotices& exportNotices() {
    static ExportNotices notices;
    return notices;
}
