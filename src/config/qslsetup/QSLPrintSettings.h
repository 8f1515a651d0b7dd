#pragma once

#include "common/Options.h"
#include "config/options/OptionTable.h"

#include <QString>
#include <vector>

// The print settings of the QSL configuration window: every key of the QSL
// card, QSL label, envelope and address label layouts and their fonts, with
// the form of its value, its default, the option (control) that presents it
// and the group that saves it. The controls are the live settings; the keys
// only back them (QSLSetup::InitializeQSLInfo loads them, each group's save
// writes them).
namespace QSLPrintSettings {

using Form = OptionTable::Form;

// The groups one save writes, key by key in the order of the table.
enum class Group {
    CardsPerPage,
    CardFreqBand,
    Cutlines,
    CardGridLines,
    LabelGridLines,
    CardInfo,
    UpperLeftInfo,
    UpperRightInfo,
    LowerLeftInfo,
    LowerRightInfo,
    BackgroundImageEnable,
    BackgroundImagePathname,
    BackgroundImageFolder,
    CardUnits,
    LabelFreqBand,
    LabelUnits,
    LabelInfo,
    EnvelopeUnits,
    EnvelopeInfo,
    AddressUnits,
    AddressLabel,
    AddressReportUnique,
    // The fonts: loaded when the window is made, written when it unloads.
    Fonts,
    Count
};

// No control: the key backs a value of the window's own (the background
// picture's folder).
inline constexpr int kNoIndex = OptionTable::kNoIndex;

// A row of the table; its group is a Group. The fonts are written by the
// window's unload sweep, every other group by its controls' changes.
using Setting = OptionTable::Row;
inline Group GroupOf(const Setting& setting) { return static_cast<Group>(setting.group); }

// What a box of a setting lets the operator type: anything; digits, the
// backspace and the locale's decimal separator; or digits and the backspace.
enum class KeyFilter { None, Decimal, Digit };
KeyFilter KeyFilterOf(const Setting& setting);
// Discards (sets to 0) a typed character the filter refuses. A decimal filter
// without a decimal separator to compare with reports that under trace and
// lets the character through.
void FilterKey(KeyFilter filter, int& keyAscii, const QString& trace = {});
// The name of the setting's control ("NarrowColumnOffset" for the family
// "NarrowColumnOffset1" to 3).
QString ControlName(const Setting& setting);
// The debug line a change or click of the setting's control writes first
// (the QSL label geometry and "EnvelopeWideLabelsPerColumn"); empty for none.
QString ChangeTrace(const Setting& setting);

// Every print setting, in the order the loader reads them.
const std::vector<Setting>& Settings();
// The rows of a group, in the order of the table.
std::vector<const Setting*> GroupSettings(Group group);

// The row test and the stored form of a value (config/options/OptionTable.h).
using OptionTable::ReadValue;
using OptionTable::StoredValue;

} // namespace QSLPrintSettings
