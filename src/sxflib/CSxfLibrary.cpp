/*
 * Checks each SXF call against the counts and sets built up since Open, lets the form writer
 * append the text for calls that pass, and writes that text to m_file at once through Flush. The
 * table counters decide which codes are valid. m_assembly, m_sheet and the figure sets enforce the
 * order of assemblies, and m_curveIds records composite-curve ids so fills can name them as
 * boundaries. Every refusal goes through Fail, which sets m_failed so that Close abandons the
 * file. A write failure also sets m_ioFailed, and after that every write call fails with the
 * stored error. Close finishes the text, commits or abandons the file, and Reset returns the
 * library to the closed state.
 */
#include "sxflib/CSxfLibrary.h"

#include "platform/PathUtil.h"
#include "platform/errors.h"

#include "sxflib/CSxfAp202Writer.h"
#include "sxflib/CSxfFeatureCommentWriter.h"
#include "sxflib/SxfText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Returns true for an empty list, and false as soon as any value is NaN or infinite.
bool Finite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

CString Text(const char* buffer)
{
    // Record text buffers go through the same SxfRecordText conversion as the open call's texts.
    return SxfRecordText(buffer);
}

// An optional text argument of the open call: at most 256 bytes.
CString Argument(const char* text)
{
    return text ? SxfRecordText(text) : CString();
}

// The local time of writing; with SOURCE_DATE_EPOCH set (seconds since 1970, the usual
// convention for reproducible output) that moment in UTC instead, so that a file can be
// made again byte for byte.
CString TimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    char* end = nullptr;
    // strtoll reads the variable in base 10. Text too large for it makes strtoll return LLONG_MAX,
    // which the upper bound below rejects.
    const long long fixed = epoch && *epoch ? std::strtoll(epoch, &end, 10) : -1;
    // The whole variable must be digits, and its value must lie within the accepted range. For
    // example, "12abc" leaves end pointing at 'a', and "-5" is below 0, so both fall back to local
    // time. A value of "0" gives "1970-01-01T00:00:00".
    if (epoch && *epoch && end && *end == '\0' && fixed >= 0 && fixed <= 253402300799LL) {
        now = std::time_t(fixed);
        gmtime_r(&now, &tm);
    } else {
        localtime_r(&now, &tm);
    }
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return CString(buf);
}

} // namespace

CSxfLibrary::CSxfLibrary(Form form) : m_form(form)
{
}

CSxfLibrary::~CSxfLibrary() = default; // an open file is abandoned by m_file

// Sets m_failed, so that Close will abandon the file, and returns -1 so that callers can write
// return Fail(...).
int CSxfLibrary::Fail(DWORD error)
{
    m_failed = true;
    m_error = error;
    SetLastError(error);
    return -1;
}

// Drains the writer's buffer to the file after each call that wrote something. The buffer is
// emptied even after a short write, so the same text is never written twice. A short write sets
// m_ioFailed, which refuses all later writes. Otherwise the thread's last error is cleared and
// result is passed through unchanged.
int CSxfLibrary::Flush(int result)
{
    CString& pending = m_writer->Pending();
    if (!pending.IsEmpty()) {
        const int64_t length = pending.GetLength();
        const int64_t written = m_file.Write(pending.c_str(), length);
        pending.Empty();
        if (written != length) {
            m_ioFailed = true;
            // Falls back to ERROR_WRITE_FAULT when the file reports no error of its own.
            return Fail(m_file.GetError() ? m_file.GetError() : DWORD(ERROR_WRITE_FAULT));
        }
    }
    SetLastError(ERROR_SUCCESS);
    return result;
}

// Returns the library to the closed state. Dropping the writer makes IsOpen false, and every count
// and set goes back to empty, so the next file's codes start at 1 again. m_error is left alone for
// the caller to read.
void CSxfLibrary::Reset()
{
    m_writer.reset();
    m_failed = m_ioFailed = false;
    m_layers = m_predefinedColours = m_userColours = 0;
    m_predefinedLineTypes = m_userLineTypes = m_widths = m_fonts = 0;
    m_assembly = 0;
    m_sheet = false;
    m_figure.clear();
    m_figureNames.clear();
    m_finishedFigures.clear();
    m_curveIds.clear();
}

