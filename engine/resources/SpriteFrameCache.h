#pragma once
// Named sprite frames, mostly from atlas property lists (the common "frames" + "metadata" format,
// versions 1 to 3). Frames stay registered until removed: clearing cached data leaves them alone.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/resources/SpriteFrame.h"

namespace vorn {

class SpriteFrameCache {
  public:
    static SpriteFrameCache& get();

    // Loads every frame of the atlas `plistName` (a name of the asset pack). Its texture is the
    // metadata's "textureFileName" beside the plist (or the plist's own name with ".png"). A missing or
    // unreadable file, an unknown format or a missing texture add nothing; a frame with bad values is
    // skipped alone. Each problem gives a log line. Loading the same file again does nothing.
    bool addSpriteFramesWithFile(const std::string& plistName);
    bool isFileLoaded(const std::string& plistName) const { return loadedFiles_.count(plistName) > 0; }

    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    // Null when unknown; the caller logs, as only it knows whether that matters.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    size_t frameCount() const { return frames_.size(); }

  private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> loadedFiles_;
};

}  // namespace vorn
