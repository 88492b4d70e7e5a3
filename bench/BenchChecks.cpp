/*
 * Post-timing checks for the benchmarks: each check returns an empty string when the benchmark's
 * output holds what its work should have produced, or else a sentence naming the difference. A
 * drawing is passed as a DrawOn, so it can be replayed on a CQtDC, a PlainImageDC or a DrawTally,
 * and the results compared pixel by pixel or text by text. The pole diagram checks chain several
 * of these. The record-ink check must come last in that chain because it leaves the item's records
 * hidden. Further helpers count pixels, checksum tables and count the lines and tokens of a text.
 */
#include "BenchChecks.h"

#include "BenchFile.h"
#include "BenchPage.h"
#include "DrawTally.h"
#include "PlainImageDC.h"
#include "data/CCategoryColumn.h"
#include "data/CCategoryCond.h"
#include "data/CDataFilter.h"
#include "data/CDataTable.h"
#include "data/CFilterDlg.h"
#include "data/CNumberColumn.h"
#include "data/COrientColumn.h"
#include "data/CGraphDataSource.h"
#include "data/CTextColumn.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocItem.h"
#include "nets/CPaiDiagram.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "platform/qt/CQtDC.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>

DrawOn PageDrawing(CTavixDocPage& page)
{
    // The lambda holds a reference to the page, so the page must outlive every call of the
    // returned drawing. Items are drawn in index order, so later ones land over earlier ones.
    return [&page](CDC& dc, CDrawContext& context) {
        for (int i = 0; i < page.GetItemCount(); ++i)
            page.GetItem(i)->Draw(&dc, context);
    };
}

void DrawToImage(const DrawOn& draw, QImage& image)
{
    // Clearing first makes the result depend only on the drawing, so the same image can be reused
    // between runs.
    image.fill(Qt::white);
    CQtDC dc(&image);
    CDrawContext context(&dc);
    draw(dc, context);
}

DrawnTexts DrawOnPlainDevice(const DrawOn& draw, QImage& image)
{
    image.fill(Qt::white);
    PlainImageDC dc(&image);
    CDrawContext context(&dc);
    draw(dc, context);
    return dc.Texts();
}

DrawnTexts RecordedTexts(const DrawOn& draw)
{
    DrawnTexts texts;
    // Only DrawText and TextOut records are counted, keyed by their text, so the map holds how
    // many times each string was drawn; every other record is ignored.
    DrawTally tally([&texts](const CRecordDC::Record& r) {
        if (r.kind == CRecordDC::Kind::DrawText || r.kind == CRecordDC::Kind::TextOut)
            ++texts[r.text];
    });
    CDrawContext context(&tally);
    draw(tally, context);
    return texts;
}

std::string CheckSameAsPlainDevice(const char* what, const QImage& image, const DrawOn& draw, int* texts)
{
    // The plain copy has the timed image's size but its own RGB32 format; only the RGB bits are
    // compared below, so a difference in alpha alone never fails.
    QImage plain(image.size(), QImage::Format_RGB32);
    const DrawnTexts plainTexts = DrawOnPlainDevice(draw, plain);
    if (texts) {
        *texts = 0;
        // *texts becomes the total of all counts, e.g. "N" given twice and "S" once makes 3.
        for (const auto& [text, n] : plainTexts)
            *texts += n;
    }
    int differing = 0;
    QPoint first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (plain.pixel(x, y) & 0xFFFFFF) && differing++ == 0)
                first = QPoint(x, y);
    if (differing > 0)
        return std::string(what) + ": " + std::to_string(differing) +
               " pixels differ from the same drawing on a plain image device (the first at " +
               std::to_string(first.x()) + ", " + std::to_string(first.y()) + ")";
    // The image is the plain device's; the texts a recorder counts must have reached it.
    const std::string named = std::string(what) + ", the texts given the plain image device against a recording DC's";
    // Texts are compared only once the pixels agree, so a pixel fault is reported first and alone.
    return CompareTexts(named.c_str(), RecordedTexts(draw), plainTexts);
}

std::string CheckRecordCount(const char* what, int records)
{
    // Only an exact match passes; more records fail as well as fewer.
    if (records == kRecords)
        return {};
    return std::string(what) + " holds " + std::to_string(records) + " records for " + std::to_string(kRecords);
}

