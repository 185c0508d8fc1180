/*
 * Turns a glove or foot contact into a hit reaction, and makes the default effects for it.
 * OnCollisionEnter2D filters the contact by tag and by the opponent's itIsKick, then runs the face
 * change, the report to the match, the effects and the push in that order. Effects come from the
 * component's own fields or else from templates registered at first use. The hit words are drawn
 * from stroke lists into sprites kept in one cache shared by all heads; Update fills it bit by bit
 * and DefaultWords completes it on demand. Start has to run before the first contact, because it
 * derives the tags, the push and the floor plane from itIsLeft and the game mode.
 */
#include "match/HeadController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "app/GameController.h"
#include "fighters/BoxerRig.h"
#include "match/InGameController.h"
#include "match/MatchHooks.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Shapes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UIKit.h"

namespace {
using GM = GameController::GameMode;

// Types 0 to 6 count as early. With no hook installed the answer is false, as it is for a negative
// type.
bool EarlyTutorialRuns() {
    if (!MatchHooks::RunningTutorialType) return false;
    const int t = MatchHooks::RunningTutorialType();
    return t >= 0 && t <= 6;
}

// Without a GameController the mode reads as CrazyMode, so Start then adds neither a leg tag nor
// the soccer collider.
GM CurrentMode() { return GameController::instance ? GameController::instance->_GameMode : GM::CrazyMode; }

// ----------------------------------------------------------------------------- hit words
// Chunky comic letters drawn as strokes: every glyph is a list of segments in a cell one unit
// high (y up); curves are short polylines.
struct Stroke {
    // The two ends may coincide: SegmentDistance then measures to a point, which gives a round
    // dot.
    Vec2 a, b;
};
struct Glyph {
    // The pen moves on by this width plus a gap, so it has to cover the strokes or neighbouring
    // letters come closer together.
    float width;
    std::vector<Stroke> strokes;
};

// Appends an elliptic arc as a chain of steps segments. Angles are in degrees with y up, so a
// falling range runs clockwise: 90 to -90 in 10 steps bulges to the right in pieces of 18 degrees.
void Arc(std::vector<Stroke>& out, Vec2 c, Vec2 r, float fromDeg, float toDeg, int steps = 10) {
    Vec2 prev{c.x + r.x * std::cos(fromDeg * kDeg2Rad), c.y + r.y * std::sin(fromDeg * kDeg2Rad)};
    for (int i = 1; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kDeg2Rad;
        Vec2 p{c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)};
        out.push_back({prev, p});
        prev = p;
    }
}

