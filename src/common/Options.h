#pragma once

#include "platform/core/PauseHooks.h"

#include <QString>

// The program's options, by name. The configuration windows are the live
// store of the options; everything else reads and writes them through the
// accessors below, one per option, generated from the tables that follow
// (the name is the configuration control's):
//   Check       a check box, bool                    Options::AutoProgressRecomputeCheck()
//   CheckArray  check boxes by index, bool           Options::RealtimeProgressDisplayCheck(i)
//   Text, Combo a text box or a selector's text       Options::MyCallsign()
//   TextArray, ComboArray  the same by index          Options::DefaultTXPowerByBand(i)
//   Choice      a group of option buttons: the index of the selected one, -1 for none
// Each accessor has its setter, Options::SetMyCallsign(...), which changes
// the control as the operator would (a check box raises its Click).
//
// The configuration windows install their store when they are made; until
// then (and in tests that do not make them) the options are plain values
// kept here, false, empty or -1 until set (ReportDateFormatButton: 0, the
// configuration window's start-up default).

// The main configuration window's options.
#define VARNOKE_SETUP_OPTIONS(X) \
    X(Check, WAZProgressDisplayCheck)           \
    X(Check, MarathonProgressDisplayCheck)      \
    X(Check, MarathonConfirmedLowRiskCheck)     \
    X(CheckArray, RealtimeProgressDisplayCheck) \
    X(Check, MarathonMixedCheck)                \
    X(Check, MarathonChallengeCheck)            \
    X(Check, IgnorePropagationModeCheck)        \
    X(CheckArray, MarathonBandCheck)            \
    X(CheckArray, MarathonModeCheck)            \
    X(CheckArray, IOTABandCheck)                \
    X(Check, DXCCSubmissionReminderCheck)       \
    X(Check, DXCCPartialCreditCheck)            \
    X(Check, EnableCreditOnlyQSOCreationCheck)  \
    X(Text, DXCCAccount)                        \
    X(Check, DXCCSubmitCardsCheck)              \
    X(Check, DXCCSubmitLotWCheck)               \
    X(Choice, SubmissionPriority)               \
    X(Check, DXCCSubmitDeletedCheck)            \
    X(Text, RecordSheetLPP)                     \
    X(Combo, UserMode1Combo)                    \
    X(CheckArray, AwardCheck)                   \
    X(CheckArray, VUCCBandCheck)                \
    X(Check, WASCheck)                          \
    X(CheckArray, WASBandCheck)                 \
    X(CheckArray, WASModeCheck)                 \
    X(Check, WAZMixedCheck)                     \
    X(Check, WAZ5BandCheck)                     \
    X(CheckArray, WAZBandCheck)                 \
    X(CheckArray, WAZModeCheck)                 \
    X(CheckArray, WAZBandModeCheck)             \
    X(Check, WPXCheck)                          \
    X(CheckArray, WPXBandCheck)                 \
    X(CheckArray, WPXModeCheck)                 \
    X(Combo, AgingFieldNameCombo)               \
    X(Text, ExpirationAge)                      \
    X(Text, DXCCSummaryHTML)                    \
    X(Choice, ReportDateFormatButton)           \
    X(Check, DOKCheck)                          \
    X(Check, CQWAECheck)                        \
    X(Text, MyCallsign)                         \
    X(Choice, DistanceUnit)                     \
    X(Check, EnableSubdivisionInvalidityCheck)  \
    X(Check, AppendRadioNameCheck)              \
    X(Text, RootmyQTHID)                        \
    X(Text, DefaultMyQTHID)                     \
    X(Check, UpdateQuindleQTHCheck)             \
    X(Text, DefaultQTHLatitude)                 \
    X(Text, DefaultQTHLongitude)                \
    X(Check, MaintainARRLSectionCheck)          \
    X(Text, OperatorCallsign)                   \
    X(Text, OwnerCallsign)                      \
    X(Check, ShowDefaultsOnLogLoadCheck)        \
    X(Check, CaptureOnTopCheck)                 \
    X(Check, CaptureClearCheck)                 \
    X(Check, CaptureOverwriteCheck)             \
    X(Check, LogSpotActivateCheck)              \
    X(Check, DisplaySecondsCheckbox)            \
    X(Check, AutoSetQSOStartCheck)              \
    X(Check, TooltipsCheckbox)                  \
    X(Check, HighlightCaptureMatchCheck)        \
    X(Check, DisplayLotWeQSLStatus)             \
    X(Check, AutoLayoutUpdate)                  \
    X(Text, FreqDecimals)                       \
    X(Text, ReportFreqDecimals)                 \
    X(Text, PowerDecimals)                      \
    X(Text, LogPathname)                        \
    X(Text, BackupDirectory)                    \
    X(Check, BackupOnShutdownCheck)             \
    X(Check, IncludeEntityNameCheck)            \
    X(Check, DisplayRATBoldCheck)               \
    X(Check, UsePelvatchColorsCheckbox)         \
    X(Check, MainDualColumns)                   \
    X(Check, DisplayClubQRZCheck)               \
    X(Check, LogDebugInfo)                      \
    X(Check, VUCCCheck)                         \
    X(Check, HideUnworkedTRGAGridsCheck)        \
    X(Check, WAEDXCheck)                        \
    X(Text, BrowserPathname)                    \
    X(Choice, ChronOrder)                       \
    X(Choice, CallbookLocationPreference)       \
    X(CheckArray, LogFrameVisible)              \
    X(Check, HDCommandsEnabledCheck)            \
    X(Check, TTMacrosEnabledCheck)              \
    X(Text, TransmitPower)                      \
    X(CheckArray, DefaultByBandModeEnabled)     \
    X(TextArray, DefaultTXPowerByMode)          \
    X(TextArray, DefaultTXPowerByBand)          \
    X(Combo, DefaultPropMode)                   \
    X(ComboArray, DefaultPropModeByBand)        \
    X(Check, LogSpecialCallsignTagsCheck)       \
    X(Check, SpotSplitFreqCheck)                \
    X(Check, SpotIOTAPOTASOTAWWFFCheck)         \
    X(Choice, SpotGridsFormat)                  \
    X(Text, SpotPropagationIndicator)           \
    X(Check, CaptureAutoSetQSOStartCheck)       \
    X(Text, CaptureQuestionMarkDelay)           \
    X(Check, CapturePropagationCheck)           \
    X(Check, AutoSpotOnCaptureAcquisitionCheck) \
    X(CheckArray, ContestOptionCheck)           \
    X(Combo, ContestNameCombo)                  \
    X(Text, ContestTXSerialNumber)              \
    X(Check, RunCheck)                          \
    X(Text, TxExchange)                         \
    X(Text, ContestIDDDE)                       \
    X(Text, CabrilloContestName)                \
    X(Combo, myARRLSection)                     \
    X(Text, MyState)                            \
    X(Text, myIOTA)                             \
    X(Text, MyGrid)                             \
    X(Text, myCQZone)                           \
    X(Text, MyRDA)                              \
    X(Text, myFirstName)                        \
    X(Text, myCategory)                         \
    X(Combo, myCategoryAssisted)                \
    X(Combo, MyBandCategory)                    \
    X(Combo, MyModeCategory)                    \
    X(Combo, myOperatorCategory)                \
    X(Combo, MyPowerCategory)                   \
    X(Combo, myStationCategory)                 \
    X(Combo, myTimeCategory)                    \
    X(Combo, myTransmitterCategory)             \
    X(Combo, myOverlayCategory)                 \
    X(Text, myOfftimeBegin)                     \
    X(Text, myOfftimeEnd)                       \
    X(Text, ClaimedScore)                       \
    X(Text, myOperators)                        \
    X(Text, mySoapBox)                          \
    X(Text, myClub)                             \
    X(Text, myFullName)                         \
    X(Text, myAddress)                          \
    X(Check, SatelliteCheck)                    \
    X(Check, LookupPrevQSOCheck)                \
    X(Check, DisplayCallsignProgressCheck)      \
    X(Check, DisplayPrevCommentsCheck)          \
    X(Check, UseUSCallAreasCheck)               \
    X(Check, CallbookAutoFill)                  \
    X(Combo, QSLMsg)                            \
    X(Combo, DefaultSatName)                    \
    X(Combo, DefaultSatMode)                    \
    X(Combo, DefaultMeteorShower)               \
    X(Text, DefaultSFI)                         \
    X(Text, DefaultAIndex)                      \
    X(Text, DefaultKIndex)                      \
    X(Combo, DefaultAntPath)                    \
    X(Text, DefaultRSTSentRcvd)                 \
    X(Text, EmailAddress)                       \
    X(Choice, DefaultFocusButton)               \
    X(Check, DirectSubdivisionEntry)            \
    X(Check, FiveNineRSTCheck)                  \
    X(Check, AutoSetDateTimeCheck)              \
    X(Check, RoundTableCheck)                   \
    X(Check, RequireEditCheck)                  \
    X(Check, FlagCallsignCheck)                 \
    X(Check, ConfirmDeleteCheck)                \
    X(Check, AudibleFeedbackCheck)              \
    X(Check, DXCCQRPCheck)                      \
    X(Check, HideUnworkedDXCCEntitiesCheck)     \
    X(Check, WASQRPCheck)                       \
    X(Check, CounteQSLCheck)                    \
    X(Check, CountLotWCheck)                    \
    X(Text, MaxPower)                           \
    X(Check, AutoProgressRecomputeCheck)        \
    X(Choice, CallbookKind)                     \
    X(Check, NotifyCallsignLookupFailureCheck)  \
    X(Check, CBAReportCheck)                    \
    X(Check, SecondaryCallbookCheck)            \
    X(Combo, SecondaryCallbookCombo)            \
    X(Check, NotifyPrimaryCallbookAccessFailureCheck) \
    X(Check, IgnoreQRZGeocodeCheck)             \
    X(TextArray, CallbookPathname)              \
    X(Text, QRZUsername)                        \
    X(Text, QRZPassword)                        \
    X(Text, QRZTimeout)                         \
    X(Text, HamQTHUsername)                     \
    X(Text, HamQTHPassword)                     \
    X(Text, HamQTHTimeout)                      \
    X(Text, HamCallOnlineUsername)              \
    X(Text, HamCallOnlinePassword)              \
    X(Text, HamCallOnlineTimeout)               \
    X(Text, TCPServiceBasePort)                 \
    X(Check, LogServerTransactions)

