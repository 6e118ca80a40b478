#pragma once

#include <QString>

namespace ui {

/// Removes the files of a folder tree and leaves its folders. No symbolic link is followed, not even `folder` itself.
void deleteDir(const QString& folder);

void emptyPreviewCache();

/// Removes what the tone-mapping offload may have left behind.
void removeOffloadCaches();

} // namespace ui
