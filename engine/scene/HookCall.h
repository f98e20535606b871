#pragma once
// Calls a component hook; a hook that throws is logged at error level and the frame goes on.

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <typename F>
void CallHook(const Component& component, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(std::string(hook) + " of " + component.TypeName() + " on " + component.Owner().Path() +
               " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(hook) + " of " + component.TypeName() + " on " + component.Owner().Path() +
               " failed with an unknown error");
  }
}

}  // namespace engine
