#pragma once

#include <QString>
#include <QtGlobal>

// The State and County selectors of the main and Capture windows and the
// code, name and oblast lists of the two subdivision selector windows, filled
// from the subdivision tables opened for each window; and the conversion of
// US counties between the logged form ("MA,Middlesex") and the county name
// the Capture window shows.
namespace CorvelModule {

// Each fill clears its lists, adds the empty entry (which sorts first) and
// one entry per row; a leading "#" of a stored code is dropped where noted.
// The State fills and the main selector window's fills report an error when
// their table is empty or not open; the others then stop quietly.
void InitializeMainStateCombo();                      // codes as stored; sets the State marker
void InitializeMainCountyCombo();                     // codes without "#"; sets the County marker
void InitializeMainSubdivisionPrimarySelector();      // codes without "#", names, oblasts "000"
void InitializeMainSubdivisionSecondarySelector();    // codes without "#", names
void InitializeCaptureStateCombo();                   // codes as stored
void InitializeCaptureCountyCombo(qint16 dxccId);     // codes without "#" and without the US state
void InitializeCaptureSubdivisionPrimarySelector();   // codes as stored, names, oblasts "000"
void InitializeCaptureSubdivisionSecondarySelector(); // codes without "#", names

// For Alaska (6), Hawaii (110) and the USA (291): the county without "ST,",
// and "ST,county" (empty for a blank county); other entities unchanged.
QString RemoveStateFromUSCounty(const QString& theCounty, qint16 dxccId);
QString AddStateToUSCounty(const QString& theState, const QString& theCounty, qint16 dxccId);

// An oblast number as the oblast lists show it: three digits ("007"); an
// empty value gives the empty text, a value that is no number stays as it is.
QString OblastEntry(const QString& oblast);

} // namespace CorvelModule