// The user-defined items' definitions that other areas read: each item's
// caption, whether it is written to ADIF under its caption, whether a new QSO
// takes it from earlier QSOs, and its default. Their live store is the
// configuration window's User Items tab, which keeps the open log's
// settings (UDFCaption<i>, UDFADIF<i>, UDFInitialize<i>, UDFDefault<i>).
#define VARNOKE_USER_ITEM_OPTIONS(X) \
    X(TextArray, UDFCaption)          \
    X(CheckArray, UDFADIF)            \
    X(CheckArray, UDFHarvest)         \
    X(TextArray, UDFDefault)

// The QSL configuration window's options.
#define VARNOKE_QSL_OPTIONS(X) \
    X(Combo, TQSLStationLocation)            \
    X(Text, StationLocationCallsign)         \
    X(Text, LotWOpCallsign)                  \
    X(Text, LotWName)                        \
    X(Text, LotWPassword)                    \
    X(Check, ReportUnmatchedQSLs)            \
    X(Check, ExcludeOpCallsign)              \
    X(Check, ManualQueryCheck)               \
    X(Check, IgnoreLotWSubsquareMismatchCheck) \
    X(Choice, LotWDetailMismatch)            \
    X(Text, eQSLName)                        \
    X(Text, eQSLPassword)                    \
    X(Text, eQSLNickname)                    \
    X(Check, UploadEQSLUserOnlyCheck)        \
    X(Text, ClubLogCallsign)                 \
    X(Text, ClubLogEmailAddress)             \
    X(Text, ClubLogPassword)                 \
    X(Check, ClubLogAutoUploadCheck)         \
    X(Check, ClubLogIncludeSecondsCheck)     \
    X(Check, ClubLogSlow)                    \
    X(Check, ClubAltFileUploadCheck)         \
    X(Check, OQRSSetQSLSentCheck)            \
    X(Check, OQRSSeteQSLQSLSentCheck)        \
    X(Check, OQRSSetLoTWQSLSentCheck)        \
    X(Combo, QRZLogbookStationCallsignCombo) \
    X(Text, QRZLogbookAPIKey)                \
    X(Combo, QRZLogbookCombinedCallsignKeyCombo) \
    X(Check, QRZAutoUploadCheck)             \
    X(Check, ReportUnmatchedQRZQSLs)         \
    X(Check, QRZSyncQSOsEnabled)             \
    X(Check, QRZIncludeSecondsCheck)         \
    X(Check, AddRequestedNoConfirmation)     \
    X(Check, ConsiderLotWConfirmationsCheck) \
    X(Check, PrompteQSLLoTWChange)           \
    X(Check, eQSLRequestAllCheck)            \
    X(Check, LotWRequestAllCheck)            \
    X(Text, MaxLotWUploadAge)                \
    X(Check, UploadCallsignExclamationQSOs)  \
    X(Check, UseMyQTHeQSLNicknameCheck)      \
    X(Check, AutoLotWcheck)                  \
    X(Check, AutoeQSLCheck)                  \
    X(Check, SetCaptureQSLRequestCheck)      \
    X(Check, SetCaptureBuroCheck)          \
    X(Text, TQSLFolder)                      \
    X(Check, LotWDuplicateEnableCheck)       \
    X(Text, eQSLMatchMins)                   \
    X(Check, ManualeQSLDownloadCheck)        \
    X(Check, RetaineQSLImagesCheck)          \
    X(Text, eQSLimagePathname)               \
    X(CheckArray, SyncAllService)            \
    VARNOKE_QSL_QUEUE_OPTIONS(X)             \
    VARNOKE_QSL_PRINT_OPTIONS(X)             \
    VARNOKE_QSL_PRINTER_OPTIONS(X)

