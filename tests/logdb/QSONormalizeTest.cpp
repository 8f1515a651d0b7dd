// The one normaliser of a QSO's texts: a row's rules and a typed QSO's.
#include "common/LocaleInfo.h"
#include "logdb/Items.h"
#include "logdb/qso/QSONormalize.h"
#include "logdb/schema/QSOTableDefinitions.h"

#include <gtest/gtest.h>

using namespace CorvelModule;

namespace {

struct Case {
    int item;
    const char* text;
    const char* row;   // after NormalizeFor::Row
    const char* typed; // after NormalizeFor::Boxes
};

LocaleInfo::LocaleItems locale(const char* decimal, const char* thousand, const char* shortDate) {
    LocaleInfo::LocaleItems items;
    items.decimal = QString::fromLatin1(decimal);
    items.thousand = QString::fromLatin1(thousand);
    items.shortDateFormat = QString::fromLatin1(shortDate);
    return items;
}

// Normalises one QSO holding every case's text (the other items empty) both
// ways and compares each case's item, and every item reported changed.
void expectNormalized(const std::vector<Case>& cases) {
    QSORecord qso;
    for (const Case& c : cases)
        qso[c.item] = QString::fromLatin1(c.text);
    QSORecord row = qso, typed = qso;
    const ItemSet rowChanged = NormalizeQSO(row, NormalizeFor::Row);
    const ItemSet typedChanged = NormalizeQSO(typed, NormalizeFor::Boxes);
    for (const Case& c : cases) {
        const QString name = QSOFieldName(c.item) + QLatin1Char(' ') + QString::fromLatin1(c.text);
        EXPECT_EQ(row[c.item], QString::fromLatin1(c.row)) << name.toStdString();
        EXPECT_EQ(typed[c.item], QString::fromLatin1(c.typed)) << name.toStdString();
        EXPECT_EQ(rowChanged.test(c.item), row[c.item] != qso[c.item]) << name.toStdString();
        EXPECT_EQ(typedChanged.test(c.item), typed[c.item] != qso[c.item]) << name.toStdString();
    }
    for (int item = 0; item < Item::Count; ++item) {
        EXPECT_EQ(rowChanged.test(item), row[item] != qso[item]) << QSOFieldName(item).toStdString();
        EXPECT_EQ(typedChanged.test(item), typed[item] != qso[item]) << QSOFieldName(item).toStdString();
    }
    // A normalised QSO stays as it is.
    EXPECT_TRUE(NormalizeQSO(row, NormalizeFor::Row).none());
    EXPECT_TRUE(NormalizeQSO(typed, NormalizeFor::Boxes).none());
}

} // namespace

TEST(QSONormalize, RowAndTypedRules) {
    InitializeQSOTableDefinitions();
    LocaleInfo::Initialize(locale(".", ",", "M/d/yyyy"));
    expectNormalized({
        {Item::QSLSDATE, "", "4000-01-01", "4000-01-01"},
        {Item::QSLRDATE, "  ", "4000-01-01", "4000-01-01"},
        // Only a typed date can be unreadable; a row's field holds dates.
        {Item::APP_Varnoke_EQSL_QSLSDATE, "2024-13-45", "2024-13-45", "4000-01-01"},
        {Item::APP_Varnoke_EQSL_QSLRDATE, "2024-02-03", "2024-02-03", "2024-02-03"},
        {Item::APP_Varnoke_LotW_QSLSDATE, "2/3/2024", "2/3/2024", "2/3/2024"}, // the row reads it alike
        {Item::QSO_Begin, "2023-06-01 12:00:00", "2023-06-01 12:00:00", "2023-06-01 12:00:00"},
        {Item::Call, "w1aw/p", "w1aw/p", "W1AW/P"},
        {Item::Operator, "k1abc", "k1abc", "K1ABC"},
        {Item::Name, "joe", "joe", "joe"},
        {Item::QSL_Sent, "r", "r", "r"},
        {Item::Freq, "abc", "abc", "0"},
        {Item::TX_Power, "14.025", "14.025", "14.025"},
        {Item::SFI, "", "", "-1"},
        {Item::A_INDEX, "2.5", "2.5", "2.5"},
        {Item::CQZ, "05", "5", "5"},
        {Item::ITUZ, "0", "", "0"}, // a row drops a zone of 0, a typed QSO keeps it
    });
    expectNormalized({
        {Item::CQZ, "", "", ""},
        {Item::ITUZ, "x", "", ""},
    });
    // A day-first locale: a typed date the row would read as another day
    // takes the row's form of the date shown.
    LocaleInfo::Initialize(locale(",", ".", "dd.MM.yyyy"));
    expectNormalized({
        {Item::QSLSDATE, "03.02.2024", "03.02.2024", "2024-02-03"},
        {Item::QSO_Begin, "03.02.2024", "03.02.2024", "2024-02-03"},
        {Item::QSO_End, "2024-02-03 10:15:00", "2024-02-03 10:15:00", "2024-02-03 10:15:00"},
        {Item::Freq, "14,025", "14,025", "14,025"},
        {Item::CQZ, "5,0", "5", "5"},
    });
    LocaleInfo::Initialize();
}
