/*
 * Keeps one band table for the whole program and answers which band holds a frequency. Loading
 * resets the rows, the SUBMM threshold and the cache, then parses the file line by line; each
 * accepted row claims its whole-MHz cache slots and joins the table. A lookup tests the threshold
 * first, then the slot of the rounded frequency, and scans the rows only when no slot answers.
 * Loader and lookup share theBandTable without a lock, so they rely on not running at the same
 * time.
 */
#include "reference/BandTable.h"

#include "common/ErrorLog.h"
#include "platform/core/Error.h"
#include "platform/sys/Paths.h"
#include "platform/ui/Dialogs.h"
#include "reference/ReferenceFiles.h"

#include <QFile>

#include <cmath>
#include <limits>

namespace CorvelModule {

namespace {

// The band table as loaded (the module's one state).
BandTableData theBandTable;

// The failure of a band row cut short by the end of the file.
constexpr int kBandFileInputPastEnd = 62;

// A frequency or edge as the debug lines show it.
QString bandNumberText(double d) {
    // Fifteen significant digits hide binary rounding noise, so 14.35 prints as 14.35. Very large
    // values take an exponent, shown as 1E+20.
    QString s = QString::number(d, 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

// One line split into values the way a sequential-file input of
// comma-delimited fields reads them: blanks before a value are skipped, a
// value may be enclosed in double quotation marks (and may then hold
// commas), trailing blanks of an unquoted value are dropped.
QStringList bandFileFields(const QString& line) {
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    // Each pass reads one value and leaves i after its comma, or at n + 1 when no comma is left,
    // which ends the loop. For 'A, 14,15' the passes give "A", "14" and "15". A comma at the very
    // end leaves i equal to n, so one more pass adds an empty last field.
    for (;;) {
        while (i < n && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
            ++i;
        QString value;
        if (i < n && line[i] == QLatin1Char('"')) {
            // A quotation mark that is never closed takes the rest of the line as its value. Text
            // between a closing mark and the next comma is dropped.
            const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
            value = close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
            i = close < 0 ? n : close + 1;
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            i = comma < 0 ? n + 1 : comma + 1;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            value = (comma < 0 ? line.mid(i) : line.mid(i, comma - i));
            while (!value.isEmpty() && value.back().isSpace())
                value.chop(1);
            i = comma < 0 ? n + 1 : comma + 1;
        }
        fields << value;
        if (i > n)
            return fields;
    }
}

bool toBandEdge(const QString& text, double& edge) {
    bool ok = false;
    edge = text.trimmed().toDouble(&ok); // "." is the decimal separator whatever the locale
    return ok && std::isfinite(edge);
}

// Whole MHz, halves to the even neighbour.
double roundToMHz(double f) { return std::nearbyint(f); }

// Puts the row into the cache slots its rounded edges span within 1..54; a
// slot already taken gives the cache up for this run.
void claimCacheSlots(const BandTableEntry& row) {
    if (!theBandTable.FastFreqBandCacheEnabled || !(row.UpperEdge < 2147483647.0))
        return;
    // A row from 14 to 14.35 claims slot 14 alone, and one from 50 to 54 claims slots 50 to 54.
    // Rows outside the cached range claim nothing: 144 to 148 gives from = 144 and to = 54, so the
    // loop body never runs.
    const double from = std::max(roundToMHz(row.LowerEdge), 1.0);
    const double to = std::min(roundToMHz(row.UpperEdge), static_cast<double>(kFreqBandCacheSlots));
    for (int i = static_cast<int>(from); i <= to; ++i) {
        FreqBandCacheSlot& slot = theBandTable.FastFreqBandCache[static_cast<size_t>(i)];
        if (!slot.BandName.isEmpty()) {
            // A slot can answer for one band only. With rows 1.8 to 2 and 2.1 to 2.3, both round
            // to slot 2, so lookups must scan the table until the next load turns the cache on
            // again.
            theBandTable.FastFreqBandCacheEnabled = false;
            Common::DebugLog(QStringLiteral("   FastFreqBandCache disabled, more than one band in slot ") +
                             QString::number(i));
            return;
        }
        slot = {row.BandName, row.LowerEdge, row.UpperEdge};
    }
}

void readBandFile(const QString& pathname) {
    const QStringList lines = ReadTextLines(pathname);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (line.trimmed().isEmpty())
            continue;
        // The limit is tested only when another non-blank line turns up, so a file with exactly
        // kMaxBands rows loads without a log entry.
        if (theBandTable.count() >= kMaxBands) {
            Common::WriteErrorLog(QStringLiteral("More than ") + QString::number(kMaxBands) +
                                  QStringLiteral(" band definitions found in ") + pathname);
            return;
        }
        const QStringList fields = bandFileFields(line);
        if (fields.size() < 3) {
            // What follows decides how a short row is treated: with more text below, it is logged
            // and skipped; as the last content of the file, it raises the end-of-file error.
            // loadBands reports that error, and the rows already read stay in the table.
            bool moreContent = false;
            for (qsizetype k = n + 1; k < lines.size() && !moreContent; ++k)
                moreContent = !lines[k].trimmed().isEmpty();
            if (!moreContent) // the last row is cut short by the end of the file
                throw platform::Error(kBandFileInputPastEnd, QStringLiteral("Input past end of file"));
            Common::WriteErrorLog(
                QStringLiteral("CorvelModule.InitializeBandArray ignoring incomplete band definition: ") + line);
            continue;
        }
        BandTableEntry row;
        if (!toBandEdge(fields[1], row.LowerEdge) || !toBandEdge(fields[2], row.UpperEdge)) {
            Common::WriteErrorLog(QStringLiteral("CorvelModule.InitializeBandArray ignoring band definition with an "
                                                 "edge that is not a number: ") +
                                  line);
            continue;
        }
        Common::DebugLog(QStringLiteral("CorvelModule.InitializeBandArray ") + fields[0] + QLatin1Char(' ') +
                         bandNumberText(row.LowerEdge) + QLatin1Char(' ') + bandNumberText(row.UpperEdge));
        row.BandName = fields[0].toUpper();
        // The name is already in upper case here, so the row is recognised however the file writes
        // it. If there are several such rows, the last one sets the threshold.
        if (row.BandName == QLatin1String("SUBMM"))
            theBandTable.SUBMMThreshold = row.LowerEdge;
        claimCacheSlots(row);
        theBandTable.rows.push_back(row);
    }
}

void loadBands(const QString& pathname) {
    Common::DebugLog(QStringLiteral("CorvelModule.InitializeBandArray: start"));
    // An earlier load may have turned the cache off because of a clash, so it is turned on again
    // before the new rows claim their slots. The slots must be emptied too, or the old bands would
    // look like clashes.
    theBandTable.FastFreqBandCacheEnabled = true;
    ClearFreqBandCache();
    theBandTable.rows.clear();
    // Without a band file the threshold keeps its default too, so that only
    // frequencies above it answer "SUBMM".
    theBandTable.SUBMMThreshold = kDefaultSUBMMThreshold;
    if (!QFile::exists(pathname)) {
        Common::WriteErrorLog(QStringLiteral("Missing band definition file in ") + pathname);
        platform::Dialogs::current().msgBox(QStringLiteral("the band definition file ") + pathname +
                                            QStringLiteral(" is missing, and must be replaced for correct operation"));
        return;
    }
    try {
        Common::DebugLog(QStringLiteral("CorvelModule.InitializeBandArray: reading from ") + pathname);
        readBandFile(pathname);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeBandArray, BandFilename = ") + pathname);
    }
}

} // namespace

void ResetBandTableState() { theBandTable = BandTableData{}; }

const BandTableData& BandTable() { return theBandTable; }

double GetFrequencyForBand(const QString& band) {
    // The comparison is case-sensitive and the stored names are upper case, so a caller must pass
    // the name in upper case; "20m" gives 0.
    for (const BandTableEntry& row : theBandTable.rows)
        if (row.BandName == band)
            return row.LowerEdge;
    return 0;
}

void InitializeBandArray() {
    loadBands(ReferenceFile(QStringLiteral("Bands.txt"), QStringLiteral("DefaultBands.txt")));
}

void LoadBandTable(const QString& pathname) {
    if (pathname.isEmpty())
        InitializeBandArray();
    else
        loadBands(pathname);
}

void ClearFreqBandCache() {
    try {
        for (FreqBandCacheSlot& slot : theBandTable.FastFreqBandCache)
            slot = FreqBandCacheSlot{};
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.ClearFreqBandCache"));
    }
}

QString GetBandNameForFreq(double theFreq) {
    // Marks the step reached, for the error report: 1 rounded, 2 cache on, 3 slot filled, 4 table
    // scan, 5 row matched, 6 slot being stored, 7 returning. found is declared outside the try
    // block so that the handler can still return a band matched before the failure.
    int state = 0;
    QString found;
    try {
        if (theFreq == 0)
            return QString();
        if (theFreq > theBandTable.SUBMMThreshold)
            return QStringLiteral("SUBMM");
        const double rounded = roundToMHz(theFreq);
        // Converting a double outside the int range is undefined, so such values are answered
        // before the cast. NaN fails both comparisons and is turned away here too.
        if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
            return QString();
        const int slotIndex = static_cast<int>(rounded);
        state = 1;
        int storeSlot = 0;
        if (slotIndex >= 1 && slotIndex <= kFreqBandCacheSlots) {
            const FreqBandCacheSlot& slot = theBandTable.FastFreqBandCache[static_cast<size_t>(slotIndex)];
            if (theBandTable.FastFreqBandCacheEnabled) {
                state = 2;
                if (!slot.BandName.isEmpty()) {
                    state = 3;
                    // A filled slot gives the final answer, without a scan. If slot 14 holds 14 to
                    // 14.35, then 14.2 gets its name, while 14.4 also rounds to 14 and gets an
                    // empty one. This rests on claimCacheSlots turning the cache off whenever two
                    // bands claim the same slot.
                    return slot.LowerEdge <= theFreq && theFreq <= slot.UpperEdge ? slot.BandName : QString();
                }
            }
            // Stays 0 for frequencies that round outside 1 to 54, which tells the scan below not
            // to store its result.
            storeSlot = slotIndex;
        }
        state = 4;
        for (const BandTableEntry& row : theBandTable.rows) {
            if (row.LowerEdge <= theFreq && theFreq <= row.UpperEdge) {
                state = 5;
                found = row.BandName;
                if (storeSlot) {
                    state = 6;
                    theBandTable.FastFreqBandCache[static_cast<size_t>(storeSlot)] = {row.BandName, row.LowerEdge,
                                                                               row.UpperEdge};
                }
                state = 7;
                return found;
            }
        }
        Common::DebugLog(QStringLiteral("CorvelModule.GetBandNameForFreq ") + bandNumberText(theFreq) +
                         QStringLiteral(" :  band not found"));
        return QString();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("CorvelModule.GetBandNameForFreq, State = ") + QString::number(state) +
                                   QStringLiteral(", theFreq = ") + bandNumberText(theFreq));
        return found;
    }
}

} // namespace CorvelModule
