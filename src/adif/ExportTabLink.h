#pragma once

#include "common/Link.h"

#include <QString>

// What the export writers ask of the Export QSOs tab. The main window
// installs its tab; while none is installed the neutral body keeps the
// captions so that they can be read back.
class ExportTabLink {
public:
    virtual ~ExportTabLink() = default;
    // The caption of an export style's option (ADIFExportButton(index)).
    virtual void SetExportOptionCaption(int index, const QString& caption) {
        if (index == 6)
            cabrilloCaption = caption;
    }

    QString cabrilloCaption;
};
