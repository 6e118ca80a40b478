#include "ui/info/picture_facts.h"

#include "platform/picture_suffixes.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>

namespace ui {
namespace {

/// Elides its value to its width, which the line gives it: a shorter text must not make the label narrower.
class ValueLabel : public QLabel
{
public:
    explicit ValueLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

    // Asks for no width, and so takes the line's share whatever its text.
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

    void setValue(const QString& value)
    {
        m_value = value;
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            fit();
    }

    void showEvent(QShowEvent* event) override
    {
        QLabel::showEvent(event);
        fit();
    }

private:
    // A label that has not shown yet, which one inside a scrolling view may not be laid out, holds the whole value.
    void fit()
    {
        const QString shown = !isVisible() || fontMetrics().horizontalAdvance(m_value) <= contentsRect().width()
                                  ? m_value
                                  : fontMetrics().elidedText(m_value, Qt::ElideRight, contentsRect().width());
        if (shown != text())
            setText(shown);
    }

    QString m_value;
};

} // namespace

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
    auto* label = new ValueLabel(parent);
    label->setObjectName(objectName);
    showValue(label, {});
    return label;
}

void showText(QLabel* label, const QString& text)
{
    if (auto* value = dynamic_cast<ValueLabel*>(label))
        value->setValue(text);
    else
        label->setText(text);
}

void showValue(QLabel* label, const QString& text, const QString& toolTip)
{
    showText(label, text.isEmpty() ? QCoreApplication::translate("CImageInfo", "N/A") : text);
    label->setToolTip(toolTip.isEmpty() ? QString() : "<nobr>" + toolTip.toHtmlEscaped() + "</nobr>");
}

} // namespace ui
