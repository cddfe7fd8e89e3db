/*
 * Keeps process-wide state for the main loop: the application being run and the context
 * attributes, which live in a function-local static and so exist from their first use.
 */
#include "engine/app/Application.h"

namespace engine {
namespace {
Application* current = nullptr;
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}
}  // namespace

Application::Application() { current = this; }

Application::~Application() {
    // Destroying an older application leaves a newer one current.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs() = attrs; }

const GLContextAttrs& Application::getGLContextAttrs() { return contextAttrs(); }

}  // namespace engine
