/*
 * Shows a painted start-up image, one at a time, until kShowMilliseconds pass or the first key or
 * mouse press anywhere in the program closes it. The window lives in g_splash, a QPointer that
 * turns null when the widget is deleted. ShowSplashScreen does nothing until
 * EnableSplashScreen(TRUE) has been called. The window filters every event of the application, and
 * HideSplashScreen clears the pointer, drops the filter and closes the window, which deletes it.
 */
#include "app/CSplashScreenWnd.h"

#include "platform/qt/QtText.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
bool g_enabled = false;
QPointer<CSplashScreenWnd> g_splash;
} // namespace

void CSplashScreenWnd::EnableSplashScreen(BOOL enable)
{
    g_enabled = enable != FALSE;
}

CSplashScreenWnd* CSplashScreenWnd::GetInstance()
{
    return g_splash.data();
}

QPixmap CSplashScreenWnd::LoadSplashBitmap()
{
    // The image is painted in code rather than loaded: a vertical gradient, a circular net with a
    // few points, and two lines of text on the left.
    QPixmap pixmap(440, 260);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 260);
    sky.setColorAt(0, QColor(28, 54, 92));
    sky.setColorAt(1, QColor(70, 110, 150));
    p.fillRect(pixmap.rect(), sky);
    // A lower-hemisphere net with a few poles.
    const QPointF centre(330, 130);
    p.setPen(QPen(QColor(220, 230, 240), 1.5));
    p.drawEllipse(centre, 90, 90);
    p.setPen(QPen(QColor(220, 230, 240, 110), 1));
    p.drawLine(centre - QPointF(90, 0), centre + QPointF(90, 0));
    p.drawLine(centre - QPointF(0, 90), centre + QPointF(0, 90));
    for (int r : {30, 60})
        p.drawEllipse(centre, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 80));
    for (const QPointF d : {QPointF(-40, 25), QPointF(-35, 32), QPointF(20, -60), QPointF(28, -55),
                            QPointF(55, 40), QPointF(-62, -20)})
        p.drawEllipse(centre + d, 3.5, 3.5);
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPointSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(24, 70, 240, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Varndel"));
    QFont small = p.font();
    small.setPointSize(10);
    small.setBold(false);
    p.setFont(small);
    p.drawText(QRect(26, 130, 240, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Version 1.3.0.1"));
    return pixmap;
}

CSplashScreenWnd::CSplashScreenWnd(const QPixmap& pixmap, QWidget* owner)
    : QSplashScreen(pixmap, Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    // Centred over the owner.
    if (owner) {
        // A visible owner centres the splash on its frame, a hidden one on its screen's free area:
        // for an area at 0,0 of 1920 by 1040 the centre is (959, 519), the splash rect's centre is
        // (219, 129), so the window moves to (740, 390).
        const QRect area = owner->isVisible() ? owner->frameGeometry() : owner->screen()->availableGeometry();
        move(area.center() - rect().center());
    }
    qApp->installEventFilter(this);
    // The timer is tied to this window, so it is dropped if a press has already closed and deleted
    // the splash.
    QTimer::singleShot(kShowMilliseconds, this, [] { HideSplashScreen(); });
}

CSplashScreenWnd::~CSplashScreenWnd()
{
    // Guarded because qApp is null once the application object has been destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

void CSplashScreenWnd::ShowSplashScreen(QWidget* parent)
{
    if (!g_enabled || g_splash)
        return;
    const QPixmap pixmap = LoadSplashBitmap();
    if (pixmap.isNull())
        return;
    g_splash = new CSplashScreenWnd(pixmap, parent);
    g_splash->show();
    // repaint paints at once instead of waiting for the event loop, so the image shows before
    // control returns to the caller.
    g_splash->repaint();
}

BOOL CSplashScreenWnd::PreTranslateAppMessage(QEvent* event)
{
    if (!g_splash || !event)
        return FALSE;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        HideSplashScreen();
        return TRUE;
    default:
        return FALSE;
    }
}

void CSplashScreenWnd::HideSplashScreen()
{
    CSplashScreenWnd* splash = g_splash.data();
    if (!splash)
        return;
    // Cleared first, so a second call from the timer or from a press during the close finds no
    // splash and returns.
    g_splash.clear();
    qApp->removeEventFilter(splash);
    // The active window is taken before the close and repainted after it, so the area the splash
    // covered is drawn again.
    QWidget* owner = QApplication::activeWindow();
    splash->close(); // deletes it (WA_DeleteOnClose)
    if (owner)
        owner->update();
}

bool CSplashScreenWnd::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of every object in the program; returning true keeps the press
    // from reaching its target.
    if (PreTranslateAppMessage(event))
        return true;
    return QSplashScreen::eventFilter(watched, event);
}
