/*
 * Builds the engine and its optional parts, each piece made after those its constructor takes. The
 * destructor resets them by hand, since member order alone would free the device before the
 * engine.
 */
#include "engine/EngineStack.h"

#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLoader.h"

namespace engine {

EngineStack::EngineStack(const EngineStackOptions& options) : engine_(std::make_unique<Engine>()) {
  if (options.render) {
    device_ = RenderDevice::Create(*options.render);
    // Without a device render_ stays null too, and everything below is still built.
    if (device_) render_ = std::make_unique<RenderSystem>(*engine_, device_.get());
  }
  input_ = std::make_unique<PointerInput>(*engine_);
  finder_ = std::make_unique<PhysicsTargetFinder>(*engine_);
  input_->SetTargetFinder(finder_.get());
  registry_ = std::make_unique<ComponentRegistry>();
  loader_ = std::make_unique<TemplateLoader>(*engine_, *registry_);
  engine_->AddSubsystem(loader_.get());
}

EngineStack::~EngineStack() {
  // The scene's components may still talk to the subsystems while they are torn down.
  engine_->RemoveSubsystem(loader_.get());
  // The engine held a raw pointer to the loader, so removal comes first.
  loader_.reset();
  engine_->UnloadScene();
  input_.reset();
  render_.reset();
  engine_.reset();
  device_.reset();
}

}  // namespace engine
