#pragma once

#include <QString>
#include <QtGlobal>

// Continent abbreviations (the ADIF codes of the QSO's CONT item and of the
// entity database) and the indexes that per-continent counters use: 1 AF,
// 2 AS, 3 EU, 4 NA, 5 OC, 6 SA, 7 AN; 0 for none. Abbreviations compare
// exactly: no case folding, no trimming.
namespace CorvelModule {

inline constexpr const char* kContinentAbbreviations[] = {"AF", "AS", "EU", "NA", "OC", "SA", "AN"};

// The abbreviation of index 1-7; "" for any other index.
inline QString GetContName(int index) {
    return index >= 1 && index <= 7 ? QString::fromLatin1(kContinentAbbreviations[index - 1]) : QString();
}

// The index 1-7 of the abbreviation; 0 when it is none of the seven.
inline qint16 GetContIndex(const QString& abbreviation) {
    for (qint16 i = 0; i < 7; ++i)
        if (abbreviation == QLatin1String(kContinentAbbreviations[i]))
            return static_cast<qint16>(i + 1);
    return 0;
}

// The six continents of Worked All Continents: as GetContIndex, but "AN"
// (Antarctica does not count) gives 0.
inline qint16 GetWACContIndex(const QString& abbreviation) {
    const qint16 index = GetContIndex(abbreviation);
    return index == 7 ? 0 : index;
}

} // namespace CorvelModule
