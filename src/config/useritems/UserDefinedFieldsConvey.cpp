// The user-defined items' settings as the digital-mode sibling takes them.
#include "config/useritems/UserDefinedFields.h"

#include "common/ErrorLog.h"
#include "interop/dde/DDECommon.h"
#include "interop/siblings/SiblingCommands.h"
#include "config/useritems/UserItemsTab.h"

namespace UserDefinedFieldsModule {

QString AllUDFSettingsRecord() {
    UserItemsTab& tab = userItemsTab();
    QString record;
    for (int i = 0; i < 8; ++i) {
        const QString n = QLatin1Char('-') + QString::number(i);
        // Values come from the tab's controls, not from the stored settings, and the item number
        // ends every outer field name, so the caption of item 3 travels as UDFCaption-3.
        record += DDECommon::EncodeField(QStringLiteral("UDFCaption") + n, tab.UDFCaption[i].text());
        record += DDECommon::EncodeField(QStringLiteral("UDFInitialize") + n,
                                         QString::number(tab.UDFHarvest[i].value()));
        record += DDECommon::EncodeField(QStringLiteral("UDFAlign") + n, tab.UDFAlign[i].text());
        record += DDECommon::EncodeField(QStringLiteral("UDFStyle") + n, tab.UDFStyle[i].text());
        // The test ignores case, so "List" and "LIST" both take the branch below. "Comma-delimited
        // List" is a different style and sends the text of its plain default box.
        if (tab.UDFStyle[i].text().toUpper() != QLatin1String("LIST")) {
            record += DDECommon::EncodeField(QStringLiteral("UDFDefault") + n, tab.UDFDefault[i].text());
        } else {
            const platform::forms::ComboBox& entries = tab.UDFDefaultCombo[i];
            record += DDECommon::EncodeField(QStringLiteral("UDFDefault") + n, entries.text());
            // The entries are encoded into a record of their own, which then becomes the value of
            // one outer field. An empty selector still sends that field, with an empty value.
            QString list;
            const int count = entries.listCount();
            for (int e = 0; e < count; ++e)
                list += DDECommon::EncodeField(QString::number(e), entries.list(e));
            record += DDECommon::EncodeField(QStringLiteral("UDFPathname") + n, list);
        }
    }
    return record;
}

// The record is built inside the try, so a std::exception from reading the tab is reported here
// just like one from sending.
void ConveyAllUDFSettings() {
    try {
        Common::DebugLog(QStringLiteral("UserDefinedFieldsModule.ConveyAllUDFSettings"));
        DDEClientModule::ConveyUDFSettings(AllUDFSettingsRecord());
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("UserDefinedFieldsModule.ConveyAllUDFSettings"));
    }
}

} // namespace UserDefinedFieldsModule
