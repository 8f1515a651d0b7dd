#pragma once

#include <QObject>

// What the Select Calls command asks of the log batch operations, which live
// above it (tools answers while its script runner is installed,
// InstallToolsLinks): a text file of callsigns asked for, and Select set to
// "Y" in the Log Page Display's QSOs whose callsign one of its lines begins
// with. One object serves the program (scriptCommandRequests());
// connections are direct, so the selection has run when the signal returns.
class ScriptCommandRequests : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void callsignSelectionRequested();
};

ScriptCommandRequests& scriptCommandRequests();
