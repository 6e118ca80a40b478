#include "ui/window/document_state.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using ui::DocumentState;
using ui::Lock;

namespace {

/// The names of the signals that the state sends, in order.
struct Told {
    explicit Told(const DocumentState& state)
    {
        const auto note = [this, &state](auto signal, const char* name) {
            QObject::connect(&state, signal, [this, name] { names << name; });
        };
        note(&DocumentState::closed, "closed");
        note(&DocumentState::pageChanged, "page");
        note(&DocumentState::activityChanged, "activity");
        note(&DocumentState::loadedChanged, "loaded");
        note(&DocumentState::modifiedChanged, "modified");
        note(&DocumentState::historyChanged, "history");
        note(&DocumentState::locksChanged, "locks");
        note(&DocumentState::offersChanged, "offers");
    }

    QStringList names;
};

} // namespace

TEST(DocumentState, TellsAChangeOnceAndARepeatNot)
{
    DocumentState state;
    const Told told(state);
    for (int round = 0; round < 2; ++round) {
        state.setPage(ui::Page::Effects);
        state.setLoaded(true);
        state.setModified(true);
        state.setCanUndo(true);
        state.setLocked(Lock::Comparing, true);
        state.setLocked(Lock::Sharing, true);
        state.editCollage([](ui::CollageState& collage) { collage.canFit = true; });
        state.setCanClearSources(true);
    }
    EXPECT_THAT(told.names, ElementsAre("page", "loaded", "modified", "history", "locks", "locks", "offers", "offers"));

    state.setLocked(Lock::Comparing, false);
    EXPECT_TRUE(state.isLocked(Lock::Sharing) && !state.isLocked(Lock::Comparing) && state.isLocked());
    state.setLocked(Lock::Sharing, false);
    EXPECT_FALSE(state.isLocked());
}

TEST(DocumentState, TellsEveryWaitAndTheDocumentGivenUp)
{
    DocumentState state;
    state.setPath("a.jpg");
    state.setLoaded(true);
    state.setModified(true);
    state.setToApply(true);
    const Told told(state);

    state.setActivity(ui::Activity::Importing);
    state.setActivity(ui::Activity::Rendering);
    state.setActivity(ui::Activity::Rendering);
    state.setActivity(ui::Activity::Idle);
    state.close();
    state.forgetEdits();

    EXPECT_THAT(told.names,
                ElementsAre("activity", "activity", "activity", "activity", "loaded", "closed", "modified"));
    EXPECT_TRUE(state.path().isEmpty());
    EXPECT_FALSE(state.loaded() || state.modified() || state.toApply() || state.isBusy());
}