// The QSL configuration window's options of the queue's filling and files.
#define VARNOKE_QSL_QUEUE_OPTIONS(X)               \
    X(Check, SayPleaseIfNotConfirmedCheck)         \
    X(Check, MultiQSOQSLCheck)                     \
    X(Check, DefaultRequestQSLSentCheckbox)        \
    X(Check, QSLPrintOpCallsignCheck)              \
    X(Check, DropCallCheck)                        \
    X(CheckArray, AddNeededAwardCheck)             \
    X(Check, AddNeededSetQSLSentViaBuroCheck)      \
    X(Check, AddNeededSetQSLSentViaDirectCheck)    \
    X(Check, AddNeededSetQSLSentViaElectronicCheck) \
    X(Check, AddNeededSetQSLSentViaReplyCardCheck) \
    X(Check, AddNeededAllQSOs)                     \
    X(Check, AddNeededAllQSOsMgr)                  \
    X(Check, AddRequestedNoDupBandModes)           \
    X(Check, AddRequestedSetQSLSentViaBuroCheck)   \
    X(Check, AddRequestedSetQSLSentViaDirectCheck) \
    X(Check, AddRequestedSetQSLSentViaElectronicCheck) \
    X(Choice, QSLDateFormatButton)                 \
    X(Text, QSLFilesFreqDecimals)                  \
    X(Check, LimitQSLViaToCallsignsCheck)