// Knows just the capitals used by WordStyles and the exclamation mark. Another character falls to
// the default case: no strokes and a width of 0.3, so it shows as a blank. A new word with a new
// letter needs its glyph here first.
Glyph GlyphFor(char ch) {
    Glyph g{0.6f, {}};
    auto& s = g.strokes;
    switch (ch) {
        case 'A': s = {{{0, 0}, {0.3f, 1}}, {{0.3f, 1}, {0.6f, 0}}, {{0.13f, 0.36f}, {0.47f, 0.36f}}}; break;
        case 'B':
            s = {{{0, 0}, {0, 1}}, {{0, 1}, {0.3f, 1}}, {{0.3f, 0.52f}, {0, 0.52f}}, {{0, 0.52f}, {0.32f, 0.52f}},
                 {{0.32f, 0}, {0, 0}}};
            // The bowls meet at the middle bar: the upper spans 0.76 ± 0.24, which is 0.52 to 1,
            // and the lower 0.26 ± 0.26, which is 0 to 0.52.
            Arc(s, {0.3f, 0.76f}, {0.24f, 0.24f}, 90, -90);
            Arc(s, {0.32f, 0.26f}, {0.26f, 0.26f}, 90, -90);
            break;
        case 'C': Arc(s, {0.32f, 0.5f}, {0.3f, 0.5f}, 45, 315, 14); break;
        case 'G':
            // The arc ends at 330 degrees, at x = 0.32 + 0.3 * 0.866 = 0.58 and y = 0.5 - 0.25 =
            // 0.25, exactly where the next stroke starts.
            Arc(s, {0.32f, 0.5f}, {0.3f, 0.5f}, 45, 330, 14);
            s.push_back({{0.58f, 0.25f}, {0.6f, 0.45f}});
            s.push_back({{0.6f, 0.45f}, {0.36f, 0.45f}});
            break;
        case 'H': s = {{{0, 0}, {0, 1}}, {{0.6f, 0}, {0.6f, 1}}, {{0, 0.5f}, {0.6f, 0.5f}}}; break;
        case 'K': s = {{{0, 0}, {0, 1}}, {{0.6f, 1}, {0, 0.42f}}, {{0.2f, 0.6f}, {0.6f, 0}}}; break;
        case 'M':
            g.width = 0.72f;
            s = {{{0, 0}, {0, 1}}, {{0, 1}, {0.36f, 0.42f}}, {{0.36f, 0.42f}, {0.72f, 1}}, {{0.72f, 1}, {0.72f, 0}}};
            break;
        case 'N': s = {{{0, 0}, {0, 1}}, {{0, 1}, {0.6f, 0}}, {{0.6f, 0}, {0.6f, 1}}}; break;
        case 'O': Arc(s, {0.32f, 0.5f}, {0.32f, 0.5f}, 0, 360, 20); g.width = 0.64f; break;
        case 'P':
            s = {{{0, 0}, {0, 1}}, {{0, 1}, {0.32f, 1}}, {{0.32f, 0.46f}, {0, 0.46f}}};
            Arc(s, {0.32f, 0.73f}, {0.27f, 0.27f}, 90, -90);
            break;
        case 'S':
            // Both arcs touch (0.3, 0.5): the upper one ends there at 270 degrees and the lower
            // one starts there at 90, so the curve has no break.
            Arc(s, {0.3f, 0.75f}, {0.28f, 0.25f}, 25, 270, 12);
            Arc(s, {0.3f, 0.25f}, {0.28f, 0.25f}, 90, -155, 12);
            break;
        case 'U':
            s = {{{0, 1}, {0, 0.32f}}, {{0.6f, 0.32f}, {0.6f, 1}}};
            Arc(s, {0.3f, 0.32f}, {0.3f, 0.32f}, 180, 360, 12);
            break;
        case 'W':
            g.width = 0.84f;
            s = {{{0, 1}, {0.16f, 0}}, {{0.16f, 0}, {0.42f, 0.62f}}, {{0.42f, 0.62f}, {0.68f, 0}}, {{0.68f, 0}, {0.84f, 1}}};
            break;
        case '!':
            g.width = 0.1f;
            // The second stroke has no length and becomes the dot.
            s = {{{0.05f, 1}, {0.05f, 0.36f}}, {{0.05f, 0.04f}, {0.05f, 0.04f}}};
            break;
        default: g.width = 0.3f; break;
    }
    return g;
}

// Projects p onto the segment and clamps the foot to its ends, which rounds the stroke caps. For a
// = (0,0), b = (10,0), p = (13,4) the raw h of 1.3 becomes 1 and the distance is 5. A segment
// without length takes h = 0, which avoids dividing by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    float bb = ba.x * ba.x + ba.y * ba.y;
    float h = bb > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / bb, 0.0f, 1.0f) : 0.0f;
    float dx = pa.x - ba.x * h, dy = pa.y - ba.y * h;
    return std::sqrt(dx * dx + dy * dy);
}

