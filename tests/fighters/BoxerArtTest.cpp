/*
 * Checks the pictures BoxerArt makes for each catalogue boxer and for the dummy: their sizes and
 * pivots, that they differ from one another, when they are baked, and what a faulty look falls
 * back to. Sprites are compared by a hash of their pixels or by equality, and baking is followed
 * through the counter in Shapes, read before and after a call. The log is shared state as well, so
 * tests that read it clear it first. The last test asserts little and writes PNG files for a
 * person to look at.
 */
#include "fighters/BoxerArt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/Catalogue.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

// Folds in one byte at a time by xor and then multiply, wrapping at 64 bits, so the order of the
// bytes matters as well as their values. The width and height are not mixed in. A sprite without
// data gives 0, so two such sprites would count as equal and fail the checks for difference.
uint64_t PixelHash(const Sprite& s) {
    uint64_t h = 1469598103934665603ull;
    if (!s.data()) return 0;
    for (uint8_t b : s.data()->Pixels()) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Share of the picture's pixels that are not transparent.
float Coverage(const Sprite& s) {
    // An empty sprite counts as not covered at all, which also keeps a zero width out of the
    // division below.
    if (!s.data() || s.width() == 0) return 0;
    const auto& px = s.data()->Pixels();
    size_t n = 0;
    // Pixels are four bytes each with alpha last, hence the start at 3 and the step of 4. An alpha
    // of 20 or less counts as transparent, so a faint soft edge does not add to the share.
    for (size_t i = 3; i < px.size(); i += 4) n += px[i] > 20;
    return static_cast<float>(n) / static_cast<float>(s.width() * s.height());
}

class BoxerArtTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BoxerArt::ResetForTests();
    }
};

// Parsed on the first call and then kept for the whole process, so the tests share one catalogue
// and the references they take from it stay valid.
const BoxerCatalogue& Catalogue() {
    static BoxerCatalogue c = LoadBoxerCatalogue(AuthoringDataFolder() / "boxers.json");
    return c;
}

}  // namespace

// Every catalogue boxer has a full set of pictures, at the sizes the rig's segments expect, with
// four different faces. The catalogue is baked in four parts that can run side by side.
class BoxerArtShard : public BoxerArtTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoxerArtShard, EveryCatalogueBoxerBakesAFullSet) {
    const int n = static_cast<int>(Catalogue().boxers.size());
    ASSERT_GE(n, 40);
    // Each shard starts at its own parameter and takes every fourth boxer: shard 1 checks ids 1,
    // 5, 9 and so on. The id doubles as the index into the catalogue.
    for (int id = GetParam(); id < n; id += 4) {
        const BoxerSprites& s = BoxerArt::SpritesFor(id);
        SCOPED_TRACE(Catalogue().boxers[static_cast<size_t>(id)].naming.boxerName);
        for (const Sprite* sp : {&s.headIdle, &s.headKicking, &s.headKicked, &s.headDead, &s.torso, &s.upperArm,
                                 &s.forearm, &s.leg, &s.foot, &s.shadow, &s.icon, &s.iconFace})
            ASSERT_TRUE(static_cast<bool>(*sp));
        // Segment fit (world units): the picture covers the segment with a small margin.
        EXPECT_NEAR(s.torso.worldSize().x, 4.2f, 0.3f);
        EXPECT_NEAR(s.torso.worldSize().y, 6.8f, 0.3f);
        EXPECT_NEAR(s.upperArm.worldSize().x, 3.1f, 0.2f);
        EXPECT_NEAR(s.leg.worldSize().y, 3.9f, 0.2f);
        EXPECT_NEAR(s.foot.worldSize().x, 2.3f, 0.2f);
        // The head picture is pivoted on the head's centre, the same for every face.
        Vec2 hs = s.headIdle.worldSize();
        // The pivot is a fraction of the picture, so multiplying by the world size gives its
        // distance from the edge in world units. A pivot of 0.5, for instance, would need a
        // picture 6.4 units wide to land on 3.2.
        EXPECT_NEAR(s.headIdle.pivot().x * hs.x, 3.2f, 0.01f);
        EXPECT_NEAR(s.headIdle.pivot().y * hs.y, 3.2f, 0.01f);
        EXPECT_EQ(s.headDead.width(), s.headIdle.width());
        EXPECT_EQ(s.headDead.pivot().y, s.headIdle.pivot().y);
        // Pictures are drawn, not empty.
        EXPECT_GT(Coverage(s.headIdle), 0.2f);
        EXPECT_GT(Coverage(s.torso), 0.4f);
        EXPECT_GT(Coverage(s.icon), 0.5f);
        // A set drops repeats, so two equal faces would leave fewer than four entries.
        std::set<uint64_t> four{PixelHash(s.headIdle), PixelHash(s.headKicking), PixelHash(s.headKicked),
                                PixelHash(s.headDead)};
        EXPECT_EQ(four.size(), 4u);
    }
}
// Range leaves out its end, giving 0, 1, 2 and 3. The count has to match the step in the test's
// loop, or some boxers would be skipped or baked twice.
INSTANTIATE_TEST_SUITE_P(Catalogue, BoxerArtShard, ::testing::Range(0, 4));

