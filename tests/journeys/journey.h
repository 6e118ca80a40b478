#pragma once

#include "client/ip_client.h"
#include "ui/canvas/action_label.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/support/ui_test.h"
#include "ui/window/main_window.h"

#include <opencv2/core.hpp>

#include <array>
#include <optional>

namespace fixtures {

/// The mean change that the quick-edit page makes to a photo with every control at its default.
inline constexpr double kNeutralDrift = 2;

/// The real window on the real engine, driven by events as a user would. Dialogs are answered as in UiTest: queue the
/// answer, then do what opens the dialog. The helpers that make the window work return once it has settled.
class Journey : public UiTest
{
public:
    /// Writes a picture into the scratch folder, in the format of its name, and answers its path.
    static QString photoFile(const QString& name, const cv::Mat& picture = testPhoto({300, 200}));

    /// The 8-bit BGR pixels of a file; empty when it cannot be read.
    static cv::Mat pixelsOf(const QString& path);

    CMainWindow& window() { return *m_window; }
    IPE::CIPClient& client() { return *m_client; }
    CRenderViewWidget& canvas() { return *find<CRenderViewWidget>("m_pRenderWidget"); }

    template <typename Widget = QWidget>
    Widget* find(const QString& objectName)
    {
        return child<Widget>(*m_window, objectName);
    }

    /// Replaces the window by a new one, as the next start would, and shows it at 1280 x 800 unless told not to.
    void restart(bool shown = true);

    /// The film strip's tiles in their order, hidden ones included.
    QList<ActionLabel*> tiles();
    bool isEnabled(const QString& command);

    /// Runs the event loop until the condition holds; running out of time ends the test.
    void waitUntil(const std::function<bool()>& condition);

    /// Waits until the window is idle and the canvas has what it asked for.
    void settle();

    /// A key such as "Ctrl+R".
    void press(const char* key);
    void clickButton(const QString& objectName);
    void clickTile(int index);

    /// Presses a page's button, or triggers its action when it is on no bar.
    void goTo(ui::Page page);

    /// Opens files of one folder with Ctrl+O, and waits for their thumbnails too.
    void open(const QStringList& paths);
    void openFolder(const QString& folder);
    /// At a point of the window, its middle unless given.
    void drop(const QStringList& paths, std::optional<QPoint> at = {});

    /// Goes to the HDR page and merges these exposures.
    void merge(const QStringList& paths);

    /// Exports into the scratch folder and answers the pixels written.
    cv::Mat exportAs(const QString& name = "exported.png", const QString& filterContaining = {});

    /// Exports as JPEG three times: with no quality chosen in the settings, with Middle and with Best.
    std::array<cv::Mat, 3> exportAtEachQuality();

    /// What the canvas shows, as 8-bit BGR.
    cv::Mat shownPixels();

protected:
    explicit Journey(ui::Extensions extensions = ui::installedExtensions());
    ~Journey() override;

private:
    void waitForThumbnails();

    ui::Extensions m_extensions;
    std::unique_ptr<IPE::CIPClient> m_client;
    std::unique_ptr<CMainWindow> m_window;
};

} // namespace fixtures

/// Gives the journeys their names: journey.window, journey.collage ...
using journey = fixtures::Journey;
