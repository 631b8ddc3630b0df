/*
 * Reports to the world's physics when a Rigidbody is enabled or disabled, so that the colliders
 * below it can be sorted anew into static and moving ones.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<Rigidbody> registration("Rigidbody");
}

void Rigidbody::Describe(ComponentFields<Rigidbody>& fields) { fields.Field("isKinematic", &Rigidbody::isKinematic); }

void Rigidbody::OnEnable() { GetWorld().GetPhysics().BodyChanged(*this); }

void Rigidbody::OnDisable() { GetWorld().GetPhysics().BodyChanged(*this); }

}  // namespace Platform
