/*
 * Holds the QSO item list once, as a macro that takes another macro X and calls it for each row
 * with number, name, type and size. Code that needs something per item passes its own
 * four-argument X, so numbering and field data cannot drift apart between uses. Here the list is
 * expanded once, into the enumerators of namespace Item, and the constants after it mark the item
 * count and the user-defined range. Since the numbers serve as indexes, renumbering a row changes
 * what an index kept elsewhere refers to.
 */
#pragma once

// The QSO items: the 126 columns of table QSOs in item order, each with its
// field type and text size. The item number is the index used throughout the
// program (the item boxes, the selectors, the item table); code names an item
// by its enumerator, never by its number.
//
// Item 104 takes the type and size of item 8. The user-defined items 86-93
// are named from their position.
#define VARNOKE_QSO_ITEMS(X) \
    X(0, Band, Text, 6)                                  \
    X(1, Call, Text, 13)                                 \
    X(2, DXCCPrefix, Text, 6)                            \
    X(3, DXCCID, Text, 3)                                \
    X(4, Freq, Double, 0)                                \
    X(5, Mode, Text, 12)                                 \
    X(6, Name, Memo, 1024)                               \
    X(7, Operator, Text, 13)                             \
    X(8, QSL_Rcvd, Text, 1)                              \
    X(9, QSL_Sent, Text, 1)                              \
    X(10, QSL_Via, Memo, 1024)                           \
    X(11, Comment, Memo, 1024)                           \
    X(12, QTH, Memo, 1024)                               \
    X(13, RST_Rcvd, Text, 8)                             \
    X(14, RST_Sent, Text, 8)                             \
    X(15, State, Text, 32)                               \
    X(16, QSLSDATE, Date, 0)                             \
    X(17, QSLRDATE, Date, 0)                             \
    X(18, TX_Power, Double, 0)                           \
    X(19, QSO_Begin, Date, 0)                            \
    X(20, QSO_End, Date, 0)                              \
    X(21, QSLMsg, Memo, 1024)                            \
    X(22, CONT, Text, 2)                                 \
    X(23, ITUZ, Text, 2)                                 \
    X(24, CQZ, Text, 2)                                  \
    X(25, IOTA, Text, 7)                                 \
    X(26, CNTY, Text, 40)                                \
    X(27, CONTEST_ID, Text, 32)                          \
    X(28, GRIDSQUARE, Text, 8)                           \
    X(29, SRX, Text, 16)                                 \
    X(30, STX, Text, 16)                                 \
    X(31, PROVINCE, Text, 2)                             \
    X(32, BROKEN, Text, 1)                               \
    X(33, MYQTHID, Text, 64)                             \
    X(34, ADDRESS, Memo, 1024)                           \
    X(35, SAT_NAME, Text, 32)                            \
    X(36, SAT_MODE, Text, 8)                             \
    X(37, PFX, Text, 8)                                  \
    X(38, BAND_RX, Text, 6)                              \
    X(39, FREQ_RX, Double, 0)                            \
    X(40, PROP_MODE, Text, 8)                            \
    X(41, APP_Varnoke_EQSL_QSL_SENT, Text, 1)            \
    X(42, APP_Varnoke_EQSL_QSL_RCVD, Text, 1)            \
    X(43, APP_Varnoke_EQSL_QSLSDATE, Date, 0)            \
    X(44, APP_Varnoke_EQSL_QSLRDATE, Date, 0)            \
    X(45, APP_Varnoke_LotW_QSL_SENT, Text, 1)            \
    X(46, APP_Varnoke_LotW_QSL_RCVD, Text, 1)            \
    X(47, APP_Varnoke_LotW_QSLSDATE, Date, 0)            \
    X(48, APP_Varnoke_LotW_QSLRDATE, Date, 0)            \
    X(49, ARRL_SECT, Text, 6)                            \
    X(50, STATION_CALLSIGN, Text, 13)                    \
    X(51, OWNER_CALLSIGN, Text, 13)                      \
    X(52, QSO_COMPLETE, Text, 3)                         \
    X(53, APP_Varnoke_QSO_NUMBER, Long, 8)               \
    X(54, DISTANCE, Double, 0)                           \
    X(55, APP_Varnoke_Needed, Text, 1)                   \
    X(56, QSO_RANDOM, Text, 1)                           \
    X(57, SRX_STRING, Text, 32)                          \
    X(58, STX_STRING, Text, 32)                          \
    X(59, AGE, Text, 3)                                  \
    X(60, EQ_CALL, Text, 13)                             \
    X(61, LAT, Text, 15)                                 \
    X(62, LON, Text, 15)                                 \
    X(63, RIG, Text, 32)                                 \
    X(64, RX_PWR, Long, 0)                               \
    X(65, SIG, Text, 32)                                 \
    X(66, SIG_INFO, Text, 32)                            \
    X(67, EMAIL, Memo, 1024)                             \
    X(68, WEB, Memo, 1024)                               \
    X(69, APP_Varnoke_FILE, Memo, 1024)                  \
    X(70, APP_Varnoke_LotW_MEMBER, Text, 1)              \
    X(71, APP_Varnoke_EQSL_MEMBER, Text, 1)              \
    X(72, SFI, Long, 0)                                  \
    X(73, A_INDEX, Long, 0)                              \
    X(74, K_INDEX, Long, 0)                              \
    X(75, QSL_SENT_VIA, Text, 1)                         \
    X(76, QSL_RCVD_VIA, Text, 1)                         \
    X(77, ANT_AZ, Long, 0)                               \
    X(78, ANT_EL, Long, 0)                               \
    X(79, FORCE_INIT, Text, 1)                           \
    X(80, MAX_BURSTS, Long, 0)                           \
    X(81, MS_SHOWER, Text, 32)                           \
    X(82, NR_BURSTS, Long, 0)                            \
    X(83, NR_PINGS, Long, 0)                             \
    X(84, ANT_PATH, Text, 1)                             \
    X(85, APP_Varnoke_QSL_NUMBER, Long, 8)               \
    X(86, APP_Varnoke_USER_DEFINED_0, Memo, 1024)        \
    X(87, APP_Varnoke_USER_DEFINED_1, Memo, 1024)        \
    X(88, APP_Varnoke_USER_DEFINED_2, Memo, 1024)        \
    X(89, APP_Varnoke_USER_DEFINED_3, Memo, 1024)        \
    X(90, APP_Varnoke_USER_DEFINED_4, Memo, 1024)        \
    X(91, APP_Varnoke_USER_DEFINED_5, Memo, 1024)        \
    X(92, APP_Varnoke_USER_DEFINED_6, Memo, 1024)        \
    X(93, APP_Varnoke_USER_DEFINED_7, Memo, 1024)        \
    X(94, APP_Varnoke_SUBMODE, Text, 32)                 \
    X(95, APP_Varnoke_SELECT, Text, 1)                   \
    X(96, APP_Varnoke_TEMP, Memo, 1024)                  \
    X(97, PrimaryInvalid, Text, 1)                       \
    X(98, SecondaryInvalid, Text, 1)                     \
    X(99, APP_Varnoke_DOK, Text, 16)                     \
    X(100, APP_Varnoke_REGION, Text, 8)                  \
    X(101, WAZVerified, Text, 1)                         \
    X(102, IOTAVerified, Text, 1)                        \
    X(103, VUCCVerified, Text, 1)                        \
    X(104, APP_Varnoke_QSL_Rcvd_Save, SameAsQSL_Rcvd, 0) \
    X(105, APP_Varnoke_ClubLog, Text, 1)                 \
    X(106, APP_Varnoke_CreditOnly, Text, 1)              \
    X(107, APP_Varnoke_ClubLogDate, Date, 0)             \
    X(108, APP_Varnoke_LotWConfirmation, Text, 8)        \
    X(109, APP_Varnoke_Grid2, Text, 6)                   \
    X(110, APP_Varnoke_Grid3, Text, 6)                   \
    X(111, APP_Varnoke_Grid4, Text, 6)                   \
    X(112, APP_Varnoke_DXCCCreditNumber, Text, 16)       \
    X(113, WASVerified, Text, 1)                         \
    X(114, WPXVerified, Text, 1)                         \
    X(115, MarathonZoneRisk, Text, 1)                    \
    X(116, MarathonCountryRisk, Text, 1)                 \
    X(117, APP_Varnoke_AudioFile, Memo, 1024)            \
    X(118, SOTA_REF, Text, 16)                           \
    X(119, APP_Varnoke_ClubLog_QSL_Rcvd, Text, 1)        \
    X(120, APP_Varnoke_ClubLog_QSLRDate, Date, 0)        \
    X(121, QRZcom_QSO_Upload_Status, Text, 1)            \
    X(122, QRZcom_QSO_Upload_Date, Date, 0)              \
    X(123, APP_Varnoke_QRZcom_QSL_Rcvd, Text, 1)         \
    X(124, APP_Varnoke_QRZcom_QSLRDate, Date, 0)         \
    X(125, APP_Varnoke_QRZcom_LogID, Memo, 1024)        

