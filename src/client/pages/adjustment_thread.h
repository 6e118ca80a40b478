#pragma once

#include "client/pages/page_thread.h"
#include "imaging/core/crop_record.h"

#include <mutex>

namespace IPE {

/// A page worker with the chain of colour adjustments, which quick edit, fine edit and the HDR pages share.
class CAdjustmentThread : public CPageThread
{
public:
    /// The size of the picture that the sharpening radius is meant for. Called before `start`.
    void setSmoothScale(QSize size);

protected:
    /// `page` chooses the ids. Only a worker that `estimatesLight` answers the automatic white balance.
    CAdjustmentThread(const Layout& layout, bool small, E_TOOL_PAGE page, bool estimatesLight);

    void setApplyTransParam(const PreviewRegion& view, QSize whole) override;
    void resetApplyTransParam() override;
    Report renderWholePicture(WholePicture purpose) override;
    /// Whether a step after the colour map would change the picture.
    virtual bool changesPictureAfterMap() const;

private:
    void prepare() override;
    void estimateLight();

    bool m_estimatesLight;
    bool m_lightToEstimate = false;
};

/// The worker of the fine-edit page.
class CPostProcessThread : public CAdjustmentThread
{
public:
    explicit CPostProcessThread(bool small);
};

/// The worker of the quick-edit page, which also follows the canvas's crop frame.
class CFastProcessThread : public CAdjustmentThread
{
public:
    explicit CFastProcessThread(bool small);

private:
    bool changesPictureAfterMap() const override;
    Report cut(const QVector<double>& values);
    Report showNewPicture(const QVector<double>& values);
};

/// The worker of the RAW and HDR pages. It keeps their crops as a list, since tone mapping replaces its source.
class CHDRThread : public CAdjustmentThread
{
public:
    explicit CHDRThread(bool small);

    /// What the crops make of the whole picture when it has that size. Safe on any thread.
    QSize croppedSize(QSize whole) const;

private:
    Report setCutList(const SOperateParam& param);
    Report renderWholePicture(WholePicture purpose) override;
    /// Makes the crops refer to the source at its present size.
    void startCutting();
    /// Keeps a copy of the crops for `croppedSize`.
    void noteCrops();

    struct Crops {
        imaging::CutList list;
        QSize reference;
    };
    mutable std::mutex m_cropsLock;
    Crops m_crops;
};

} // namespace IPE
