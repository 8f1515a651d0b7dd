/*
 * Holds the program's one notifier, built at the first call.
 */
#include "tools/AdvancedFilterNotices.h"

AdvancedFilterNotices& advancedFilterNotices() {
    static AdvancedFilterNotices notices;
    return notices;
}
