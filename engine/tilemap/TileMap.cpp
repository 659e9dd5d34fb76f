/*
 * Turns the scene data of a tile map into drawn layers and solid walls. FillGrid makes a grid from
 * the data: the load check runs it on a throwaway grid, and OnCreate runs it again for the grid
 * the map keeps. Build then walks that grid once, sorts quads into floor, side and top batches,
 * and puts a child for each batch and one for the collider under this object. Rows count from the
 * top, but y grows upwards from the bottom row.
 */
#include "engine/tilemap/TileMap.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// Quads gathered for one mesh.
struct QuadBatch {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    // Corners go lower left, upper left, upper right, lower right, with uv and colors in step.
    // Indices start at the current vertex count, so the second quad gets triangles 4, 5, 6 and 4,
    // 6, 7.
    void Add(Vector2 min, Vector2 max, const Sprite& sprite, Color color) {
        int first = static_cast<int>(vertices.size());
        Vector2 uv0 = sprite.Uv0();
        Vector2 uv1 = sprite.Uv1();
        vertices.insert(vertices.end(), {{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}});
        uv.insert(uv.end(), {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}});
        colors.insert(colors.end(), {color, color, color, color});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    MeshRef ToMesh() const {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(vertices);
        mesh->SetUv(uv);
        mesh->SetColors(colors);
        mesh->SetTriangles(triangles);
        mesh->RecalculateBounds();
        return mesh;
    }
};

// A name that is not found is logged and left out, so the result can be shorter than `names` or
// empty. Build must test for empty before it takes a remainder by the size.
std::vector<SpriteRef> FindSprites(const std::string& sheet, const std::vector<std::string>& names) {
    std::vector<SpriteRef> sprites;
    for (const std::string& name : names) {
        std::string error;
        if (SpriteRef sprite = SpriteAtlas::FindSprite(sheet + "#" + name, &error)) sprites.push_back(std::move(sprite));
        else Log::Error("TileMap: " + error);
    }
    return sprites;
}

// The child is made even for an empty batch, so the layers exist for any grid that was built.
MeshRef AddLayer(Transform& parent, const char* name, const QuadBatch& batch, const MaterialRef& material, int order) {
    SceneObject* layer = SceneObject::Create(name, &parent);
    MeshRef mesh = batch.ToMesh();
    layer->AddComponent<MeshFilter>()->mesh = mesh;
    auto* renderer = layer->AddComponent<MeshRenderer>();
    renderer->sortingOrder = order;
    if (material) renderer->SetMaterial(material);
    return mesh;
}

TileKind ParseKind(const Json& v, LoadContext& ctx) {
    std::string name;
    FieldCodec<std::string>::Read(v, name, ctx);
    if (name == "Wall") return TileKind::Wall;
    if (name == "Floor") return TileKind::Floor;
    if (name == "Empty") return TileKind::Empty;
    ctx.Fail("expected \"Wall\", \"Floor\" or \"Empty\"");
}

}  // namespace

// Flips the row and needs a filled grid for the row count. With tileSize 10 and 3 rows, cell (0,
// 0) is centred at (5, 25) and cell (0, 2) at (5, 5).
Vector2 TileMap::CellCenter(int column, int row) const {
    return {(static_cast<float>(column) + 0.5f) * tileSize, (static_cast<float>(grid.Rows() - 1 - row) + 0.5f) * tileSize};
}

bool TileMap::FillGrid(TileGrid& into, std::string& error) const {
    // `tiles` wins when both forms are given; `rows` is then not looked at.
    if (!tiles.empty()) return into.FromIds(tiles, columns, error);
    // A short row in written data is a slip, not a wish for empty cells.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() != rows[0].size()) {
            error = "row " + std::to_string(r) + " has " + std::to_string(rows[r].size()) + " cells, row 0 has " +
                    std::to_string(rows[0].size()) + " (rows must be of one length)";
            return false;
        }
    }
    return into.FromRows(rows, legend, error);
}

void TileMap::OnCreate() {
    std::string error;
    if (!FillGrid(grid, error)) {
        Log::Error("TileMap " + Owner().Path() + ": " + error);
        // No children are built then: the meshes stay unset and Colliders() stays null.
        return;
    }
    Build();
}