QRect DeviceRect(const CDrawContext& context, const RECT& page, const QImage& image)
{
    // The mapped corners may come in either order when an axis is flipped, so min and max rebuild
    // a normal rectangle before it is cut to the image; a rectangle wholly outside the image gives
    // an empty one.
    const RECT d = context.PageToDeviceRect(page);
    return QRect(QPoint(std::min(d.left, d.right), std::min(d.top, d.bottom)),
                 QPoint(std::max(d.left, d.right), std::max(d.top, d.bottom)))
        .intersected(image.rect());
}

namespace {

// Calls f with every pixel of the area (RGB, alpha dropped) and counts the true answers.
template <class F>
int CountPixels(const QImage& image, const QRect& area, F f)
{
    // Cutting to the image keeps pixel() in range; QRect's right() and bottom() are inclusive,
    // hence the <= bounds. An empty area gives 0.
    const QRect inside = area.intersected(image.rect());
    int n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += f(x, y, image.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
    return n;
}

} // namespace

int InkPixels(const QImage& image, const QRect& area)
{
    // White is 0xFFFFFF after the alpha mask, so any other colour, even near-white, counts as ink.
    return CountPixels(image, area, [](int, int, QRgb p) { return p != 0xFFFFFF; });
}

int InkPixels(const QImage& image, const QRect& area, std::initializer_list<QRgb> colours)
{
    return CountPixels(image, area, [&](int, int, QRgb p) {
        // The wanted colours are masked too, so a colour given with an alpha byte still matches; a
        // pixel matching several of them counts once.
        return std::any_of(colours.begin(), colours.end(), [p](QRgb c) { return (c & 0xFFFFFF) == p; });
    });
}

int DifferingPixels(const QImage& a, const QImage& b, const QRect& area)
{
    // Images of different sizes count every pixel of the area as differing, so the check fails
    // without reading pixels; this count is not cut to either image.
    if (a.size() != b.size())
        return area.width() * area.height();
    // Pixels are read at the same coordinates in both images; the area is cut to a, which has b's
    // size here.
    return CountPixels(a, area, [&b](int x, int y, QRgb p) { return (b.pixel(x, y) & 0xFFFFFF) != p; });
}

bool HideEveryRecord(CTavixDocItem& item)
{
    CDataFilter* filter = item.GetDataSource().GetFilter();
    CCategoryCond* category = nullptr;
    // The loop stops at the first category condition; a null filter, or one without such a
    // condition, leaves category null.
    for (int i = 0; filter && !category && i < filter->GetCount(); ++i)
        category = dynamic_cast<CCategoryCond*>(filter->GetCondition(i));
    if (!category)
        return false;
    // Clearing every category while enabling the condition makes the filter pass no record.
    category->ClearAll();
    category->SetEnabled(TRUE);
    // The dialog closed with OK, as the tests of the items close it.
    CScriptedUi ui;
    // The scripted UI answers the filter dialog the item opens with OK instead of waiting for a
    // user; ui lives to the end of the function, so it spans the DoFilterDialog call.
    ui.OnDialog<CFilterDlg>([](CFilterDlg& dialog) { dialog.EndDialog(IDOK); });
    return item.DoFilterDialog(nullptr) != FALSE;
}

std::string CheckChangedInk(const char* what, const QImage& drawn, const QImage& hidden, const QRect& area,
                            RecordInk* ink)
{
    RecordInk measured;
    // The area is the full rectangle, e.g. 200 by 100 gives 20000, so at least 200 changed pixels
    // pass; an empty rectangle always fails.
    measured.area = area.width() * area.height();
    measured.pixels = DifferingPixels(drawn, hidden, area);
    // The measurement is handed out even when the check fails, so a caller can report it.
    if (ink)
        *ink = measured;
    if (measured.area > 0 && measured.pixels * 100 >= measured.area)
        return {};
    return std::string(what) + ": " + std::to_string(measured.pixels) + " of the " + std::to_string(measured.area) +
           " pixels of its rectangle come from its records (at least 1 in 100 expected)";
}

std::string CheckRecordInk(const char* what, CTavixDocItem& item, const QImage& drawn, const QRect& area,
                           const std::function<void(QImage&)>& drawAgain, RecordInk* ink)
{
    // Hiding changes the item itself; the second drawing must see that change, and nothing
    // restores the records afterwards.
    if (!HideEveryRecord(item))
        return std::string(what) + ": its records could not be hidden";
    // The second image matches the first in size and format, so DifferingPixels compares them
    // pixel for pixel.
    QImage hidden(drawn.size(), drawn.format());
    drawAgain(hidden);
    return CheckChangedInk(what, drawn, hidden, area, ink);
}

int RecordedPoleMarkers(CPaiDiagram& diagram)
{
    CRecordDC dc;
    CDrawContext context = A4Context();
    // The diagram is drawn on a recorder, not an image, so shapes are counted from the records it
    // emits.
    diagram.Draw(&dc, context);
    int largest = 0;
    // largest is the biggest marker side in device pixels over every category; a shape one pixel
    // larger still counts, while larger shapes such as the net circle do not.
    for (int i = 0; i < CPaiDiagram::kCategories; ++i) {
        const SIZE size = context.PageToDeviceSize(diagram.GetDataMarkers().GetMarkerSize(i));
        largest = std::max({largest, int(size.cx), int(size.cy)});
    }
    const RECT circle = context.PageToDeviceRect(diagram.GetCircleRect());
    int markers = 0;
    for (const CRecordDC::Record& r : dc.Records()) {
        RECT box = r.rect;
        if (r.kind == CRecordDC::Kind::Polygon) {
            if (r.points.empty())
                continue;
            // A polygon's box is the bounding box of its points, starting from the first; ellipse
            // and rectangle records use their own rect, and every other kind is skipped.
            box = RECT{r.points[0].x, r.points[0].y, r.points[0].x, r.points[0].y};
            for (const POINT& p : r.points)
                box = RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                           std::max(box.bottom, p.y)};
        } else if (r.kind != CRecordDC::Kind::Ellipse && r.kind != CRecordDC::Kind::Rectangle) {
            continue;
        }
        const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        // A shape counts when both its sides fit the marker size and its centre lies in the
        // circle's device rectangle, edges included; the bool adds 0 or 1.
        markers += box.right - box.left <= largest + 1 && box.bottom - box.top <= largest + 1 && cx >= circle.left &&
                   cx <= circle.right && cy >= circle.top && cy <= circle.bottom;
    }
    return markers;
}

