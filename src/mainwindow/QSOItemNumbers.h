#pragma once

// The numbers of the QSO items that the current QSO's commands name (the
// index of the item table and of the main window's item boxes).
namespace QSOItems {

inline constexpr int kBandItem = 0;
inline constexpr int kCallItem = 1;
inline constexpr int kDXCCPrefixItem = 2;
inline constexpr int kDXCCIDItem = 3;
inline constexpr int kModeItem = 5;
inline constexpr int kTXPowerItem = 18;
inline constexpr int kBeginItem = 19;
inline constexpr int kEndItem = 20;
inline constexpr int kITUZItem = 23;
inline constexpr int kCQZItem = 24;
inline constexpr int kProvinceItem = 31;
inline constexpr int kBrokenItem = 32;
inline constexpr int kStationCallsignItem = 50;
inline constexpr int kQSONumberItem = 53;
inline constexpr int kClubLogItem = 105;
inline constexpr int kCreditOnlyItem = 106;
inline constexpr int kClubLogDateItem = 107;
inline constexpr int kAudioFileItem = 117;
inline constexpr int kClubLogQSLRcvdItem = 119;
inline constexpr int kQRZStatusItem = 121;
inline constexpr int kQRZDateItem = 122;
inline constexpr int kQRZQSLRcvdItem = 123;
inline constexpr int kQRZLogIdItem = 125;

} // namespace QSOItems