void TileMap::Build() {
    std::vector<SpriteRef> floors = FindSprites(sheet, floorSprites);
    std::vector<SpriteRef> tops = FindSprites(sheet, wallTopSprites);
    std::vector<SpriteRef> sides = FindSprites(sheet, wallSideSprites);
    MaterialRef material;
    if (TextureRef texture = SpriteAtlas::FindTexture(sheet)) {
        // A copy, because setting the texture on the shared default would change whatever else is
        // drawn with it. The layers share this one copy.
        material = std::make_shared<Material>(*Material::DefaultSprite());
        material->SetMainTexture(texture);
    }
    Random random(static_cast<std::uint64_t>(seed));
    QuadBatch floorBatch, sideBatch, topBatch;
    for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Columns(); ++c) {
            TileKind kind = grid.At(c, r);
            Vector2 center = CellCenter(c, r);
            Vector2 half{tileSize * 0.5f, tileSize * 0.5f};
            Vector2 min = center - half;
            Vector2 max = center + half;
            // Drawn in every cell, so the variation does not depend on which cells are walls.
            float value = 1.0f + random.Range(-FLOOR_VARIATION, FLOOR_VARIATION);
            // One pick serves whichever sprite list the cell needs, by remainder: pick 10 among 8
            // floor sprites gives sprite 2. Adding, dropping or reordering draws changes how
            // existing maps look with the same seed.
            int pick = random.Range(0, 1 << 16);
            if (kind == TileKind::Floor && !floors.empty())
                floorBatch.Add(min, max, *floors[pick % floors.size()], {value, value, value, 1});
            if (kind != TileKind::Wall) continue;
            if (!tops.empty()) topBatch.Add(min, max, *tops[pick % tops.size()], Color::White());
            // At gives Empty below the last row, so walls there get a side face too, reaching
            // below y 0.
            if (grid.At(c, r + 1) != TileKind::Wall && !sides.empty()) {
                const Sprite& side = *sides[pick % sides.size()];
                // Keeps the sprite's proportions at full tile width: a 16 by 8 sprite on a tile of
                // 10 hangs down 5.
                float height = tileSize * side.Rect().height / side.Rect().width;
                sideBatch.Add({min.x, min.y - height}, {max.x, min.y}, side, Color::White());
            }
        }
    }
    Transform& root = GetTransform();
    floorMesh = AddLayer(root, "Floor", floorBatch, material, sortingOrder);
    wallSideMesh = AddLayer(root, "WallSides", sideBatch, material, sortingOrder + 1);
    wallTopMesh = AddLayer(root, "WallTops", topBatch, material, sortingOrder + 2);

    // A negative field value means no layer was set; the layer named "Wall" is looked up then,
    // with layer 0 as the last resort.
    int layer = wallLayer.value >= 0 ? wallLayer.value : Layers::NameToLayer("Wall");
    colliders = SceneObject::Create("WallColliders", &root);
    colliders->SetLayer(layer >= 0 ? layer : 0);
    colliders->AddComponent<WallGeometryCollider2D>()->SetRects(
        WallGeometryCollider2D::RectsFromTiles(grid.WallCellsBottomUp(), grid.Columns(), grid.Rows(), tileSize));
}

void TileMap::Register() {
    ComponentRegistry::Register<TileMap>()
        .Field("tileSize", &TileMap::tileSize)
        .Field("rows", &TileMap::rows)
        .Field("tiles", &TileMap::tiles)
        .Field("columns", &TileMap::columns)
        .Field("sheet", &TileMap::sheet)
        .Field("floorSprites", &TileMap::floorSprites)
        .Field("wallTopSprites", &TileMap::wallTopSprites)
        .Field("wallSideSprites", &TileMap::wallSideSprites)
        .Field("seed", &TileMap::seed)
        .Field("sortingOrder", &TileMap::sortingOrder)
        .Field("wallLayer", &TileMap::wallLayer)
        .Check([](TileMap& map, LoadContext& ctx) {
            TileGrid checked;
            std::string error;
            if (map.FillGrid(checked, error)) return;
            // The same test as in FillGrid, so the error names the field that was really read.
            ctx.EnterField(map.tiles.empty() ? "rows" : "tiles");
            ctx.Fail(error);
        })
        .Custom("legend", [](TileMap& map, const Json& v, LoadContext& ctx) {
            if (!v.is_object()) ctx.Fail("expected an object of one-character keys");
            // A given legend replaces the default one whole: if it lists only "#", a '.' in the
            // rows is an unknown character.
            map.legend.clear();
            for (auto it = v.begin(); it != v.end(); ++it) {
                // The size is in bytes, so a character that takes several bytes in UTF-8 is
                // refused.
                if (it.key().size() != 1) ctx.Fail("legend key \"" + it.key() + "\" must be one character");
                map.legend[it.key()[0]] = ParseKind(it.value(), ctx);
            }
        });
}

void RegisterTileMapComponents() { TileMap::Register(); }

}  // namespace Engine
