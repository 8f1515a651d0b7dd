#pragma once

// The main window started on a new, empty log, with helpers that type into
// the current QSO's items as the operator does and read the log's rows.
#include "MainWindowFixture.h"

#include "config/setup/CorvelSetup.h"
#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "logdb/qso/QSOEditState.h"
#include "platform/core/OleDate.h"
#include "mainwindow/shared/QSOCommands.h"
#include "mainwindow/itempanels/QSOItemPanels.h"
#include "mainwindow/shared/LogPageDisplay.h"

#include <QLineEdit>
#include <QTest>
#include <map>

class QSORecordTest : public MainWindowTest {
protected:
    // Start-up on a new log, then the deferred start-up.
    CorvelMain& startOnNewLog() {
        CorvelMain& main = start();
        clock.advance(250);
        return main;
    }

    // The main window shown and active, as the operator sees it.
    static void showActive(CorvelMain& main) {
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.window()));
        main.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.window()));
    }

    // The operator replaces an item box's text.
    static void type(int item, const QString& text) {
        QLineEdit* line = qsoItemPanels().Fieldbox[item].lineEdit();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, text);
    }
    // The operator picks a selector entry.
    static void choose(int item, const QString& text) {
        platform::forms::ComboBox& box = qsoItemPanels().Fieldcombo[item];
        for (int i = 0; i < box.listCount(); ++i)
            if (box.list(i).compare(text, Qt::CaseInsensitive) == 0) {
                box.setListIndex(i);
                return;
            }
        ADD_FAILURE() << "no entry " << text.toStdString() << " in the selector of item " << item;
    }
    // The items of a QSO typed or picked into the current (new) QSO.
    static void typeQSOItems(const QString& call, const QString& prefix, const QString& band, const QString& mode,
                             const QString& begin) {
        type(Item::Call, call);
        choose(Item::DXCCPrefix, prefix);
        choose(Item::Band, band);
        choose(Item::Mode, mode);
        type(Item::QSO_Begin, begin);
        type(Item::QSO_End, begin);
        type(Item::STATION_CALLSIGN, QStringLiteral("K1ABC"));
    }
    // A new QSO with those items, saved.
    static void logTypedQSO(const QString& call, const QString& prefix, const QString& band, const QString& mode,
                            const QString& begin) {
        qsoCommands().NewCmd_Click();
        typeQSOItems(call, prefix, band, mode, begin);
        qsoCommands().SaveCmd_Click(0);
    }
    // The Log Page Display on the first QSO with the callsign.
    static void moveTo(const QString& call) {
        dao::Recordset& rs = logPageDisplay().LogPosition.recordset();
        rs.moveFirst();
        while (!rs.eof() && CorvelModule::GetQSOField(rs, Item::Call) != call)
            rs.moveNext();
        ASSERT_FALSE(rs.eof()) << call.toStdString();
    }
    // A complete, valid QSO typed into the current (new) QSO.
    static void typeQSO(const QString& call, const QString& begin) {
        type(Item::Call, call);
        type(Item::DXCCID, QStringLiteral("291"));
        choose(Item::DXCCPrefix, QStringLiteral("K"));
        choose(Item::Band, QStringLiteral("20M"));
        choose(Item::Mode, QStringLiteral("CW"));
        type(Item::QSO_Begin, begin);
        type(Item::QSO_End, begin);
        type(Item::STATION_CALLSIGN, QStringLiteral("K1ABC"));
    }

public:
    // The log's rows as field name -> text, in the order they were added.
    static std::vector<std::map<QString, QString>> rows() {
        std::vector<std::map<QString, QString>> out;
        dao::Recordset table = CorvelModule::GetLogDatabase().openRecordset(QStringLiteral("QSOs"),
                                                                             dao::RecordsetType::Table, true);
        for (int r = 0; r < table.recordCount(); ++r) {
            table.setAbsolutePosition(r);
            std::map<QString, QString> row;
            for (int item = 0; item < CorvelModule::kQSOFieldCount; ++item) {
                const QString name = CorvelModule::QSOFieldName(item);
                const dao::Value v = table.value(name);
                row[name] = v.isNull() ? QStringLiteral("<null>") : v.toString();
            }
            out.push_back(row);
        }
        table.close();
        return out;
    }
    static QString lastQSONumber() { return CorvelModule::GetLogSetting(QStringLiteral("LastQSONumber")); }
};

// A log holding QSOs with the calls given, each a complete, valid QSO a day
// apart (the first the oldest), opened in the started main window with the
// last QSO current.
inline void addValidQSOs(const QString& file, const QStringList& calls) {
    dao::Database db = dao::Engine::instance().openDatabase(file);
    dao::Recordset rs = db.openRecordset(QStringLiteral("QSOs"));
    for (int i = 0; i < calls.size(); ++i) {
        rs.addNew();
        const double begin = platform::ole::fromParts(2023, 6, 1 + i, 12, 0, 0);
        rs.setValue(QStringLiteral("Call"), calls[i]);
        rs.setValue(QStringLiteral("DXCCID"), QStringLiteral("291"));
        rs.setValue(QStringLiteral("DXCCPrefix"), QStringLiteral("K"));
        rs.setValue(QStringLiteral("Band"), QStringLiteral("20M"));
        rs.setValue(QStringLiteral("Mode"), QStringLiteral("CW"));
        rs.setValue(QStringLiteral("QSO_Begin"), dao::Value::date(begin));
        rs.setValue(QStringLiteral("QSO_End"), dao::Value::date(begin));
        rs.setValue(QStringLiteral("STATION_CALLSIGN"), QStringLiteral("K1ABC"));
        rs.setValue(QStringLiteral("APP_Varnoke_QSO_NUMBER"), dao::Value(i + 1));
        rs.update();
    }
    rs.close();
    db.close();
}
