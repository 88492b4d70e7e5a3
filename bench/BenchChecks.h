// The checks the benchmarks run after their clocks have stopped, so that a benchmark
// whose work was left undone fails instead of reporting a fast time: the timed image
// against the same drawing on a plain image device and that device's texts against a
// recording DC's, pole markers against a bare QPainter loop's, ink counted in the drawn
// image, markers counted where a recording DC saw them drawn, a page item's own ink (what
// changes when its records are hidden), record counts, and checksums of tables and text.
#pragma once

#include "DrawnTexts.h"
#include "platform/types.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class CDC;
class CDataTable;
class CDrawContext;
class CPaiDiagram;
class CTavixDocItem;
class CTavixDocPage;

// A drawing as a benchmark makes it, on whatever DC it is given.
using DrawOn = std::function<void(CDC&, CDrawContext&)>;

// The page's items drawn as DrawPageToImage draws them, on any DC.
DrawOn PageDrawing(CTavixDocPage& page);

// The drawing on a white image of that size through CQtDC, the fast paths on, as the
// page images are drawn.
void DrawToImage(const DrawOn& draw, QImage& image);

// The same on a PlainImageDC: a CDC that is no CQtDC, drawing through a plain one. The
// texts the device was given are returned.
DrawnTexts DrawOnPlainDevice(const DrawOn& draw, QImage& image);

// The texts the drawing gives a recording DC (a DrawTally of the A4 image's mapping).
DrawnTexts RecordedTexts(const DrawOn& draw);

// "" when the timed image is, pixel for pixel, what the drawing gives on a white image of
// its size through a PlainImageDC, and the drawing gave that device every text it gives a
// recording DC, each as many times: what the drawing leaves out on the image device
// alone, or on every image device but not on the recorders the other checks count on, or
// what the fast paths change, shows here. Else how many pixels or texts differ, named by
// `what`. The texts the plain device was given go to *texts.
std::string CheckSameAsPlainDevice(const char* what, const QImage& image, const DrawOn& draw, int* texts = nullptr);

// "" when there are kRecords records, else what is missing, named by `what`.
std::string CheckRecordCount(const char* what, int records);

// A page rectangle on the device of the context, cut to the image.
QRect DeviceRect(const CDrawContext& context, const RECT& page, const QImage& image);

// Pixels of the area that are not white.
int InkPixels(const QImage& image, const QRect& area);
// Pixels of the area of exactly one of the colours.
int InkPixels(const QImage& image, const QRect& area, std::initializer_list<QRgb> colours);
// Pixels of the area where the two images differ.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& area);

// Hides every record of the item as a user does in its filter dialog: every category of
// the first category condition deselected, then OK, so that the item updates itself as
// after any filter change. False when the filter has no category condition or the item
// did not take the change.
bool HideEveryRecord(CTavixDocItem& item);

// An item's own ink: the pixels of its rectangle that change when its records are
// hidden. "" when they make at least one pixel in a hundred of the rectangle, else what is
// missing, named by `what`.
struct RecordInk {
    int pixels = 0;  // changed pixels in the rectangle
    int area = 0;    // pixels of the rectangle
};
// The check on the two images, drawn with the records and with them hidden.
std::string CheckChangedInk(const char* what, const QImage& drawn, const QImage& hidden, const QRect& area,
                            RecordInk* ink = nullptr);
// The check on the item: its records hidden, then drawAgain draws the image again as the
// benchmark drew it. The item's records stay hidden.
std::string CheckRecordInk(const char* what, CTavixDocItem& item, const QImage& drawn, const QRect& area,
                           const std::function<void(QImage&)>& drawAgain, RecordInk* ink = nullptr);

// The pole markers the diagram draws, counted on a recording DC of the A4 image's
// resolution: shapes no larger than a marker with their centre inside the net circle.
int RecordedPoleMarkers(CPaiDiagram& diagram);
// The shown poles the diagram counts (every category).
int CountedPoles(const CPaiDiagram& diagram);
// "" when the diagram's recorded markers are its counted poles, else what differs.
std::string CheckPoleMarkers(CPaiDiagram& diagram, int* markers = nullptr);

// A pole where the diagram's pole loop puts it, worked out here from the records: its
// page point and its category index (code - 1).
struct PagePole {
    POINT at;
    int category;
};
// The poles of every record with a code 1..12; false without the orientation or "Sort"
// column.
bool PolesOnPage(const CPaiDiagram& diagram, std::vector<PagePole>& out);

// A pole marker as the bare QPainter loop draws it: its device point on an A4 image and
// its category index (code - 1).
struct BareMarker {
    QPoint at;
    int category;
};
struct BareMarkers {
    std::vector<BareMarker> markers;
    int half = 0;   // half the marker's size in pixels
};
// The markers of PolesOnPage on an A4 image; false without the orientation or "Sort"
// column.
bool BareMarkersOf(const CPaiDiagram& diagram, BareMarkers& out);
// The bare loop: the markers drawn with QPainter alone into the image, cleared to white.
void DrawBareMarkers(const BareMarkers& markers, QImage& image);
// "" when the diagram links every record of the table and its A4 image and the bare
// loop's differ in the net circle in fewer pixels than the net's own lines and the loop's
// small departures make, else what is wrong, named by `what`. The differing pixels go to
// *differing.
std::string CheckNearBareLoop(const char* what, const CPaiDiagram& diagram, const QImage& image, const QImage& bare,
                              int* differing = nullptr);
// The same against the bare loop's markers of the diagram, drawn here.
std::string CheckAsBareLoop(const char* what, const CPaiDiagram& diagram, const QImage& image,
                            int* differing = nullptr);

// "" when the diagram drew every shown pole into the A4 image: the image is what draw
// gives on a plain image device, its net circle differs from the bare loop's markers no
// more than usual, its recorded markers are its counted poles, and its records' ink fills
// at least 1 in 100 pixels of the net circle. draw draws the image as the benchmark drew
// it, on any DC. The recorded markers go to *markers; the diagram's records are hidden
// afterwards.
std::string CheckPoleDiagramImage(CPaiDiagram& diagram, const QImage& image, const DrawOn& draw,
                                  int* markers = nullptr);

// "" when at least 1 in 100 pixels of the area are not white, else what is missing,
// named by `what`.
std::string CheckInk(const char* what, const QImage& image, const QRect& area);

// A checksum of every cell: numbers to a thousandth, orientations, codes, text lengths.
uint64_t Checksum(const CDataTable& table);

// Whether the table read back holds the generator's values, each to the half step of its
// column's decimals.
bool SameAsGenerated(const CDataTable& read, const CDataTable& made);

// Lines and tokens of a text as a plain scan counts them: a line ends at LF (a CR
// before it belongs to the end), tokens are the non-empty runs between commas and tabs.
struct TextCounts {
    long lines = 0;
    long tokens = 0;
};
TextCounts CountLinesAndTokens(std::string_view text);
