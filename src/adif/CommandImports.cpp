/*
 * Puts the command's text into the shared import state and runs Parse until the buffer is empty,
 * then enables the logging controls if the recordset holds rows. The record is cleared before the
 * first tag, so nothing from an earlier import mixes in. An exception is reported with the last
 * step reached and goes no further.
 */
#include "adif/CommandImports.h"

#include "adif/AdifParse.h"
#include "adif/ImportState.h"
#include "common/ErrorLog.h"
#include "logdb/CurrentQSOLink.h"
#include "logdb/LogFile.h"
#include "logdb/QSOEditState.h"

namespace ADIF {

namespace {

// A recordset that fails when asked counts as holding nothing.
bool holdsQSOs(dao::Recordset& rs) {
    try {
        return rs.isOpen() && rs.recordCount() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void Process(const QString& text, dao::Recordset& rs, bool external) {
    int state = 1;
    try {
        if (holdsQSOs(rs)) {
            state = 2;
            if (!Link<CurrentQSOLink>::current().ValidFields(false) && rs.editMode() != dao::EditMode::None) {
                state = 4;
                rs.cancelUpdate();
            }
        }
        ImportState& s = importState();
        s.NewMyQTHDefined = false;
        s.InputBuffer = text;
        state = 5;
        ClearRecord();
        state = 7;
        // This loop ends because each Parse call takes something off the front of the buffer.
        while (!s.InputBuffer.isEmpty()) {
            state = 8;
            Parse(rs, false, false, ImportMode::Record, external);
        }
        if (holdsQSOs(rs)) {
            state = 9;
            CorvelModule::EnableLogActions(true, QString(), false);
            state = 10;
            Link<CurrentQSOLink>::current().SetFieldEnable(true);
        }
        state = 11;
        CorvelModule::UpdateCaption(QString());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.Process; state = ") + QString::number(state));
    }
}

} // namespace ADIF
