#pragma once

#include "common/Link.h"

#include <QString>

// What a script asks of the Log Page Display, which the main window keeps:
// its filter (with the SQL filter macros) and its sort (the Needed marks are
// the log batch operation's own, tools/LogBatchSelection.h; the filter and row at the start are kept and put back through
// LogDisplayFilterLink). The main window
// installs its own; until then the neutral bodies filter and sort the
// display's recordset over the open log's QSOs themselves.
class ScriptDisplayLink {
public:
    virtual ~ScriptDisplayLink() = default;
    // The expression's macros expanded and the result applied as the
    // display's filter under "Filter: " and the text; false when the
    // database layer refused it (nothing of it reaches the log).
    virtual bool FilterSQLExpression(const QString& expression);
    // The sort buttons cleared and the display sorted by the expression;
    // false when it was refused (the display is then sorted by QSO_Begin)
    // or the display is empty. The grid's column sort is reset either way.
    virtual bool SortDisplay(const QString& sort);
    // The Log Page Display layout file loaded and applied, as the
    // Configuration window's layout Select does; its errors are the layout's
    // own messages.
    virtual void LoadLayoutFile(const QString& pathname) { layoutFile = pathname; }
    QString filter;
    QString sort;
    QString layoutFile;

protected:
    // The display's recordset opened again over the log's QSOs.
    bool reopen();
};
