/*
 * Gathers the scene's texts for the lints that check them, each with a description of where it
 * stands, and splits UTF-8 into code points. A label yields an entry per language; strings the
 * content holds in a single form carry an empty language.
 */
#include "apps/school-escape/lint_strings.h"

namespace se {

namespace {

// A language left empty adds no entry, so a missing translation goes unreported here.
void addLabel(std::vector<ShownString>& out, const std::string& what, const content::Label& l) {
    if (!l.en.empty()) out.push_back({what + " (en)", l.en, "en"});
    if (!l.ja.empty()) out.push_back({what + " (ja)", l.ja, "ja"});
}

}  // namespace

std::vector<ShownString> shownStrings(const content::SceneDef& def) {
    std::vector<ShownString> out;
    for (const auto& [key, label] : def.texts) addLabel(out, "text \"" + key + "\"", label);
    for (const content::ObjectDef& o : def.objects) {
        addLabel(out, "label of \"" + o.name + "\"", o.label);
        addLabel(out, "description of \"" + o.name + "\"", o.description);
        // A screen element's text that names no text is shown as it is written.
        if (!o.ui.text.empty() && !def.texts.count(o.ui.text))
            out.push_back({"text of \"" + o.name + "\"", o.ui.text, ""});
    }
    for (const content::MaterialDef& m : def.materials)
        if (!m.label.empty()) out.push_back({"mark of material \"" + m.name + "\"", m.label, ""});
    for (const content::SpriteDef& s : def.sprites)
        if (!s.label.empty()) out.push_back({"label of sprite \"" + s.name + "\"", s.label, ""});
    return out;
}

std::vector<ShownString> wordsInFace(const content::SceneDef& def, content::WordFace face) {
    const char* name = face == content::WordFace::Chalk  ? "chalk"
                       : face == content::WordFace::Bold ? "bold"
                                                         : "print";
    std::vector<ShownString> out;
    // A word is a key into the scene's texts; one that names no text is skipped. The same word on
    // two sprites is listed for each, as the place differs.
    for (const content::SpriteDef& s : def.sprites)
        for (const content::DrawingWord& w : s.words)
            if (auto t = def.texts.find(w.text); w.face == face && t != def.texts.end())
                addLabel(
                    out,
                    std::string(name) + " word \"" + w.text + "\" on sprite \"" + s.name + "\"",
                    t->second);
    return out;
}

std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow. A stray continuation byte, or one of 0xF8 and
        // above, starts no character and gives -1.
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xE  ? 2
                          : (b >> 3) == 0x1E ? 3
                                             : -1;
        // Keeps the lead byte's payload bits; each following byte adds six. For C3 A9, 0x03
        // shifted by six and joined with 0x29 gives U+00E9.
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        // i + extra is the character's last byte, so a sequence cut off by the end of the string
        // is refused before it is read.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = (n & 0xC0) == 0x80;
            c = (c << 6) | (n & 0x3F);
        }
        // A malformed sequence gives U+FFFD and moves on by one byte, so what follows is still
        // decoded: C3 41 gives U+FFFD, then "A".
        out.push_back(ok ? c : U'\uFFFD');
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

}  // namespace se
