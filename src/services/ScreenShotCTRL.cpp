/*
 * Takes a picture of the arena a moment after a request, keeps the newest in
 * GameController::savedTexture2D, shows it on an end screen and shares it as a PNG. Awake
 * publishes three MatchHooks, so the match needs no direct reference to the component. A request
 * merely adds a timer; Update counts it down and asks the renderer, whose callback stores the
 * sprite. Preview and share read that stored sprite, so both return false until a capture has
 * finished. Counters kept at file level feed a report section and outlive the component.
 */
#include "services/ScreenShotCTRL.h"

#include "services/SDK_Manager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/Catalogue.h"
#include "app/GameController.h"
#include "app/ReportSections.h"
#include "save/GameData.h"
#include "match/InGameController.h"
#include "match/InMatchScreens.h"
#include "match/MatchHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Storage.h"
#include "platform/system/ShareSheet.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIKit.h"
#include "save/SaveData.h"

namespace {
// What the run did with photos, for the report.
struct Shared {
    std::string file, subject, text;
    int width, height;
};
struct Preview {
    std::string screen;
    float width, height;
};
// Awake does not clear this list, unlike g_captures and g_preview, so the shares of earlier
// matches stay in the report.
std::vector<Shared> g_shares;
std::optional<Preview> g_preview;
int g_captures = 0;

// Exists so that its initialiser registers the section during static initialisation, without a
// call from elsewhere. The inner lambda reads the globals when it is called, not when it is
// registered.
const bool g_reported = [] {
    ReportSections::Add("screenshots", [] {
        ReportSections::Json j;
        j["captures"] = g_captures;
        const Sprite& s = GameController::savedTexture2D;
        j["stored"] = s ? ReportSections::Json{{"width", s.width()}, {"height", s.height()}} : ReportSections::Json();
        j["preview"] = g_preview ? ReportSections::Json{{"screen", g_preview->screen},
                                                        {"width", g_preview->width},
                                                        {"height", g_preview->height}}
                                 : ReportSections::Json();
        j["shares"] = ReportSections::Json::array();
        for (const Shared& sh : g_shares)
            j["shares"].push_back({{"file", sh.file}, {"subject", sh.subject}, {"text", sh.text},
                                   {"width", sh.width}, {"height", sh.height}});
        return j;
    });
    return true;
}();

// Missing game data or a missing save counts as enabled; a loaded save decides for itself.
bool ScreenEnabled() {
    GameData* gd = GameData::instance;
    return !(gd && gd->CurrSaveData) || gd->CurrSaveData->screenEnabled();
}

// The end screen the photo goes on: the current match's progression.
std::string ScreenOfThisMatch() {
    // The flags are tested in this order and the first one set wins. With no GameData or no flag
    // set, the match counts as a quick match.
    const GameData* gd = GameData::instance;
    if (gd && gd->itIsStory) return "story";
    if (gd && gd->itIsNetLeagues) return "netLeagues";
    if (gd && gd->itIsMissions) return "missions";
    return "quickMatch";
}

// The picture of an end screen's picture block: its image named "Picture", at any depth.
GameObject* FindPicture(GameObject* block) {
    // Depth-first in child order, so a "Picture" nested in an earlier child wins over a direct
    // child further on. PhotoWindow is skipped because it is the card that the preview adds to the
    // block itself.
    if (!block) return nullptr;
    for (int i = 0; i < block->childCount(); ++i) {
        GameObject* c = block->ChildAt(i);
        if (!c || c->name() == "PhotoWindow") continue;
        if (c->name() == "Picture") return c;
        if (GameObject* deeper = FindPicture(c)) return deeper;
    }
    return nullptr;
}

// How a share went, on whichever screen is open.
void Say(const std::string& text, bool error) { SDK_Manager::Show(text, error); }
}  // namespace

void ScreenShotCTRL::Awake() {
    // A second component removes itself before touching the hooks, the stored photo or the
    // counters, which belong to the first.
    if (instance && instance != this) {
        Destroy(this);
        return;
    }
    instance = this;
    // A new arena is a new match: the last one's photo goes.
    GameController::savedTexture2D = Sprite{};
    g_captures = 0;
    g_preview.reset();
    // The hooks look up instance on each call rather than capturing this, so they hold no pointer
    // to a destroyed component.
    MatchHooks::TakeScreenShotNOW = [] {
        if (instance) instance->TakeScreenShotNOW();
    };
    MatchHooks::PreviewScreenShotOnUINOW = [](GameObject* block) {
        if (instance) instance->PreviewScreenShotOnUINOW(block);
    };
    MatchHooks::ShareScreenShotNOW = [] {
        if (instance) instance->ShareScreenShotNOW();
    };
}

