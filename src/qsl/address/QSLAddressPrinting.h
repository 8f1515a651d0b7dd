#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::print {
class DrawSurface;
}

// Addresses of the QSL queue and self-addressed envelopes and labels: the
// address report (a text file in the report folder), envelopes and address
// labels for the queued cards, and the operator's own address for return
// cards.
//
// The three walk the queue in one order (DXCC_SORT, DEST_SORT, OPERATOR,
// CALL, MYQTHID, QSO_BEGIN) and take an entry's address line by line
// (AddressLines). Envelopes print on the envelope printer and address labels
// on the label printer chosen in the QSL configuration window, with the size,
// bin and quality chosen there (the built-in "PDF file" printer writes a PDF
// file into the report folder). Their geometry is the envelope and address
// label options of that window (section "QSL"), read through Options::.
namespace DXQSLModule {

// The lines of an address: CR LF, CR and LF each end a line. An empty line
// with more text after it comes out as one blank, an empty line at the end is
// dropped. A non-empty appendText goes after ", " on the first line of an
// address of more than one line. Lines are as stored (untrimmed).
QStringList AddressLines(const QString& address, const QString& appendText);

// One queue entry as the address report takes it.
struct AddressReportEntry {
    QString call, stationCall, via, swl, qthSignature;
    QString sentVia;      // upper-cased
    QString uniqueAddress; // upper-cased; Null as ""
    bool enabled = true;
    bool passesSentViaFilter = true;
    bool addressNull = true;
    QString address;
};
struct AddressReportOptions {
    // Only entries marked as their address's one are listed.
    bool oneAddressPerCallsign = false;
    // Consecutive entries of one station and route count as one card.
    bool multipleQSOsPerQSL = false;
    // QSOs a label holds; 0: a group is never split.
    int labelCapacity = 0;
    // The QSL destination is reply cards: the sent-via filter lists all.
    bool replyCards = false;
    bool appendCallsign = false;
};
// The report's text, CR LF lines: the heading with the count of cards, then
// one block per listed entry.
QString AddressReportText(const std::vector<AddressReportEntry>& entries, const AddressReportOptions& options);

// The address report of the queue, written as "<call> QSLAddressReport
// yyyy-mm-dd.txt" into the report folder (UTF-8) and opened. "the QSL Queue
// is empty" with an empty queue; a file that cannot be written is said and
// nothing is opened.
void PrintAddressReport();
// The report's pathname for today (tests).
QString AddressReportPathname();

// An envelope's settings, in inches, as a run takes them once.
struct EnvelopeBlockFont {
    QFont font;
    QColor color;
};
struct EnvelopeSettings {
    double left = 0.25, top = 0.25;
    // The address positions of DX (0) and self-addressed (1) envelopes,
    // counted from the margins; an offset that is no number puts its
    // coordinate at 1.0 (x) or 2.0 (y) inches with no margin.
    double offsetX[2] = {0, 0}, offsetY[2] = {0, 0};
    bool offsetXValid[2] = {false, false}, offsetYValid[2] = {false, false};
    // 0 the DX address, 1 the return address, 2 the own address.
    EnvelopeBlockFont fonts[3];
    bool airmail[2] = {true, true};
    bool upperCase = false;
    bool appendCallsign = false;
};
// The settings from the envelope options; a font setting that is missing
// takes its default with a debug line naming the run (trace).
EnvelopeSettings ReadEnvelopeSettings(const QString& trace);
// One envelope: a DX envelope has the return address (returnLines, already
// expanded) and the DX address lines; a self-addressed one (self) has the
// return lines at its address position.
void DrawEnvelope(platform::print::DrawSurface& surface, const EnvelopeSettings& settings,
                  const QStringList& returnLines, const QStringList& addressLines, bool self);

// The envelopes of the queue's distinct addresses: enabled entries marked as
// their address's one, with an address, neither SWL reports nor sent via the
// bureau or electronically. Nothing with an empty queue. With an entry given
// (its row id: the pop-up menu's own entry), that entry alone, whatever its
// address mark.
void PrintAddressEnvelopes(qint64 onlyEntry = 0);
// count envelopes (0: the QSL tab's batch count) addressed to the operator.
void PrintSelfAddressedEnvelopes(qint16& count);

// An address label sheet (kind 1 3-column, 2 2-column, 3 single) in its
// units (0 inches, 1 millimetres).
struct AddressLabelGrid {
    int kind = 1;
    int units = 0;
    int columns = 1;
    int labelsPerColumn = 1;
    double rowOneOffset = 0;
    double columnOffset[3] = {0, 0, 0};
    double rowHeight = 0;
    double labelWidth = 0;
    double unitsPerInch() const { return units == 1 ? 25.4 : 1.0; }
};
// The grid of the kind from the address label options; false with the
// operator's message when a setting is missing, invalid or too small.
bool ReadAddressLabelGrid(int kind, AddressLabelGrid& grid, QString& message);
// False, with "Invalid 'Labels per column' setting", for a grid of less than
// one label per column (asked after the used-label count).
bool CheckLabelsPerColumn(const AddressLabelGrid& grid, QString& message);
// Where a label's line goes, in the grid's units from the printable area's
// corner: lineCounter is 0.5 for its first line; textHeight in the units.
QPointF AddressLabelLinePosition(const AddressLabelGrid& grid, int row, int column, double lineCounter,
                                 double textHeight, double leftBorder, double topBorder);
// The first label's row and column after used labels; false (with the
// message) when the count is not within one sheet.
bool FirstAddressLabel(const AddressLabelGrid& grid, int used, int& row, int& column, QString& message);

// The labels of the queue's distinct addresses, entries taken as the
// envelopes take them; the sheets after asking how many labels of the QSL
// tab's first sheet are used.
void PrintAddressLabels(qint16 kind, qint64 onlyEntry = 0);
// count labels of the kind (0: the batch count) with the operator's address;
// sheets start after the tab's skip count.
void PrintSelfAddressedLabels(qint16 kind, qint16& count);

// The file the last print job wrote, and its number of pages (tests).
QString LastAddressPrintFile();
int LastAddressPrintPages();
// The texts the last job drew, in order, and the print quality it was
// given (0: the printer's own) (tests).
QStringList LastAddressPrintTexts();
int LastAddressPrintQuality();
void ForgetLastAddressPrint();

// A count box's text read as a 16-bit number: 0 when it is no whole number
// (blanks around it aside) or exceeds 32767.
qint16 CountBoxValue(const QString& text);

} // namespace DXQSLModule
