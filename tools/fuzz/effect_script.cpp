// Effect scripts: "@ keyword arguments..." steps over a photo, with textures, vignettes and frames of any kind and
// size.
#include "harness.h"

#include "imaging/effects/catalogue.h"
#include "imaging/effects/script.h"

#include <QHash>

namespace fuzz {
namespace {

using imaging::effects::_EffectType;

/// A picture of a kind and size that the name decides, or none at all.
cv::Mat pictureNamed(_EffectType, const std::string& name)
{
    const std::size_t hash = qHash(QByteArrayView(name.data(), qsizetype(name.size())));
    const int types[] = {CV_8UC1, CV_8UC3, CV_8UC4};
    if (hash % 4 == 0)
        return {};
    cv::Mat picture(int(hash / 4 % 40 + 1), int(hash / 160 % 40 + 1), types[hash % 4 - 1]);
    cv::randu(picture, 0, 256);
    return picture;
}

} // namespace

/// The first byte chooses the photo's size and whether a window of a larger whole is shown; the rest is the script.
void fuzzOne(QByteArrayView input)
{
    if (input.isEmpty())
        return;
    const cv::Size kSizes[] = {{1, 1}, {2, 3}, {17, 13}, {64, 48}};
    const auto choice = std::uint8_t(input.front());
    cv::Mat source(kSizes[choice % 4], CV_8UC3);
    cv::randu(source, 0, 256);

    imaging::effects::_Position window;
    if (choice & 4) {
        window = {.image = cv::Mat(8, 8, CV_8UC3, cv::Scalar(20, 120, 220)),
                  .x = choice >> 4,
                  .y = choice >> 5,
                  .width = source.cols * 3,
                  .height = source.rows * 2};
    }
    const QByteArrayView script = input.sliced(1);
    cv::Mat target;
    imaging::effects::runScript(std::string_view(script.data(), std::size_t(script.size())), source, target,
                                pictureNamed, choice & 4 ? &window : nullptr, [](const std::string&) {});
    if (target.size() != source.size() || target.type() != source.type())
        std::abort();
}

std::vector<QByteArray> seeds()
{
    std::vector<QByteArray> found;
    const std::span scripts = imaging::effects::make_menu();
    for (std::size_t index = 0; index < scripts.size(); index += 7)
        found.push_back(char(index % 8) + QByteArray(scripts[index].data(), qsizetype(scripts[index].size())));
    return found;
}

} // namespace fuzz
