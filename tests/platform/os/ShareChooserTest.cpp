/*
 * Checks that sharing through the clipboard puts the message there unchanged, Cyrillic letters and
 * link included, and leaves out the title.
 */
#include "platform/os/ShareChooser.h"

#include <gtest/gtest.h>

#include "platform/os/Clipboard.h"

namespace glyphora {
namespace {

TEST(ClipboardShareChooser, CopiesTheMessageAndNotTheTitle) {
    MemoryClipboard clipboard;
    ClipboardShareChooser chooser(clipboard);

    EXPECT_TRUE(chooser.Share("Share with friends", "Did you know? Бобры строят плотины. https://x/"));

    EXPECT_EQ(clipboard.GetText(), "Did you know? Бобры строят плотины. https://x/");
}

}  // namespace
}  // namespace glyphora
