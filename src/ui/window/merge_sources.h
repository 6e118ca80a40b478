#pragma once

#include <QString>

class CRenderViewWidget;

namespace ui {

/// The source picker of an HDR merge, which the HDR page embeds in the canvas, as the window's flows use it. Where no
/// page has given the canvas a picker, each call does nothing.
class MergeSources
{
public:
    explicit MergeSources(CRenderViewWidget& canvas) : m_canvas(canvas) {}

    /// While a source's thumbnail is being read, the list must not change.
    bool isLoading() const;
    void add(const QString& path);
    void remove(const QString& path);
    void clear();

    /// Whether the picker may be left; asks the user when it holds sources.
    bool mayLeave() const;
    void startMerge();
    void endMerge();

private:
    CRenderViewWidget& m_canvas;
};

} // namespace ui
