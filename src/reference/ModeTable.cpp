/*
 * Builds the table of modes at start-up and answers from it which award group a mode counts for.
 * InitializeModes drives it: the SQL lists are opened, each mode passes through InitializeMode
 * into the table, the lists and the selectors, the lists are closed, and AddARRLWASModes then ties
 * modes to their ADIF parents. All of this lives in the shared modeTable. Positions in the table
 * count from 1, and -1 means not found. The lists are complete SQL text only after CloseModeLists.
 */
#include "reference/ModeTable.h"

#include "common/ErrorLog.h"
#include "common/Settings.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/core/Error.h"
#include "platform/ui/Dialogs.h"
#include "reference/CaptureItemsLink.h"
#include "reference/ReferenceFiles.h"
#include "common/TextHelpers.h"

#include <QFile>

namespace CorvelModule {

namespace {

// The six SQL mode lists, in the order a new mode is appended to them.
enum ModeListIndex { PhoneList, DigiList, PskList, WazDigiList, WpxDigiList, WasDigiList, ModeListCount };

// The mode table and its SQL lists, as start-up builds them.
struct ModeTableState {
    ModeTableData table;
    // While modes are being added a list is unfinished text such as "('AM','FM',"; CloseModeLists
    // turns the last comma into the closing bracket.
    QString lists[ModeListCount];
};

ModeTableState modeTable;

// A name as an SQL text literal.
QString modeLiteral(const QString& name) {
    // Quotes inside the name are doubled so that they cannot end the literal: A'B becomes 'A''B'.
    // The replacement works on a copy, as it changes the string in place.
    return QLatin1Char('\'') + QString(name).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A case-sensitive substring test, so the tags must already be upper-cased. It does not match
// whole words: "DXCC_DIGI" is also found in "DXCC_DIGITAL".
bool hasTag(const QString& upperTags, const char* tag) { return upperTags.contains(QLatin1String(tag)); }

void tellOperator(const QString& message) { platform::Dialogs::current().msgBox(message); }

// The mode selectors of the main window and the Capture window.
void addToModeSelectors(const QString& theMode, bool atTop) {
    // Position 0 puts the mode above all earlier ones, so modes added at the top end up in the
    // reverse of the order in which they were added.
    for (platform::forms::ComboBox* box :
         {&Link<ItemBoxesLink>::current().Fieldcombo()[Item::Mode], &Link<CaptureItemsLink>::current().Mode()})
        box->addItem(theMode, atTop ? 0 : -1);
}

// Turns a position counted from 1 into a vector index. There is no range check, so a -1 from
// FindModeTableEntry must be ruled out first.
ModeTableEntry& entryAt(int index) { return modeTable.table.entries[static_cast<size_t>(index - 1)]; }

// One line of the mode definition file: the name before the first comma and
// the tag text after it.
void defineModeFromLine(const QString& line) {
    // The line "FT8, DXCC_DIGI, WAS_DIGITAL" gives the name "FT8" and the tags "DXCC_DIGI,
    // WAS_DIGITAL". Later commas stay in the tag text, which is only searched and never split.
    // Without a comma the whole line is the name and the mode has no tags.
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    QString name = line.trimmed();
    QString tags;
    if (comma >= 0) {
        name = line.left(comma).trimmed();
        const QString rest = line.mid(comma + 1);
        if (rest.size() >= 2)
            tags = rest.trimmed();
    }
    if (!name.isEmpty())
        InitializeMode(name, false, tags);
}

// The three markers of a mapping line: the ADIF mode stands between the first and the second, the
// program's mode between the second and the third.
const QString kMapOpening = QStringLiteral("<ADIFMODE MODE=\"");
const QString kMapOpeningEnd = QStringLiteral("\">");
const QString kMapClosing = QStringLiteral("</ADIFMODE>");

} // namespace

const ModeTableData& ModeTable() { return modeTable.table; }

QString DXCCPhoneModeList() { return modeTable.lists[PhoneList]; }
QString DXCCDigiModeList() { return modeTable.lists[DigiList]; }
QString PSKModeList() { return modeTable.lists[PskList]; }
QString WAZDigiModeList() { return modeTable.lists[WazDigiList]; }
QString WPXDigiModeList() { return modeTable.lists[WpxDigiList]; }
QString WASDigiModeList() { return modeTable.lists[WasDigiList]; }

// Adds one mode to the table, to each SQL list its tags call for, and to both mode selectors.
// Modes added at the top skip the tests for empty and duplicate names, because InitializeModes
// adds the blank entry and the three reserved modes that way. The table is always appended to, so
// its order differs from that of the selectors.
void InitializeMode(const QString& theMode, bool atTop, const QString& tags) {
    try {
        const qint16 size = QSOFieldSize(Item::Mode);
        // The limit is the size of the QSO item that stores the mode, so the table holds no
        // defined name too long for the log.
        if (theMode.size() > size) {
            tellOperator(QStringLiteral("Attempting to define mode having more than ") + QString::number(size) +
                         QStringLiteral(" characters; ") + theMode + QStringLiteral(" ignored"));
            return;
        }
        if (!atTop) {
            if (theMode.isEmpty())
                return;
            const QString upper = theMode.toUpper();
            // These three names are tested by hand because InitializeModes adds them after the
            // definition file, when a search of the table would not find them yet.
            if (upper == QLatin1String("CW") || upper == QLatin1String("SSB") || upper == QLatin1String("RTTY") ||
                FindModeTableEntry(theMode) != -1) {
                tellOperator(QStringLiteral("Ignoring attempted duplicate mode definition for ") + theMode);
                return;
            }
        }
        // Counts every entry, built-in ones included, and holds for modes added at the top as
        // well.
        if (modeTable.table.count() >= kMaxModes) {
            tellOperator(QStringLiteral("Attempting to define more than ") + QString::number(kMaxModes) +
                         QStringLiteral(" modes; ") + theMode + QStringLiteral(" ignored"));
            return;
        }
        const QString t = tags.toUpper();
        ModeTableEntry e;
        e.Name = theMode;
        e.DXCCPhone = hasTag(t, "DXCC_PHONE");
        e.DXCCCW = hasTag(t, "DXCC_CW");
        // Either tag makes a mode digital for DXCC: PSK31 carries only "DXCC_RTTY" and is still
        // counted as digital.
        e.DXCCDigital = hasTag(t, "DXCC_DIGI") || hasTag(t, "DXCC_RTTY");
        e.WAZRTTY = hasTag(t, "WAZ_RTTY");
        e.WAZDigital = hasTag(t, "WAZ_DIGITAL");
        e.PSKMode = hasTag(t, "PSK");
        e.WPXPhone = hasTag(t, "WPX_PHONE");
        e.WPXCW = hasTag(t, "WPX_CW");
        e.WPXDigital = hasTag(t, "WPX_DIGITAL");
        e.WASDigital = hasTag(t, "WAS_DIGITAL");
        e.WASRTTY = hasTag(t, "WAS_RTTY");
        modeTable.table.entries.push_back(e);

        // The order must match ModeListIndex, as the same number picks both the flag and the list.
        const bool inList[ModeListCount] = {e.DXCCPhone, e.DXCCDigital, e.PSKMode,
                                            e.WAZDigital, e.WPXDigital, e.WASDigital};
        for (int l = 0; l < ModeListCount; ++l)
            if (inList[l])
                modeTable.lists[l] += modeLiteral(theMode) + QLatin1Char(',');

        addToModeSelectors(theMode, atTop);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeMode"));
    }
}

void InitializeModes() {
    try {
        // Has to come before the first InitializeMode, which only appends to the lists and would
        // otherwise leave them without an opening bracket.
        OpenModeLists();
        modeTable.table.entries.clear();

        InitializeMode(QStringLiteral("AM"), false, QStringLiteral("DXCC_Phone, WPX_Phone"));
        InitializeMode(QStringLiteral("FM"), false, QStringLiteral("DXCC_Phone, WPX_Phone"));
        InitializeMode(QStringLiteral("PSK31"), false,
                       QStringLiteral("DXCC_RTTY, WAZ_Digital, PSK, WPX_DIGITAL, WAS_DIGITAL"));

        const QString modeFilename = ReferenceFile(QStringLiteral("Modes.txt"), QStringLiteral("DefaultModes.txt"));
        const QString tip = QStringLiteral("this QSO's mode (choices specified in ") + modeFilename +
                            QLatin1Char(')');
        Link<CaptureItemsLink>::current().Mode().setToolTipText(tip);
        Link<ItemBoxesLink>::current().Fieldcombo()[Item::Mode].setToolTipText(tip);
        Common::DebugLog(QStringLiteral("CorvelModule.InitializeModes, ModeFilename = ") + modeFilename);
        Common::SaveSetting(QStringLiteral("Varnoke"), QStringLiteral("Configuration"), QStringLiteral("ModeFilename"),
                            modeFilename);
        // Without the file the table still holds the modes defined in the code.
        if (QFile::exists(modeFilename))
            for (const QString& line : ReadTextLines(modeFilename))
                defineModeFromLine(line);

        // Each of these goes in above the one before, so selectors that started empty show the
        // blank, SSB, CW and RTTY, then AM, FM, PSK31 and the file's modes. In the table the same
        // four stand last, in the order of these calls.
        InitializeMode(QStringLiteral("RTTY"), true, QStringLiteral("DXCC_RTTY, WAS_DIGITAL, WAZ_RTTY, WPX_DIGITAL"));
        InitializeMode(QStringLiteral("CW"), true, QStringLiteral("DXCC_CW, WPX_CW"));
        InitializeMode(QStringLiteral("SSB"), true, QStringLiteral("DXCC_Phone, WPX_Phone"));
        // This blank mode also gets a table entry, so a search for an empty name finds a position;
        // countsFor tests for that case itself.
        InitializeMode(QString(), true, QString());

        CloseModeLists();

        // Must follow all the definitions, because it skips any mapping whose mode is not yet in
        // the table. The lists are closed by now, and it does not touch them.
        AddARRLWASModes();

        if (Common::GetDebug()) {
            Common::WriteErrorLog(QStringLiteral("CorvelModule.InitializeModes"));
            for (int i = 1; i <= modeTable.table.count(); ++i) {
                const ModeTableEntry& e = modeTable.table[i];
                Common::WriteErrorLog(QString::number(i) + QLatin1Char(' ') + e.Name + QStringLiteral("; ARRL = ") +
                                      Common::TrueFalseText(e.ADIFOnly) +
                                      QStringLiteral("; parent = ") + e.ParentMode + QStringLiteral("; ") +
                                      QStringLiteral("; children = ") + e.Submodes);
            }
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeModes"));
    }
}

namespace {
// Whether a name upper-cases to `upper`. A name of plain ASCII is compared
// in place (the award updates ask this for every QSO); any other is
// upper-cased, as one character may become several.
bool upperCasesTo(const QString& name, const QString& upper) {
    // One character beyond ASCII sends the whole name to the full conversion. The German sharp s
    // becomes "SS", for example, so comparing lengths first would give a wrong answer.
    for (QChar c : name)
        if (c.unicode() >= 128)
            return name.toUpper() == upper;
    // Lengths can be compared from here on, since upper-casing ASCII never changes the length.
    if (name.size() != upper.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = name.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        if (c != upper.at(i).unicode())
            return false;
    }
    return true;
}
} // namespace

// Returns the first match, ignoring case, as a position counted from 1. After InitializeModes
// "psk31" gives 3, behind AM and FM. Callers must test for -1 before using the result as a
// position.
qint16 FindModeTableEntry(const QString& theMode) {
    try {
        // Converted once before the loop, so that each entry costs only a comparison.
        const QString upper = theMode.toUpper();
        for (int i = 1; i <= modeTable.table.count(); ++i)
            if (upperCasesTo(modeTable.table[i].Name, upper))
                return static_cast<qint16>(i);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.FindModeTableEntry"));
    }
    return -1;
}

namespace {

// The common path of the three CountsFor questions: the caller's function picks the flag to read,
// and the trace name says whose failure is reported. An empty or unknown mode counts for nothing.
template <class Flag>
bool countsFor(const QString& theMode, Flag flag, const char* traceName) {
    try {
        if (theMode.isEmpty())
            return false;
        const qint16 index = FindModeTableEntry(theMode);
        // The flag is read only for a real position; for -1 the right-hand side is not evaluated.
        return index > 0 && flag(modeTable.table[index]);
    } catch (const std::exception& e) {
        Common::ReportError(e, QString::fromLatin1(traceName));
        return false;
    }
}

} // namespace

bool CountsForDXCCPhone(const QString& theMode) {
    return countsFor(theMode, [](const ModeTableEntry& e) { return e.DXCCPhone; }, "CorvelModule.CountsForDXCCPhone");
}

bool CountsForDXCCCW(const QString& theMode) {
    return countsFor(theMode, [](const ModeTableEntry& e) { return e.DXCCCW; }, "CorvelModule.CountsForDXCCCW");
}

bool CountsForDXCCDIGI(const QString& theMode) {
    return countsFor(theMode, [](const ModeTableEntry& e) { return e.DXCCDigital; }, "CorvelModule.CountsForDXCCDIGI");
}

// Tries the fixed names first and the table's flags second, so "USB" is PHONE even if no such mode
// is defined. SSB is not among the fixed names and gets its group from its tag. An empty string
// means that no group applies.
QString DXCCGroup(const QString& theMode) {
    try {
        const QString upper = theMode.toUpper();
        for (const char* phone : {"USB", "LSB", "AM", "FM", "DIGVOICE"})
            if (upper == QLatin1String(phone))
                return QStringLiteral("PHONE");
        if (upper == QLatin1String("CW"))
            return QStringLiteral("CW");
        for (const char* digital : {"RTTY", "PSK", "PSK31"})
            if (upper == QLatin1String(digital))
                return QStringLiteral("DIGITAL");
        // The order decides for a mode with several flags: one marked both phone and digital is
        // PHONE.
        if (CountsForDXCCPhone(theMode))
            return QStringLiteral("PHONE");
        if (CountsForDXCCCW(theMode))
            return QStringLiteral("CW");
        if (CountsForDXCCDIGI(theMode))
            return QStringLiteral("DIGITAL");
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.DXCCGroup"));
    }
    return QString();
}

// Finishes one list: "(" becomes "()" and "('AM','FM'," becomes "('AM','FM')". Any other text
// comes back unchanged, so closing a finished list again does no harm.
QString CompleteModeList(const QString& theList) {
    try {
        if (theList.endsWith(QLatin1Char('(')))
            return theList + QLatin1Char(')');
        if (theList.endsWith(QLatin1Char(',')))
            return theList.left(theList.size() - 1) + QLatin1Char(')');
        return theList;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.CompleteModeList"));
        return QString();
    }
}

// Discards whatever the lists held, so building always starts afresh.
void OpenModeLists() {
    for (QString& list : modeTable.lists)
        list = QStringLiteral("(");
}

void CloseModeLists() {
    for (QString& list : modeTable.lists)
        list = CompleteModeList(list);
}

// Leaves the lists as empty strings without an opening bracket; OpenModeLists must run before
// modes are added again.
void ResetModeTableState() { modeTable = ModeTableState{}; }

QString GetWASDigiModeList() { return modeTable.lists[WasDigiList]; }
QString GetWPXDigiModeList() { return modeTable.lists[WpxDigiList]; }
QString GetWAZDigiModeList() { return modeTable.lists[WazDigiList]; }

// Reads the mode map in Config.xml line by line rather than as XML, so a mapping has to stand on
// one line to be recognised. A missing file or a missing map section is only noted in the debug
// log, and the table stays as it was.
void AddARRLWASModes() {
    const QString pathname = ReadableDatabasesFile(QStringLiteral("Config.xml"));
    try {
        if (!QFile::exists(pathname)) {
            Common::DebugLog(QStringLiteral("CorvelModule.AddARRLWASModes: ") + pathname +
                             QStringLiteral(" does not exist"));
            return;
        }
        const QStringList lines = ReadTextLines(pathname);
        qsizetype k = 0;
        while (k < lines.size() && !lines[k].contains(QLatin1String("<adifmap>"), Qt::CaseInsensitive))
            ++k;
        if (k == lines.size()) {
            Common::DebugLog(QStringLiteral("CorvelModule.AddARRLWASModes: ") + pathname +
                             QStringLiteral(" does not contain <adifmap>"));
            return;
        }
        // Starts on the line after the opening tag. If the closing tag never comes, the links made
        // so far are kept.
        for (++k;; ++k) {
            if (k >= lines.size()) {
                Common::DebugLog(QStringLiteral("CorvelModule.AddARRLWASModes: ") + pathname +
                                 QStringLiteral(" does not contain </adifmap>"));
                return;
            }
            const QString& line = lines[k];
            if (line.contains(QLatin1String("</adifmap>"), Qt::CaseInsensitive))
                return;
            const qsizetype opening = line.indexOf(kMapOpening, 0, Qt::CaseInsensitive);
            const qsizetype openingEnd = line.indexOf(kMapOpeningEnd);
            const qsizetype closing = line.indexOf(kMapClosing, 0, Qt::CaseInsensitive);
            // A line lacking any marker, a blank one included, is logged and skipped, and reading
            // goes on.
            if (opening < 0 || openingEnd < 0 || closing < 0) {
                Common::DebugLog(QStringLiteral("CorvelModule.AddARRLWASModes ignoring unexpected line: ") + line);
                continue;
            }
            // For a line that starts with the opening marker and maps PSK to PSK31, adifStart is
            // 16, openingEnd 19, modeStart 21 and closing 26, which cuts out three and five
            // characters.
            const qsizetype adifStart = opening + kMapOpening.size();
            const qsizetype modeStart = openingEnd + kMapOpeningEnd.size();
            // The three markers out of order end the map.
            if (openingEnd < adifStart || closing < modeStart)
                throw platform::Error(platform::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
            const QString adifMode = line.mid(adifStart, openingEnd - adifStart).toUpper();
            const QString mode = line.mid(modeStart, closing - modeStart).toUpper();

            const qint16 modeIndex = FindModeTableEntry(mode);
            // Tested before the parent is looked up, so an unknown mode does not bring a parent
            // entry into the table.
            if (modeIndex < 0)
                continue;
            const qint16 adifIndex = FindModeTableEntry(adifMode);
            if (adifIndex < 0) {
                // Ends the whole map rather than this line alone: the exception leaves the loop
                // and is reported below, while earlier links stay.
                if (modeTable.table.count() >= kMaxModes)
                    throw platform::Error(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
                ModeTableEntry e;
                e.Name = adifMode;
                // The parent goes straight into the table and not through InitializeMode, so it
                // appears in neither the selectors nor the SQL lists.
                e.ADIFOnly = true;
                e.Submodes = modeLiteral(mode);
                modeTable.table.entries.push_back(e);
            } else {
                ModeTableEntry& parent = entryAt(adifIndex);
                // The submodes are joined by commas without brackets: a parent holding 'PSK31'
                // that gains PSK63 reads 'PSK31','PSK63'.
                parent.Submodes += (parent.Submodes.isEmpty() ? QString() : QStringLiteral(",")) + modeLiteral(mode);
            }
            // Fetched by position only now, because push_back may move the entries in memory;
            // positions stay valid as entries are only appended. A mode mapped twice keeps the
            // later parent.
            entryAt(modeIndex).ParentMode = adifMode;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.AddARRLWASModes"));
    }
}

} // namespace CorvelModule
