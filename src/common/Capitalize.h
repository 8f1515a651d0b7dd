#pragma once

#include <QString>

// Capitalisation of names, QTHs, counties and address lines.
namespace CorvelModule {

// Every word whose letters are all lower case gets its first letter in
// upper case (words end at a blank , ; . : -); a word holding any capital
// is left as typed. Then the fixed correction lists lower small joining
// words and units (" And ", " de La ", "-By-", "The ", ...) and raise
// compass points and codes ("Ne ", "Hi ", "Po ", ...), each entry at its
// first occurrence.
QString CapitalizeFirstLetter(const QString& text);
// The first occurrence of fixed (case-sensitive) in text becomes lower
// (upper) case; text is unchanged when there is none.
void LowerCapitalization(QString& text, const QString& fixed);
void UpperCapitalization(QString& text, const QString& fixed);

} // namespace CorvelModule
