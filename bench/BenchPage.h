// What the benchmarks that draw pages share: the application object Qt needs to draw,
// the size of an A4 page image at 96 dpi, and drawing a page's items into such an image.
#pragma once

#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "platform/CRecordDC.h"
#include "platform/qt/CQtDC.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>

// A4 at 96 dpi.
constexpr int kA4Width = 794;
constexpr int kA4Height = 1123;

// The mapping of an A4 page image (96 dpi, as CQtDC gives an image).
inline CDrawContext A4Context()
{
    CRecordDC dc;
    return CDrawContext(&dc);
}

// The application object is left to the end of the process: destroying it from the
// exit handlers, after Qt's own globals, crashes. widgets: a QApplication, as the
// program's windows need.
inline void EnsureGuiApp(bool widgets = false)
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vrd_bench";
    static char* argv[] = {name, nullptr};
    if (widgets)
        new QApplication(argc, argv);
    else
        new QGuiApplication(argc, argv);
}

// The page's items drawn into the image through CQtDC, cleared to white first.
inline void DrawPageToImage(CTavixDocPage& page, QImage& image)
{
    image.fill(Qt::white);
    CQtDC dc(&image);
    CDrawContext context(&dc);
    for (int i = 0; i < page.GetItemCount(); ++i)
        page.GetItem(i)->Draw(&dc, context);
}
