#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// Reading a QTH text (the words a QSO or a callbook gives for where a
// station is) for an entity, against the QTH definitions.
namespace CorvelModule {

struct ParsedQTH {
    bool Valid = false;
    QString QTHState, QTHProvince, QTHSection, QTHGrid, QTHCQ, QTHITU, QTHCont, QTHText;
};

inline constexpr int kMaxQTHTokens = 80;

struct QTHToken {
    QString TokenText;
    int TokenKind = 0; // 1 word, 2 decimal number, 3 whole number, 4 grid square
    int TokenStart = 0; // first and last character, counted from 1
    int TokenEnd = 0;
};

struct QTHTokenList {
    int TokenCount = 0;
    std::vector<QTHToken> Tokens; // TokenCount entries
};

// The row of the QTH definitions whose key is exactly the text; -1 for none.
qint16 FindQTH(const QString& key);
// Separates tokens: blank : , + - > < = (also 128 above each, as 160 for a
// no-break space).
bool IsDelim(QChar c);
// Cuts the text into at most 80 tokens.
void Parse(const QString& text, QTHTokenList& tokens);
// The zone of a province or state that spans two, from the grid square's
// centre; "" without a grid square or for any other province or state.
QString DeduceCQZone(const QString& province, const QString& grid);
QString DeduceITUZone(const QString& state, const QString& province, const QString& grid);

// For the USA and Canada the text's words are looked up in the QTH
// definitions (state or province, section, zones) and its first grid square
// is taken; Alaska, Hawaii and the other US possessions give their fixed
// values; every other entity only a grid square written in the text. A
// zone marked "*" is deduced from the grid square (the text's own, else the
// one given).
ParsedQTH ParseQTH(const QString& qthText, qint16 dxccId, const QString& grid);

} // namespace CorvelModule
