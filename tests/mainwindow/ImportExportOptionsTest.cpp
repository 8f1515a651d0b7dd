// The options of the Import QSOs and Export QSOs tabs between runs.
#include "MainWindowFixture.h"

#include "adif/export/ExportQSOsTab.h"
#include "adif/import/ImportModules.h"
#include "adif/import/ImportQSOsTab.h"
#include "config/setup/CorvelSetup.h"
#include "mainwindow/frame/MainModule.h"

namespace {

// Settings are seeded in the Configuration section, restore() carries them into the two tabs, and
// the controls are then read back. Saving is checked the other way round, from changed controls to
// stored strings and back into new forms. Option styles are read as the index of the selected
// button, check boxes as 0, 1 or 2 (greyed), and the remaining fields as text.
class ImportExportOptionsTest : public MainWindowTest {
protected:
    // The options restored into the main window's two tabs.
    static void restore() { CorvelModule::RestoreImportExportOptions(importQSOsTab(), exportQSOsTab()); }
    static QString key(const char* name) { return QString::fromLatin1(name); }
};

TEST_F(ImportExportOptionsTest, WithNothingStoredTheDefaultsApply) {
    restore();
    ImportQSOsTab& importTab = importQSOsTab();
    ExportQSOsTab& exportTab = exportQSOsTab();
    EXPECT_EQ(exportTab.ExportStyle(), 0) << "Export standard ADIF";
    EXPECT_EQ(importTab.ImportStyle(), 0) << "standard ADIF";
    // The default substitutions split by index: 0 to 3 start ticked, 4 to 8 start clear. The next
    // test relies on the same split when an unusable value falls back to its row's default.
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(importTab.ImportDefaultCheckbox[i].value(), 1) << i;
    for (int i = 4; i <= 8; ++i)
        EXPECT_EQ(importTab.ImportDefaultCheckbox[i].value(), 0) << i;
    EXPECT_EQ(importTab.ImportAnalyzeEntityPASCheck.value(), 1);
    EXPECT_EQ(importTab.ImportBinaryDataCheckbox.value(), 0);
    EXPECT_EQ(importTab.ReplaceItemCheck[5].value(), 0);
    EXPECT_EQ(importTab.ImportCallsign[0].text(), QString());
    EXPECT_EQ(importTab.ImportContestID.text(), QString());
    EXPECT_EQ(importTab.DupCheckRange.text(), QStringLiteral("0"));
    EXPECT_EQ(importTab.RecoverStateProvinceCombo.text(), QStringLiteral("QTH"));
    // An assertion rather than an expectation, because the lines below read entries 1 and 7, and 7
    // is the last index of a list of eight.
    ASSERT_EQ(importTab.RecoverStateProvinceCombo.listCount(), 8);
    EXPECT_EQ(importTab.RecoverStateProvinceCombo.list(1), QStringLiteral("COMMENT"));
    EXPECT_EQ(importTab.RecoverStateProvinceCombo.list(7), QStringLiteral("SRX"));
    EXPECT_TRUE(exportTab.UpdateeQSLSentCmd.enabled() == false) << "the standard style's selection ran its click";
    EXPECT_TRUE(exportTab.ExportCmd.toolTipText().startsWith(QStringLiteral("click to export QSOs in the Log Page Display to")));
}

TEST_F(ImportExportOptionsTest, StoredValuesAreRestoredAsTheTableSays) {
    struct Case {
        const char* key;
        const char* value;
    };
    // Each value exercises a different path: two styles both True, a greyed state, text where a
    // number belongs, a number that is no check box state, and a combo whose stored value is its
    // own control name. The keys must match the stored spelling letter for letter,
    // ImportDuplciateCheckMerge included, or the value is never found.
    const Case cases[] = {
        {"ADIFExport", "True"},      {"QRZExport", "True"},          {"ExportTDFHeader", "2"},
        {"DefaultImportCallsign", "not a number"},                  {"DefaultImportTXPower", "7"},
        {"RecoverStateProvinceTag", "RecoverStateProvinceCombo"},   {"ReplaceContestIDValue", "CQ-WW-CW"},
        {"AppendComment", "via test"}, {"AppendCommentCheck", "1"}, {"DupCheckRange", "15"},
        {"ImportDuplciateCheckMerge", "1"},
    };
    for (const Case& c : cases)
        setting("Configuration", c.key, QString::fromLatin1(c.value));
    // With nothing stored the import style comes out as 0, so StandardADIFImport has to be stored
    // as False too before -1 can result.
    for (const char* style : {"StandardADIFImport", "TDFImport", "DX4WinImport", "DX4WinV8Import", "DXBaseImport",
                              "DXBase5Import", "LoggerImport", "LogicImport", "MMTTYImport", "TurbologImport",
                              "WinLog32Import", "PHForSSBImport", "SwissLogImport", "HamLogImport",
                              "NonCompliantImport", "WritelogImport"})
        setting("Configuration", style, QStringLiteral("False"));
    restore();
    ImportQSOsTab& importTab = importQSOsTab();
    ExportQSOsTab& exportTab = exportQSOsTab();
    // Both keys are in the settings before restore() runs, so its own order decides the winner,
    // not the order of the table above.
    EXPECT_EQ(exportTab.ExportStyle(), 8) << "the later of two True keys stays selected";
    EXPECT_EQ(importTab.ImportStyle(), -1) << "every import style False selects none";
    EXPECT_EQ(exportTab.ExportTDFHeaderCheck.value(), 2) << "greyed";
    EXPECT_EQ(importTab.ImportDefaultCheckbox[0].value(), 1) << "not a number: the row's default";
    // DefaultImportTXPower holds 7, which is numeric but outside 0 to 2, so box 4 falls back to 0
    // instead of taking it.
    EXPECT_EQ(importTab.ImportDefaultCheckbox[4].value(), 0) << "a state never stored: the row's default";
    // The control's own name as stored value gives an empty combo, not the QTH that applies when
    // the key is absent.
    EXPECT_EQ(importTab.RecoverStateProvinceCombo.text(), QString());
    EXPECT_EQ(importTab.ImportContestID.text(), QStringLiteral("CQ-WW-CW"));
    // The ImportCallsign array holds more than callsigns: index 3 is the AppendComment text, while
    // index 1 is saved as ReplaceOperatorCallsignValue in the next test.
    EXPECT_EQ(importTab.ImportCallsign[3].text(), QStringLiteral("via test"));
    EXPECT_EQ(importTab.ReplaceItemCheck[5].value(), 1) << "the check box and its text under two keys";
    EXPECT_EQ(importTab.DupCheckRange.text(), QStringLiteral("15"));
    EXPECT_EQ(importTab.ImportDuplicateOptionsCheckbox[3].value(), 1);
    EXPECT_TRUE(exportTab.UpdateeQSLSentCmd.enabled() == false);
}

TEST_F(ImportExportOptionsTest, SavingWritesEveryKeyInItsStoredForm) {
    // Restoring first gives the controls their defaults, so the changes below are the only
    // differences that get saved.
    restore();
    ImportQSOsTab& importTab = importQSOsTab();
    ExportQSOsTab& exportTab = exportQSOsTab();
    // Selecting style 3 also deselects style 0, which is why eQSLExport is expected as True and
    // ADIFExport as False.
    exportTab.ADIFExportButton[3].setValue(true);
    importTab.WritelogImportButton.setValue(false);
    importTab.ImportStyleButton[11].setValue(true);
    importTab.ImportDefaultCheckbox[2].setValue(2);
    importTab.ImportCallsign[1].setText(QStringLiteral("W1AW"));
    importTab.RecoverStateProvinceCombo.setText(QStringLiteral("NOTES"));
    // Emptied on purpose: the default is "0", so an empty string must be written as a value of its
    // own and not skipped.
    importTab.DupCheckRange.setText(QString());
    CorvelModule::SaveImportExportOptions(importTab, exportTab);

    const QStringList order = CorvelModule::ImportExportOptionSaveOrder();
    EXPECT_EQ(order.size(), 66);
    QStringList keys = CorvelModule::ImportExportOptionKeys();
    EXPECT_EQ(keys.size(), 66);
    // Sorted copies are compared, so a key left out of the save order or named twice in place of
    // another fails even though both sizes are 66.
    keys.sort();
    QStringList saved = order;
    saved.sort();
    EXPECT_EQ(saved, keys) << "the save order names every option once";
    // The fallback text tells a key that was never written from one stored empty, as DupCheckRange
    // is here.
    for (const QString& k : order)
        EXPECT_NE(Common::GetStringSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), k,
                                           QStringLiteral("<absent>")),
                  QStringLiteral("<absent>"))
            << k.toStdString();
    EXPECT_EQ(stored("Configuration", "eQSLExport"), QStringLiteral("True"));
    EXPECT_EQ(stored("Configuration", "ADIFExport"), QStringLiteral("False"));
    EXPECT_EQ(stored("Configuration", "SwissLogImport"), QStringLiteral("True"));
    EXPECT_EQ(stored("Configuration", "DefaultImportOwner"), QStringLiteral("2"));
    EXPECT_EQ(stored("Configuration", "ReplaceOperatorCallsignValue"), QStringLiteral("W1AW"));
    EXPECT_EQ(stored("Configuration", "RecoverStateProvinceTag"), QStringLiteral("NOTES"));
    EXPECT_EQ(stored("Configuration", "DupCheckRange"), QString());
    EXPECT_EQ(stored("Configuration", "SinceDateTime"), QStringLiteral("<absent>")) << "not an option of the tabs";

    // New forms are needed to prove that the values come from the settings and not from controls
    // still holding them. The importTab and exportTab references are dead from here on, so the
    // tabs are fetched again below.
    platform::forms::destroyDefaultInstances();
    restore();
    EXPECT_EQ(exportQSOsTab().ExportStyle(), 3);
    EXPECT_EQ(importQSOsTab().ImportStyle(), 11);
    EXPECT_EQ(importQSOsTab().ImportDefaultCheckbox[2].value(), 2);
    EXPECT_TRUE(exportQSOsTab().UpdateeQSLSentCmd.enabled()) << "only the eQSL style enables Update eQSL Sent";
}

