#pragma once

#include <QString>
#include <opencv2/core.hpp>

#include <list>
#include <string>

namespace imaging::effects {

/// Reads textures and frames from one folder and keeps those used last, so that previews do not decode them again.
/// For one thread at a time.
class PictureStore
{
public:
    /// The program's Resources folder.
    PictureStore();
    explicit PictureStore(QString folder);

    /// 8-bit BGR or BGRA, not to be written into; empty when the file cannot be read.
    cv::Mat picture(const std::string& name);

private:
    struct Entry {
        std::string name;
        cv::Mat picture;
    };

    void trim();

    QString m_folder;
    std::list<Entry> m_entries; ///< The one used last comes first.
};

} // namespace imaging::effects
