#include "ui/kit/tool_tips.h"

#include <QWidget>

namespace ui {

QString captionWithKey(const QString& caption, const QString& key)
{
    return key.isEmpty() ? caption : caption + "  " + key;
}

void showCaptionAsTip(QWidget* control, const QString& key)
{
    control->setToolTip(captionWithKey(control->accessibleName(), key));
}

} // namespace ui
