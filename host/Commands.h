#pragma once
// The fxhost commands; each answers the process exit code. For info, render, gallery,
// bench and check the GL context is current; soak makes (and loses) its own.

#include "host/core/base/Options.h"

namespace fxhost {

int CommandInfo(const Options& options);
int CommandRender(const Options& options);
int CommandThumbnail(const Options& options);
int CommandGallery(const Options& options);
int CommandBench(const Options& options);
int CommandStartup(const Options& options);
int CommandCheck(const Options& options);
int CommandSoak(const Options& options);
int CommandCompare(const Options& options);
int CommandGl(const Options& options);
int CommandLive(const Options& options);  // makes its own window and context

}  // namespace fxhost
