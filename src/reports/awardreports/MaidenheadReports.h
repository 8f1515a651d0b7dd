#pragma once

#include <QString>

// The Maidenhead reports of the Log Page Display's QSOs: the 324 fields (AA
// to RR) and the 32,400 grid squares (AA00 to RR99), each cell tallied in
// memory over the display's rows in its own order and listed once in
// locator order with the QSO that stands for it. The field report honours
// the add-unconfirmed mode (award "CQ Field"). The pathname: empty for the
// report's own name in the report folder (the pathname used is written
// back), else the script's.
namespace MaidenheadModule {

void GenerateMaidenheadFieldReport(QString& pathname);
void GenerateMaidenheadGridReport(QString& pathname);

// The cell of a locator that DXGridModule::IsGridSquare accepts: its field
// (0-323, AA first, then AB), or its square (0-32,399, AA00 first); -1 for
// any other text.
int FieldCell(const QString& locator);
int SquareCell(const QString& locator);

} // namespace MaidenheadModule
