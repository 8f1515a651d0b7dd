#pragma once

#include "logdb/FieldDefinitions.h"

#include <QString>
#include <array>
#include <functional>

// The DXCC award credits: the open flag of the DXCC Credits window.
namespace DXCCCreditModule {

inline constexpr int kDXCCCreditFieldCount = 14;

// LinkStatus values of a credit.
enum DXCCCreditLinkStatus : qint16 { NotLinked = 0, ExactLink = 1, MinorDiscrepancy = 2, MajorDiscrepancy = 3 };

// Clears the credits-window-open flag; once at start-up. (The table's
// definition is the log's: logdb/AwardTables.h.)
void Initialize();
// Back to the state before start-up: the window not open, no current-QSO
// source (tests).
void ResetDXCCCreditState();
// True while the DXCC Credits window is open: shown through its opening
// command and not closed by the operator since.
bool WindowOpen();
void SetWindowOpen(bool open);

// The current QSO's items as the Selected QSO panel shows them (frequency
// "0.000", begin "yyyy-mm-dd hh:nn:ss"), given by the main window; an empty
// text while none is registered.
void SetCurrentQSOItemSource(std::function<QString(int item)> source);
QString CurrentQSOItemText(int item);

} // namespace DXCCCreditModule
