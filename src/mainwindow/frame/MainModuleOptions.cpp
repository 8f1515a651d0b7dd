// The options of the Import QSOs and Export QSOs tabs: one table for both
// directions, restored at start-up and stored at shutdown.
#include "mainwindow/frame/MainModule.h"

#include "adif/export/ExportQSOsTab.h"
#include "adif/import/ImportQSOsTab.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"

#include <functional>
#include <vector>

namespace {

// Ties each option of the two tabs to a settings key, a default and the functions that reach its
// control. Restoring walks the rows in table order, with the recovery tag list filled between the
// first and second group. Saving walks a separate list of keys, looks up each row, reads its
// control and hands all the pairs to the settings in one call. Both directions use the same rows,
// so a key cannot be read into one control and saved from another. A new option needs a row and an
// entry in the save order.
const QString kOptionsApp = QStringLiteral("Varnoke");
const QString kOptionsSection = QStringLiteral("Configuration");

// Decides how a value is stored and which functions of a row are filled: a boolean for Option, a
// number from 0 to 2 for Check, the plain text for Text.
enum class OptionForm { Option, Check, Text };

// The two tabs whose controls hold the options.
struct ImportExportTabs {
    // Held by reference and passed to the row functions at each call. The rows themselves know no
    // tab, so the table can also be built just to list its keys.
    ImportQSOsTab& importTab;
    ExportQSOsTab& exportTab;
};

// One row of the table. The form must match the functions supplied: option for Option, check for
// Check, text and setText for Text. The others stay empty, and calling an empty std::function
// throws std::bad_function_call.
struct ImportExportOption {
    QString key;
    OptionForm form;
    // Kept as text whatever the form, such as "true", "1" or "QTH", and handed in that shape to
    // the typed settings readers.
    QString defaultValue;
    // Returns the control by reference, so that one function serves both reading it on save and
    // setting it on restore.
    std::function<platform::forms::OptionButton&(ImportExportTabs&)> option;
    std::function<platform::forms::CheckBox&(ImportExportTabs&)> check;
    std::function<QString(ImportExportTabs&)> text;
    // Text rows need a setter of their own because their controls differ in type, and because a
    // row may adjust the value on its way in, as the recovery tag does.
    std::function<void(ImportExportTabs&, const QString&)> setText;
};

ImportExportOption optionButton(const QString& key, const char* def,
                                std::function<platform::forms::OptionButton&(ImportExportTabs&)> control) {
    // The initialiser is positional and follows the member order of the struct: key, form,
    // default, option, check, text, setText. Reordering the members means changing this builder
    // and the two below.
    ImportExportOption o{key, OptionForm::Option, QString::fromLatin1(def), std::move(control), {}, {}, {}};
    return o;
}

ImportExportOption checkBox(const QString& key, const char* def,
                            std::function<platform::forms::CheckBox&(ImportExportTabs&)> control) {
    ImportExportOption o{key, OptionForm::Check, QString::fromLatin1(def), {}, std::move(control), {}, {}};
    return o;
}

// Takes both directions at once, so a text row cannot be built with a getter but no setter.
ImportExportOption textBox(const QString& key, const char* def, std::function<QString(ImportExportTabs&)> get,
                           std::function<void(ImportExportTabs&, const QString&)> set) {
    ImportExportOption o{key, OptionForm::Text, QString::fromLatin1(def), {}, {}, std::move(get), std::move(set)};
    return o;
}

// The index is captured by value because the lambda outlives this call. The return type is spelled
// out because it would otherwise be deduced as a plain value, not a reference to the control
// itself.
ImportExportOption exportStyle(const char* key, const char* def, int index) {
    return optionButton(QString::fromLatin1(key), def,
                        [index](ImportExportTabs& m) -> platform::forms::OptionButton& { return m.exportTab.ADIFExportButton[index]; });
}

// Only index 0 defaults to true, so with nothing stored the StandardADIFImport button is selected
// and the other styles are cleared. The key is a QString so that the shared constant for style 10
// fits as well.
ImportExportOption importStyle(const QString& key, int index) {
    const char* def = index == 0 ? "true" : "false";
    return optionButton(key, def, [index](ImportExportTabs& m) -> platform::forms::OptionButton& {
        return m.importTab.ImportStyleButton[index];
    });
}

// The default is passed per row because it varies: indexes 0 to 3 start checked, 4 to 8 unchecked.
ImportExportOption defaultCheck(const char* key, const char* def, int index) {
    return checkBox(QString::fromLatin1(key), def,
                    [index](ImportExportTabs& m) -> platform::forms::CheckBox& { return m.importTab.ImportDefaultCheckbox[index]; });
}

// These boxes replace or recover data on import, and each defaults to unchecked.
ImportExportOption replaceCheck(const QString& key, int index) {
    return checkBox(key, "0",
                    [index](ImportExportTabs& m) -> platform::forms::CheckBox& { return m.importTab.ReplaceItemCheck[index]; });
}

// The index counts the text boxes and does not follow ReplaceItemCheck. The "AppendComment" text
// is box 3 while its check box is 5, and check box 3 belongs to the contest ID.
ImportExportOption callsignText(const char* key, int index) {
    return textBox(
        QString::fromLatin1(key), "", [index](ImportExportTabs& m) { return m.importTab.ImportCallsign[index].text(); },
        [index](ImportExportTabs& m, const QString& v) { m.importTab.ImportCallsign[index].setText(v); });
}

// The pointer to member names a control without needing a tab; it is applied to the export tab
// only when the row is used. Its type also keeps import controls out of export rows.
ImportExportOption exportCheck(const char* key, const char* def, platform::forms::CheckBox ExportQSOsTab::*member) {
    return checkBox(QString::fromLatin1(key), def,
                    [member](ImportExportTabs& m) -> platform::forms::CheckBox& { return m.exportTab.*member; });
}

// Import counterpart of exportCheck, resolved against the import tab in the same way.
ImportExportOption importCheck(const char* key, const char* def, platform::forms::CheckBox ImportQSOsTab::*member) {
    return checkBox(QString::fromLatin1(key), def,
                    [member](ImportExportTabs& m) -> platform::forms::CheckBox& { return m.importTab.*member; });
}

// Rows 1-48 of the options, in the order they are restored.
std::vector<ImportExportOption> firstOptions() {
    // The last argument picks the control and is independent of the row's place: "CabrilloExport"
    // is button 6 yet comes before "TDFExport", button 5. Row order still matters within a button
    // group, since selecting one button clears the others: if two are stored as true, the later
    // row wins.
    return {
        exportStyle("ADIFExport", "true", 0),
        exportStyle("ADIF1Export", "false", 1),
        exportStyle("DXBaseExport", "false", 4),
        exportStyle("CabrilloExport", "false", 6),
        exportStyle("TDFExport", "false", 5),
        exportStyle("LotWExport", "false", 2),
        exportStyle("eQSLExport", "false", 3),
        exportStyle("ClubLogExport", "false", 7),
        exportStyle("QRZExport", "false", 8),
        exportCheck("ExportmyQTHDetails", "0", &ExportQSOsTab::ExportmyQTHDetailsCheck),
        exportCheck("ExportTDFHeader", "0", &ExportQSOsTab::ExportTDFHeaderCheck),
        exportCheck("ExportAsteriskedCallsigns", "0", &ExportQSOsTab::ExportAsteriskedCallsignsCheck),
        importStyle(QStringLiteral("StandardADIFImport"), 0),
        importStyle(QStringLiteral("TDFImport"), 1),
        importStyle(QStringLiteral("DX4WinImport"), 2),
        importStyle(QStringLiteral("DX4WinV8Import"), 13),
        importStyle(QStringLiteral("DXBaseImport"), 4),
        importStyle(QStringLiteral("DXBase5Import"), 3),
        importStyle(QStringLiteral("LoggerImport"), 5),
        importStyle(QStringLiteral("LogicImport"), 6),
        importStyle(QStringLiteral("MMTTYImport"), 7),
        importStyle(QStringLiteral("TurbologImport"), 8),
        importStyle(QStringLiteral("WinLog32Import"), 9),
        importStyle(CorvelModule::kImportStyle10Key, 10),
        importStyle(QStringLiteral("SwissLogImport"), 11),
        importStyle(QStringLiteral("HamLogImport"), 12),
        importStyle(QStringLiteral("NonCompliantImport"), 14),
        optionButton(QStringLiteral("WritelogImport"), "false",
                     [](ImportExportTabs& m) -> platform::forms::OptionButton& { return m.importTab.WritelogImportButton; }),
        importCheck("ImportBinaryData", "0", &ImportQSOsTab::ImportBinaryDataCheckbox),
        defaultCheck("DefaultImportCallsign", "1", 0),
        defaultCheck("DefaultImportOperator", "1", 1),
        defaultCheck("DefaultImportOwner", "1", 2),
        defaultCheck("DefaultImportmyQTHIDKey", "1", 3),
        defaultCheck("DefaultImportTXPower", "0", 4),
        defaultCheck("DefaultAntPathPower", "0", 5),
        defaultCheck("DefaultImportProp", "0", 6),
        defaultCheck("DefaultImportPropMode", "0", 7),
        defaultCheck("DefaultImportUserItems", "0", 8),
        importCheck("DefaultImportSendViaBureau", "0", &ImportQSOsTab::DefaultSendViaBuroCheckbox),
        importCheck("SetSelectOnImport", "0", &ImportQSOsTab::SetSelectOnImportCheckbox),
        importCheck("CreateMobileMyQTH", "0", &ImportQSOsTab::CreateMobileMyQTHCheckbox),
        importCheck("SaveImportErrors", "0", &ImportQSOsTab::SaveImportErrorsCheck),
        importCheck("ImportAnalyzeEntityPAS", "1", &ImportQSOsTab::ImportAnalyzeEntityPASCheck),
        importCheck("ImportQueryCallbook", "0", &ImportQSOsTab::ImportQueryCallbookCheck),
        importCheck("ImportOverride", "0", &ImportQSOsTab::ImportOverrideCheck),
        importCheck("ImportQueryLotW", "0", &ImportQSOsTab::ImportQueryLotWcheck),
        importCheck("ImportQueryeQSL", "0", &ImportQSOsTab::ImportQueryeQSLcheck),
        importCheck("CreateImportProgressReport", "0", &ImportQSOsTab::CreateImportProgressReportCheck),
    };
}

// Rows 49-66, restored after the recovery tag list is filled.
std::vector<ImportExportOption> secondOptions() {
    // The check box of each replacement precedes its text, and both are restored independently: a
    // stored text comes back even when its box is unchecked.
    return {
        importCheck("GuaranteeUniqueStart", "0", &ImportQSOsTab::GuaranteeUniqueStart),
        replaceCheck(QStringLiteral("RecoverStateProvince"), 4),
        textBox(
            QStringLiteral("RecoverStateProvinceTag"), "QTH",
            [](ImportExportTabs& m) { return m.importTab.RecoverStateProvinceCombo.text(); },
            [](ImportExportTabs& m, const QString& v) {
                // A stored value equal to the control's own name is taken as no tag and shown as
                // empty text; anything else goes in unchanged.
                m.importTab.RecoverStateProvinceCombo.setText(v == QLatin1String("RecoverStateProvinceCombo") ? QString() : v);
            }),
        replaceCheck(QStringLiteral("ReplaceStationCallsign"), 0),
        callsignText("ReplaceStationCallsignValue", 0),
        replaceCheck(QStringLiteral("ReplaceOperatorCallsign"), 1),
        callsignText("ReplaceOperatorCallsignValue", 1),
        replaceCheck(QStringLiteral("ReplaceOwnerCallsign"), 2),
        callsignText("ReplaceOwnerCallsignValue", 2),
        replaceCheck(CorvelModule::kAppendCommentCheckKey, 5),
        callsignText("AppendComment", 3),
        replaceCheck(QStringLiteral("ReplaceContestID"), 3),
        textBox(
            QStringLiteral("ReplaceContestIDValue"), "", [](ImportExportTabs& m) { return m.importTab.ImportContestID.text(); },
            [](ImportExportTabs& m, const QString& v) { m.importTab.ImportContestID.setText(v); }),
        textBox(
            QStringLiteral("DupCheckRange"), "0", [](ImportExportTabs& m) { return m.importTab.DupCheckRange.text(); },
            [](ImportExportTabs& m, const QString& v) { m.importTab.DupCheckRange.setText(v); }),
        importCheck("ImportDuplicates", "0", &ImportQSOsTab::ImportDuplicateCheckbox),
        checkBox(QStringLiteral("ImportDuplicatesCheckSubdivisions"), "0",
                 [](ImportExportTabs& m) -> platform::forms::CheckBox& { return m.importTab.ImportDuplicateOptionsCheckbox[1]; }),
        checkBox(QStringLiteral("ImportDuplicateCheckGridsquares"), "0",
                 [](ImportExportTabs& m) -> platform::forms::CheckBox& { return m.importTab.ImportDuplicateOptionsCheckbox[2]; }),
        checkBox(QStringLiteral("ImportDuplciateCheckMerge"), "0",
                 [](ImportExportTabs& m) -> platform::forms::CheckBox& { return m.importTab.ImportDuplicateOptionsCheckbox[3]; }),
    };
}

// The tags the state recovery may search, in the order offered.
const char* const kRecoveryTags[] = {"APP_N1MM_EXCHANGE1", "COMMENT", "NOTES", "QTH",
                                     "REMARK", "SECTION", "SRX_STRING", "SRX"};

// Reads one setting, falling back on the row's default, and puts it into the control. Nothing is
// caught here, so a control that refuses its value stops the whole restore, with the earlier rows
// already applied.
void restore(ImportExportTabs& window, const ImportExportOption& o) {
    switch (o.form) {
    case OptionForm::Option: {
        const bool selected = Common::GetBooleanSetting(kOptionsApp, kOptionsSection, o.key, o.defaultValue);
        // Selecting one deselects the others of its group; clearing one
        // leaves the others as they are.
        o.option(window).setValue(selected);
        break;
    }
    case OptionForm::Check: {
        // Values 0, 1 and 2 pass through. A stored 7 for "DefaultImportCallsign" becomes its
        // default 1, and a stored -1 for "ImportOverride" becomes 0.
        qint16 value = Common::GetIntegerSetting(kOptionsApp, kOptionsSection, o.key, o.defaultValue);
        // A state the program never stores counts as absent.
        if (value < 0 || value > 2)
            value = static_cast<qint16>(o.defaultValue.toInt());
        o.check(window).setValue(value);
        break;
    }
    case OptionForm::Text:
        // Text gets no range check here; any adjustment is up to the row's setter.
        o.setText(window, Common::GetStringSetting(kOptionsApp, kOptionsSection, o.key, o.defaultValue));
        break;
    }
}

// The reverse of restore: turns the control's present state into the text to be stored. It applies
// no default and no range check, so a check box value is written as the control reports it.
QString storedForm(ImportExportTabs& window, const ImportExportOption& o) {
    switch (o.form) {
    case OptionForm::Option:
        return Common::TrueFalseText(o.option(window).value());
    case OptionForm::Check:
        return QString::number(o.check(window).value());
    case OptionForm::Text:
        break;
    }
    // Reached for the Text form only, since the other two return inside the switch.
    return o.text(window);
}

// Joins the two groups in restore order. Used where the pause for filling the tag list does not
// matter, that is for listing keys and for saving.
std::vector<ImportExportOption> allOptions() {
    std::vector<ImportExportOption> all = firstOptions();
    // The temporary vector lives until the loop ends and is not needed afterwards, so its rows are
    // moved out instead of copied; that is why the loop variable is not const.
    for (ImportExportOption& o : secondOptions())
        all.push_back(std::move(o));
    return all;
}

} // namespace

