/*
 * Checks that the arenas offer what a match relies on: children in fixed places, a floor and walls
 * that hold bodies, pictures baked only when needed, and a look of their own. Templates are
 * registered once per test, then read directly or instantiated and run through physics frames. The
 * structure and physics tests cover the fallback arena as well, while the comparison of looks
 * leaves it out. The last test only writes pictures and is skipped unless a folder is named.
 */
#include "match/Arenas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "fighters/BoxerArt.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Background.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

class ArenaTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set for each test, so that the falling crate does not depend on the gravity another test
        // left behind.
        Physics2D::SetGravity({0, -9.81f});
        RegisterArenaTemplates();
    }
    static std::vector<std::string> AllPaths() {
        auto p = ArenaTemplatePaths();
        // The fallback is not among the listed arenas, so it is added here to be held to the same
        // rules.
        p.push_back(kTestArenaPath);
        return p;
    }
};

}  // namespace

// The children the match finds by index, for every arena and the fallback.
TEST_F(ArenaTest, EveryArenaHasTheChildrenTheMatchFindsByIndex) {
    ASSERT_GE(ArenaTemplatePaths().size(), 4u);
    EXPECT_EQ(ArenaTemplatePaths()[0], "Maps/0");
    for (const std::string& path : AllPaths()) {
        SCOPED_TRACE(path);
        GameObject* map = Engine::Get().LoadTemplate(path);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->childCount(), 12);
        // Children 0 and 2 mark where the two fighters stand. Each may be off by 0.5, which could
        // put them 11 apart, so the distance is checked on its own below.
        Vec2 left = map->ChildAt(0)->localPosition(), right = map->ChildAt(2)->localPosition();
        EXPECT_NEAR(left.x, -5, 0.5f);
        EXPECT_NEAR(right.x, 5, 0.5f);
        EXPECT_FLOAT_EQ(left.y, right.y);
        EXPECT_LE(right.x - left.x, 10);  // the fighters start within the AI's attack distance

        // Floor: a static box on the ground layer whose top is the floor line.
        GameObject* floor = map->ChildAt(3);
        EXPECT_EQ(floor->layer(), 8);
        auto* box = floor->GetComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        // With no Rigidbody2D on the floor or above it, the collider is static and cannot be
        // pushed or fall.
        EXPECT_EQ(floor->GetComponentInParent<Rigidbody2D>(), nullptr);
        // The top edge is the object's height plus the box offset plus half the box size: a box
        // centred at -4.2 and 2 high would end at -3.2. The next two lines find the left and right
        // edges in the same way.
        float top = floor->localPosition().y + box->offset().y + box->size().y * 0.5f;
        EXPECT_NEAR(top, -3.2f, 1e-4f);
        // The floor must reach at least 42 to either side, close to the side pieces at 44.
        EXPECT_LE(floor->localPosition().x + box->offset().x - box->size().x * 0.5f, -42);
        EXPECT_GE(floor->localPosition().x + box->offset().x + box->size().x * 0.5f, 42);

        // Side pieces: the right one at +44, the left one at -44, both walls.
        EXPECT_NEAR(map->ChildAt(4)->localPosition().x, 44, 1e-4f);
        EXPECT_NEAR(map->ChildAt(5)->localPosition().x, -44, 1e-4f);
        EXPECT_NE(map->ChildAt(4)->GetComponent<BoxCollider2D>(), nullptr);
        EXPECT_NE(map->ChildAt(5)->GetComponent<BoxCollider2D>(), nullptr);

        EXPECT_EQ(map->ChildAt(6)->name(), "Level_Line");
        EXPECT_NEAR(map->ChildAt(6)->localPosition().y, -3.2f, 1e-4f);
        EXPECT_NE(map->ChildAt(7)->GetComponent<Background>(), nullptr);
        // Children 9 and 10 are alternatives: the first is shown at the start and the second
        // hidden. The picture test below swaps them.
        EXPECT_TRUE(map->ChildAt(9)->activeSelf());
        EXPECT_FALSE(map->ChildAt(10)->activeSelf());
        // With 12 children the last is number 11. It is checked as the last one, so a child added
        // behind it would fail here too.
        GameObject* last = map->ChildAt(map->childCount() - 1);
        EXPECT_EQ(last->tag(), "MapBlack");
        EXPECT_FALSE(last->activeSelf());
    }
}

