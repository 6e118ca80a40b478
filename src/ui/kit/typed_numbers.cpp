#include "ui/kit/typed_numbers.h"

#include <QEvent>
#include <QLineEdit>

#include <charconv>
#include <cmath>
#include <string>

namespace ui {
namespace {

/// The text in ASCII with the point for the locale's decimal separator; empty where a character is no part of a
/// plain number.
std::string plainNumber(QStringView text, const QLocale& locale)
{
    const QString decimalPoint = locale.decimalPoint();
    std::string plain;
    plain.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (!decimalPoint.isEmpty() && text.sliced(at).startsWith(decimalPoint)) {
            plain += '.';
            at += decimalPoint.size() - 1;
        } else if ((c >= u'0' && c <= u'9') || c == u'-' || c == u'.') {
            plain += char(c.unicode());
        } else {
            return {};
        }
    }
    return plain;
}

bool isSeparator(QChar c, const QLocale& locale)
{
    return c == u'.' || c == u',' || locale.decimalPoint().contains(c) || locale.groupSeparator().contains(c);
}

/// Where `after` is `before` with text inserted before `cursor`: the place of the insertion, else none.
std::optional<qsizetype> insertionPlace(const QString& before, const QString& after, qsizetype cursor)
{
    const qsizetype inserted = after.size() - before.size();
    const qsizetype at = cursor - inserted;
    if (inserted <= 0 || at < 0 || cursor > after.size())
        return std::nullopt;
    if (QStringView(after).first(at) != QStringView(before).first(at) ||
        QStringView(after).sliced(cursor) != QStringView(before).sliced(at))
        return std::nullopt;
    return at;
}

} // namespace

std::optional<double> readNumber(QStringView text, const QLocale& locale)
{
    const std::string plain = plainNumber(text, locale);
    double value = 0;
    const auto [end, error] =
        std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
    if (plain.empty() || error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> readWholeNumber(QStringView text)
{
    const std::string plain = plainNumber(text, QLocale::c());
    int value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (plain.empty() || error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

NumberValidator::NumberValidator(const QString& pattern, QLineEdit* field)
    : QRegularExpressionValidator(QRegularExpression(pattern), field)
{
    field->installEventFilter(this);
}

bool NumberValidator::eventFilter(QObject* watched, QEvent* event)
{
    // A digit typed on coming back to the field starts afresh.
    if (event->type() == QEvent::FocusOut)
        m_refusal.reset();
    return QRegularExpressionValidator::eventFilter(watched, event);
}

QValidator::State NumberValidator::validate(QString& input, int& pos) const
{
    const std::optional<qsizetype> at = insertionPlace(m_accepted, input, pos);
    const QStringView inserted = at ? QStringView(input).sliced(*at, pos - *at) : QStringView();
    if (m_refusal && input != m_refusal->text) {
        const bool digits =
            !inserted.isEmpty() && std::all_of(inserted.begin(), inserted.end(), [](QChar c) { return c.isDigit(); });
        if (digits && at == m_refusal->at && m_accepted == m_refusal->text)
            return Invalid;
        m_refusal.reset();
    }

    QString normal = input;
    const QString decimalPoint = locale().decimalPoint();
    if (decimalPoint != ".")
        normal.replace(decimalPoint, ".");
    int normalPos = pos;
    const State state = QRegularExpressionValidator::validate(normal, normalPos);
    if (state == Invalid) {
        // Only a separator typed alone goes on to refuse the digits after it: a refused paste ends there.
        if (inserted.size() == 1 && isSeparator(inserted.front(), locale()))
            m_refusal = Refusal{.text = m_accepted, .at = *at};
        return Invalid;
    }
    m_accepted = input;
    return state;
}

} // namespace ui