int CSxfLibrary::Open(const char* file, int access, double tolerance1, double tolerance2, double tolerance3,
                      int level, int mode, const char* author, const char* organisation, const char* systemName,
                      const char* fourthText)
{
    // This refusal sets the error directly instead of calling Fail, so m_failed of the file
    // already open is not touched.
    if (m_writer) {
        // One file at a time; the open one stays as it is.
        m_error = ERROR_INVALID_PARAMETER;
        SetLastError(m_error);
        return -1;
    }
    // The counters are cleared before any check, so a refused Open leaves the library closed with
    // zero counts.
    Reset();
    m_error = 0;
    if (!file || !*file) {
        m_error = ERROR_BAD_PATHNAME;
        SetLastError(m_error);
        return -1;
    }
    // NaN fails Finite as well as every "> 0" test. For example, tolerances 0.01, 0.01 and 0 are
    // refused because the third is not above 0.
    const bool tolerances = Finite({tolerance1, tolerance2, tolerance3}) && tolerance1 > 0 && tolerance2 > 0 &&
                            tolerance3 > 0;
    // mode must equal this library's form, so the feature-comment library takes only mode 1 and
    // the AP202 library only mode 2.
    if (access != 1 || level != 2 || mode != int(m_form) || !tolerances) {
        m_error = ERROR_INVALID_PARAMETER;
        SetLastError(m_error);
        return -1;
    }
    if (!m_file.Open(file)) {
        m_error = m_file.GetError() ? m_file.GetError() : DWORD(ERROR_OPEN_FAILED);
        SetLastError(m_error);
        return -1;
    }
    // The writer is created only after the file has opened, so m_writer is non-null exactly while
    // a file is open.
    if (m_form == formAP202)
        m_writer = std::make_unique<CSxfAp202Writer>();
    else
        m_writer = std::make_unique<CSxfFeatureCommentWriter>();

    SxfHeaderInfo header;
    // Only the path's file name goes into the header; the folder is dropped.
    header.fileName = GetPathFileName(file);
    header.timeStamp = TimeStamp();
    header.author = Argument(author);
    header.organisation = Argument(organisation);
    header.systemName = Argument(systemName);
    header.authorisation = Argument(fourthText);
    m_writer->Begin(header);
    // If the header cannot be written, the temporary file is abandoned and the library is closed
    // again. The write error is held across Abandon and Reset, so the caller sees that error.
    if (Flush(0) < 0) {
        const DWORD error = m_error;
        m_file.Abandon();
        Reset();
        m_error = error;
        SetLastError(error);
        return -1;
    }
    return 0;
}

bool CSxfLibrary::ValidColour(int code) const
{
    // Predefined colour codes run from 1 to the count, and user colour codes from 17 onward. For
    // example, with 3 predefined and 2 user colours, codes 1–3 and 17–18 are valid, while 4 and 19
    // are not.
    return (code >= 1 && code <= m_predefinedColours) ||
           (code >= SXF_FIRST_USER_CODE && code < SXF_FIRST_USER_CODE + m_userColours);
}

bool CSxfLibrary::ValidLineType(int code) const
{
    return (code >= 1 && code <= m_predefinedLineTypes) ||
           (code >= SXF_FIRST_USER_CODE && code < SXF_FIRST_USER_CODE + m_userLineTypes);
}

// A feature's pen is valid only when all four codes refer to entries already written to the
// tables.
bool CSxfLibrary::ValidPen(int layer, int colour, int lineType, int lineWidth) const
{
    return ValidLayer(layer) && ValidColour(colour) && ValidLineType(lineType) && ValidLineWidth(lineWidth);
}

// Only the first count ids are checked; any ids after them are ignored. A count of 0 passes with
// any vector, and a negative count fails.
bool CSxfLibrary::ValidInnerBoundaries(int count, const std::vector<int>& ids) const
{
    if (count < 0 || size_t(count) > ids.size())
        return false;
    for (int i = 0; i < count; ++i) {
        if (!IsCurve(ids[size_t(i)]))
            return false;
    }
    return true;
}

