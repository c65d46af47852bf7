/*
 * Selects the offscreen display before GoogleMock starts and the tests run.
 */
#include <gmock/gmock.h>

#include "platform/windowing/message_loop.h"

int main(int argc, char** argv) {
    platform::UseOffscreenDisplay();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
