// The splitter of a data window: the grid above, the code index pane below. The bar
// can't be dragged closer to either edge than the pane's minimum height plus a scroll
// bar; resizing the frame changes the grid's height only (keep lower pane).
#pragma once

#include <QSplitter>

class CDataSplitterWnd : public QSplitter {
    Q_OBJECT
public:
    explicit CDataSplitterWnd(QWidget* parent = nullptr);

    // A negative height counts as 0; the height of a horizontal scroll bar is added.
    void SetUpperMinHeight(int height);
    void SetLowerMinHeight(int height);
    void SetKeepLowerPane(bool keep);
    int GetUpperMinimum() const { return m_upperMin; }
    int GetLowerMinimum() const { return m_lowerMin; }

    // The height of a horizontal scroll bar (SM_CYHSCROLL).
    static int ScrollBarHeight();

private:
    void ApplyMinimums();

    int m_upperMin = 0;
    int m_lowerMin = 0;
    bool m_keepLower = false;
};