// Each case checks its record, hands it to the writer and returns the code by which features refer
// to the entry. A refused record returns before either the writer or the counter is touched, so
// codes stay contiguous.
int CSxfLibrary::WriteTable(int tableCode, const void* record)
{
    if (!m_writer)
        return Fail(ERROR_INVALID_HANDLE);
    // After a write failure, every call fails with the error of that write rather than a new one.
    if (m_ioFailed)
        return Fail(m_error);
    // Tables come before the first assembly.
    if (!record || m_assembly != 0)
        return Fail(ERROR_INVALID_PARAMETER);

    int code = 0;
    switch (tableCode) {
    case SXF_TABLE_LAYER: {
        const auto& r = *static_cast<const SxfLayerRecord*>(record);
        const CString name = Text(r.name);
        if (name.IsEmpty() || (r.flag != 0 && r.flag != 1))
            return Fail(ERROR_INVALID_PARAMETER);
        m_writer->Layer(name, r.flag);
        // The code is the new count, so the third layer written gets code 3.
        code = ++m_layers;
        break;
    }
    case SXF_TABLE_PREDEFINED_COLOUR: {
        const CString name = Text(static_cast<const SxfNameRecord*>(record)->name);
        // Predefined entries stop at 16, so their codes never reach the user codes, which start at
        // 17.
        if (name.IsEmpty() || m_predefinedColours >= SXF_MAX_PREDEFINED_COLOURS)
            return Fail(ERROR_INVALID_PARAMETER);
        m_writer->PredefinedColour(name);
        code = ++m_predefinedColours;
        break;
    }
    case SXF_TABLE_USER_COLOUR: {
        const auto& r = *static_cast<const SxfUserColourRecord*>(record);
        auto byte = [](int v) { return v >= 0 && v <= 255; };
        if (!byte(r.red) || !byte(r.green) || !byte(r.blue))
            return Fail(ERROR_INVALID_PARAMETER);
        m_writer->UserColour(r);
        // Post-increment: the first user colour gets 17 and the second gets 18.
        code = SXF_FIRST_USER_CODE + m_userColours++;
        break;
    }
    case SXF_TABLE_PREDEFINED_LINE_TYPE: {
        const CString name = Text(static_cast<const SxfNameRecord*>(record)->name);
        if (name.IsEmpty() || m_predefinedLineTypes >= SXF_MAX_PREDEFINED_LINE_TYPES)
            return Fail(ERROR_INVALID_PARAMETER);
        m_writer->PredefinedLineType(name);
        code = ++m_predefinedLineTypes;
        break;
    }
    case SXF_TABLE_USER_LINE_TYPE: {
        const auto& r = *static_cast<const SxfUserLineTypeRecord*>(record);
        const CString name = Text(r.name);
        if (name.IsEmpty() || r.segmentCount < 1 || r.segmentCount > SXF_MAX_PITCHES)
            return Fail(ERROR_INVALID_PARAMETER);
        // Only the first segmentCount pitches are read. A pitch of 0 is accepted; a negative or
        // non-finite pitch is refused.
        for (int i = 0; i < r.segmentCount; ++i) {
            if (!std::isfinite(r.pitch[i]) || r.pitch[i] < 0)
                return Fail(ERROR_INVALID_PARAMETER);
        }
        m_writer->UserLineType(name, r);
        code = SXF_FIRST_USER_CODE + m_userLineTypes++;
        break;
    }
    case SXF_TABLE_LINE_WIDTH: {
        const double width = static_cast<const SxfLineWidthRecord*>(record)->width;
        if (!std::isfinite(width) || width <= 0)
            return Fail(ERROR_INVALID_PARAMETER);
        m_writer->LineWidth(width);
        code = ++m_widths;
        break;
    }
    case SXF_TABLE_TEXT_FONT: {
        const CString name = Text(static_cast<const SxfNameRecord*>(record)->name);
        if (name.IsEmpty())
            return Fail(ERROR_INVALID_PARAMETER);
        m_writer->TextFont(name);
        code = ++m_fonts;
        break;
    }
    default:
        return Fail(ERROR_INVALID_PARAMETER);
    }
    return Flush(code);
}

