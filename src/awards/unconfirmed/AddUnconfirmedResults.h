#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

// How many QSOs each award's Add Needed scan put into the QSL queue, one
// fixed-column line per award under a heading. The operator's close hides it.
class AddUnconfirmedResults : public platform::forms::Form {
public:
    AddUnconfirmedResults();

    platform::forms::TextBox Report{client(), true};
    // Award lines added since the last Initialize.
    qint16 LineCount = 0;

    // The heading alone, no line counted; the window is not shown.
    void Initialize();
    // One more award line; from the second line of a run the window shows, topmost.
    void ReportQSLs(const QString& award, qint32 added);

    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Form_Unload();
};

AddUnconfirmedResults& addUnconfirmedResults();
