/*
 * Records where each text line a TextInkDC is asked to draw could show on the image, then lets
 * CQtDC paint it as usual, while the device's other shapes paint nothing. CheckTextInk draws on a
 * white A4 image through such a device, copies the recorded lines out, and checks that each
 * recorded cell holds at least one pixel that is neither white nor that line's background.
 */
#include "TextInkDC.h"

#include "BenchPage.h"
#include "document/CDrawContext.h"

#include <algorithm>

void TextInkDC::DoDrawText(const RECT& rect, UINT format, const char* text, int length,
                           const std::vector<TextLine>& lines, int lineHeight, int ascent)
{
    const State& st = CurrentState();
    // The cut starts as the whole image. QRect from two points is inclusive, so RECT's exclusive
    // right and bottom edges lose one: a RECT from 10 to 20 gives a QRect from 10 to 19, width 10.
    QRect visible(QPoint(0, 0), m_size);
    if (!(format & DT_NOCLIP))
        visible &= QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    if (st.hasClip)
        visible &= QRect(QPoint(st.clip.left, st.clip.top), QPoint(st.clip.right - 1, st.clip.bottom - 1));
    // Only what can leave ink: a visible character, not white on white.
    const bool white = (st.textColor & 0xFFFFFF) == 0xFFFFFF;
    for (const TextLine& line : lines) {
        // A line of spaces only, or an empty one (all_of is true on an empty range), can leave no
        // ink and is not recorded.
        const bool blank = std::all_of(line.text.begin(), line.text.end(), [](char c) { return c == ' '; });
        const QRect cell = QRect(line.x, line.y, line.width, lineHeight) & visible;
        if (!blank && !white && !cell.isEmpty())
            m_lines.push_back(Line{cell, st.bkMode == OPAQUE ? QRgb(qRgb(GetRValue(st.bkColor), GetGValue(st.bkColor),
                                                                             GetBValue(st.bkColor)) & 0xFFFFFF)
                                                              : QRgb(0xFFFFFF)});
    }
    // The text is still painted after it is noted, so the image gets the real ink that
    // CheckTextInk looks for.
    CQtDC::DoDrawText(rect, format, text, length, lines, lineHeight, ascent);
}

std::string CheckTextInk(const char* what, const std::function<void(CDC&, CDrawContext&)>& draw, int* count)
{
    QImage image(kA4Width, kA4Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<TextInkDC::Line> lines;
    {
        TextInkDC dc(&image);
        CDrawContext context(&dc);
        draw(dc, context);
        lines = dc.Lines();
    }
    // The count is given even when the check then fails.
    if (count)
        *count = int(lines.size());
    if (lines.empty())
        return std::string(what) + ": no text line drawn on the image";
    int blank = 0;
    for (const TextInkDC::Line& line : lines) {
        bool ink = false;
        // Both bounds are inclusive, and the scan stops at the first pixel of ink.
        for (int y = line.cell.top(); !ink && y <= line.cell.bottom(); ++y)
            for (int x = line.cell.left(); !ink && x <= line.cell.right(); ++x) {
                const QRgb p = image.pixel(x, y) & 0xFFFFFF;
                ink = p != 0xFFFFFF && p != line.background;
            }
        blank += !ink;
    }
    // An empty string means every recorded line got ink.
    if (blank == 0)
        return {};
    return std::string(what) + ": " + std::to_string(blank) + " of " + std::to_string(lines.size()) +
           " text lines left no ink in their cells";
}
