#pragma once

#include <QStringList>

class QMimeData;
class QWidget;

namespace ui {

/// The file-name extensions that the program reads, in lower case and without the dot.
const QStringList& imageExtensions();

/// The files that have one of those extensions, each once, made absolute from the current folder.
QStringList picturesAmong(const QStringList& files);

/// Tells the user, once the event at hand is over, that these files were not opened because their names, given in
/// text, cannot be read. Nothing for none.
void tellUnreadableNames(const QStringList& names);

/// Tells the user, once the event at hand is over, that these names, given to the program, stand for no file or folder
/// that can be read, as a photo that cannot be read is told. Nothing for none.
void tellUnopenedNames(const QStringList& names);

/// The paths among `paths` that name their files as the system spells them (platform::namesItsFile); the user is told
/// of the others.
QStringList readablePaths(const QStringList& paths);

/// The local files of a drop whose names can be read; the user is told of the others.
QStringList droppedFiles(const QMimeData& data);

/// The local files of a drop that have one of those extensions, each once; the user is told of those whose names
/// cannot be read.
QStringList droppedPictures(const QMimeData& data);

/// Lets the user choose pictures to open. Empty when cancelled, or at once when `startFolder` is empty; the user is
/// told of chosen files whose names cannot be read, which are left out.
QStringList getMultipleFileNames(const QString& startFolder);
QString getOpenFileName(const QString& startFolder);

struct SaveChoice {
    QString path;
    QString filter; ///< the filter that was selected
};

/// Lets the user choose where to save; the path is empty when cancelled. `filters` are as "PNG (*.png)". A name without
/// one of their extensions, or another by which the writer knows one of their formats, gets the selected filter's, and
/// only then is the user asked about overwriting. A name that cannot be read is told and answers as cancelled.
SaveChoice chooseSaveFile(QWidget* parent, const QString& title, const QString& proposedPath,
                          const QStringList& filters, const QString& selectedFilter = {});

} // namespace ui
