/*
 * Three award report functions that ignore their pathname, do nothing and return at once.
 */
#include "reports/AddUnconfirmed.h"

namespace CorvelModule {

void GenerateCQDXReport(const QString& pathname) { (void)pathname; }
void GenerateWACReport(const QString& pathname) { (void)pathname; }
void GenerateCountiesReport(const QString& pathname) { (void)pathname; }

} // namespace CorvelModule
