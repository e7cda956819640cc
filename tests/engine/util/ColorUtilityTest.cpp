/*
 * Runs a table of strings through ColorUtility::TryParseHtmlString and checks both its answer and
 * what it leaves in the output colour.
 */
#include <gtest/gtest.h>

#include "engine/util/ColorUtility.h"

using namespace engine;

TEST(ColorUtilityTest, ParsesHexColoursAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        bool ok;
        int r = 0, g = 0, b = 0, a = 0;
    };
    // Accepted are '#' and exactly six or eight hex digits of either case; six digits give an
    // alpha of 255.
    const Case cases[] = {
        {"#70D6FF", true, 0x70, 0xD6, 0xFF, 255},
        {"#BDECFF", true, 0xBD, 0xEC, 0xFF, 255},
        {"#bdecff", true, 0xBD, 0xEC, 0xFF, 255},
        {"#00000080", true, 0, 0, 0, 0x80},
        {"#FFFFFF00", true, 255, 255, 255, 0},
        {"", false},
        {"#", false},
        {"70D6FF", false},
        {"#70D6F", false},
        {"#70D6FF0", false},
        {"#70D6FF000", false},
        {"#GGD6FF", false},
        {"#70 6FF", false},
        {"red", false},
        {"#FFF", false},
        {" #70D6FF", false},
    };
    for (const Case& c : cases) {
        // No 8-bit channel gives 0.5 (it would be 127.5 / 255), so a leftover start value can't
        // pass for a parsed one.
        Color out(0.5f, 0.5f, 0.5f, 0.5f);
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f)) << c.text;
        } else {
            EXPECT_EQ(out, Color(0.5f, 0.5f, 0.5f, 0.5f)) << c.text;
        }
    }
}
