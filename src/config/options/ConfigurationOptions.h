#pragma once

// The configuration windows as the program's option store: every option of
// common/Options.h reads and writes its control on the main or the QSL
// configuration window (made when first reached). Installed when either
// window is made, and by the program's start-up.
namespace ConfigurationOptions {

void Install();

} // namespace ConfigurationOptions
