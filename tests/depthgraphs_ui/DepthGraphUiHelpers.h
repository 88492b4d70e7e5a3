// What the depth-graph view tests share: a page drawn into an A4 image at 96 dpi, the ink
// of a colour inside a page rectangle, a page view's control by its id, typing into an
// edit and choosing a combo entry as the user does, a property sheet running with its view.
#pragma once

#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "platform/qt/CModelPageView.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include <memory>

namespace depthui {

constexpr double kDotsPerUnit = 96.0 / 2540.0;

// fastPaths off: every shape drawn, none left out (what the fast drawing must equal).
inline QImage PageImage(CTavixDocPage& page, bool fastPaths = true)
{
    QImage image(int(21000 * kDotsPerUnit), int(29700 * kDotsPerUnit), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    CQtDC dc(&image);
    dc.SetFastPaths(fastPaths);
    CDrawContext context(&dc);
    context.SetResolution(SIZE{96, 96});
    for (int i = 0; i < page.GetItemCount(); ++i)
        page.GetItem(i)->Draw(&dc, context);
    return image;
}

// Pixels of the colour (any but white when none is given) inside the page rectangle.
inline int Ink(const QImage& image, const RECT& page, QRgb colour = 0xFFFFFF)
{
    const bool any = (colour & 0xFFFFFF) == 0xFFFFFF;
    const QRect area = QRect(QPoint(int(page.left * kDotsPerUnit), int(page.top * kDotsPerUnit)),
                             QPoint(int(page.right * kDotsPerUnit), int(page.bottom * kDotsPerUnit)))
                           .intersected(image.rect());
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += any ? (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF : (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return ink;
}

template <class T>
T* Control(QWidget* view, int id)
{
    T* widget = view ? view->findChild<T*>(QStringLiteral("control%1").arg(id)) : nullptr;
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Whether the view has a control of the id at all.
inline bool HasControl(QWidget* view, int id)
{
    return view->findChild<QWidget*>(QStringLiteral("control%1").arg(id)) != nullptr;
}

inline void Type(QLineEdit* edit, const char* text)
{
    edit->setFocus();
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(edit, &erase);
    for (const QChar c : ToQString(text)) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &key);
    }
}

// Chooses an entry of a combo as the user does (the selection, then its activation).
inline void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// A choice made with the keyboard on a focused list: Home, then Down as often as needed.
inline void ChooseWithKeys(QComboBox* combo, int index)
{
    combo->setFocus();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(combo, &home);
    for (int i = 0; i < index; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(combo, &down);
    }
}

// A sheet running with its view, as the program shows it.
struct RunningSheet {
    std::unique_ptr<QDialog> dialog;
    CPropertySheetView* view = nullptr;

    RunningSheet(CQtUiServices& services, CPropertySheetModel& sheet)
    {
        sheet.BeginModal();
        sheet.OnInitDialog();
        dialog.reset(services.CreateView(sheet, nullptr));
        view = qobject_cast<CPropertySheetView*>(dialog.get());
        EXPECT_NE(view, nullptr);
    }
    QWidget* Page(int index)
    {
        view->Tabs()->setCurrentIndex(index);
        return view->PageView(index);
    }
};

} // namespace depthui
