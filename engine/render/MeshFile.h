#pragma once
// Mesh files: Wavefront OBJ (v, vt, vn, f with triangles or polygons; "usemtl" starts a
// new sub-mesh). A missing or malformed file logs one error naming it (and the line) and
// gives a magenta placeholder box, so the fault is visible in the scene.
#include <string>

#include "render/Mesh.h"

namespace lark {

// Path absolute or relative to the data folder. Files are read once and shared.
MeshPtr LoadMesh(const std::string& path);
// Parses OBJ text; false with `error` ("line 12: ...") when it is malformed.
bool ParseObj(const std::string& text, Mesh& out, std::string* error);
// The stand-in for an unreadable mesh file.
MeshPtr PlaceholderMesh();

}  // namespace lark
