// The regional award table, the loading of its list files into both selector
// windows, and the write-back of a picked code into a QSO.
#include "reference/subdivisions/RegionalAwards.h"

#include "common/Cp1252.h"
#include "common/ErrorLog.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/Error.h"
#include "platform/forms/EventLoop.h"
#include "platform/sys/Paths.h"
#include "reference/CaptureItemsLink.h"
#include "reference/subdivisions/RegionalAwardSelectors.h"
#include "common/TextHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <array>
#include <vector>

namespace RegionalAwardModule {

namespace {

// InitializeDOK loads in this order and needs as many successes as the table has entries.
// IsDOKEntity spells out the same two numbers itself, so a change here has to be made there too.
constexpr std::array<qint16, 2> kDOKEntities{230, 81};
// Serves both as the load order of InitializeCQWAE and as the test in IsRegionEntity, so an entity
// added here is loaded and recognised together.
constexpr std::array<qint16, 7> kRegionEntities{206, 279, 248, 259, 390, 296, 336};

// One accepted line, both parts stripped of outer spaces. The code is never empty; the name may
// be, as for the line "ABC,".
struct AwardLine {
    QString code;
    QString name;
};

// Leading and trailing space characters removed; tabs stay.
QString awardStripSpaces(const QString& text) {
    // For a text of spaces alone the first loop runs up to last, the second stops at once, and
    // mid() with length 0 gives an empty text.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The file's text, one character per byte of the ANSI code page, cut into
// lines at CR LF, a lone CR or a lone LF.
QStringList awardFileLines(const QByteArray& bytes) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char b = bytes.at(i);
        if (b == '\r' || b == '\n') {
            lines << line;
            line.clear();
            // Skips the LF of a CR LF pair. Otherwise each such pair would end two lines, the
            // second of them empty.
            if (b == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
            continue;
        }
        // The cast keeps bytes from 0x80 up positive where char is signed; without it they would
        // become negative numbers.
        line += Common::Cp1252::toUnicode(static_cast<unsigned char>(b));
    }
    // A last line without a line end still counts, while a file ending in a line end gains no
    // extra empty line.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// The accepted lines: at least four characters, a comma, and a code before
// the first comma that is not blank.
std::vector<AwardLine> acceptedLines(const QStringList& lines) {
    std::vector<AwardLine> out;
    for (const QString& line : lines) {
        // The length is that of the raw line, comma and spaces included: "A,B" has three
        // characters and is dropped, "A, B" has four and is kept.
        if (line.size() < 4)
            continue;
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        // Further commas belong to the name: "X01, North, East" gives the code "X01" and the name
        // "North, East".
        AwardLine entry{awardStripSpaces(line.left(comma)), awardStripSpaces(line.mid(comma + 1))};
        if (entry.code.isEmpty())
            continue;
        out.push_back(entry);
    }
    return out;
}

// Position of the first entry equal to the text without regard to case, or -1. Of several equal
// entries only the first is ever found, which decides how duplicates are linked in
// LoadAwardCombos.
int awardFirstEntry(const platform::forms::ComboBox& list, const QString& text) {
    for (int i = 0; i < list.listCount(); ++i)
        if (QString::compare(list.list(i), text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::array<RegionalAwardSelectorWindow*, 2> awardSelectorWindows() {
    return {&mainRegionalAwardSelector(), &captureRegionalAwardSelector()};
}

// Sets all four flags outright and remembers no earlier state, so lowering them also ends an
// ignore that other code had set.
void setAwardIgnoreFlags(bool flag) {
    for (RegionalAwardSelectorWindow* w : awardSelectorWindows()) {
        w->SetIgnoreCodeComboClick(flag);
        w->SetIgnoreNameComboClick(flag);
    }
}

// The entities whose lists were loaded in this run.
QSet<qint16>& loadedAwardLists() {
    static QSet<qint16> loaded;
    return loaded;
}

// Loads every entity's list; how many loaded, the missing files added.
template <size_t N>
size_t loadAwardGroup(const std::array<qint16, N>& entities, QStringList* missing) {
    size_t loaded = 0;
    for (const qint16 id : entities) {
        // A failed load doesn't stop the group. A file that exists but could not be loaded lowers
        // the count without being put in missing, so a caller can get False with no missing file
        // listed.
        if (LoadAwardCombos(id))
            ++loaded;
        else if (missing && !QFileInfo(AwardListPathname(id)).isFile())
            *missing << AwardListPathname(id);
    }
    return loaded;
}


} // namespace

bool IsDOKEntity(qint16 dxccId) { return dxccId == 81 || dxccId == 230; }

bool IsRegionEntity(qint16 dxccId) {
    for (const qint16 id : kRegionEntities)
        if (id == dxccId)
            return true;
    return false;
}

bool HasRegionalAward(qint16 dxccId) { return IsDOKEntity(dxccId) || IsRegionEntity(dxccId); }

QString AwardName(qint16 dxccId) {
    try {
        if (IsDOKEntity(dxccId))
            return QStringLiteral("DARC DOK");
        // Has to come before the region test, because 336 is in kRegionEntities as well and would
        // otherwise get the CQ and WAE name.
        if (dxccId == 336)
            return QStringLiteral("Holyland Region");
        if (IsRegionEntity(dxccId))
            return QStringLiteral("CQ, DARC WAE Region");
        return QString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RegionalAwardModule.AwardName"));
        return QString();
    }
}

QString AwardListPathname(qint16 dxccId) {
    return platform::sys::readablePath(QStringLiteral("Databases/Award") + QString::number(dxccId) +
                                       QStringLiteral(".txt"));
}

// Reads the whole file before touching a list, so a missing or unreadable file leaves the earlier
// entries in place. Then, in both windows, it clears the lists, adds a blank entry and the file's
// entries, and links each code with its name. A failure after the clearing leaves the lists partly
// filled.
bool LoadAwardCombos(qint16 dxccId) {
    // Tells the catch block whether the ignore flags were raised here, so that an earlier failure
    // leaves them as they were.
    bool flagsSet = false;
    try {
        Common::DebugLog(QStringLiteral("RegionalAwardModule.LoadAwardCombos, DXCCID = ") + QString::number(dxccId));
        const QString path = AwardListPathname(dxccId);
        // A missing file is an expected case: it returns False without an error report, and
        // loadAwardGroup collects the path.
        if (!QFileInfo(path).isFile())
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw platform::Error(75, QStringLiteral("Path/File access error: ") + path);
        const QByteArray bytes = file.readAll();
        // readAll() returns the bytes it got even when reading broke off, so only this test tells
        // a shortened file from a complete one.
        if (file.error() != QFileDevice::NoError)
            throw platform::Error(57, QStringLiteral("Device I/O error: ") + path);
        file.close();

        const auto windows = awardSelectorWindows();
        for (RegionalAwardSelectorWindow* w : windows) {
            w->ensureLoaded();
            w->CodeCombo[dxccId].clear();
            w->NameCombo[dxccId].clear();
        }
        // The linking below selects entries in the lists. Without the flags such a selection could
        // act as a user's pick and write a code into the QSO.
        setAwardIgnoreFlags(true);
        flagsSet = true;
        for (RegionalAwardSelectorWindow* w : windows) {
            // The blank entry goes in first, so a line without a name finds it as its partner in
            // the name list.
            w->CodeCombo[dxccId].addItem(QString());
            w->NameCombo[dxccId].addItem(QString());
        }

        // Parsed once for both windows, so their lists get the same entries in the same order.
        const std::vector<AwardLine> lines = acceptedLines(awardFileLines(bytes));
        for (const AwardLine& line : lines) {
            for (RegionalAwardSelectorWindow* w : windows) {
                w->CodeCombo[dxccId].addItem(line.code);
                w->NameCombo[dxccId].addItem(line.name);
            }
        }
        // Partners, in file order: a later line overwrites an earlier link
        // of the same entry; each list ends on the last line's entry.
        for (const AwardLine& line : lines) {
            for (RegionalAwardSelectorWindow* w : windows) {
                platform::forms::ComboBox& codes = w->CodeCombo[dxccId];
                platform::forms::ComboBox& names = w->NameCombo[dxccId];
                // Looked up only after all entries are in, so the positions stay right. With
                // "A1,Foo" and "B2,Foo", the codes are at 1 and 2 and the first "Foo" at 1: both
                // codes link to 1, and that "Foo" links first to 1, then to 2. Neither search can
                // give -1, as both texts were just added.
                const int c = awardFirstEntry(codes, line.code);
                const int n = awardFirstEntry(names, line.name);
                codes.setListIndex(c);
                names.setListIndex(n);
                codes.setItemData(c, n);
                names.setItemData(n, c);
            }
        }

        // Lets waiting events run while selections are still ignored. Lowering the flags first
        // would let a late selection event through as a pick.
        platform::forms::doEvents();
        setAwardIgnoreFlags(false);
        // Entered only once the lists are filled and linked, so AwardListLoaded stays False for an
        // entity whose loads have all failed.
        loadedAwardLists().insert(dxccId);
        Common::DebugLog(QStringLiteral("RegionalAwardModule.LoadAwardCombos complete"));
        return true;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RegionalAwardModule.LoadAwardCombos"));
        if (flagsSet)
            setAwardIgnoreFlags(false);
        return false;
    }
}

bool AwardListLoaded(qint16 dxccId) { return loadedAwardLists().contains(dxccId); }

bool InitializeDOK(QStringList* missing) {
    try {
        // Compares the number loaded with the table size: with one of the two files absent, 1 is
        // not 2 and the result is False, though the other list remains usable.
        const bool result = loadAwardGroup(kDOKEntities, missing) == kDOKEntities.size();
        Common::DebugLog(QStringLiteral("RegionalAwardModule.InitializeDOK, result = ") + Common::TrueFalseText(result));
        return result;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RegionalAwardModule.InitializeDOK"));
        return false;
    }
}

bool InitializeCQWAE(QStringList* missing) {
    try {
        const bool result = loadAwardGroup(kRegionEntities, missing) == kRegionEntities.size();
        Common::DebugLog(QStringLiteral("RegionalAwardModule.InitializeCQWAE, result = ") + Common::TrueFalseText(result));
        return result;
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RegionalAwardModule.InitializeCQWAE"));
        return false;
    }
}

void UpdateMainWindow(qint16 dxccId, const QString& code) {
    try {
        Common::DebugLog(QStringLiteral("RegionalAwardModule.UpdateMainWindow"));
        ItemBoxesLink& main = Link<ItemBoxesLink>::current();
        // Tested before anything is written, so a locked QSO keeps both its text and its modified
        // state.
        if (main.GetEditVisible())
            return;
        // The -1 never reaches the box lookup, since an entity of neither kind returns first.
        int item = -1;
        if (IsDOKEntity(dxccId))
            item = Item::APP_Varnoke_DOK;
        else if (IsRegionEntity(dxccId))
            item = Item::APP_Varnoke_REGION;
        else
            return;
        // The code is written as it is, so an empty one replaces the old text. The item is marked
        // next, then the QSO as a whole.
        main.Fieldbox()[item].setText(code);
        CorvelModule::SetFieldModified(item, true, true);
        CorvelModule::SetModified(true, QStringLiteral("RegionAwardModule.UpdateMainWindow, DXCCID = ") +
                                            QString::number(dxccId));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RegionalAwardModule.UpdateMainWindow"));
    }
}

// Unlike UpdateMainWindow, this tests no edit lock and marks nothing modified; it only sets the
// text of the box.
void UpdateCaptureWindow(qint16 dxccId, const QString& code) {
    try {
        CaptureItemsLink& c = Link<CaptureItemsLink>::current();
        if (IsDOKEntity(dxccId))
            c.DOK().setText(code);
        else if (IsRegionEntity(dxccId))
            c.Region().setText(code);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("RegionalAwardModule.UpdateCaptureWindow"));
    }
}

} // namespace RegionalAwardModule
