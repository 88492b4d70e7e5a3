// The Qt widget of the grid's cell editor (CCellEdit): a line edit inside the grid view
// that mirrors the editor and writes every other change of its text (typed, pasted, set)
// back into it. Tab, Enter and
// Esc give no character and do not move the focus; their release goes to the grid
// through the key-up handler, once the line edit's own handling of it is over.
//
// The editor must outlive the widget, or be given another window (SetWindow) first.
#pragma once

#include "data/CCellEdit.h"

#include <QLineEdit>
#include <functional>

class CFont;

class CCellEditWidget : public QLineEdit, private ICellEditWindow {
    Q_OBJECT
public:
    // Attaches itself to the editor; the parent is the grid view.
    CCellEditWidget(CCellEdit& editor, QWidget* parent);
    ~CCellEditWidget() override;

    // The grid's handler of a released key (GridKey code, Shift held).
    void SetKeyUpHandler(std::function<void(int key, bool shift)> handler) { m_keyUp = std::move(handler); }
    // The grid's font (its face mapped as the drawing layer maps it).
    void SetGridFont(const CFont& font);

    // The GridKey code of a Qt key, 0 for keys the grid does not take; Backtab is Tab.
    static int GridKeyOf(const QKeyEvent* event);
    // Shift held, or Backtab.
    static bool IsShift(const QKeyEvent* event);

protected:
    bool event(QEvent* event) override;

private:
    // ICellEditWindow
    void MoveWindow(const RECT& rect) override;
    void ShowWindow(BOOL show) override;
    void SetWindowText(const char* text, BOOL all) override;
    void SetFocus() override;

    CCellEdit& m_editor;
    std::function<void(int, bool)> m_keyUp;
    bool m_mirroring = false; // the editor's own text is being shown
};
