#pragma once

#include <QImage>
#include <QString>

namespace ui {

/// Writes a picture that a tool has composed itself, in the format that the path asks for. `quality` is the number of
/// the "quality" setting. `sourcePaths` names the file whose metadata goes along, if any; of a list of merged exposures
/// the second counts. On failure the file at `path` is left as it was, and `error` says why.
/// The quality also packs other formats: at 1 a PNG file is stored uncompressed and a TIFF file packed by runs, at 2 a
/// PNG file is interlaced and a TIFF file deflated.
enum class QualityFor { Jpeg, EveryFormat };

[[nodiscard]] bool savePicture(const QImage& picture, const QString& path, int quality, const QString& sourcePaths = {},
                               QualityFor use = QualityFor::Jpeg, QString* error = nullptr);

} // namespace ui
