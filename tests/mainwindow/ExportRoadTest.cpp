// The operator exports the Log Page Display from the Export QSOs tab of the
// shown main window: standard ADIF, Start, the file named in the save
// dialog; the file holds the log's QSOs, and imports into an empty log as
// the log it came from.
#include "QSORecordFixture.h"

#include "adif/export/ExportQSOsTab.h"
#include "adif/import/ImportProgress.h"
#include "adif/import/ImportQSOsTab.h"
#include "logdb/logfile/NewLog.h"
#include "platform/dao/Database.h"
#include "logdb/logfile/LogFile.h"

#include <QPushButton>
#include <iostream>

TEST_F(QSORecordTest, StartExportsTheDisplayedQSOsToTheChosenFile) {
    CorvelMain& main = startOnNewLog();
    CorvelModule::CloseLog();
    addValidQSOs(defaultLog(), {QStringLiteral("AA1A"), QStringLiteral("BB2B"), QStringLiteral("CC3C")});
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    ASSERT_NO_FATAL_FAILURE(showActive(main));

    main.TabbedDialog.setTab(5);
    ExportQSOsTab& tab = exportQSOsTab();
    tab.ADIFExportButton[0].setValue(true);
    const QString output = databases() + QStringLiteral("/exported.adi");
    dialogs->answerFile(output);
    ASSERT_TRUE(tab.ExportCmd.button()->isVisible());
    QTest::mouseClick(tab.ExportCmd.button(), Qt::LeftButton);

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("ADIF file\r\n")));
    EXPECT_EQ(text.count(QStringLiteral("<EOR>\r\n")), 3);
    for (const char* call : {"<Call:4>AA1A ", "<Call:4>BB2B ", "<Call:4>CC3C "})
        EXPECT_TRUE(text.contains(QString::fromLatin1(call))) << call;
    EXPECT_EQ(tab.ExportLabel[0].caption(), QStringLiteral("3"));
    EXPECT_EQ(tab.ExportProgressFrame.caption(), QStringLiteral("Exporting to ") + output);
    EXPECT_FALSE(tab.AbortExportCmd.enabled()) << "Abort is enabled only while the export runs";
    EXPECT_FALSE(main.MainCommandInProgress());
}

