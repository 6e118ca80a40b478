#pragma once

#include "imaging/core/crop_record.h"
#include "platform/tool_page.h"

#include <opencv2/core.hpp>

namespace IPE {

struct ClientState;

/// Crops and resizes the working picture, and keeps what a discard has to bring back.
class GeometryFlow
{
public:
    explicit GeometryFlow(ClientState& state) : m_state(state) {}

    void applyCutImage(const QImage& cutPicture, const QVector<double>& description, E_TOOL_PAGE page, int commandId);
    void doResizeImage(bool fromCrop, QSize size, const QVector<double>& view, int commandId);
    void resetCutImage();
    void resetResizeImage();
    QImage getOriginalImage(E_TOOL_PAGE page) const;

    void keepQuickCutResult(const cv::Mat& picture) { m_pQuickCutResultImage = picture; }
    void forgetResize();
    /// The working picture is final: there is no way back.
    void forgetKeptPictures();
    void forgetCutList() { m_cuts = {}; }

private:
    /// The crops of the RAW and HDR pages.
    struct Cuts {
        imaging::CutList list;
        QSize reference{0, 0}; ///< the picture that the first was made on, unturned
        QSize base{0, 0};      ///< the working picture at that time
        bool isRescaled = false;
    };

    void replaceByCut(const QImage& cutPicture, const QVector<double>& description, E_TOOL_PAGE page, int commandId);
    void recordCut(const QVector<double>& description, E_TOOL_PAGE page, int commandId);
    void restore(const cv::Mat& picture);

    ClientState& m_state;
    cv::Mat m_pPreCutImage;
    cv::Mat m_pPreResizeCacheImage;
    cv::Mat m_pQuickCutResultImage;
    Cuts m_cuts;
};

} // namespace IPE
