/*
 * Registers the rail control point as a component under the name RailPoint and exposes its handle
 * length as a named field.
 */
#include "lumora/rail_system/RailPoint.h"

#include "platform/scene/ComponentRegistration.h"

namespace Lumora::RailSystem {

namespace {
const Platform::ComponentRegistration<RailPoint> registration("RailPoint");
}  // namespace

void RailPoint::Describe(Platform::ComponentFields<RailPoint>& fields) {
  fields.Field("BezierTangentLength", &RailPoint::BezierTangentLength);
}

}  // namespace Lumora::RailSystem
