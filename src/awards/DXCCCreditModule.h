#pragma once

#include "logdb/FieldDefinitions.h"

#include <array>

// The DXCC award credits: the definition of table DXCCCredit (14 fields).
namespace DXCCCreditModule {

inline constexpr int kDXCCCreditFieldCount = 14;

// LinkStatus values of a credit.
enum DXCCCreditLinkStatus : qint16 { NotLinked = 0, ExactLink = 1, MinorDiscrepancy = 2, MajorDiscrepancy = 3 };

std::array<CorvelModule::FieldDefinition, kDXCCCreditFieldCount>& DXCCCreditFields();

// Fills DXCCCreditFields and clears the credits-window-open flag; once at start-up.
void Initialize();
bool CreditsWindowOpen();

} // namespace DXCCCreditModule
