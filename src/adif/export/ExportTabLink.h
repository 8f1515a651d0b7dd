#pragma once

#include "common/Link.h"

#include "platform/dao/Recordset.h"

#include <QString>

// What the export asks of the Export QSOs tab: its options and its progress
// frame. The tab installs itself while it exists; until then the neutral
// bodies keep what is set so that it can be read back.
class ExportTabLink {
public:
    virtual ~ExportTabLink() = default;
    // The export's options as the tab shows them.
    struct Options {
        int style = 0; // the selected export style 0-8 (-1 none)
        bool myQTHDetails = false;
        bool tdfHeader = false;
        bool asteriskedCallsigns = false;
        QString headerNotes;
        QString qsoNotes;
    };
    virtual Options ExportOptionValues() {
        return {style, myQTHDetails, tdfHeader, asteriskedCallsigns, headerNotes, qsoNotes};
    }
    // The progress frame: hidden, captioned and shown again with the start
    // time, an empty completion time and both counts 0.
    virtual void StartExportProgress(const QString& caption, const QString& startTime) {
        progressCaption = caption;
        this->startTime = startTime;
        completeTime.clear();
        processed = exported = QStringLiteral("0");
    }
    // Both count labels ("processed:" and "exported:").
    virtual void SetExportCounts(const QString& count) { processed = exported = count; }
    virtual void SetExportCompleteTime(const QString& text) { completeTime = text; }
    virtual void SetAbortExportEnabled(bool enabled) { abortEnabled = enabled; }
    virtual bool AbortExportEnabled() { return abortEnabled; }
    // An export style's option selected (a script's export), as a click on it.
    virtual void SelectExportStyle(int index) { style = index; }
    // The caption of an export style's option (ADIFExportButton(index)).
    virtual void SetExportOptionCaption(int index, const QString& caption) {
        if (index == 6)
            cabrilloCaption = caption;
    }

    int style = 0;
    bool myQTHDetails = false;
    bool tdfHeader = false;
    bool asteriskedCallsigns = false;
    QString headerNotes;
    QString qsoNotes;
    QString progressCaption;
    QString startTime;
    QString completeTime;
    QString processed;
    QString exported;
    bool abortEnabled = false;
    QString cabrilloCaption;
};
