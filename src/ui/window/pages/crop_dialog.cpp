#include "client/ip_client.h"
#include "ui/kit/editor_hub.h"
#include "ui/tools/crop/cut_dlg.h"
#include "ui/tools/crop/cut_view.h"
#include "ui/window/departure.h"
#include "ui/window/extensions.h"
#include "ui/window/page_host.h"

#include <cmath>

namespace ui {
namespace {

/// What the whole picture measures when it is saved, turned like the picture: the RAW and HDR pages edit a reduced
/// copy. The other pages hand over the picture as it is saved.
QSize savedSize(const PageContext& context, QSize picture)
{
    if (!isDevelopPage(context.hub.getToolPage()))
        return {};
    const QSize saved = context.client.getResultSize();
    if (saved.isEmpty() || picture.isEmpty())
        return {};
    // The turn the user chose is in the picture already; the saved size follows whichever way differs least in scale.
    const auto mismatch = [picture](QSize size) {
        return std::abs(double(size.width()) / picture.width() - double(size.height()) / picture.height());
    };
    return mismatch(saved.transposed()) < mismatch(saved) ? saved.transposed() : saved;
}

} // namespace

void runCropDialog(const PageContext& context, const QImage& picture)
{
    CCutDlg dialog(&context.window);
    dialog.initCutDlg(picture, savedSize(context, picture.size()));
    CropHost& host = context.host;
    if (dialog.exec() == QDialog::Accepted)
        host.applyCut(dialog.cutView().shownImage(), dialog.cutView().cropResult());
}

} // namespace ui
