#pragma once

#include <string>

#include "core/app/project_version.h"

// The program's own version, as the window caption and the About box show it.
namespace quellar::app {

// "2.2.0": each part as number text without the leading blank, cut to two characters.
std::string captionVersion();

// "Vorel CNC Quellar V2.2.0", the caption before any setup file is opened.
std::string windowCaption();

}  // namespace quellar::app
