#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// A user item definition file (".udif"): one "Key,row,value" line per field
// of the eight definitions, rows 0-7, keys matched without regard to case;
// the value is the rest of the line and may hold commas.
namespace UserItemDefinitionFile {

// The seven keys, in the order a file is written.
enum Key { Caption, Default, Align, Style, Pathname, Initialize, ADIF, KeyCount };
QString KeyName(int key);

// The fields of one row as the file carries them.
struct Row {
    QString caption, defaultValue, align, style, pathname, initialize, adif;
    const QString& field(int key) const;
};

// The file's text: rows 0-7 in order, each its seven keys, CR LF lines,
// UTF-8.
QByteArray Text(const std::array<Row, 8>& rows);

struct Line {
    int key = 0;
    int row = 0;
    QString value;
};

struct Parsed {
    QList<Line> lines; // in file order
    // The first line with a known key and a row above 7 (1-based), 0 when none.
    int badLine = 0;
    QString error;
};
// Reads the lines of a file: a line without two commas, whose row is not a
// whole number (blanks around it allowed) or is negative, or whose key is
// none of the seven is skipped; a known key with a row above 7 makes the
// file bad, and nothing of it is taken.
Parsed Parse(const QStringList& lines);
// 0 or 1 for a box state; -1 for any other text.
int BoxState(const QString& value);

} // namespace UserItemDefinitionFile
