#pragma once

#include "ui/window/editor.h"

#include <QCoreApplication>

namespace ui {

/// Brings files into the film strip: opening replaces what it holds, adding and dropping append to it.
class ImageOpener
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    explicit ImageOpener(Editor& editor) : m_editor(editor) {}

    void onOpenFile();
    void onOpenDir();
    void onAddFiles();
    void onDropUpdate(QStringList paths);

    /// Opens a folder without asking anything.
    void openDir(const QString& folder);

private:
    QStringList chooseFiles();
    void loadImages(const QStringList& paths);

    /// False, after a notice, when one of the files is in the strip already.
    bool append(const QStringList& paths);

    Editor& m_editor;
};

} // namespace ui
