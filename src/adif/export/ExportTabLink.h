#pragma once

#include "common/Link.h"

#include <QString>

// What the export asks of the Export QSOs tab: its options. The tab installs
// itself while it exists; until then the neutral body answers the values set
// here. (What the export tells the tab goes through adif/export/ExportNotices.h.)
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

    int style = 0;
    bool myQTHDetails = false;
    bool tdfHeader = false;
    bool asteriskedCallsigns = false;
    QString headerNotes;
    QString qsoNotes;
};
