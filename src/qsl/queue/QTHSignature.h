#pragma once

#include "qsl/queue/QSLQueueFields.h"

#include <QChar>
#include <QString>

#include <array>
#include <initializer_list>

// The QTH signature of a queue entry: its CITY, COUNTY, STATE, COUNTRY and
// POSTALCODE, each trimmed, in this order, joined with U+001F. Kept (b): run
// together with no separator, "AB" and "" agreed with "A" and "B", and two
// different addresses shared one card or label. Letter case stays as stored; callers
// that compare signatures upper-case them. Entries share a card or label, an
// address and an incidence group only when their signatures agree.
namespace DXQSLModule {

inline constexpr QChar kQTHSignatureSeparator = QChar(0x1f);

inline QString JoinQTHSignature(std::initializer_list<QString> parts) {
    QString out;
    bool first = true;
    for (const QString& part : parts) {
        if (!first)
            out += kQTHSignatureSeparator;
        out += part.trimmed();
        first = false;
    }
    return out;
}

// The signature of an entry's five address items, given by a reader of the
// queue field (index as in QueueField) as text.
template <class FieldText>
QString QTHSignatureFrom(const FieldText& text) {
    return JoinQTHSignature({text(QueueField::CITY), text(QueueField::COUNTY), text(QueueField::STATE),
                             text(QueueField::COUNTRY), text(QueueField::POSTALCODE)});
}

template <size_t N>
QString QTHSignatureOf(const std::array<QString, N>& entry) {
    return QTHSignatureFrom([&entry](int field) { return entry[static_cast<size_t>(field)]; });
}

// The destination of an incidence group: the QSL route (manager) and the
// QTH signature.
inline QString DestinationSignature(const QString& via, const QString& qthSignature) {
    return via.trimmed() + kQTHSignatureSeparator + qthSignature;
}

} // namespace DXQSLModule
