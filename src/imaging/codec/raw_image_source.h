#pragma once

#include <QString>
#include <opencv2/core.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace imaging {

class PictureFile;

/// Three planes of 16-bit samples, each given by one pointer per row. The caller owns the memory.
struct Image16 {
    int width = 0, height = 0;
    std::uint16_t* data = nullptr;
    std::vector<std::uint16_t*> red = {}, green = {}, blue = {};
};

/// A region of the developed picture, of which every `skip`-th pixel is wanted in each direction.
struct PreviewProps {
    int x = 0, y = 0, width = 0, height = 0;
    int skip = 1;
};

/// Develops a camera RAW file, white-balanced as shot and upright. The only `transform` is 0, the camera's orientation.
class RawImageSource
{
public:
    enum class Status { Loaded = 1, Unsupported = 2, CannotOpen = 3, Aborted = 100 };

    /// Receives percentages.
    using Progress = std::function<void(int)>;

    /// The source gives up once `abort`, which another thread may set and which must outlive it, is set.
    explicit RawImageSource(const std::atomic<bool>* abort = nullptr) : m_abort(abort) {}

    Status load(const QString& path, const Progress& progress);

    /// As above, for a file that has already been read.
    Status load(const PictureFile& file, const Progress& progress);

    /// The size of the developed picture less its border; 0 x 0 when nothing is loaded.
    void getFullSize(int& width, int& height, int transform = 0) const;

    /// Chooses the output colour space: "sRGB", "AdobeRGB", "Prophoto" or "WideGamut". The conversion is a matrix, so
    /// every rendering intent gives the same result.
    void setColorParam(const QString& colourSpace, int intent);

    /// Fills `image`, of (width / skip) x (height / skip) pixels, with linear samples of the output colour space.
    void getImage(int transform, const Image16& image, const PreviewProps& region) const;

    /// Fills the table of the sRGB transfer of i / 65536 that encodedImage() uses. Always answers 2.
    double getGamma(double);

    /// The region as a 16-bit BGR picture encoded with the sRGB curve; empty when it has no pixels or after an abort.
    cv::Mat encodedImage(const PreviewProps& region);

    /// The demosaicing method asked for. The image library has only one, which serves for every name.
    QString m_method;

private:
    bool aborted() const { return m_abort && *m_abort; }
    /// Linear red, green and blue of the output colour space.
    cv::Vec3w toOutput(const cv::Vec3w& bgr) const;

    const std::atomic<bool>* m_abort;
    cv::Mat m_developed;
    cv::Matx33f m_toOutput = cv::Matx33f::eye();
    std::vector<float> m_gammaTable;
};

} // namespace imaging