// No two boxers share a look, a portrait or a face, and the shipped looks are complete.
TEST_F(BoxerArtTest, EveryCatalogueBoxerLooksDifferent) {
    const int n = static_cast<int>(Catalogue().boxers.size());
    Log::ClearRecent();
    std::set<std::string> looks;
    std::set<uint64_t> icons, faces;
    for (int id = 0; id < n; ++id) {
        // Each set must end up as large as the catalogue: a single shared look or picture would
        // leave it at n - 1.
        looks.insert(BoxerArt::LookFor(id).Key());
        icons.insert(PixelHash(BoxerArt::IconFor(id)));
        faces.insert(PixelHash(BoxerArt::IconFaceFor(id)));
    }
    EXPECT_EQ(looks.size(), static_cast<size_t>(n));
    EXPECT_EQ(icons.size(), static_cast<size_t>(n));
    EXPECT_EQ(faces.size(), static_cast<size_t>(n));
    // The log was cleared before the loop, so a line with this text can only come from reading or
    // drawing the looks above.
    for (const std::string& line : Log::Recent()) EXPECT_EQ(line.find("Boxer look"), std::string::npos) << line;
}

TEST_F(BoxerArtTest, PicturesAreBakedOnceAndOnlyWhenAskedFor) {
    Shapes::ClearCache();
    int before = Shapes::BakeCount();
    BoxerArt::LookFor(3);
    EXPECT_EQ(Shapes::BakeCount(), before);  // reading a look bakes nothing
    const BoxerSprites& a = BoxerArt::SpritesFor(3);
    int after = Shapes::BakeCount();
    EXPECT_GT(after, before);
    const BoxerSprites& b = BoxerArt::SpritesFor(3);
    // Compares addresses, not contents: the second call must hand back the very same stored set,
    // and the unchanged count below shows that nothing was drawn again.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Shapes::BakeCount(), after);
    EXPECT_TRUE(a.headIdle == b.headIdle);
}

// A menu that lists every boxer bakes only their portraits, and the rig later gets the very same.
TEST_F(BoxerArtTest, IconsBakeAloneAndMatchTheFullSet) {
    Shapes::ClearCache();
    int before = Shapes::BakeCount();
    const Sprite& icon = BoxerArt::IconFor(5);
    const Sprite& face = BoxerArt::IconFaceFor(5);
    // Exactly one bake for the portrait and one for the face. A higher count would mean that
    // asking for an icon also draws other parts of the boxer.
    EXPECT_EQ(Shapes::BakeCount(), before + 2);
    EXPECT_EQ(icon.width(), kBoxerIconPixels);
    // Both references were taken before the full set was asked for, so they have to stay valid
    // while SpritesFor stores its pictures.
    EXPECT_TRUE(icon == BoxerArt::SpritesFor(5).icon);
    EXPECT_TRUE(face == BoxerArt::SpritesFor(5).iconFace);
    EXPECT_FALSE(icon == BoxerArt::IconFor(6));
}

TEST_F(BoxerArtTest, DummyHasItsOwnPictures) {
    const BoxerSprites& d = BoxerArt::DummySprites();
    const BoxerSprites& b = BoxerArt::SpritesFor(0);
    ASSERT_TRUE(static_cast<bool>(d.headIdle));
    ASSERT_TRUE(static_cast<bool>(d.icon));
    EXPECT_NE(PixelHash(d.headIdle), PixelHash(b.headIdle));
    EXPECT_NE(PixelHash(d.torso), PixelHash(b.torso));
    // The dummy's set is kept too: a second request returns the same object.
    EXPECT_EQ(&d, &BoxerArt::DummySprites());
}

