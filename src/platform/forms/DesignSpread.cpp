/*
 * Widens a form's layout so that its texts fit their fonts while the controls keep their relative
 * places. fitDesignToFont first lowers the controls of frames whose caption is too tall, then
 * measures each control and sorts it into a row. The rows of all containers go together through
 * spreadDesignColumns, which works on plain numbers and finds one horizontal factor for them all.
 * The resulting places are written back to the widgets and the factor is returned. Widgets are
 * measured in pixels, the calculation runs in twips, and heights are never scaled.
 */
#include "platform/forms/DesignSpread.h"

#include "platform/forms/EventLoop.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>

#include <algorithm>

namespace platform::forms {

namespace {

// The captions of one run, grouped by left edge, and where the run ends.
struct CaptionRun {
    // Indexes into places; captions with exactly the same left edge share a group, which needs the
    // room of its widest member.
    std::vector<std::vector<size_t>> groups;
    double end = 0;
};

} // namespace

// The factor is the largest that a single control or a run of captions asks for. Captions may also
// slide right within their run, so a long one borrows room from a short neighbour before the whole
// form has to stretch. Results keep the order of places.
SpreadDesign spreadDesignColumns(const std::vector<DesignPlace>& places) {
    SpreadDesign out;
    // Per row, the places in order of their left edges.
    std::vector<std::vector<size_t>> rows;
    for (size_t i = 0; i < places.size(); ++i) {
        // Rows may arrive in any order, but their numbers index the vector directly and must not
        // be negative.
        if (places[i].row >= int(rows.size()))
            rows.resize(places[i].row + 1);
        rows[places[i].row].push_back(i);
    }
    for (auto& row : rows)
        std::stable_sort(row.begin(), row.end(), [&](size_t a, size_t b) { return places[a].left < places[b].left; });
    // Where a place's room ends: the next place of its row to the right.
    const auto roomEnd = [&](const std::vector<size_t>& row, size_t at) {
        const DesignPlace& p = places[row[at]];
        // Places with the same left edge are passed over, because they share the room instead of
        // bounding it.
        for (size_t k = at + 1; k < row.size(); ++k)
            if (places[row[k]].left > p.left)
                return places[row[k]].left;
        return std::max(p.end, p.left + p.width);
    };

    std::vector<CaptionRun> runs;
    for (const auto& row : rows) {
        CaptionRun run;
        for (size_t at = 0; at < row.size(); ++at) {
            const DesignPlace& p = places[row[at]];
            // Other controls stay at their scaled left edge, so the room itself must grow: 900
            // needed in a room of 600 asks for a factor of 1.5.
            if (!p.caption) {
                if (p.needed > 0)
                    out.spread = std::max(out.spread, p.needed / (roomEnd(row, at) - p.left));
                continue;
            }
            if (run.groups.empty() || places[run.groups.back().front()].left != p.left)
                run.groups.push_back({});
            run.groups.back().push_back(row[at]);
            run.end = roomEnd(row, at);
            // Captions cannot push a control of another kind, so the run closes before it, keeping
            // the end set by its last caption.
            if (at + 1 == row.size() || !places[row[at + 1]].caption) {
                runs.push_back(run);
                run = CaptionRun();
            }
        }
    }
    const auto groupNeed = [&](const std::vector<size_t>& group) {
        double need = 0;
        for (size_t i : group)
            need = std::max(need, places[i].needed);
        return need;
    };
    for (const CaptionRun& run : runs) {
        double need = 0;
        // From the right, need sums group k and those after it, which must fit between k's left
        // edge and the run's end. Groups at 0 and 1000 needing 1200 and 600, with the end at 2000,
        // ask for 0.6 and then 0.9, although the first alone overruns its 1000.
        for (size_t k = run.groups.size(); k-- > 0;) {
            need += groupNeed(run.groups[k]);
            out.spread = std::max(out.spread, need / (run.end - places[run.groups[k].front()].left));
        }
    }

    const double s = out.spread;
    out.placed.resize(places.size());
    // Captions get a provisional place here, which the loop over the runs replaces. For the
    // others, the needed width stays within the scaled room because s is at least their quotient
    // of the two.
    for (size_t i = 0; i < places.size(); ++i)
        out.placed[i] = {places[i].left * s, std::max(places[i].width * s, places[i].caption ? 0 : places[i].needed)};
    for (const CaptionRun& run : runs) {
        std::vector<double> lefts;
        double end = 0;
        for (const auto& group : run.groups) {
            // With the numbers above and s = 1, the second group moves from 1000 to 1200 and ends
            // at 1800, still before 2000.
            lefts.push_back(std::max(places[group.front()].left * s, end));
            end = lefts.back() + groupNeed(group);
        }
        for (size_t k = 0; k < run.groups.size(); ++k) {
            // A caption wider than its text is cut where the next group starts, so that it does
            // not cover a group that has moved.
            const double right = k + 1 < run.groups.size() ? lefts[k + 1] : run.end * s;
            for (size_t i : run.groups[k])
                out.placed[i] = {lefts[k], std::min(std::max(places[i].width * s, groupNeed(run.groups[k])),
                                                    right - lefts[k])};
        }
    }
    return out;
}

namespace {

// Containers whose children are controls the design places.
bool isContainer(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) || w->metaObject()->className() == QByteArray("QWidget") ||
           (qobject_cast<const QLabel*>(w) && !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
}

// The width a control's text needs in its font, pixels (0: none).
int neededPixels(const QWidget* w) {
    const QFontMetrics fm(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // Zero also makes isCaption refuse such a label, so it is placed like any other control.
        if (label->wordWrap() || !label->pixmap().isNull() || label->text().isEmpty())
            return 0;
        int width = 0;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            width = std::max(width, fm.horizontalAdvance(line));
        return width + 1;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return 0;
        QString text = button->text();
        // A single ampersand only marks the shortcut key and a double one shows as one, so the
        // pair is parked as character 1 while the single ones go: "Save && E&xit" is measured as
        // "Save & Exit".
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            const QStyle::SubElement e =
                qobject_cast<const QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
            return w->style()->subElementRect(e, &opt, w).left() + fm.horizontalAdvance(text) + 1;
        }
        const QRect contents = w->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, w);
        const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, w) / 2;
        return fm.horizontalAdvance(text) + (w->width() - contents.width()) + 2 * margin + 1;
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
        if (frame->title().isEmpty())
            return 0;
        QStyleOptionGroupBox opt;
        opt.initFrom(frame);
        opt.text = frame->title();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = w->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, w);
        // The left offset is counted twice to leave the same distance on the caption's right.
        return label.left() + fm.horizontalAdvance(frame->title()) + label.left() + 2;
    }
    return 0;
}

