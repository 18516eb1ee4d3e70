#pragma once
// What a component's field description (FieldVisitor.h) drives: reading from
// a scene file, copying to a new component and moving references into a copy.

#include <string>

#include "engine/scene/Component.h"

namespace engine {

class Fields;

// Reads every described field the element gives; the rest stay as they are.
void ReadDescribedFields(Component& component, Fields& fields);
// Sets every described field of copy to the original's value. Both must be of one type.
void CopyDescribedFields(const Component& original, Component& copy);
// "name=value" for every described field, in description order, one per line;
// references as paths, relative ("./Fill") when they point into the
// component's own object. For dumps and for comparing a copy with its original.
std::string DescribeAsText(const Component& component);
// Moves object references (fields and listener targets and arguments) to the copies in map.
void RemapDescribedFields(Component& component, const ReferenceMap& map);

}  // namespace engine
