#pragma once

#include <QString>

class CAdjustmentWidget;
class CRenderViewWidget;

namespace ui {

class MergePicker;

/// The source picker of an HDR merge as the window's flows use it, reached through the HDR page, which embeds it in
/// the canvas. Without that page each call does nothing.
class MergeSources
{
public:
    MergeSources(CAdjustmentWidget& host, CRenderViewWidget& canvas) : m_host(host), m_canvas(canvas) {}

    /// Whether the picker covers the canvas.
    bool isShown() const;
    void setShown(bool shown);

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
    MergePicker* picker() const;

    CAdjustmentWidget& m_host;
    CRenderViewWidget& m_canvas;
};

} // namespace ui
