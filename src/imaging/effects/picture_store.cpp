#include "imaging/effects/picture_store.h"

#include "imaging/codec/picture_file.h"
#include "platform/paths.h"

#include <QDir>

namespace imaging::effects {

namespace {

/// One frame has eight pieces, and no script more pictures than that; so many are kept whatever their size.
constexpr std::size_t kAlwaysKept = 8;
constexpr std::size_t kByteBudget = std::size_t{64} << 20;

/// These textures are shipped as JPEG, though the scripts call them PNG.
constexpr int kJpegTextures[] = {7, 9, 10, 12, 14, 15, 16, 22, 33, 34};

QString fileNameOf(const QString& name)
{
    for (const int number : kJpegTextures) {
        if (const QString stem = QString("Texturize2_%1").arg(number); name == stem + ".png")
            return stem + ".jpg";
    }
    return name;
}

} // namespace

PictureStore::PictureStore() : PictureStore(platform::resourcePath({})) {}

PictureStore::PictureStore(QString folder) : m_folder(std::move(folder)) {}

cv::Mat PictureStore::picture(const std::string& name)
{
    if (const auto held = std::ranges::find(m_entries, name, &Entry::name); held != m_entries.end()) {
        m_entries.splice(m_entries.begin(), m_entries, held);
        return held->picture;
    }
    const cv::Mat loaded = loadTexture(QDir(m_folder).filePath(fileNameOf(QString::fromStdString(name))));
    if (!loaded.empty()) {
        m_entries.push_front({name, loaded});
        trim();
    }
    return loaded;
}

void PictureStore::trim()
{
    std::size_t count = 0;
    std::size_t bytes = 0;
    const auto firstTooMany = std::ranges::find_if(m_entries, [&](const Entry& entry) {
        bytes += entry.picture.total() * entry.picture.elemSize();
        return ++count > kAlwaysKept && bytes > kByteBudget;
    });
    m_entries.erase(firstTooMany, m_entries.end());
}

} // namespace imaging::effects
