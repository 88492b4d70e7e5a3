// The code index pane below the data grid: the window of a CCodeIndexPane with its
// vertical scroll bar. It lists the category codes of the grid's cursor column; a code
// double-clicked (or Enter on the selection) goes to the frame, which puts it into the
// grid's cell editor.
#pragma once

#include "data/CCodeIndexPane.h"
#include "platform/qt/CQtScrollBarPort.h"

#include <QWidget>

class CDataTable;
class CDiscoDatFrame;
class QScrollBar;

class CDiscoIdxView : public QWidget {
    Q_OBJECT
public:
    CDiscoIdxView(CDiscoDatFrame& frame, QWidget* parent = nullptr);

    // The initial update for the document's table; FALSE when the pane can't be set up.
    BOOL OnInitialUpdate(CDataTable* table);
    void ShowColumn(int column);

    CCodeIndexPane& Pane() { return m_pane; }
    QScrollBar* ScrollBar() const { return m_vbar; }
    // The pane's client width and height (without the scroll bar).
    int ClientWidth() const;

    // The family default font of the shell at screen size.
    static LOGFONT DefaultPaneFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void LayoutBar();

    CDiscoDatFrame& m_frame;
    CCodeIndexPane m_pane;
    CQtScrollBarPort m_port;
    QScrollBar* m_vbar = nullptr;
};