TEST_F(ImportExportOptionsTest, TheWritelogStyleLoadsItsTableAndAMissingFileDeselectsIt) {
    setting("Configuration", "WritelogImport", QStringLiteral("True"));
    // The answer is queued before restore(), because selecting the Writelog style loads its table
    // at once and the message box appears during that call.
    dialogs->answerMsgBox(platform::vbOK);
    restore();
    ImportQSOsTab& importTab = importQSOsTab();
    ASSERT_EQ(dialogs->calls().size(), 1u);
    EXPECT_EQ(dialogs->calls()[0].text, QStringLiteral("The Writelog prefix translation file is not present in ") +
                                            databases() + QStringLiteral("/WritelogCrossref.txt"));
    EXPECT_FALSE(importTab.WritelogImportButton.value());

    testsupport::writeFile(databases() + QStringLiteral("/WritelogCrossref.txt"), "3A,3A\n4X,4X\n");
    importTab.WritelogImportButton.setValue(true);
    EXPECT_TRUE(importTab.WritelogImportButton.value());
    // The lookup ignores case, so 4x finds 4X, and a prefix missing from the table comes back
    // exactly as passed.
    EXPECT_EQ(ADIF::TranslateWritelogPrefix(QStringLiteral("4x")), QStringLiteral("4X"));
    EXPECT_EQ(ADIF::TranslateWritelogPrefix(QStringLiteral("zz9")), QStringLiteral("zz9"));

    // The same two entries in reverse: 3A follows 4X and so breaks the ascending order, which is
    // why the message names 3A.
    testsupport::writeFile(databases() + QStringLiteral("/WritelogCrossref.txt"), "4X,4X\n3A,3A\n");
    // The button is still True from the successful load, so it is cleared first to make the next
    // setting a real change that loads the file again.
    importTab.WritelogImportButton.setValue(false);
    dialogs->answerMsgBox(platform::vbOK);
    importTab.WritelogImportButton.setValue(true);
    EXPECT_TRUE(dialogs->calls().back().text.endsWith(QStringLiteral(" is not properly sorted at entry 3A")));
    EXPECT_FALSE(importTab.WritelogImportButton.value());
}

