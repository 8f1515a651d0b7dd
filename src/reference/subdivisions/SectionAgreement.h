#pragma once

#include <QString>

// Whether a US state or Canadian province and an ARRL/RAC section agree, and
// the area of a section, from the fixed rules and the QTH definitions.
namespace CorvelModule {

// "PAC" only with "HI", "MDC" only with "MD" or "DC"; otherwise a QTH
// definition must hold that state with that section.
bool ValidStateSectionAbbrev(const QString& state, const QString& section);
// "NB", "NL", "NS", "PE" equal to the province, "TER" with "NT" or "NU", "YUK"
// with "YT", never "MAR", "GTA" or "NTS"; otherwise a QTH definition must hold
// that province with that section.
bool ValidProvinceSectionAbbrev(const QString& province, const QString& section);
// "U" for a US section, "C" for a Canadian one, from the QTH definitions;
// empty when the section is not among them.
QString DeduceArea(const QString& section);

} // namespace CorvelModule