// A broken look never stops the game: each bad member falls back to its default, logged with the
// boxer's name.
TEST_F(BoxerArtTest, BrokenLookFallsBackAndNamesTheBoxer) {
    struct Case {
        const char* json;
        const char* logged;  // empty: nothing logged
    };
    // Each entry breaks one thing, apart from the last, which is sound and must log nothing. It
    // has no hairColor, so a bald look does not need one. The first entry has to stay the one with
    // the bad skin, because the end of the test picks it by index.
    const Case cases[] = {
        {R"({"skin": 7, "hair": "short", "hairColor": "#000000", "shorts": "#ff0000", "gloves": "#ff0000", "shoes": "#000000"})",
         "\"skin\" is malformed"},
        {R"({"skin": "#ffcc99", "hair": "dreadlocks", "hairColor": "#000000", "shorts": "#ff0000", "gloves": "#ff0000", "shoes": "#000000"})",
         "\"hair\" is malformed"},
        {R"({"skin": "#ffcc99", "hair": "short", "hairColor": "#000000", "gloves": "#ff0000", "shoes": "#000000"})",
         "no \"shorts\""},
        {R"({"skin": "#ffcc99", "hair": "bald", "shorts": "#ff0000", "gloves": "#ff0000", "shoes": "#000000", "details": ["tattoo", "wings"]})",
         "unknown detail \"wings\""},
        {R"({"skin": "#ffcc99", "hair": "bald", "shorts": "#ff0000", "gloves": "#ff0000", "shoes": "#000000", "details": "tattoo"})",
         "\"details\" is malformed"},
        {R"({"skin": "#ffcc99", "hair": "bald", "shorts": "#ff0000", "gloves": "#ff0000", "shoes": "#000000", "pattern": "zigzag"})",
         "\"pattern\" is malformed"},
        {R"([1, 2])", "is not an object"},
        {R"({"skin": "#ffcc99", "hair": "bald", "shorts": "#ff0000", "gloves": "#ff0000", "shoes": "#000000"})", ""},
    };
    // An empty object yields the default for each member. Whatever this parse logs is dropped by
    // the clear at the top of each pass.
    const BoxerLook defaults = ParseBoxerLook(nlohmann::json::object({}), true, "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Log::ClearRecent();
        BoxerLook l = ParseBoxerLook(nlohmann::json::parse(c.json), true, "Test Boxer");
        if (*c.logged) {
            EXPECT_TRUE(Log::Contains(c.logged));
            EXPECT_TRUE(Log::Contains("VESK| Boxer look of \"Test Boxer\""));
        } else {
            EXPECT_TRUE(Log::Recent().empty());
        }
        // The sex comes from the argument and not from the JSON, so it holds even for the entry
        // that is an array.
        EXPECT_EQ(l.male, true);
        // The rest of the look is still read.
        if (std::string(c.json).find("[\"tattoo\"") != std::string::npos) {
            // The search text includes the opening bracket, so it matches only the entry with a
            // list of details. There the unknown "wings" must not cost the boxer the valid
            // "tattoo" beside it.
            EXPECT_TRUE(l.Has(LookDetail::Tattoo));
        }
        // And it still bakes.
        BoxerSprites s = BoxerArt::Bake(l, std::string("broken:") + std::to_string(&c - cases));
        // The bake key ends in the entry's index, found by pointer difference, so the looks get
        // the keys broken:0 to broken:7 and none shares a key with another.
        EXPECT_TRUE(static_cast<bool>(s.headDead));
    }
    Log::ClearRecent();
    BoxerLook badSkin = ParseBoxerLook(nlohmann::json::parse(cases[0].json), true, "Test Boxer");
    EXPECT_TRUE(badSkin.skin == defaults.skin);
}

TEST_F(BoxerArtTest, UnknownIdGetsTheDefaultLookAndIsLogged) {
    Log::ClearRecent();
    // This relies on the catalogue having no boxer 999. The caller still gets a usable set, not a
    // null or an exception.
    const BoxerSprites& s = BoxerArt::SpritesFor(999);
    EXPECT_TRUE(static_cast<bool>(s.headIdle));
    EXPECT_TRUE(Log::Contains("VESK| Boxer look: no boxer with id 999"));
}

// Pictures for looking at by eye: TUMBRIX_ART_SHOTS=<folder> writes a lineup of every portrait and
// every face set.
TEST_F(BoxerArtTest, LineupPictures) {
    const char* dir = std::getenv("TUMBRIX_ART_SHOTS");
    if (!dir) GTEST_SKIP() << "set TUMBRIX_ART_SHOTS to write the pictures";
    ASSERT_TRUE(Renderer::Init(true, 2400, 1080, "art"));
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Color::RGB8(60, 64, 80);
    cam->orthographicSize = 5.4f;
    const int n = static_cast<int>(Catalogue().boxers.size());
    // Portraits: 11 per row, 4 rows.
    std::vector<GameObject*> made;
    for (int id = 0; id < n; ++id) {
        GameObject* o = GameObject::Create("icon");
        // The remainder gives the column and the quotient the row: id 12 is column 1, row 1, at x
        // = -9.8 + 1.96 = -7.84 and y = 3.9 - 2.6 = 1.3. Four rows hold 44 boxers.
        o->SetPosition({-9.8f + (id % 11) * 1.96f, 3.9f - (id / 11) * 2.6f});
        o->SetLocalScale({0.75f, 0.75f});
        o->AddComponent<SpriteRenderer>()->sprite = BoxerArt::SpritesFor(id).icon;
        made.push_back(o);
    }
    Renderer::DrawScene();
    EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/icons.png"));
    // The scene is reused for the next picture, so these objects have to go first. Their pointers
    // must not be used afterwards, which is why each section starts by clearing the list.
    for (auto* o : made) Destroy(o);
    Frame();
    // Faces: for a group of boxers, the four heads and the icon face side by side.
    for (int page = 0; page * 8 < n; ++page) {
        made.clear();
        cam->orthographicSize = 20;
        // Eight boxers to a page, with the second condition cutting the last one short: 42 boxers
        // would give pages 0 to 5, the last holding ids 40 and 41.
        for (int k = 0; k < 8 && page * 8 + k < n; ++k) {
            const BoxerSprites& s = BoxerArt::SpritesFor(page * 8 + k);
            const Sprite* heads[] = {&s.headIdle, &s.headKicking, &s.headKicked, &s.headDead};
            for (int f = 0; f < 4; ++f) {
                GameObject* o = GameObject::Create("head");
                // Each boxer gets a block 10 units wide with the heads two by two. Boxer 1's
                // fourth head (k = 1, f = 3) lands at x = -38 + 10 + 4.6 = -23.4 and y = 13 - 5.6
                // = 7.4.
                o->SetPosition({-38.0f + k * 10.0f + (f % 2) * 4.6f, 13.0f - (f / 2) * 5.6f});
                o->SetLocalScale({0.72f, 0.72f});
                o->AddComponent<SpriteRenderer>()->sprite = *heads[f];
                made.push_back(o);
            }
            GameObject* p = BoxerArt::BuildStandingPreview(s, {-36.0f + k * 10.0f, -9.0f}, false);
            made.push_back(p);
        }
        Renderer::DrawScene();
        EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/faces" + std::to_string(page) + ".png"));
        for (auto* o : made) Destroy(o);
        Frame();
    }
    {
        // Close-up of a few heads, at the size of the end-of-round zoom.
        made.clear();
        cam->orthographicSize = 6;
        // The ids need to exist in the catalogue, since an unknown one would draw the default look
        // instead.
        const int ids[] = {0, 12, 23, 40, 1, 19, 27, 34};
        for (int k = 0; k < 8; ++k) {
            GameObject* o = GameObject::Create("head");
            o->SetPosition({-10.5f + (k % 4) * 7.0f, 2.8f - (k / 4) * 6.0f});
            o->SetLocalScale({0.8f, 0.8f});
            const BoxerSprites& bs = BoxerArt::SpritesFor(ids[k]);
            const Sprite* faces[] = {&bs.headIdle, &bs.headKicking, &bs.headKicked, &bs.headDead};
            // Adding k / 4 shifts the second row by one face: the first row shows faces 0, 1, 2, 3
            // and the second 1, 2, 3, 0, so no column repeats an expression.
            o->AddComponent<SpriteRenderer>()->sprite = *faces[(k + k / 4) % 4];
            made.push_back(o);
        }
        Renderer::DrawScene();
        EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/closeup.png"));
        for (auto* o : made) Destroy(o);
        Frame();
    }
    {
        made.clear();
        const BoxerSprites& d = BoxerArt::DummySprites();
        made.push_back(BoxerArt::BuildStandingPreview(d, {0, -5}, true));
        Renderer::DrawScene();
        EXPECT_TRUE(Renderer::SavePNG(std::string(dir) + "/dummy.png"));
    }
    // The saves above use EXPECT, which carries on after a failure, so a picture that cannot be
    // written does not keep the renderer from being shut down.
    Renderer::Shutdown();
}
