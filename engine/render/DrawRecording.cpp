/*
 * Stores each draw as a small record pointing into two flat arrays shared by the whole recording,
 * one of vertices and one of indices. Draws are only appended or cut from the end, so their ranges
 * lie end to end from offset zero, and the end of the last kept draw is also where both arrays are
 * cut. Index values stay relative to their own draw's first vertex, because submission passes a
 * pointer to that vertex. Textures are held as plain pointers and not owned, so they must still
 * exist when a draw is submitted again.
 */
#include "engine/render/DrawRecording.h"

#include <algorithm>
#include <cstring>

namespace vorn {

void DrawRecording::clear() {
    truncate(0);
}

void DrawRecording::truncate(size_t count) {
    if (count >= draws_.size()) return;
    if (count == 0) {
        draws_.clear();
        vertices_.clear();
        indices_.clear();
        return;
    }
    // With draws of 4 and 6 vertices, keeping one leaves 0 + 4 = 4 vertices.
    const Draw& last = draws_[count - 1];
    vertices_.resize(last.firstVertex + last.vertexCount);
    indices_.resize(last.firstIndex + last.indexCount);
    draws_.resize(count);
}

void DrawRecording::add(const Key& draw) {
    // The array sizes are this draw's starting offsets, so the record must be pushed before its
    // geometry is appended.
    draws_.push_back({draw.texture, draw.textureStamp, draw.mode, vertices_.size(), draw.vertices.size(),
                      indices_.size(), draw.indices.size()});
    vertices_.insert(vertices_.end(), draw.vertices.begin(), draw.vertices.end());
    indices_.insert(indices_.end(), draw.indices.begin(), draw.indices.end());
}

// Counts are compared before the bytes, so memcmp never runs over ranges of different lengths. The
// stamp is checked beside the pointer: an equal pointer with another stamp is a different draw.
bool DrawRecording::same(const Draw& d, SDL_Texture* texture, uint64_t stamp, SDL_BlendMode mode,
                         const SDL_Vertex* vertices, size_t vertexCount, const int* indices,
                         size_t indexCount) const {
    // Byte for byte: the software rasteriser's result depends on every bit of a coordinate.
    return d.texture == texture && d.textureStamp == stamp && d.mode == mode &&
           d.vertexCount == vertexCount && d.indexCount == indexCount &&
           std::memcmp(&vertices_[d.firstVertex], vertices, vertexCount * sizeof(SDL_Vertex)) == 0 &&
           std::memcmp(&indices_[d.firstIndex], indices, indexCount * sizeof(int)) == 0;
}

bool DrawRecording::matches(size_t i, const Key& draw) const {
    return i < draws_.size() &&
           same(draws_[i], draw.texture, draw.textureStamp, draw.mode, draw.vertices.data(),
                draw.vertices.size(), draw.indices.data(), draw.indices.size());
}

// Offsets are left out of the comparison, since equal draws may lie at different places in the two
// recordings.
bool DrawRecording::matches(size_t i, const DrawRecording& other, size_t j) const {
    if (i >= draws_.size() || j >= other.draws_.size()) return false;
    const Draw& o = other.draws_[j];
    return same(draws_[i], o.texture, o.textureStamp, o.mode, &other.vertices_[o.firstVertex], o.vertexCount,
                &other.indices_[o.firstIndex], o.indexCount);
}

// Stops at the first difference: A B C against A X C gives 1, although the third draws agree.
size_t DrawRecording::commonPrefix(const DrawRecording& other) const {
    size_t n = 0, limit = std::min(size(), other.size());
    while (n < limit && matches(n, other, n)) ++n;
    return n;
}

void DrawRecording::assignPrefix(const DrawRecording& other, size_t count) {
    count = std::min(count, other.size());
    draws_.assign(other.draws_.begin(), other.draws_.begin() + long(count));
    // A prefix starts at offset zero in both recordings, so the copied offsets stay right
    // unchanged. The test for zero keeps back() from being called on an empty list.
    size_t vertexEnd = count ? draws_.back().firstVertex + draws_.back().vertexCount : 0;
    size_t indexEnd = count ? draws_.back().firstIndex + draws_.back().indexCount : 0;
    vertices_.assign(other.vertices_.begin(), other.vertices_.begin() + long(vertexEnd));
    indices_.assign(other.indices_.begin(), other.indices_.begin() + long(indexEnd));
}

// Unlike matches, this does not check `i`, which must be below size().
bool DrawRecording::submit(SDL_Renderer* renderer, size_t i) const {
    const Draw& d = draws_[i];
    return submit(renderer, d.texture, d.mode, &vertices_[d.firstVertex], int(d.vertexCount),
                  &indices_[d.firstIndex], int(d.indexCount));
}

bool DrawRecording::submit(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode,
                           const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    // SDL takes the blend from the texture when there is one, and otherwise from the renderer's
    // draw blend mode.
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
    bool ok = SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount) == 0;
    // Runs after a refused draw too, so a failure does not leave the texture in another blend.
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return ok;
}

}  // namespace vorn
