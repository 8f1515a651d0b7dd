#pragma once

#include <QString>
#include <QtGlobal>

// The TCP service's messages: a command keyword and a parameter text, each
// sent as a tagged field "<command:N>..." and "<parameters:N>...", in either
// order, taken by their declared lengths. One received byte is one character
// of the message; the values are then read as UTF-8 where the peer sent it.
struct TCPMessage {
    QString Command;
    QString Parameters;
};

namespace TCPCommon {

// The value of the field whose tag name (lower case, "<command" or
// "<parameters") first occurs in the message, matched without regard to
// case: the N characters after the ">" (fewer when the message ends first).
// Empty when the tag, its ":" or ">" is missing, the ">" comes first, the
// length is not a number or is 0 or less. A field beyond the first 32,767
// characters, or one whose end would lie beyond them, is empty and reported.
QString TagValue(const QString& message, const QString& tagName);
TCPMessage ParseMessage(const QString& message);

// The text of received bytes held one character per byte: UTF-8 where the
// bytes are well-formed UTF-8, else Windows-1252.
QString DecodeText(const QString& bytes);
// A received message: its fields found and taken by their lengths in bytes,
// as ParseMessage does, then each value decoded (DecodeText).
TCPMessage ReadMessage(const QByteArray& received);

// How much of a field a message holds so far.
enum class FieldState { Absent, Unreadable, Short, Complete };
FieldState GetFieldState(const QString& message, const QString& tagName);
// Both fields there, each with as many characters as it declares.
bool MessageComplete(const QString& message);

// The name of a socket state 0-9 ("Closed" ... "Error"), "unknown: n" otherwise.
QString WinsockStatus(qint16 state);

// Shows the operator how to let the program register its socket component,
// then starts the program's shutdown.
void DisplayMSWINSCKWorkaround();

} // namespace TCPCommon