namespace CorvelModule {

// Works in three steps whose order counts: the first rows, then the recovery tag list, then the
// rows that include the chosen tag.
void RestoreImportExportOptions(ImportQSOsTab& importTab, ExportQSOsTab& exportTab) {
    ImportExportTabs window{importTab, exportTab};
    for (const ImportExportOption& o : firstOptions())
        restore(window, o);
    // Clearing first keeps a second call from listing the tags twice. The list is complete before
    // the second group sets the stored tag, so filling it cannot disturb the restored choice.
    importTab.RecoverStateProvinceCombo.clear();
    for (const char* tag : kRecoveryTags)
        importTab.RecoverStateProvinceCombo.addItem(QString::fromLatin1(tag));
    for (const ImportExportOption& o : secondOptions())
        restore(window, o);
}

// Taken from the table itself, so it cannot drift from the order in which the rows are restored.
// No control is read, so it works without the tabs.
QStringList ImportExportOptionKeys() {
    QStringList keys;
    for (const ImportExportOption& o : allOptions())
        keys << o.key;
    return keys;
}

// Written out by hand because it differs from the restore order: "DXBase5Import" precedes
// "DXBaseImport", and the four duplicate options follow "WritelogImport" directly. Each key must
// match its row letter for letter, including "ImportDuplciateCheckMerge". A row whose key is
// absent here is restored but not saved.
QStringList ImportExportOptionSaveOrder() {
    return {QStringLiteral("ADIFExport"),
            QStringLiteral("ADIF1Export"),
            QStringLiteral("DXBaseExport"),
            QStringLiteral("CabrilloExport"),
            QStringLiteral("TDFExport"),
            QStringLiteral("LotWExport"),
            QStringLiteral("eQSLExport"),
            QStringLiteral("ClubLogExport"),
            QStringLiteral("QRZExport"),
            QStringLiteral("ExportmyQTHDetails"),
            QStringLiteral("ExportTDFHeader"),
            QStringLiteral("ExportAsteriskedCallsigns"),
            QStringLiteral("StandardADIFImport"),
            QStringLiteral("TDFImport"),
            QStringLiteral("DX4WinImport"),
            QStringLiteral("DX4WinV8Import"),
            QStringLiteral("DXBase5Import"),
            QStringLiteral("DXBaseImport"),
            QStringLiteral("LoggerImport"),
            QStringLiteral("LogicImport"),
            QStringLiteral("MMTTYImport"),
            QStringLiteral("TurbologImport"),
            QStringLiteral("WinLog32Import"),
            kImportStyle10Key,
            QStringLiteral("SwissLogImport"),
            QStringLiteral("HamLogImport"),
            QStringLiteral("NonCompliantImport"),
            QStringLiteral("WritelogImport"),
            QStringLiteral("ImportDuplicates"),
            QStringLiteral("ImportDuplicatesCheckSubdivisions"),
            QStringLiteral("ImportDuplicateCheckGridsquares"),
            QStringLiteral("ImportDuplciateCheckMerge"),
            QStringLiteral("ImportBinaryData"),
            QStringLiteral("DefaultImportCallsign"),
            QStringLiteral("DefaultImportOperator"),
            QStringLiteral("DefaultImportOwner"),
            QStringLiteral("DefaultImportmyQTHIDKey"),
            QStringLiteral("DefaultImportTXPower"),
            QStringLiteral("DefaultAntPathPower"),
            QStringLiteral("DefaultImportProp"),
            QStringLiteral("DefaultImportPropMode"),
            QStringLiteral("DefaultImportUserItems"),
            QStringLiteral("DefaultImportSendViaBureau"),
            QStringLiteral("SetSelectOnImport"),
            QStringLiteral("CreateMobileMyQTH"),
            QStringLiteral("SaveImportErrors"),
            QStringLiteral("ImportAnalyzeEntityPAS"),
            QStringLiteral("ImportQueryCallbook"),
            QStringLiteral("ImportOverride"),
            QStringLiteral("ImportQueryLotW"),
            QStringLiteral("ImportQueryeQSL"),
            QStringLiteral("CreateImportProgressReport"),
            QStringLiteral("DupCheckRange"),
            QStringLiteral("GuaranteeUniqueStart"),
            QStringLiteral("RecoverStateProvince"),
            QStringLiteral("RecoverStateProvinceTag"),
            QStringLiteral("ReplaceStationCallsign"),
            QStringLiteral("ReplaceStationCallsignValue"),
            QStringLiteral("ReplaceOperatorCallsign"),
            QStringLiteral("ReplaceOperatorCallsignValue"),
            QStringLiteral("ReplaceOwnerCallsign"),
            QStringLiteral("ReplaceOwnerCallsignValue"),
            kAppendCommentCheckKey,
            QStringLiteral("AppendComment"),
            QStringLiteral("ReplaceContestID"),
            QStringLiteral("ReplaceContestIDValue")};
}

// Builds the rows once, then collects the values in save order and writes them at the end.
// Exceptions pass through to the caller.
void SaveImportExportOptions(ImportQSOsTab& importTab, ExportQSOsTab& exportTab) {
    ImportExportTabs window{importTab, exportTab};
    const std::vector<ImportExportOption> options = allOptions();
    // All controls are read before anything is written, so a failure while reading one leaves the
    // stored settings as they were.
    std::vector<std::pair<QString, QString>> values;
    for (const QString& key : ImportExportOptionSaveOrder()) {
        // A linear search is enough for 66 keys at shutdown. The first matching row supplies the
        // value, and a key without a row adds no pair.
        for (const ImportExportOption& o : options) {
            if (o.key == key) {
                values.emplace_back(key, storedForm(window, o));
                break;
            }
        }
    }
    // The vector keeps the pairs in the order they were collected, for example "DupCheckRange"
    // ahead of "GuaranteeUniqueStart", so the save order reaches the settings intact.
    Common::SaveSettings(kOptionsApp, kOptionsSection, values);
}

} // namespace CorvelModule
