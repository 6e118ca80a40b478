#include "bench.h"

#include "client/ip_client.h"
#include "ui/kit/skin.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

namespace {

/// What start-up builds, shown and painted.
struct Program {
    Program()
    {
        g_pClient = &client;
        ui::installSkin(true);
        window.emplace(client);
        window->show();
        while (!window->windowHandle()->isExposed())
            QApplication::processEvents();
        window->repaint();
    }

    ~Program()
    {
        window.reset();
        g_pClient = nullptr;
    }

    IPE::CIPClient client;
    std::optional<CMainWindow> window;
};

double millisecondsOf(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Named so as to run before the other, while nothing is cached. Loading the libraries is not included.
const bench::Case kStart("window/first-paint", 2, bench::Unit::C, [] {
    QElapsedTimer timer;
    timer.start();
    const Program program;
    return millisecondsOf(timer);
});

const bench::Case kFolder("window/folder-longest-stall", 6, bench::Unit::L, [] {
    constexpr int kPhotos = 200;
    const QDir folder(bench::scratchPath("folder"));
    folder.mkpath(".");
    for (int number = 0; number < kPhotos; ++number)
        QFile::link(bench::photoFile(), folder.filePath(QString("%1.jpg").arg(number)));

    Program program;
    QEventLoop loop;
    int thumbnails = 0;
    QObject::connect(&program.client, &IPE::CIPClient::updateIcon, &loop, [&] {
        if (++thumbnails == kPhotos)
            loop.quit();
    });

    double longest = 0;
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.callOnTimeout([&] {
        longest = std::max(longest, millisecondsOf(sinceTick));
        sinceTick.start();
    });
    ticks.start(1);
    sinceTick.start();
    program.window->openDir(folder.path());
    loop.exec();
    return longest;
});

} // namespace
