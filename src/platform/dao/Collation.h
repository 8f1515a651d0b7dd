#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

struct sqlite3;

// The one collation under which every text column, index, comparison and sort
// of the database layer compares text: case is ignored for every letter
// (Unicode simple case folding, so ä = Ä and Σ = σ), accents stay apart
// (a ≠ ä), and text sorts by its folded code points (for ASCII text the order
// of SQLite's NOCASE). Like folds case the same way, so `=`, Like, Seek, sorts
// and unique keys agree. It is registered on every connection the layer
// opens; a program that does not register it cannot compare, sort or index the
// text columns of files the layer writes.
namespace dao {
inline constexpr const char* kTextCollation = "JETNOCASE";
// The collation SQLite itself knows, which older files of the layer used.
inline constexpr const char* kOlderTextCollation = "NOCASE";

// The collation's order: negative, 0 or positive.
int compareText(QStringView a, QStringView b);
// The text case folded as the collation folds it: two texts the collation
// finds equal have equal folds, and texts with equal folds are equal.
QString foldText(QStringView text);
int compareTextUtf8(QByteArrayView a, QByteArrayView b);
// Registers the collation on one connection.
void registerTextCollation(sqlite3* db);
} // namespace dao