// An instantiated arena holds what falls on it at the floor line, walls it in, and its art stays
// behind the fighters.
TEST_F(ArenaTest, FloorCarriesABodyAtTheFloorLineAndWallsStopIt) {
    for (const std::string& path : AllPaths()) {
        SCOPED_TRACE(path);
        // Clears the crate, runner and arena of the round before, so bodies from two arenas never
        // meet. The templates are still found after the reset, while gravity is set again.
        Engine::Get().Reset();
        Physics2D::SetGravity({0, -9.81f});
        GameObject* map = Instantiate(Engine::Get().LoadTemplate(path), {0, 0}, 0);
        ASSERT_NE(map, nullptr);
        GameObject* crate = GameObject::Create("Crate");
        // The crate is 2 high, so its lower edge starts at 3 and falls 6.2 to the floor line. That
        // takes about 1.1 s, which leaves it time to settle within the 120 frames.
        crate->SetPosition({0, 4});
        crate->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        auto* rb = crate->AddComponent<Rigidbody2D>();
        GameObject* runner = GameObject::Create("Runner");
        runner->SetPosition({30, -1.5f});
        runner->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        auto* rb2 = runner->AddComponent<Rigidbody2D>();
        // Without gravity the runner keeps its height, its lower edge at -2 and so clear of the
        // floor. Only the wall can stop it: at 60 a second it would otherwise be at 150 after 2 s.
        rb2->SetGravityScale(0);
        rb2->SetVelocity({60, 0});
        RunFrames(120);
        // The body's position is its centre, so half the crate's height is taken off to get its
        // lower edge.
        EXPECT_NEAR(rb->position().y - 1.0f, -3.2f, 0.05f);
        EXPECT_LT(rb2->position().x, 44);  // stopped by the right side piece

        std::vector<SpriteRenderer*> art = map->GetComponentsInChildren<SpriteRenderer>(true);
        // Guards the loop below, which would pass without checking a thing if the arena had no
        // art.
        ASSERT_GT(art.size(), 5u);
        for (auto* r : art) EXPECT_LE(r->sortingOrder, kArenaTopSortingOrder);
    }
}

// Loading the templates bakes nothing; the first instance bakes its pictures, every later one
// reuses them.
TEST_F(ArenaTest, PicturesAreBakedWhenAnArenaIsFirstInstantiated) {
    // Emptied so that pictures baked by earlier tests cannot hide a bake in this one.
    Shapes::ClearCache();
    Shapes::White();  // plain blocks share the one white square
    int before = Shapes::BakeCount();
    for (const std::string& path : AllPaths()) Engine::Get().LoadTemplate(path);
    // Loading is compared with the count taken after the white square was made, so any increase
    // would come from the templates.
    EXPECT_EQ(Shapes::BakeCount(), before);
    GameObject* a = Instantiate(Engine::Get().LoadTemplate("Maps/0"), {0, 0}, 0);
    int first = Shapes::BakeCount();
    EXPECT_GT(first, before);
    int drawn = 0;
    // Each renderer with a sprite adds 1. This shows that the instance really received its
    // pictures, and not just that something was baked.
    for (auto* r : a->GetComponentsInChildren<SpriteRenderer>()) drawn += static_cast<bool>(r->sprite);
    EXPECT_GT(drawn, 5);
    // The first instance still exists here, so this one must find every picture in the cache and
    // leave the count as it was.
    Instantiate(Engine::Get().LoadTemplate("Maps/0"), {0, 0}, 0);
    EXPECT_EQ(Shapes::BakeCount(), first);
}

