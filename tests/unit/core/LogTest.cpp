/*
 * Nests two log captures to show that each collects the lines logged during its own lifetime, with
 * console output switched off meanwhile and on again at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using namespace Engine;

TEST(Log, CaptureKeepsLinesInOrderWithLevelsAndStopsWhenGone) {
    Log::SetConsoleEnabled(false);
    {
        LogCapture outer;
        Log::Info("one");
        {
            LogCapture inner;
            Log::Warning("two");
            // The inner capture began after "one", so it holds just "two", while the outer one
            // receives that line as well.
            EXPECT_EQ(inner.Lines().size(), 1u);
        }
        Log::Error("three");
        ASSERT_EQ(outer.Lines().size(), 3u);
        EXPECT_EQ(outer.Lines()[1].level, LogLevel::Warning);
        EXPECT_EQ(outer.Lines()[2].text, "three");
        // Count looks for text within the lines: "two" and "three" contain a t, "one" does not.
        EXPECT_EQ(outer.Count("t"), 2);
    }
    Log::SetConsoleEnabled(true);
}
