/*
 * Matches import tags and column names against the operator's user-defined items.
 * SetImportUDFADIFFlag copies captions and ADIF marks into the shared ImportState, and the
 * look-ups read only that copy, so it has to run first and later changes of a caption go unseen
 * until it runs again. Captions are stored in lower case and compared exactly, so the text passed
 * in must be in lower case too.
 */
#include "adif/import/UserItemTags.h"

#include "adif/import/ImportState.h"
#include "adif/import/UserItemADIFLink.h"
#include "common/ErrorLog.h"
#include "logdb/Items.h"

namespace ADIF {

void SetImportUDFADIFFlag() {
    ImportState& s = importState();
    try {
        s.ImportUDFADIF = false;
        UserItemADIFLink& link = Link<UserItemADIFLink>::current();
        for (int i = 0; i < kUserItemCount; ++i) {
            s.UserItemCaption[static_cast<size_t>(i)] = link.UserItemCaption(i).toLower();
            s.UserItemADIF[static_cast<size_t>(i)] = link.UserItemADIF(i);
            if (s.UserItemADIF[static_cast<size_t>(i)])
                s.ImportUDFADIF = true;
        }
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("ADIF.SetImportUDFADIFFlag"));
    }
}

bool ImportUDFADIFFlag() { return importState().ImportUDFADIF; }

int UserItemForADIFName(const QString& fieldName) {
    const ImportState& s = importState();
    if (!s.ImportUDFADIF || fieldName.isEmpty())
        return -1;
    const bool pota = fieldName == QLatin1String("pota_ref");
    for (int i = 0; i < kUserItemCount; ++i) {
        // An item that is not marked is passed over even if its caption fits; UserItemForCaption
        // does not look at the marks.
        if (!s.UserItemADIF[static_cast<size_t>(i)])
            continue;
        const QString& caption = s.UserItemCaption[static_cast<size_t>(i)];
        if (caption == fieldName || (pota && caption == QLatin1String("pota")))
            return Item::FirstUserDefined + i;
    }
    return -1;
}

int UserItemForCaption(const QString& caption) {
    // Without this test an empty name would match the first item that has no caption.
    if (caption.isEmpty())
        return -1;
    const ImportState& s = importState();
    for (int i = 0; i < kUserItemCount; ++i)
        if (s.UserItemCaption[static_cast<size_t>(i)] == caption)
            return Item::FirstUserDefined + i;
    return -1;
}

} // namespace ADIF
