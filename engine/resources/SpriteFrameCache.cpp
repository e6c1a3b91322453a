/*
 * Turns atlas property lists into named sprite frames that share one texture.
 * addSpriteFramesWithFile() parses the XML, checks the format, gets the texture from TextureCache,
 * and then has readFrame() check and build each frame. The small readers above it report a missing
 * or mistyped value instead of guessing, so one bad frame can be skipped while the rest load. Two
 * pieces of state go together: the map of frames and the set of files already loaded, which makes
 * a repeated load return early.
 */
#include "engine/resources/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/resources/TextureCache.h"

namespace vorn {
namespace {

// The value element that follows <key>name</key> in a plist <dict>.
pugi::xml_node dictValue(pugi::xml_node dict, const char* key) {
    // In a plist dict, keys and values are siblings in turn. pugixml's default parsing drops
    // comments and blank text, so the next sibling is the value element.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string_view(k.text().get()) == key) return k.next_sibling();
    // A null node has an empty name, so the type checks in the callers fail without a separate
    // null test.
    return {};
}

// Every number in a plist geometry string such as "{{1,2},{3,4}}"; nothing when anything else is there.
std::vector<float> numbersIn(const char* text) {
    std::vector<float> out;
    const char* p = text;
    while (*p) {
        // Braces and commas are only separators here and nesting is not checked: "{{1,2},{3,4}}"
        // and "1 2 3 4" both give four numbers.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof consumed nothing, so this character starts no number. The empty result then fails
        // the count check in readNumbers().
        if (end == p) return {};
        out.push_back(v);
        p = end;
    }
    return out;
}

// Succeeds only for a <string> with exactly `count` finite numbers. `out` may be partly written on
// failure, so callers use it only after true.
bool readNumbers(pugi::xml_node dict, const char* key, size_t count, float* out) {
    pugi::xml_node v = dictValue(dict, key);
    if (std::string_view(v.name()) != "string") return false;
    std::vector<float> n = numbersIn(v.text().get());
    if (n.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        // strtof accepts "nan" and "inf", and a nan would pass the range comparisons in
        // readFrame(), as every comparison with it is false.
        if (!std::isfinite(n[i])) return false;
        out[i] = n[i];
    }
    return true;
}

bool readBool(pugi::xml_node dict, const char* key) {
    return std::string_view(dictValue(dict, key).name()) == "true";
}

int readInteger(pugi::xml_node dict, const char* key, int fallback) {
    pugi::xml_node v = dictValue(dict, key);
    return std::string_view(v.name()) == "integer" ? v.text().as_int(fallback) : fallback;
}

// The key names of one group of format versions, which let readFrame() follow a single path for
// all of them.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* sourceSize;
    const char* rotated;
};
// Version 3 renamed the keys; versions 1 and 2 share them (1 has no rotation).
constexpr FrameKeys kKeys2{"frame", "offset", "sourceSize", "rotated"};
constexpr FrameKeys kKeys3{"textureRect", "spriteOffset", "spriteSourceSize", "textureRotated"};

RefPtr<SpriteFrame> readFrame(pugi::xml_node dict, int format, const RefPtr<Texture>& texture) {
    const FrameKeys& keys = format == 3 ? kKeys3 : kKeys2;
    float r[4], o[2], s[2];
    // The arrays start uninitialised; this chain returns unless all three were filled.
    if (!readNumbers(dict, keys.rect, 4, r) || !readNumbers(dict, keys.offset, 2, o) ||
        !readNumbers(dict, keys.sourceSize, 2, s))
        return nullptr;
    if (format == 3) {
        // The rectangle's size is spelt out separately; the rect key's own size may be absent or stale.
        float size[2];
        if (readNumbers(dict, "spriteSize", 2, size)) r[2] = size[0], r[3] = size[1];
    }
    bool rotated = format >= 2 && readBool(dict, keys.rotated);
    // The offset is left out of this test because it is relative to a centre and may be negative.
    if (r[0] < 0 || r[1] < 0 || r[2] < 0 || r[3] < 0 || s[0] < 0 || s[1] < 0) return nullptr;
    // As stored in the texture, a rotated frame is turned on its side.
    float w = rotated ? r[3] : r[2], h = rotated ? r[2] : r[3];
    // The bounds use the size as stored. In a texture 512 wide, a 100 x 40 frame at x = 460 would
    // end at 560 upright and be refused, but ends at 500 when rotated.
    if (r[0] + w > float(texture->width()) || r[1] + h > float(texture->height())) return nullptr;
    return make<SpriteFrame>(texture, Rect(r[0], r[1], r[2], r[3]), rotated, Vec2(o[0], o[1]),
                             Size(s[0], s[1]));
}

std::string textureNameFor(const std::string& plistName, pugi::xml_node metadata) {
    pugi::xml_node v = dictValue(metadata, "textureFileName");
    std::string file = std::string_view(v.name()) == "string" ? v.text().get() : "";
    if (file.empty()) {
        // "ui/hero.plist" becomes "ui/hero.png". Without a dot, find_last_of() gives npos,
        // substr() keeps the whole name and ".png" is appended.
        size_t dot = plistName.find_last_of('.');
        return plistName.substr(0, dot) + ".png";
    }
    return FileUtils::directoryOf(plistName) + file;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::get() {
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    if (isFileLoaded(plistName)) return true;
    std::optional<std::string> text = FileUtils::get().readText(plistName);
    if (!text) {
        log("frames: cannot load the atlas \"%s\"", plistName.c_str());
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed) {
        log("frames: \"%s\" is not a property list: %s", plistName.c_str(), parsed.description());
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    pugi::xml_node metadata = dictValue(root, "metadata");
    if (std::string_view(frames.name()) != "dict") {
        log("frames: \"%s\" has no \"frames\" dictionary", plistName.c_str());
        return false;
    }
    // A missing or non-integer format reads as -1 and is refused by the range check below.
    int format = readInteger(metadata, "format", -1);
    if (format < 1 || format > 3) {
        log("frames: \"%s\" has atlas format %d, which is not supported (1 to 3 are)", plistName.c_str(),
            format);
        return false;
    }
    std::string textureName = textureNameFor(plistName, metadata);
    // Loaded before the frames because readFrame() checks each rectangle against the texture's
    // size. Each frame then holds its own reference to it.
    RefPtr<Texture> texture = TextureCache::get().addImage(textureName);
    if (!texture) {
        log("frames: the atlas \"%s\" has no texture \"%s\"", plistName.c_str(), textureName.c_str());
        return false;
    }
    int added = 0;
    // Stepping by "key" passes over the values; each value is taken as the sibling right after its
    // key.
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        std::string name = key.text().get();
        pugi::xml_node dict = key.next_sibling();
        RefPtr<SpriteFrame> frame =
            std::string_view(dict.name()) == "dict" ? readFrame(dict, format, texture) : nullptr;
        if (!frame || name.empty()) {
            log("frames: skipped the malformed frame \"%s\" of \"%s\"", name.c_str(), plistName.c_str());
            continue;
        }
        // Passes a copy of the reference, since `frame` is needed again for the aliases.
        addSpriteFrame(frame, name);
        ++added;
        if (format != 3) continue;
        // Aliases are extra map entries for the same SpriteFrame object, so name() still gives the
        // main name whichever one was looked up. Without an "aliases" array the node is null and
        // the loop does not run.
        pugi::xml_node aliases = dictValue(dict, "aliases");
        for (pugi::xml_node alias = aliases.child("string"); alias; alias = alias.next_sibling("string"))
            frames_[alias.text().get()] = frame;
    }
    loadedFiles_.insert(plistName);
    return added > 0;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    if (!frame) return;
    // The name is stored in the frame itself, so adding one frame object under a second name
    // changes what name() returns for both entries.
    frame->setName(name);
    frames_[name] = std::move(frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed; removing or replacing the entry may free the frame.
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The atlas still counts as loaded, so asking for its file again does not bring this frame
    // back.
    frames_.erase(name);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
    // Cleared together with the frames; otherwise addSpriteFramesWithFile() would take the files
    // for loaded and return without adding anything.
    loadedFiles_.clear();
}

}  // namespace vorn
