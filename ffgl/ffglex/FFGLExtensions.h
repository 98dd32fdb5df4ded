#pragma once
// Loads the GL entry points once per process, in the first GL context we get.

namespace ffglex {

// True when the entry points the framework needs are available.
bool InitGLExtensions();

}  // namespace ffglex
