/*
 * Keeps two start-up tables in one file-local object: the QTH definitions read from a text file
 * and a fixed list of province codes. The two Initialize functions fill it, and the readers hand
 * out copies by row or index, with an empty value outside the range. Until the loaders have run,
 * the count is 0 and every abbreviation is empty.
 */
#include "reference/locations/QTHArrays.h"

#include "common/ErrorLog.h"
#include "platform/sys/Paths.h"

#include <QFile>
#include <QTextStream>
#include <array>
#include <vector>

namespace {

// The QTH definitions and the province abbreviations, as start-up reads them.
struct QTHArraysState {
    std::vector<CorvelModule::QTHDefinition> qthDefinitions;
    // One slot more than there are provinces, so that the index runs from 1 to 13; slot 0 stays
    // empty.
    std::array<QString, CorvelModule::kProvinceCount + 1> provinceAbbreviations;
};

QTHArraysState qthArrays;

// The items of one definition line.
QStringList definitionItems(const QString& line) {
    // Quote marks are dropped and a comma between them is kept as text. An item that held a quote
    // keeps its blanks, so AB, "x, y" gives AB and x, y.
    QStringList items;
    QString item;
    bool quoted = false;
    bool wasQuoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            wasQuoted = true;
        } else if (c == QLatin1Char(',') && !quoted) {
            items << (wasQuoted ? item : item.trimmed());
            item.clear();
            wasQuoted = false;
        } else {
            item += c;
        }
    }
    // The last item has no comma after it, so it is added here; a line ending in a comma thus
    // yields an empty last item.
    items << (wasQuoted ? item : item.trimmed());
    return items;
}

} // namespace

namespace CorvelModule {

void InitializeQTHArrays() {
    qthArrays.qthDefinitions.clear();
    const QString pathname =
        platform::sys::readablePath(QStringLiteral("Databases/QTH.txt"));
    try {
        QFile file(pathname);
        if (!file.exists()) {
            Common::WriteErrorLog(QStringLiteral("Missing QTH definition file in ") + pathname);
            return;
        }
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("QTH.txt cannot be read");
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.trimmed().isEmpty())
                continue;
            // Tested before the row is added: the 121st non-blank line ends the load and the first
            // 120 rows stay.
            if (static_cast<int>(qthArrays.qthDefinitions.size()) == kMaxQTHDefinitions) {
                Common::WriteErrorLog(QStringLiteral("More than ") + QString::number(kMaxQTHDefinitions) +
                                      QStringLiteral(" QTH definitions found in ") + pathname);
                return;
            }
            const QStringList items = definitionItems(line);
            if (items.size() < 7)
                throw std::runtime_error("QTH.txt: a definition with fewer than seven items");
            // Rows are kept in file order, unsorted, though FindQTH's binary search needs
            // ascending keys. Items after the seventh are ignored.
            qthArrays.qthDefinitions.push_back({items[0], items[1], items[2], items[3], items[4], items[5], items[6]});
        }
    } catch (const std::exception& e) {
        // Rows read before the failure stay in the table.
        Common::ReportError(e, QStringLiteral("CorvelModule.InitializeQTHArrays"));
    }
}

qint16 QTHDefinitionCount() { return static_cast<qint16>(qthArrays.qthDefinitions.size()); }

QTHDefinition QTHDefinitionRow(int row) {
    const auto& rows = qthArrays.qthDefinitions;
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row] : QTHDefinition{};
}

void InitializeProvinceAbbrevArray() {
    const char* codes[kProvinceCount] = {"AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "QC", "SK", "PE", "YT"};
    for (int i = 0; i < kProvinceCount; ++i)
        qthArrays.provinceAbbreviations[i + 1] = QString::fromLatin1(codes[i]);
}

void ResetQTHArraysState() { qthArrays = QTHArraysState{}; }

QString ProvinceAbbreviation(int index) {
    return index >= 1 && index <= kProvinceCount ? qthArrays.provinceAbbreviations[index] : QString();
}

} // namespace CorvelModule