int CountedPoles(const CPaiDiagram& diagram)
{
    int poles = 0;
    for (int i = 0; i < CPaiDiagram::kCategories; ++i)
        poles += int(diagram.GetCategoryCount(i));
    return poles;
}

std::string CheckPoleMarkers(CPaiDiagram& diagram, int* markers)
{
    const int drawn = RecordedPoleMarkers(diagram);
    const int poles = CountedPoles(diagram);
    if (markers)
        *markers = drawn;
    // A diagram with no poles fails too, so an empty net cannot pass as zero markers for zero
    // poles.
    if (poles <= 0 || drawn != poles)
        return "the pole diagram drew " + std::to_string(drawn) + " markers for " + std::to_string(poles) + " poles";
    return {};
}

bool PolesOnPage(const CPaiDiagram& diagram, std::vector<PagePole>& out)
{
    const CGraphDataSource& link = diagram.GetDataSource();
    const auto* orient = dynamic_cast<const COrientColumn*>(link.GetOrientColumn());
    // Both columns must have the expected types: an orientation column, and a category column
    // found by FindColumn(4, 104). If either is missing or of another type, the function returns
    // false and leaves out untouched.
    const auto* sort = dynamic_cast<const CCategoryColumn*>(link.FindColumn(4, 104));
    if (!orient || !sort)
        return false;
    // The diagram's projection parameters are copied once; only azimuth and angle are replaced per
    // record, and the rest stay the diagram's.
    CNetProjParams params = diagram.GetProjParams();
    out.clear();
    for (int r = 0; r < orient->GetCount(); ++r) {
        const int code = sort->GetRecordCode(r);
        // Records coded outside 1..12 are left out; the rest keep record order in out.
        if (code < 1 || code > 12)
            continue;
        const COrientation plane = orient->GetValue(r);
        params.azimuth = plane.strike;
        params.angle = plane.dip;
        const POINT pole = diagram.GetProjector().PoleToNet(&params);
        // The projector's offset is added to the centre in x and subtracted from it in y. category
        // is the code less one, e.g. code 3 gives index 2.
        out.push_back(PagePole{POINT{diagram.GetCenter().x + pole.x, diagram.GetCenter().y - pole.y}, code - 1});
    }
    return true;
}

bool BareMarkersOf(const CPaiDiagram& diagram, BareMarkers& out)
{
    std::vector<PagePole> poles;
    if (!PolesOnPage(diagram, poles))
        return false;
    const CDrawContext context = A4Context();
    out.markers.clear();
    out.markers.reserve(poles.size());
    for (const PagePole& pole : poles) {
        const POINT at = context.PageToDevice(pole.at);
        out.markers.push_back(BareMarker{QPoint(at.x, at.y), pole.category});
    }
    // half is half the device height of a 150 by 150 page-unit marker under the A4 mapping,
    // rounded down by the integer division.
    out.half = context.PageToDeviceSize(SIZE{150, 150}).cy / 2;
    return true;
}

