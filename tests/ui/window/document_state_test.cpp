/*
 * Checks which signals a document's state sends and when it counts as modified. `Told` writes down
 * the name of each signal as it arrives, so a test can compare the whole sequence after a run of
 * calls. The last test needs no signals: it plays short sequences of edits, saves and discards on
 * a fresh state and looks only at the marks left at the end.
 */
#include "ui/window/document_state.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

using testing::ElementsAre;
using ui::DocumentState;
using ui::Lock;

namespace {

/// The names of the signals that the state sends, in order.
struct Told {
    explicit Told(const DocumentState& state)
    {
        const auto note = [this, &state](auto signal, const char* name) {
            // The connection has no context object and holds `this`, so it lasts as long as the
            // state does. A `Told` must therefore stay where it was built and be declared after
            // its state, with nothing sent once it is gone.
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
    // The second round sets the same values and must add no name, so the eight names expected all
    // come from the first.
    for (int round = 0; round < 2; ++round) {
        state.setPage(ui::Page::Effects);
        state.setLoaded(true);
        state.changed();
        state.setCanUndo(true);
        state.setLocked(Lock::Comparing, true);
        state.setLocked(Lock::Sharing, true);
        state.editCollage([](ui::CollageState& collage) { collage.canFit = true; });
        state.setCanClearSources(true);
    }
    EXPECT_THAT(told.names, ElementsAre("page", "loaded", "modified", "history", "locks", "locks", "offers", "offers"));

    // Locks are held separately: releasing one leaves the document locked until the other is
    // released too.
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
    state.edited();
    // Listening starts only here, so the signals of the setup above are not in the list.
    const Told told(state);

    state.setActivity(ui::Activity::Importing);
    state.setActivity(ui::Activity::Rendering);
    // Unlike the setters in the test above, a repeated activity is told again, which makes four
    // "activity" entries for four calls.
    state.setActivity(ui::Activity::Rendering);
    state.setActivity(ui::Activity::Idle);
    state.close();
    state.forgetEdits();

    EXPECT_THAT(told.names,
                ElementsAre("activity", "activity", "activity", "activity", "loaded", "closed", "modified"));
    EXPECT_TRUE(state.path().isEmpty());
    EXPECT_FALSE(state.loaded() || state.modified() || state.toApply() || state.isBusy());
}

TEST(DocumentState, DiscardingLeavesMarkedWhatThePictureStillHolds)
{
    using Step = std::function<void(DocumentState&)>;
    const Step edited = &DocumentState::edited, changed = &DocumentState::changed, applied = &DocumentState::applied,
               saved = &DocumentState::saved, cropped = &DocumentState::cropped,
               savedOverAFile = &DocumentState::savedOverAFile;
    // `discarded` takes an argument, and a pointer to a member loses its default value, so these
    // two steps need lambdas where the others are plain member pointers.
    const Step discarded = [](DocumentState& state) { state.discarded(); };
    const Step discardedKeepingCrops = [](DocumentState& state) { state.discarded(true); };
    // Each case pairs its steps with the expected `modified()`. Discarding after a save can go
    // either way: {edited, saved, discarded} returns to the picture as it was before the edit, so
    // nothing is marked, while in {changed, edited, saved, discarded} the picture keeps the change
    // without the edit, which the save did not write.
    const std::pair<std::vector<Step>, bool> cases[] = {
        {{edited, discarded}, false},
        {{edited, edited, discarded}, false},
        {{changed, edited, discarded}, true},         // a turn, then an edit
        {{edited, changed, discarded}, true},         // a turn among the page's edits
        {{edited, applied, edited, discarded}, true}, // an applied edit, then another page's
        {{edited, applied, saved, edited, discarded}, false},
        {{edited, saved, discarded}, false},
        {{changed, edited, saved, discarded}, true},
        {{edited, applied, discarded}, true},
        {{changed, saved}, false},
        {{edited, savedOverAFile, discarded}, true}, // the replaced file may have held the picture without the edits
        {{edited, savedOverAFile, applied}, false},
        {{edited, applied, savedOverAFile, edited, discarded}, false},
        {{cropped, discarded}, false},
        {{edited, cropped, discardedKeepingCrops}, true},
        {{cropped, applied, edited, discardedKeepingCrops}, true},
        {{cropped, discarded, edited, discardedKeepingCrops}, false},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        DocumentState state;
        for (const Step& step : cases[index].first)
            step(state);
        EXPECT_EQ(state.modified(), cases[index].second) << "case " << index;
        // Each case ends with its edits discarded or applied, or never had one, so nothing may be
        // left to apply.
        EXPECT_FALSE(state.toApply());
    }

    DocumentState state;
    state.changed();
    state.edited();
    // The save runs inside `keepingMarks`; after the discard the earlier change must still count
    // as a modification.
    state.keepingMarks([&state] { state.saved(); });
    state.discarded();
    EXPECT_TRUE(state.modified());
}
