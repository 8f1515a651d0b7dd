// The item rules: the kind of rule of each item and each kind's verdicts.
#include "common/LocaleInfo.h"
#include "logdb/Items.h"
#include "logdb/QSOTableDefinitions.h"
#include "logdb/QSOValidity.h"

#include <gtest/gtest.h>

using namespace CorvelModule;

TEST(QSOValidity, EachKindOfRule) {
    InitializeQSOTableDefinitions();
    LocaleInfo::LocaleItems dot;
    dot.decimal = QStringLiteral(".");
    dot.thousand = QStringLiteral(",");
    dot.shortDateFormat = QStringLiteral("M/d/yyyy");
    LocaleInfo::Initialize(dot);
    using V = ItemVerdict;
    const struct {
        int item;
        ItemRuleKind kind;
        const char* text;
        ItemVerdict verdict;
    } cases[] = {
        {Item::RST_Sent, ItemRuleKind::Length, "599", V::Valid},
        {Item::RST_Sent, ItemRuleKind::Length, "599599599", V::Error}, // 9 characters in 8
        {Item::Comment, ItemRuleKind::Length, "a memo is never too long for its box", V::Valid},
        {Item::Mode, ItemRuleKind::Required, "", V::Error},
        {Item::Mode, ItemRuleKind::Required, "CW", V::Valid},
        {Item::Mode, ItemRuleKind::Required, "0123456789012", V::Error},
        {Item::STATION_CALLSIGN, ItemRuleKind::Recommended, "", V::Warning},
        {Item::STATION_CALLSIGN, ItemRuleKind::Recommended, "W1AW", V::Valid},
        {Item::APP_Varnoke_USER_DEFINED_3, ItemRuleKind::Free, "anything at all", V::Valid},
        {Item::TX_Power, ItemRuleKind::Number, " ", V::Untouched},
        {Item::TX_Power, ItemRuleKind::Number, "100.5", V::Untouched},
        {Item::TX_Power, ItemRuleKind::Number, "lots", V::Error},
        {Item::DISTANCE, ItemRuleKind::SingleNumber, "1E40", V::Error},
        {Item::DISTANCE, ItemRuleKind::SingleNumber, "1234.5", V::Untouched},
        {Item::RX_PWR, ItemRuleKind::WholeNumber, "2.5", V::Untouched},
        {Item::RX_PWR, ItemRuleKind::WholeNumber, "3000000000", V::Error},
        {Item::SFI, ItemRuleKind::IndexFigure, "", V::Valid},
        {Item::SFI, ItemRuleKind::IndexFigure, "9999", V::Valid},
        {Item::K_INDEX, ItemRuleKind::IndexFigure, "10000", V::Error}, // 5 characters in the queue's 4
        {Item::A_INDEX, ItemRuleKind::IndexFigure, "x", V::Error},
        {Item::QSLSDATE, ItemRuleKind::ServiceDate, "", V::Valid},
        {Item::QSLRDATE, ItemRuleKind::ServiceDate, "2024-02-03", V::Valid},
        {Item::APP_Varnoke_LotW_QSLRDATE, ItemRuleKind::ServiceDate, "1929-12-31", V::Error},
        {Item::APP_Varnoke_EQSL_QSLSDATE, ItemRuleKind::ServiceDate, "soon", V::Error},
        {Item::Call, ItemRuleKind::Custom, "", V::Valid}, // the window judges it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemRuleKindOf(c.item), c.kind) << QSOFieldName(c.item).toStdString();
        EXPECT_EQ(CheckItem(c.item, QString::fromLatin1(c.text)), c.verdict)
            << QSOFieldName(c.item).toStdString() << " " << c.text;
    }
    LocaleInfo::Initialize();
}
