#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace se {

std::vector<std::filesystem::path> fontCandidates() {
    std::vector<std::filesystem::path> out;
    if (const char* env = std::getenv("SE_FONT"); env && *env) out.emplace_back(env);
    for (const char* p : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Medium.ttc",
                          "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                          "/usr/share/fonts/TTF/DejaVuSans.ttf"})
        out.emplace_back(p);
    return out;
}

Font::~Font() {
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

bool Font::open(std::string* notice) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            if (notice)
                *notice = std::string("school-escape: no text can be drawn: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    std::error_code ec;
    for (const auto& p : fontCandidates()) {
        if (!std::filesystem::exists(p, ec)) continue;
        font_ = TTF_OpenFont(p.string().c_str(), 32);
        if (!font_) continue;
        size_ = 32;
        path_ = p;
        const bool cjk = p.filename().string().find("CJK") != std::string::npos;
        if (!cjk && notice)
            *notice =
                "school-escape: the Japanese font (fonts-noto-cjk) is missing; Japanese texts may "
                "not show. "
                "Using " +
                p.string();
        return true;
    }
    if (notice)
        *notice =
            "school-escape: no font found (install fonts-noto-cjk or set SE_FONT); texts are not "
            "drawn";
    return false;
}

void Font::setSize(int px) {
    px = std::clamp(px, 4, 512);
    if (px == size_) return;
    TTF_SetFontSize(font_, px);
    size_ = px;
}

int Font::lineHeight(int px) {
    if (!font_) return px;
    setSize(px);
    return TTF_FontLineSkip(font_);
}

int Font::width(const std::string& s, int px) {
    if (!font_ || s.empty()) return 0;
    setSize(px);
    int w = 0, h = 0;
    TTF_SizeUTF8(font_, s.c_str(), &w, &h);
    return w;
}

std::vector<std::string> Font::lines(const std::string& s, int px, int maxWidth) {
    return breakLines(s, maxWidth, [&](const std::string& piece) { return width(piece, px); });
}

TextImage Font::render(const std::string& s, int px, int maxWidth, TextAlign align) {
    TextImage img;
    if (!font_ || s.empty()) return img;
    const auto ls = lines(s, px, maxWidth);
    const int skip = lineHeight(px);
    std::vector<SDL_Surface*> surfaces;
    for (const auto& l : ls) {
        SDL_Surface* rendered =
            l.empty() ? nullptr
                      : TTF_RenderUTF8_Blended(font_, l.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* rgba =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        surfaces.push_back(rgba);
        if (rgba) img.width = std::max(img.width, rgba->w);
    }
    img.height = skip * static_cast<int>(ls.size());
    if (img.width == 0 || img.height == 0) {
        for (auto* sf : surfaces)
            if (sf) SDL_FreeSurface(sf);
        return TextImage{};
    }
    img.rgba.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4,
                    0);
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        SDL_Surface* sf = surfaces[i];
        if (!sf) continue;
        const int dx = align == TextAlign::Left    ? 0
                       : align == TextAlign::Right ? img.width - sf->w
                                                   : (img.width - sf->w) / 2;
        const int top = static_cast<int>(i) * skip;
        const int rows = std::min(sf->h, img.height - top);
        for (int y = 0; y < rows; ++y) {
            const auto* src = static_cast<const std::uint8_t*>(sf->pixels) +
                              static_cast<std::ptrdiff_t>(y) * sf->pitch;
            std::uint8_t* dst = img.rgba.data() + (static_cast<std::size_t>(top + y) *
                                                       static_cast<std::size_t>(img.width) +
                                                   static_cast<std::size_t>(dx)) *
                                                      4;
            std::memcpy(dst, src, static_cast<std::size_t>(sf->w) * 4);
        }
        SDL_FreeSurface(sf);
    }
    return img;
}

}  // namespace se
