#pragma once

#include "ui/kit/information_dialog.h"

#include <QTimer>

class IEditorHub;

/// The little state that unrelated windows share, and the fading save notice. For the window's thread only.
class CSingleton : public QObject
{
    Q_OBJECT

public:
    static CSingleton* getSingleton();

    void setMacAdd(const QString& address) { m_macAddress = address; }
    QString getMacAdd() const { return m_macAddress; }

    void setProductVer(const QString& version) { m_productVersion = version; }
    QString getProductVer() const { return m_productVersion; }

    /// The window registers itself while it is built, and takes itself off when it goes.
    void setCMainWindow(IEditorHub* window) { m_window = window; }
    IEditorHub* getCMainWindow() const { return m_window; }

    /// The source path of the film-strip image last made current.
    void setSavePath(const QString& path) { m_currentImagePath = path; }
    QString getSavePath() const { return m_currentImagePath; }

    /// Whether the engine is rendering a template collage.
    void setIsSpliceModelCal(bool rendering) { m_renderingCollage = rendering; }
    bool IsSpliceModelCal() const { return m_renderingCollage; }

    /// Shows a note in the middle of the screen for two seconds, then fades it out. A note with a reason under it stays
    /// long enough for that to be read.
    void setInformationDlgShow(Note note, const QString& reason = {});

    /// Hides the collage tool pop-ups of the main window, if there is one.
    void hideDialog();

private:
    CSingleton();
    void onGradDisappearTimer();

    QString m_macAddress;
    QString m_productVersion;
    QString m_currentImagePath;
    IEditorHub* m_window = nullptr;
    bool m_renderingCollage = false;
    QTimer m_fadeTimer;
    bool m_holding = false; ///< the note is shown whole, before it fades
    CInformationDlg* m_notice = nullptr;
};