// The record is checked before anything happens. Only when it passes is the open assembly ended,
// so a refused call leaves the current assembly open for more features.
int CSxfLibrary::WriteAssembly(int assemblyCode, const void* record)
{
    if (!m_writer)
        return Fail(ERROR_INVALID_HANDLE);
    if (m_ioFailed)
        return Fail(m_error);
    // Nothing follows the drawing sheet.
    if (!record || m_sheet)
        return Fail(ERROR_INVALID_PARAMETER);

    CString name;
    switch (assemblyCode) {
    case SXF_ASSEMBLY_SHEET: {
        const auto& r = *static_cast<const SxfSheetRecord*>(record);
        // Accepted paper codes are 0 to 4 and 9. Sheet sizes must be positive.
        const bool code = (r.paperCode >= 0 && r.paperCode <= 4) || r.paperCode == 9;
        if (!code || (r.orientation != 0 && r.orientation != 1) || r.width <= 0 || r.height <= 0)
            return Fail(ERROR_INVALID_PARAMETER);
        name = Text(r.name);
        break;
    }
    case SXF_ASSEMBLY_COMPOSITE_FIGURE: {
        const auto& r = *static_cast<const SxfCompositeFigureRecord*>(record);
        name = Text(r.name);
        // A figure name must differ from every figure begun in this file, including figures
        // already finished.
        if (name.IsEmpty() || m_figureNames.count(name.str()) || r.flag < SXF_FIGURE_PART || r.flag > SXF_FIGURE_SYMBOL)
            return Fail(ERROR_INVALID_PARAMETER);
        break;
    }
    case SXF_ASSEMBLY_COMPOSITE_CURVE: {
        const auto& r = *static_cast<const SxfCompositeCurveRecord*>(record);
        if (!ValidColour(r.colour) || !ValidLineType(r.lineType) || !ValidLineWidth(r.lineWidth) ||
            (r.flag != 0 && r.flag != 1))
            return Fail(ERROR_INVALID_PARAMETER);
        break;
    }
    default:
        return Fail(ERROR_INVALID_PARAMETER);
    }

    // The open assembly ends here; a finished composite figure can be placed from now on.
    m_writer->EndAssembly();
    // A figure is added to the placeable set only once its own assembly has ended, so a figure
    // cannot place itself.
    if (!m_figure.empty())
        m_finishedFigures.insert(m_figure);
    m_figure.clear();

    int id = 0;
    switch (assemblyCode) {
    case SXF_ASSEMBLY_SHEET:
        id = m_writer->BeginSheet(name, *static_cast<const SxfSheetRecord*>(record));
        // Once m_sheet is set, every later WriteAssembly call is refused. Tables are closed as
        // well, because m_assembly is no longer 0.
        m_sheet = true;
        break;
    case SXF_ASSEMBLY_COMPOSITE_FIGURE:
        id = m_writer->BeginFigure(name, static_cast<const SxfCompositeFigureRecord*>(record)->flag);
        m_figure = name.str();
        m_figureNames.insert(m_figure);
        break;
    default:
        id = m_writer->BeginCompositeCurve(*static_cast<const SxfCompositeCurveRecord*>(record));
        // The id is recorded so that a later fill can name this curve as its boundary.
        m_curveIds.insert(id);
        break;
    }
    m_assembly = assemblyCode;
    return Flush(id);
}

int CSxfLibrary::WriteFeature(const char* featureName, const void* record)
{
    if (!m_writer)
        return Fail(ERROR_INVALID_HANDLE);
    if (m_ioFailed)
        return Fail(m_error);
    // Every feature belongs to an assembly.
    if (!featureName || !record || m_assembly == 0)
        return Fail(ERROR_INVALID_PARAMETER);
    const int id = WriteFeatureChecked(featureName, record);
    // Every refusal from the checks is reported as ERROR_INVALID_PARAMETER, whatever the reason.
    if (id < 0)
        return Fail(ERROR_INVALID_PARAMETER);
    return Flush(id);
}

