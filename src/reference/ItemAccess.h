#pragma once

#include "logdb/Items.h"
#include "logdb/qso/QSORecord.h"
#include "logdb/schema/QSOTableDefinitions.h"
#include "platform/dao/Recordset.h"
#include "reference/BandTable.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

// The accessors through which the program uses the QSO item numbering (0-125,
// the index of the QSO item table): whether an item is entered through a
// selector, and its value on a recordset's current row. (An item's field name
// and text size, FieldName and FieldWidth, stand beside the item table in
// logdb/schema/QSOTableDefinitions.h.)
namespace CorvelModule {

// The 42 items entered through a selector of the main window (besides the
// user-defined items of the list style).
inline constexpr qint16 kFieldComboItems[] = {Item::Band, Item::DXCCPrefix, Item::Mode, Item::QSL_Rcvd,
                                              Item::QSL_Sent, Item::State, Item::QSLMsg, Item::CONT, Item::CNTY,
                                              Item::PROVINCE, Item::MYQTHID, Item::SAT_NAME, Item::SAT_MODE,
                                              Item::BAND_RX, Item::PROP_MODE, Item::APP_Varnoke_EQSL_QSL_SENT,
                                              Item::APP_Varnoke_EQSL_QSL_RCVD, Item::APP_Varnoke_LotW_QSL_SENT,
                                              Item::APP_Varnoke_LotW_QSL_RCVD, Item::ARRL_SECT, Item::QSO_COMPLETE,
                                              Item::APP_Varnoke_Needed, Item::QSO_RANDOM,
                                              Item::APP_Varnoke_LotW_MEMBER, Item::APP_Varnoke_EQSL_MEMBER,
                                              Item::QSL_SENT_VIA, Item::QSL_RCVD_VIA, Item::FORCE_INIT,
                                              Item::MS_SHOWER, Item::ANT_PATH, Item::APP_Varnoke_SELECT,
                                              Item::WAZVerified, Item::IOTAVerified, Item::VUCCVerified,
                                              Item::APP_Varnoke_ClubLog, Item::WASVerified, Item::WPXVerified,
                                              Item::MarathonZoneRisk, Item::MarathonCountryRisk,
                                              Item::APP_Varnoke_ClubLog_QSL_Rcvd, Item::QRZcom_QSO_Upload_Status,
                                              Item::APP_Varnoke_QRZcom_QSL_Rcvd};

// The twelve style names of a user-defined item, in the order by which a
// log's settings may number them: "Integer", "Positive Integer", "Number",
// "Positive Number", "Alphanumeric", "Lower Alphanumeric", "Upper
// Alphanumeric", "Alphabetic", "Lower Alphabetic", "Upper Alphabetic",
// "List", "Comma-delimited List".
const QStringList& UserItemStyleNames();
// The style of user-defined item index (0-7, item Item::FirstUserDefined +
// index) that the open log stores (Settings row "UDFStyle<index>", a style
// name or its number in UserItemStyleNames), read at each call; "" when no
// log is open, none is stored, or the number names no style.
QString UserItemStyle(int index);
// What the configuration window's style selectors of the user-defined items
// show (their text for index 0-7), installed by the window while it exists;
// FieldIsCombo reads them at each call, so a style chosen there counts at
// once. Without them it reads the style the open log stores.
void SetUserItemStyleSelectors(std::function<QString(int index)> selectors);
// The same read from the log whose settings are open, also while it is being
// opened (before it counts as open).
QString StoredUserItemStyle(int index);

// True when the item is entered through its selector of the main window:
// the user-defined items 86-93 while their style is exactly "List" (not
// "Comma-delimited List"), the other items by their selector flag. False
// (and error 9 in the error log) outside 0-125.
bool FieldIsCombo(qint16 item);
// Sets every item's selector flag: false, then true for the items entered
// through a selector.
void ClearFieldComboFlags();
void SetFieldComboFlags();

// The value of DXCC progress field 0-19 on the recordset's current row; ""
// for Null, an index outside 0-19 or any failure. Never reports.
QString GetProgressField(const dao::Recordset& progressRecordset, int index);

} // namespace CorvelModule
