/*
 * Lays the MDI area's minimised windows in left-to-right rows, starting at the viewport's bottom
 * edge and stacking upward; each row is as high as its tallest window.
 */
#include "app/MdiIconArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

void ArrangeMinimizedWindows(QMdiArea& area)
{
    const QRect client = area.viewport()->rect();
    int x = 0;
    int rowBottom = client.height();
    int rowHeight = 0;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized() || window->isHidden())
            continue;
        const QSize size = window->size();
        // The x > 0 test keeps a window wider than the viewport at its row's start instead of
        // opening an empty row.
        if (x > 0 && x + size.width() > client.width()) {
            x = 0;
            rowBottom -= rowHeight;
            rowHeight = 0;
        }
        window->move(x, rowBottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}
