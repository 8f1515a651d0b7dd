/*
 * Keeps the definitions of the eight user items in step between the log, the configuration tab,
 * the Capture window and a sibling program. LoadSettings reads them from the log into the
 * controls; the Save functions write single fields back through saveSetting, which also conveys
 * some of them. Several helpers, among them AlignFields and LoadUDFCombo, work from the text of
 * the tab's controls and not from the log, so a control must be set before the helper runs.
 * FilterUDFKeystroke applies an item's style to typing.
 */
#include "config/useritems/UserDefinedFields.h"

#include "adif/import/ReservedNames.h"
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/ConfigNotices.h"
#include "config/useritemawards/UserItemAwardsFrame.h"
#include "config/useritems/UserItemBindings.h"
#include "config/useritems/UserItemsTab.h"
#include "common/TextHelpers.h"
#include "interop/dde/DDECommon.h"
#include "interop/siblings/SiblingCommands.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/SharedEntries.h"
#include "common/LocaleInfo.h"
#include "logdb/Items.h"
#include "logdb/logfile/LogFile.h"
#include "platform/core/Error.h"
#include "platform/sys/LineReader.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>

namespace UserDefinedFieldsModule {

namespace {

// The module's state for the run: the table of style names and whether the
// progress report selector has been loaded.
struct UserDefinedFieldsState {
    // Filled by Initialize, or by UDFStyle when it finds the table empty.
    QStringList styles;
    bool awardSelectorLoaded = false;
};

UserDefinedFieldsState& userDefinedFieldsState() {
    // Built on the first call, so no other file's static initialization can meet it unconstructed.
    static UserDefinedFieldsState state;
    return state;
}

QStringList& styleTable() { return userDefinedFieldsState().styles; }

// For example, "UDFCaption" and 3 give "UDFCaption3".
QString settingName(const char* key, int index) { return QString::fromLatin1(key) + QString::number(index); }

// Stores one field of a definition; a conveyed one also goes to the
// digital-mode sibling.
void saveSetting(const char* key, int index, const QString& value, bool conveyed, const char* saver) {
    try {
        // The log comes first: if storing throws, the sibling is not told of a value that was not
        // kept. The conveyed name has a hyphen that the log's lacks, "UDFCaption-3" against
        // "UDFCaption3".
        CorvelModule::CreateUpdateLogSetting(settingName(key, index), value);
        if (conveyed)
            DDEClientModule::ConveyUDFParameter(QString::fromLatin1(key) + QLatin1Char('-') + QString::number(index),
                                                value);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.") + QLatin1String(saver));
    }
}

// The main window ignores changes of its item boxes while the definitions
// load, and heeds them again on every way out.
class ItemChangesIgnored {
public:
    ItemChangesIgnored() { emit configNotices().userItemsLoading(true); }
    ~ItemChangesIgnored() { emit configNotices().userItemsLoading(false); }
    ItemChangesIgnored(const ItemChangesIgnored&) = delete;
    ItemChangesIgnored& operator=(const ItemChangesIgnored&) = delete;
};

// Text that is empty or not a number converts to 0, so only a stored 1, with or without blanks
// around it, checks the box.
int boxState(const QString& stored) { return stored.trimmed().toInt() == 1 ? 1 : 0; }

} // namespace

void Initialize() {
    try {
        Common::DebugLog(QStringLiteral("UserDefinedFieldsModule.Initialize"));
        styleTable() = CorvelModule::UserItemStyleNames();
        userDefinedFieldsState().awardSelectorLoaded = false;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.Initialize"));
    }
}

// The refill lets callers come before Initialize or after ResetUserDefinedFieldsState. The
// reference is to the module's own table, whose contents change when Initialize runs again.
const QStringList& UDFStyle() {
    if (styleTable().isEmpty())
        styleTable() = CorvelModule::UserItemStyleNames();
    return styleTable();
}

void SetAwardSelectorLoaded() { userDefinedFieldsState().awardSelectorLoaded = true; }
bool GetAwardSelectorLoaded() { return userDefinedFieldsState().awardSelectorLoaded; }

// The tests go from strongest to weakest. An empty caption or an ADIF field name gives 0 whatever
// is stored; next a stored value decides; the import option counts only when nothing is stored.
// With importUnrecognized true, a caption that is no ADIF field gives 1 for an empty stored value
// but 0 for a stored "0".
int LoadedADIFFlag(const QString& caption, const QString& stored, bool importUnrecognized) {
    const QString c = caption.trimmed();
    if (c.isEmpty() || ADIF::IsADIFField(c))
        return 0;
    if (!stored.trimmed().isEmpty())
        return stored.trimmed().toInt() == 1 ? 1 : 0;
    return importUnrecognized ? 1 : 0;
}

void LoadSettings() {
    Common::DebugLog(QStringLiteral("UserDefinedFieldsModule.LoadSettings"));
    {
        // A failure ends the loading where it arose; the main window heeds
        // its item boxes again all the same.
        std::optional<ItemChangesIgnored> ignored(std::in_place);
        try {
            const bool importUnrecognized =
                Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                          QStringLiteral("ImportUnrecognized"), QStringLiteral("0")) != 0;
            // All bindings are dropped before the loop, so none made from the previous definitions
            // outlives a caption that has since changed.
            for (int which = 0; which < CorvelModule::kUserItemBindingCount; ++which)
                CorvelModule::SetReferenceField(which, -1);
            UserItemsTab& tab = userItemsTab();
            UserItemAwardsFrame& awards = userItemAwardsFrame();
            for (int i = 0; i < 8; ++i) {
                auto setting = [i](const char* key) { return CorvelModule::GetLogSetting(settingName(key, i)); };
                const QString caption = setting("UDFCaption").trimmed();
                tab.UDFCaption[i].setText(caption);
                // User items are numbered on from FirstUserDefined, so index 2 becomes
                // FirstUserDefined + 2.
                const qint16 item = static_cast<qint16>(Item::FirstUserDefined + i);
                // A caption may match a reference field and still not be bound, when
                // ReferenceConflict objects. The candidates are tried in the order of
                // kReferenceCheckOrder.
                for (int which : CorvelModule::kReferenceCheckOrder)
                    if (CorvelModule::ReferenceCaptionMatches(which, caption, true) &&
                        !CorvelModule::ReferenceConflict(which, item))
                        CorvelModule::SetReferenceField(which, item);
                tab.UDFADIF[i].setValue(LoadedADIFFlag(caption, setting("UDFADIF"), importUnrecognized));
                tab.UDFADIF[i].setToolTipText(
                    QStringLiteral("when checked, import/export using Caption as an ADIF tag; when not checked, "
                                   "import/export ADIF files using APP_VARNOKE_USER_DEFINED_") +
                    QString::number(i) +
                    QStringLiteral(", and import/export tab-delimited files using UDF_caption if a Caption is "
                                   "specified or UDF_") +
                    QString::number(i) + QStringLiteral(" if no Caption is specified"));
                // The box called UDFHarvest is stored under the name UDFInitialize.
                tab.UDFHarvest[i].setValue(boxState(setting("UDFInitialize")));
                const QString style = CorvelModule::StoredUserItemStyle(i);
                // An item without a stored style becomes Alphanumeric, which FilterUDFKeystroke
                // passes through unchanged.
                Common::SetCombo(tab.UDFStyle[i], style.isEmpty() ? QStringLiteral("Alphanumeric") : style);
                tab.UDFPathname[i].setText(setting("UDFPathname"));
                // From here on the style decides: a list item uses the pathname controls and the
                // default selector, any other item the plain default box.
                const bool list = tab.IsListStyle(i);
                tab.UDFPathname[i].setEnabled(list);
                tab.UDFSelCmd[i].setEnabled(list);
                if (!list) {
                    tab.UDFDefault[i].setText(setting("UDFDefault"));
                    tab.UDFDefaultCombo[i].clear();
                } else {
                    // Reads the pathname from the tab, so UDFPathname must be set by now. The
                    // default is selected afterwards, once the entries it may name are in the
                    // selector.
                    LoadUDFCombo(i);
                    Common::SetCombo(tab.UDFDefaultCombo[i], setting("UDFDefault"));
                }
                if (Common::GetDebug()) {
                    const QString lead = QStringLiteral("   ") + QString::number(i);
                    const std::pair<const char*, QString> shown[] = {
                        {" caption    = ", tab.UDFCaption[i].text()},
                        {" initialize = ", QString::number(tab.UDFHarvest[i].value())},
                        {" ADIF       = ", QString::number(tab.UDFADIF[i].value())},
                        {" default    = ", list ? tab.UDFDefaultCombo[i].text() : tab.UDFDefault[i].text()},
                        {" style      = ", tab.UDFStyle[i].text()},
                        {" pathname   = ", tab.UDFPathname[i].text()}};
                    for (const auto& [name, value] : shown)
                        Common::DebugLog(lead + QLatin1String(name) + value);
                }
                tab.UDFDefault[i].setVisible(!list);
                tab.UDFDefaultCombo[i].setVisible(list);
                ShowUDFStyle(i, list);
                emit configNotices().userItemBoxEmptied(i);
                // Has to come before AlignFields, which takes the alignment from this control.
                Common::SetCombo(tab.UDFAlign[i], setting("UDFAlign"));
                AlignFields(i);
                awards.UDIAwardEnable[i].setValue(boxState(setting("UDFAwardEnable")));
                awards.UDIAwardeQSL[i].setValue(boxState(setting("UDFAwardeQSL")));
                awards.UDIAwardLoTW[i].setValue(boxState(setting("UDFAwardLoTW")));
            }
            // Pending events are run while the main window still ignores its item boxes, so
            // changes caused by the loading are not taken for the user's. Only then is the guard
            // released.
            platform::forms::doEvents();
            ignored.reset();
            CorvelModule::UpdatePOTAField();
            Common::DebugLog(QStringLiteral("UserDefinedFieldsModule.LoadSettings complete"));
        } catch (const std::exception& e) {
            Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.LoadSettings"));
        }
    }
}

