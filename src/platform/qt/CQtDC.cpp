#include "platform/qt/CQtDC.h"

#include "platform/cp932.h"
#include "platform/qt/QtText.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr double kReferenceDpi = 96.0;
// The character height, in reference pixels, character advances are measured at.
constexpr double kAdvanceEm = 512.0;
// Qt's metrics of a font overflow past some 16,000 pixels (its ascent turns negative): a
// larger font is measured at this height and its metrics scaled.
constexpr double kMaxMeasuredEm = 8192.0;

// The font measured in place of one of the character height (reference pixels), and what
// its metrics are multiplied by. A font stretched wider is measured smaller.
double MeasuredAt(QFont& font, double em)
{
    const double largest = kMaxMeasuredEm * 100.0 / std::max(font.stretch(), 100);
    if (em <= largest)
        return 1.0;
    font.setPointSizeF(largest * 72.0 / kReferenceDpi);
    return em / largest;
}

// Device pixels as the metrics and extents hold them, at the ends of their range for a
// damaged font size.
LONG ToPixels(double v)
{
    return LONG(std::clamp(std::round(v), double(INT_MIN), double(INT_MAX)));
}

// The device the text is measured on; needs the application object.
const QImage& ReferenceImage()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(3780);   // 96 dpi
        img.setDotsPerMeterY(3780);
        return img;
    }();
    return image;
}

