#pragma once

#include <QString>
#include <QtGlobal>

// Commands to the route finder, the digital-mode, propagation and
// transceiver siblings, and the shutdown of the entity-lookup and
// spot-collecting siblings.
namespace DDEClientModule {

// "getcallbookinfo" with the fields "CALLBOOKNAME" and "CALLBOOKCALLSIGN" to
// the route finder while it is connected; true once the command went out.
// The answer arrives later in its CallbookResult item.
bool RequestCallbookInfo(const QString& callbookName, const QString& callsign);
// The route-finder lookup flag that RequestQSLInfo sets.
bool GetWickmereLookupFlag();
void ClearWickmereLookupFlag();

// While set, single user-item settings are not conveyed to the digital-mode
// sibling.
void SuppressUDFSettingUpdates(bool suppress);
// "conveyudfparameter" (fields "UDFPARAMETERNAME", "UDFPARAMETERVALUE"),
// "conveyalludfparameters" (the record as raw text) and "conveyqslmsg"
// (fields "qslmsgindex", "QSLMSGVALUE") to the digital-mode sibling while it
// is connected; a failure marks it lost.
void ConveyUDFParameter(const QString& name, const QString& value);
void ConveyUDFSettings(const QString& parameters);
void ConveyQSLMsg(qint16 index, const QString& text);

// "predict" with the frequency in kHz to the propagation sibling, when it
// and the entity-lookup sibling are connected and the frequency (MHz text)
// is above 0; a failure marks the propagation sibling lost.
void RequestPropagationPrediction(const QString& frequencyMHz);
void HandleSollurnDDEError();

// "bandspreadfocus" to the transceiver-control sibling while it is
// connected; a failure is dropped.
void SendBandspreadFocus();

// "shutdown" to the entity-lookup sibling ("QUINDLE") or the spot collector
// ("PELVATCH", any case), whether it is connected or not; other names send
// nothing.
void TerminateOstrimApp(const QString& appName);

// The state of these commands back to its start (tests).
void ResetSiblingCommandsState();

} // namespace DDEClientModule
