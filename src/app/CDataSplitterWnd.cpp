#include "app/CDataSplitterWnd.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

CDataSplitterWnd::CDataSplitterWnd(QWidget* parent) : QSplitter(Qt::Vertical, parent)
{
    setChildrenCollapsible(false);
    setOpaqueResize(false);
}

int CDataSplitterWnd::ScrollBarHeight()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void CDataSplitterWnd::SetUpperMinHeight(int height)
{
    m_upperMin = std::max(height, 0) + ScrollBarHeight();
    ApplyMinimums();
}

void CDataSplitterWnd::SetLowerMinHeight(int height)
{
    m_lowerMin = std::max(height, 0) + ScrollBarHeight();
    ApplyMinimums();
}

void CDataSplitterWnd::SetKeepLowerPane(bool keep)
{
    m_keepLower = keep;
    // A resize goes to the grid alone while the lower pane is kept.
    if (count() == 2) {
        setStretchFactor(0, 1);
        setStretchFactor(1, keep ? 0 : 1);
    }
}

void CDataSplitterWnd::ApplyMinimums()
{
    // The panes' minimum heights are the limits the bar stops at.
    if (QWidget* upper = widget(0))
        upper->setMinimumHeight(m_upperMin);
    if (QWidget* lower = widget(1))
        lower->setMinimumHeight(m_lowerMin);
}