// Lays the letters out in units of letter height, converts them to pixels and passes a paint
// function on to Shapes. For "POW!" the pen ends at 2.18 of widths plus 3 gaps of 0.34 = 3.2, so
// the picture is 408 by 203 pixels. The word must not be empty, since the last gap is taken off
// unconditionally.
Sprite BakeWord(const std::string& word, Color top, Color bottom, Color burst) {
    const float H = 86;            // letter height in pixels
    // Used as the radius around a stroke's centre line, so the drawn line is twice this thick: 2 *
    // 12.9 = 25.8 pixels.
    const float stroke = 0.15f * H;
    const float gap = 0.34f;       // between letters, in letter heights
    const float slant = 0.18f;     // italic lean
    std::vector<Stroke> all;
    float pen = 0;
    for (char ch : word) {
        Glyph g = GlyphFor(ch);
        for (auto& st : g.strokes) all.push_back({{st.a.x + pen, st.a.y}, {st.b.x + pen, st.b.y}});
        pen += g.width + gap;
    }
    pen -= gap;
    const float margin = 46;
    const int w = static_cast<int>(pen * H + slant * H + 2 * margin + 2 * stroke);
    const int h = static_cast<int>(H + 2 * margin + 2 * stroke);
    // Letter cell (0,0) bottom-left sits here, in picture pixels (y down).
    const float ox = margin + stroke, oy = h - margin - stroke;
    for (auto& st : all) {
        // Leans and flips in one step: a point at the top of a letter moves right by 0.18 * 86 =
        // 15.5 pixels, one on the baseline stays, and y turns from up to down. From here on the
        // strokes are in picture pixels.
        for (Vec2* p : {&st.a, &st.b}) *p = {ox + (p->x + slant * p->y) * H, oy - p->y * H};
    }
    // Painted when first drawn, from what is measured here.
    auto paint = [all = std::move(all), w, h, stroke, top, bottom, burst](ShapeBaker& baker) {
    // A spiky burst behind the word: an ellipse whose radius rises to a spike n times around.
    const int n = 14;
    const Vec2 c{w * 0.5f, h * 0.5f};
    const float rx = w * 0.5f - 4, ry = h * 0.5f - 4;
    // Works in coordinates where the ellipse has radius 1; the outline swings between 0.68 and 1.
    // The last factor brings the result roughly back to pixels, negative inside, as the outline
    // width needs.
    auto burstSdf = [c, rx, ry, n](Vec2 p) {
        const float qx = (p.x - c.x) / rx, qy = (p.y - c.y) / ry;
        const float len = std::sqrt(qx * qx + qy * qy);
        // atan2 jumps by a full turn on the left side, which changes t by n. As n is a whole
        // number, the fraction taken below stays the same and no seam shows.
        float t = (std::atan2(qy, qx) / (2 * kPi)) * n + 0.2f;
        t -= std::floor(t);
        const float tri = std::abs(2 * t - 1);  // 1 at a spike's tip, 0 between two spikes
        const float r = 0.68f + 0.32f * tri;
        return (len - r) * std::min(rx, ry) * 0.9f;
    };
    ShapeStyle bs;
    bs.fill = burst;
    bs.gradient = GradientKind::Radial;
    bs.fill2 = UIKit::Darker(burst, 0.8f);
    bs.outline = 5;
    bs.outlineColor = Color::RGB8(34, 38, 72);
    // The burst goes down first so that the letters, drawn by the later Shape call, lie on top of
    // it.
    baker.Shape(burstSdf, {c.x - rx, c.y - ry}, {c.x + rx, c.y + ry}, bs);
    ShapeStyle ls;
    ls.fill = top;
    ls.gradient = GradientKind::Vertical;
    ls.fill2 = bottom;
    ls.outline = 7;
    ls.outlineColor = Color::RGB8(34, 38, 72);
    ls.gloss = 0.2f;
    ls.shadowBlur = 5;
    ls.shadowOffset = {4, 5};
    // Strokes sorted into vertical bands, so each pixel measures only the strokes near it.
    const float reach = stroke + 12;  // outline, shadow and anti-aliasing around a stroke
    const float band = 8;
    const int bands = w / static_cast<int>(band) + 1;
    // Held through a shared pointer, so copies of the distance function share one table.
    auto nearStrokes = std::make_shared<std::vector<std::vector<Stroke>>>(bands);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (auto& st : all) {
        const float x0 = std::min(st.a.x, st.b.x) - reach, x1 = std::max(st.a.x, st.b.x) + reach;
        // A stroke is filed under each band its widened extent touches. A vertical stroke at x =
        // 100 with a reach of 24.9 covers 75.1 to 124.9 and goes into bands 9 to 15. With a
        // smaller reach, outlines and shadows would be cut off at band borders.
        for (int b = std::max(0, static_cast<int>(x0 / band)); b <= std::min(bands - 1, static_cast<int>(x1 / band)); ++b)
            (*nearStrokes)[b].push_back(st);
        lo = {std::min(lo.x, x0), std::min({lo.y, st.a.y - reach, st.b.y - reach})};
        hi = {std::max(hi.x, x1), std::max({hi.y, st.a.y + reach, st.b.y + reach})};
    }
    auto sdf = [nearStrokes, stroke, band, bands](Vec2 p) {
        const int b = std::clamp(static_cast<int>(p.x / band), 0, bands - 1);
        // A band without strokes keeps this value, which reads as far outside the letters.
        float d = 1e3f;
        for (auto& st : (*nearStrokes)[b]) d = std::min(d, SegmentDistance(p, st.a, st.b));
        return d - stroke;
    };
    baker.Shape(sdf, lo, hi, ls);
    };
    // The key carries the word but not its colours, so each word should have one style; WordStyles
    // lists each text once.
    const std::string key = "hitword:" + word;
    return Shapes::Painted(key, w, h, {64, {0.5f, 0.5f}}, std::move(paint));
}

