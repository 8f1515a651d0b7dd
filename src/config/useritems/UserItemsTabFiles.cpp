// The "User Items" tab's file buttons: a row's list file ("Set list") and
// the definition files of the eight rows (".udif").
#include "adif/import/ReservedNames.h"
#include "common/ErrorLog.h"
#include "common/FileNames.h"
#include "common/Settings.h"
#include "common/TextHelpers.h"
#include "config/setup/CorvelSetup.h"
#include "config/useritems/UserDefinedFields.h"
#include "config/useritems/UserItemBindings.h"
#include "config/useritems/UserItemDefinitionFile.h"
#include "config/useritems/UserItemsTab.h"
#include "interop/siblings/SiblingCommands.h"
#include "logdb/Items.h"
#include "platform/core/Error.h"
#include "platform/sys/Files.h"
#include "platform/sys/LineReader.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

const QString kVarnoke = QStringLiteral("Varnoke");
const QString kConfiguration = QStringLiteral("Configuration");

// The remembered folder for the given key, or "UserDefinedItems" under the program folder while
// none has been saved. List files and definition files use different keys, so each kind keeps its
// own folder.
QString itemsFolder(const QString& key) {
    return Common::GetStringSetting(kVarnoke, kConfiguration, key,
                                    QDir(platform::sys::programFolder()).filePath(QStringLiteral("UserDefinedItems")));
}

// The conveying of single settings suppressed while a load runs.
class ConveyingSuppressed {
public:
    // Tied to scope so that suppression also ends when the load leaves early through an exception.
    ConveyingSuppressed() { DDEClientModule::SuppressUDFSettingUpdates(true); }
    ~ConveyingSuppressed() { DDEClientModule::SuppressUDFSettingUpdates(false); }
    // Copying is ruled out because destroying a copy would lift the suppression while the original
    // is still in scope.
    ConveyingSuppressed(const ConveyingSuppressed&) = delete;
    ConveyingSuppressed& operator=(const ConveyingSuppressed&) = delete;
};

// Asks for a definition file to save to or load from; "" when cancelled.
// The chosen file's folder is remembered for the next time.
QString chooseDefinitionFile(bool save) {
    platform::FileRequest request;
    request.title = save ? QStringLiteral("Specify file in which to save user-defined item descriptions")
                         : QStringLiteral("Select file from which to load user-defined item descriptions");
    request.filter = QStringLiteral("User Defined Item files (*.udif)|*.udif");
    request.initDir = itemsFolder(QStringLiteral("UDFMetaDirectory"));
    request.defaultExt = QStringLiteral(".udif");
    // Only saving can destroy an existing file, so only then does the dialog ask about
    // overwriting.
    request.overwritePrompt = save;
    const QString chosen =
        save ? platform::Dialogs::current().saveFile(request) : platform::Dialogs::current().openFile(request);
    return chosen;
}

// Called separately from the dialog, so a cancelled choice, or a file to load that does not exist,
// leaves the remembered folder unchanged.
void rememberDefinitionFolder(const QString& chosen) {
    Common::SaveSetting(kVarnoke, kConfiguration, QStringLiteral("UDFMetaDirectory"),
                        Common::ContainingDirectory(chosen));
}

void missingFile() {
    platform::Dialogs::current().msgBox(QStringLiteral("specified file does not exist"), platform::vbOKOnly,
                                        QStringLiteral("Varnoke"));
}

} // namespace

void UserItemsTab::UDFSelCmd_Click(int index) {
    try {
        // Moving the focus is a convenience, so it has its own try block: a failure there is
        // dropped and the file choice goes on.
        UDFCaption[index].setFocus();
    } catch (const std::exception&) {
    }
    // The hold lives until the handler returns and so spans the dialog. When it cannot be taken,
    // the click does nothing.
    ConfigSelectorHold hold(corvelSetup());
    if (!hold.taken())
        return;
    try {
        platform::FileRequest request;
        request.title = QStringLiteral("Select file from which to load a list of values for this user-defined item");
        request.filter = QStringLiteral("User Defined Item list files (*.txt)|*.txt");
        request.initDir = itemsFolder(QStringLiteral("UDFDirectory"));
        request.fileName = UDFPathname[index].text();
        request.defaultExt = QStringLiteral(".txt");
        request.overwritePrompt = false;
        const QString chosen = platform::Dialogs::current().openFile(request);
        if (chosen.isEmpty())
            return;
        if (!platform::sys::fileExists(chosen)) {
            missingFile();
            return;
        }
        // Setting the box runs UDFPathname_Change(), which stores the path. This has to come
        // before LoadUDFCombo(), which is given only the row's index and not the file just chosen.
        UDFPathname[index].setText(chosen);
        Common::SaveSetting(kVarnoke, kConfiguration, QStringLiteral("UDFDirectory"),
                            Common::ContainingDirectory(chosen));
        UserDefinedFieldsModule::LoadUDFCombo(index);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UDFSelCmd_Click"));
    }
}

