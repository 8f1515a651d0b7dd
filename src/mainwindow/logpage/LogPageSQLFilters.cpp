// SQL filters with comments and macro tokens: their expansion and their
// application to the Log Page Display.
#include "mainwindow/logpage/LogPageSQLFilters.h"

#include "common/ErrorLog.h"
#include "common/Modes.h"
#include "common/Options.h"
#include "common/ProcedureScope.h"
#include "interop/dde/DDEClient.h"
#include "interop/siblings/QuindleCommands.h"
#include "logdb/logfile/LogFile.h"
#include "mainwindow/logpage/LogDisplayFilter.h"
#include "mainwindow/shared/LogPageDisplay.h"
#include "mainwindow/logpage/LogPageFilters.h"
#include "mainwindow/shared/TransceiverUpdates.h"
#include "platform/forms/EventLoop.h"
#include "reference/ModeTable.h"
#include "tools/AdvancedFilter.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Removes the comments: "//" to the next "//", else to the next "\\"; an
// opener with neither after it stays with the rest of the text.
QString withoutComments(QString text) {
    for (;;) {
        const qsizetype open = text.indexOf(QStringLiteral("//"));
        if (open < 0)
            return text;
        qsizetype close = text.indexOf(QStringLiteral("//"), open + 2);
        if (close < 0)
            close = text.indexOf(QStringLiteral("\\\\"), open + 2);
        if (close < 0)
            return text;
        text.remove(open, close + 2 - open);
    }
}

// Replaces every occurrence of the token (any case) by its value, going on
// behind each value inserted; value() is asked anew for each occurrence.
void replaceToken(QString& text, const QString& token, const std::function<QString()>& value) {
    const QString wanted = token.toUpper();
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.toUpper().indexOf(wanted, from);
        if (at < 0)
            return;
        const QString v = value();
        text.replace(at, token.size(), v);
        from = at + v.size();
    }
}

// The entity of the filter box's callsign; "0" for a blank box or no entity.
QString filterBoxEntity() {
    const QString call = logPageDisplay().FilterField.text().trimmed();
    if (call.isEmpty())
        return QStringLiteral("0");
    DDEClientModule::Lookup(call, QString());
    platform::forms::doEvents();
    const QString id = ddeClient().DXCCID.text();
    return id.isEmpty() ? QStringLiteral("0") : id;
}

void applyExpanded(const QString& text, bool reportBadFilter, bool layered) {
    const QString expanded = CorvelModule::ExpandQuery(text);
    CorvelModule::FilterDisplay(expanded, QStringLiteral("Filter: ") + expanded, reportBadFilter, layered);
}

} // namespace

namespace CorvelModule {

QString ExpandQuery(const QString& query) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        QString text = withoutComments(query);
        auto constant = [](const QString& v) { return [v] { return v; }; };
        const QString userMode = Options::UserMode1Combo();
        const std::vector<std::pair<QString, std::function<QString()>>> tokens{
            {QStringLiteral("<FILTERTEXTBOX>"), constant(logPageDisplay().FilterField.text())},
            {QStringLiteral("<XCVRTXBAND>"), constant(GetTXBand())},
            {QStringLiteral("<XCVRRXBAND>"), constant(GetRXBand())},
            {QStringLiteral("<PHONEMODES>"), constant(DXCCPhoneModeList())},
            {QStringLiteral("<DXCCDIGIMODES>"), constant(DXCCDigiModeList())},
            {QStringLiteral("<PSKMODES>"), constant(PSKModeList())},
            {QStringLiteral("<USERDIGIMODES1>"),
             constant(QLatin1Char('(') + (userMode.isEmpty() ? QString() : UserDigiModeModule::ModeList(userMode)) +
                      QLatin1Char(')'))},
            {QStringLiteral("<WAZDIGIMODES>"), constant(WAZDigiModeList())},
            {QStringLiteral("<WPXDIGIMODES>"), constant(WPXDigiModeList())},
            {QStringLiteral("<WASDIGIMODES>"), constant(WASDigiModeList())},
            {QStringLiteral("<FILTERTEXTBOXDXCCID>"), filterBoxEntity},
            {QStringLiteral("Deleted_Entity"), constant(GetDeletedEntityExpression())},
        };
        for (const auto& [token, value] : tokens)
            replaceToken(text, token, value);
        // The user-defined items' tokens, the longest caption first: in item
        // order a caption that begins another (REF before REF2) took the
        // longer one's place and named a field that does not exist
        // ("APP_VARNOKE_USER_DEFINED_02"), a filter the engine rejects.
        std::vector<std::pair<QString, int>> captions;
        if (LogOpen())
            for (int item = 0; item < 8; ++item) {
                const QString caption = GetLogSetting(QStringLiteral("UDFCaption") + QString::number(item)).trimmed().toUpper();
                if (!caption.isEmpty())
                    captions.emplace_back(caption, item);
            }
        std::stable_sort(captions.begin(), captions.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        for (const auto& [caption, item] : captions)
            replaceToken(text, QStringLiteral("USER_") + caption,
                         constant(QStringLiteral("APP_VARNOKE_USER_DEFINED_") + QString::number(item)));
        return text;
    } catch (const std::exception& e) {
        scope.report(e);
        return QString();
    }
}

void FilterSQL(qint16 index, bool layeredFilter) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        applyExpanded(advancedFilter().SQLquery[index].text(), true, layeredFilter);
    });
}

void FilterPanelSQL(bool layeredFilter) {
    Common::ProcedureScope("CorvelModule").guard([&] {
        applyExpanded(logPageDisplay().FilterField.text(), true, layeredFilter);
    });
}

bool FilterSQLExpression(const QString& expression, bool layeredFilter) {
    Common::ProcedureScope scope("CorvelModule");
    try {
        applyExpanded(expression, false, layeredFilter);
        return !GetFilterDisplayBadFilter();
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

} // namespace CorvelModule
