#include "ui/tools/crop/cut_dlg.h"
#include "ui/tools/crop/cut_view.h"
#include "ui/window/extensions.h"
#include "ui/window/page_host.h"

namespace ui {

void runCropDialog(const PageContext& context, const QImage& picture)
{
    CCutDlg dialog(&context.window);
    dialog.initCutDlg(picture);
    CropHost& host = context.host;
    if (dialog.exec() == QDialog::Accepted)
        host.applyCut(dialog.cutView().shownImage(), dialog.cutView().cropResult());
}

} // namespace ui
