/*
 * Fills three combo boxes in one walk over the DXCC table: each gets a blank entry with item data
 * 0, then one entry per row with the same country code as item data in all three. The texts shown
 * are saved before the boxes are cleared, and ReselectEntry puts them back after the fill. The
 * longest entity name met on the way is kept in file-level state, which GetMaxDXCCEntityNameLength
 * reads.
 */
#include "reference/entities/EntitySelectors.h"

#include "common/ErrorLog.h"
#include "logdb/links/ItemBoxesLink.h"
#include "logdb/Items.h"
#include "platform/dao/jet/Vba.h"
#include "reference/CaptureItemsLink.h"
#include "reference/entities/EntityDatabase.h"
#include "reference/MainSelectorsLink.h"
#include "reference/RefDbHelpers.h"
#include "reference/SelectorNotices.h"

#include <functional>
#include <vector>

namespace CorvelModule {

namespace {
// What the entity selectors' fill keeps.
struct EntitySelectorsState {
    qint16 maxDXCCEntityNameLength = 0;
};

EntitySelectorsState entitySelectors;
} // namespace

void InitializeDXCCCombo() {
    try {
        platform::forms::ComboBox& prefixItem = Link<ItemBoxesLink>::current().Fieldcombo()[Item::DXCCPrefix];
        platform::forms::ComboBox& names = Link<MainSelectorsLink>::current().DXCCEntityCombo();
        platform::forms::ComboBox& capturePrefix = Link<CaptureItemsLink>::current().DXCC();
        // Filled again (a recompute), each selector shows what it showed:
        // the entry is selected with its owner's handling held off, for the
        // QSO it shows is the same.
        struct Shown {
            platform::forms::ComboBox* box;
            QString text;
            std::function<void(bool)> holdClick;
        };
        std::vector<Shown> shown = {
            {&prefixItem, QString(), [](bool hold) { selectorNotices().holdFieldSelectorClick(Item::DXCCPrefix, hold); }},
            {&names, QString(), [](bool hold) { selectorNotices().holdEntitySelectorClick(hold); }},
            {&capturePrefix, QString(), [](bool hold) { selectorNotices().holdCaptureDXCCClick(hold); }}};
        // Index 0 is the blank entry, so only a selection past it is remembered. The texts must be
        // read here, before the clear below discards them.
        for (Shown& s : shown)
            if (s.box->listIndex() > 0)
                s.text = s.box->text();
        for (platform::forms::ComboBox* box : {&prefixItem, &names, &capturePrefix})
            box->clear();
        prefixItem.addItem(QString());
        // newIndex() refers to the entry added last, so the item data has to be set before the
        // same box gets another entry.
        prefixItem.setItemData(prefixItem.newIndex(), 0);
        names.addItem(QString());
        names.setItemData(names.newIndex(), 0);
        capturePrefix.addItem(QString());
        capturePrefix.setItemData(capturePrefix.newIndex(), 0);

        entitySelectors.maxDXCCEntityNameLength = 0;
        dao::Recordset dxcc = GetDXCCRecordset();
        // Moving in an empty DAO recordset is an error; with the guard, an empty table just leaves
        // the blank entries.
        if (dxcc.recordCount() > 0)
            dxcc.moveFirst();
        while (!dxcc.eof()) {
            const QString prefix = refdb::text(dxcc, "DXCCPrefix");
            prefixItem.addItem(prefix);
            capturePrefix.addItem(prefix);
            const QString code = refdb::text(dxcc, "CountryCode");
            const QString name = GetDXCCEntity(code);
            names.addItem(name);
            if (name.size() > entitySelectors.maxDXCCEntityNameLength)
                entitySelectors.maxDXCCEntityNameLength = static_cast<qint16>(name.size());
            // The code arrives as text and is held to the 16-bit range. When no number comes back
            // the item data is 0, the same value the blank entry carries.
            const auto number = dao::jet::vba::roundToInteger(dao::jet::vba::val(code), -32768, 32767);
            const long data = number ? static_cast<long>(*number) : 0;
            prefixItem.setItemData(prefixItem.newIndex(), data);
            capturePrefix.setItemData(capturePrefix.newIndex(), data);
            names.setItemData(names.newIndex(), data);
            dxcc.moveNext();
        }
        // Done only after the whole fill, since the old text is looked up among the new entries
        // and its position may have changed.
        for (const Shown& s : shown)
            ReselectEntry(*s.box, s.text, s.holdClick);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("InitializeDXCCCombo"));
    }
}

void ReselectEntry(platform::forms::ComboBox& box, const QString& text, const std::function<void(bool)>& holdClick) {
    if (text.isEmpty())
        return;
    // The search starts past the blank entry and ends at the first match, so of several equal
    // texts the one with the lowest index is selected.
    for (int i = 1; i < box.listCount(); ++i)
        if (box.list(i).compare(text, Qt::CaseInsensitive) == 0) {
            // The hold must surround the index change, or the owner would handle it like a choice
            // made by the operator.
            holdClick(true);
            box.setListIndex(i);
            holdClick(false);
            return;
        }
}

qint16 GetMaxDXCCEntityNameLength() { return entitySelectors.maxDXCCEntityNameLength; }

void ResetEntitySelectorsState() { entitySelectors = EntitySelectorsState{}; }

} // namespace CorvelModule
