// Fonts: FreeType opens the face and HarfBuzz shapes over it, as the text of every form does; the
// input is the font file. A face that cannot be read is refused; one that can is laid out with
// Latin, kerning pairs, Chinese, marks, wrapping and sprite tags, and must give finite geometry.
#include <cmath>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/sdl/text/TextLayout.h"

namespace {

bool Finite(const platform::sdl::TextLayoutResult& result) {
    if (!std::isfinite(result.width) || !std::isfinite(result.height))
        return false;
    for (const auto& quad : result.quads)
        for (const auto& corner : quad.corners)
            if (!std::isfinite(corner.x) || !std::isfinite(corner.y))
                return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    const auto path = fuzz::ScratchFolder() / "font.ttf";
    fuzz::WriteFile(path, fuzz::AsText(data, size));
    std::string error;
    auto font = platform::sdl::FontAtlas::CreateFromFile(path.string(), 0, error);
    if (!font)
        return 0;
    const engine::Rect box{0, 0, 300, 200};
    for (const char* text :
         {"AV To WA", "Hello, frimbles!\nCoins 1,250", "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c",
          "e\xcc\x81 a\xcc\x88 fi ffl", "<sprite=3> x2 <sprite=1023>", "\xff\xfe broken \xc3"}) {
        for (bool wrap : {false, true}) {
            const auto result =
                font->Layout(text, 24, box, engine::TextAlign::MiddleCenter, wrap, engine::Color::White());
            if (!Finite(result))
                __builtin_trap();
        }
        (void)font->CountMissingGlyphs(text);
    }
    if (!std::isfinite(font->LineHeight(24)))
        __builtin_trap();
    return 0;
}
