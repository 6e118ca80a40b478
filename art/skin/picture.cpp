/*
 * Gathers the tables' rows in one list per row type and works out which files a picture has. Table
 * objects fill the lists as they are constructed, and facesOf() turns a row's endings into paths.
 */
#include "skin/picture.h"

namespace art {
namespace {

template <typename Row>
std::vector<Row>& registered()
{
    // Made on first use, so a table can add rows during static initialization, whichever file is
    // initialized first.
    static std::vector<Row> rows;
    return rows;
}

} // namespace

Table::Table(const std::vector<Picture>& rows) : Table(rows, {}) {}

Table::Table(const std::vector<Picture>& rows, const std::vector<Document>& documents)
{
    std::ranges::copy(rows, std::back_inserter(registered<Picture>()));
    std::ranges::copy(documents, std::back_inserter(registered<Document>()));
}

const std::vector<Picture>& allPictures()
{
    return registered<Picture>();
}

const std::vector<Document>& allDocuments()
{
    return registered<Document>();
}

std::vector<Face> facesOf(const Picture& picture)
{
    const States& states = picture.states;
    const std::pair<State, const char*> endings[] = {
        {State::Normal, states.normal},   {State::Hover, states.hover},     {State::Focused, states.focused},
        {State::Checked, states.checked}, {State::Pressed, states.pressed}, {State::Disabled, states.disabled},
    };
    std::vector<Face> faces;
    for (const auto& [state, ending] : endings) {
        // A null ending gives no face. "Canvas/quit" with "_hover" becomes "Canvas/quit_hover",
        // while "FastAdjustTab/%1" with "cutbutton" becomes "FastAdjustTab/cutbutton".
        if (ending)
            faces.push_back({state, picture.path.contains("%1") ? picture.path.arg(ending) : picture.path + ending});
    }
    return faces;
}

} // namespace art