QColor ToQColor(COLORREF c)
{
    COLORREF rgb = ResolveColor(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QPainter::CompositionMode CompositionFor(int rop)
{
    switch (rop) {
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;   // R2_NOTMERGEPEN
    case 3: return QPainter::RasterOp_NotSourceAndDestination;      // R2_MASKNOTPEN
    case 4: return QPainter::RasterOp_NotSource;                    // R2_NOTCOPYPEN
    case 5: return QPainter::RasterOp_SourceAndNotDestination;      // R2_MASKPENNOT
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;    // R2_NOTMASKPEN
    case 9: return QPainter::RasterOp_SourceAndDestination;         // R2_MASKPEN
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case 12: return QPainter::RasterOp_NotSourceOrDestination;      // R2_MERGENOTPEN
    case 14: return QPainter::RasterOp_SourceOrNotDestination;      // R2_MERGEPENNOT
    case 15: return QPainter::RasterOp_SourceOrDestination;         // R2_MERGEPEN
    default: return QPainter::CompositionMode_SourceOver;
    }
}

QBrush MakeBrush(const LOGBRUSH& log, const QColor* overrideColor = nullptr)
{
    QColor color = overrideColor ? *overrideColor : ToQColor(log.lbColor);
    switch (log.lbStyle) {
    case BS_SOLID:
        return QBrush(color);
    case BS_HATCHED: {
        static const Qt::BrushStyle patterns[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        int hatch = int(log.lbHatch);
        return QBrush(color, hatch >= 0 && hatch < 6 ? patterns[hatch] : Qt::HorPattern);
    }
    default:
        return QBrush(Qt::NoBrush);
    }
}

// The pixels from left to right and top to bottom (not taking those), as QRect holds
// them: their edges within half the int range, where every device lies, so that its
// width and height stay ints whatever the rectangle of a damaged document.
constexpr long long kPixelEdge = (1LL << 30) - 1;

QRect PixelRect(long long left, long long top, long long right, long long bottom)
{
    const auto at = [](long long v) { return int(std::clamp(v, -kPixelEdge, kPixelEdge)); };
    return QRect(QPoint(at(left), at(top)), QPoint(at(right) - 1, at(bottom) - 1));
}

// Whether the transform moves by whole pixels alone, and not beyond what an int holds.
bool MovesByWholePixels(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
           std::abs(t.dx()) <= 1e9 && std::abs(t.dy()) <= 1e9;
}

// The drawing rectangle of a shape: QPainter's outline of QRect(x, y, w, h) covers
// w + 1 pixels, and its pen-less fill w pixels, which gives GDI's rules for the pen
// and the null pen alike.
QRectF ShapeRect(const RECT& rc, const CPen& pen)
{
    QRectF r(rc.left, rc.top, double(rc.right) - rc.left - 1, double(rc.bottom) - rc.top - 1);
    const int width = CQtDC::PainterPenWidth(pen);
    if (pen.EffectiveStyle() == PS_INSIDEFRAME && width > 1) {
        double inset = width / 2.0;
        r.adjust(inset, inset, -inset, -inset);
    }
    return r;
}

// Angle on the ellipse (degrees, counter-clockwise as seen) of the radial through p.
double ParametricAngle(const RECT& rc, POINT p)
{
    double cx = (rc.left + rc.right) / 2.0;
    double cy = (rc.top + rc.bottom) / 2.0;
    double a = (double(rc.right) - rc.left) / 2.0;
    double b = (double(rc.bottom) - rc.top) / 2.0;
    double dx = p.x - cx;
    double dy = cy - p.y;
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(dy * a, dx * b) * 180.0 / M_PI;
}

// The points as QPoints; short lists (markers) stay on the stack.
class DevicePoints {
public:
    DevicePoints(const POINT* points, int count)
    {
        QPoint* out = m_local;
        if (count > kLocal) {
            m_heap.resize(size_t(count));
            out = m_heap.data();
        }
        for (int i = 0; i < count; ++i)
            out[i] = QPoint(points[i].x, points[i].y);
        m_data = out;
    }
    const QPoint* data() const { return m_data; }

private:
    static constexpr int kLocal = 16;
    QPoint m_local[kLocal];
    std::vector<QPoint> m_heap;
    const QPoint* m_data = nullptr;
};

QString CharToQString(const char* text, int i, int n)
{
    if (n == 1 && BYTE(text[i]) < 0x80)
        return QString(QChar(text[i]));
    return ToQString(std::string(text + i, size_t(n)));
}

} // namespace

CQtDC::CQtDC(QPaintDevice* device)
{
    if (!device)
        return;
    m_device = device;
    m_painter = new QPainter();
    m_ownsPainter = true;
    if (!m_painter->begin(device)) {
        delete m_painter;
        m_painter = nullptr;
        m_ownsPainter = false;
        return;
    }
    Init();
}

CQtDC::CQtDC(QPainter* painter)
{
    if (!painter || !painter->isActive())
        return;
    m_painter = painter;
    m_device = painter->device();
    painter->save();
    Init();
}

CQtDC::~CQtDC()
{
    if (!m_painter)
        return;
    if (m_ownsPainter) {
        m_painter->end();
        delete m_painter;
    } else {
        m_painter->restore();
    }
}

bool CQtDC::IsValid() const
{
    return m_painter != nullptr;
}

std::atomic<bool> CQtDC::s_fastPathsByDefault{true};

void CQtDC::SetFastPathsByDefault(bool on)
{
    s_fastPathsByDefault = on;
}

void CQtDC::Init()
{
    m_fastPaths = s_fastPathsByDefault;
    m_dpiX = std::max(m_device->logicalDpiX(), 1);
    m_dpiY = std::max(m_device->logicalDpiY(), 1);
    m_printing = dynamic_cast<QPagedPaintDevice*>(m_device) != nullptr;
    m_hadClip = m_painter->hasClipping();
    if (m_hadClip)
        m_initialClip = m_painter->clipRegion();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_rasterOps = m_painter->paintEngine() && m_painter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    m_rasterTarget = !m_printing && m_painter->paintEngine() && m_painter->paintEngine()->type() == QPaintEngine::Raster;
    m_baseFont = m_painter->font();
    m_applied = Applied{};
    m_sight.told = false;
    ForgetLast();
}

int CQtDC::GetDeviceCaps(int index) const
{
    if (!m_device)
        return 0;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(m_device);
    QRect paper, paint;
    if (paged) {
        paper = paged->pageLayout().fullRectPixels(m_dpiX);
        paint = paged->pageLayout().paintRectPixels(m_dpiX);
    }
    switch (index) {
    case LOGPIXELSX: return m_dpiX;
    case LOGPIXELSY: return m_dpiY;
    case HORZRES: return m_device->width();
    case VERTRES: return m_device->height();
    case HORZSIZE: return m_device->widthMM();
    case VERTSIZE: return m_device->heightMM();
    case BITSPIXEL: return m_device->depth();
    case PHYSICALWIDTH: return paged ? paper.width() : 0;
    case PHYSICALHEIGHT: return paged ? paper.height() : 0;
    case PHYSICALOFFSETX: return paged ? paint.left() : 0;
    case PHYSICALOFFSETY: return paged ? paint.top() : 0;
    default: return 0;
    }
}

QString CQtDC::MapFaceName(const char* face)
{
    struct Entry { const char* face; const char* family; };
    static const Entry table[] = {
        {"ＭＳ ゴシック", "IPAGothic"},   {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"},       {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"ＭＳ ＵＩ ゴシック", "IPAPGothic"},
        {"MS Gothic", "IPAGothic"},       {"MS PGothic", "IPAPGothic"},
        {"MS Mincho", "IPAMincho"},       {"MS PMincho", "IPAPMincho"},
        {"MS UI Gothic", "IPAPGothic"},
        {"IPAGothic", "IPAGothic"},       {"IPAPGothic", "IPAPGothic"},
        {"IPAMincho", "IPAMincho"},       {"IPAPMincho", "IPAPMincho"},
    };
    if (face) {
        for (const Entry& e : table)
            if (std::strcmp(face, e.face) == 0)
                return QString::fromLatin1(e.family);
    }
    return QStringLiteral("IPAGothic");
}

// --- Pens -------------------------------------------------------------------------------

int CQtDC::PainterPenWidth(const CPen& pen)
{
    const int width = pen.EffectiveWidth();
    return width < (1 << 15) ? width : 1;
}

CQtDC::PenKey CQtDC::KeyOf(const CPen& pen, const COLORREF* color)
{
    PenKey key;
    key.style = pen.EffectiveStyle();
    if (key.style != PS_NULL) {
        key.width = PainterPenWidth(pen);
        key.round = pen.EffectiveWidth() != 1;
        key.color = color ? *color : ResolveColor(pen.Log().lopnColor);
    }
    return key;
}

QPen CQtDC::MakePen(const PenKey& key)
{
    if (key.style == PS_NULL)
        return QPen(Qt::NoPen);
    QPen qp(ToQColor(key.color));
    qp.setWidth(key.width);
    if (!key.round) {
        // A flat cap leaves out the last pixel of a line, as LineTo does.
        qp.setCapStyle(Qt::FlatCap);
        qp.setJoinStyle(Qt::MiterJoin);
        switch (key.style) {
        case PS_DASH: qp.setDashPattern({18, 6}); break;
        case PS_DOT: qp.setDashPattern({3, 3}); break;
        case PS_DASHDOT: qp.setDashPattern({9, 6, 3, 6}); break;
        case PS_DASHDOTDOT: qp.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        default: break;
        }
    } else {
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
    }
    return qp;
}

// --- Fonts and measuring ----------------------------------------------------------------

void CQtDC::UpdateFontCache()
{
    const LOGFONT& lf = CurrentState().font.Log();
    const double exactHeight = CurrentState().font.GetExactHeight();
    if (m_cacheValid && std::memcmp(&lf, &m_cachedLog, sizeof lf) == 0 && exactHeight == m_cachedExactHeight)
        return;
    m_cachedLog = lf;
    m_cachedExactHeight = exactHeight;
    m_cacheValid = true;
    m_advances.clear();
    m_metricsValid = false;
    m_glyphs = nullptr;
    m_applied.textFont = false;

    char face[LF_FACESIZE + 1];
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    face[LF_FACESIZE] = '\0';

    QFont font(MapFaceName(face));
    font.setWeight(QFont::Weight(std::clamp(int(lf.lfWeight ? lf.lfWeight : FW_NORMAL), 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);

    const double toReference = kReferenceDpi / m_dpiY;
    if (lf.lfHeight < 0 && exactHeight > 0) {
        m_emReference = exactHeight * toReference;
    } else if (lf.lfHeight < 0) {
        m_emReference = -double(lf.lfHeight) * toReference;
    } else {
        // A positive height is the cell; find the character height that fills it.
        QFont probe(font);
        probe.setPointSizeF(100.0 * 72.0 / kReferenceDpi);
        QFontMetricsF fm(probe, &ReferenceImage());
        double cell = fm.ascent() + fm.descent();
        double height = lf.lfHeight > 0 ? double(lf.lfHeight) : 12.0;
        m_emReference = cell > 0 ? height * toReference * 100.0 / cell : height * toReference;
    }
    m_emReference = std::max(m_emReference, 0.5);
    font.setPointSizeF(m_emReference * 72.0 / kReferenceDpi);
    if (lf.lfWidth > 0) {
        QFont measured(font);
        const double scale = MeasuredAt(measured, m_emReference);
        QFontMetricsF fm(measured, &ReferenceImage());
        double natural = fm.averageCharWidth() * scale;
        double wanted = lf.lfWidth * kReferenceDpi / m_dpiX;
        if (natural > 0)
            font.setStretch(int(std::clamp(std::round(wanted * 100.0 / natural), 1.0, 4000.0)));
    }
    m_refFont = font;
    // Advances are taken at one large size and scaled: at small sizes the font engine
    // rounds them, so text measured at one size and drawn at another (a zoom, a printer)
    // would not keep its proportions, and its box would no longer hold it.
    m_advanceFont = font;
    m_advanceFont.setPointSizeF(kAdvanceEm * 72.0 / kReferenceDpi);
    m_advanceScale = m_emReference / kAdvanceEm;
}

QFont CQtDC::ReferenceFont()
{
    UpdateFontCache();
    return m_refFont;
}

QFont CQtDC::DeviceFont()
{
    UpdateFontCache();
    QFont font(m_refFont);
    // Point sizes are resolved with the device's resolution by the painter.
    font.setPointSizeF(m_emReference * 72.0 / kReferenceDpi);
    return font;
}

void CQtDC::MeasureMetrics(TEXTMETRIC* tm)
{
    UpdateFontCache();
    if (m_metricsValid) {
        *tm = m_metrics;
        return;
    }
    *tm = TEXTMETRIC{};
    QFont measured(m_refFont);
    const double scale = MeasuredAt(measured, m_emReference);
    QFontMetricsF fm(measured, &ReferenceImage());
    const double sy = double(m_dpiY) / kReferenceDpi * scale;
    const double sx = double(m_dpiX) / kReferenceDpi * scale;
    tm->tmAscent = ToPixels(fm.ascent() * sy);
    tm->tmDescent = ToPixels(fm.descent() * sy);
    tm->tmHeight = ToPixels(double(tm->tmAscent) + tm->tmDescent);
    const LONG em = ToPixels(m_emReference * (double(m_dpiY) / kReferenceDpi));
    tm->tmInternalLeading = std::max<LONG>(0, ToPixels(double(tm->tmHeight) - em));
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = ToPixels(fm.averageCharWidth() * sx);
    tm->tmMaxCharWidth = ToPixels(fm.maxWidth() * sx);
    const LOGFONT& lf = CurrentState().font.Log();
    tm->tmWeight = lf.lfWeight;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    tm->tmCharSet = lf.lfCharSet;
    tm->tmPitchAndFamily = lf.lfPitchAndFamily;
    m_metrics = *tm;
    m_metricsValid = true;
}

void CQtDC::MeasureChars(const char* text, int length, int* dx)
{
    UpdateFontCache();
    std::optional<QFontMetricsF> fm;   // made only for characters not measured before
    const double sx = double(m_dpiX) / kReferenceDpi;
    double x = 0;
    for (int i = 0; i < length;) {
        int n = CharLengthAt(text, i, length);
        unsigned code = n == 2 ? (unsigned(BYTE(text[i])) << 8) | BYTE(text[i + 1]) : BYTE(text[i]);
        auto it = m_advances.find(code);
        if (it == m_advances.end()) {
            if (!fm)
                fm.emplace(m_advanceFont, &ReferenceImage());
            it = m_advances.emplace(code, fm->horizontalAdvance(CharToQString(text, i, n))).first;
        }
        x += it->second * m_advanceScale;
        // The small allowance keeps an extent that is whole pixels but for the sum's
        // rounding error from growing by one.
        const double at = x * sx;
        int w = at >= INT_MAX ? INT_MAX : m_roundExtentsUp ? int(std::ceil(at - 1e-6)) : int(std::lround(at));
        for (int k = 0; k < n; ++k)
            dx[i + k] = w;
        i += n;
    }
}

// --- Shapes --------------------------------------------------------------------------------

void CQtDC::ApplyMode(QPainter::CompositionMode mode)
{
    if (m_applied.mode && m_applied.compositionMode == mode)
        return;
    m_painter->setCompositionMode(mode);
    m_applied.shape = false;
    m_applied.mode = true;
    m_applied.compositionMode = mode;
}

void CQtDC::ApplyBackground(int bkMode, COLORREF bkColor)
{
    ApplyResolvedBackground(bkMode == OPAQUE ? OPAQUE : TRANSPARENT, ResolveColor(bkColor));
}

void CQtDC::ApplyResolvedBackground(int mode, COLORREF color)
{
    if (m_applied.background && m_applied.bkMode == mode && m_applied.bkColor == color)
        return;
    m_painter->setBackgroundMode(mode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(QBrush(ToQColor(color)));
    m_applied.shape = false;
    m_applied.background = true;
    m_applied.bkMode = mode;
    m_applied.bkColor = color;
}

CQtDC::PreparedShape CQtDC::MakePreparedShape(bool withBrush)
{
    const State& st = CurrentState();
    const LOGBRUSH& log = st.brush.Log();
    PreparedShape p;
    const LOGPEN& pen = st.pen.Log();
    p.pattern = (withBrush && log.lbStyle != BS_SOLID && log.lbStyle != BS_NULL) ||
                (pen.lopnStyle >= PS_DASH && pen.lopnStyle <= PS_DASHDOTDOT);

    QColor fixed;
    const QColor* override = nullptr;
    if (st.rop2 == R2_BLACK || st.rop2 == R2_WHITE) {
        fixed = st.rop2 == R2_BLACK ? QColor(0, 0, 0) : QColor(255, 255, 255);
        override = &fixed;
    }
    const COLORREF overrideColor = st.rop2 == R2_BLACK ? RGB(0, 0, 0) : RGB(255, 255, 255);

    p.mode = CompositionFor(st.rop2);
    if (p.mode != QPainter::CompositionMode_SourceOver && !m_rasterOps)
        p.mode = QPainter::CompositionMode_SourceOver;

    // The pen and brush as MakePen and MakeBrush see them.
    p.penKey = KeyOf(st.pen, override ? &overrideColor : nullptr);
    const QPen* qpen = m_pens.Find(p.penKey);
    p.pen = qpen ? *qpen : m_pens.Put(p.penKey, MakePen(p.penKey));

    p.brushKey.style = BS_NULL;
    if (withBrush && (log.lbStyle == BS_SOLID || log.lbStyle == BS_HATCHED)) {
        p.brushKey.style = log.lbStyle;
        p.brushKey.color = override ? overrideColor : ResolveColor(log.lbColor);
        p.brushKey.hatch = log.lbStyle == BS_HATCHED ? log.lbHatch : 0;
    }
    const QBrush* qbrush = m_brushes.Find(p.brushKey);
    p.brush = qbrush ? *qbrush
                     : m_brushes.Put(p.brushKey, p.brushKey.style == BS_NULL ? QBrush(Qt::NoBrush) : MakeBrush(log, override));

    // GDI uses the background only in the gaps of styled lines and hatches; an opaque
    // painter costs QPainter a good deal on every other shape, so it is set only then.
    const bool usesBackground = p.penKey.Dashed() || p.brushKey.style == UINT(BS_HATCHED);
    p.bkMode = usesBackground && st.bkMode == OPAQUE ? OPAQUE : TRANSPARENT;
    p.bkColor = ResolveColor(st.bkColor);
    return p;
}

bool CQtDC::PrepareShape(bool withBrush)
{
    const State& st = CurrentState();
    if (st.rop2 == R2_NOP)
        return false;
    const LOGPEN& pen = st.pen.Log();
    const LOGBRUSH& log = st.brush.Log();
    const Applied& a = m_applied;
    if (a.shape && a.shapeWithBrush == withBrush && a.shapeRop2 == st.rop2 && a.shapeBkMode == st.bkMode &&
        a.shapeBkColor == st.bkColor && a.shapePen.lopnStyle == pen.lopnStyle &&
        a.shapePen.lopnWidth.x == pen.lopnWidth.x && a.shapePen.lopnColor == pen.lopnColor &&
        a.shapeBrush.lbStyle == log.lbStyle && a.shapeBrush.lbColor == log.lbColor &&
        a.shapeBrush.lbHatch == log.lbHatch)
        return true;   // m_drewPattern was set, if need be, when this state was prepared

    const ShapeInputs inputs{withBrush,      st.rop2,       st.bkMode,   st.bkColor,  pen.lopnStyle,
                             pen.lopnWidth.x, pen.lopnColor, log.lbStyle, log.lbColor, log.lbHatch};
    const PreparedShape* found = m_preparedShapes.Find(inputs);
    const PreparedShape& p = found ? *found : m_preparedShapes.Put(inputs, MakePreparedShape(withBrush));
    if (p.pattern)
        m_drewPattern = true;

    ApplyMode(p.mode);
    if (!m_applied.pen || !(m_applied.penKey == p.penKey)) {
        m_painter->setPen(p.pen);
        m_applied.textPen = false;
        m_applied.pen = true;
        m_applied.penKey = p.penKey;
    }
    if (!m_applied.brush || !(m_applied.brushKey == p.brushKey)) {
        m_painter->setBrush(p.brush);
        m_applied.brush = true;
        m_applied.brushKey = p.brushKey;
    }
    ApplyResolvedBackground(p.bkMode, p.bkColor);

    m_applied.shape = true;
    m_applied.shapeWithBrush = withBrush;
    m_applied.shapePen = pen;
    m_applied.shapeBrush = log;
    m_applied.shapeRop2 = st.rop2;
    m_applied.shapeBkMode = st.bkMode;
    m_applied.shapeBkColor = st.bkColor;
    return true;
}

void CQtDC::PrepareFill()
{
    const State& st = CurrentState();
    ApplyMode(QPainter::CompositionMode_SourceOver);
    ApplyBackground(st.bkMode, st.bkColor);
}

BOOL CQtDC::GetDrawableRect(RECT* rect) const
{
    const std::optional<QRect> device = DeviceArea();
    if (!rect || !device)
        return FALSE;
    QRect area = *device;
    if (m_hadClip) {
        // A clip from the painter's owner: only a plain rectangle can be told.
        if (m_initialClip.rectCount() != 1)
            return FALSE;
        area &= m_initialClip.boundingRect();
    }
    RECT clip;
    if (GetClipRect(&clip))
        area &= PixelRect(clip.left, clip.top, clip.right, clip.bottom);
    *rect = RECT{area.left(), area.top(), area.left() + std::max(0, area.width()),
                 area.top() + std::max(0, area.height())};
    return TRUE;
}

BOOL CQtDC::ProbePaintedPixels(const std::function<void(CDC&)>& draw, SIZE size, std::vector<COLORREF>& painted) const
{
    // Scratch images above this many pixels are not worth trying.
    constexpr long long kMaxProbePixels = 1 << 20;
    const State& st = CurrentState();
    if (!draw || !DeviceArea())
        return FALSE;
    if (st.rop2 != R2_COPYPEN && st.rop2 != R2_BLACK && st.rop2 != R2_WHITE)
        return FALSE;
    if (m_painter->testRenderHint(QPainter::Antialiasing) ||
        m_painter->opacity() != 1.0)
        return FALSE;
    if (size.cx <= 0 || size.cy <= 0 || (long long)size.cx * size.cy > kMaxProbePixels)
        return FALSE;
    const QRgb grounds[2] = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QImage images[2];
    for (int k = 0; k < 2; ++k) {
        images[k] = QImage(size.cx, size.cy, QImage::Format_RGB32);
        images[k].fill(grounds[k]);
        CQtDC probe(&images[k]);
        probe.SetBkMode(st.bkMode);
        probe.SetBkColor(st.bkColor);
        probe.SetROP2(st.rop2);
        probe.SetPolyFillMode(st.polyFillMode);
        draw(probe);
        if (probe.m_drewPattern)
            return FALSE;
    }
    painted.assign(size_t(size.cx) * size_t(size.cy), kNotPainted);
    for (int y = 0; y < size.cy; ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(images[0].constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(images[1].constScanLine(y));
        for (int x = 0; x < size.cx; ++x) {
            const bool onBlack = (a[x] & 0xFFFFFF) != 0;
            const bool onWhite = (b[x] & 0xFFFFFF) != 0xFFFFFF;
            if (!onBlack && !onWhite)
                continue;
            // Painted on one ground: it must have painted the same on the other.
            if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF))
                return FALSE;
            painted[size_t(y) * size_t(size.cx) + size_t(x)] = RGB(qRed(a[x]), qGreen(a[x]), qBlue(a[x]));
        }
    }
    return TRUE;
}

QImage* CQtDC::WritableImage() const
{
    if (!m_device || m_device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(m_device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        !image->isDetached())
        return nullptr;
    return image;
}

BOOL CQtDC::SetPixelRuns(POINT at, const PixelRun* runs, size_t count)
{
    // The runs are set straight into the image's pixels: only where the painter's points
    // are those pixels.
    QImage* image = WritableImage();
    const Sight& sight = Seen();
    if (!image || !sight.device || !runs || !sight.wholeMove || !sight.move.isNull())
        return FALSE;
    // Check every run first: nothing is set unless all of it can be.
    for (size_t i = 0; i < count; ++i) {
        const long long y = (long long)at.y + runs[i].dy;
        const long long x0 = (long long)at.x + runs[i].x0;
        const long long x1 = (long long)at.x + runs[i].x1;
        if (y < 0 || y >= image->height() || x0 < 0 || x1 > image->width() || x0 > x1 || !runs[i].colors)
            return FALSE;
    }
    // The painter draws straight into the image's pixels (no copy is shared, see above),
    // so setting them here keeps the order of drawing.
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (size_t i = 0; i < count; ++i) {
        auto* row = reinterpret_cast<QRgb*>(bits + (at.y + runs[i].dy) * stride);
        const COLORREF* c = runs[i].colors;
        for (int x = at.x + runs[i].x0; x < at.x + runs[i].x1; ++x, ++c)
            row[x] = qRgb(GetRValue(*c), GetGValue(*c), GetBValue(*c));
    }
    ForgetLast();
    return TRUE;
}

namespace {
enum ShapeKind { kShapePolyline = 1, kShapePolygon, kShapeRectangle, kShapeEllipse };
// Pens at least this wide are outlined by the painter as polygons whose pixels do not
// depend on the direction a segment is drawn in.
constexpr int kWideRoundPen = 64;
}

// Drawing a shape again with the painter's state as it was, opaque colours, no
// antialiasing and the source-over mode sets every pixel it covers to what it already
// holds, so a shape repeating the one drawn just before (nothing drawn in between) is
// left out. Only where the raster engine makes the pixels: a printer's or a picture's
// engine would record it again.
bool CQtDC::RepeatsLastShape(int kind, const POINT* points, int count)
{
    const State& st = CurrentState();
    const bool idempotent = m_fastPaths && m_rasterTarget && count <= kLastShapePoints &&
                            (st.rop2 == R2_COPYPEN || st.rop2 == R2_BLACK || st.rop2 == R2_WHITE) &&
                            Seen().plainPixels;
    if (!idempotent) {
        ForgetLast();
        return false;
    }
    const LOGPEN& pen = st.pen.Log();
    const LOGBRUSH& brush = st.brush.Log();
    LastShape& l = m_last;
    if (l.valid && l.kind == kind && l.count == count && l.rop2 == st.rop2 && l.bkMode == st.bkMode &&
        l.bkColor == st.bkColor && l.polyFillMode == st.polyFillMode && l.pen.lopnStyle == pen.lopnStyle &&
        l.pen.lopnWidth.x == pen.lopnWidth.x && l.pen.lopnColor == pen.lopnColor &&
        l.brush.lbStyle == brush.lbStyle && l.brush.lbColor == brush.lbColor && l.brush.lbHatch == brush.lbHatch) {
        int i = 0;
        while (i < count && l.points[i].x == points[i].x && l.points[i].y == points[i].y)
            ++i;
        if (i == count)
            return true;
        // A wide round pen's segment drawn back the way it came: the painter's outline
        // of it is the same, from its other end (a count diagram's marks go there and back).
        if (kind == kShapePolyline && count == 2 && PainterPenWidth(st.pen) >= kWideRoundPen &&
            l.points[0].x == points[1].x && l.points[0].y == points[1].y && l.points[1].x == points[0].x &&
            l.points[1].y == points[0].y)
            return true;
    }
    l.valid = true;
    l.kind = kind;
    l.count = count;
    std::copy(points, points + count, l.points);
    l.pen = pen;
    l.brush = brush;
    l.rop2 = st.rop2;
    l.bkMode = st.bkMode;
    l.bkColor = st.bkColor;
    l.polyFillMode = st.polyFillMode;
    return false;
}

namespace {

// Whether the test holds at each corner of the area taken a pixel wider all round: of a
// convex shape, whether it holds all of the area.
template <class Test>
bool AtEveryCorner(const QRectF& area, Test test)
{
    const QRectF r = area.adjusted(-1, -1, 1, 1);
    for (const QPointF& p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        if (!test(p))
            return false;
    return true;
}

// Whether the outline through the points has any length (a pen draws none of a point).
bool HasLength(const POINT* points, int count)
{
    for (int i = 1; i < count; ++i)
        if (points[i].x != points[0].x || points[i].y != points[0].y)
            return true;
    return false;
}
}

void CQtDC::DoPolyline(const POINT* points, int count)
{
    if (!m_painter || RepeatsLastShape(kShapePolyline, points, count) || !PrepareShape(false))
        return;
    const bool hasLength = HasLength(points, count);
    // The raster painter paints nothing of a line of no length, however wide its pen (a
    // damaged density graph's bars at the axis minimum); a printer's might draw a dot.
    if (!hasLength && DeviceArea())
        return;
    // Only of one segment: about the bends of a longer line (a great circle), the
    // painter's outline of a pen wider than them leaves holes.
    if (hasLength && count == 2 && PenPaintsAllSeen(QPointF(points[0].x, points[0].y)))
        return;
    const DevicePoints poly(points, count);
    m_lastAreaFill.valid = false;
    m_painter->drawPolyline(poly.data(), count);
}

void CQtDC::DoPolygon(const POINT* points, int count)
{
    if (!m_painter || RepeatsLastShape(kShapePolygon, points, count) || !PrepareShape(true))
        return;
    // Of a polygon whose points all coincide the painter paints nothing, however wide its pen.
    const bool hasLength = HasLength(points, count);
    if (hasLength && PenPaintsAllSeen(QPointF(points[0].x, points[0].y)))
        return;
    const DevicePoints poly(points, count);
    m_lastAreaFill.valid = false;
    const Qt::FillRule rule = CurrentState().polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    m_painter->drawPolygon(poly.data(), count, rule);
}

void CQtDC::DoRectangle(const RECT& rect)
{
    if (!m_painter || (long long)rect.right - rect.left < 2 || (long long)rect.bottom - rect.top < 2 ||
        RepeatsLastShape(kShapeRectangle, rect) || !PrepareShape(true))
        return;
    const QRectF shape = ShapeRect(rect, CurrentState().pen);
    if (PenPaintsAllSeen(shape.topLeft()))
        return;
    m_lastAreaFill.valid = false;
    const PenKey& pen = m_applied.penKey;
    const BrushKey& brush = m_applied.brushKey;
    if (brush.style == UINT(BS_HATCHED)) {
        // The painter fills a hatch row by row at many times the cost of a solid fill: the
        // fill ([left, right - 1) by [top, bottom - 1), under a solid outline) is set from
        // the hatch's tile, and the outline drawn over it as the painter would.
        if (!pen.Dashed() && shape.topLeft() == QPointF(rect.left, rect.top)) {
            const QBrush hatch = m_painter->brush();
            if (FillHatch(PixelRect(rect.left, rect.top, (long long)rect.right - 1, (long long)rect.bottom - 1), hatch)) {
                if (pen.style == PS_NULL)
                    return;
                m_painter->setBrush(Qt::NoBrush);
                if (!DrawRectRows(rect, false))
                    m_painter->drawRect(shape);
                m_painter->setBrush(hatch);
                return;
            }
        }
        CountPatternRows(PixelRect(rect.left, rect.top, rect.right, rect.bottom));
        m_painter->drawRect(shape);
        return;
    }
    if (!DrawRectRows(rect, true))
        m_painter->drawRect(shape);
}

bool CQtDC::DrawRectRows(const RECT& rect, bool brushOn)
{
    // A tall bar (a histogram's, on a turned page) costs the painter's outline of a thin
    // pen many times a solid fill of its pixels. Away from its top and bottom, where the
    // outline turns, each row is the pen's pixel at either side and the brush's between
    // (with no pen, the brush's from the left up to the right side): those rows are set
    // straight into the image, and the painter draws the rows about the top and bottom.
    // At least 16 such rows, each 3 from the top and 4 from the bottom.
    if ((long long)rect.bottom - rect.top < 22)
        return false;
    const PenKey& pen = m_applied.penKey;
    const BrushKey& brush = m_applied.brushKey;
    const bool hasPen = pen.style != PS_NULL, hasBrush = brushOn && brush.style != UINT(BS_NULL);
    // A pen of one pixel with flat caps, solid; a solid brush.
    if ((hasPen && (pen.round || pen.Dashed())) ||
        (hasBrush && brush.style != UINT(BS_SOLID)) || (!hasPen && !hasBrush))
        return false;
    const Sight& sight = Seen();
    QImage* image = WritableImage();
    if (!sight.visible || sight.visible->isEmpty() || !image || !sight.wholeMove || !sight.plainPixels ||
        !CopiesWithinVisibleArea())
        return false;
    // The outline's rows are top and bottom - 1, its columns left and right - 1.
    const QRect seen = sight.visible->toRect();
    const long long left = rect.left, right = (long long)rect.right - 1;
    const long long rowsTop = std::max<long long>((long long)rect.top + 3, seen.top());
    const long long rowsBottom = std::min<long long>((long long)rect.bottom - 4, seen.bottom());
    if (rowsBottom - rowsTop + 1 < 16 || right < seen.left() || left > seen.right())
        return false;
    // A pen of one pixel is drawn about the rectangle itself.
    const QRectF shape = ShapeRect(rect, CurrentState().pen);
    for (const QRect& band : {QRect(QPoint(seen.left(), seen.top()), QPoint(seen.right(), int(rowsTop) - 1)),
                              QRect(QPoint(seen.left(), int(rowsBottom) + 1), QPoint(seen.right(), seen.bottom()))}) {
        if (band.isEmpty())
            continue;
        m_painter->setClipRect(band);
        m_painter->drawRect(shape);
    }
    ApplyClip();
    const long long seenLeft = seen.left(), seenEnd = (long long)seen.right() + 1;
    const long long fillLeft = std::max(seenLeft, hasPen ? left + 1 : left);
    const long long fillEnd = std::min(seenEnd, right);
    const QRgb penColor = qRgb(GetRValue(pen.color), GetGValue(pen.color), GetBValue(pen.color));
    const QRgb brushColor = qRgb(GetRValue(brush.color), GetGValue(brush.color), GetBValue(brush.color));
    const int dx = sight.move.x(), dy = sight.move.y();
    uchar* const bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (long long y = rowsTop; y <= rowsBottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + (y + dy) * stride) + dx;
        if (hasBrush && fillLeft < fillEnd)
            std::fill(row + fillLeft, row + fillEnd, brushColor);
        if (hasPen) {
            if (left >= seenLeft && left < seenEnd)
                row[left] = penColor;
            if (right >= seenLeft && right < seenEnd)
                row[right] = penColor;
        }
    }
    return true;
}

void CQtDC::DoEllipse(const RECT& rect)
{
    if (!m_painter || (long long)rect.right - rect.left < 2 || (long long)rect.bottom - rect.top < 2 ||
        RepeatsLastShape(kShapeEllipse, rect) || !PrepareShape(true))
        return;
    // A damaged size makes ellipses thousands of pages wide, which the painter cuts into
    // as many pieces; of one that holds all that can be seen, only its fill shows. (A pen
    // wider than the ellipse may leave holes about its centre: that is drawn.)
    const QRectF shape = ShapeRect(rect, CurrentState().pen);
    const BrushKey& brush = m_applied.brushKey;
    if ((brush.style == UINT(BS_NULL) || brush.style == UINT(BS_SOLID)) && HoldsVisibleArea(rect)) {
        if (brush.style == UINT(BS_SOLID))
            FillAllSeen(*VisibleArea(), m_painter->brush().color());
        return;
    }
    m_lastAreaFill.valid = false;
    m_work.curveSpan += double(rect.right) - rect.left + (double(rect.bottom) - rect.top);
    m_painter->drawEllipse(shape);
}

bool CQtDC::PenReachesAllSeen(const PenKey& pen, QPointF onOutline) const
{
    // A round pen paints every point within half its width of the outline: where that
    // reaches past every visible pixel from one point of it, the shape shows as the pen's
    // colour over all that can be seen (its round joins stray from circles by a small part
    // of their size).
    if (pen.style == PS_NULL || !pen.round)
        return false;
    const std::optional<QRectF>& area = Seen().visible;
    if (!area || area->isEmpty())
        return false;
    const double reach = pen.width / 2.0 * (1 - 1.0 / 256) - 4;
    // Two corners lie the area's width, and two its height, apart.
    if (2 * reach <= std::max(area->width(), area->height()))
        return false;
    return AtEveryCorner(*area,
                         [&](QPointF p) { return std::hypot(p.x() - onOutline.x(), p.y() - onOutline.y()) < reach; });
}

bool CQtDC::PenPaintsAllSeen(QPointF onOutline)
{
    if (m_applied.compositionMode != QPainter::CompositionMode_SourceOver || !PenReachesAllSeen(m_applied.penKey, onOutline))
        return false;
    FillAllSeen(*VisibleArea(), m_painter->pen().color());
    return true;
}

BOOL CQtDC::PenPaintsDrawable(const CPen& pen, POINT onLine) const
{
    // As a line drawn now would be: a raster operation that copies the pen.
    const State& st = CurrentState();
    if (!m_painter || (st.rop2 != R2_COPYPEN))
        return FALSE;
    return PenReachesAllSeen(KeyOf(pen, nullptr), QPointF(onLine.x, onLine.y)) ? TRUE : FALSE;
}

void CQtDC::FillAllSeen(const QRectF& area, const QColor& color)
{
    if (m_lastAreaFill.valid && m_lastAreaFill.color == color.rgba() && m_lastAreaFill.area == area)
        return;
    m_painter->fillRect(area, color);
    ++m_work.areaFills;
    m_lastAreaFill = LastAreaFill{true, color.rgba(), area};
}

bool CQtDC::HoldsVisibleArea(const RECT& ellipse) const
{
    const std::optional<QRectF>& area = Seen().visible;
    if (!area || area->isEmpty() || m_applied.compositionMode != QPainter::CompositionMode_SourceOver)
        return false;
    const double rx = (double(ellipse.right) - ellipse.left) / 2;
    const double ry = (double(ellipse.bottom) - ellipse.top) / 2;
    // Its corners a pixel outside the area lie its width, and its height, apart.
    if (2 * rx <= area->width() || 2 * ry <= area->height())
        return false;
    // Inside by the pen's width and the painter's error: its curves stray from the
    // ellipse by a small part of the radius, its pieces from the curves by a pixel.
    const double cx = (double(ellipse.left) + ellipse.right) / 2;
    const double cy = (double(ellipse.top) + ellipse.bottom) / 2;
    const double inset = std::max(1.0, double(m_applied.penKey.width)) + 4 + std::max(rx, ry) / 256;
    const double a = rx - inset, b = ry - inset;
    if (a <= 0 || b <= 0)
        return false;
    // The ellipse holds a rectangle when it holds its corners.
    return AtEveryCorner(*area, [&](QPointF p) {
        const double u = (p.x() - cx) / a, v = (p.y() - cy) / b;
        return u * u + v * v < 1;
    });
}

void CQtDC::TellSight() const
{
    m_sight = Sight{};
    m_sight.told = true;
    if (!m_painter || !m_device)
        return;
    m_sight.plainPixels = m_painter->opacity() == 1.0 && !m_painter->testRenderHint(QPainter::Antialiasing);
    const QTransform toImage = m_painter->deviceTransform();
    if (MovesByWholePixels(toImage)) {
        m_sight.wholeMove = true;
        m_sight.move = QPoint(int(toImage.dx()), int(toImage.dy()));
    }
    if (!m_rasterTarget || !m_fastPaths || m_device->devicePixelRatio() != 1)
        return;
    // The painter's own mapping to its device: a widget painted through its window's
    // backing store is redirected to that window's image, and the device transform adds
    // the widget's place in the window, which says nothing of what the widget shows.
    // A scaled or turned painter, or one moved by part of a pixel, maps the device its own
    // way: then nothing is said, and everything is drawn.
    const QTransform toDevice = m_painter->combinedTransform();
    if (!MovesByWholePixels(toDevice))
        return;
    m_sight.device = QRect(-int(toDevice.dx()), -int(toDevice.dy()), m_device->width(), m_device->height());
    QRectF area(*m_sight.device);
    if (m_hadClip)
        area &= QRectF(m_initialClip.boundingRect());
    const State& st = CurrentState();
    if (st.hasClip)
        area &= QRectF(st.clip.left, st.clip.top, double(st.clip.right) - st.clip.left, double(st.clip.bottom) - st.clip.top);
    m_sight.visible = area;
}

void CQtDC::DoArc(ArcKind kind, const RECT& rect, POINT start, POINT end)
{
    if (!m_painter || (long long)rect.right - rect.left < 2 || (long long)rect.bottom - rect.top < 2)
        return;
    // Arcs are not told apart as repeats.
    m_last.valid = false;
    m_lastAreaFill.valid = false;
    if (!PrepareShape(kind != ArcKind::Arc))
        return;
    const double a0 = ParametricAngle(rect, start);
    const double a1 = ParametricAngle(rect, end);
    double span = std::fmod(a1 - a0, 360.0);
    if (span <= 1e-9)
        span += 360.0;
    const QRectF r = ShapeRect(rect, CurrentState().pen);
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        path.moveTo(r.center());
        path.arcTo(r, a0, span);
        path.closeSubpath();
    } else {
        path.arcMoveTo(r, a0);
        path.arcTo(r, a0, span);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    m_work.curveSpan += r.width() + r.height();
    if (kind == ArcKind::Arc)
        m_painter->strokePath(path, m_painter->pen());
    else
        m_painter->drawPath(path);
}

void CQtDC::DoFillRect(const RECT& rect, const LOGBRUSH& brush)
{
    if (!m_painter)
        return;
    ForgetLast();
    PrepareFill();
    const QBrush qbrush = MakeBrush(brush);
    const QRect pixels = PixelRect(rect.left, rect.top, rect.right, rect.bottom);
    if (qbrush.style() >= Qt::HorPattern && qbrush.style() <= Qt::DiagCrossPattern) {
        if (FillHatch(pixels, qbrush))
            return;
        CountPatternRows(pixels);
    }
    m_painter->fillRect(pixels, qbrush);
}

void CQtDC::CountPatternRows(const QRect& pixels)
{
    if (const std::optional<QRectF>& area = Seen().visible)
        m_work.patternRows += (pixels & area->toRect()).height();
}

bool CQtDC::CopiesWithinVisibleArea() const
{
    return m_painter->compositionMode() == QPainter::CompositionMode_SourceOver && m_painter->opacity() == 1.0 &&
           (!m_hadClip || m_initialClip.rectCount() == 1);
}

bool CQtDC::FillHatch(const QRect& rect, const QBrush& brush)
{
    // Only on an image of 32-bit pixels that no copy shares (the painter draws straight
    // into them), clipped by the visible area alone, in the mode that copies the brush.
    const Sight& sight = Seen();
    const std::optional<QRectF>& area = sight.visible;
    QImage* image = WritableImage();
    if (!area || !image || !sight.wholeMove || !CopiesWithinVisibleArea())
        return false;
    HatchTile::Key key;
    if (!HatchTile::KeyOf(*m_painter, brush, &key))
        return false;
    if (!m_hatch || !(m_hatch->GetKey() == key))
        m_hatch.emplace(key);
    const QRect seen = rect & area->toRect();
    if (seen.isEmpty())
        return true;
    m_hatch->Fill(*image, seen.translated(sight.move) & image->rect());
    ForgetLast();
    return true;
}

void CQtDC::DoSetPixel(int x, int y, COLORREF color)
{
    if (!m_painter)
        return;
    ForgetLast();
    PrepareFill();
    m_painter->fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

// --- Text ----------------------------------------------------------------------------------

void CQtDC::DoTextOut(const TextRun& run, const char* text, int length)
{
    if (!m_painter)
        return;
    ForgetLast();
    // Turned about the point, the text stays within its cell's reach of it.
    if (const std::optional<QRectF> area = VisibleArea()) {
        const double reach = std::abs(double(run.offsetX)) + std::abs(double(run.offsetY)) + std::abs(double(run.width)) +
                             3.0 * std::abs(double(run.height)) + 8;
        if (!area->intersects(QRectF(run.x - reach, run.y - reach, 2 * reach, 2 * reach)))
            return;
    }
    ++m_work.textLines;
    const State& st = CurrentState();
    std::vector<int> dx(size_t(std::max(length, 0)));
    if (length > 0)
        MeasureChars(text, length, dx.data());
    QFont font = DeviceFont();

    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_painter->translate(run.x, run.y);
    if (run.angle != 0)
        m_painter->rotate(-run.angle);
    if (st.bkMode == OPAQUE)
        m_painter->fillRect(PixelRect(run.offsetX, run.offsetY, (long long)run.offsetX + run.width,
                                      (long long)run.offsetY + run.height),
                            ToQColor(st.bkColor));
    m_painter->setFont(font);
    m_painter->setPen(ToQColor(st.textColor));
    // Turned glyphs are placed by another route in the engine; those stay with drawText.
    DrawChars(run.offsetX, run.offsetY + run.ascent, text, length, dx.data(), run.angle == 0);
    m_painter->restore();
}

void CQtDC::DoDrawText(const RECT& rect, UINT format, const char* text, int length,
                       const std::vector<TextLine>& lines, int lineHeight, int ascent)
{
    if (!m_painter)
        return;
    ForgetLast();
    // A line's ink stays within a line height or so of its box: lines that cannot reach
    // what can be seen are left out (an axis of a damaged document labels far off the page).
    // Clipped to the rectangle, no line paints outside it: text whose rectangle lies off
    // what can be seen is left out whole (a thousand labels of a damaged axis on one spot
    // just above the page).
    const std::optional<QRectF> area = VisibleArea();
    bool clip = !(format & DT_NOCLIP);
    const QRect clipRect = PixelRect(rect.left, rect.top, rect.right, rect.bottom);
    const auto lineRect = [&](const TextLine& line) {
        return PixelRect(line.x, line.y, (long long)line.x + line.width, (long long)line.y + lineHeight);
    };
    if (area && clip && clipRect.isValid() && !area->intersects(QRectF(clipRect)))
        return;
    const double pad = 2.0 * std::abs(double(lineHeight)) + 8;
    const auto hidden = [&](const TextLine& line) {
        return area && !area->intersects(QRectF(line.x - pad, line.y - pad, std::max(0, line.width) + 2 * pad,
                                                std::abs(double(lineHeight)) + 2 * pad));
    };
    if (std::all_of(lines.begin(), lines.end(), hidden))
        return;
    const State& st = CurrentState();
    // Labels by the thousand: the painter's state is set only where it differs and the
    // clip put back by hand, rather than saving and restoring the whole painter. The
    // caller's own clip is put back only by restoring it.
    if (m_fastPaths && (!clip || !m_hadClip || m_clipApplied)) {
        PrepareText();
        // The line's extents into m_lineDx.
        const auto measure = [this](const TextLine& line) {
            m_lineDx.resize(line.text.size());
            if (!line.text.empty())
                MeasureChars(line.text.data(), int(line.text.size()), m_lineDx.data());
        };
        // A line known to change pixels only inside the rectangle needs no clip.
        const bool single = lines.size() == 1;   // then m_lineDx is measured here, once
        if (single)
            measure(lines.front());
        if (clip && single && clipRect.isValid()) {
            const TextLine& line = lines.front();
            if ((st.bkMode != OPAQUE || clipRect.contains(lineRect(line))) &&
                LineInside(line.text.data(), int(line.text.size()), m_lineDx.data(), QPoint(line.x, line.y + ascent),
                           clipRect))
                clip = false;
        }
        if (clip)
            m_painter->setClipRect(clipRect, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        for (const TextLine& line : lines) {
            if (hidden(line))
                continue;
            ++m_work.textLines;
            if (st.bkMode == OPAQUE)
                m_painter->fillRect(lineRect(line), ToQColor(st.bkColor));
            if (!single)
                measure(line);
            DrawChars(line.x, line.y + ascent, line.text.data(), int(line.text.size()), m_lineDx.data(), true);
        }
        if (clip)
            ApplyClip();
        return;
    }
    QFont font = DeviceFont();
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->setBackgroundMode(Qt::TransparentMode);
    if (clip)
        m_painter->setClipRect(clipRect, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter->setFont(font);
    for (const TextLine& line : lines) {
        if (hidden(line))
            continue;
        ++m_work.textLines;
        const int len = int(line.text.size());
        if (st.bkMode == OPAQUE)
            m_painter->fillRect(lineRect(line), ToQColor(st.bkColor));
        m_painter->setPen(ToQColor(st.textColor));
        std::vector<int> dx(static_cast<size_t>(len));
        if (len > 0)
            MeasureChars(line.text.data(), len, dx.data());
        DrawChars(line.x, line.y + ascent, line.text.data(), len, dx.data(), true);
    }
    m_painter->restore();
}

void CQtDC::PrepareText()
{
    const State& st = CurrentState();
    ApplyMode(QPainter::CompositionMode_SourceOver);
    if (!m_applied.background || m_applied.bkMode != TRANSPARENT)
        ApplyResolvedBackground(TRANSPARENT, ResolveColor(st.bkColor));
    UpdateFontCache();
    if (!m_applied.textFont) {
        m_painter->setFont(DeviceFont());
        m_applied.textFont = true;
    }
    if (!m_applied.textPen || m_applied.textColor != st.textColor) {
        m_painter->setPen(ToQColor(st.textColor));
        m_applied.textPen = true;
        m_applied.textColor = st.textColor;
        m_applied.pen = false;
        m_applied.shape = false;
    }
}

// Each character sits where the reference measurement puts it (rounded to device
// pixels), not where Qt's own advances would, so the characters are drawn one by one.
// Shaping a character costs far more than drawing it: the glyphs Qt's shaping gives for
// a character are kept per font and drawn, a line's worth in one run per font, at the
// very positions drawText would place them.
const CQtDC::CharGlyphs& CQtDC::GlyphsOf(FontGlyphs& cache, const char* text, int at, int n)
{
    const unsigned code = n == 2 ? (unsigned(BYTE(text[at])) << 8) | BYTE(text[at + 1]) : BYTE(text[at]);
    auto it = cache.find(code);
    if (it != cache.end())
        return it->second;
    CharGlyphs& glyphs = cache[code];
    // Control characters are laid out as tabs or objects: drawText handles those.
    if (n == 1 && (code < 0x20 || code == 0x7F))
        return glyphs;
    QTextLayout layout(CharToQString(text, at, n), m_painter->font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return glyphs;
    const QPointF origin(line.x(), line.ascent());
    for (const QGlyphRun& run : line.glyphRuns()) {
        if (run.overline() || run.underline() || run.strikeOut() || run.isRightToLeft()) {
            glyphs.parts.clear();
            return glyphs;
        }
        GlyphPart part;
        part.font = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (indexes.size() != positions.size())
            return glyphs;
        part.indexes.assign(indexes.begin(), indexes.end());
        for (const QPointF& p : positions)
            part.positions.push_back(p - origin);
        glyphs.parts.push_back(std::move(part));
    }
    glyphs.asGlyphs = true;
    return glyphs;
}

namespace {

// Whether the raster engine draws the painter's text from its cache of glyph images,
// placed at whole device pixels: then a glyph drawn by drawGlyphRun lands exactly where
// drawText puts it. Large glyphs are filled as outlines instead, through another route
// with other rounding; the engine's limit is 64 pixels (QT_MAX_CACHED_GLYPH_SIZE).
bool GlyphsDrawnFromCache(const QPainter& painter)
{
    if (!painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster)
        return false;
    if (!MovesByWholePixels(painter.deviceTransform()))
        return false;
    static const double limit = [] {
        const int env = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return std::min(env > 0 ? env : 64, 64) - 8.0;
    }();
    const QFont& font = painter.font();
    const double pixelSize = font.pixelSize() > 0 ? font.pixelSize()
                                                  : font.pointSizeF() * painter.device()->logicalDpiY() / 72.0;
    return pixelSize > 0 && pixelSize < limit;
}

} // namespace

CQtDC::FontGlyphs* CQtDC::PainterGlyphs(bool fast)
{
    // Underlined and struck-out text keeps drawText, which draws the lines per character.
    const QFont& font = m_painter->font();
    if (!fast || !m_fastPaths || font.underline() || font.strikeOut() || !GlyphsDrawnFromCache(*m_painter))
        return nullptr;
    if (!m_glyphs) {
        if (m_glyphCache.size() > 64) {
            m_glyphCache.clear();
            m_lineRuns.clear();
            m_lineRunsFont = nullptr;
        }
        std::string key(reinterpret_cast<const char*>(&m_cachedLog), sizeof m_cachedLog);
        key.append(reinterpret_cast<const char*>(&m_cachedExactHeight), sizeof m_cachedExactHeight);
        m_glyphs = &m_glyphCache[key];
    }
    return m_glyphs;
}

bool CQtDC::LineInside(const char* text, int length, const int* dx, QPoint origin, const QRect& rect)
{
    // Only lines DrawChars draws from runs it keeps, on an image whose pixels can be
    // told apart on a copy.
    if (length <= 0 || !m_device || m_device->devType() != QInternal::Image)
        return false;
    const FontGlyphs* cache = PainterGlyphs(true);
    if (!cache || cache != m_lineRunsFont)
        return false;
    auto found = m_lineRuns.find(std::string(text, size_t(length)));
    if (found == m_lineRuns.end())
        return false;
    LineRuns& line = found->second;
    if (line.dx.size() != size_t(length) || !std::equal(line.dx.begin(), line.dx.end(), dx))
        return false;
    if (!line.inkTold) {
        line.ink = MeasureInk(line);
        line.inkTold = true;
    }
    return line.ink && (line.ink->isEmpty() || rect.contains(line.ink->translated(origin)));
}

// Draws the runs on two copies of the device's kind, black on white and white on black,
// and takes the pixels that changed on either.
std::optional<QRect> CQtDC::MeasureInk(const LineRuns& line) const
{
    const QImage::Format format = static_cast<const QImage*>(m_device)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    double size = 0;
    for (const QGlyphRun& run : line.runs)
        size = std::max(size, run.rawFont().pixelSize());
    const int pad = int(std::ceil(size)) * 2 + 8;
    const int width = (line.dx.empty() ? 0 : std::max(line.dx.back(), 0)) + 2 * pad;
    const int height = 2 * pad;
    if (width > 4096)
        return std::nullopt;
    const QPoint origin(pad, pad);
    QRect ink;
    for (bool dark : {true, false}) {
        QImage image(width, height, format);
        const QColor ground = dark ? Qt::white : Qt::black;
        image.fill(ground);
        const QImage blank = image;
        QPainter painter(&image);
        painter.setRenderHints(m_painter->renderHints());
        painter.setPen(dark ? Qt::black : Qt::white);
        for (const QGlyphRun& run : line.runs)
            painter.drawGlyphRun(QPointF(origin), run);
        painter.end();
        for (int y = 0; y < height; ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(blank.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if (a[x] != b[x]) {
                    // Ink on the copy's edge may run on beyond it.
                    if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                        return std::nullopt;
                    ink |= QRect(x, y, 1, 1);
                }
        }
    }
    return ink.translated(-origin);
}

void CQtDC::DrawChars(double x0, double y0, const char* text, int length, const int* dx, bool fast)
{
    FontGlyphs* cache = PainterGlyphs(fast);
    LineRuns* saved = nullptr;
    if (cache && length > 0) {
        if (m_lineRunsFont != cache || m_lineRuns.size() > 256) {
            m_lineRuns.clear();
            m_lineRunsFont = cache;
        }
        LineRuns& entry = m_lineRuns[std::string(text, size_t(length))];
        if (entry.dx.size() == size_t(length) && std::equal(entry.dx.begin(), entry.dx.end(), dx)) {
            for (const QGlyphRun& run : entry.runs)
                m_painter->drawGlyphRun(QPointF(x0, y0), run);
            return;
        }
        entry.dx.clear();
        entry.runs.clear();
        saved = &entry;
    }
    QRawFont runFont;
    auto flush = [&] {
        if (m_runIndexes.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(runFont);
        run.setGlyphIndexes(m_runIndexes);
        run.setPositions(m_runPositions);
        m_painter->drawGlyphRun(QPointF(x0, y0), run);
        if (saved)
            saved->runs.push_back(run);
        m_runIndexes.clear();
        m_runPositions.clear();
    };
    for (int i = 0, x = 0; i < length;) {
        const int n = CharLengthAt(text, i, length);
        const CharGlyphs* glyphs = cache ? &GlyphsOf(*cache, text, i, n) : nullptr;
        if (glyphs && glyphs->asGlyphs) {
            for (const GlyphPart& part : glyphs->parts) {
                if (!(part.font == runFont)) {
                    flush();
                    runFont = part.font;
                }
                for (size_t k = 0; k < part.indexes.size(); ++k) {
                    m_runIndexes.append(part.indexes[k]);
                    m_runPositions.append(part.positions[k] + QPointF(x, 0));
                }
            }
        } else {
            flush();
            saved = nullptr;   // a line with a character drawText draws is not kept
            m_painter->drawText(QPointF(x0 + x, y0), CharToQString(text, i, n));
        }
        x = dx[size_t(i + n - 1)];
        i += n;
    }
    flush();
    if (saved)
        saved->dx.assign(dx, dx + length);
}

void CQtDC::OnClipChanged()
{
    ForgetLast();
    m_sight.told = false;
    if (!m_painter)
        return;
    ApplyClip();
}

void CQtDC::ApplyClip()
{
    const State& st = CurrentState();
    if (m_hadClip)
        m_painter->setClipRegion(m_initialClip);
    else
        m_painter->setClipping(false);
    if (st.hasClip)
        m_painter->setClipRect(PixelRect(st.clip.left, st.clip.top, st.clip.right, st.clip.bottom),
                               m_hadClip ? Qt::IntersectClip : Qt::ReplaceClip);
    m_clipApplied = true;
}
