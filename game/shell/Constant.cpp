/*
 * Resolves layer names to engine ids and colour ids to colours. Each layer getter keeps its id in
 * a function-local static, so the engine is asked once per layer.
 */
#include "game/shell/Constant.h"

#include "engine/scene/Layers.h"

namespace frimble::Constant {

namespace Layer {
namespace {
int Lookup(const char* name) {
    return engine::Layers::NameToLayer(name);
}
}  // namespace
int DefaultLayerId() {
    // The first answer is kept, even -1, so the first call must come after the engine knows its
    // layers. The other getters work alike.
    static const int id = Lookup(DefaultLayerName);
    return id;
}
int UILayerId() {
    static const int id = Lookup(UILayerName);
    return id;
}
int HideLayerId() {
    static const int id = Lookup(HideLayerName);
    return id;
}
int TargetableObjectLayerId() {
    static const int id = Lookup(TargetableObjectLayerName);
    return id;
}
int DisplayObjectLayerId() {
    static const int id = Lookup(DisplayObjectLayerName);
    return id;
}
int ControlLayerId() {
    static const int id = Lookup(ControlObjectLayerName);
    return id;
}
int ClickLayerId() {
    static const int id = Lookup(ClickLayerName);
    return id;
}
int PlaneLayerId() {
    static const int id = Lookup(PlaneLayerName);
    return id;
}
int RagDollLayerId() {
    static const int id = Lookup(RagDollLayerName);
    return id;
}
int TriggerLayerId() {
    static const int id = Lookup(TriggerLayerName);
    return id;
}
}  // namespace Layer

namespace Color {
// Ids start at 1. Ids 0 and 7 both take the default branch and get alpha 0, which tells them from
// the six real colours, whose alpha is 1.
engine::Color Get(int id) {
    switch (id) {
        case 1:
            return {0.874f, 0.866f, 0.847f, 1};
        case 2:
            return {0.886f, 0.368f, 0.494f, 1};
        case 3:
            return {0.513f, 0.294f, 0.223f, 1};
        case 4:
            return {0.58f, 0.717f, 0.223f, 1};
        case 5:
            return {1, 0.674f, 0, 1};
        case 6:
            return {0.054f, 0.596f, 1, 1};
        default:
            return {0, 0, 0, 0};
    }
}
}  // namespace Color

}  // namespace frimble::Constant