void UserItemsTab::UDFSaveCmd_Click() {
    ConfigSelectorHold hold(corvelSetup());
    if (!hold.taken())
        return;
    try {
        const QString chosen = chooseDefinitionFile(true);
        if (chosen.isEmpty())
            return;
        // The folder is remembered before writing, so it is kept even if the save fails.
        // SaveUDFFile() reports its own errors and returns normally.
        rememberDefinitionFolder(chosen);
        SaveUDFFile(chosen);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UDFSaveCmd_Click"));
    }
}

// Writes what the controls show at this moment, not what is stored in the log. Failures are
// reported here and do not reach the caller.
void UserItemsTab::SaveUDFFile(const QString& pathname) {
    try {
        Common::DebugLog(QStringLiteral("CorvelSetup.SaveUDFFile, theFilename = ") + pathname);
        std::array<UserItemDefinitionFile::Row, 8> rows;
        for (int i = 0; i < 8; ++i) {
            UserItemDefinitionFile::Row& r = rows[static_cast<size_t>(i)];
            r.caption = UDFCaption[i].text();
            // The default comes from whichever control the style puts in use: the selector for a
            // list, otherwise the text box. LoadUDFFile() makes the same choice when it puts the
            // default back.
            r.defaultValue = UDFStyle[i].text().toLower() == QLatin1String("list") ? UDFDefaultCombo[i].text()
                                                                                   : UDFDefault[i].text();
            r.align = UDFAlign[i].text();
            r.style = UDFStyle[i].text();
            r.pathname = UDFPathname[i].text();
            r.initialize = QString::number(UDFHarvest[i].value() == 1 ? 1 : 0);
            r.adif = QString::number(UDFADIF[i].value() == 1 ? 1 : 0);
        }
        QFile file(pathname);
        // The text is complete before the file is opened, because opening with Truncate already
        // discards the old contents.
        const QByteArray text = UserItemDefinitionFile::Text(rows);
        // A failed open skips the write, and a write of fewer bytes than the text holds counts as
        // a failure too; both end in the same error carrying the file's own description.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            throw platform::Error(75, QStringLiteral("the file ") + pathname + QStringLiteral(" cannot be written: ") +
                                          file.errorString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.SaveUDFFile"));
    }
}

void UserItemsTab::UDFLoadCmd_Click() {
    ConfigSelectorHold hold(corvelSetup());
    if (!hold.taken())
        return;
    try {
        const QString chosen = chooseDefinitionFile(false);
        if (chosen.isEmpty())
            return;
        if (!platform::sys::fileExists(chosen)) {
            missingFile();
            return;
        }
        rememberDefinitionFolder(chosen);
        Common::DebugLog(QStringLiteral("CorvelSetup.UDFLoadCmd_Click: ") + chosen);
        if (LoadUDFFile(chosen))
            Common::DebugLog(QStringLiteral("CorvelSetup.UDFLoadCmd_Click complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UDFLoadCmd_Click"));
    }
}