// The QSL configuration window's print settings: the layouts of the QSL
// cards, QSL labels, envelopes and address labels and their fonts. Kept in
// section "QSL" (config/qslsetup/QSLPrintSettings.h gives each key). Measurements are
// texts in the operator's number form; Common::MeasurementToNumber reads them.
// The font colours are decimal texts, red + 256 * green + 65536 * blue.
#define VARNOKE_QSL_PRINT_OPTIONS(X)          \
    X(Choice, CardsPerPage)                   \
    X(Choice, CardFreqBandButton)             \
    X(Check, PrintCutlinesCheck)              \
    X(CheckArray, PrintGridLinesCheck)        \
    X(Text, QSLCardWidth)                     \
    X(Text, QSLCardHeight)                    \
    X(Text, QSLCardSideBorders)               \
    X(Text, QSLCardTopBorder)                 \
    X(Check, QSLCardIncludeViaCheck)          \
    X(Check, QSLCardIncludeBuroCheck)         \
    X(Text, QSLCardSecondRowOffset)           \
    X(TextArray, QSLInfoUpperLeft)            \
    X(TextArray, QSLInfoUpperRight)           \
    X(Text, QSLInfoLowerLeft)                 \
    X(Text, QSLInfoLowerRight)                \
    X(Text, BackgroundImagePathname)          \
    X(Check, BackgroundImageEnabledCheck)     \
    X(Choice, QSLCardUnits)                   \
    X(TextArray, CardFontName)                \
    X(CheckArray, CardFontBold)               \
    X(CheckArray, CardFontItalic)             \
    X(TextArray, CardFontSize)                \
    X(TextArray, CardFontColor)               \
    X(Choice, LabelFreqBandButton)            \
    X(Choice, QSLLabelUnits)                  \
    X(Text, NarrowLabelModel)                 \
    X(Text, NarrowTopOffset)                  \
    X(TextArray, NarrowColumnOffset)          \
    X(Text, NarrowLabelsPerColumn)            \
    X(Text, NarrowRowHeight)                  \
    X(Text, NarrowLabelWidth)                 \
    X(Check, NarrowLabelIncludeBuroCheck)     \
    X(Check, NarrowBottomLineCheck)           \
    X(Text, WideLabelModel)                   \
    X(Text, WideTopOffset)                    \
    X(TextArray, WideColumnOffset)            \
    X(Text, WideLabelsPerColumn)              \
    X(Text, WideRowHeight)                    \
    X(Text, WideLabelWidth)                   \
    X(Check, LabelIncludeViaCheck)            \
    X(Check, WideLabelIncludeBuroCheck)       \
    X(Text, SingleLabelHeight)                \
    X(Text, SingleLabelWidth)                 \
    X(Check, SingleLabelIncludeViaCheck)      \
    X(Check, SingleLabelIncludeBuroCheck)     \
    X(TextArray, QSLLabelFontName)            \
    X(CheckArray, QSLLabelFontBold)           \
    X(CheckArray, QSLLabelFontItalic)         \
    X(TextArray, QSLLabelFontSize)            \
    X(TextArray, QSLLabelFontForeColor)       \
    X(TextArray, QSLLabelFontBackColor)       \
    X(Choice, EnvelopeUnits)                  \
    X(TextArray, ReturnAddress)               \
    X(Text, EnvelopeTopMargin)                \
    X(Text, EnvelopeLeftMargin)               \
    X(TextArray, EnvelopeTopOffset)           \
    X(TextArray, EnvelopeLeftOffset)          \
    X(CheckArray, AirmailCheck)               \
    X(Choice, EnvelopeOrientation)            \
    X(Check, EnvelopeUpperCaseAddressCheck)   \
    X(Check, EnvelopeAppendCallsign)          \
    X(TextArray, EnvelopeFontName)            \
    X(CheckArray, EnvelopeFontBold)           \
    X(CheckArray, EnvelopeFontItalic)         \
    X(TextArray, EnvelopeFontSize)            \
    X(TextArray, EnvelopeFontForeColor)       \
    X(Choice, AddressLabelUnits)              \
    X(TextArray, LabelReturnAddress)          \
    X(Text, EnvelopeNarrowLabelModel)         \
    X(Text, EnvelopeNarrowTopOffset)          \
    X(TextArray, EnvelopeNarrowColumnOffset)  \
    X(Text, EnvelopeNarrowLabelsPerColumn)    \
    X(Text, EnvelopeNarrowRowHeight)          \
    X(Text, EnvelopeNarrowLabelWidth)         \
    X(Text, EnvelopeWideLabelModel)           \
    X(Text, EnvelopeWideTopOffset)            \
    X(TextArray, EnvelopeWideColumnOffset)    \
    X(Text, EnvelopeWideLabelsPerColumn)      \
    X(Text, EnvelopeWideRowHeight)            \
    X(Text, EnvelopeWideLabelWidth)           \
    X(Text, EnvelopeSingleLabelHeight)        \
    X(Text, EnvelopeSingleLabelWidth)         \
    X(Check, LabelUpperCaseAddressCheck)      \
    X(Check, LabelAppendCallsign)             \
    X(Check, AddressReportUnique)

