/*
 * Measures how long the client takes to deliver the effect thumbnails through the queue that the
 * window uses them with. One event loop serves two waits: first for the preview of the imported
 * photo, then for the thumbnails, and only the second is timed. Requests pass from the queue to
 * the client, and replies and refusals come back.
 */
#include "bench.h"

#include "client/ip_client.h"
#include "ui/tools/effects/effect_catalogue.h"
#include "ui/tools/effects/thumbnail_queue.h"

#include <QEventLoop>

namespace {

// One run only: what a person waits for includes decoding the textures.
const bench::Case kThumbnails("effects/all-thumbnails", 3, bench::Unit::C, [] {
    using IPE::CIPClient;
    CIPClient client;
    QEventLoop loop;
    QObject::connect(&client, &CIPClient::updatePreview, &loop, &QEventLoop::quit);
    client.import({.page = IPE::E_TOOL_PAGE::Effects, .paths = bench::photoFile(), .screen = {3000, 900}});
    loop.exec();

    const QList<int> ids = ui::allEffectIds();
    ui::ThumbnailQueue queue(ids);
    QObject::connect(&queue, &ui::ThumbnailQueue::requested, &client,
                     [&client](int id, bool refresh, double ratio) { client.importEffectIcon(id, refresh, ratio); });
    QObject::connect(&client, &CIPClient::updateEffectIcon, &queue, &ui::ThumbnailQueue::takeReply);
    QObject::connect(&client, &CIPClient::exitThread, &queue, &ui::ThumbnailQueue::takeRefusal);
    QObject::connect(&queue, &ui::ThumbnailQueue::rendered, [&](qsizetype position) {
        // Positions count from zero: of 70 effects, number 69 ends the wait.
        if (position == ids.size() - 1)
            loop.quit();
    });
    // Started after the connections are made, since a request sent earlier would reach nobody.
    queue.start();
    return bench::bestTime([&] { loop.exec(); }, 1);
});

} // namespace
