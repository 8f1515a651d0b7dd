#pragma once

#include <QString>
#include <QtGlobal>

// The confirmation level of a QSL-received letter and the letters reports
// and award progress status strings print for a level. The levels are those
// of logdb/qso/QSLStatusRank.h: -1 invalid ("I"), 0 not counted ("X" and every
// unknown text), 1 worked ("", " ", "N", "Q"), 2 requested ("R"), 3
// confirmed ("Y", "S"), 4 entity, 5 entity and band, 6 entity and mode
// verified ("E", "B", "M"), 7 verified ("V"). Callers combining several
// confirmations of a QSO take the highest level.
namespace CorvelModule {

// The level of a QSL-received letter, in any case; nothing is trimmed, so
// two blanks or " Y" give 0.
qint16 GetQSLStatus(const QString& letter);

// Report letters, a requested card counting as worked: W (1, 2), C (3),
// E, B, M, V (4-7); "" for every other level.
QString GetStatusChar(int level);

// Progress status letters, requested and received apart: W 1, R 2, F 3,
// E 4, B 5, M 6, V 7; "" for every other level.
QString GetCallsignStatusChar(int level);

// Confirmations only: C (3), E, B, M, V (4-7); "" for every other level.
QString GetConfirmationStatusChar(int level);

} // namespace CorvelModule
