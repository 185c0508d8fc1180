#pragma once
// Anything drawn in the world pass (sprite renderers, particle bursts). Instances register
// themselves on construction and leave on destruction; the renderer sorts the visible ones by
// sorting layer, order in layer, then creation.
#include <string>
#include <string_view>
#include <vector>

class Camera;
class GameObject;

class WorldDrawable {
public:
    WorldDrawable();
    WorldDrawable(const WorldDrawable&);
    WorldDrawable& operator=(const WorldDrawable&) { return *this; }
    virtual ~WorldDrawable();

    virtual bool IsVisible() const = 0;
    virtual int SortingLayerValue() const = 0;
    virtual int SortingOrderValue() const = 0;
    virtual void DrawWorld(const Camera& cam) = 0;
    uint64_t drawSerial_ = 0;  // creation order, ties in sorting

    static const std::vector<WorldDrawable*>& All();
};

// Sorting layers by name, drawn in the order defined; an unknown name is appended once.
namespace SortingLayers {
void Define(const std::vector<std::string>& namesInDrawOrder);
int Value(std::string_view name);
const std::vector<std::string>& Names();
}  // namespace SortingLayers
