#pragma once

#include <QString>
#include <QStringList>

class ExportQSOsTab;
class ImportQSOsTab;

// The main module's start and end of run: the start values of the modules'
// state, the reference tables and databases every part of the program relies
// on, and the options of the main window's Import QSOs and Export QSOs tabs,
// which live in those tabs' controls during the run and in section
// "Configuration" between runs.
namespace CorvelModule {

// Once per run, from the main window's start-up, before the configuration
// windows load and before any log is opened. Reports its own failures.
void Initialize();
// Once per run, from the closing sequence while the main window is still
// loaded: closes the membership databases and stores the Import and Export
// options. Reports its own failures.
void Terminate();

// Restores the Import and Export options into the tabs' controls
// (Initialize's step 8); a control that refuses a value throws.
void RestoreImportExportOptions(ImportQSOsTab& importTab, ExportQSOsTab& exportTab);
// Stores every Import and Export option from the controls, one write per
// key in the fixed order; throws at the first failure.
void SaveImportExportOptions(ImportQSOsTab& importTab, ExportQSOsTab& exportTab);
// The keys, in the order they are restored and in the order they are saved.
QStringList ImportExportOptionKeys();
QStringList ImportExportOptionSaveOrder();

// The registry keys chosen for the two options whose keys are ours to name:
// import style 10 (a logger that writes PH for SSB) and the "Append to
// Comment" check box (its text keeps "AppendComment").
inline const QString kImportStyle10Key = QStringLiteral("PHForSSBImport");
inline const QString kAppendCommentCheckKey = QStringLiteral("AppendCommentCheck");

} // namespace CorvelModule
