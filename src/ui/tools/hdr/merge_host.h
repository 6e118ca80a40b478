#pragma once

#include <QStringList>

namespace ui {

/// What the merge source picker needs of the engine and of the window.
class MergeHost
{
public:
    virtual ~MergeHost() = default;

    /// False while the engine is busy with another one. The reply comes to onIPClientUpdateHDRIcon().
    virtual bool requestThumbnail(const QString& path, int commandId) = 0;
    virtual void merge(const QStringList& paths, bool removeGhosts) = 0;
    virtual void showFullView(const QString& path) = 0;

    /// The page cannot be left while thumbnails load.
    virtual void setLoadingSources(bool loading) = 0;
    virtual void setSourcesClearable(bool clearable) = 0;
    /// The picker has let go of a source, which therefore loses its mark in the film strip.
    virtual void sourceRemoved(const QString& path) = 0;
};

} // namespace ui