void ScreenShotCTRL::OnDestroy() {
    // A duplicate rejected by Awake also ends here and must leave the live component's hooks in
    // place.
    if (instance != this) return;
    instance = nullptr;
    MatchHooks::TakeScreenShotNOW = nullptr;
    MatchHooks::PreviewScreenShotOnUINOW = nullptr;
    MatchHooks::ShareScreenShotNOW = nullptr;
}

void ScreenShotCTRL::TakeScreenShotNOW() {
    // The setting is read when the photo is requested; a wait that is already running goes on if
    // it changes.
    if (!ScreenEnabled()) return;
    // Each request has its own wait, so two punches 0.1 s apart lead to two captures.
    waits_.push_back(kCaptureDelay);
}

void ScreenShotCTRL::Update() {
    for (size_t i = 0; i < waits_.size();) {
        // With frames of 0.06 s, a wait of 0.2 goes 0.14, 0.08, 0.02, -0.04 and fires on the
        // fourth.
        waits_[i] -= Time::deltaTime;
        if (waits_[i] > 0) {
            ++i;
            continue;
        }
        // Erasing moves the next wait into slot i, so i is not advanced here; advancing it would
        // skip that wait for this frame.
        waits_.erase(waits_.begin() + static_cast<std::ptrdiff_t>(i));
        // The capture finishes while the frame draws; an arena gone by then drops it.
        Ref<ScreenShotCTRL> self(this);
        Renderer::RequestWorldCapture([self](const Sprite& shot) {
            ScreenShotCTRL* ctrl = self.get();
            if (!ctrl) return;
            // A failed read is logged and the previously stored photo stays.
            if (!shot) {
                OnError("the frame could not be read");
                return;
            }
            ctrl->OnScreenShot(shot);
        });
    }
}

void ScreenShotCTRL::OnScreenShot(const Sprite& texture) {
    GameController::savedTexture2D = texture;
    // Kept packed until the end screen shows it or it is shared: a whole frame's pixels otherwise.
    if (SpriteData* d = texture.data()) d->PackOnWorkers();
    // The member goes with the component, while g_captures keeps the count for the report until
    // the next arena's Awake sets it to zero.
    ++capturesThisMatch;
    ++g_captures;
    OnSuccess(fmt::format("{}x{}", texture.width(), texture.height()));
}

void ScreenShotCTRL::OnError(const std::string& message) { Log::Errorf("Error : {}", message); }
void ScreenShotCTRL::OnSuccess(const std::string& message) { Log::Debugf("Success : {}", message); }

Vec2 ScreenShotCTRL::PhotoSizeAt(int w, int h, float frameHeight) {
    // Zero or negative sizes give an empty size instead of a division by zero. As an example, 2400
    // x 1080 at a frame height of 220 gives 2400 / (1080 / 220), about 489 wide and 220 high.
    if (w <= 0 || h <= 0 || frameHeight <= 0) return {0, 0};
    return {static_cast<float>(w) / (static_cast<float>(h) / frameHeight), frameHeight};
}

