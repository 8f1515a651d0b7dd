#pragma once

#include <QString>
#include <QtGlobal>

// Reading the number items' texts as the item boxes hold them.
namespace CorvelModule {

// The locale-aware conversions: a text that is not a number of the type
// (an empty text, letters, a value out of range) gives 0, 0 or -1. A long
// rounds a fraction to the nearest integer, an exact half to the even one.
double ParseDouble(const QString& text);
float ParseSingle(const QString& text);
qint32 ParseLong(const QString& text);

// The same conversions telling whether the text converts.
bool TextToDouble(const QString& text, double& value);
bool TextToSingle(const QString& text, float& value);
bool TextToLong(const QString& text, qint32& value);
bool TextToInteger(const QString& text, qint16& value);

} // namespace CorvelModule
