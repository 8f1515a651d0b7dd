/*
 * Turns a column index of the progress table into its caption through two fixed arrays, one for
 * bands and one for modes.
 */
#include "logdb/schema/WPXProgressTableDefinitions.h"

namespace WPXProgressTableDefinitions {

QString WPXBandFieldName(qint16 index) {
    static const char* const names[] = {"160M", "80M", "60M", "40M", "30M", "20M",
                                        "17M",  "15M", "12M", "10M", "6M"};
    return index >= 3 && index <= 13 ? QString::fromLatin1(names[index - 3]) : QString();
}

QString WPXModeFieldName(qint16 index) {
    static const char* const names[] = {"SSB", "CW", "Digital"};
    // Index 14 lies between the two ranges, so both functions answer it with a null QString.
    return index >= 15 && index <= 17 ? QString::fromLatin1(names[index - 15]) : QString();
}

} // namespace WPXProgressTableDefinitions
