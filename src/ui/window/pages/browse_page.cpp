#include "ui/info/file_info_tab.h"
#include "ui/kit/panel_metrics.h"
#include "ui/window/extensions.h"

#include <QScrollArea>

namespace ui {
namespace {

/// Browsing edits nothing: its panel only describes the file.
class BrowsePage : public ToolPage
{
public:
    BrowsePage()
    {
        // Where the window is too low for all the rows, as at large scales, the column scrolls.
        addScrollingColumn(m_panel, new FileInfoTab)->setObjectName("fileInfoArea");
    }

    QWidget* panel() override { return m_panel; }

private:
    QWidget* m_panel = new QWidget;
};

} // namespace

std::unique_ptr<ToolPage> makeBrowsePage(const PageContext&)
{
    return std::make_unique<BrowsePage>();
}

} // namespace ui
