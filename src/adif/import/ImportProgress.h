#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

// The window that shows a running file import's counts and problems. The
// operator's close hides it; the Import tab's Stats button shows it again
// with the last import's counts and problems.
class ImportProgress : public platform::forms::Form {
public:
    using Label = platform::forms::Label;

    ImportProgress();

    Label ImportStartLabel{client(), QStringLiteral("started:")};
    // The times and counts are empty until an import writes them.
    Label ImportStartTime{client()};
    // 6 processed, 0 duplicates, 1 truncated, 2 illegals, 3 imported.
    platform::forms::ControlArray<Label> ImportLabel;
    Label ImportRecordsProcessed{client()};
    Label ImportDuplicatesIgnored{client()};
    Label ImportTruncatedFields{client()};
    Label ImportIllegalsIgnored{client()};
    Label ImportRecordsImported{client()};
    Label ImportCompleteLabel{client(), QStringLiteral("completed:")};
    Label ImportCompleteTime{client()};
    // The file's header and the import's problems; read-only to the operator.
    platform::forms::TextBox ImportReport{client(), true};

    // An import starts: every count "0", no completion time, an empty box.
    void ResetCounts();
    // The counts of importState().
    void ShowCounts();
    // Appends a line and CR LF, the caret after it.
    void AppendReportLine(const QString& line);

private:
    void Form_Load();
    void Form_QueryUnload(int& cancel, int unloadMode);
    void ImportReport_KeyPress(int& keyAscii);
};

// A time as the imports write it into the window: the locale's short date,
// the UTC time with seconds (a file import) or without (an import command),
// then " Z".
QString ImportTimeText(double when, bool seconds);
// The widest text a time label of the window gets in the running locale: a
// time of any month, or one of the words an import ends with instead
// ("aborted", "program error", "disk full", "disk error").
QString WidestImportTimeText(const platform::forms::Label& label);

// The one import progress window (made when first used).
ImportProgress& importProgress();
bool importProgressExists();
