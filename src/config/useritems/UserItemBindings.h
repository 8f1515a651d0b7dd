#pragma once

#include "logdb/logfile/LogFile.h"

#include <QString>
#include <QtGlobal>

// The user-defined items that hold the NPOTA, MY_SOTA_REF, POTA and WWFF
// references, kept in step with the items' captions on the "User Items" tab:
// a caption that, trimmed and upper-cased, is the reference's keyword
// ("NPOTA"; "MY_SOTA_REF"; "POTA" or "POTA_REF"; "WWFF") binds its item, and
// the first item to claim a reference keeps it. -1 means none.
namespace CorvelModule {

// Whether a caption carries the keyword of reference `which`
// (CorvelModule::UserItemBinding). With mainKeywordOnly, POTA is carried by
// "POTA" alone, as the loading of a log's definitions asks before it
// re-derives the POTA binding from all the captions.
bool ReferenceCaptionMatches(int which, const QString& caption, bool mainKeywordOnly = false);

// The five operations of each binding, written once.
void SetReferenceField(int which, qint16 value);
qint16 GetReferenceField(int which);
bool ReferenceActive(int which);
// True when the reference is bound to an item other than theField.
bool ReferenceConflict(int which, qint16 theField);
// Binds the reference to the first row (0-7) whose caption box carries its
// keyword, or to none.
void UpdateReferenceField(int which);

inline void SetNPOTAField(qint16 v) { SetReferenceField(NPOTABinding, v); }
inline void SetMy_SOTA_RefField(qint16 v) { SetReferenceField(MySOTARefBinding, v); }
inline void SetPOTAField(qint16 v) { SetReferenceField(POTABinding, v); }
inline void SetWWFFField(qint16 v) { SetReferenceField(WWFFBinding, v); }
inline qint16 GetMy_SOTA_RefField() { return GetReferenceField(MySOTARefBinding); }
inline qint16 GetWWFFField() { return GetReferenceField(WWFFBinding); }
inline bool NPOTAActive() { return ReferenceActive(NPOTABinding); }
inline bool My_SOTA_RefActive() { return ReferenceActive(MySOTARefBinding); }
inline bool POTAActive() { return ReferenceActive(POTABinding); }
inline bool WWFFActive() { return ReferenceActive(WWFFBinding); }
inline bool NPOTAConflict(qint16 f) { return ReferenceConflict(NPOTABinding, f); }
inline bool My_SOTA_RefConflict(qint16 f) { return ReferenceConflict(MySOTARefBinding, f); }
inline bool POTAConflict(qint16 f) { return ReferenceConflict(POTABinding, f); }
inline bool WWFFConflict(qint16 f) { return ReferenceConflict(WWFFBinding, f); }
inline void UpdateNPOTAField() { UpdateReferenceField(NPOTABinding); }
inline void UpdateMy_SOTA_RefField() { UpdateReferenceField(MySOTARefBinding); }
inline void UpdatePOTAField() { UpdateReferenceField(POTABinding); }
inline void UpdateWWFFField() { UpdateReferenceField(WWFFBinding); }

// The references in the order captions are checked: NPOTA, MY_SOTA_REF, POTA, WWFF.
inline constexpr int kReferenceCheckOrder[kUserItemBindingCount] = {NPOTABinding, MySOTARefBinding, POTABinding,
                                                                    WWFFBinding};
// The message a duplicate caption of reference `which` shows: the caption
// handler's (`loader` false) or the definition file loader's.
QString DuplicateReferenceMessage(int which, bool loader);

} // namespace CorvelModule
