#pragma once

#include "interop/dde/DDEServerModule.h"

#include <QString>
#include <QStringList>
#include <array>

// The command server's module state, shared by the files of the module.
namespace DDEServerModule {

struct QueueSlot {
    QString Command;
    QString String1;
    QString String2;
};

struct ServerState {
    bool active = false;
    bool declineFocus = false;
    bool preserveFreqMode = false;
    QString newEntryLogFilterKind;
    bool searchCallbookEnqueued = false;
    QString notLoggedMessage;
    // The not-logged messages of the QSOs that failed since the not-logged
    // timer last showed them, each as it was when its QSO failed.
    QStringList notLoggedPending;
    // The conversation of the sibling that took the command lock (0 none).
    quint64 lockConversation = 0;

    // The command queue; inPtr 0 until the server is initialised.
    std::array<QueueSlot, kQueueSlots> ring;
    int inPtr = 0;
    int outPtr = 1;
    int count = 0;
    bool dequeueInProgress = false;
    bool dequeueInhibited = false;

    ExternalLogParamsRecord externalLog;
    NewEntryParams newEntry;
    QString logFilterExpression;
    QString logFilterCaption;
    QString logFilterFieldText;
    qint16 rotateRequest = 0;
};

ServerState& state();
// With the Log Page Display sorted by time, brings the newest QSO into view
// in that order (InteropNotices::newestQSOShowRequested); true when the
// display moves.
bool ShowNewestQSO();
// The ring emptied: pointers at 1, no command, neither flag set.
void ResetQueue();

} // namespace DDEServerModule