void SaveCaptionSetting(int index, const QString& value) {
    saveSetting("UDFCaption", index, value, true, "SaveCaptionSetting");
}
void SaveStyleSetting(int index, const QString& value) {
    saveSetting("UDFStyle", index, value, true, "SaveStyleSetting");
}
void SaveAlignSetting(int index, const QString& value) {
    saveSetting("UDFAlign", index, value, true, "SaveAlignSetting");
}
void SaveDefaultSetting(int index, const QString& value) {
    saveSetting("UDFDefault", index, value, true, "SaveDefaultSetting");
}
void SavePathnameSetting(int index, const QString& value) {
    // The path itself is not conveyed. LoadUDFCombo sends the entries of the file under
    // "UDFPathname-" and the index instead.
    saveSetting("UDFPathname", index, value, false, "SavePathnameSetting");
}
void SaveInitializeSetting(int index, const QString& value) {
    saveSetting("UDFInitialize", index, value, true, "SaveInitializeSetting");
}
void SaveADIFSetting(int index, const QString& value) {
    saveSetting("UDFADIF", index, value, false, "SaveADIFSetting");
}
void SaveAwardEnableSetting(int index, const QString& value) {
    // The three award settings stay in the log and are not conveyed.
    saveSetting("UDFAwardEnable", index, value, false, "SaveAwardEnableSetting");
}
void SaveAwardeQSLSetting(int index, const QString& value) {
    saveSetting("UDFAwardeQSL", index, value, false, "SaveAwardeQSLSetting");
}
void SaveAwardLoTWSetting(int index, const QString& value) {
    saveSetting("UDFAwardLoTW", index, value, false, "SaveAwardLoTWSetting");
}

