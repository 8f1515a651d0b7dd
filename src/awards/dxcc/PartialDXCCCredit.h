#pragma once

// Partial DXCC credit (entity, entity and band, entity and mode verified).
namespace CorvelModule {

// A QSO carries a partial-credit status: the configuration option "Partial
// DXCC Credit" is ticked (its click handling refills the QSL received list).
void ActivatePartialDXCCCredit();

} // namespace CorvelModule
