#pragma once

#include "client/image_store.h"
#include "client/pages/page_thread.h"

namespace IPE {

/// The workers of the open pages: for each a full-size one that serves the canvas, and a reduced one for the panels.
class PageWorkers
{
public:
    /// `isShown` tells the full-size workers whether their answers are shown; see CPageThread::setShown().
    PageWorkers(ImageStore& store, Listener ofFullSize, Listener ofReduced, std::function<bool()> isShown);

    /// Replaces the family's pair with a fresh one.
    void create(PageFamily family);
    void destroy(PageFamily family) { m_pairs.erase(family); }
    void destroyAll() { m_pairs.clear(); }
    std::vector<PageFamily> openFamilies() const;

    /// Null while the page has no workers.
    CPageThread* fullSize(std::optional<PageFamily> family) const;

    /// Sends a command to both workers; the reduced one gets positions at its own scale.
    void push(E_TOOL_PAGE page, Algorithm algorithm, const SOperateParam& param, int commandId, bool droppable);
    void enable(E_TOOL_PAGE page, Algorithm algorithm, bool on);

private:
    /// Made full-size first; the full-size worker also goes first, as members go in reverse.
    struct Pair {
        OwnedThread<CPageThread> reduced;
        OwnedThread<CPageThread> fullSize;
    };

    OwnedThread<CPageThread> startWorker(PageFamily family, bool small) const;
    SOperateParam forReduced(Algorithm algorithm, SOperateParam param) const;

    ImageStore& m_store;
    Listener m_ofFullSize;
    Listener m_ofReduced;
    std::function<bool()> m_isShown;
    std::map<PageFamily, Pair> m_pairs;
};

} // namespace IPE