// The comparison is exact, so "c", "L" and an empty text all give 0.
int UDFAlignment(const QString& align) {
    if (align == QLatin1String("C"))
        return 2;
    if (align == QLatin1String("R"))
        return 1;
    return 0;
}

void AlignFields(int index) {
    try {
        const int alignment = UDFAlignment(userItemsTab().UDFAlign[index].text());
        // The Capture window may have no box for this index, and the tab's default box and the
        // listeners are still brought up to date.
        if (capture().CaptureUDFBox.exists(index))
            capture().CaptureUDFBox[index].setAlignment(alignment);
        userItemsTab().UDFDefault[index].setAlignment(alignment);
        emit configNotices().userItemAlignmentChanged(index, alignment);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.AlignFields"));
    }
}

void ShowUDFCaption(int index) {
    const QString caption = userItemsTab().UDFCaption[index].text();
    emit configNotices().userItemCaptionChanged(index, caption);
    capture().CaptureUDFLabel[index].setCaption(caption);
    // Copied from the Capture window's label, so that label must be set first.
    captureSetup().CaptureUDFLabel[index].setCaption(capture().CaptureUDFLabel[index].caption());
}

void ShowUDFStyle(int index, bool list) {
    Capture& c = capture();
    if (c.CaptureUDFLabel.exists(index) && c.CaptureUDFBox.exists(index) && c.CaptureUDFCombo.exists(index)) {
        // The label tells whether the item is shown at all. With a visible label a list item shows
        // its combo and hides its box; with a hidden label both stay hidden, so a change of style
        // cannot bring back a hidden item.
        const bool shown = c.CaptureUDFLabel[index].visible();
        c.CaptureUDFCombo[index].setVisible(list && shown);
        c.CaptureUDFBox[index].setVisible(!list && shown);
    }
    emit configNotices().userItemStyleChanged(index, list);
}

