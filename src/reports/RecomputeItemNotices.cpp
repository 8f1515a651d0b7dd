/*
 * Hands out one shared notifier, created on the first call.
 */
#include "reports/RecomputeItemNotices.h"

RecomputeItemNotices& recomputeItemNotices() {
    static RecomputeItemNotices notices;
    return notices;
}
