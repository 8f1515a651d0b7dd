/*
 * Creates the program's single notifier at the first call and returns that same object afterwards.
 */
#include "config/ConfigNotices.h"

ConfigNotices& configNotices() {
    static ConfigNotices notices;
    return notices;
}