// A log taken from another logger's file, exported as standard ADIF and
// imported into a new, empty log, comes back whole: no record refused, each
// QSO with its number and every item as it was.
TEST_F(QSORecordTest, AnExportedLogImportsIntoAnEmptyLogWithEveryItemItHad) {
    clock.setUtc(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    CorvelMain& main = startOnNewLog();
    ASSERT_NO_FATAL_FAILURE(showActive(main));
    const auto import = [&](const QString& file) {
        main.TabbedDialog.setTab(4);
        dialogs->answerFile(file);
        QTest::mouseClick(importQSOsTab().ImportCmd.button(), Qt::LeftButton);
        main.TabbedDialog.setTab(0);
    };
    const QString messy = databases() + QStringLiteral("/messy.adi");
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VARNOKE_SOURCE_DIR") + QStringLiteral("/tests/adif/data/messy.adi"),
                            messy));
    // The log's numbers continue an earlier log's.
    CorvelModule::UpdateLogSetting(QStringLiteral("LastQSONumber"), QStringLiteral("00000100"));
    import(messy);
    // Two memberships the Capture window or a lookup gave, which EQSL_AG
    // alone cannot tell: an Authenticity Guaranteed member not yet
    // confirmed, and a confirmed QSO with a station known not to be a member.
    for (const auto& [call, member] : {std::pair{"F5ABC", "A"}, std::pair{"ZL1ABC", "N"}}) {
        dao::Recordset rs = CorvelModule::GetLogDatabase().openRecordset(
            QStringLiteral("QSOs"), CorvelModule::CriteriaEquals(QStringLiteral("Call"), QString::fromLatin1(call)),
            QString());
        ASSERT_EQ(rs.recordCount(), 1) << call;
        rs.edit();
        rs.setValue(QStringLiteral("APP_Varnoke_EQSL_MEMBER"), QString::fromLatin1(member));
        rs.update();
    }
    // Half the QSOs made from the station's myQTH.
    CorvelModule::CloseLog();
    {
        dao::Database db = dao::Engine::instance().openDatabase(defaultLog());
        dao::Recordset qths = db.openRecordset(QStringLiteral("QTHs"));
        qths.addNew();
        qths.setValue(QStringLiteral("MYQTHID"), QStringLiteral("Home"));
        qths.setValue(QStringLiteral("Grid"), QStringLiteral("FN31"));
        qths.setValue(QStringLiteral("Latitude"), QStringLiteral("41 30' 0\" N"));
        qths.setValue(QStringLiteral("Longitude"), QStringLiteral("73 0' 0\" W"));
        qths.update();
        qths.close();
        db.setFieldWhere(QStringLiteral("QSOs"), QStringLiteral("APP_Varnoke_QSO_NUMBER < 108"), QStringLiteral("MYQTHID"),
                         dao::Value(QStringLiteral("Home")));
        db.close();
    }
    CorvelModule::OpenLog(defaultLog(), false, false, QString());
    const auto original = rows();
    ASSERT_EQ(original.size(), 19u);
    EXPECT_EQ(original[0].at(QStringLiteral("APP_Varnoke_QSO_NUMBER")), QStringLiteral("101"));
    EXPECT_EQ(importProgress().ImportIllegalsIgnored.caption(), QStringLiteral("0"));

    main.TabbedDialog.setTab(5);
    exportQSOsTab().ADIFExportButton[0].setValue(true);
    const QString exported = databases() + QStringLiteral("/exported.adi");
    dialogs->answerFile(exported);
    QTest::mouseClick(exportQSOsTab().ExportCmd.button(), Qt::LeftButton);

    const QString empty = databases() + QStringLiteral("/empty.mdb");
    CorvelModule::CloseLog();
    ASSERT_TRUE(CorvelModule::CreateLog(empty));
    CorvelModule::OpenLog(empty, false, false, QString());
    ASSERT_TRUE(CorvelModule::LogOpen());
    import(exported);
    {
    QSOItemPanels& p = qsoItemPanels();
        std::cerr << "call " << p.Fieldbox[Item::Call].text().toStdString() << " prefixbox " << p.Fieldbox[Item::DXCCPrefix].text().toStdString()
                  << " prefixcombo '" << p.Fieldcombo[Item::DXCCPrefix].text().toStdString() << "' idx " << p.Fieldcombo[Item::DXCCPrefix].listIndex()
                  << " entity '" << p.DXCCEntityCombo.text().toStdString() << "' id " << p.Fieldbox[Item::DXCCID].text().toStdString() << " tab " << main.TabbedDialog.tab() << "\n";
        for (int item : {int(Item::QSO_Begin), int(Item::QSO_End)})
            std::cerr << "  label " << item << " visible " << p.fieldlabel[item].visible() << " color " << p.fieldlabel[item].foreColor()
                      << " error " << p.FieldError(item) << " box '" << p.Fieldbox[item].text().toStdString() << "' datebox " << p.DateBox[item].visible() << " '" << p.DateBox[item].text().toStdString() << "'\n";
    }
    EXPECT_EQ(importProgress().ImportIllegalsIgnored.caption(), QStringLiteral("0"));
    EXPECT_EQ(importProgress().ImportRecordsImported.caption(), QStringLiteral("19"));
    const auto again = rows();
    ASSERT_EQ(again.size(), original.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        QStringList changed;
        for (const auto& [name, value] : original[i])
            if (again[i].at(name) != value)
                changed << name + QStringLiteral(": '") + value + QStringLiteral("' -> '") + again[i].at(name) +
                               QLatin1Char('\'');
        EXPECT_TRUE(changed.isEmpty()) << original[i].at(QStringLiteral("Call")).toStdString() << ": "
                                       << changed.join(QStringLiteral(", ")).toStdString();
    }
}