// Reads the log and not the tab, so it does not depend on the definitions having been loaded into
// the controls.
QString UDFCaption(int index) {
    return CorvelModule::GetLogSetting(QStringLiteral("UDFCaption") + QString::number(index)).trimmed();
}

// Decides in the same order as LoadedADIFFlag, but from the log for a given item: caption first,
// then the stored flag, then the import option. A failure is reported and counts as false.
bool UDFADIF(int index) {
    try {
        const QString caption = UDFCaption(index);
        if (caption.isEmpty() || ADIF::IsADIFField(caption))
            return false;
        const QString stored = CorvelModule::GetLogSetting(QStringLiteral("UDFADIF") + QString::number(index)).trimmed();
        if (!stored.isEmpty())
            return stored.toInt() != 0;
        return Common::GetIntegerSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"),
                                         QStringLiteral("ImportUnrecognized"), QStringLiteral("0")) != 0;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.UDFADIF"));
        return false;
    }
}

QStringList UserItemListEntries(const QByteArray& file, bool* more) {
    QStringList entries;
    if (more)
        *more = false;
    // UTF-8 when the bytes are (after a byte order mark), else Windows-1252.
    // Kept (a): a line feed alone ends a line too, as it does in the text
    // files of this system; only a carriage return would make a list written
    // here one single entry.
    qsizetype begin = file.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Tested once for the whole file, so all entries are decoded alike: a single invalid byte
    // makes every one of them Windows-1252.
    const bool utf8 = platform::sys::isValidUtf8(file.constData() + begin, file.size() - begin);
    qsizetype start = begin;
    while (start < file.size()) {
        // Tested only while bytes remain, so a file with exactly the maximum number of entries
        // does not set more.
        if (entries.size() == kMaxUserItemListEntries) {
            if (more)
                *more = true;
            break;
        }
        qsizetype end = start;
        while (end < file.size() && file.at(end) != '\r' && file.at(end) != '\n')
            ++end;
        const char* data = file.constData() + start;
        entries << (utf8 ? QString::fromUtf8(data, end - start) : platform::sys::fromWindows1252(data, end - start));
        // Steps over the line end, and over a line feed after a carriage return, so "a\r\nb" gives
        // two entries. "a\n\nb" gives three, the middle one empty, while a line end at the very
        // end of the file adds none.
        start = end + 1;
        if (end < file.size() && file.at(end) == '\r' && start < file.size() && file.at(start) == '\n')
            ++start;
    }
    return entries;
}

