#include "ui/kit/file_chooser.h"

#include "ui/kit/information_dialog.h"

#include "platform/file_names.h"
#include "platform/picture_formats.h"
#include "platform/picture_suffixes.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace ui {
namespace {

// Qt's own dialog opens narrow and keeps fixed column widths, so sizes, types and dates show only their
// ends. A desktop's dialog has none of these children and is left as it is.
void giveRoom(QFileDialog& dialog)
{
    QSize room(880, 560);
    if (const QScreen* screen = dialog.screen())
        room = room.boundedTo(screen->availableSize() * 0.9);
    dialog.resize(room.expandedTo(dialog.sizeHint()));
    if (auto* details = dialog.findChild<QTreeView*>("treeView")) {
        for (int column = 1; column < details->header()->count(); ++column)
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

QStringList chooseImages(const QString& startFolder, QFileDialog::FileMode mode)
{
    if (startFolder.isEmpty())
        return {};
    // Lets the menu that asked for the dialog close first.
    QCoreApplication::processEvents();

    // Some desktops' dialogs match patterns by case, and cameras write "IMG.CR2".
    QStringList patterns;
    for (const QString& extension : imageExtensions())
        patterns << "*." + extension << "*." + extension.toUpper();

    QFileDialog dialog(QApplication::activeWindow(), {}, startFolder);
    dialog.setFileMode(mode);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilter(
        QString("%1 (%2)").arg(QCoreApplication::translate("FileChooser", "Images"), patterns.join(' ')));
    giveRoom(dialog);
    return dialog.exec() == QDialog::Accepted ? readablePaths(dialog.selectedFiles()) : QStringList();
}

QStringList extensionsIn(const QString& filters)
{
    QStringList extensions;
    for (const QRegularExpressionMatch& match : QRegularExpression(R"(\*\.(\w+))").globalMatch(filters))
        extensions << match.captured(1);
    return extensions;
}

/// Whether the writer takes a name with this suffix for a format that the filters offer, as "jpeg" for "*.jpg".
bool writesAsOffered(const QString& suffix, const QStringList& offered)
{
    const PictureFormatRow* row = suffix.isEmpty() ? nullptr : platform::writtenFormatOf('.' + suffix);
    return row && std::ranges::any_of(row->written, [&offered](const char* ending) {
               return offered.contains(QString::fromLatin1(ending).remove('.'), Qt::CaseInsensitive);
           });
}

QString withExtension(const SaveChoice& choice, const QStringList& filters)
{
    const QStringList offered = extensionsIn(filters.join(' '));
    const QString typed = QFileInfo(choice.path).suffix();
    if (offered.isEmpty() || offered.contains(typed, Qt::CaseInsensitive) || writesAsOffered(typed, offered))
        return choice.path;
    return choice.path + (choice.path.endsWith('.') ? "" : ".") + extensionsIn(choice.filter).value(0, offered.first());
}

bool mayReplace(QWidget* parent, const QString& title, const QString& path)
{
    const QString question =
        QCoreApplication::translate("FileChooser", "%1 already exists.\nDo you want to replace it?");
    QMessageBox box(QMessageBox::Warning, title, question.arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

const QStringList& imageExtensions()
{
    static const QStringList extensions = [] {
        QStringList all;
        for (const auto group : platform::kSuffixGroups)
            all += QStringList(group.begin(), group.end());
        return all;
    }();
    return extensions;
}

QStringList picturesAmong(const QStringList& files)
{
    QStringList paths;
    for (const QString& file : files) {
        if (const QFileInfo info(file); imageExtensions().contains(info.suffix().toLower()))
            paths << info.absoluteFilePath();
    }
    paths.removeDuplicates();
    return paths;
}

namespace {

/// Tells of names later: not from within a drop, whose source waits for it to end.
void tellLater(const QStringList& names, const std::function<void(const QString& files)>& tell)
{
    if (names.isEmpty())
        return;
    QTimer::singleShot(0, qApp, [names, tell] {
        QStringList files;
        for (const QString& name : names)
            files << QFileInfo(QDir::cleanPath(name)).fileName();
        tell(files.join('\n'));
    });
}

} // namespace

void tellUnreadableNames(const QStringList& names)
{
    tellLater(names, [](const QString& files) {
        const QString message =
            QCoreApplication::translate("FileChooser", "This file's name cannot be read, so it is left alone:\n%1");
        CInformationDlg::tell(QApplication::activeWindow(), message.arg(files));
    });
}

void tellUnopenedNames(const QStringList& names)
{
    tellLater(names, [](const QString& files) {
        CInformationDlg notice(QApplication::activeWindow(),
                               QCoreApplication::translate("CMainWindow", "Image cannot be loaded!"));
        notice.setNoteImage(Note::CannotLoad);
        notice.setReason(files);
        notice.exec();
    });
}

QStringList readablePaths(const QStringList& paths)
{
    QStringList unreadable;
    QStringList readable = platform::readablePaths(paths, &unreadable);
    tellUnreadableNames(unreadable);
    return readable;
}

QStringList droppedFiles(const QMimeData& data)
{
    QStringList files;
    QStringList unreadable;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        // The name as the system spells it, which the text of the address may not give back.
        const QByteArray name = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (platform::isReadableName(name))
            files << url.toLocalFile();
        else
            unreadable << platform::printableName(name);
    }
    tellUnreadableNames(unreadable);
    return readablePaths(files);
}

QStringList droppedPictures(const QMimeData& data)
{
    return picturesAmong(droppedFiles(data));
}

QStringList getMultipleFileNames(const QString& startFolder)
{
    return chooseImages(startFolder, QFileDialog::ExistingFiles);
}

QString getOpenFileName(const QString& startFolder)
{
    return chooseImages(startFolder, QFileDialog::ExistingFile).value(0);
}

SaveChoice chooseSaveFile(QWidget* parent, const QString& title, const QString& proposedPath,
                          const QStringList& filters, const QString& selectedFilter)
{
    SaveChoice choice{proposedPath, selectedFilter};
    do {
        QFileDialog dialog(parent, title, choice.path);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilters(filters);
        if (!choice.filter.isEmpty())
            dialog.selectNameFilter(choice.filter);
        giveRoom(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        choice = {dialog.selectedFiles().first(), dialog.selectedNameFilter()};
        if (readablePaths({choice.path}).isEmpty())
            return {};
        choice.path = withExtension(choice, filters);
    } while (QFileInfo::exists(choice.path) && !mayReplace(parent, title, choice.path));
    return choice;
}

} // namespace ui