// Returns the writer's id, or -1 before the writer is called when the name is unknown or the
// record fails its checks. Line, circle, arc and polyline are accepted in any assembly.
int CSxfLibrary::WriteFeatureChecked(const std::string& name, const void* record)
{
    // A composite curve is made of curves only.
    const bool inCurve = m_assembly == SXF_ASSEMBLY_COMPOSITE_CURVE;
    if (name == SXF_FEATURE_LINE) {
        const auto& r = *static_cast<const SxfLineRecord*>(record);
        // A line whose two ends coincide still passes.
        if (!ValidPen(r.layer, r.colour, r.lineType, r.lineWidth) || !Finite({r.startX, r.startY, r.endX, r.endY}))
            return -1;
        return m_writer->Line(r);
    }
    if (name == SXF_FEATURE_CIRCLE) {
        const auto& r = *static_cast<const SxfCircleRecord*>(record);
        // A radius of 0 passes; only a negative radius is refused.
        if (!ValidPen(r.layer, r.colour, r.lineType, r.lineWidth) || !Finite({r.centreX, r.centreY, r.radius}) ||
            r.radius < 0)
            return -1;
        return m_writer->Circle(r);
    }
    if (name == SXF_FEATURE_ARC) {
        const auto& r = *static_cast<const SxfArcRecord*>(record);
        if (!ValidPen(r.layer, r.colour, r.lineType, r.lineWidth) ||
            !Finite({r.centreX, r.centreY, r.radius, r.startAngle, r.endAngle}) || r.radius < 0 ||
            (r.direction != 0 && r.direction != 1))
            return -1;
        return m_writer->Arc(r);
    }
    if (name == SXF_FEATURE_POLYLINE) {
        const auto& r = *static_cast<const SxfPolylineRecord*>(record);
        // pointCount must not exceed either vector, but the vectors may be longer. For example,
        // pointCount 3 with 5 x values and 3 y values passes, and only the first three points are
        // checked.
        if (!ValidPen(r.layer, r.colour, r.lineType, r.lineWidth) || r.pointCount < 2 ||
            size_t(r.pointCount) > r.x.size() || size_t(r.pointCount) > r.y.size())
            return -1;
        for (int i = 0; i < r.pointCount; ++i) {
            if (!Finite({r.x[size_t(i)], r.y[size_t(i)]}))
                return -1;
        }
        return m_writer->Polyline(r);
    }
    // Every feature below this point is refused inside a composite curve.
    if (inCurve)
        return -1;
    if (name == SXF_FEATURE_TEXT) {
        const auto& r = *static_cast<const SxfTextRecord*>(record);
        // Text has no line type or width. Its font must be one of the fonts already written, 1 to
        // m_fonts.
        if (!ValidLayer(r.layer) || !ValidColour(r.colour) || r.font < 1 || r.font > m_fonts ||
            !Finite({r.x, r.y, r.height, r.width, r.spacing, r.angle, r.slant}) || r.height < 0 || r.width < 0 ||
            r.basePoint < 1 || r.basePoint > 9 || (r.direction != 1 && r.direction != 2))
            return -1;
        return m_writer->Text(r, Text(r.text));
    }
    if (name == SXF_FEATURE_SFIG_LOCATE) {
        const auto& r = *static_cast<const SxfLocateRecord*>(record);
        const CString figure = Text(r.name);
        // The name must be a composite figure whose assembly has already ended. A figure that is
        // still open, including the current one, is refused.
        if (!ValidLayer(r.layer) || !m_finishedFigures.count(figure.str()) ||
            !Finite({r.x, r.y, r.angle, r.xScale, r.yScale}))
            return -1;
        return m_writer->Locate(r, figure);
    }
    if (name == SXF_FEATURE_FILL_COLOUR) {
        const auto& r = *static_cast<const SxfFillColourRecord*>(record);
        // The boundary must be the id of a composite curve returned by WriteAssembly in this file.
        // Any other id fails, even a positive one.
        if (!ValidLayer(r.layer) || !ValidColour(r.colour) || !IsCurve(r.boundaryId) ||
            !ValidInnerBoundaries(r.innerCount, r.innerIds))
            return -1;
        return m_writer->FillColour(r);
    }
    if (name == SXF_FEATURE_FILL_HATCHING) {
        const auto& r = *static_cast<const SxfFillHatchingRecord*>(record);
        if (!ValidLayer(r.layer) || r.lineSetCount < 1 || r.lineSetCount > SXF_MAX_HATCH_SETS ||
            !IsCurve(r.boundaryId) || !ValidInnerBoundaries(r.innerCount, r.innerIds))
            return -1;
        // Each of the lineSetCount line sets needs its own valid pen and a spacing above 0.
        // Entries beyond the count are not read.
        for (int i = 0; i < r.lineSetCount; ++i) {
            if (!ValidColour(r.colour[i]) || !ValidLineType(r.lineType[i]) || !ValidLineWidth(r.lineWidth[i]) ||
                !Finite({r.startX[i], r.startY[i], r.spacing[i], r.angle[i]}) || r.spacing[i] <= 0)
                return -1;
        }
        return m_writer->FillHatching(r);
    }
    // Any feature name not matched above is refused.
    return -1;
}

// Close always ends the session. It finishes the text while the file can still be written, then
// commits only if no call has failed. The result is 0 only when Commit succeeds.
int CSxfLibrary::Close()
{
    if (!m_writer)
        return Fail(ERROR_INVALID_HANDLE);
    // An SXF file holds one drawing sheet.
    if (!m_sheet && !m_failed)
        Fail(ERROR_INVALID_PARAMETER);
    // After a write failure no closing text is written. m_ioFailed always comes with m_failed, so
    // the file is abandoned below.
    if (!m_ioFailed) {
        m_writer->EndAssembly();
        m_writer->End();
        // A failing Flush here sets m_failed, which is why keep is read only after this point.
        Flush(0);
    }
    const bool keep = !m_failed;
    const DWORD error = m_error;
    BOOL committed = FALSE;
    DWORD commitError = 0;
    if (keep) {
        committed = m_file.Commit();
        commitError = m_file.GetError();
    } else {
        m_file.Abandon();
    }
    Reset();
    if (!keep) {
        m_error = error;
        SetLastError(error);
        return -1;
    }
    // Commit can still fail after every call has succeeded; in that case Close returns -1 with the
    // commit's error, or ERROR_WRITE_FAULT if there is none.
    if (!committed) {
        m_error = commitError ? commitError : DWORD(ERROR_WRITE_FAULT);
        SetLastError(m_error);
        return -1;
    }
    m_error = 0;
    SetLastError(ERROR_SUCCESS);
    return 0;
}
