// The records handed to the SXF library (SxfLib.h), field by field as the CAD writer
// fills them. Lengths are millimetres, angles degrees. Every text field is a buffer of
// 256 characters and the terminator (CP932). Records with fixed-size fields keep the
// byte layout of the SXF interface (natural alignment); the polyline and fill records
// carry growable arrays, which the library reads up to the counts the record states.
#pragma once

#include <cstddef>
#include <vector>

constexpr int SXF_TEXT_SIZE = 257; // 256 characters and the terminator

// Table codes of SXFwrite_table / SXFwrite_table_AP202.
enum {
    SXF_TABLE_LAYER = 1,
    SXF_TABLE_PREDEFINED_COLOUR = 2,
    SXF_TABLE_USER_COLOUR = 3,
    SXF_TABLE_PREDEFINED_LINE_TYPE = 4,
    SXF_TABLE_USER_LINE_TYPE = 5,
    SXF_TABLE_LINE_WIDTH = 6,
    SXF_TABLE_TEXT_FONT = 7,
};

// Assembly codes of SXFwrite_assembly_name / SXFwrite_assembly_name_AP202.
enum {
    SXF_ASSEMBLY_SHEET = 1,
    SXF_ASSEMBLY_COMPOSITE_FIGURE = 2,
    SXF_ASSEMBLY_COMPOSITE_CURVE = 3,
};

// Composite figure kinds (flag of SxfCompositeFigureRecord).
enum {
    SXF_FIGURE_PART = 1,
    SXF_FIGURE_DRAWING_GROUP = 2,
    SXF_FIGURE_GROUP = 3,
    SXF_FIGURE_SYMBOL = 4,
};

// Code numbers: predefined colours and line types have codes 1-16, the user-defined
// ones follow from 17 on; line widths, fonts and layers count from 1 in table order.
constexpr int SXF_MAX_PREDEFINED_COLOURS = 16;
constexpr int SXF_MAX_PREDEFINED_LINE_TYPES = 16;
constexpr int SXF_FIRST_USER_CODE = 17;
constexpr int SXF_MAX_PITCHES = 8;
constexpr int SXF_MAX_HATCH_SETS = 4;

// Feature names of SXFwrite_next_feature / SXFwrite_next_feature_AP202.
#define SXF_FEATURE_LINE "LINE"
#define SXF_FEATURE_CIRCLE "CIRCLE"
#define SXF_FEATURE_ARC "ARC"
#define SXF_FEATURE_POLYLINE "POLYLINE"
#define SXF_FEATURE_TEXT "TEXT"
#define SXF_FEATURE_SFIG_LOCATE "SFIG_LOCATE"
#define SXF_FEATURE_FILL_COLOUR "FILL_AREA_STYLE_COLOUR"
#define SXF_FEATURE_FILL_HATCHING "FILL_AREA_STYLE_HATCHING"

// --- Table records ---------------------------------------------------------------

struct SxfLayerRecord {
    char name[SXF_TEXT_SIZE];
    int flag; // 1 shown, 0 hidden
};

// Predefined colour, predefined line type and text font: a name only.
struct SxfNameRecord {
    char name[SXF_TEXT_SIZE];
};
typedef SxfNameRecord SxfPredefinedColourRecord;
typedef SxfNameRecord SxfPredefinedLineTypeRecord;
typedef SxfNameRecord SxfTextFontRecord;

struct SxfUserColourRecord {
    int red;   // 0-255
    int green;
    int blue;
};

struct SxfUserLineTypeRecord {
    char name[SXF_TEXT_SIZE];
    int segmentCount;              // 1-8
    double pitch[SXF_MAX_PITCHES]; // the first segmentCount entries, alternately drawn and blank
};

struct SxfLineWidthRecord {
    double width; // mm, above 0
};

// --- Assembly records ------------------------------------------------------------

struct SxfSheetRecord {
    char name[SXF_TEXT_SIZE];
    int paperCode;   // 0 A0 ... 4 A4, 9 other
    int orientation; // 1 when width >= height
    int width;       // mm
    int height;      // mm
};

struct SxfCompositeFigureRecord {
    char name[SXF_TEXT_SIZE];
    int flag; // SXF_FIGURE_*
};

