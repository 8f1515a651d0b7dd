#pragma once

namespace CorvelModule {

// While set (the award window's "All" commands reset their boxes), the
// award window's status boxes do not filter its displays again.
bool GetIgnoreProgressFilterFlag();
void SetIgnoreProgressFilterFlag(bool ignore);

} // namespace CorvelModule
