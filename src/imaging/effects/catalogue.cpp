/*
 * Lists the effect scripts by number and turns a frame number into the text that fx() parses.
 */
#include "imaging/effects/catalogue.h"

#include "platform/looks.h"

#include <array>
#include <charconv>

namespace imaging::effects {

namespace {

// Built at compile time in table order, so a script's index is its row number.
constexpr auto kScripts = [] {
    std::array<std::string_view, std::size(kLooks)> scripts;
    std::ranges::transform(kLooks, scripts.begin(), &LookRow::script);
    return scripts;
}();

} // namespace

std::span<const std::string_view> make_menu()
{
    return kScripts;
}

std::string frameSpecOf(int number, double mouldingWidth)
{
    const std::string name = "F" + std::to_string(number);
    // Number 0 is out of range too, although the table has a row there.
    if (number < 1 || number >= std::ssize(kFrames))
        return "1,0,F" + std::to_string(kFallbackFrame) + ".png";
    if (kFrames[number].shape == FrameShape::Whole)
        return "1,0," + name + ".png";
    // std::to_chars ignores the locale, so the decimal mark cannot become a comma, which separates
    // the fields. Frame 12 in pieces gives "3,0.05,F12".
    char width[32];
    const auto written = std::to_chars(std::begin(width), std::end(width), mouldingWidth).ptr;
    return "3," + std::string(width, written) + "," + name;
}

} // namespace imaging::effects
