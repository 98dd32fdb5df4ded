#pragma once
// Whether the library is being unloaded: its static state is being destroyed
// (dlclose, FreeLibrary, or the process ending). A host may unload with
// instances never released; they are destroyed then, on whatever thread unloads
// and with whatever context is current. On Windows this runs with the loader
// lock held, and a thread that ends needs that lock: nothing may join a thread
// or wait for one now, and no GL call may be made.

namespace ffglex {

bool LibraryUnloading();
// Called once, as the library's state starts to go.
void MarkLibraryUnloading();

}  // namespace ffglex
