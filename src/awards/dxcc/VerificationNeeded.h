#pragma once

#include <QString>
#include <QtGlobal>

// The advice given when a paper QSL card arrives for the current QSO: the
// award desks to which the card should still go for verification.
namespace CorvelModule {

// "Send this QSL card to " + the desks, each with its explanation in
// brackets, joined by " and ", + "!"; the empty text when no desk needs the
// card. Reads the current QSO from the main window's item boxes.
//
// The DXCC desk comes from the log's DXCC progress table, the WAZ desk from
// its zone's row of WAZProgress, the WAS desk from the WAS progress table
// (WASModule::WASVerificationNeeded) and the WPX desk from the prefix's row
// of WPXProgress (WPXModule::WPXVerificationNeeded), the VUCC desk from the
// grid squares' rows of VUCCProgress (VUCCModule::VUCCVerificationNeeded).
QString VerificationNeeded();

// The DXCC explanation of the current QSO: the entity's prefix while the
// entity is not verified, prefix-mode and prefix-band for a sought mode and
// band not verified; empty when verifying the card adds no DXCC credit (also
// for a band outside 160 m to 2 m and, with the QRP option, a power that
// does not count). An entity missing from the progress table is told in a
// message box and gives the empty text.
QString DXCCVerificationNeeded();

// The list with one more text: the text alone for an empty list, otherwise
// list + ", " + text.
QString AppendVerificationExplanation(const QString& list, const QString& text);

// Progress fields 3-17 (the bands 160 m to 2 m and the four mode columns)
// are ones the ARRL verifies.
bool ARRLVerified(qint16 field);

// With the DXCC option "QRP" set: a power (watts) not above 0 W or above
// 5 W does not count for DXCC. False while the option is clear.
bool IgnoreDXCCNonQRP(double power);

} // namespace CorvelModule
