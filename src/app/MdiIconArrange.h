// "ｱｲｺﾝの整列": the minimised windows of the MDI area in rows along its bottom edge.
#pragma once

class QMdiArea;

// Every minimised (and not hidden) window, in the area's creation order, is moved to the
// bottom edge from the left, each beside the one before; a window that would reach past
// the right edge starts a new row on top of the last. Other windows stay where they are.
void ArrangeMinimizedWindows(QMdiArea& area);
