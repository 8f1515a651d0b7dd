#pragma once

#include "adif/export/ExportWriters.h"
#include "logdb/qso/QSORecord.h"

#include <QHash>
#include <QString>

#include <array>

// The record writers of the exports: the ADIF record of styles 0-4, the
// tab-delimited line and the record of the online DXCC submission file.
namespace ADIF {

// The export styles (ExportStyle, the selected option of the Export QSOs tab).
namespace ExportStyleNo {
inline constexpr int Standard = 0;
inline constexpr int ADIF1 = 1;
inline constexpr int LotW = 2;
inline constexpr int EQSL = 3;
inline constexpr int DXBase = 4;
inline constexpr int TabDelimited = 5;
inline constexpr int Cabrillo = 6;
inline constexpr int ClubLog = 7;
inline constexpr int QRZ = 8;
} // namespace ExportStyleNo

// What the record writers read of the options, taken once per export.
struct ExportSettings {
    int style = ExportStyleNo::Standard;
    QString qsoNotes;           // "Append to QSO notes:"
    bool myQTHDetails = false;  // "Export QTH definitions"
    bool useMyQTHeQSLNickname = false;
    std::array<QString, 8> userItemCaption;
    std::array<bool, 8> userItemADIF{};
    MyQTHMap myQTHs;            // loaded when myQTH details are exported and for tab-delimited files
    QHash<qint16, QString> entityNames; // the entity names the export looked up
};
ExportSettings& exportSettings();
// Fills exportSettings() from the options, the user-defined items and the
// log's myQTHs for the style.
void LoadExportSettings(int style, const QString& qsoNotes, bool myQTHDetails);

// The award credits a record carries, each a list of credit names.
struct AwardCredits {
    QString granted;
    QString submitted;
};
// The DXCC credits of a QSO's card and LoTW letters: a card credit granted
// (V, B, M, E) or submitted (S, unless LoTW granted), else LoTW's (V granted,
// S submitted) unless the card was fully granted.
AwardCredits DXCCCredits(const QString& qslRcvd, const QString& lotwRcvd);
// Appends the name to a credit list, after a "," when the list is not empty.
void AddCredit(QString& list, const QString& name);

// Builds the QSO's ADIF record (styles 0-4) in ExportRecordText, "<EOR>"
// included; false (with the failure reported) when it cannot be built.
bool BuildADIFRecord(const QSORecord& qso, const QString& eQSLNickname);
// Builds and writes the record as one line; true when it was written. A
// failure is reported and nothing of the record reaches the file.
bool ExportQSO(const QSORecord& qso, const QString& eQSLNickname);

// The tab-delimited column-name line and the QSO's line (73 columns, no
// line end); the write functions return whether the line was written.
QString TDFHeaderLine();
QString TDFLine(const QSORecord& qso);
// lineEndBefore writes CR LF before the line, in the same write, so that a
// line that cannot be built leaves nothing behind.
bool ExportTDFHeader(bool lineEndBefore = false);
bool ExportTDF(const QSORecord& qso, bool lineEndBefore = false);
// A tab-delimited cell: a tab, then the text with tabs made blanks, CR "|"
// and LF "^".
QString TDFField(const QString& text);
// A tab-delimited frequency: up to six decimals in the user's locale, "" for 0.
QString TDFFrequency(const QString& text);

// The QSO's record of the online DXCC submission file, "<EOR>" at its end
// (built in ExportRecordText); raises what stops it from being made.
QString OnlineDXCCRecord(const QSORecord& qso);
// Writes the QSO's record of the online DXCC submission file to the open
// export file; true when it was written, else the failure is reported.
bool OnlineDXCCExport(const QSORecord& qso);

} // namespace ADIF
