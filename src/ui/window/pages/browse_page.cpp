#include "ui/info/file_info_tab.h"
#include "ui/window/extensions.h"

namespace ui {
namespace {

/// Browsing edits nothing: its panel only describes the file.
class BrowsePage : public ToolPage
{
public:
    QWidget* panel() override { return m_panel; }

private:
    QWidget* m_panel = new FileInfoTab;
};

} // namespace

std::unique_ptr<ToolPage> makeBrowsePage(const PageContext&)
{
    return std::make_unique<BrowsePage>();
}

} // namespace ui
