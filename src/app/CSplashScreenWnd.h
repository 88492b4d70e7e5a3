// The start-up splash window: the splash bitmap over the main window until 2500 ms have
// passed or the user presses a key or a mouse button anywhere in the program; that
// press closes it and goes no further.
#pragma once

#include "platform/types.h"

#include <QSplashScreen>

class CSplashScreenWnd : public QSplashScreen {
    Q_OBJECT
public:
    static constexpr int kShowMilliseconds = 2500;

    // Off until enabled.
    static void EnableSplashScreen(BOOL enable);
    // Shows the splash centred over the parent, unless it is disabled or already shown,
    // or the bitmap is missing.
    static void ShowSplashScreen(QWidget* parent);
    // TRUE when the event is a press that closed the splash (the press is swallowed).
    static BOOL PreTranslateAppMessage(QEvent* event);
    static void HideSplashScreen();
    // The splash window while it is up, else null.
    static CSplashScreenWnd* GetInstance();
    // Bitmap 103.
    static QPixmap LoadSplashBitmap();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSplashScreenWnd(const QPixmap& pixmap, QWidget* owner);
    ~CSplashScreenWnd() override;
};
