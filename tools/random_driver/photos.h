#pragma once

#include <QStringList>

/// The pictures that a run works on: small ones of every kind the program opens, written into `folder`, and copies of
/// the given files, so that nothing the driver saves can reach the originals. Answers their paths.
QStringList makePhotos(const QString& folder, const QStringList& givenFiles);
