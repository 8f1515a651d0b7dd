/*
 * Turns the open log's settings rows into bindings, captions and list entries for its user-defined
 * items, and filters what is typed into their boxes. LoadSettings drives the first part: it sets
 * the bindings, then for each item fills the list, announces the style and shows the caption.
 * Results go out mostly as configNotices signals, so listeners must be connected beforehand. The
 * keystroke filter works apart from this, judging one character at a time by the item's style. The
 * only state kept here is the table of style names.
 */
#include "config/UserDefinedFields.h"

#include "adif/ReservedNames.h"
#include "capture/Capture.h"
#include "capture/layout/CaptureSetup.h"
#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "config/ConfigNotices.h"
#include "common/LocaleInfo.h"
#include "logdb/Items.h"
#include "logdb/LogFile.h"
#include "platform/core/Error.h"
#include "platform/sys/LineReader.h"
#include "platform/ui/Dialogs.h"
#include "reference/ItemAccess.h"

#include <QFile>
#include <QFileInfo>

namespace UserDefinedFieldsModule {

namespace {

// The module's state for the run: the table of style names.
struct UserDefinedFieldsState {
    QStringList styles;
};

UserDefinedFieldsState& userDefinedFieldsState() {
    static UserDefinedFieldsState state;
    return state;
}

QStringList& styleTable() { return userDefinedFieldsState().styles; }

} // namespace

void Initialize() { styleTable() = CorvelModule::UserItemStyleNames(); }

// Builds the table if Initialize has not run yet. The reference is to the shared table, not to a
// copy.
const QStringList& UDFStyle() {
    if (styleTable().isEmpty())
        Initialize();
    return styleTable();
}

void LoadSettings() {
    try {
        // The position in this array is the binding number passed to SetUserItemBinding, so the
        // order must match the binding constants such as POTABinding.
        const char* referenceItems[CorvelModule::kUserItemBindingCount] = {"NPOTA", "MY_SOTA_REF", "POTA", "WWFF"};
        for (int i = 0; Item::FirstUserDefined + i <= Item::LastUserDefined; ++i) {
            const QString adif = CorvelModule::GetLogSetting(QStringLiteral("UDFADIF") + QString::number(i)).trimmed();
            // Case does not matter and blanks around the name are already gone: " pota " in row
            // UDFADIF3 binds number 2 to Item::FirstUserDefined + 3.
            for (int b = 0; b < CorvelModule::kUserItemBindingCount; ++b)
                if (adif.compare(QString::fromLatin1(referenceItems[b]), Qt::CaseInsensitive) == 0)
                    CorvelModule::SetUserItemBinding(b, static_cast<qint16>(Item::FirstUserDefined + i));
        }
        // (The log being opened does not count as open yet: its stored styles decide.)
        for (int i = 0; Item::FirstUserDefined + i <= Item::LastUserDefined; ++i) {
            // A list is filled before the style is announced, so the selector already has its
            // entries when a listener switches to it.
            const bool list = CorvelModule::StoredUserItemStyle(i) == QLatin1String("List");
            if (list)
                LoadUDFCombo(i);
            emit configNotices().userItemStyleChanged(i, list);
            ShowUDFCaption(i);
        }
    } catch (const std::exception& e) {
        // One handler covers both loops: a failure at one item also ends the work on those after
        // it, while what was done before stays.
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.LoadSettings"));
    }
}

void ShowUDFCaption(int index) {
    const QString caption = UDFCaption(index);
    emit configNotices().userItemCaptionChanged(index, caption);
    // The signal above carries the caption as stored, possibly empty; the two labels never stay
    // blank, as item 3 without a caption shows "user-defined 3".
    const QString shown = caption.isEmpty() ? QStringLiteral("user-defined ") + QString::number(index) : caption;
    capture().CaptureUDFLabel[index].setCaption(shown);
    captureSetup().CaptureUDFLabel[index].setCaption(shown);
}

QString UDFCaption(int index) {
    return CorvelModule::GetLogSetting(QStringLiteral("UDFCaption") + QString::number(index)).trimmed();
}

bool UDFADIF(int index) {
    try {
        const QString caption = UDFCaption(index);
        if (caption.isEmpty() || ADIF::IsADIFField(caption))
            return false;
        const QString stored = CorvelModule::GetLogSetting(QStringLiteral("UDFADIF") + QString::number(index)).trimmed();
        // A stored value settles the question, even when it is 0; the general setting is asked
        // only when the row is blank.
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
    qsizetype begin = file.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // The encoding is decided once for the whole file, so a single invalid sequence has all lines
    // read as Windows-1252. The byte order mark is left out, or it would become part of the first
    // entry.
    const bool utf8 = platform::sys::isValidUtf8(file.constData() + begin, file.size() - begin);
    qsizetype start = begin;
    while (start < file.size()) {
        // Tested only while bytes remain: a file of exactly 32767 lines leaves `more` false, and a
        // further line, even an empty one, sets it.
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
        start = end + 1;
        // A line feed right after a carriage return belongs to the same line end. "A\r\n\nB" thus
        // gives "A", an empty entry and "B"; without this step it would give two empty entries.
        if (end < file.size() && file.at(end) == '\r' && start < file.size() && file.at(start) == '\n')
            ++start;
    }
    return entries;
}

void LoadUDFCombo(int index) {
    const QString trace = QStringLiteral("UserDefinedFieldsModule.LoadUDFCombo theIndex = ") + QString::number(index);
    QStringList entries;
    try {
        const QString pathname = CorvelModule::GetLogSetting(QStringLiteral("UDFPathname") + QString::number(index));
        Common::DebugLog(QStringLiteral("UserDefinedFieldsModule.LoadUDFCombo, theIndex = ") + QString::number(index));
        Common::DebugLog(QStringLiteral("   UDFPathname(theIndex) = ") + pathname);
        // The still empty list goes out first, so the entries of an earlier file disappear even
        // when the pathname is blank, names no file or cannot be read.
        emit configNotices().userItemListChanged(index, entries);
        if (!pathname.trimmed().isEmpty() && QFileInfo(pathname).isFile()) {
            Common::DebugLog(QStringLiteral("   opening ") + pathname);
            QFile file(pathname);
            if (!file.open(QIODevice::ReadOnly))
                throw platform::Error(platform::err::FileNotFound,
                                      QStringLiteral("the list file ") + pathname + QStringLiteral(" cannot be read"));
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
            // Sent after any message has been answered; until then the selector stays empty.
            emit configNotices().userItemListChanged(index, entries);
        }
        Common::DebugLog(QStringLiteral("UserDefinedFieldsModule.LoadUDFCombo complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, trace);
    }
}

int FilterUDFKeystroke(const QString& style, int key, const QString& text) {
    const bool control = key == 3 || key == 8 || key == 22 || key == 24;
    const QString separator = LocaleInfo::GetLocaleDecimalSeparator();
    const int sep = separator.isEmpty() ? '.' : separator.at(0).unicode();
    // Control codes keep their value, and so does a character whose other case lies outside 0 to
    // 255: ÿ is 255, but its capital is 376, so ÿ is returned unchanged.
    auto caseOf = [key](bool upper) {
        if (key < 32)
            return key;
        const QChar c = upper ? QChar(key).toUpper() : QChar(key).toLower();
        return c.unicode() < 256 ? static_cast<int>(c.unicode()) : key;
    };
    // Accepts A to Z in either case plus the editing keys. The comparison uses the capital form,
    // so é, whose capital is 201 and above 'Z', is refused.
    auto alphabetic = [&] {
        const int u = QChar(key).toUpper().unicode();
        return !(u > 'Z' || (u < 'A' && !control));
    };
    auto number = [&](bool minus) {
        // The upper bound '9' applies to all keys, and the alternatives pick out what may lie
        // below '0': the minus sign if allowed, the editing keys and the decimal separator.
        const bool acceptable = key <= '9' && ((minus && key == '-') || control || key == sep || key >= '0');
        if (!acceptable)
            return 0;
        // A number takes one separator only: with "1.5" in the box and a point as separator, a
        // second point is refused.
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
    // Alphanumeric, both list styles and any unknown style name end here and let the key through
    // as typed.
    return key;
}

int ProcessUDFKeystroke(int index, int key, const QString& text) {
    try {
        return FilterUDFKeystroke(CorvelModule::UserItemStyle(index), key, text);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.ProcessUDFKeystroke"));
        return key;
    }
}

// The state is overwritten in place, so a reference obtained from UDFStyle earlier stays valid but
// shows an empty list until the table is built again.
void ResetUserDefinedFieldsState() { userDefinedFieldsState() = UserDefinedFieldsState(); }

} // namespace UserDefinedFieldsModule
