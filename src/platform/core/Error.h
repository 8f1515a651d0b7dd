#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A failure raised by a stand-in layer: the number the rest of the program
// tests (a database engine number, a runtime error number) and its text.
class Error : public std::runtime_error {
public:
    Error(int number, const QString& description);
    int number() const { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

} // namespace platform
