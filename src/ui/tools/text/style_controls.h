#pragma once

#include <QComboBox>
#include <QTextEdit>

#include <functional>

class CCommonEdit;
class QLineEdit;
class QSlider;

/// The controls that the text panel and the pop-up editor both have.
namespace ui::text {

/// Every installed font family, from the end of the alphabet.
class FamilyBox : public QComboBox
{
    Q_OBJECT

public:
    explicit FamilyBox(QWidget* parent);

    /// Shows no entry for a family that is not installed.
    void showFamily(const QString& family, Qt::CaseSensitivity matching)
    {
        setCurrentIndex(
            findText(family, matching == Qt::CaseSensitive ? Qt::MatchCaseSensitive : Qt::MatchFixedString));
    }
    /// The platform's sans-serif face, or the first entry where it has none: the first is a script face on some.
    void showDefault();
};

/// A plain-text box whose prompt is real content, and goes at the first click.
class PromptBox : public QTextEdit
{
    Q_OBJECT

public:
    PromptBox(const QString& prompt, QWidget* parent);

    /// These two emit nothing.
    void showText(const QString& text);
    void showPrompt() { showText(m_prompt); }

    /// While `kept` answers true, a click leaves the prompt alone: it is then the text of the item being edited.
    void keepPromptWhile(std::function<bool()> kept) { m_promptKept = std::move(kept); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_prompt;
    std::function<bool()> m_promptKept;
};

/// A slider and a numeric edit for 0 to 100 per cent; typed digits act at once.
class OpacityField : public QWidget
{
    Q_OBJECT

public:
    explicit OpacityField(QWidget* parent);

    /// From 0 to 1.
    double opacity() const;
    /// Emits nothing.
    void showOpacity(double opacity);
    void clearEditFocus();
    CCommonEdit* numberEdit() const { return m_number; }
    /// Puts the slider and the number at fixed places in the field, in place of a row that shares out its width.
    void placeParts(const QRect& slider, const QRect& number);

signals:
    void changed();

private:
    QSlider* m_slider;
    CCommonEdit* m_number;
    QLineEdit* m_edit;
};

} // namespace ui::text
