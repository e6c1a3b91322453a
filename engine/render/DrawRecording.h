#pragma once
// The draws of one frame into the main output, each with a copy of its vertices and indices, so that
// a later frame can be checked draw by draw against them and the draws can be submitted again. The
// buffers keep their capacity, so that after the first frames recording allocates nothing.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorn {

class DrawRecording {
  public:
    // What one submission draws: the texture (null: plain colours) with its stamp, the blend and the
    // geometry.
    struct Key {
        SDL_Texture* texture;
        uint64_t textureStamp;
        SDL_BlendMode mode;
        const std::vector<SDL_Vertex>& vertices;
        const std::vector<int>& indices;
    };

    size_t size() const { return draws_.size(); }
    void clear();
    // Keeps the first `count` draws.
    void truncate(size_t count);
    void add(const Key& draw);
    // Whether draw `i` is exactly `draw`, or exactly draw `j` of `other`.
    bool matches(size_t i, const Key& draw) const;
    bool matches(size_t i, const DrawRecording& other, size_t j) const;
    // The number of leading draws the two recordings share.
    size_t commonPrefix(const DrawRecording& other) const;
    // Becomes a copy of the first `count` draws of `other`.
    void assignPrefix(const DrawRecording& other, size_t count);
    // Submits draw `i` again; false (with SDL's error set) when SDL refuses it.
    bool submit(SDL_Renderer* renderer, size_t i) const;
    // One submission to SDL in `mode`; the texture's own blend goes back to plain alpha afterwards.
    static bool submit(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode,
                       const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

  private:
    struct Draw {
        SDL_Texture* texture;
        uint64_t textureStamp;
        SDL_BlendMode mode;
        size_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    bool same(const Draw& d, SDL_Texture* texture, uint64_t stamp, SDL_BlendMode mode,
              const SDL_Vertex* vertices, size_t vertexCount, const int* indices, size_t indexCount) const;

    std::vector<Draw> draws_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace vorn
