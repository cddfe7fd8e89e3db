#pragma once
// Which of SDL's renderers a window gets.
//
// Automatic: a graphics card's accelerated renderer where the machine has one; where
// the only OpenGL is a driver that draws in software (llvmpipe and its kin), SDL's own
// software renderer presented straight to the window, which draws the same pictures
// at a fraction of the processor time. Software and Accelerated override the choice.
namespace engine {

enum class RendererChoice { Automatic, Software, Accelerated };

}  // namespace engine
