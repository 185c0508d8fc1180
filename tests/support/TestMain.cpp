// Entry point of the test binary: a quiet, headless, repeatable environment for every test.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

int main(int argc, char** argv) {
    setenv("LC_ALL", "C", 1);
    std::setlocale(LC_ALL, "C");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("TUMBRIX_TEST_DATA", TUMBRIX_SOURCE_DIR "/data", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
