#pragma once

#include <QString>
#include <QtGlobal>

// The QTH definition table (Databases/QTH.txt) and the Canadian province
// list, filled once at start-up by the main module's initialisation.
namespace CorvelModule {

inline constexpr int kMaxQTHDefinitions = 120;

struct QTHDefinition {
    QString Key;         // the word a QTH text may hold, upper case
    QString Area;        // "U" a US section, "C" a Canadian section
    QString SectionMark; // not empty on a section row
    QString KeyState;
    QString KeyProvince;
    QString KeyCQ;       // zone digits, "*" (deduce from the grid) or empty
    QString KeyITU;
};

// Loads the definitions: seven comma-separated items per line (an item may
// be quoted; blanks around an unquoted item are dropped), at most 120 rows.
// A missing file and a file with more rows are noted in the error log.
void InitializeQTHArrays();
qint16 QTHDefinitionCount();
QTHDefinition QTHDefinitionRow(int row);

inline constexpr int kProvinceCount = 13;
// Fills the 13 Canadian province abbreviations AB BC MB NB NL NS NT NU ON QC SK PE YT.
void InitializeProvinceAbbrevArray();
// Entries 1-13; "" outside them.
QString ProvinceAbbreviation(int index);
// No definitions and no abbreviations, as before start-up read them (tests).
void ResetQTHArraysState();

} // namespace CorvelModule
