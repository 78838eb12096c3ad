#pragma once
// Triangles with positions, texture coordinates and colours (textured polygon pieces).
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Bounds.hpp"
#include "platform/render/Color.hpp"

namespace dr {

class Mesh;

// One mesh of a merge and where its vertices go.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    glm::mat4 transform{1.f};
};

class Mesh {
  public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;   // one per vertex, (0, 0) = bottom-left of the texture
    std::vector<Color> colors;   // one per vertex, or empty for white
    std::vector<int> triangles;  // three vertex indices per triangle

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    // Local box around the vertices; every component is NaN when a vertex is not finite.
    Bounds bounds() const;
    void Clear();
    // Replaces this mesh by the given ones, their vertices moved by their transforms.
    void CombineMeshes(const std::vector<CombineInstance>& parts, bool useMatrices = true);
    // Triangles whose indices are all in range (broken indices are never drawn).
    bool Valid() const;
};

}  // namespace dr