bool ScreenShotCTRL::PreviewScreenShotOnUINOW(GameObject* pictureBlock) {
    const Sprite& stored = GameController::savedTexture2D;
    if (!stored || !pictureBlock) return false;
    // The screen's own picture (the portrait, or the mission's card) that the photo stands in for.
    GameObject* portrait = FindPicture(pictureBlock);
    if (!portrait) return false;
    m_mySprite = stored;
    // Whether the picture sits directly in the block tells the two layouts apart. It decides the
    // card's geometry and, further down, whether the picture or its whole frame is hidden.
    GameObject* frame = portrait->parent();
    // A card left by an earlier preview on this block is reused: its photo is replaced and no
    // second card is stacked on it.
    Ref<GameObject> window = pictureBlock->FindChild("PhotoWindow");
    if (!window) {
        // A landscape card where the picture stood, as tall as the picture's frame; it clips the
        // photo's sides. On the quick-match screen the picture is the frame; on the progressions'
        // screens the picture sits in a square well, and the card takes the block's width.
        Vec2 at{0, 22}, size{290, 220};
        if (frame == pictureBlock) {
            if (auto* rt = portrait->GetComponent<RectTransform>()) {
                at = rt->anchoredPosition;
                size = rt->sizeDelta;
            }
        } else if (auto* rt = frame->GetComponent<RectTransform>()) {
            const auto* block = pictureBlock->GetComponent<RectTransform>();
            at = rt->anchoredPosition;
            // A frame 220 wide in a block 600 wide gives a card of 570. Without a block rectangle
            // the second value is 0 and the frame's own width stands.
            size = {std::max(rt->sizeDelta.x, block ? block->sizeDelta.x - 30 : 0.0f), rt->sizeDelta.y};
        }
        GameObject* w = UIKit::Panel(pictureBlock, "PhotoWindow", {0.5f, 0.5f}, at, size, UIKit::Palette::Navy,
                                     UIKit::Palette::Navy);
        w->AddComponent<RectMask>();
        UIKit::MakeImage(w, "Photo", Sprite{}, {0.5f, 0.5f}, {0, 0}, size)->raycastTarget = false;
        window = Ref<GameObject>(w);
    }
    const auto* windowRect = window->GetComponent<RectTransform>();
    const float h = windowRect ? windowRect->sizeDelta.y : 220;
    // The height comes from the card and the width from the photo, so the photo may be wider than
    // the card. A 489-wide photo centred in a 290-wide card loses about 99 on each side to the
    // mask.
    const Vec2 size = PhotoSizeAt(m_mySprite.width(), m_mySprite.height(), h);
    GameObject* photo = window->FindChild("Photo").get();
    if (!photo) return false;
    if (auto* img = photo->GetComponent<Image>()) img->sprite = m_mySprite;
    if (auto* rt = photo->GetComponent<RectTransform>()) rt->Place({0.5f, 0.5f}, {0, 0}, size);
    (frame == pictureBlock ? portrait : frame)->SetActive(false);
    window->SetActive(true);
    pictureBlock->SetActive(true);
    _currUiImageForScreenshot = Ref<GameObject>(photo);
    g_preview = Preview{ScreenOfThisMatch(), size.x, size.y};
    return true;
}

std::string ScreenShotCTRL::ShareText() {
    std::string link;
    std::string bytes;
    const std::filesystem::path file = AuthoringDataFolder() / "links.json";
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && Storage::ReadWholeFile(file, bytes)) {
        // Parsing with exceptions off turns malformed text into a value that is not an object, so
        // it reaches the log line below instead of throwing.
        nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
        if (j.is_object() && j.contains("store") && j["store"].is_string()) link = j["store"].get<std::string>();
        else Log::Errorf("VESK| {}: no \"store\" address; the share text goes without a link", file.string());
    }
    return "Check my boxing skills! Link: " + link;
}

bool ScreenShotCTRL::ShareScreenShotNOW() {
    if (!GameController::savedTexture2D) {
        Say("No photo of this match to share", true);
        return false;
    }
    const std::filesystem::path folder = Storage::CacheFolder();
    const std::filesystem::path file = folder / kShareFileName;
    const std::filesystem::path temp = folder / (std::string(kShareFileName) + ".part");
    std::string error;
    std::error_code ec;
    SpriteData* data = GameController::savedTexture2D.data();
    // Written beside the old one and renamed over it, so a share never hands out half a picture.
    const bool written = Storage::EnsureFolder(folder) && data &&
                         WritePngFile(temp.string(), data->width, data->height, data->Pixels(), &error) &&
                         (std::filesystem::rename(temp, file, ec), !ec);
    // The chain above stops at the first step that fails. Only the PNG writer is given error, so a
    // folder or rename failure is reported with the general wording.
    if (!written) {
        // The overload with an error code does not throw when the temporary file was never
        // created.
        std::filesystem::remove(temp, ec);
        Log::Errorf("VESK| Sharing Screen Shot failed: {}", error.empty() ? "cannot write the picture" : error);
        Say("Could not save the photo: " + (error.empty() ? std::string("cannot write the picture") : error), true);
        return false;
    }
    const std::string text = ShareText();
    // Recorded before the sheet is called, so the report also lists shares that the sheet then
    // refuses.
    g_shares.push_back({file.string(), "Tumbrix 2", text, data->width, data->height});
    const ShareSheet::Result r = ShareSheet::Share({file.string(), "Tumbrix 2", text});
    Log::Debug("Sharing Screen Shot");
    if (!r.ok) {
        Say("The photo could not be shared: " + r.error, true);
        return false;
    }
    Say(r.folder.empty() ? std::string("Photo ready to share") : "Photo saved in " + r.folder.string(), false);
    return true;
}
