#pragma once

#include "logdb/schema/FieldDefinitions.h"

#include <QString>
#include <array>
#include <functional>

// The DXCC award credits: the open flag of the DXCC Credits window.
namespace DXCCCreditModule {

inline constexpr int kDXCCCreditFieldCount = 14;

// The credit field table: DXCCCredit's fields in table order, which also
// number the grid's columns and the credit panel's boxes.
enum DXCCCreditFieldIndex : int {
    CallField = 0,
    PrefixField,
    CountryCodeField,
    DateField,
    BandField,
    FreqField,
    ModeField,
    NumberField,
    LoggedCallsignField,
    LoggedDateTimeField,
    DupField,
    LoggedBandField,
    LoggedModeField,
    LinkStatusField,
};
// A field's name ("Call", ...) and its declared text size (0: a number).
QString CreditFieldName(int field);
int CreditFieldSize(int field);

// LinkStatus values of a credit.
enum DXCCCreditLinkStatus : qint16 { NotLinked = 0, ExactLink = 1, MinorDiscrepancy = 2, MajorDiscrepancy = 3 };

// Clears the credits-window-open flag; once at start-up. (The table's
// definition is the log's: logdb/schema/AwardTables.h.)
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
// Whether the main window's entity selector shows bold text: the credit
// grid's cells follow it.
void SetEntitySelectorBoldSource(std::function<bool()> source);

} // namespace DXCCCreditModule
