#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The mode table: the modes a QSO may carry, the award mode groups each one
// counts for, its relation to the ADIF mode list, and six SQL lists of the
// modes of some groups. Built once at start-up from seven fixed modes, the
// mode definition file ("Modes.txt" or "DefaultModes.txt" in the Databases
// folder) and the ADIF mode map of "Config.xml"; only read afterwards.
namespace CorvelModule {

inline constexpr int kMaxModes = 256;

struct ModeTableEntry {
    QString Name; // as written in its source, case kept
    bool DXCCPhone = false;
    bool DXCCCW = false;
    bool DXCCDigital = false;
    bool WAZRTTY = false;
    bool WAZDigital = false;
    bool PSKMode = false;
    bool WPXPhone = false;
    bool WPXCW = false;
    bool WPXDigital = false;
    bool WASDigital = false;
    bool WASRTTY = false;
    // Created from the ADIF mode map for an ADIF mode nothing else defines:
    // no group, no selector, no SQL list. Such an entry is an ARRL award
    // group (the WAS submission offers it) that no QSO is logged with: an
    // award filter selects its submodes only.
    bool ADIFOnly = false;
    QString ParentMode; // the ADIF mode this mode is a submode of (upper case)
    QString Submodes;   // the submodes mapped to this mode: 'A','B' (SQL literals)
};

struct ModeTableData {
    std::vector<ModeTableEntry> entries; // index 1 is entries[0]
    int count() const { return static_cast<int>(entries.size()); }
    // The entry at a 1-based index (no range check).
    const ModeTableEntry& operator[](int index) const { return entries[static_cast<size_t>(index - 1)]; }
};

const ModeTableData& ModeTable();

// The six SQL mode lists, "('A','B')" or "()"; the names are SQL literals
// (an apostrophe in a name is doubled).
QString DXCCPhoneModeList();
QString DXCCDigiModeList();
QString PSKModeList();
QString WAZDigiModeList();
QString WPXDigiModeList();
QString WASDigiModeList();

// Builds the table, the six lists and the mode selectors of the main window
// (Mode) and of the Capture window.
void InitializeModes();
// Adds one mode: at the top of the selectors when atTop is set (no duplicate
// check then), else in sorted order; the group flags come from the tag text.
void InitializeMode(const QString& theMode, bool atTop, const QString& tags);
// Index (1-based) of the first entry named theMode, ignoring case; -1 when none.
qint16 FindModeTableEntry(const QString& theMode);
bool CountsForDXCCPhone(const QString& theMode);
bool CountsForDXCCCW(const QString& theMode);
bool CountsForDXCCDIGI(const QString& theMode);
// "PHONE", "CW", "DIGITAL" or "".
QString DXCCGroup(const QString& theMode);
// Closes a list under construction: "(" gives "()", a final "," becomes ")".
QString CompleteModeList(const QString& theList);
// The six SQL mode lists opened ("(") before the modes are defined and
// closed (CompleteModeList) after them, as start-up does.
void OpenModeLists();
void CloseModeLists();
QString GetWASDigiModeList();
QString GetWPXDigiModeList();
QString GetWAZDigiModeList();
// Reads the ADIF mode map of Config.xml into the table.
void AddARRLWASModes();
// An empty table and empty lists, as before start-up built them (tests).
void ResetModeTableState();

} // namespace CorvelModule