void DrawBareMarkers(const BareMarkers& markers, QImage& image)
{
    // The pens of categories 1..3 (circle, diamond, square; no fill) as the page image
    // gets them: one pixel wide, flat caps and mitred joins as GDI draws thin lines.
    auto pen = [](int r, int g, int b) {
        QPen p{QColor(r, g, b)};
        p.setWidth(1);
        p.setCapStyle(Qt::FlatCap);
        p.setJoinStyle(Qt::MiterJoin);
        return p;
    };
    // Being static, the pens are built on the first call and shared by later calls.
    static const QPen pens[3] = {pen(0x00, 0x00, 0x7F), pen(0x00, 0x7F, 0x00), pen(0x00, 0x7F, 0xFF)};
    const int h = markers.half;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::NoBrush);
    int selected = -1;
    for (const BareMarker& m : markers.markers) {
        // The pen changes only when the category differs from the previous marker's; selected
        // starts at -1, so the first marker always sets one.
        if (m.category != selected) {
            // Category indices above 2 reuse a pen by modulo 3, and the switch's default draws
            // them as squares.
            painter.setPen(pens[m.category % 3]);
            selected = m.category;
        }
        const int x = m.at.x(), y = m.at.y();
        // The same outlines the diagram draws: a (2h + 1)-pixel box for circle and
        // square, a diamond through the four axis points.
        const QRectF box(x - h, y - h, 2 * h, 2 * h);
        switch (m.category) {
        case 0: painter.drawEllipse(box); break;
        case 1: {
            const QPoint p[4] = {{x - h, y}, {x, y + h}, {x + h, y}, {x, y - h}};
            painter.drawPolygon(p, 4, Qt::OddEvenFill);
            break;
        }
        default: painter.drawRect(box); break;
        }
    }
}

std::string CheckNearBareLoop(const char* what, const CPaiDiagram& diagram, const QImage& image, const QImage& bare,
                              int* differing)
{
    // The net's outline and the loop's small departures from the diagram's markers make
    // about 950 pixels of the circle differ; half the markers left out make about 90,000.
    constexpr int kUsualDifference = 8000;
    // Both stand for every record of the table.
    if (std::string fault = CheckRecordCount("the pole diagram's link", diagram.GetDataSource().GetRecordCount());
        !fault.empty())
        return std::string(what) + ": " + fault;
    // Only the net circle's device rectangle, cut to the image, is compared.
    const int n = DifferingPixels(image, bare, DeviceRect(A4Context(), diagram.GetCircleRect(), image));
    if (differing)
        *differing = n;
    // A difference of exactly kUsualDifference already fails.
    if (n < kUsualDifference)
        return {};
    return std::string(what) + ": " + std::to_string(n) +
           " pixels of the net circle differ between the diagram and the bare loop (fewer than " +
           std::to_string(kUsualDifference) + " expected)";
}

std::string CheckAsBareLoop(const char* what, const CPaiDiagram& diagram, const QImage& image, int* differing)
{
    BareMarkers markers;
    // An empty marker list fails as well, so a diagram without poles cannot pass by matching a
    // blank net.
    if (!BareMarkersOf(diagram, markers) || markers.markers.empty())
        return std::string(what) + ": no markers for the bare loop";
    // RGB32 like the plain-device image; only RGB is compared anyway.
    QImage bare(image.size(), QImage::Format_RGB32);
    DrawBareMarkers(markers, bare);
    return CheckNearBareLoop(what, diagram, image, bare, differing);
}

std::string CheckPoleDiagramImage(CPaiDiagram& diagram, const QImage& image, const DrawOn& draw, int* markers)
{
    // The checks run in a fixed order and stop at the first fault. The record-ink check runs last
    // because it hides the diagram's records and redraws.
    std::string fault = CheckSameAsPlainDevice("the pole diagram's image", image, draw);
    if (fault.empty())
        fault = CheckAsBareLoop("the pole diagram's image", diagram, image);
    if (fault.empty())
        fault = CheckPoleMarkers(diagram, markers);
    if (fault.empty())
        fault = CheckRecordInk("the pole diagram", diagram, image,
                               DeviceRect(A4Context(), diagram.GetCircleRect(), image),
                               [&draw](QImage& again) { DrawToImage(draw, again); });
    return fault;
}

