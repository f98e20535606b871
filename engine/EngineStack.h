#pragma once
// The engine with the pieces every run of the game assembles around it: the render device and
// system (optional: tools and tests may run without pictures), pointer input routed through the
// physics point query, and a component registry with its template loader. The app, the level
// tools, the tests and the benchmarks build it the same way, and it tears down in the one safe
// order: the scene first, then the subsystems, the engine, and last the device.

#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class ComponentRegistry;
class PhysicsTargetFinder;
class PointerInput;
class RenderSystem;
class TemplateLoader;

struct EngineStackOptions {
  // No value: no render device and no render system.
  std::optional<RenderDeviceOptions> render;
};

class EngineStack {
 public:
  explicit EngineStack(const EngineStackOptions& options);
  ~EngineStack();
  EngineStack(const EngineStack&) = delete;
  EngineStack& operator=(const EngineStack&) = delete;

  Engine& GetEngine() { return *engine_; }
  // Null without rendering, or when the device could not be created (already logged).
  RenderDevice* Device() const { return device_.get(); }
  RenderSystem* Render() const { return render_.get(); }
  PointerInput& Input() { return *input_; }
  // Register components before loading templates; the loader reads the registry as it goes.
  ComponentRegistry& Registry() { return *registry_; }
  TemplateLoader& Loader() { return *loader_; }

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RenderDevice> device_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<PointerInput> input_;
  std::unique_ptr<PhysicsTargetFinder> finder_;
  std::unique_ptr<ComponentRegistry> registry_;
  std::unique_ptr<TemplateLoader> loader_;
};

}  // namespace engine
