/*
 * Draws QSL cards on a PrintOutput, for the printer or the preview: the cutlines of a sheet, the
 * fixed face of a card, then its contact rows one at a time. Positions come from the print state
 * that EstablishCardDimensions fills, so that has to run first. SetupCard starts a card and sets
 * RowY to its first row; AddToCard draws one row there and moves RowY down for the next call. The
 * quad number picks the card's place on the sheet. Reply cards swap the callsigns and reports and
 * drop a column. The three drawing routines report exceptions themselves and return normally.
 */
#include "qsl/print/QSLCardLayout.h"

#include "common/Callsigns.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "common/Utc.h"
#include "logdb/logfile/LogSession.h"
#include "online/ADIFFields.h"
#include "platform/core/Error.h"
#include "platform/core/OleDate.h"
#include "reference/entities/EntityDatabase.h"
#include "qsl/print/PrintPreview.h"
#include "qsl/print/QSLTags.h"

#include <cmath>

namespace DXQSLModule {

namespace {

const QString& cardField(const QueueEntry& e, int index) { return e[size_t(index)]; }

// The const_cast is there because state() needs a non-const output; the colour is read and nothing
// is changed. The item numbers are those of SetCardFont (0 to 3 corners, 4 callsign, 5
// confirmation, 6 headings), with 7 for the row texts and 8 for the grid lines.
QColor cardColourOf(const PrintOutput& out, int item) {
    return const_cast<PrintOutput&>(out).state().job.cardColours[size_t(item)];
}

// The font the card font put on the output, as PrintText is given it.
QString cardFontName(const PrintOutput& out) { return out.font().name; }
int cardFontSize(const PrintOutput& out) { return RoundHalfEven(out.font().size); }

// Test dated before using the result: a text that does not parse is reported through it and not by
// the returned number.
double cardBeginOf(const QueueEntry& e, bool& dated) {
    double d = 0;
    dated = platform::ole::parse(cardField(e, QueueField::QSO_BEGIN), d);
    return d;
}

QString cardEntityName(const QString& code) {
    // While a queue pass is running its own lookup answers; outside a pass the name comes from
    // CorvelModule.
    if (QueuePass* pass = QueuePass::current())
        return pass->entityName(code);
    return CorvelModule::GetDXCCEntity(code);
}

// The point of the card's top left corner on the sheet, from the sheet's corner.
QPointF cardCornerOf(const QSLPrintState& s, int quad, bool& valid) {
    valid = true;
    // The lower edge of the printable area, measured from the top of the sheet. A right-fed card
    // is placed up from this edge, and a centre-fed one halfway between it and the top.
    const double bottom = s.PrinterYMargin + s.PrintableY;
    switch (s.job.layout) {
    case CardLayout::RightFeed: return QPointF(0, bottom - s.CardHeight);
    case CardLayout::CenterFeed: return QPointF(s.CardWidth / 2, (bottom - s.CardHeight) / 2);
    case CardLayout::LeftFeed: return QPointF(s.CardWidth, 0);
    case CardLayout::FourCards: break;
    }
    // The gap between the two rows of cards. A setting that cannot be read as a measure counts as
    // no gap.
    double d = 0;
    if (!ReadMeasure(s.job.secondRowOffset, d))
        d = 0;
    // Cards run left to right, then down. With cards of 5.5 by 3.5 and a gap of 0.25, card 4
    // starts at (5.5, 3.75). The single-card layouts have returned above, so they accept any quad;
    // here a number outside 1 to 4 is marked invalid.
    switch (quad) {
    case 1: return QPointF(0, 0);
    case 2: return QPointF(s.CardWidth, 0);
    case 3: return QPointF(0, s.CardHeight + d);
    case 4: return QPointF(s.CardWidth, s.CardHeight + d);
    default: valid = false; return QPointF(0, 0);
    }
}

} // namespace

// The x where the background picture of a card starts, in the output's own coordinates. Job modes
// other than 0 and 8 get 0, as does an invalid quad, even in the preview.
double ImageQuadX(const QSLPrintState& s, int quad, bool previewing) {
    if (s.job.mode != 0 && s.job.mode != 8)
        return 0;
    bool valid = false;
    const QPointF corner = cardCornerOf(s, quad, valid);
    // The preview measures from the sheet's edge and the printer from its printable area, so the
    // margin is added for the preview alone. With a card width of 5.5 and a margin of 0.25, card 2
    // gets 5.75 in the preview and 5.5 in print, the same spot on the paper.
    return valid ? corner.x() + (previewing ? s.PrinterXMargin : 0) : 0;
}

// The vertical counterpart of ImageQuadX, with the same modes and the same treatment of an invalid
// quad; keep the two in step.
double ImageQuadY(const QSLPrintState& s, int quad, bool previewing) {
    if (s.job.mode != 0 && s.job.mode != 8)
        return 0;
    bool valid = false;
    const QPointF corner = cardCornerOf(s, quad, valid);
    return valid ? corner.y() + (previewing ? s.PrinterYMargin : 0) : 0;
}

// Draws the lines to cut a four-card sheet along; other layouts have nothing to cut. The lines
// span the printable area and belong to the sheet, so no quad is involved.
void PrintCutlines(PrintOutput& out, const QColor& colour) {
    try {
        QSLPrintState& s = out.state();
        if (!s.job.cutlines || s.job.layout != CardLayout::FourCards)
            return;
        // The state's measures are in the job's unit, so the output has to be switched to it
        // before a line is drawn.
        out.setMillimetres(s.job.millimetres);
        double d = 0;
        if (!ReadMeasure(s.job.secondRowOffset, d))
            d = 0;
        // Sheet positions become output positions by subtracting the origin offset, which is 0 in
        // the preview and the printer's margin in print.
        const double ox = s.OriginOffsetX, oy = s.OriginOffsetY;
        const double left = s.PrinterXMargin - ox, right = s.PrinterXMargin + s.PrintableX - ox;
        const double top = s.PrinterYMargin - oy, bottom = s.PrinterYMargin + s.PrintableY - oy;
        out.drawLine(left, s.CardHeight - oy, right, s.CardHeight - oy, colour);
        // A gap between the rows needs two cuts. With a height of 3.5 and a gap of 0.25 the lines
        // lie at 3.5 and 3.75; without a gap the first line serves both rows.
        if (d > 0)
            out.drawLine(left, s.CardHeight + d - oy, right, s.CardHeight + d - oy, colour);
        if (2 * s.CardHeight < s.PrintableY)
            out.drawLine(left, 2 * s.CardHeight + d - oy, right, 2 * s.CardHeight + d - oy, colour);
        out.drawLine(s.CardWidth - ox, top, s.CardWidth - ox, bottom, colour);
        // The cut right of the second column is needed when paper is left over there. Two cards
        // 5.5 wide take 11, so a printable width of 10.5 gets no such line.
        if (2 * s.CardWidth < s.PrintableX)
            out.drawLine(2 * s.CardWidth - ox, top, 2 * s.CardWidth - ox, bottom, colour);
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.PrintCutlines"));
    }
}

// Draws everything on a card except its contact rows, from one queue entry. Each part sets its
// font before measuring, because textWidth and heightA answer for the font then on the output;
// moving a SetCardFont call shifts the texts after it. It ends by setting RowY, so it must run
// before the card's first AddToCard.
void SetupCard(PrintOutput& out, int quad, const QueueEntry& entry) {
    try {
        QSLPrintState& s = out.state();
        const QslJobSettings& job = s.job;
        const bool reply = job.replyCards();
        const QString theOp = cardField(entry, QueueField::STATION_CALLSIGN);
        // The queue may hold the call with a leading exclamation mark, which must not appear on
        // the card.
        const QString dxCall = RemoveLeadingExclamation(cardField(entry, QueueField::CALL).trimmed());
        const QString swlCall = cardField(entry, QueueField::SWL_CALLSIGN).trimmed();
        const QString sentVia = cardField(entry, QueueField::QSL_SENT_VIA);
        Common::DebugLog(QStringLiteral("DXQSLModule.SetupCard, theOp = ") + theOp + QStringLiteral(", SWLCall = ") + swlCall +
                         QStringLiteral(", SentVia = ") + sentVia);

        // The preview tells the background picture's size while a card
        // with one is shown.
        if (s.Previewing) {
            platform::forms::Label& dimensions = printPreview().CardImageDimensions;
            dimensions.setVisible(false);
            if (job.backgroundWanted()) {
                dimensions.setCaption(QStringLiteral("Background image dimensions (pixels): ") +
                                      QString::number(s.BackgroundImageWidth) + QStringLiteral(" X ") +
                                      QString::number(s.BackgroundImageHeight));
                dimensions.setVisible(true);
            }
        }
        // The picture goes down first so that the texts and lines land on top of it. It is reduced
        // by the printer's margin on all four sides.
        if (job.backgroundWanted() && !s.background.isNull()) {
            out.drawImage(ImageQuadX(s, quad, s.Previewing), ImageQuadY(s, quad, s.Previewing),
                          s.CardWidth - 2 * s.PrinterXMargin, s.CardHeight - 2 * s.PrinterYMargin, s.background);
        }

        // The station callsign, centred.
        const QString callText = job.showStationCallsign ? (reply ? dxCall : theOp) : QStringLiteral(" ");
        // A text is centred by halving the width left over: on an inner width of 5, a callsign 2
        // wide starts at 1.5. A reply card shows the contacted station's call here, since it is
        // written as if from that station.
        SetCardFont(out, 4);
        out.PrintText(quad, callText, (s.CardInternalWidth - out.textWidth(callText)) / 2, s.CallsignY, cardFontName(out),
                      cardFontSize(out), cardColourOf(out, 4));

        // The confirmation line.
        SetCardFont(out, 5);
        QString suffix;
        // The manager is named only when the field passes as a callsign, so other remarks kept in
        // VIA stay off the card.
        if (job.includeManager && !reply && Common::IsCallsign(cardField(entry, QueueField::VIA)))
            suffix = QStringLiteral(" via ") + cardField(entry, QueueField::VIA).trimmed();
        // The trim removes the space left by an empty sort value: "DL" gives " [DL buro]", an
        // empty one gives " [buro]".
        if (job.includeBuro && !reply && sentVia.toUpper() == QLatin1String("B"))
            suffix += QStringLiteral(" [") +
                      (cardField(entry, QueueField::DXCC_SORT).toUpper() + QStringLiteral(" buro]")).trimmed();
        // The singular wording needs a count that reads as exactly 1; an empty or non-numeric
        // count gets the plural.
        bool numeric = false;
        const double incidence = cardField(entry, QueueField::INCIDENCE).trimmed().toDouble(&numeric);
        const QString opening = numeric && incidence == 1 ? QStringLiteral("Confirming a 2X QSO with ")
                                                          : QStringLiteral("Confirming 2X QSOs with ");
        QString confirmation;
        // The reply case is tested first, so it wins even when a listener's call is present. The
        // manager and bureau suffix is added to the ordinary confirmation alone.
        if (reply)
            confirmation = opening + theOp;
        else if (!swlCall.isEmpty())
            confirmation = QStringLiteral("Confirming report of my QSO with ") + dxCall + QStringLiteral(" by ") + swlCall.toUpper();
        else
            confirmation = opening + dxCall + suffix;
        out.PrintText(quad, confirmation, (s.CardInternalWidth - out.textWidth(confirmation)) / 2, s.ConfirmationY,
                      cardFontName(out), cardFontSize(out), cardColourOf(out, 5));

        // The upper corners.
        SetCardFont(out, 0);
        // The corner texts start half a line below the inner top edge.
        double y = out.heightA() / 2;
        if (reply) {
            out.PrintText(quad, QStringLiteral("Reply Card"), 0, y, cardFontName(out), cardFontSize(out), cardColourOf(out, 0));
        } else {
            // y advances for empty lines too, so a configured line keeps its place when the ones
            // above it are blank.
            for (int i = 0; i < 4; ++i) {
                out.PrintText(quad, ExpandQueueEntryText(entry, job.upperLeft[size_t(i)]), 0, y, cardFontName(out),
                              cardFontSize(out), cardColourOf(out, 0));
                y += out.heightA();
            }
        }
        SetCardFont(out, 1);
        y = out.heightA() / 2;
        if (!reply) {
            for (int i = 0; i < 4; ++i) {
                // The expanded text is kept because its width is needed to set it flush against
                // the right edge.
                const QString text = ExpandQueueEntryText(entry, job.upperRight[size_t(i)]);
                out.PrintText(quad, text, s.CardInternalWidth - out.textWidth(text), y, cardFontName(out), cardFontSize(out),
                              cardColourOf(out, 1));
                y += out.heightA();
            }
        } else {
            // A reply card carries the entity's name here, and nothing at all when the field is
            // not a whole number above 0.
            bool ok = false;
            const int entity = cardField(entry, QueueField::DXCCID).trimmed().toInt(&ok);
            if (ok && entity > 0) {
                const QString name = cardEntityName(QString::number(entity));
                out.PrintText(quad, name, s.CardInternalWidth - out.textWidth(name), y, cardFontName(out), cardFontSize(out),
                              cardColourOf(out, 1));
            }
        }

        // The lower corners.
        const int lowerLines = job.layout == CardLayout::RightFeed || job.layout == CardLayout::CenterFeed ? 1 : 2;
        SetCardFont(out, 2);
        y = s.CardInternalHeight - lowerLines * out.heightA();
        const QString lowerLeft = reply ? QStringLiteral("Printed ") + QSLDateFormat(UTC::CurrentTime())
                                        : ExpandQueueEntryText(entry, job.lowerLeft);
        out.PrintText(quad, lowerLeft, 0, y, cardFontName(out), cardFontSize(out), cardColourOf(out, 2));
        SetCardFont(out, 3);
        // On a reply card the underscores make a line for the other operator to sign on.
        const QString lowerRight = reply ? QStringLiteral("Signed: ") + QString(41, QLatin1Char('_'))
                                         : ExpandQueueEntryText(entry, job.lowerRight);
        // Worked out again because the right corner may have a font of another height than the
        // left.
        y = s.CardInternalHeight - lowerLines * out.heightA();
        out.PrintText(quad, lowerRight, s.CardInternalWidth - out.textWidth(lowerRight), y, cardFontName(out),
                      cardFontSize(out), cardColourOf(out, 3));

        // The headings.
        SetCardFont(out, 6);
        const QString arial = QStringLiteral("arial");
        const QColor heading = cardColourOf(out, 6);
        out.PrintText(quad, QStringLiteral(" Date"), s.DateLeft, s.HeadingY, arial, 8, heading);
        out.PrintText(quad, QStringLiteral(" Time"), s.TimeLeft, s.HeadingY, arial, 8, heading);
        if (job.freqColumn) {
            // Moves the heading right so that it ends two spaces before the mode column. In a
            // column 0.7 wide a text of 0.4 moves by 0.3; the lower bound of 0 keeps a wide text
            // from starting left of its column.
            const double d = std::max(0.0, s.ModeLeft - s.FreqLeft - out.textWidth(QStringLiteral("Freq  ")));
            out.PrintText(quad, QStringLiteral("Freq"), s.FreqLeft + d, s.HeadingY, arial, 8, heading);
        } else {
            out.PrintText(quad, QStringLiteral(" Band"), s.FreqLeft, s.HeadingY, arial, 8, heading);
        }
        out.PrintText(quad, QStringLiteral(" Mode"), s.ModeLeft, s.HeadingY, arial, 8, heading);
        out.PrintText(quad, QStringLiteral(" RST"), s.RSTLeft, s.HeadingY, arial, 8, heading);
        // Reply cards have no QSL column; their notes start at its left edge and gain its width.
        // AddToCard makes the same choice, and the two must agree.
        if (!reply)
            out.PrintText(quad, QStringLiteral(" QSL?"), s.QSLLeft, s.HeadingY, arial, 8, heading);
        out.PrintText(quad, QStringLiteral(" Notes"), reply ? s.QSLLeft : s.NotesLeft, s.HeadingY, arial, 8, heading);

        if (job.cardGridLines) {
            const QColor grid = cardColourOf(out, 8);
            out.PrintLine(quad, s.DateLeft, s.HeadingY, s.CardInternalWidth, s.HeadingY, grid);
            // Just the line between headings and rows is thick; the width goes back to 1 so the
            // later grid lines stay thin.
            out.setLineWidth(3);
            out.PrintLine(quad, s.DateLeft, s.FirstRowY, s.CardInternalWidth, s.FirstRowY, grid);
            out.setLineWidth(1);
            for (double x : {s.DateLeft, s.TimeLeft, s.FreqLeft, s.ModeLeft, s.RSTLeft, s.QSLLeft})
                out.PrintLine(quad, x, s.HeadingY, x, s.FirstRowY, grid);
            if (!reply)
                out.PrintLine(quad, s.NotesLeft, s.HeadingY, s.NotesLeft, s.FirstRowY, grid);
            out.PrintLine(quad, s.CardInternalWidth, s.HeadingY, s.CardInternalWidth, s.FirstRowY, grid);
        }
        // The first row starts a tenth of a line below the rule, the same gap AddToCard leaves
        // between rows.
        s.RowY = s.FirstRowY + 0.1 * out.heightA();
        // The heading font is bold, and PrintText is passed a name and a size but no weight, so
        // bold and italic are taken off the output before the rows are drawn.
        PrintFont plain = out.font();
        plain.bold = plain.italic = false;
        out.setFont(plain);
        Common::DebugLog(QStringLiteral("DXQSLModule.SetupCard complete"));
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.SetupCard"));
        // The exception ends here, so the pointer is put back to its default for a caller that
        // will not learn of the failure.
        logSession().lock().SetMousePointer(CommandLock::kDefaultPointer);
    }
}

// Draws one contact as a row at RowY. It keeps no count of rows; the number a card holds is in
// QSORowsPerCard. If anything throws on the way, RowY stays put and the next entry is drawn at the
// same height.
void AddToCard(PrintOutput& out, int quad, const QueueEntry& entry) {
    try {
        QSLPrintState& s = out.state();
        const QslJobSettings& job = s.job;
        bool dated = false;
        const double begin = cardBeginOf(entry, dated);
        // A start that is no date stops the row before anything of it is
        // drawn, RowY where it was.
        if (!dated)
            throw platform::Error(13, QStringLiteral("Type mismatch"));
        // Tested first so that the line is not put together for nothing while debugging is off.
        if (Common::GetDebug())
            Common::WriteErrorLog(QStringLiteral("DXQSLModule.AddToCard ") + QSLDateFormat(begin) + QLatin1Char(' ') +
                                  TimeOfDayText(begin) + QStringLiteral("Z ") + cardField(entry, QueueField::FREQ) +
                                  QLatin1Char(' ') + cardField(entry, QueueField::MODE));
        const bool reply = job.replyCards();
        const QString arial = QStringLiteral("arial");
        const QColor info = job.cardColours[7];
        const double y = s.RowY;
        // The leading space keeps a value clear of the grid line at its column's left edge. All
        // cells share the y taken before RowY moves.
        auto cell = [&](const QString& value, double x) { out.PrintText(quad, QLatin1Char(' ') + value, x, y, arial, 8, info); };
        // The texts measured below are in the row font that PrintText puts on.
        cell(QSLDateFormat(begin), s.DateLeft);
        cell(TimeOfDayText(begin) + QLatin1Char('Z'), s.TimeLeft);
        if (!job.freqColumn) {
            cell(cardField(entry, QueueField::BAND), s.FreqLeft);
        } else {
            double freq = 0;
            QString value;
            // The frequency is cut to eight characters, so 10368.100 would lose its last digit
            // while 14.074 is unchanged. An entry without a readable frequency shows its band in
            // the same column.
            if (ReadRowFrequency(cardField(entry, QueueField::FREQ), freq))
                value = FixedThreeDecimals(freq).left(8);
            else
                value = cardField(entry, QueueField::BAND);
            // Sets the value against the mode column as SetupCard does with its heading, two
            // spaces short of it.
            const double shift = std::max(0.0, s.ModeLeft - s.FreqLeft - out.textWidth(value + QStringLiteral("  ")));
            cell(value, s.FreqLeft + shift);
        }
        cell(cardField(entry, QueueField::MODE), s.ModeLeft);
        // A reply card speaks for the other station, so the report it gives is the one this
        // station received.
        const QString rst = cardField(entry, reply ? QueueField::RST_RCVD : QueueField::RST_SENT);
        // Plus reports keep three characters and others four: "59+20" becomes "59+", and "599"
        // stays whole.
        cell(rst.mid(2, 1) == QLatin1String("+") ? rst.left(3) : rst.left(4), s.RSTLeft);
        if (!reply) {
            const QString rcvd = cardField(entry, QueueField::QSL_RCVD);
            static const QStringList confirmed = {QStringLiteral("V"), QStringLiteral("M"), QStringLiteral("B"),
                                                  QStringLiteral("E"), QStringLiteral("S"), QStringLiteral("Y")};
            QString qsl;
            // A listener's report or a received card earns thanks, and this is decided before the
            // request, so a row never asks for what has already come. The codes are compared as
            // stored, in capitals.
            if (!cardField(entry, QueueField::SWL_CALLSIGN).trimmed().isEmpty() || confirmed.contains(rcvd))
                qsl = QStringLiteral("thanks!");
            else if (rcvd == QLatin1String("R") || cardField(entry, QueueField::NEEDED) == QLatin1String("Y"))
                qsl = QStringLiteral("please!");
            cell(qsl, s.QSLLeft);
        }
        QString notes = ExpandQueueEntryText(entry, cardField(entry, QueueField::NOTES)).trimmed();
        if (reply) {
            QStringList parts;
            auto add = [&parts](const QString& part) {
                if (!part.trimmed().isEmpty())
                    parts << part;
            };
            const QString pri = cardField(entry, QueueField::PRISUB), sec = cardField(entry, QueueField::SECSUB);
            // With a sent report of 170 both subdivisions are listed; otherwise the secondary one
            // stands for both, and the primary one steps in when it is blank.
            if (cardField(entry, QueueField::RST_SENT) == QLatin1String("170")) {
                add(pri);
                add(sec);
            } else {
                add(sec.trimmed().isEmpty() ? pri : sec);
            }
            add(cardField(entry, QueueField::QSOGRID));
            add(cardField(entry, QueueField::QSOIOTA));
            add(cardField(entry, QueueField::REGION));
            // Tested here and not through add, because the label would make an empty value look
            // filled.
            if (!cardField(entry, QueueField::DOK).trimmed().isEmpty())
                parts << QStringLiteral("DOK: ") + cardField(entry, QueueField::DOK);
            // The comma goes in only after existing text: notes "tnx" and grid "FN42" give "tnx,
            // FN42", while the grid alone gives "FN42".
            for (const QString& part : parts)
                notes += (notes.isEmpty() ? QString() : QStringLiteral(", ")) + part;
        }
        const double notesLeft = reply ? s.QSLLeft : s.NotesLeft;
        // The width of one "m" is held back at the right edge, which also makes up for the space
        // that cell puts in front.
        const double limit = s.CardInternalWidth - notesLeft - out.textWidth(QStringLiteral("m"));
        if (out.textWidth(notes) > limit) {
            int taken = 0;
            // Finds the longest beginning that fits by trying one character more each time. When
            // not even the first fits, the notes end up empty.
            while (taken < notes.size() && out.textWidth(notes.left(taken + 1)) <= limit)
                ++taken;
            notes = notes.left(taken);
        }
        cell(notes, notesLeft);
        // A row box is 1.1 lines high and the next row starts 0.1 line below it: with lines of
        // 0.1, a row at 1.0 ends at 1.11 and the next starts at 1.12.
        const double bottom = y + 1.1 * out.heightA();
        if (job.cardGridLines) {
            const QColor grid = job.cardColours[8];
            out.PrintLine(quad, s.DateLeft, bottom, s.CardInternalWidth, bottom, grid);
            for (double x : {s.DateLeft, s.TimeLeft, s.FreqLeft, s.ModeLeft, s.RSTLeft, s.QSLLeft})
                out.PrintLine(quad, x, y, x, bottom, grid);
            if (!reply)
                out.PrintLine(quad, s.NotesLeft, y, s.NotesLeft, bottom, grid);
            out.PrintLine(quad, s.CardInternalWidth, y, s.CardInternalWidth, bottom, grid);
        }
        s.RowY = bottom + 0.1 * out.heightA();
    } catch (const std::exception& e) {
        Common::ReportError(e, QStringLiteral("DXQSLModule.AddToCard"));
    }
}

} // namespace DXQSLModule
