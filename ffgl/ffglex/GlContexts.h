#pragma once
// The GL contexts the plug-in has worked in, told apart by more than their
// handle values. A host may destroy a context without releasing what lives in
// it, and the window system may hand the next context the old handle value; a
// handle alone cannot say whether names made earlier mean anything now.
//
// Each context gets a tag of its own the first time an instance starts in it: a
// vertex array object whose attribute 15 carries a divisor drawn for that
// context alone. Vertex arrays are never shared between contexts, not even in a
// share group, and a new context knows no vertex array until one is made in it;
// so a context whose handle is known but whose tag does not answer (no such
// vertex array, or one with another divisor) is a new context, and what was kept
// for the old one is forgotten without a GL call.
//
// Contexts are named here by an id that is never handed out twice. Safe to call
// from any thread; each call concerns the context current on the calling thread.

#include <cstdint>

namespace ffglex {

using ContextId = std::uint64_t;
// The id of a context the window system cannot name (or of no context at all):
// what is made there is shared with nothing.
constexpr ContextId kUnnamedContext = 0;

// The context current on this thread, tagged now when it is new (or its handle
// value was reused), with one more user. Needs the context current: it may make
// the tag, and it binds vertex arrays (the host call's guard puts the binding back).
ContextId EnterCurrentContext();

// True when `id` is the context current on this thread. Makes no GL call when no
// context or another handle is current; checks the tag when the handle matches.
// An unnamed context counts as current (nothing better can be known).
bool IsCurrentContext(ContextId id);

// One user fewer. With the last one the record goes, and with it the tag: deleted
// when `current` (the caller found the context current), else forgotten.
void LeaveContext(ContextId id, bool current);

// The id of the context current on this thread as an instance entered it (no GL
// call, no tag check): for what is made inside a host call of an instance that
// lives there. kUnnamedContext when none is known.
ContextId KnownCurrentContext();

// Test hook: while on, every context the window system names is taken for one
// handle value, as when a window system hands a new context a dead one's value.
void AliasContextHandlesForTesting(bool on);

}  // namespace ffglex
