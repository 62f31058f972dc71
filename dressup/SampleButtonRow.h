#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/SceneObject.h"
#include "platform/engine/core/Vector3.h"

class Image;
class World;

// A row of buttons laid out from two editor-made samples: the others are clones of the first,
// one sample-to-sample step apart, in the samples' panel. The group tabs and the item buttons of
// the dress-up screen are both such rows.
class SampleButtonRow final {
public:
    SampleButtonRow() = default;
    SampleButtonRow(Vector3 origin, Vector3 step) : _origin(origin), _step(step) {}
    // The layout the samples show; with either missing, every button sits at the origin.
    static SampleButtonRow FromSamples(const SceneObject* first, const SceneObject* second);

    Vector3 Origin() const { return _origin; }
    Vector3 Step() const { return _step; }
    Vector3 PositionOf(int index) const { return _origin + _step * static_cast<float>(index); }

    // Sizes the panel's rectangle to hold `count` buttons.
    void FitPanel(SceneObject* panel, int count) const;
    // A clone of the sample under the panel, named `prefix` followed by the index, at its place.
    SceneObject& Clone(World& world, const SceneObject& sample, SceneObject& panel, const std::string& prefix, int index) const;

    // The position of the button in the row, or -1.
    static int IndexOf(const std::vector<Ref<SceneObject>>& buttons, const SceneObject* button);
    static SceneObject* ChildAt(const SceneObject* button, std::size_t index);
    static Image* ImageOfChild(const SceneObject* button, std::size_t index);

private:
    Vector3 _origin;
    Vector3 _step;
};
