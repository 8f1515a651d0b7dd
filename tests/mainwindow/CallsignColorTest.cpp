// The Call box's colour and weight from the award need of the current QSO.
#include "QSORecordFixture.h"

namespace {

class CallsignColorTest : public QSORecordTest {};

TEST_F(CallsignColorTest, ANewEntityIsRedAndBoldAWorkedOneUnconfirmedBlue) {
    CorvelMain& main = startOnNewLog();
    main.NewCmd_Click();
    main.Fieldbox[1].setText(QStringLiteral("W1AW"));
    main.Fieldbox[3].setText(QStringLiteral("291"));
    main.UpdateMainCallsignColor();
    EXPECT_EQ(main.Fieldbox[1].foreColor(), 255L);
    EXPECT_TRUE(main.Fieldbox[1].fontBold());

    // The same entity in the log, on the band and mode, not confirmed.
    dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"));
    rs.addNew();
    rs.setValue(QStringLiteral("Call"), QStringLiteral("K1XYZ"));
    rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
    rs.setValue(QStringLiteral("Band"), main.Fieldcombo[0].text());
    rs.setValue(QStringLiteral("Mode"), main.Fieldcombo[5].text());
    rs.update();
    rs.close();
    main.UpdateMainCallsignColor();
    EXPECT_EQ(main.Fieldbox[1].foreColor(), 255L * 65536);
    EXPECT_TRUE(main.Fieldbox[1].fontBold());

    // Entity 0 (no entity) needs nothing.
    main.Fieldbox[3].setText(QStringLiteral("0"));
    main.UpdateMainCallsignColor();
    EXPECT_EQ(main.Fieldbox[1].foreColor(), 0L);
    EXPECT_FALSE(main.Fieldbox[1].fontBold());
}

} // namespace
