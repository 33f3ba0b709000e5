/*
 * Tests the home's level list in layers: which item and card a level falls on, how a card chooses
 * its look, and how the live list scrolls, centres and answers taps. The first item holds 21
 * levels and later ones 24, and many expected numbers follow from that. A view test creates a
 * MapListScene with the current level and saved results, calls Open to lay out the list, then
 * steps time or scripts touches and reads the scroll position and the recorded dialogs. The last
 * test loads the item templates without a list and checks that their cards are complete.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/LevelConfig.h"
#include "meta/MapListItem.h"
#include "platform/data/AssetBundle.h"
#include "platform/data/Resources.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/RectTransform.h"
#include "tests/meta/MapListFixture.h"
#include "tests/platform/data/TempFolder.h"

namespace {

// Builds saved results for levels 1, 2, 3 and so on without gaps: entry p is level p + 1 with the
// given stars and a score of 100. Levels past the end of `stars` have no record at all.
std::vector<LevelNetInfo> Passed(const std::vector<int>& stars) {
    std::vector<LevelNetInfo> levels;
    for (size_t p = 0; p < stars.size(); ++p) levels.push_back({static_cast<int>(p) + 1, stars[p], 100});
    return levels;
}

TEST(MapListItemTest, EachLevelHasItsItemAndCard) {
    struct Case {
        int level, item, card;
    };
    // The pairs sit on both sides of the item borders. From level 22 on, the item is (level - 22)
    // / 24 + 1 and the card is the remainder: level 69 gives 47 / 24 = 1 with 23 left over, so
    // item 2, card 23.
    for (const Case c : {Case{1, 0, 0}, Case{21, 0, 20}, Case{22, 1, 0}, Case{45, 1, 23}, Case{46, 2, 0},
                         Case{69, 2, 23}, Case{70, 3, 0}, Case{239997, 9999, 23}}) {
        EXPECT_EQ(MapListItem::IndexOfLevel(c.level, 24), c.item) << "level " << c.level;
        const MapListItem item = MapListItem::Build(c.item, {}, 24);
        // Stops the test before the index below could run past the list.
        ASSERT_GT(item.list.size(), static_cast<size_t>(c.card));
        EXPECT_EQ(item.list[c.card].levelNetInfo.level, c.level);
    }
    const MapListItem first = MapListItem::Build(0, {}, 24);
    EXPECT_EQ(first.count, 21);
    EXPECT_EQ(first.type, 0);
    // The type picks the template. Item 1 gives 2 and item 4 gives 1, as item % 4 + 1 would, while
    // the shorter first item has type 0 to itself among those checked.
    EXPECT_EQ(MapListItem::Build(1, {}, 24).type, 2);
    EXPECT_EQ(MapListItem::Build(4, {}, 24).type, 1);
    EXPECT_EQ(MapListItem::Build(9999, {}, 24).count, 24);
}

TEST(MapListItemTest, SavedResultsShorterThanTheItemLeaveTheRestWithoutStars) {
    std::vector<int> stars(30, 2);
    stars[25] = 3;  // level 26
    // Item 1 covers levels 22 to 45 and the results end at 30, so cards 0 to 8 have a saved record
    // and cards 9 to 23 must be filled in.
    const MapListItem item = MapListItem::Build(1, Passed(stars), 24);
    ASSERT_EQ(item.list.size(), 24u);
    EXPECT_EQ(item.list[0].levelNetInfo.level, 22);
    EXPECT_EQ(item.list[4].levelNetInfo.star, 3);
    EXPECT_EQ(item.list[4].levelNetInfo.score, 100) << "the saved record itself";
    EXPECT_EQ(item.list[8].levelNetInfo.level, 30);
    EXPECT_EQ(item.list[9].levelNetInfo.level, 31) << "past the saved results: a new record";
    EXPECT_EQ(item.list[9].levelNetInfo.star, 0);
    EXPECT_EQ(item.list[23].levelNetInfo.level, 45);
}

TEST(MapListItemCardTest, TheStateChoosesTheBodySprite) {
    struct Case {
        bool passed, current, hard;
        int slot;
    };
    // Hard levels are decided first: slot 3 once passed or current, 4 while still ahead. Other
    // levels take 0 ahead, 1 when current and 2 when passed.
    for (const Case c :
         {Case{false, false, false, 0}, Case{false, true, false, 1}, Case{true, false, false, 2},
          Case{true, false, true, 3}, Case{false, true, true, 3}, Case{false, false, true, 4}}) {
        EXPECT_EQ(MapListItemCard::SpriteSlot(c.passed, c.current, c.hard), c.slot)
            << c.passed << c.current << c.hard;
    }
}

// A level table of levels 1 to 13 without 5, hard at 9, 11 and 12, steps 20 + level, as the level
// bundle's (levels past its rows take its last row).
struct TableWithAGap {
    // Declared before the bundle and so destroyed after it: the files outlive the bundle loaded
    // from them.
    TempFolder folder;
    std::shared_ptr<platform::AssetBundle> bundle;
    TableWithAGap() {
        std::string rows;
        for (int level = 1; level <= 13; ++level) {
            if (level == 5) continue;
            const bool hard = level == 9 || level == 11 || level == 12;
            rows += (rows.empty() ? "" : ",") + std::string("{\"level\": ") + std::to_string(level) +
                    ", \"step\": " + std::to_string(20 + level) + ", \"difficult\": " + (hard ? "1" : "0") +
                    "}";
        }
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before the bundle is loaded.
        std::ofstream(folder.path() / "LevelConfig.json") << "{\"datas\": [" << rows << "]}";
        bundle = platform::AssetBundle::LoadFromFile(folder.path());
        // The source keeps `this` and hands out a raw pointer to the bundle, so this object must
        // stay in place while the source is set.
        LevelConfig::SetSource({[] { return false; }, [this] { return bundle.get(); }});
        LevelConfig::Init();
    }
    // Takes the source away and reloads the table before the members die, so LevelConfig is not
    // left asking a destroyed object for its bundle.
    ~TableWithAGap() {
        LevelConfig::SetSource({});
        LevelConfig::Init();
    }
};

TEST(MapListItemCardTest, CardsDrawTheirStateStarsBuoyAndHardLook) {
    // Must come before the scene: the cards take their shots and hard look from this table, and
    // being declared first it also outlives them.
    TableWithAGap table;
    // Level 11 is current and the ten before it are passed: three stars for level 1, two for level
    // 9, one for the rest.
    MapListScene scene(11, Passed({3, 1, 1, 1, 1, 1, 1, 1, 2, 1}));
    scene.Open();
    struct Case {
        int level, slot, lit;
        bool buoy, hard, number;
        int shots;
    };
    // A `lit` of -1 marks a level not yet passed, whose star row is hidden. The shots are 20 +
    // level, so level 9 has 29; level 5 has no row and keeps 0.
    for (const Case c : {Case{1, 2, 3, false, false, true, 21}, Case{2, 2, 1, false, false, true, 22},
                         Case{5, 2, 1, false, false, false, 0}, Case{9, 3, 2, false, true, true, 29},
                         Case{11, 3, -1, true, true, true, 31}, Case{12, 4, -1, false, true, true, 32}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        MapListItemCard* card = scene.Card(c.level);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->LevelImage->sprite(), card->IconSprites[c.slot]);
        EXPECT_EQ(card->Buoy->gameObject().activeSelf(), c.buoy);
        EXPECT_EQ(card->Skeleton->gameObject().activeSelf(), c.hard);
        EXPECT_EQ(card->Level->gameObject().activeSelf(), c.number) << "hidden without a table row";
        EXPECT_EQ(card->Level->text(), std::to_string(c.level));
        EXPECT_EQ(card->_itemData.NumBubbles, c.shots) << "from the table, unchanged without a row";
        const platform::SceneObject& stars = card->Stars->gameObject();
        EXPECT_EQ(stars.activeSelf(), c.lit > 0);
        if (c.lit > 0) {
            // Each star's first child is its lit picture. With two stars, k = 0 and 1 show it and
            // k = 2 does not.
            for (int k = 0; k < 3; ++k) EXPECT_EQ(stars.GetChild(k)->GetChild(0)->activeSelf(), k < c.lit);
        }
    }
}

TEST(MapListViewTest, TheListOpensAtTheCurrentItemAndItsCardComesToTheCentreASecondLater) {
    // Level 100 falls on item (100 - 22) / 24 + 1 = 4, which the offsets below refer to.
    MapListScene scene(100);
    scene.Open();
    EXPECT_DOUBLE_EQ(scene.list().scrollPosition(), scene.list().ItemOffset(4))
        << "item 4 at the bottom edge";
    MapListItemCard* card = scene.Card(100);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Buoy->gameObject().activeSelf());
    // The card has to start well away from the centre, or the later check would pass without any
    // movement.
    EXPECT_GT(std::fabs(scene.OffCentre(*card).y), 100);
    scene.fresh.engine.StepSeconds(0.9);
    EXPECT_FALSE(scene.view->isCentring()) << "not before a second";
    // Makes 1.1 s plus the length of the centring, a tenth of a second more than the wait and the
    // movement need.
    scene.fresh.engine.StepSeconds(0.2 + MapListView::kCentringSeconds);
    EXPECT_NEAR(scene.OffCentre(*card).y, 0, 0.5) << "centred along the list";
    EXPECT_EQ(scene.list().normalizedPosition().x, 0) << "across, the list fits its view and keeps its value";
}

TEST(MapListViewTest, ACurrentCardPutBackInThePoolBeforeItsSecondDoesNotMoveTheList) {
    MapListScene scene(100);
    scene.Open();
    scene.list().MovePanelToItemIndex(42);  // no view of the current item's template is needed there
    ASSERT_EQ(scene.list().ShownItemByIndex(4), nullptr) << "the current item is off screen, its view pooled";
    // Two seconds go well past the one-second wait that began when the current card was shown, so
    // a centring still to come would have moved the list by now.
    scene.fresh.engine.StepSeconds(2);
    EXPECT_DOUBLE_EQ(scene.list().scrollPosition(), scene.list().ItemOffset(42));
}

TEST(MapListViewTest, CentringStopsAtTheEndsOfTheList) {
    {
        // The inner scope ends this scene before the next is built, since both register the same
        // dialog name and message with shared managers.
        MapListScene first(1);
        first.Open();
        first.fresh.engine.StepSeconds(2.5);
        EXPECT_EQ(first.list().normalizedPosition().y, 0) << "level 1 lies below the centre: clamped to 0";
        EXPECT_LT(first.OffCentre(*first.Card(1)).y, -400) << "and stays there";
    }
    MapListScene last(239997);
    last.Open();
    ASSERT_NE(last.Card(239997), nullptr) << "the last item, far along the list";
    last.fresh.engine.StepSeconds(2.5);
    EXPECT_EQ(last.list().normalizedPosition().y, 1) << "the last card lies above the centre: clamped to 1";
    EXPECT_GT(last.OffCentre(*last.Card(239997)).y, 400);
}

TEST(MapListViewTest, ATapAboveTheCurrentLevelDoesNothingAndAPassedLevelOpensItsStartDialog) {
    MapListScene scene(30, Passed(std::vector<int>(29, 2)));
    scene.Open();
    // Level 31 is the first one ahead of the current level. It shares item 1 (levels 22 to 45)
    // with level 25, so both cards are on screen right after opening.
    scene.script->Tap(scene.ScreenCentre(*scene.Card(31)));
    // The tap is only scripted above; the frames stepped here carry it out. The six frames also
    // end long before the first centring could shift the cards.
    EXPECT_FALSE(scene.SoundDuring(6));
    EXPECT_TRUE(scene.startDialogs.empty());
    EXPECT_EQ(scene.CountEvent("home_click"), 0);

    scene.script->Tap(scene.ScreenCentre(*scene.Card(25)));
    EXPECT_TRUE(scene.SoundDuring(6)) << "the button sound";
    ASSERT_EQ(scene.startDialogs.size(), 1u);
    const auto& args = scene.startDialogs[0];
    ASSERT_EQ(args.size(), 4u);
    // The cast needs exactly this pointer type and throws on another, so it also fixes how the
    // list passes its card to the dialog.
    const auto card = std::any_cast<std::shared_ptr<MapListCard>>(args[0]);
    EXPECT_EQ(card->levelNetInfo.level, 25);
    EXPECT_EQ(card->levelNetInfo.star, 2);
    EXPECT_GT(card->NumBubbles, 0) << "the level's shots from the table";
    EXPECT_FALSE(std::any_cast<bool>(args[1])) << "not a daily-challenge stage";
    EXPECT_EQ(scene.CountEvent("home_click"), 1);
}

TEST(MapListViewTest, ATapOnTheCurrentLevelOpensItsStartDialog) {
    MapListScene scene(30, Passed(std::vector<int>(29, 2)));
    scene.Open();
    scene.script->Tap(scene.ScreenCentre(*scene.Card(30)));
    EXPECT_TRUE(scene.SoundDuring(6)) << "the button sound";
    ASSERT_EQ(scene.startDialogs.size(), 1u);
    const auto card = std::any_cast<std::shared_ptr<MapListCard>>(scene.startDialogs[0].at(0));
    EXPECT_EQ(card->levelNetInfo.level, 30);
    EXPECT_EQ(card->levelNetInfo.star, 0) << "not yet won";
}

TEST(MapListViewTest, AfterOneDragATapOpensTheDialogAndTheListStays) {
    MapListScene scene(100, Passed(std::vector<int>(99, 1)));
    scene.Open();
    // The drag begins within the first second, before the current card asks to be centred. The
    // four seconds after it cover the glide and the time at which that centring would have run.
    scene.script->Drag({360, 300}, {360, 500}, 10);
    scene.fresh.engine.StepSeconds(4);
    EXPECT_TRUE(scene.view->dragged());
    const double after = scene.list().scrollPosition();
    EXPECT_LT(after, scene.list().ItemOffset(4)) << "dragged down: earlier levels come into view";

    MapListItemCard* card = scene.Card(99);
    ASSERT_NE(card, nullptr);
    scene.script->Tap(scene.ScreenCentre(*card));
    scene.fresh.engine.StepSeconds(2);
    EXPECT_EQ(scene.startDialogs.size(), 1u);
    // Compared exactly, as the list must not move at all. Without the drag, the current card would
    // have been centred by now.
    EXPECT_EQ(scene.list().scrollPosition(), after) << "neither the current nor the tapped card moves it";
}

TEST(MapListViewTest, ASecondCentringReplacesTheFirstSoADragStopsEveryCentring) {
    MapListScene scene(100, Passed(std::vector<int>(99, 1)));
    scene.Open();
    // Without inertia the list stops where the finger leaves it, so a later change could only come
    // from a centring.
    scene.list().inertia = false;
    scene.view->Nevigate(*scene.Card(94)->GetComponent<platform::RectTransform>());
    // The first centring is still under way when the second starts. If both kept running, the drag
    // might stop just the newer one and the older would go on pulling.
    scene.fresh.engine.StepSeconds(0.2);
    scene.view->Nevigate(*scene.Card(98)->GetComponent<platform::RectTransform>());
    scene.fresh.engine.StepSeconds(0.1);
    scene.script->Drag({360, 300}, {360, 340}, 6);
    // Lets the six-frame drag finish before the resting position is read.
    scene.fresh.engine.StepSeconds(0.15);
    const double released = scene.list().scrollPosition();
    scene.fresh.engine.StepSeconds(1.5);
    EXPECT_FALSE(scene.view->isCentring());
    EXPECT_EQ(scene.list().scrollPosition(), released) << "no older centring keeps pulling";
}

TEST(MapListTemplatesTest, EveryItemTemplateHoldsACompleteCardForEachOfItsLevels) {
    DialogTestBase base;
    // The templates hold the list's own component types, which have to be registered before a
    // template is loaded and copied.
    MapListView::RegisterComponents();
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE("template " + std::to_string(type));
        const auto original =
            platform::Resources().LoadTemplate("Prefab/MapListViewItem" + std::to_string(type));
        ASSERT_NE(original, nullptr);
        platform::SceneObject* item = platform::Instantiate(*original);
        const auto* page = item->GetComponent<MapListViewItem>();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->Cards.size(), type == 0 ? 21u : 24u);
        for (const auto& object : page->Cards) {
            ASSERT_TRUE(object);
            const auto* card = object->GetComponent<MapListItemCard>();
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(card->Level && card->LevelImage && card->Skeleton && card->Stars && card->Buoy);
            // The references were set in the template. In the copy they must lead to parts below
            // this very card, not to a neighbour's or the original's, or drawing one level would
            // change another.
            EXPECT_TRUE(card->LevelImage->gameObject().IsDescendantOf(object.Get()))
                << "each card's parts are its own";
            // One sprite for each slot from 0 to 4 that SpriteSlot can return; fewer would make
            // the card's index run past the end.
            EXPECT_EQ(card->IconSprites.size(), 5u);
            EXPECT_EQ(card->Stars->gameObject().childCount(), 3u);
            if (type == 0) {
                // The first item ends the list: level 1's row, stars and all, shows whole above its edge.
                const auto* stars = card->Stars->gameObject().GetComponent<platform::RectTransform>();
                // Corner 0 is the bottom left one. Taking it into the item's own space makes y = 0
                // the item's lower edge, so a negative value would mean stars cut off below it.
                const float bottom = item->transform().InverseTransformPoint(stars->GetWorldCorners()[0]).y;
                EXPECT_GE(bottom, 0) << object->name();
            }
        }
    }
}

}  // namespace
