#pragma once
// The photo of the player's last punch. Each punch the player lands on the AI asks for a capture of
// what the arena camera sees 0.2 s of game time later (the controls and panels left out); the
// latest capture to finish is kept until the next match. A win's result screen shows it in its
// picture block and SHARE saves it as a PNG and hands it to the share sheet.
// One per arena, on the camera's object; it dies with the arena, while the photo itself stays in
// GameController::savedTexture2D until a new arena clears it.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

class ScreenShotCTRL : public ComponentOf<ScreenShotCTRL> {
public:
    static inline ScreenShotCTRL* instance = nullptr;
    static constexpr float kCaptureDelay = 0.2f;  // scaled seconds after the punch
    static constexpr const char* kShareFileName = "tumbrix-2-screenshot.png";

    Ref<GameObject> _currUiImageForScreenshot;
    Sprite m_mySprite;

    ScreenShotCTRL() = default;
    ScreenShotCTRL(const ScreenShotCTRL&) = default;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void TakeScreenShotNOW();
    void OnScreenShot(const Sprite& texture);
    static void OnError(const std::string& message);
    static void OnSuccess(const std::string& message);
    // Puts the stored photo in place of the end screen's picture (its "Picture" image) inside the
    // given picture block; false (nothing changed) without a photo, a block or that picture.
    bool PreviewScreenShotOnUINOW(GameObject* pictureBlock);
    // Writes the PNG and hands it to the share sheet, then says how it went on the arena.
    bool ShareScreenShotNOW();

    // Width and height of a photo of w x h shown at the frame height frameHeight, its shape kept.
    static Vec2 PhotoSizeAt(int w, int h, float frameHeight);
    // The share text: the boast and the store page.
    static std::string ShareText();

    int capturesThisMatch = 0;
    int pendingCaptures() const { return static_cast<int>(waits_.size()); }

private:
    std::vector<float> waits_;  // scaled seconds left before each requested capture
};
