#pragma once

// The filter selectors of the award tracking and DXCC credits windows.
namespace CorvelModule {

// The fixed entries of the award filters and the DXCC credit band and mode
// filters, put in place once at start-up (the DXCC mode filter follows the
// digital mode option instead). A failure is passed on.
void InitializeAwardFilterCombos();

// The DXCC credits window's prefix filter: "ANY", then every entity's prefix
// from the entity database in its order; filled again (a recompute), it shows
// the prefix it showed. It is the fourth of the entity selectors that
// InitializeDXCCCombo fills, and reports a failure under that name.
void InitializeDXCCCreditPrefixFilter();

} // namespace CorvelModule
