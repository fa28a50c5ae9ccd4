// The script language's numbers: a number that does not fit the value it
// sets is a malformed line, not a value wrapped round into another one.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "platform/script.h"

using namespace platform;

namespace {

class ScriptNumbers : public ::testing::Test {
protected:
    void SetUp() override { script_reset(); }
};

TEST_F(ScriptNumbers, OutOfRangeAndOddNumbersAreMalformed) {
    const char* const lines[] = {
        "click 4294967306 20",        // would wrap round to x = 10
        "click 10 -2147483649",
        "press 2147483648 5 left",
        "move 1 99999999999999999999",
        "wait 4294967295",            // would wrap round to -1 tick: time running back
        "answer 4294967297",          // would wrap round to button 1
        "menu 4294967406",            // would wrap round to 110, "Ende"
        "screen 4294967936 480",      // would wrap round to 640
        "memory 9223372036854775808",
        "disk -1",
        "fault -1",
        "fault 4294967297",           // would wrap round to the first operation
        "fault",
        "click +-5 20",
        "click ++5 20",
        "click + 20",
        "click 0x10 20",
        "click 10.5 20",
        "wait 1e3",
    };
    for (const char* line : lines) {
        script_reset();
        std::string error;
        EXPECT_FALSE(script_load(std::string(line) + "\n", error)) << line;
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
        EXPECT_EQ(script_pending(), 0) << line;
    }
}

TEST_F(ScriptNumbers, LargestValuesAndAPlusSignAreKept) {
    std::string error;
    ASSERT_TRUE(script_load("screen +800 600\n"
                            "memory 9223372036854775807\n"
                            "click +2147483647 -2147483648 right\n"
                            "wait 2147483647\n",
                            error))
        << error;
    EXPECT_EQ(screen_size().width, 800);
    Event e = wait_event();  // runs the memory line, then delivers the press
    EXPECT_EQ(free_memory_bytes(), int64_t(9223372036854775807));
    EXPECT_EQ(e.kind, EventKind::mouse_press);
    EXPECT_EQ(e.x, 2147483647);
    EXPECT_EQ(e.y, -2147483647 - 1);
    EXPECT_EQ(wait_event().kind, EventKind::mouse_release);

    // The longest wait moves the clock on by 2147483647 ticks of 55 ms.
    const int64_t before = tick_count_ms();
    EXPECT_THROW(wait_event(), ScriptExhausted);
    EXPECT_EQ(tick_count_ms() - before, int64_t(2147483647) * tick_ms);
}

}  // namespace