// The Defaults tab's callsigns name the import's substitution boxes, and the
// station callsign the main window.
TEST_F(ImportExportOptionsTest, TheDefaultCallsignsNameTheSubstitutionBoxes) {
    CorvelMain& main = start();
    ImportQSOsTab& importTab = importQSOsTab();
    EXPECT_EQ(importTab.ImportDefaultCheckbox[0].caption(), QStringLiteral("Substitute K1ABC for missing station callsigns"));
    EXPECT_EQ(importTab.ImportDefaultCheckbox[0].toolTipText(),
              QStringLiteral("If checked, K1ABC will be substituted for missing station callsigns in imported records"));
    EXPECT_TRUE(importTab.ImportDefaultCheckbox[0].enabled());

    // Changing the text is enough to update the import tab, with no save step. An empty callsign
    // leaves two spaces in the caption and disables the box, as there is nothing to substitute.
    corvelSetup().OwnerCallsign.setText(QString());
    EXPECT_EQ(importTab.ImportDefaultCheckbox[2].caption(), QStringLiteral("Substitute  for missing owner callsigns"));
    EXPECT_FALSE(importTab.ImportDefaultCheckbox[2].enabled());

    // Typed in lower case, the callsign appears as W1AW in the substitution caption. The main
    // window's caption is compared without regard to case, so this test does not fix its form
    // there.
    corvelSetup().MyCallsign.setText(QStringLiteral("w1aw"));
    EXPECT_EQ(importTab.ImportDefaultCheckbox[0].caption(), QStringLiteral("Substitute W1AW for missing station callsigns"));
    EXPECT_TRUE(main.caption().contains(QStringLiteral("w1aw"), Qt::CaseInsensitive)) << main.caption().toStdString();
}

} // namespace
