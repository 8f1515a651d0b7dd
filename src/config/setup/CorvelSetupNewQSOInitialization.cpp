// The options that the initialisation of a new QSO reads.
#include "config/setup/CorvelSetup.h"

void CorvelSetup::buildNewQSOInitialization() {
    // The satellite, lookup, report, e-mail, index and callbook autofill
    // options are rows of the window's option table (SetupOptionRows.cpp);
    // the default selectors get their lists from the main window's
    // (InitializeDefaultCombos).
    EmailAddress.setToolTipText(QStringLiteral("email address"));
}
