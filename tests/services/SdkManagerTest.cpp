// Messages reach whichever screen is open, and a screen that has gone no longer counts.
#include <gtest/gtest.h>

#include "menus/MenuFixture.h"
#include "platform/ui/Text.h"
#include "services/SDK_Manager.h"

namespace {
class SdkManagerTest : public MenuFixture {};

TEST_F(SdkManagerTest, MessagesGoToTheOpenMenuAndNowhereOnceItHasGone) {
    SDK_Manager::CreateIfMissing();
    ASSERT_NE(SDK_Manager::instance, nullptr);
    SDK_Manager::Show("before any screen", true);
    OpenMenu();
    ASSERT_EQ(SDK_Manager::instance->m_MainUICtrl.get(), menu) << "the menu registers as it starts";
    SDK_Manager::Show("Photo saved", false);
    ASSERT_TRUE(menu->OopsMsgText);
    EXPECT_EQ(menu->OopsMsgText->text(), "Photo saved");
    Engine::Get().LoadSceneNow("Arena_Scene");  // an empty arena: no match controller
    RunFrames(2);
    SDK_Manager::Show("after the menu", true);

    const auto& m = SDK_Manager::instance->messages;
    ASSERT_EQ(m.size(), 3u);
    EXPECT_FALSE(m[0].shownOn);
    ASSERT_TRUE(m[1].shownOn);
    EXPECT_EQ(*m[1].shownOn, "Main_Scene");
    EXPECT_FALSE(m[1].error);
    EXPECT_FALSE(m[2].shownOn) << "a controller whose scene is gone counts as absent";
    EXPECT_TRUE(m[2].error);
}
}  // namespace