// Leaves an existing registration alone, so the Default...FX functions can be called on each hit.
void RegisterOnce(const char* path, const std::function<void(GameObject*)>& build) {
    Engine& e = Engine::Get();
    if (!e.HasTemplate(path)) e.RegisterTemplate(path, build);
}
}  // namespace

// ----------------------------------------------------------------------------- effects

namespace {
struct WordStyle {
    const char* text;
    Color top, bottom, burst;
};
// The order matters: the sprite at index n of WordCache is baked from entry n here.
const std::vector<WordStyle>& WordStyles() {
    const Color yellow = Color::RGB8(255, 236, 80), orange = Color::RGB8(255, 140, 30);
    const Color white = Color::RGB8(255, 255, 255), sky = Color::RGB8(120, 210, 255);
    static const std::vector<WordStyle> list = {
        {"POW!", yellow, orange, Color::RGB8(236, 72, 84)},    {"BAM!", white, sky, Color::RGB8(255, 156, 36)},
        {"WHAM!", yellow, orange, Color::RGB8(150, 96, 226)}, {"BOOM!", white, yellow, Color::RGB8(236, 72, 84)},
        {"SMASH!", yellow, orange, Color::RGB8(48, 160, 240)}, {"BANG!", white, sky, Color::RGB8(236, 72, 84)},
        {"OUCH!", yellow, orange, Color::RGB8(92, 200, 72)},  {"KAPOW!", white, yellow, Color::RGB8(255, 156, 36)},
    };
    return list;
}
std::vector<Sprite>& WordCache() {
    static std::vector<Sprite> words;
    return words;
}
// Bakes the next word of the list; false once all are baked.
bool BakeNextWord() {
    auto& words = WordCache();
    const auto& styles = WordStyles();
    // The cache size doubles as the progress mark, so Update and DefaultWords can take turns
    // without baking a word twice.
    if (words.size() >= styles.size()) return false;
    const WordStyle& w = styles[words.size()];
    words.push_back(BakeWord(w.text, w.top, w.bottom, w.burst));
    return true;
}
}  // namespace

// A hit that comes before Update has finished bakes the remaining words at once, so the caller
// gets the full list.
const std::vector<Sprite>& HeadController::DefaultWords() {
    while (BakeNextWord()) {
    }
    return WordCache();
}

void HeadController::Update() {
    // The words are baked one per frame while the match starts, so no frame waits for all of them.
    static uint64_t lastBakeFrame = ~0ull;
    // The frame mark is shared by all heads, so two fighters still bake one word per frame between
    // them and the 8 words take 8 frames. A head with its own wordFXs does not bake.
    if (wordFXs.empty() && lastBakeFrame != Time::frameCount && WordCache().size() < WordStyles().size()) {
        lastBakeFrame = Time::frameCount;
        BakeNextWord();
    }
}

GameObject* HeadController::DefaultBloodFX() {
    RegisterOnce("FX/HitBlood", [](GameObject* root) {
        auto* p = root->AddComponent<ParticleBurst>();
        p->count = 34;
        p->speedMin = 5;
        p->speedMax = 13;
        // Just a starting value: SpawnBlood sets the direction on each instance.
        p->direction = 180;
        p->spread = 70;
        p->gravity = 30;
        p->lifetimeMin = 2.5f;
        // Has to stay below the 4 s after which SpawnBlood destroys the effect, or drops would
        // vanish abruptly.
        p->lifetimeMax = 3.8f;
        p->sizeStart = 0.55f;
        p->sizeEnd = 0.3f;
        p->useFloor = true;
        p->floorY = -3.2f;
        p->bounce = 0.1f;
        p->floorFriction = 8;
        p->startColors = {Color::RGB8(200, 16, 30), Color::RGB8(160, 8, 20), Color::RGB8(230, 40, 50)};
        p->colorOverLife = {Color::white, Color::white, Color::white, Color::white.WithAlpha(0)};
        p->sortingLayerName = "FX";
        p->sortingOrder = 5;
    });
    return Engine::Get().LoadTemplate("FX/HitBlood");
}

