/*
 * Turns a column index of the progress table into its caption by subtracting the first column's
 * number and reading a fixed array. The bounds are tested first, so an index outside them yields a
 * null QString.
 */
#include "logdb/schema/WASProgressTableDefinitions.h"

namespace WASProgressTableDefinitions {

QString WASBandFieldName(qint16 index) {
    static const char* const names[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M",
                                        "10M",  "6M",  "2M",  "1.25M", "70CM", "Sat", "EME"};
    return index >= 3 && index <= 17 ? QString::fromLatin1(names[index - 3]) : QString();
}

QString WASModeFieldName(qint16 index) {
    static const char* const names[] = {"Phone", "CW", "RTTY", "Digital", "SSTV", "FT8", "FT4"};
    return index >= 19 && index <= 25 ? QString::fromLatin1(names[index - 19]) : QString();
}

} // namespace WASProgressTableDefinitions
