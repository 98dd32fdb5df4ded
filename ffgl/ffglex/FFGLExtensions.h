#pragma once
// Loads the GL entry points once per process, in the first GL context we get.

namespace ffglex {

// True when the entry points the framework needs are available. Only success is
// remembered: a call made before the host had a context current fails, and a
// later call with a context current loads them.
bool InitGLExtensions();

// True when an earlier InitGLExtensions succeeded; loads nothing.
bool GLExtensionsLoaded();

}  // namespace ffglex
