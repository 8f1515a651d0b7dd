/*
 * Creates the program's single notifier on first use and returns it.
 */
#include "adif/import/ImportNotices.h"

ImportNotices& importNotices() {
    static ImportNotices notices;
    return notices;
}