// The QSL configuration window's printers: for cards, labels (QSL and
// address labels) and envelopes, each printer's name, paper size and bin
// (the selectors' texts) and print quality (buttons 1 draft to 4 high),
// the single label's orientation (0 landscape, 1 portrait) and whether the
// printers' unprintable margins are ignored. Kept in section "Printer"
// (the margins in "Configuration").
#define VARNOKE_QSL_PRINTER_OPTIONS(X)             \
    X(Combo, PrinterName)                          \
    X(Combo, LabelPrinterName)                     \
    X(Combo, EnvelopePrinterName)                  \
    X(Combo, PaperSizeCombo)                       \
    X(Combo, LabelSizeCombo)                       \
    X(Combo, EnvelopeSizeCombo)                    \
    X(Combo, PaperSourceCombo)                     \
    X(Combo, LabelSourceCombo)                     \
    X(Combo, EnvelopeSourceCombo)                  \
    X(Choice, PrintQualityButton)                  \
    X(Choice, LabelPrintQualityButton)             \
    X(Choice, EnvelopePrintQualityButton)          \
    X(Choice, SingleLabelPrinterOrientationButton) \
    X(Check, OverridePrinterMarginsCheck)

namespace Options {

enum class Key : int {
#define VARNOKE_OPTION_KEY(kind, name) name,
    VARNOKE_SETUP_OPTIONS(VARNOKE_OPTION_KEY) VARNOKE_QSL_OPTIONS(VARNOKE_OPTION_KEY)
        VARNOKE_USER_ITEM_OPTIONS(VARNOKE_OPTION_KEY)
#undef VARNOKE_OPTION_KEY
        Count
};

// Where the options live. The neutral store keeps plain values; the
// configuration windows' store reads and writes their controls.
class Store {
public:
    virtual ~Store() = default;
    // A check box: checked. index is the element of a control array, 0 otherwise.
    virtual bool check(Key key, int index);
    virtual void setCheck(Key key, int index, bool value);
    // A text box or a selector: its text.
    virtual QString text(Key key, int index);
    virtual void setText(Key key, int index, const QString& value);
    // A group of option buttons: the selected index, -1 for none.
    virtual int choice(Key key);
    virtual void setChoice(Key key, int index);
    // A check box option set to a log's value 0, 1 or 2 (grayed); the
    // neutral store keeps no log's values.
    virtual void setCheckValue(Key key, int value);
};

// A check box option of either configuration window set to a log's value.
void SetCheckValue(Key key, int value);

// The store in use (the configuration windows' once installed).
Store& store();
// Installs a store (nullptr restores the neutral one); the caller keeps it.
void installStore(Store* store);
// Forgets the values the neutral store keeps (tests).
void resetNeutralStore();

// While it lives, a long operation's loop (an import's, which reads the same
// options for every record) reads each option of the configuration windows
// from its store once from one pause to the next: what it read is kept till
// the next pause lets anything else run, and forgotten at every write of an
// option and when another store is installed. The loop calls turn() after
// each of its pauses: from there the reads are kept again (never while a
// pause's events run, which may change the controls). The user items'
// options are always read from the store.
class ReadHold {
public:
    ReadHold();
    ~ReadHold();
    ReadHold(const ReadHold&) = delete;
    ReadHold& operator=(const ReadHold&) = delete;
    void turn();

private:
    platform::PauseHold hold_;
};

#define VARNOKE_OPTION_ACCESSORS_Check(name) bool name(); void Set##name(bool value);
#define VARNOKE_OPTION_ACCESSORS_CheckArray(name) bool name(int index); void Set##name(int index, bool value);
#define VARNOKE_OPTION_ACCESSORS_Text(name) QString name(); void Set##name(const QString& value);
#define VARNOKE_OPTION_ACCESSORS_Combo(name) VARNOKE_OPTION_ACCESSORS_Text(name)
#define VARNOKE_OPTION_ACCESSORS_TextArray(name) QString name(int index); void Set##name(int index, const QString& value);
#define VARNOKE_OPTION_ACCESSORS_ComboArray(name) VARNOKE_OPTION_ACCESSORS_TextArray(name)
#define VARNOKE_OPTION_ACCESSORS_Choice(name) int name(); void Set##name(int index);
#define VARNOKE_OPTION_ACCESSORS(kind, name) VARNOKE_OPTION_ACCESSORS_##kind(name)
VARNOKE_SETUP_OPTIONS(VARNOKE_OPTION_ACCESSORS)
VARNOKE_QSL_OPTIONS(VARNOKE_OPTION_ACCESSORS)
VARNOKE_USER_ITEM_OPTIONS(VARNOKE_OPTION_ACCESSORS)
#undef VARNOKE_OPTION_ACCESSORS

} // namespace Options
