#pragma once

#include <QtGlobal>

// What the main and Capture windows' function keys send to the siblings:
// a macro of the digital-mode sibling, a user-defined command sequence of
// the transceiver-control sibling.
namespace DDEClientModule {

// "invokemacro" with the macro's number (-1 aborts the transmission) to the
// digital-mode sibling, while it is connected; a failed send marks its link
// as down.
void InvokeSoundcardMacro(qint16 macro);
// "seqindex" with the sequence's number to the transceiver-control sibling,
// while it is connected; a failed send is written to the debug log.
void ExecuteUserSequenceIndex(qint16 sequence);

} // namespace DDEClientModule
