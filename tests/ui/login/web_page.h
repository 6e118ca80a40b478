#pragma once

#include "services/stand_in_services.h"
#include "ui/login/webview.h"

#include <QApplication>
#include <QWebEngineView>

namespace fixtures {

/// The web engine's sandbox does not start as root, and there is no graphics card.
inline const bool kWebEngineReady = qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1") &&
                                    qputenv("QT_QUICK_BACKEND", "software") &&
                                    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-proxy-server");

/// The page of the open login window, once that shows it in place of the waiting picture.
inline QWebEngineView* shownLoginPage()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (const auto* login = qobject_cast<CWebview*>(window); login && login->isVisible())
            return qobject_cast<QWebEngineView*>(login->currentWidget());
    }
    return nullptr;
}

/// Presses the button of the stand-in's sign-in page.
inline void signIn()
{
    ASSERT_TRUE(eventually([] { return shownLoginPage() != nullptr; }));
    shownLoginPage()->page()->runJavaScript("document.querySelector('button').click()");
}

} // namespace fixtures