GameObject* HeadController::DefaultSparklesFX() {
    RegisterOnce("FX/HitSparkles", [](GameObject* root) {
        auto* p = root->AddComponent<ParticleBurst>();
        p->count = 16;
        p->speedMin = 4;
        p->speedMax = 10;
        p->spread = 360;
        p->gravity = 0;
        p->drag = 4;
        p->lifetimeMin = 0.35f;
        // Kept under the 1 s after which PlayHitEffects removes the sparkles.
        p->lifetimeMax = 0.8f;
        p->sizeStart = 1.1f;
        p->sizeEnd = 0.2f;
        p->spin = 360;
        ShapeStyle st;
        st.fill = Color::RGB8(255, 250, 200);
        st.gradient = GradientKind::Radial;
        st.fill2 = Color::RGB8(255, 200, 40);
        p->sprite = Shapes::Star(24, 9, st, 48);
        p->startColors = {Color::white, Color::RGB8(255, 240, 150), Color::RGB8(255, 255, 255)};
        p->colorOverLife = {Color::white, Color::white, Color::white.WithAlpha(0)};
        p->sortingLayerName = "FX";
        p->sortingOrder = 20;
    });
    return Engine::Get().LoadTemplate("FX/HitSparkles");
}

GameObject* HeadController::DefaultWordFX() {
    RegisterOnce("FX/HitWord", [](GameObject* root) {
        auto* sr = root->AddComponent<SpriteRenderer>();
        sr->sortingLayerName = "FX";
        sr->sortingOrder = 30;
        // Pops in, floats up a little and fades.
        static std::shared_ptr<AnimatorController> ctrl = [] {
            // The word is invisible from frame 118 of 120, in time for its removal after 2 s in
            // PlayHitEffects. The controller is static, so all words share one clip.
            auto clip = AnimationClip::Make("Pop", 120, 60, ClipEnd::Hold);
            clip->KeyScale("", 0, {0.2f, 0.2f}, Ease::OutBack)
                .KeyScale("", 12, {1.15f, 1.15f}, Ease::InOutQuad)
                .KeyScale("", 20, {1, 1})
                .KeyRotation("", 0, -12, Ease::OutBack)
                .KeyRotation("", 14, 4, Ease::InOutQuad)
                .KeyRotation("", 30, 0)
                .KeyAlpha("", 0, 1)
                .KeyAlpha("", 85, 1, Ease::InQuad)
                .KeyAlpha("", 118, 0);
            auto c = std::make_shared<AnimatorController>();
            c->AddState("Pop", clip);
            return c;
        }();
        root->AddComponent<Animator>()->controller = ctrl;
    });
    return Engine::Get().LoadTemplate("FX/HitWord");
}

// Direction is in degrees: 0 is right, 90 up, 180 left. A custom template without a ParticleBurst
// is still spawned and destroyed, just without these settings.
void HeadController::SpawnBlood(Vec2 point, float direction) {
    GameObject* tpl = bloodParticleFX ? bloodParticleFX.get() : DefaultBloodFX();
    if (!tpl) return;
    GameObject* fx = Instantiate(tpl, point, 0);
    if (auto* p = fx->GetComponent<ParticleBurst>()) {
        // Direction and floor are set before Play, so that the burst starts with them.
        p->direction = direction;
        if (m_levelPlane) {
            p->useFloor = true;
            p->floorObject = m_levelPlane;
        }
        p->Play();
    }
    Destroy(fx, 4.0f);
}

void HeadController::PlayHitEffects(Vec2 point) {
    // Blood sprays away from the blow, onto the floor plane.
    SpawnBlood(point, itIsLeft ? 180.0f : 0.0f);

    const std::vector<Sprite>& words = wordFXs.empty() ? DefaultWords() : wordFXs;
    GameObject* wordTpl = hitWordsFX ? hitWordsFX.get() : DefaultWordFX();
    if (wordTpl && !words.empty()) {
        const Vec2 head = gameObject()->position();
        // Places the word behind the struck head, away from the opponent: a left head at (-6, 1)
        // gives (-10, 3).
        const Vec2 at{head.x + (itIsLeft ? -4.0f : 4.0f), head.y + 2.0f};
        GameObject* word = Instantiate(wordTpl, at, 0);
        // The index needs Range to leave out its upper bound. The default template has no sprite
        // of its own, so the word is chosen here for each hit.
        if (auto* sr = word->GetComponent<SpriteRenderer>()) sr->sprite = words[Random::Range(0, static_cast<int>(words.size()))];
        Destroy(word, 2.0f);
    }
    if (GameController* gc = GameController::instance) {
        gc->PlaySound(GameController::SoundType::HitDetected);
        gc->PlaySound(GameController::SoundType::VoiceCompliments);
    }
    GameObject* sparkTpl = hitSparklesFX ? hitSparklesFX.get() : DefaultSparklesFX();
    if (sparkTpl) {
        GameObject* s = Instantiate(sparkTpl, point, 0);
        Destroy(s, 1.0f);
    }
}