// Works in two phases: read and parse everything, then apply it through the controls, whose
// handlers store each value in the log. Nothing may touch a row before the first phase has
// succeeded, because the message on failure promises that nothing was changed.
bool UserItemsTab::LoadUDFFile(const QString& pathname) {
    using namespace UserItemDefinitionFile;
    // Read and checked whole before any row changes. Kept (b): a load that
    // stopped at a bad line would leave the log's definitions half its own,
    // half the file's, both stored at once.
    QStringList lines;
    // Declared outside the try block so that the handler below can tell the two failures apart. A
    // third line "Caption,8,X" sets badLine to 3 and the message uses parsed.error; a file that
    // cannot be read leaves it 0 and the exception's text is shown.
    UserItemDefinitionFile::Parsed parsed;
    try {
        platform::sys::LineReader reader;
        reader.open(pathname);
        QString line;
        while (reader.readLine(line))
            lines << line;
        parsed = Parse(lines);
        if (parsed.badLine > 0)
            throw platform::Error(9, pathname + QStringLiteral(": ") + parsed.error);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelSetup.UDFLoadCmd_Click"));
        platform::Dialogs::current().msgBox(
            QStringLiteral("The user-defined item definitions were not loaded from ") + pathname +
                QStringLiteral(": ") +
                (parsed.badLine > 0 ? parsed.error : QString::fromUtf8(e.what())) +
                QStringLiteral("; nothing was changed"),
            platform::vbOKOnly, QStringLiteral("Varnoke User-defined Items"));
        return false;
    }

    ConveyingSuppressed suppressed;
    // A row for which the file has no Initialize or ADIF line ends unticked. A missing Caption,
    // Align, Style or Pathname line, in contrast, leaves that control as it was.
    for (int i = 0; i < 8; ++i) {
        UDFHarvest[i].setValue(0);
        UDFADIF[i].setValue(0);
    }
    bool adifRefused = false;
    // Defaults are held back until the loop is done: a written file has Default before Style and
    // Pathname, so at that point neither the control to use nor the selector's entries are known.
    // A row without a Default line keeps an empty string here.
    std::array<QString, 8> defaults;
    // All bindings are released first, so that after the loop an inactive reference is one that no
    // caption in the file claimed. The closing pass relies on that.
    for (int which = 0; which < CorvelModule::kUserItemBindingCount; ++which)
        CorvelModule::SetReferenceField(which, -1);

    // Lines are applied in file order, so when a key is repeated for a row the later line wins.
    for (const Line& l : parsed.lines) {
        const int i = l.row;
        const QString& v = l.value;
        switch (l.key) {
        case Caption: {
            UDFCaption[i].setText(v);
            const qint16 item = static_cast<qint16>(Item::FirstUserDefined + i);
            for (int which : CorvelModule::kReferenceCheckOrder) {
                if (!CorvelModule::ReferenceCaptionMatches(which, UDFCaption[i].text()))
                    continue;
                if (CorvelModule::ReferenceConflict(which, item))
                    platform::Dialogs::current().msgBox(CorvelModule::DuplicateReferenceMessage(which, true),
                                                        platform::vbOKOnly, QStringLiteral("Varnoke User Items"));
                else
                    CorvelModule::SetReferenceField(which, item);
            }
            // Covers a file in which the ADIF line comes before the caption: the box was ticked
            // under the old caption and must be cleared if the new one is a reserved field name.
            // The ADIF case below handles the usual order.
            if (UDFADIF[i].value() == 1 && ADIF::IsADIFField(UDFCaption[i].text().trimmed())) {
                UDFADIF[i].setValue(0);
                adifRefused = true;
            }
            break;
        }
        case Default: defaults[static_cast<size_t>(i)] = v; break;
        case Align: Common::SetCombo(UDFAlign[i], v); break;
        // Selecting "List" runs UDFStyle_Click(), which blanks the alignment. With "Align,2,R"
        // followed by "Style,2,List", the order of a written file, row 2 ends without an
        // alignment.
        case Style: Common::SetCombo(UDFStyle[i], v); break;
        case Pathname:
            UDFPathname[i].setText(v);
            // The list is loaded only if the row is already of list style, so Style has to come
            // before Pathname, as it does in a written file. If the file has no Style line for the
            // row, its current style decides.
            if (IsListStyle(i))
                UserDefinedFieldsModule::LoadUDFCombo(i);
            break;
        case Initialize:
            // The box is cleared first because BoxState() gives -1 for text that is no box state:
            // "Initialize,3,yes" leaves row 3 unticked.
            UDFHarvest[i].setValue(0);
            if (BoxState(v) >= 0)
                UDFHarvest[i].setValue(BoxState(v));
            break;
        // The label is qualified because ADIF alone would be ambiguous between this key and the
        // global ADIF scope. In ADIF::IsADIFField() the lookup before the colons ignores
        // enumerators, so that call needs no qualification.
        case UserItemDefinitionFile::ADIF: {
            QString state = v;
            const QString caption = UDFCaption[i].text().trimmed();
            // A reserved caption is turned down before the box is touched. Ticking it would make
            // UDFADIF_Click() refuse and show its message for each such row; here the refusals are
            // gathered into one message at the end.
            if (BoxState(v) == 1 && !caption.isEmpty() && ADIF::IsADIFField(caption)) {
                state = QStringLiteral("0");
                adifRefused = true;
            }
            UDFADIF[i].setValue(0);
            if (BoxState(state) >= 0)
                UDFADIF[i].setValue(BoxState(state));
            break;
        }
        default: break;
        }
    }
    // Styles and list entries are settled now, so each default goes to the control its row really
    // uses.
    for (int i = 0; i < 8; ++i) {
        if (UDFStyle[i].text().toLower() == QLatin1String("list"))
            Common::SetCombo(UDFDefaultCombo[i], defaults[static_cast<size_t>(i)]);
        else
            UDFDefault[i].setText(defaults[static_cast<size_t>(i)]);
    }
    // A reference no caption line of the file claimed follows the captions
    // the rows show, also those the file left as they were. Kept (b): else a
    // row still captioned NPOTA (or POTA, WWFF, MY_SOTA_REF) would hold no
    // binding until the log is opened again, and its report find no item.
    for (int which = 0; which < CorvelModule::kUserItemBindingCount; ++which)
        if (!CorvelModule::ReferenceActive(which))
            CorvelModule::UpdateReferenceField(which);
    // Sent once, after the defaults and bindings are final, in place of the single updates
    // suppressed during the load.
    UserDefinedFieldsModule::ConveyAllUDFSettings();
    if (adifRefused)
        platform::Dialogs::current().msgBox(
            QStringLiteral("The ADIF setting of one or more user-defined items was disabled because its caption is "
                           "used by Varnoke for importing and exporting ADIF files"),
            platform::vbOKOnly, QStringLiteral("Varnoke User-defined Items"));
    return true;
}
