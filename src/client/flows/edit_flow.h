#pragma once

#include "client/engine_thread.h"
#include "client/operation.h"

namespace IPE {

struct ClientState;

/// Routes the panels' commands: to the page's workers, or to the enhancement and tone-mapping jobs ahead of them.
class EditFlow
{
public:
    explicit EditFlow(ClientState& state) : m_state(state) {}

    void setPipeline(E_TOOL_PAGE page, Algorithm algorithm, const SOperateParam& param, int commandId, bool droppable);
    /// Tone-maps with the client's parameters, on the reduced radiance where that will do, and renders the page.
    void _doTOM(E_TOOL_PAGE page, int commandId);
    /// Replaces the working picture by a tone mapping, and tells `then` how that went.
    void toneMap(E_TOOL_PAGE page, int commandId, bool fullSize, std::function<void(const Report&)> then);
    /// Whether the working picture is the source's own development, which is never a reduced one.
    bool isUntoned() const;

private:
    void _doIE(E_TOOL_PAGE page, int strength, int commandId);
    void setToneParameter(E_TOOL_PAGE page, int index, int value, int commandId);
    void _doHDRPipeline(E_TOOL_PAGE page, int commandId);
    void countEffectAndFrame(Algorithm algorithm, const QVector<int>& values);

    ClientState& m_state;
};

} // namespace IPE