void HeadController::BloodyBathFX() {
    // Relies on the rig's child order, with the body as child 1; without it the sprays start at
    // the head.
    GameObject* body = gameObject()->parent() ? gameObject()->parent()->ChildAt(1) : nullptr;
    const Vec2 at = body ? body->position() : gameObject()->position();
    for (float dir : {90.0f, 150.0f, 30.0f}) SpawnBlood(at, dir);
}

// ----------------------------------------------------------------------------- detector

void HeadController::Awake() {
    // A body assigned beforehand is kept.
    if (!m_rb2d) m_rb2d = Ref<Rigidbody2D>(gameObject()->GetComponent<Rigidbody2D>());
}

// Object references have to be remapped so that a copy works with its own parts and not with those
// of its source. A new Ref field belongs in this list too.
void HeadController::OnCloned(const CloneMap& map) {
    bloodParticleFX = map.Remap(bloodParticleFX);
    hitWordsFX = map.Remap(hitWordsFX);
    hitSparklesFX = map.Remap(hitSparklesFX);
    m_rb2d = map.Remap(m_rb2d);
    m_levelPlane = map.Remap(m_levelPlane);
}

void HeadController::Start() {
    // The shared blood effect replaces the one from the template, except in tutorial types 0 to 6.
    if (!EarlyTutorialRuns() && GameController::instance && GameController::instance->BloodFXForAllBoxers)
        bloodParticleFX = GameController::instance->BloodFXForAllBoxers;
    m_opponentHandTag = itIsLeft ? "RightBoxerHand" : "LeftBoxerHand";
    // The push leads away from the opponent: with a power of 300 the left fighter gets -300 and
    // the right one +300. The value in the header is overwritten here.
    m_forceDirection = itIsLeft ? Vec2{-m_forcePower, 0} : Vec2{m_forcePower, 0};
    const GM mode = CurrentMode();
    m_opponentLegTag = "none";
    if (mode == GM::KickMode || mode == GM::SoccerMode) m_opponentLegTag = itIsLeft ? "RightBoxerLeg" : "LeftBoxerLeg";
    if (mode == GM::SoccerMode) {
        // The ball bounces off heads.
        if (GameObject* face = gameObject()->ChildAt(0)) {
            auto* box = face->AddComponent<BoxCollider2D>();
            box->SetSize({3, 3});
            face->SetLayer(Layers::SoccerBody);
        }
    }
    m_levelPlane = FindByName("Level_Line");
    // Both heads set the same height, and it equals the blood's default floorY.
    if (m_levelPlane) m_levelPlane->SetPosition({0, -3.2f});
}

void HeadController::OnCollisionEnter2D(const Collision2D& collision) {
    if (bloodFxShown) return;
    bloodFxShown = true;
    GameObject* other = collision.gameObject.get();
    if (!other) return;
    if (!other->CompareTag(m_opponentHandTag) && !other->CompareTag(m_opponentLegTag)) return;
    // The blow's state lives on the opponent's rig at the root, not on the glove that touched.
    GameObject* otherRoot = collision.root ? collision.root.get() : other->root();
    BoxerRig* opponent = otherRoot ? otherRoot->GetComponent<BoxerRig>() : nullptr;
    if (!opponent || !opponent->itIsKick) return;
    // Uses the blow up, so the same punch cannot count again after the head has separated and
    // touched once more.
    opponent->itIsKick = false;

    ShowHitFace();
    // The side passed on is that of the fighter who was hit, not of the one who struck.
    if (InGameController* igc = InGameController::instance) igc->HitDetected(itIsLeft, 10);
    PlayHitEffects(collision.point);
    if (m_rb2d) m_rb2d->AddRelativeForce(m_forceDirection, ForceMode2D::Impulse);
}

// Needs the rig on the direct parent, and does nothing if a sprite is missing. The hit face stays
// until other code sets the sprite again.
void HeadController::ShowHitFace() {
    GameObject* root = gameObject()->parent();
    BoxerRig* own = root ? root->GetComponent<BoxerRig>() : nullptr;
    if (own && own->currentHeadSprite && own->kickedHeadSprite) own->currentHeadSprite->sprite = own->kickedHeadSprite;
}

void HeadController::OnCollisionExit2D(const Collision2D&) { bloodFxShown = false; }
