#pragma once
// A null renderer that keeps every triangle submission of the frame, for checking what nodes emit.

#include <vector>

#include "engine/render/NullRenderer.h"

namespace vorn::testing {

class RecordingRenderer : public NullRenderer {
  public:
    struct Submission {
        Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int32_t> indices;
        BlendMode blend;
    };
    void beginFrame(Color4B clear) override {
        NullRenderer::beginFrame(clear);
        submissions.clear();
    }
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int32_t* indices,
                       int indexCount, BlendMode blend) override {
        NullRenderer::drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
        submissions.push_back(
            {texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}, blend});
    }
    std::vector<Submission> submissions;
};

}  // namespace vorn::testing