namespace Item {

// An unnamed, unscoped enum with int beneath it, so an item converts to int without a cast and can
// index an array or label a case, as in the switch of ApplyItemRule. The compiler does not check
// that an int passed as an item lies within 0 to 125; callers keep to that range. The namespace
// keeps short names such as Name, Call and Mode out of the global scope: write Item::Name. Two
// rows with the same name would not compile, but two with the same number would, and both names
// would then stand for one item.
enum : int {
// Turns one row into one enumerator: X(18, TX_Power, Double, 0) becomes TX_Power = 18, with the
// comma that separates it from the next. The helper needs four parameters because each row passes
// four, yet it uses two; the type words, such as Memo or SameAsQSL_Rcvd, vanish in the expansion
// and need no declaration here. It is undefined right after use so that files including this
// header do not inherit it, while VARNOKE_QSO_ITEMS stays defined for them.
#define VARNOKE_ITEM_ENUMERATOR(number, name, type, size) name = number,
    // Expands to Band = 0 up to APP_Varnoke_QRZcom_LogID = 125; the comma left after the last one
    // is legal in an enum. The values come from the written numbers, not from row position, so a
    // row out of order would still get its own number here, but an expansion that fills an array
    // by position would go wrong. Keep the rows in ascending order without gaps. Count is a
    // separate literal: appending an item 126 means setting it to 127.
    VARNOKE_QSO_ITEMS(VARNOKE_ITEM_ENUMERATOR)
#undef VARNOKE_ITEM_ENUMERATOR
};

// The number of items.
inline constexpr int Count = 126;
// The eight user-defined items.
inline constexpr int FirstUserDefined = APP_Varnoke_USER_DEFINED_0;
// The range is inclusive, so loops run up to and including LastUserDefined, unlike Count, which is
// one past the last item number. An item's position in the range is item - FirstUserDefined: item
// 90 gives 90 - 86 = 4, the number at the end of its name. This holds only while the eight rows
// stay consecutive.
inline constexpr int LastUserDefined = APP_Varnoke_USER_DEFINED_7;

} // namespace Item