void LoadUDFCombo(int index) {
    const QString trace = QStringLiteral("UserDefinedFieldsModule.LoadUDFCombo theIndex = ") + QString::number(index);
    try {
        UserItemsTab& tab = userItemsTab();
        const QString pathname = tab.UDFPathname[index].text();
        Common::DebugLog(QStringLiteral("UserDefinedFieldsModule.LoadUDFCombo, theIndex = ") + QString::number(index));
        Common::DebugLog(QStringLiteral("   CorvelSetup.UDFPathname(theIndex) = ") + pathname);
        QStringList entries;
        // The item's three selectors, the main window's, the Capture
        // window's and the tab's default selector, show its one list.
        platform::forms::SharedEntries& list = UserItemList(index);
        // Captures entries by reference, so the same steps serve twice: first with the empty list,
        // then with the one read from the file.
        auto fill = [&] {
            list.setEntries(entries);
            if (capture().CaptureUDFCombo.exists(index))
                list.showIn(capture().CaptureUDFCombo[index]);
            list.showIn(tab.UDFDefaultCombo[index]);
            emit configNotices().userItemListChanged(index, entries);
        };
        // Clears the old list before anything can fail. A blank pathname, a missing file or one
        // that cannot be opened therefore leaves the item with no entries and not with those of an
        // earlier file.
        fill();
        bool found = false;
        if (!pathname.trimmed().isEmpty()) {
            // A pathname that can name no file is told; one that names no
            // file there loads nothing, silently.
            try {
                found = platform::sys::lookUpFile(pathname);
            } catch (const platform::Error&) {
                platform::Dialogs::current().msgBox(
                    QStringLiteral("Unable to open list definition file for user-defined item ") +
                        QString::number(index) + QStringLiteral(": ") + pathname,
                    platform::vbOKOnly, QStringLiteral("Varnoke"));
                return;
            }
        }
        if (found) {
            Common::DebugLog(QStringLiteral("   opening ") + pathname);
            QFile file(pathname);
            // A refused permission is reported as such and any other failure as an access error.
            // The return leaves the emptied list in place and conveys nothing.
            if (!file.open(QIODevice::ReadOnly)) {
                Common::ReportError(file.error() == QFileDevice::PermissionsError ? platform::err::PermissionDenied
                                                                                   : platform::err::PathFileAccessError,
                                    trace);
                return;
            }
            bool more = false;
            entries = UserItemListEntries(file.readAll(), &more);
            if (more) {
                Common::DebugLog(QStringLiteral("   more than 32767 entries in file"));
                platform::Dialogs::current().msgBox(
                    QStringLiteral("User-defined item ") + QString::number(index) +
                        QStringLiteral(" specifies a file that contains more than 32767 entries\r\n\r\n"
                                       "the remaining entries will be ignored"),
                    platform::vbOKOnly, QStringLiteral("Varnoke"));
            }
            if (Common::GetDebug())
                for (qsizetype e = 0; e < entries.size(); ++e)
                    Common::DebugLog(QStringLiteral("   theListItem = ") + QString::number(e) +
                                     QStringLiteral(", theEntry = ") + entries.at(e));
            fill();
            // Only a list read from its file is conveyed: without one the
            // sibling keeps the list it has.
            QString record;
            // Entries are numbered from 1 in the record, although the list here counts from 0. A
            // file that is found but empty still conveys an empty record.
            for (qsizetype e = 0; e < entries.size(); ++e)
                record += DDECommon::EncodeField(QString::number(e + 1), entries.at(e));
            DDEClientModule::ConveyUDFParameter(QStringLiteral("UDFPathname-") + QString::number(index), record);
            platform::forms::doEvents();
        }
        Common::DebugLog(QStringLiteral("UserDefinedFieldsModule.LoadUDFCombo complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

platform::forms::SharedEntries& UserItemList(int index) {
    // One list per item, kept for the whole run because the selectors share it. at() throws for an
    // index outside 0 to 7, and a negative one becomes a huge unsigned number that throws as well.
    static std::array<platform::forms::SharedEntries, 8> lists;
    return lists.at(static_cast<std::size_t>(index));
}

// Returns the character code to enter, possibly changed in case, or 0 to refuse the key.
int FilterUDFKeystroke(const QString& style, int key, const QString& text) {
    // These four codes pass in the numeric and alphabetic styles; other codes below 32, such as
    // 13, are refused there.
    const bool control = key == 3 || key == 8 || key == 22 || key == 24;
    const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
    // Just the first character of the separator is compared with the key, and a full stop stands
    // in when the locale gives none.
    const int sep = separator.isEmpty() ? '.' : separator.at(0).unicode();
    auto caseOf = [key](bool upper) {
        if (key < 32)
            return key;
        const QChar c = upper ? QChar(key).toUpper() : QChar(key).toLower();
        // A changed letter must still fit below 256. The capital of ÿ (255) is 376, so that key is
        // kept as typed.
        return c.unicode() < 256 ? static_cast<int>(c.unicode()) : key;
    };
    auto alphabetic = [&] {
        // Folding to upper case lets one range test cover both cases: "a" becomes "A" and passes,
        // while "é" becomes "É" (201), lies above "Z" (90) and is refused.
        const int u = QChar(key).toUpper().unicode();
        return !(u > 'Z' || (u < 'A' && !control));
    };
    auto number = [&](bool minus) {
        const bool acceptable = key <= '9' && ((minus && key == '-') || control || key == sep || key >= '0');
        if (!acceptable)
            return 0;
        // A second separator is refused: with "1.5" already in the box and a full stop as
        // separator, another full stop gives 0.
        if (key == sep && text.contains(separator))
            return 0;
        return key;
    };
    if (style == QLatin1String("Positive Integer"))
        return key <= '9' && (key >= '0' || control) ? key : 0;
    if (style == QLatin1String("Integer"))
        return key <= '9' && (key == '-' || control || key >= '0') ? key : 0;
    if (style == QLatin1String("Number"))
        return number(true);
    if (style == QLatin1String("Positive Number"))
        return number(false);
    if (style == QLatin1String("Lower Alphanumeric"))
        return caseOf(false);
    if (style == QLatin1String("Upper Alphanumeric"))
        return caseOf(true);
    if (style == QLatin1String("Alphabetic"))
        return alphabetic() ? key : 0;
    if (style == QLatin1String("Lower Alphabetic"))
        return alphabetic() ? caseOf(false) : 0;
    if (style == QLatin1String("Upper Alphabetic"))
        return alphabetic() ? caseOf(true) : 0;
    // Alphanumeric and any style not named above accept the key as it is.
    return key;
}

int ProcessUDFKeystroke(int index, int key, const QString& text) {
    try {
        return FilterUDFKeystroke(userItemsTab().UDFStyle[index].text(), key, text);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.ProcessUDFKeystroke"));
        // If the style cannot be read, the key goes through unfiltered, so the user can still
        // type.
        return key;
    }
}

// Puts back a fresh state: no style names, which UDFStyle fetches again on its next call, and the
// selector counted as not loaded. The lists of UserItemList are not part of it.
void ResetUserDefinedFieldsState() { userDefinedFieldsState() = UserDefinedFieldsState(); }

} // namespace UserDefinedFieldsModule
