#pragma once

#include <QLocale>
#include <QRegularExpressionValidator>

#include <optional>

class QLineEdit;

/// Numbers as the user types them into fields. The locale's decimal separator and the point alike mark the decimals,
/// whatever the locale, and no other separator is taken: "1.248,5" is no number, rather than some other one.
namespace ui {

/// The value of `text`, or none when it is not a plain decimal number such as "-2,5", "2.5", "7" or ".5".
std::optional<double> readNumber(QStringView text, const QLocale& locale = {});
/// The value of `text`, or none when it is not a plain whole number such as "-12" or "7", or out of range.
std::optional<int> readWholeNumber(QStringView text);

/// Checks a field against a pattern written with the point for the decimals, for which the locale's decimal separator
/// may stand; a pattern without the point makes a field of whole numbers. A typed separator that the pattern refuses
/// is refused where it is typed, and so are the digits typed at that place after it: "1200,5" in a field of whole
/// numbers stays 1200 rather than becoming 12005, until the field loses the focus or another key is typed. One
/// validator serves one field, since it follows its edits.
class NumberValidator : public QRegularExpressionValidator
{
    Q_OBJECT

public:
    /// Set it on `field`, its parent.
    NumberValidator(const QString& pattern, QLineEdit* field);

    State validate(QString& input, int& pos) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Refusal {
        QString text; ///< of the field, which the refusal left as it was
        qsizetype at; ///< where the separator was typed
    };

    mutable QString m_accepted;
    mutable std::optional<Refusal> m_refusal;
};

} // namespace ui
