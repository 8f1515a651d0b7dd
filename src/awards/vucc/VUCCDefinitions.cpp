// The VUCC definitions beside the band tables: the columns' captions and
// band names, and the grid squares of the contiguous-US award on 6 m.
#include "awards/vucc/VUCCModule.h"

#include "awards/AwardCellFilters.h"

#include <QStringList>

namespace {

// The contiguous-US grid squares, field by field: the field's two letters,
// then the squares' digits.
const char* const kContiguousUS[] = {
    "CM:79 86 87 88 89 93 94 95 96 97 98 99",
    "CN:70 71 72 73 74 75 76 77 78 80 81 82 83 84 85 86 87 88 90 91 92 93 94 95 96",
    "CN:97 98",
    "DL:79 88 89 98 99",
    "DM:02 03 04 05 06 07 08 09 12 13 14 15 16 17 18 19 22 23 24 25 26 27 28 29 31",
    "DM:32 33 34 35 36 37 38 39 41 42 43 44 45 46 47 48 49 51 52 53 54 55 56 57 58",
    "DM:59 61 62 63 64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84",
    "DM:85 86 87 88 89 90 91 92 93 94 95 96 97 98 99",
    "DN:00 01 02 03 04 05 06 07 08 10 11 12 13 14 15 16 17 18 20 21 22 23 24 25 26",
    "DN:27 28 30 31 32 33 34 35 36 37 38 40 41 42 43 44 45 46 47 48 50 51 52 53 54",
    "DN:55 56 57 58 60 61 62 63 64 65 66 67 68 70 71 72 73 74 75 76 77 78 80 81 82",
    "DN:83 84 85 86 87 88 90 91 92 93 94 95 96 97 98",
    "EL:06 07 08 09 15 16 17 18 19 28 29 39 49 58 59 79 84 86 87 88 89 94 95 96 97",
    "EL:98 99",
    "EM:00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24",
    "EM:25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49",
    "EM:50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68 69 70 71 72 73 74",
    "EM:75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90 91 92 93 94 95 96 97 98 99",
    "EN:00 01 02 03 04 05 06 07 08 10 11 12 13 14 15 16 17 18 20 21 22 23 24 25 26",
    "EN:27 28 29 30 31 32 33 34 35 36 37 38 40 41 42 43 44 45 46 47 48 50 51 52 53",
    "EN:54 55 56 57 58 60 61 62 63 64 65 66 67 70 71 72 73 74 75 76 80 81 82 83 84",
    "EN:85 86 90 91 92",
    "FM:02 03 04 05 06 07 08 09 13 14 15 16 17 18 19 25 26 27 28 29",
    "FN:00 01 02 03 10 11 12 13 14 20 21 22 23 24 25 30 31 32 33 34 35 41 42 43 44",
    "FN:45 46 51 53 54 55 56 57 64 65 66 67"
};

} // namespace

namespace VUCCProgressTableDefinitions {

QString VUCCBandFieldName(int column) {
    return AwardCellFilters::ColumnName({"6M", "2M", "1.25M", "70CM", "33CM", "23CM", "SAT"}, 2, column);
}

} // namespace VUCCProgressTableDefinitions

namespace VUCCModule {

QString VUCCBandName(int column) {
    return AwardCellFilters::ColumnName({"6M", "2M", "1.25M", "70CM", "33CM", "23CM", "Sat"}, 2, column);
}

const QStringList& ContiguousUSGrids() {
    static const QStringList grids = [] {
        QStringList all;
        for (const char* line : kContiguousUS) {
            const QString text = QString::fromLatin1(line);
            const QString field = text.left(2);
            for (const QString& digits : text.mid(3).split(QLatin1Char(' ')))
                all << field + digits;
        }
        return all;
    }();
    return grids;
}

} // namespace VUCCModule
