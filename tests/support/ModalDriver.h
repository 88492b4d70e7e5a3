// Runs a modal window under a test's driver so that a failing driver fails the test
// instead of hanging it.
//
//     const int result = RunModal([&] { return dlg.DoModal(); }, [&](QWidget* modal) {
//         auto* view = qobject_cast<CMyDlgView*>(modal);
//         ASSERT_NE(view, nullptr);
//         ...
//         ok->click();
//     });
//
// open() shows the modal window and returns once it is closed (DoModal, a click that opens
// a message box ...). drive(modal) runs inside that window's event loop with the window
// that is then modal. Whatever drive does - finishes, returns early from a failed ASSERT,
// throws - a window it leaves open is closed (QDialog::done, else close) and that is a
// failure of its own; a window that never opens is one too. Nested windows (a message box
// the driven dialog opens) are driven the same way from inside the outer driver.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <type_traits>
#include <utility>

namespace modal_driver_detail {

// Closes a modal window left open; true when there was one.
inline bool CloseLeftOpen(QWidget* window)
{
    if (!window || !window->isVisible())
        return false;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->done(QDialog::Rejected);
    else
        window->close();
    return true;
}

} // namespace modal_driver_detail

template <class Open, class Drive>
auto RunModal(Open open, Drive drive) -> decltype(open())
{
    bool ran = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ran = true;
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal)
            ADD_FAILURE() << "no modal window was open for the driver";
        try {
            drive(modal.data());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the driver threw: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "the driver threw";
        }
        if (modal_driver_detail::CloseLeftOpen(modal.data()))
            ADD_FAILURE() << "the driver left the modal window open; it was closed";
    });
    timer.start(0);
    struct Check {
        QTimer& timer;
        bool& ran;
        ~Check()
        {
            if (!ran) {
                timer.stop();
                ADD_FAILURE() << "no modal window opened, so the driver did not run";
            }
        }
    } check{timer, ran};
    return open();
}