struct SxfCompositeCurveRecord {
    int colour;
    int lineType;
    int lineWidth;
    int flag; // 0 not drawn (a fill boundary), 1 drawn
};

// --- Feature records -------------------------------------------------------------

struct SxfLineRecord {
    int layer;
    int colour;
    int lineType;
    int lineWidth;
    double startX;
    double startY;
    double endX;
    double endY;
};

struct SxfCircleRecord {
    int layer;
    int colour;
    int lineType;
    int lineWidth;
    double centreX;
    double centreY;
    double radius;
};

struct SxfArcRecord {
    int layer;
    int colour;
    int lineType;
    int lineWidth;
    double centreX;
    double centreY;
    double radius;
    int direction; // 0 counter-clockwise, 1 clockwise from start to end
    double startAngle;
    double endAngle;
};

struct SxfPolylineRecord {
    int layer;
    int colour;
    int lineType;
    int lineWidth;
    int pointCount; // at least 2; at most the sizes of x and y
    std::vector<double> x;
    std::vector<double> y;
};

struct SxfTextRecord {
    int layer;
    int colour;
    int font;
    char text[SXF_TEXT_SIZE];
    double x;
    double y;
    double height;
    double width;
    double spacing;
    double angle;
    double slant;
    int basePoint; // 1-3 bottom, 4-6 middle, 7-9 top; left, centre, right in each row
    int direction; // 1 horizontal, 2 vertical
};

struct SxfLocateRecord {
    int layer;
    char name[SXF_TEXT_SIZE]; // a composite figure written before
    double x;
    double y;
    double angle;
    double xScale;
    double yScale;
};

struct SxfFillColourRecord {
    int layer;
    int colour;
    int boundaryId;      // the result of the composite curve's assembly call
    int innerCount;      // at most the size of innerIds
    std::vector<int> innerIds;
};

struct SxfFillHatchingRecord {
    int layer;
    int lineSetCount; // 1-4
    int colour[SXF_MAX_HATCH_SETS];
    int lineType[SXF_MAX_HATCH_SETS];
    int lineWidth[SXF_MAX_HATCH_SETS];
    double startX[SXF_MAX_HATCH_SETS];
    double startY[SXF_MAX_HATCH_SETS];
    double spacing[SXF_MAX_HATCH_SETS];
    double angle[SXF_MAX_HATCH_SETS];
    int boundaryId;
    int innerCount;
    std::vector<int> innerIds;
};

// The byte layout of the fixed records (natural alignment).
static_assert(sizeof(SxfLayerRecord) == 264 && offsetof(SxfLayerRecord, flag) == 260);
static_assert(sizeof(SxfNameRecord) == 257);
static_assert(sizeof(SxfUserColourRecord) == 12);
static_assert(sizeof(SxfUserLineTypeRecord) == 328 && offsetof(SxfUserLineTypeRecord, pitch) == 264);
static_assert(sizeof(SxfLineWidthRecord) == 8);
static_assert(sizeof(SxfSheetRecord) == 276 && offsetof(SxfSheetRecord, height) == 272);
static_assert(sizeof(SxfCompositeFigureRecord) == 264);
static_assert(sizeof(SxfCompositeCurveRecord) == 16);
static_assert(sizeof(SxfLineRecord) == 48);
static_assert(sizeof(SxfCircleRecord) == 40);
static_assert(sizeof(SxfArcRecord) == 64 && offsetof(SxfArcRecord, direction) == 40);
static_assert(offsetof(SxfPolylineRecord, x) >= 20);
static_assert(sizeof(SxfTextRecord) == 336 && offsetof(SxfTextRecord, x) == 272 &&
              offsetof(SxfTextRecord, basePoint) == 328);
static_assert(sizeof(SxfLocateRecord) == 304 && offsetof(SxfLocateRecord, x) == 264);
static_assert(offsetof(SxfFillColourRecord, innerIds) >= 16);
static_assert(offsetof(SxfFillHatchingRecord, startX) == 56 && offsetof(SxfFillHatchingRecord, angle) == 152 &&
              offsetof(SxfFillHatchingRecord, boundaryId) == 184 &&
              offsetof(SxfFillHatchingRecord, innerIds) == 192);
