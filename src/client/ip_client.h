#pragma once

#include "client/operation.h"
#include "client/requests.h"
#include "client/usage_events.h"
#include "imaging/core/exif_info.h"
#include "imaging/core/splice_param.h"

#include <QImage>
#include <QObject>

#include <memory>

namespace IPE {

class CBase;
struct ClientState;

/// The one gateway to the engine. It owns the store of pictures and every worker thread.
///
/// Everything is called, and every signal emitted, on the GUI thread; no call waits for a render. Requests take effect
/// in the order they are made: those made while a whole picture is being rendered for applying, saving or the full
/// screen are held back until it is done. A request for a page without workers is dropped, except that those three are
/// always answered. Pictures in signals are Format_RGB888.
class CIPClient : public QObject
{
    Q_OBJECT

public:
    explicit CIPClient(QObject* parent = nullptr);
    /// Joins every thread; files that are being written are finished first.
    ~CIPClient() override;

    /// The main engine instance, for its configuration and its console.
    CBase& getBase() const;
    UsageEvents& usage() { return m_usage; }
    /// The engine's message about the latest failed import, render or save.
    QString lastError() const;
    /// Whether anything is connected to `updatePreview`. Its pictures are made only then, so that a client which never
    /// shows them holds no second full-size copy of the photo. Safe on any thread.
    bool isPreviewHeard() const;

    // Opening

    /// Replaces the photo. Answered by `updatePreview`, with the whole picture or a null one, and `updateSmallPreview`;
    /// the page's workers exist by then. A newer request cancels this one, which is then never answered.
    void import(const ImportRequest& request);
    /// Makes a running RAW development fail.
    void stopImport();
    /// From `import` until its answer.
    bool isImportWorking() const;
    /// Whether the last import ended without a picture because it was stopped.
    bool wasImportStopped() const;
    /// The size in its file of the photo that the last import read smaller to fit in memory; empty when it did not.
    QSize importReducedFrom() const;

    /// A thumbnail fitted into `box`, answered by `updateIcon`. Dropped while `isAllLoadingIcon`.
    void importIcon(const QString& path, QSize box, int commandId, E_TOOL_PAGE page = E_TOOL_PAGE::Browse);
    bool isLoadingIcon() const;
    bool isAllLoadingIcon() const;
    /// A thumbnail of a merge source, answered by `updateHDRIcon`.
    void importHDRIcon(const QString& path, QSize box, int commandId);
    bool isLoadingHDRIcon() const;

    // The photo

    /// Null when the source has none.
    std::shared_ptr<const _ExifInfo> getImageExif() const;
    /// The size of the working picture; on the RAW and HDR pages, after their crops.
    QSize getLDRCacheImageInfo() const;
    /// The size of the picture that a save would write now, before the view's turn.
    QSize getResultSize() const;
    /// The size of the source as it was imported.
    QSize getOrgImageSize() const;
    /// The page's unedited picture, for the compare view.
    QImage getOriginalImage(E_TOOL_PAGE page) const;

    // Pages

    /// Gives the page fresh workers with every value at its default, forgets the crops of the RAW and HDR pages, and
    /// emits `updateSmallPreview` with CommandId::Render.
    void CreatPipeline(E_TOOL_PAGE page);
    void destroyPipeline(E_TOOL_PAGE page);

    /// Sets one value on both workers of the page; see algorithm_id.h, and `algorithmFor` for shared panels. Answered
    /// by `updatePreview` (the region of the last `getPreview`) and `updateSmallPreview`, but not at all when an
    /// adjustment has that value already. A waiting droppable command gives way to a newer one of the same id.
    void setPipeline(E_TOOL_PAGE page, Algorithm algorithm, int value, int commandId, bool droppable);
    void setPipeline(E_TOOL_PAGE page, Algorithm algorithm, const QVector<int>& values, int commandId, bool droppable);
    void setPipeline(E_TOOL_PAGE page, Algorithm algorithm, const QVector<double>& values, int commandId,
                     bool droppable);
    void setPipeline(E_TOOL_PAGE page, Algorithm algorithm, const QVector<QPoint>& points, int commandId,
                     bool droppable);
    void setPipeline(E_TOOL_PAGE page, Algorithm algorithm, const SOperateParam& param, int commandId, bool droppable);
    /// Switches the node of an id. While it is off, values for it are stored without a render. Not answered.
    void enablePipeline(E_TOOL_PAGE page, Algorithm algorithm, bool on);
    /// Sets all tone-mapping parameters of the RAW or HDR page at once. The working picture may change its size.
    void _doTOM(E_TOOL_PAGE page, const ToneParameters& parameters, int commandId);

    /// Answered by `updatePreview` with that region.
    void getPreview(E_TOOL_PAGE page, const PreviewRegion& view, int commandId, bool droppable = true);
    /// Answered by `updateFullScreenImage`.
    void doFullScreen(E_TOOL_PAGE page, int commandId = CommandId::FullScreen);

    // Applying and saving

