#pragma once

#include <QPageSize>
#include <QString>

#include <span>

// The paper sizes by their codes: the platform's numbers of paper sizes (the
// Windows DMPAPER values that QPageSize knows as windowsId), 256 for a size
// the printer's own settings give. Size selectors offer codes below 1024.
namespace platform::print {

struct StandardPaperSize {
    int code;
    const char* name;
};

constexpr int kUserDefinedPaper = 256;
constexpr int kPaperCodeLimit = 1024;

// The 42 standard sizes, by code: the names the size selectors show.
std::span<const StandardPaperSize> standardPaperSizes();
// The standard name of a code, empty when the code has none.
QString standardPaperName(int code);
// The page size of a code; invalid for 256 and codes Qt does not know.
QPageSize pageSizeForCode(int code);
// The code of a page size: its windowsId, 256 for a size without one.
int paperCodeOf(const QPageSize& size);

} // namespace platform::print