// Push buttons and frames are not captions: their text needs room, but neighbours never push them
// aside.
bool isCaption(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return neededPixels(label) > 0;
    return (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) &&
           !static_cast<const QAbstractButton*>(w)->text().isEmpty();
}

// The controls of a container and, after them, those of its inner containers.
void gather(QWidget* container, std::vector<QWidget*>& containers) {
    // A container is listed before those inside it. A tab control is not listed itself, but each
    // of its pages is, whatever its class.
    containers.push_back(container);
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                gather(tabs->widget(i), containers);
        } else if (isContainer(w)) {
            gather(w, containers);
        }
    }
}

} // namespace

// Testing isHidden() instead of isVisible() lets controls count before their window is shown.
// Without any such control the result is the margin alone.
QSizeF controlsExtent(QWidget* container, double margin) {
    int right = 0, bottom = 0;
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->isHidden())
            continue;
        right = std::max(right, w->geometry().right() + 1);
        bottom = std::max(bottom, w->geometry().bottom() + 1);
    }
    return {pixelsToTwipsX(right) + margin, pixelsToTwipsY(bottom) + margin};
}

// An entry in widths (twips) replaces the measured need of its control, including a caption's
// extra blank. The outer container is not resized here.
double fitDesignToFont(QWidget* container, const std::vector<std::pair<QWidget*, double>>& widths) {
    std::vector<QWidget*> containers;
    gather(container, containers);
    // A frame's controls start below its caption: where the caption is
    // taller than the design allows for, they move down and the frame grows.
    for (QWidget* c : containers) {
        auto* frame = qobject_cast<QGroupBox*>(c);
        if (!frame)
            continue;
        // Starting from the frame's height leaves top equal to it when there are no children,
        // which the test below takes as nothing to move.
        int top = frame->height();
        for (QObject* child : frame->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
                top = std::min(top, w->y());
        // Contents starting at 18 with the highest control at 12 give 6: the controls move down
        // and the frame grows by 6, so their distance from its bottom edge stays.
        const int below = frame->contentsRect().top() - top;
        if (below <= 0 || top == frame->height())
            continue;
        for (QObject* child : frame->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
                w->move(w->x(), w->y() + below);
        frame->resize(frame->width(), frame->height() + below);
    }
    std::vector<DesignPlace> places;
    std::vector<QWidget*> widgets;
    // Numbers run on across containers, so controls of different containers never share a row.
    int nextRow = 0;
    for (QWidget* c : containers) {
        // A tab page takes its tab control's width once shown.
        const auto* tabs = c->parentWidget() ? qobject_cast<QTabWidget*>(c->parentWidget()->parentWidget()) : nullptr;
        // QTabWidget keeps its pages in an inner stacked widget, so the tab control is a page's
        // grandparent.
        const bool page = tabs != nullptr;
        std::vector<QWidget*> controls;
        for (QObject* child : c->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && !w->isWindow())
                controls.push_back(w);
        }
        if (page && controls.empty())
            continue;
        // Rows: controls whose heights overlap by at least half the taller one's.
        std::stable_sort(controls.begin(), controls.end(),
                         [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
        std::vector<std::pair<QRect, int>> rows;
        // A frame's controls keep inside its border.
        const auto* frame = qobject_cast<QGroupBox*>(c);
        const double containerWidth =
            pixelsToTwipsX(page ? tabs->width() : frame ? frame->contentsRect().right() + 1 : c->width());
        for (QWidget* w : controls) {
            const QRect g = w->geometry();
            int row = -1;
            for (const auto& [band, id] : rows) {
                // The band is the row's first control and does not grow. Two controls 20 high at y
                // 0 and 8 share 19 - 8 = 11, and 22 >= 20 joins them; at y 12 they share 7, and 14
                // starts a new row.
                const int shared = std::min(band.bottom(), g.bottom()) - std::max(band.top(), g.top());
                if (shared * 2 >= std::max(band.height(), g.height())) {
                    row = id;
                    break;
                }
            }
            if (row < 0) {
                row = nextRow++;
                rows.emplace_back(g, row);
            }
            DesignPlace p;
            p.row = row;
            p.left = pixelsToTwipsX(g.x());
            p.width = pixelsToTwipsX(g.width());
            p.caption = isCaption(w);
            // A caption keeps a blank's width from the control after it.
            p.needed = pixelsToTwipsX(neededPixels(w) +
                                      (p.caption ? QFontMetrics(w->font()).horizontalAdvance(QLatin1Char(' ')) : 0));
            for (const auto& [control, width] : widths)
                if (control == w)
                    p.needed = width;
            p.end = containerWidth;
            places.push_back(p);
            widgets.push_back(w);
        }
    }
    const SpreadDesign spread = spreadDesignColumns(places);
    for (size_t i = 0; i < widgets.size(); ++i) {
        QWidget* w = widgets[i];
        const auto [left, width] = spread.placed[i];
        // Every place was read before this loop, so moving one control cannot disturb another's
        // measure. Rounding could leave a narrow control without width, hence the minimum of one
        // pixel.
        w->setGeometry(twipsToPixelsX(left), w->y(), std::max(1, twipsToPixelsX(width)), w->height());
    }
    return spread.spread;
}

} // namespace platform::forms