    /// Makes the page's rendering, or the template collage, the working picture. Answered by `applyPipelineFinished`
    /// and then, on success and when the next page needs the picture, by `applyToColor` or `applyToFont`. The page's
    /// workers still hold their values: make them anew. Does nothing on the colour-splash and text pages.
    void applyPipeline(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, int commandId = CommandId::Apply);
    /// These take the finished picture of a page that renders outside the engine, and are answered like
    /// `applyPipeline`, normally before they return. A picture handed on to another such page is not stored.
    void applyColorSpleshImg(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, const QImage& image,
                             int commandId = CommandId::Apply);
    void applyFontImg(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, const QImage& image, int commandId = CommandId::Apply);
    void applyFreeSpliceImg(E_TOOL_PAGE page, E_TOOL_PAGE nextPage, const QImage& image,
                            int commandId = CommandId::Apply);
    /// Renders the page at full size and writes it. Answered by `saveOK`. Does nothing on the last three pages.
    void save(const SaveRequest& request);

    // Crop and resize

    /// Takes the crop dialog's result; answered by `updatePreview` on every page with workers. The description is {0,
    /// 0, cut width, cut height, canvas width, canvas height, crop x, y, width, height, angle, width and height of the
    /// picture the dialog worked on, view rotation}.
    void applyCutImage(const QImage& cutPicture, const QVector<double>& description, E_TOOL_PAGE page,
                       int commandId = CommandId::Crop);
    /// Resizes the quick-edit page's picture, or with `fromCrop` what its crop frame shows; answered by
    /// `updatePreview`. `view` is {0, 0, width, height, view width, view height}. The result is not enhanced.
    void doResizeImage(bool fromCrop, QSize size, const QVector<double>& view, int commandId = CommandId::Resize);
    /// Bring back the working picture as it was before the page's first crop, and before its first resize.
    void resetCutImage();
    void resetResizeImage();
    /// The crop records applied in order; a null picture for an empty list.
    static QImage getCutImg(const QImage& picture, const QList<QVector<double>>& cutList);

    /// The sum of the view rotations that crops have taken over since `CreatPipeline`, in degrees.
    double m_dCutRotation = 0;

    // Collages and effect thumbnails

    /// Answered by `updateSpliceImg`. Of the requests made while one renders, only the newest is kept.
    void doSplice(const QList<spliceParam>& cells, int commandId);
    /// Answered by `updateEffectIcon`, or at once by `exitThread` while another thumbnail renders. A refreshed source
    /// is cut for a screen with `pixelRatio` pixels in each pixel of the tiles, from the picture turned as the canvas
    /// shows it at `viewRotation`.
    void importEffectIcon(int index, bool refreshSource, double pixelRatio = 1, int viewRotation = 0);

signals:
    /// A null picture says that an import failed, and nothing else.
    void updatePreview(IPE::E_TOOL_PAGE eToolPage, int iCmdId, const QImage& img);
    /// The whole picture within 512 x 340, for histograms.
    void updateSmallPreview(int iCmdId, const QImage& img);
    /// An enhancement, tone mapping or render failed, and the photo is as it was. The request still gets its usual
    /// answer, with the previous picture.
    void renderFailed(IPE::E_TOOL_PAGE eToolPage, int iCmdId, const QString& sMsg);
    /// A negative `iErr` is a failure; the size is then 0 x 0.
    void updateIcon(int iCmdId, const QImage& img, int iErr, int iSrcWidth, int iSrcHeight);
    void updateHDRIcon(int iCmdId, const QImage& img, int iErr, int iSrcWidth, int iSrcHeight);
    void saveOK(IPE::E_TOOL_PAGE eToolPage, IPE::E_TOOL_PAGE eNextToolPage, int iCmdId, bool bOK);
    /// A progress line; `iCode` is one of IPE::channel (engine/framework/log.h).
    void pipelineInfo(int iCmdId, int iCode, const QString& sMsg);
    void updateSpliceImg(int iCmdId, const QImage& img);
    /// Without `bOK` nothing was applied and the page keeps its edits.
    void applyPipelineFinished(IPE::E_TOOL_PAGE eToolPage, IPE::E_TOOL_PAGE nextToolPage, int iCmdId, bool bOK);
    /// The whole picture, turned as the last preview was; null when the render failed.
    void updateFullScreenImage(IPE::E_TOOL_PAGE eToolPage, int iCmdId, const QImage& img);
    void applyToColor(IPE::E_TOOL_PAGE eToolPage, IPE::E_TOOL_PAGE nextToolPage, int iCmdId, const QImage& img);
    void applyToFont(IPE::E_TOOL_PAGE eToolPage, IPE::E_TOOL_PAGE nextToolPage, int iCmdId, const QImage& img);
    /// An import that had to wait has begun.
    void startLoadTimer(bool start);
    /// A null picture when the effect failed.
    void updateEffectIcon(int index, const QImage& img);
    void exitThread();

private:
    UsageEvents m_usage;
    std::unique_ptr<ClientState> m_state;
};

} // namespace IPE

/// The program's client, set by start-up.
inline IPE::CIPClient* g_pClient = nullptr;
