#pragma once

#include <QString>

// The CQ DX Marathon's countries as its progress table names them.
namespace MarathonProgressTableDefinitions {

// The name of the CQ country whose region code is given (compared without
// regard to case), from the CQ-WAE regions; "" for an unknown or empty code.
QString GetMarathonCountryName(const QString& regionCode);

} // namespace MarathonProgressTableDefinitions
