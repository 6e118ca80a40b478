#pragma once

#include "client/algorithm_id.h"
#include "ui/tools/adjust/settings.h"

#include <QList>
#include <QPoint>

#include <memory>

namespace IPE {
class CIPClient;
}

namespace ui::adjust {

/// What a panel asks of the engine. Ids are those of the page's own enumeration.
class PanelEngine
{
public:
    struct Request {
        IPE::E_TOOL_PAGE page;
        int id;
        int commandId;
        bool droppable; ///< a busy worker may skip it for a newer one of the same id
    };

    virtual ~PanelEngine() = default;

    /// The one that talks to `client`, which outlives it.
    static std::unique_ptr<PanelEngine> over(IPE::CIPClient& client);

    virtual void setValue(const Request& request, int value) = 0;
    virtual void setValues(const Request& request, const QList<int>& values) = 0;
    virtual void setPoints(const Request& request, const QList<QPoint>& points) = 0;
    /// While an adjustment is off, its values are stored without rendering.
    virtual void enable(IPE::E_TOOL_PAGE page, int id, bool on) = 0;
    virtual void toneMap(IPE::E_TOOL_PAGE page, const ToneVector& vector) = 0;
    virtual void resize(QSize picture, QSize view) = 0;
};

} // namespace ui::adjust
