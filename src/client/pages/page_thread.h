#pragma once

#include "client/engine_thread.h"
#include "client/pages/command_queue.h"
#include "client/requests.h"

#include <condition_variable>
#include <map>

namespace IPE {

/// What all page workers share: the queue and its loop, property and enable commands, region previews and
/// whole-picture runs. A subclass names its scene's objects and adds the ids that are its own.
class CPageThread : public EngineThread
{
public:
    enum class WholePicture { Apply, FullScreen, Save };

    /// Links the scene to the store. Called once, before `start`.
    void init(CImageEntity& source, CImageEntity& result);
    /// Asked on the worker's thread before an answer is converted for the window: one that nobody shows carries its
    /// picture only. Set before `start`.
    void setShown(std::function<bool()> isShown) { m_isShown = std::move(isShown); }

    /// No push waits for the worker. They answer false for a droppable command that found it busy.
    bool pushPipelineCmd(E_TOOL_PAGE page, const SOperation& operation);
    bool pushEnableCmd(E_TOOL_PAGE page, int id, bool on, int commandId);
    bool pushGetPreviewCmd(E_TOOL_PAGE page, const PreviewRegion& view, int commandId, bool droppable);
    bool pushApplyCmd(E_TOOL_PAGE page, WholePicture purpose, int commandId);

    bool isWorking() const;
    /// The running command is finished; those that wait are dropped.
    void stop() override;

    /// The picture that previews are regions of: the source, after the page's crops. Safe on any thread.
    cv::Mat getCutResultImage() const { return m_whole.getImage(); }
    QSize getCutImgSize() const { return pictureSize(m_whole); }

protected:
    /// The commands that every page's worker answers, under the ids of its family.
    struct PageIds {
        PageFamily family;
        Algorithm preview;
        Algorithm apply; ///< followed by the ids of full screen and save
        std::optional<Algorithm> enable = std::nullopt;
    };

    /// The ids of those commands in the enumeration of one family.
    template <typename Id>
    static constexpr PageIds idsOf()
    {
        PageIds ids{.family = Algorithm(Id::Preview).family, .preview = Id::Preview, .apply = Id::Apply};
        if constexpr (requires { Id::Enable; })
            ids.enable = Id::Enable;
        return ids;
    }

    struct Layout {
        PageIds ids;
        const char* config;
        const char* whole = "SourceImageEntity";
        const char* regionMaker = "ROIMaker";
        const char* work = "WorkImageEntity";
        const char* turned = "RotateImageEntity";
        const char* wholeRunStart = "Rotate";
        QStringList chain = {};  ///< the nodes behind "Rotate" that the picture has to pass
        QStringList stages = {}; ///< the entities between those
        bool announcesFullScreen = true;
    };

    /// None for a command that is not answered.
    using Reply = std::optional<Report>;

    struct Command {
        std::function<Reply(const SOperateParam&)> run;
        int ints = 0; ///< how many values it reads
        int doubles = 0;
    };

    static constexpr char kEffectNode[] = "AlgorithmGlobal_Effect";
    static constexpr char kBlendNode[] = "AlgorithmImage_Blend";
    static constexpr char kFrameNode[] = "AlgorithmGlobal_Frame";

    CPageThread(const Layout& layout, bool small);

    void addCommand(Algorithm algorithm, Command command) { m_commands[algorithm.id] = std::move(command); }
    /// Lets the enable command switch `node` under this id.
    CBaseObject& addSwitch(Algorithm algorithm, const QString& node);
    /// The command that chooses an effect and a frame at once.
    void addEffectAndFrame(Algorithm algorithm);
    /// A command that sets a node's "index_value" and runs it, whether or not the value is new.
    void addIndexCommand(Algorithm algorithm, const QString& node);
    /// The command that shows the source after the client has cropped it.
    void addCropCommand(Algorithm algorithm);

    /// Runs on the worker's thread before the first command.
    virtual void prepare() {}
    /// Tells the nodes that depend on position where the previewed region lies, and that there is none.
    virtual void setApplyTransParam(const PreviewRegion& /*view*/, QSize /*whole*/) {}
    virtual void resetApplyTransParam() {}
    virtual Report renderWholePicture(WholePicture purpose);

    Report tooFewValues(int id) const;
    /// Runs the chain from a node behind "Rotate". Before the first preview there is nothing to run it on.
    Report rerender(CBaseObject& from) const;
    /// A property command: stores a value and, when the node is switched on, renders it, unless it `isHeld` already.
    Reply change(CBaseObject& node, bool isHeld, const std::function<void()>& store, CBaseObject& renderFrom) const;
    /// Aims the region maker by {x, y, width, height, view width, view height}.
    void showRegion(const QVector<double>& values);

    const Layout m_layout;
    const bool m_bSmall;
    CImageEntity& m_whole;
    CBaseObject& m_regionMaker;
    CBaseObject& m_rotate;

private:
    void run() final;
    Reply _setPipeline(const SOperation& operation);
    Reply enable(const SOperateParam& param);
    Report preview(const SOperateParam& param);
    bool isChainOpen() const;

    CImageEntity& m_work;
    CImageEntity& m_output;
    std::map<int, Command> m_commands;
    std::map<int, CBaseObject*> m_switches;
    std::function<bool()> m_isShown = [] { return true; };

    mutable std::mutex m_mutex; ///< guards the two members below, and is never held during a render
    CommandQueue m_queue;
    bool m_bStop = false;
    std::condition_variable m_wake;
};

} // namespace IPE
