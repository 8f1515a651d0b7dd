#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// What the export tells the Export QSOs tab as it goes, and what a script's
// export and the Cabrillo contest choose on it: the progress frame (its
// caption, start and completion times, the counts), the Abort button usable,
// an export style's option selected, an option's caption. The tab connects in
// its construction; one notifier serves the program (exportNotices()). Each
// value is kept as it is told, so that the export reads its Abort button's
// state here and tests read the rest back. Slots do not yield.
class ExportNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The progress frame hidden, captioned and shown again with the start
    // time, an empty completion time and both counts 0.
    void startProgress(const QString& caption, const QString& startTime);
    QString progressCaption() const { return progressCaption_; }
    QString startTime() const { return startTime_; }
    // Both count labels ("processed:" and "exported:").
    void setCounts(const QString& count) {
        counts_ = count;
        emit countsChanged(count);
    }
    QString counts() const { return counts_; }
    void setCompleteTime(const QString& text);
    QString completeTime() const { return completeTime_; }
    // The tab's Abort button usable (while an attended export runs); an
    // Abort click makes it unusable, which the running export polls.
    void setAbortEnabled(bool enabled);
    bool abortEnabled() const { return abortEnabled_; }
    // An export style's option selected (a script's export), as a click on it.
    void selectStyle(int index);
    // The caption of an export style's option (ADIFExportButton(index)).
    void setOptionCaption(int index, const QString& caption);
    QString optionCaption(int index) const { return optionCaptions_.value(index); }

signals:
    void progressStarted(const QString& caption, const QString& startTime);
    void countsChanged(const QString& count);
    void completeTimeChanged(const QString& text);
    void abortEnabledChanged(bool enabled);
    void styleSelected(int index);
    void optionCaptionChanged(int index, const QString& caption);

private:
    QString progressCaption_;
    QString startTime_;
    QString counts_;
    QString completeTime_;
    bool abortEnabled_ = false;
    QHash<int, QString> optionCaptions_;
};

ExportNotices& exportNotices();