std::string CheckInk(const char* what, const QImage& image, const QRect& area)
{
    // Same rule as CheckChangedInk but counting non-white pixels, e.g. 50 inked of 10000 fails
    // while 100 passes.
    const int ink = InkPixels(image, area), pixels = area.width() * area.height();
    if (pixels > 0 && ink * 100 >= pixels)
        return {};
    return std::string(what) + ": " + std::to_string(ink) + " of " + std::to_string(pixels) +
           " pixels inked (at least 1 in 100 expected)";
}

uint64_t Checksum(const CDataTable& table)
{
    uint64_t sum = 0;
    // Cells are mixed column by column and record by record, so reordering either changes the sum.
    for (int c = 0; c < table.GetColumnCount(); ++c) {
        const CDataColumn* column = table.GetColumn(c);
        for (int r = 0; r < table.GetRecordCount(); ++r) {
            uint64_t v = 0;
            switch (column->GetKind()) {
            case kColumnReal:
            case kColumnPositive:
                // Numbers are rounded to thousandths, so 1.2344 and 1.2341 both give 1234.
                v = uint64_t(std::llround(static_cast<const CNumberColumn*>(column)->GetValue(r) * 1000.0));
                break;
            case kColumnOrient: {
                const COrientation o = static_cast<const COrientColumn*>(column)->GetValue(r);
                // Strike and dip are each offset by 100 before packing, e.g. strike 30 and dip 45
                // give 130 * 1000 + 145 = 130145.
                v = uint64_t((o.strike + 100) * 1000 + o.dip + 100);
                break;
            }
            case kColumnCategory:
                v = uint64_t(static_cast<const CCategoryColumn*>(column)->GetRecordCode(r));
                break;
            case kColumnText:
                // Only the text's length enters the sum, so a change that keeps a text's length
                // leaves the checksum as it was.
                v = std::strlen(static_cast<const CTextColumn*>(column)->GetValue(r));
                break;
            }
            // Unsigned arithmetic wraps modulo 2^64; adding the column index makes equal values in
            // different columns contribute differently.
            sum = sum * 1000003u + v + uint64_t(c);
        }
    }
    return sum;
}

// Whether the table read back holds the generator's values, each to the half step of its
// column's decimals.
bool SameAsGenerated(const CDataTable& read, const CDataTable& made)
{
    // Tables of a different shape are unequal without looking at any cell.
    if (read.GetRecordCount() != made.GetRecordCount() || read.GetColumnCount() != made.GetColumnCount())
        return false;
    for (int c = 0; c < read.GetColumnCount(); ++c) {
        const CDataColumn* a = read.GetColumn(c);
        const CDataColumn* b = made.GetColumn(c);
        for (int r = 0; r < read.GetRecordCount(); ++r) {
            // The kind is taken from the read column, and the made column is cast to that same
            // kind.
            switch (a->GetKind()) {
            case kColumnReal:
            case kColumnPositive: {
                const auto* x = static_cast<const CNumberColumn*>(a);
                // The tolerance is half a step of the read column's decimals plus a tiny epsilon:
                // with 2 decimals a difference up to 0.005 passes and 0.006 fails.
                const double step = std::pow(10.0, -x->GetDecimals());
                if (std::fabs(x->GetValue(r) - static_cast<const CNumberColumn*>(b)->GetValue(r)) > step / 2 + 1e-9)
                    return false;
                break;
            }
            case kColumnOrient:
                if (!(static_cast<const COrientColumn*>(a)->GetValue(r) == static_cast<const COrientColumn*>(b)->GetValue(r)))
                    return false;
                break;
            case kColumnCategory:
                if (static_cast<const CCategoryColumn*>(a)->GetRecordCode(r) !=
                    static_cast<const CCategoryColumn*>(b)->GetRecordCode(r))
                    return false;
                break;
            case kColumnText:
                if (std::strcmp(static_cast<const CTextColumn*>(a)->GetValue(r), static_cast<const CTextColumn*>(b)->GetValue(r)))
                    return false;
                break;
            }
        }
    }
    return true;
}

TextCounts CountLinesAndTokens(std::string_view text)
{
    TextCounts counts;
    bool inToken = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Commas, tabs, CR and LF all end a token; only LF counts a line, so CR LF counts once.
        if (c == ',' || c == '\t' || c == '\r' || c == '\n') {
            inToken = false;
            counts.lines += c == '\n';
        } else if (!inToken) {
            inToken = true;
            ++counts.tokens;
        }
    }
    // A last line without a final LF still counts: "a,b\r\nc" gives 2 lines and 3 tokens, and an
    // empty text gives 0 and 0.
    if (!text.empty() && text.back() != '\n')
        ++counts.lines;
    return counts;
}