// The arenas look different from each other: their skies and their baked pictures differ.
TEST_F(ArenaTest, ArenasHaveDistinctLooks) {
    std::set<std::string> skies;
    std::set<std::string> pictures;
    for (const std::string& path : ArenaTemplatePaths()) {
        GameObject* map = Instantiate(Engine::Get().LoadTemplate(path), {0, 0}, 0);
        auto* bg = map->ChildAt(7)->GetComponent<Background>();
        skies.insert(ToHtmlColor(bg->top) + ToHtmlColor(bg->bottom));
        std::string keys;
        // The keys of child 1's sprites are joined into one string for the arena. Two arenas would
        // clash only if they used the same pictures in the same order.
        for (auto* r : map->ChildAt(1)->GetComponentsInChildren<SpriteRenderer>()) keys += r->sprite.key() + ";";
        pictures.insert(keys);
        Destroy(map);
        Frame();
    }
    // A set drops duplicates, so its size equals the number of arenas only if no two of them are
    // alike.
    EXPECT_EQ(skies.size(), ArenaTemplatePaths().size());
    EXPECT_EQ(pictures.size(), ArenaTemplatePaths().size());
}

// Pictures for looking at by eye: TUMBRIX_ART_SHOTS=<folder> writes two boxers on every arena, at
// the start-of-match zoom and closer.
TEST_F(ArenaTest, ArenaPictures) {
    const char* dir = std::getenv("TUMBRIX_ART_SHOTS");
    if (!dir) GTEST_SKIP() << "set TUMBRIX_ART_SHOTS to write the pictures";
    ASSERT_TRUE(Renderer::Init(true, 2400, 1080, "art"));
    auto paths = AllPaths();
    for (size_t i = 0; i < paths.size(); ++i) {
        GameObject* map = Instantiate(Engine::Get().LoadTemplate(paths[i]), {0, 0}, 0);
        GameObject* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        auto* cam = camObj->AddComponent<Camera>();
        Vec2 l = map->ChildAt(0)->position(), r = map->ChildAt(2)->position();
        // Picks a different pair for each arena, wrapping at 44: arena 0 shows 0 and 20, arena 1
        // shows 7 and 27, and arena 4 shows 28 and 4. The two are 20 apart before wrapping, so a
        // boxer never meets its double.
        int a = static_cast<int>(i * 7 % 44), b = static_cast<int>((i * 7 + 20) % 44);
        GameObject* pl = BoxerArt::BuildStandingPreview(BoxerArt::SpritesFor(a), l, false);
        GameObject* pr = BoxerArt::BuildStandingPreview(BoxerArt::SpritesFor(b), r, true);
        Frame();
        camObj->SetPosition({0, 4});
        cam->orthographicSize = 33;
        Renderer::DrawScene();
        EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/arena" + std::to_string(i) + "_wide.png"));
        camObj->SetPosition({0, 5});
        cam->orthographicSize = 14;
        Renderer::DrawScene();
        EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/arena" + std::to_string(i) + "_close.png"));
        // The third picture swaps child 9 for child 10 and turns on the last child, tagged
        // MapBlack. All three are changed on the instance, which is destroyed below, so the next
        // arena starts from its own template.
        map->ChildAt(9)->SetActive(false);
        map->ChildAt(10)->SetActive(true);
        map->ChildAt(11)->SetActive(true);
        cam->orthographicSize = 20;
        // A frame is run so that the objects just switched are up to date before drawing.
        Frame();
        Renderer::DrawScene();
        EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/arena" + std::to_string(i) + "_soccer_black.png"));
        // The camera goes along with the arena and both boxers, since each round creates its own
        // and leftovers would show in the next picture.
        for (GameObject* o : {map, camObj, pl, pr}) Destroy(o);
        Frame();
    }
    Renderer::Shutdown();
}
