#pragma once

#include <QString>
#include <QtGlobal>

namespace CorvelModule {

// The pathname of the Add-Unconfirmed report: the report folder followed by
// "/AddUnconfirmed.txt", set once at start-up.
void SetAddUnconfirmedFilename(const QString& pathname);
// Forgets the pathname and the mode (tests).
void ResetAddUnconfirmedState();
QString GetAddUnconfirmedFilename();

// Set while Add Needed runs: the award reports it calls write their report
// to the Add-Unconfirmed report and queue the needed unconfirmed QSOs they
// find.
void SetAddUnconfirmedToQSLQueue(bool flag);
bool GetAddUnconfirmedToQSLQueue();
// While the mode is set: the number of QSL queue entries added since
// queueCount was taken goes to the results window under the award's name,
// and queueCount becomes that number.
void DisplayQSLAdditions(qint32& queueCount, const QString& award);

// The award reports of this area that Add Needed runs in add-unconfirmed
// mode (with an empty pathname). They come with their reports; until then
// each does nothing, queues nothing and reports no additions.
void GenerateCQDXReport(const QString& pathname);
void GenerateMaidenheadFieldReport(const QString& pathname);
void GenerateWACReport(const QString& pathname);
void GenerateCountiesReport(const QString& pathname);

} // namespace CorvelModule
