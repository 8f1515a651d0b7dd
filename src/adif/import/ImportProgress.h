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

// The one import progress window (made when first used).
ImportProgress& importProgress();
bool importProgressExists();
