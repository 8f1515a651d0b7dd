#pragma once

#include "common/Link.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>

// What the log's code asks of the main window's my QTHs tab: its data
// control (bound to the sorted myQTH recordset), its grid, list and
// selector. The main window installs its own while it exists; until then the
// neutral bodies keep the values so that they can be read back.
class MyQTHsLink {
public:
    virtual ~MyQTHsLink() = default;

    // The text of the myQTH ID box (item 0).
    virtual QString QTHIDBoxText() { return qthIDBox; }
    virtual void FormatQTHGrid() {}
    virtual void InitializeQTHList() {}
    virtual void SyncMyQTHCombo() {}
    // Saves the myQTH grid's column order.
    virtual void SaveQTHOrder() {}
    // The text of the myQTH editor's LoTW station location box (its selector
    // is told through logdb/MyQTHNotices.h).
    virtual QString LotWStationLocationBoxText() { return lotwStationLocationBox; }

    QString qthIDBox;
    QString lotwStationLocationBox;
};
