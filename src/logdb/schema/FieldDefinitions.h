#pragma once

#include <QString>
#include <QtGlobal>

// One entry of a definition table of the log's tables: the column's name, its
// size (the width of a Text column) and its field type code (the database
// engine's codes: 1 Boolean, 3 Integer, 4 Long, 6 Single, 7 Double, 8 Date,
// 10 Text, 12 Memo).
namespace CorvelModule {

struct FieldDefinition {
    QString FieldName;
    qint16 FieldSize = 0;
    qint16 FieldType = 0;
};

inline constexpr qint16 kBooleanType = 1;
inline constexpr qint16 kIntegerType = 3;
inline constexpr qint16 kLongType = 4;
inline constexpr qint16 kSingleType = 6;
inline constexpr qint16 kDoubleType = 7;
inline constexpr qint16 kDateType = 8;
inline constexpr qint16 kTextType = 10;
inline constexpr qint16 kMemoType = 12;

} // namespace CorvelModule
