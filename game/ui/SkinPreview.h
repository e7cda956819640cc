// The 3D preview of a skin in front of a form (the skin shop and the skin reward form): a skin
// display entity of the skin's preview type, tilted back by 10 degrees, standing on the screen
// where the form's anchor point is, half a unit in front of where the forms' camera sees the forms
// (their canvas lies on the screen), so that the camera that draws over the forms shows it.
#pragma once

namespace engine {
class Transform;
}

namespace frimble::SkinPreview {

// Shows the preview of type `showEntityId` at `point` with a uniform `scale`; returns its entity
// id, or 0 when nothing could be shown (no entity manager, no anchor or no preview type).
int Show(engine::Transform* point, int showEntityId, float scale);

}  // namespace frimble::SkinPreview
