#include "ui/info/picture_facts.h"

#include "platform/picture_suffixes.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>

namespace ui {

QString PictureFacts::maker() const
{
    return (*this)[ExifField::Camera].section(',', 0, 0);
}

QString PictureFacts::model() const
{
    return (*this)[ExifField::Camera].section(',', -1);
}

QString PictureFacts::type() const
{
    const QString ending = suffix();
    if (ending.isEmpty())
        return {};
    if (platform::isAmong(platform::kOrdinarySuffixes, ending))
        return "LDR";
    return platform::isAmong(platform::kHdrSuffixes, ending) ? "HDR" : "RAW";
}

QString PictureFacts::size() const
{
    const qint64 hundredths = m_file.size() * 100 / (1 << 20);
    return hundredths > 0 ? QString("%1M").arg(hundredths / 100.0) : QString();
}

QString PictureFacts::folder() const
{
    return m_file.filePath().isEmpty() ? QString() : QDir::toNativeSeparators(m_file.absolutePath());
}

QString PictureFacts::shortFolder(int keep) const
{
    const QString whole = folder();
    return whole.toLocal8Bit().size() > 10 ? whole.left(keep) + "..." : whole;
}

QHBoxLayout* makeInfoLine(const InfoRow& row, const char* context, void (*shape)(QLabel*), QWidget* parent)
{
    auto* caption = new QLabel(QCoreApplication::translate(context, row.caption), parent);
    caption->setObjectName(row.captionName);
    caption->setProperty("caption", true);
    shape(caption);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(caption);
    line->addWidget(makeValueLabel(row.valueName, parent));
    return line;
}

QLabel* makeValueLabel(const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    showValue(label, {});
    return label;
}

void showValue(QLabel* label, const QString& text, const QString& toolTip)
{
    label->setText(text.isEmpty() ? QCoreApplication::translate("CImageInfo", "N/A") : text);
    label->setToolTip(toolTip.isEmpty() ? QString() : "<nobr>" + toolTip.toHtmlEscaped() + "</nobr>");
}

} // namespace ui
