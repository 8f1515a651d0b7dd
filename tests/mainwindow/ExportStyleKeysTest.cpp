// The export style between runs: one Boolean key per style in section
// Configuration, written at shutdown and read back at start-up, where the
// restored selection acts as a click.
#include "MainWindowFixture.h"

#include "adif/export/ExportQSOsTab.h"
#include "adif/import/ImportQSOsTab.h"
#include "mainwindow/frame/MainModule.h"

namespace {

class ExportStyleKeysTest : public MainWindowTest {};

TEST_F(ExportStyleKeysTest, EachStyleComesBackAfterARestart) {
    // By style index.
    const char* keys[] = {"ADIFExport",     "ADIF1Export", "LotWExport",     "eQSLExport", "DXBaseExport",
                          "TDFExport",      "CabrilloExport", "ClubLogExport", "QRZExport"};
    for (int style = 0; style < 9; ++style) {
        CorvelModule::RestoreImportExportOptions(importQSOsTab(), exportQSOsTab());
        exportQSOsTab().ADIFExportButton[style].setValue(true);
        CorvelModule::SaveImportExportOptions(importQSOsTab(), exportQSOsTab());
        for (int key = 0; key < 9; ++key)
            EXPECT_EQ(stored("Configuration", keys[key]), key == style ? QStringLiteral("True") : QStringLiteral("False"))
                << style << " " << keys[key];

        platform::forms::destroyDefaultInstances();
        CorvelModule::RestoreImportExportOptions(importQSOsTab(), exportQSOsTab());
        ExportQSOsTab& tab = exportQSOsTab();
        EXPECT_EQ(tab.ExportStyle(), style);
        EXPECT_EQ(tab.UpdateeQSLSentCmd.enabled(), style == 3) << style;
        EXPECT_NE(tab.ExportCmd.toolTipText(),
                  QStringLiteral("click to export filtered QSOs to an ADIF-compliant log file"))
            << "the restored selection ran its click";
        platform::forms::destroyDefaultInstances();
    }
}

} // namespace
