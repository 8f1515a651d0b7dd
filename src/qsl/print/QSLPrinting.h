#pragma once

#include <QString>
#include <QtGlobal>

// QSL cards and QSL labels printed from the queue, and the job mode that the
// card and label layouts read. The jobs (qsl/print/QSLPrintJob.h) draw on a
// platform/print job for the printer chosen for cards or labels in the QSL
// configuration window, with its paper size, bin and quality; the built-in
// "PDF file" printer writes into the report folder. Each printed entry is
// stamped with today's UTC date in QSL_DATE, and only once the job has
// finished and written its output, so that Update Log marks sent exactly
// what was printed.
namespace DXQSLModule {

// The destination of the print or upload job that runs or ran last (0 when
// the program starts); written by PrintQSLQueue and SetQSLMode only.
qint16 GetQSLJobMode();
void SetQSLMode(qint16 mode);

// The text printer's "unable to print text: " message is shown once per
// job; the dispatch clears the flag at each job's start.
bool GetPrintTextErrorShown();
void SetPrintTextErrorShown(bool shown);

// Cards for job modes 0 (QSL cards) and 8 (reply cards); labels for 1
// (3-column), 2 (2-column) and 7 (single). With "Print Preview" ticked the
// sheets go to the print preview window, and nothing is stamped until it
// prints them. Returns the number of entries stamped.
int PrintQSLCards();
int PrintQSLLabels();

// Tells the operator, in the message window, where the built-in printer put
// a job's document ("QSL cards", "Address Labels"): written, or as the
// print preview that is opened.
void TellPrintFile(const QString& what, const QString& path, bool preview);

// The printer chosen for cards or labels ("" for none), through Options::.
QString QSLCardPrinter();
QString QSLLabelPrinter();

} // namespace DXQSLModule
